#include "models/aufgaben/MitgliedAufgabe.h"

#include "l10n/AppLocalizations.h"
#include "utils/Uhr.h"

#include <QRegularExpression>
#include <algorithm>

namespace norvana {

namespace {

// Two parts joined by sep, leaving out a missing one; none when both are.
std::optional<QString> verbunden(const std::optional<QString>& a, const std::optional<QString>& b,
                                 const QString& sep)
{
    if (a && b)
        return *a + sep + *b;
    return a ? a : b;
}

// None stays none: a missing key and null are not false.
std::optional<bool> wahrOderNichts(const Json& map, const char* key)
{
    const Json& w = json::wert(map, key);
    if (w.is_null())
        return std::nullopt;
    return _wahr(w);
}

bool gleich(const std::optional<QString>& wert, const char* text)
{
    return wert && *wert == QLatin1String(text);
}

// A request endpoint's entry: its kind when it names none, and only that kind.
std::optional<MitgliedAufgabe> alsArt(const Json& wert, const char* typ)
{
    if (!wert.is_object())
        return std::nullopt;
    Json kopie = wert;
    if (json::wert(kopie, "typ").is_null())
        kopie["typ"] = typ;
    auto a = MitgliedAufgabe::ausJson(kopie);
    if (!a || a->typ != QLatin1String(typ))
        return std::nullopt;
    return a;
}

struct SchrittNummer
{
    const char* code;
    const char* gedruckt;
};

constexpr SchrittNummer schrittNummern[] = {
    {"p1_arzt", "1"},         {"p2_au", "2"},          {"p3_daten", "3"},        {"p4_stelle", "4"},
    {"p5_weg", "5"},          {"pe6_angekommen", "6"}, {"pe7_eingeworfen", "7"}, {"po6_umschlag", "6"},
    {"po6a_filiale", "6a"},   {"po6a_umschlag", "6a"}, {"po6b_bereit", "6b"},    {"po7_vorne", "7"},
    {"po8_hinten", "8"},      {"po9_eingelegt", "9"},  {"po10_zugeklebt", "10"}, {"po11_filiale", "11"},
    {"po12_versandart", "12"}, {"po13_abgegeben", "13"},
};

} // namespace

// ---- sub-records ------------------------------------------------------------

std::optional<AufgabeStelle> AufgabeStelle::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    AufgabeStelle s;
    s.typ = _text(wert, "typ").value_or(QStringLiteral("keine"));
    s.name = _text(wert, "name");
    s.strasse = _text(wert, "strasse");
    s.plz = _text(wert, "plz");
    s.ort = _text(wert, "ort");
    s.ansprechpartner = _text(wert, "ansprechpartner");
    s.bgNummer = _text(wert, "bg_nummer");
    s.kundennummer = _text(wert, "kundennummer");
    s.position = _punkt(wert);
    return s;
}

QList<AufgabeStelle> AufgabeStelle::liste(const Json& wert)
{
    QList<AufgabeStelle> stellen;
    if (!wert.is_array())
        return stellen;
    for (const Json& e : wert) {
        const auto s = ausJson(e);
        if (!s || !aufgabeCodeIn(s->typ, {"jobcenter", "arbeitgeber", "arbeitsagentur"}))
            continue;
        const bool schonDa =
            std::any_of(stellen.cbegin(), stellen.cend(), [&](const AufgabeStelle& x) { return x.typ == s->typ; });
        if (!schonDa)
            stellen.append(*s);
    }
    return stellen;
}

QString AufgabeStelle::anzeigeName() const
{
    if (name)
        return *name;
    if (typ == QLatin1String("jobcenter"))
        return QStringLiteral("Jobcenter");
    if (typ == QLatin1String("arbeitsagentur"))
        return QStringLiteral("Agentur für Arbeit");
    return QString();
}

QStringList AufgabeStelle::anschrift() const
{
    QStringList zeilen;
    if (strasse)
        zeilen << *strasse;
    if (const auto ortZeile = verbunden(plz, ort, QStringLiteral(" ")))
        zeilen << *ortZeile;
    return zeilen;
}

std::optional<QString> AufgabeStelle::nummern() const
{
    const auto bg = bgNummer ? std::optional<QString>(QStringLiteral("BG-Nummer ") + *bgNummer) : std::nullopt;
    const auto kd =
        kundennummer ? std::optional<QString>(QStringLiteral("Kundennummer ") + *kundennummer) : std::nullopt;
    return verbunden(bg, kd, QStringLiteral(" · "));
}

std::optional<AufgabeArzt> AufgabeArzt::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    AufgabeArzt a;
    a.titel = _text(wert, "titel");
    a.name = _text(wert, "name");
    a.praxis = _text(wert, "praxis");
    a.strasse = _text(wert, "strasse");
    a.telefon = _text(wert, "telefon");
    a.plzOrt = _text(wert, "plz_ort");
    if (!a.plzOrt)
        a.plzOrt = verbunden(_text(wert, "plz"), _text(wert, "ort"), QStringLiteral(" "));
    a.position = _punkt(wert);
    if (!a.name && !a.praxis && !a.strasse && !a.telefon)
        return std::nullopt;
    return a;
}

std::optional<QString> AufgabeArzt::anzeigeName() const { return verbunden(titel, name, QStringLiteral(" ")); }

std::optional<QString> AufgabeArzt::praxisZusatz() const
{
    if (!praxis)
        return std::nullopt;
    const auto anzeige = anzeigeName();
    if (!anzeige)
        return praxis;
    const QString n = anzeige->toLower();
    const QString p = praxis->toLower();
    if (n.contains(p) || p.contains(n))
        return std::nullopt;
    return praxis;
}

QStringList AufgabeArzt::anschrift() const
{
    QStringList zeilen;
    if (strasse)
        zeilen << *strasse;
    if (plzOrt)
        zeilen << *plzOrt;
    return zeilen;
}

std::optional<AufgabeTermin> AufgabeTermin::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    AufgabeTermin t;
    t.datum = aufgabeDatum(wert, "datum");
    t.uhrzeit = _text(wert, "uhrzeit");
    t.arzt = _text(wert, "arzt");
    t.fach = _text(wert, "fach");
    t.ort = _text(wert, "ort");
    if (!t.datum && !t.arzt)
        return std::nullopt;
    return t;
}

QString AufgabeTermin::einzelheiten(const QString& komma) const
{
    const auto teile = verbunden(fach, ort, komma);
    return teile ? QStringLiteral(" (") + *teile + QLatin1Char(')') : QString();
}

std::optional<AufgabeAbsender> AufgabeAbsender::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    return AufgabeAbsender{_text(wert, "name"), _text(wert, "strasse"), _text(wert, "plz"), _text(wert, "ort")};
}

QStringList AufgabeAbsender::zeilen() const
{
    QStringList z;
    if (name)
        z << *name;
    if (strasse)
        z << *strasse;
    if (const auto ortZeile = verbunden(plz, ort, QStringLiteral(" ")))
        z << *ortZeile;
    return z;
}

std::optional<QString> AufgabeSchritt::gedruckt(const QString& schritt)
{
    for (const SchrittNummer& s : schrittNummern)
        if (schritt == QLatin1String(s.code))
            return QString::fromLatin1(s.gedruckt);
    return std::nullopt;
}

std::optional<int> AufgabeSchritt::zahl(const QString& schritt)
{
    const auto text = gedruckt(schritt);
    if (!text)
        return std::nullopt;
    QString ziffern = *text;
    ziffern.remove(QRegularExpression(QStringLiteral("[a-z]")));
    return ziffern.toInt();
}

QString aufgabeSchrittWort(const AppLocalizations& l, const QString& schritt)
{
    using Wort = QString (AppLocalizations::*)() const;
    static const std::pair<const char*, Wort> woerter[] = {
        {"p1_arzt", &AppLocalizations::aufgWegArzt},
        {"p2_au", &AppLocalizations::aufgWegAu},
        {"p3_daten", &AppLocalizations::aufgWegDaten},
        {"p4_stelle", &AppLocalizations::aufgWegStelle},
        {"p5_weg", &AppLocalizations::aufgWegAbgabe},
        {"pe6_angekommen", &AppLocalizations::aufgWegJobcenter},
        {"pe7_eingeworfen", &AppLocalizations::aufgWegBriefkasten},
        {"po6_umschlag", &AppLocalizations::aufgWegUmschlagFrage},
        {"po6a_filiale", &AppLocalizations::aufgWegZurFiliale},
        {"po11_filiale", &AppLocalizations::aufgWegZurFiliale},
        {"po6a_umschlag", &AppLocalizations::aufgWegFilialeUmschlag},
        {"po6b_bereit", &AppLocalizations::aufgWegBereit},
        {"po7_vorne", &AppLocalizations::aufgWegVorne},
        {"po8_hinten", &AppLocalizations::aufgWegHinten},
        {"po9_eingelegt", &AppLocalizations::aufgWegEinlegen},
        {"po10_zugeklebt", &AppLocalizations::aufgWegZukleben},
        {"po12_versandart", &AppLocalizations::aufgWegVersand},
        {"po13_abgegeben", &AppLocalizations::aufgWegAbgeben},
    };
    for (const auto& [code, wort] : woerter)
        if (schritt == QLatin1String(code))
            return (l.*wort)();
    return schritt;
}

// ---- readers ----------------------------------------------------------------

std::optional<MitgliedAufgabe> MitgliedAufgabe::ausJson(const Json& v)
{
    if (!v.is_object())
        return std::nullopt;
    const auto id = _ganz(v, "id");
    if (!id)
        return std::nullopt;
    std::optional<QDate> angelegt;
    if (const auto zeit = aufgabeZeit(v, "angelegt_am"))
        angelegt = zeit->date();

    MitgliedAufgabe a;
    a.id = *id;
    a.typ = _text(v, "typ").value_or(QStringLiteral("krankmeldung_au"));
    a.status = _text(v, "status").value_or(QStringLiteral("offen"));
    a.schritt = _text(v, "schritt").value_or(QStringLiteral("start"));
    a.kw = _text(v, "kw");
    a.weg = _text(v, "weg");
    a.umschlag = _text(v, "umschlag");
    a.versandart = _text(v, "versandart");
    a.quelleAuEnde = aufgabeDatum(v, "quelle_au_ende");
    a.auVon = aufgabeDatum(v, "au_von");
    a.auBis = aufgabeDatum(v, "au_bis");
    a.frist = aufgabeDatum(v, "frist");
    a.stelle = AufgabeStelle::ausJson(json::wert(v, "institution"));
    a.stelleFuehrend = _text(v, "stelle_fuehrend");
    a.weitereStellen = AufgabeStelle::liste(json::wert(v, "weitere_stellen"));
    a.termin = AufgabeTermin::ausJson(json::wert(v, "termin"));
    a.antwortKrank = wahrOderNichts(v, "antwort_krank");
    a.auArt = _text(v, "au_art");
    a.auAufgabeId = _ganz(v, "au_aufgabe_id");
    // The kind's payload stands at the top level of the same object.
    if (a.typ == QLatin1String("ergo_praxis"))
        a.ergo = ErgoAnfrage::ausJson(v);
    else if (a.typ == QLatin1String("befreiung_antrag"))
        a.befreiung = BefreiungAntrag::ausJson(v);
    else if (a.typ == QLatin1String("radiologie_termin"))
        a.rad = RadAnfrage::ausJson(v);
    else if (a.typ == QLatin1String("hm_folge"))
        a.hm = HmFolge::ausJson(v);
    a.arzt = AufgabeArzt::ausJson(json::wert(v, "arzt"));
    if (!a.arzt)
        a.arzt = AufgabeArzt::ausJson(json::wert(v, "hausarzt"));
    a.absender = AufgabeAbsender::ausJson(json::wert(v, "absender"));
    a.papierNoetig = _wahr(v, "papier_noetig");
    a.faxStatus = _text(v, "fax_status");
    a.sendungsnummer = _text(v, "sendungsnummer");
    a.grund = _text(v, "grund");
    a.letzteBewegung = aufgabeZeit(v, "letzte_bewegung");
    a.erledigtAm = aufgabeZeit(v, "erledigt_am");
    a.fristPersoenlich = aufgabeDatum(v, "frist_persoenlich");
    if (!a.fristPersoenlich && angelegt)
        a.fristPersoenlich = aufgabeTagFuer(angelegt->addDays(3));
    a.fristPost = aufgabeDatum(v, "frist_post");
    if (!a.fristPost)
        a.fristPost = angelegt;
    a.fristUeberschritten = wahrOderNichts(v, "frist_ueberschritten");
    a.fristenVomServer = !json::wert(v, "frist_persoenlich").is_null() || !json::wert(v, "frist_post").is_null();
    return a;
}

std::optional<MitgliedAufgabe> MitgliedAufgabe::ausAntwort(const Json& antwort)
{
    if (json::wahrheit(antwort, "success") != true)
        return std::nullopt;
    return ausJson(json::wert(antwort, "aufgabe"));
}

std::optional<MitgliedAufgabe> MitgliedAufgabe::ausErgo(const Json& wert) { return alsArt(wert, "ergo_praxis"); }
std::optional<MitgliedAufgabe> MitgliedAufgabe::ausRad(const Json& wert) { return alsArt(wert, "radiologie_termin"); }
std::optional<MitgliedAufgabe> MitgliedAufgabe::ausHm(const Json& wert) { return alsArt(wert, "hm_folge"); }

std::optional<MitgliedAufgabe> MitgliedAufgabe::ausBefreiung(const Json& antwort)
{
    if (json::wahrheit(antwort, "success") == false || !json::wert(antwort, "fehler").is_null())
        return std::nullopt;
    return alsArt(json::wert(antwort, "aufgabe"), "befreiung_antrag");
}

// ---- kind and status --------------------------------------------------------

bool MitgliedAufgabe::istFrage() const { return typ == QLatin1String("au_frage"); }
bool MitgliedAufgabe::istBefreiung() const { return typ == QLatin1String("befreiung_antrag"); }
bool MitgliedAufgabe::istErgo() const { return typ == QLatin1String("ergo_praxis"); }
bool MitgliedAufgabe::istRad() const { return typ == QLatin1String("radiologie_termin"); }
bool MitgliedAufgabe::istHm() const { return typ == QLatin1String("hm_folge"); }
bool MitgliedAufgabe::erledigt() const { return status == QLatin1String("erledigt"); }
bool MitgliedAufgabe::abgelehnt() const { return status == QLatin1String("abgelehnt"); }

bool MitgliedAufgabe::offen() const
{
    return aufgabeCodeIn(status, {"offen", "spaeter", "in_arbeit", "termin_bestaetigen"})
           || (istBefreiung() && status == QLatin1String("wartet_vorstand"));
}

bool MitgliedAufgabe::amStart() const
{
    return offen() && !aufgabeCodeIn(typ, {"au_frage", "ergo_praxis", "befreiung_antrag"})
           && (schritt == QLatin1String("start") || schritt.isEmpty());
}

bool MitgliedAufgabe::frageOffen() const { return istFrage() && offen() && schritt != QLatin1String("art"); }
bool MitgliedAufgabe::frageArt() const { return istFrage() && offen() && schritt == QLatin1String("art"); }

bool MitgliedAufgabe::befreiungFrageOffen() const
{
    return istBefreiung() && offen() && schritt == QLatin1String("frage");
}

bool MitgliedAufgabe::befreiungWartet() const
{
    if (!istBefreiung())
        return false;
    return status == QLatin1String("wartet_vorstand") || schritt == QLatin1String("d2_druck_wartet")
           || (schritt == QLatin1String("d4_termin") && befreiung && befreiung->termin);
}

bool MitgliedAufgabe::ergoVOffen() const { return istErgo() && ergo && ergo->schritt == QLatin1String("v"); }
bool MitgliedAufgabe::ergoFrageOffen() const { return ergoFrage().has_value(); }
bool MitgliedAufgabe::ergoTerminWartet() const
{
    return istErgo() && status == QLatin1String("termin_bestaetigen");
}

bool MitgliedAufgabe::radOhneAntwort() const
{
    return istRad() && (status == QLatin1String("keine_antwort") || gleich(grund, "keine_antwort"));
}

bool MitgliedAufgabe::radUeOffen() const
{
    return istRad() && rad && rad->frage() == QStringLiteral("fu") && (!rad->ue || rad->ue->offen())
           && !aufgabeCodeIn(status, {"abgelehnt", "abgebrochen"}) && !radOhneAntwort();
}

bool MitgliedAufgabe::radFrageOffen() const
{
    return istRad() && ((status == QLatin1String("offen") && rad && rad->frage()) || radUeOffen());
}

bool MitgliedAufgabe::radLaeuft() const
{
    return istRad()
           && ((!aufgabeCodeIn(status, {"erledigt", "abgelehnt", "abgebrochen"}) && !radOhneAntwort())
               || radUeOffen());
}

bool MitgliedAufgabe::radNachfrage() const { return radUeOffen() && rad->nachfrage(); }
bool MitgliedAufgabe::hmFrageOffen() const { return istHm() && hm && hm->frage(); }
bool MitgliedAufgabe::hmLaeuft() const { return istHm() && hm && hm->laeuft(); }

bool MitgliedAufgabe::startFenster() const
{
    return amStart() || ergoFrage() || radFrageOffen() || hmFrageOffen() || befreiungFrageOffen()
           || (istBefreiung() && offen() && schritt == QLatin1String("d3_gedruckt"));
}

bool MitgliedAufgabe::keineStelle() const
{
    return gleich(stelleFuehrend, "keine") || gleich(grund, "keine_stelle");
}

bool MitgliedAufgabe::faxGesendet() const { return gleich(faxStatus, "gesendet") || gleich(faxStatus, "zugestellt"); }

// ---- derived values ---------------------------------------------------------

std::optional<QString> MitgliedAufgabe::ergoFrage() const
{
    if (ergoVOffen())
        return QStringLiteral("v");
    if (istErgo() && offen() && ergo)
        return ergo->frage();
    return std::nullopt;
}

int MitgliedAufgabe::schritteGesamt() const
{
    if (keineStelle())
        return 3;
    if (!papierNoetig)
        return 4;
    return gleich(weg, "post") ? 13 : 7;
}

int MitgliedAufgabe::schrittZahl() const
{
    if (erledigt())
        return schritteGesamt();
    return AufgabeSchritt::zahl(schritt).value_or(0);
}

std::optional<QString> MitgliedAufgabe::kwNummer() const
{
    if (!kw)
        return std::nullopt;
    static const QRegularExpression woche(QStringLiteral("(?:^|W|-)\\s*0*(\\d{1,2})\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = woche.match(kw->trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int n = m.captured(1).toInt();
    if (n < 1 || n > 53)
        return std::nullopt;
    return QString::number(n);
}

std::optional<QDate> MitgliedAufgabe::naechsteFrage() const
{
    if (!auBis)
        return std::nullopt;
    return aufgabeTagFuer(*auBis);
}

std::optional<QDate> MitgliedAufgabe::fristWeg() const
{
    if (!weg)
        return std::nullopt;
    if (fristenVomServer && frist)
        return frist;
    return *weg == QLatin1String("post") ? fristPost : fristPersoenlich;
}

bool MitgliedAufgabe::fristVorbei(const QDate& heute) const
{
    if (erledigt())
        return false;
    if (fristUeberschritten)
        return *fristUeberschritten;
    const auto bis = fristWeg();
    return bis && heute > *bis;
}

bool MitgliedAufgabe::fristVorbei() const { return fristVorbei(Uhr::jetzt().date()); }

QList<AufgabeStelle> MitgliedAufgabe::nurBescheid() const
{
    QList<AufgabeStelle> stellen;
    if (stelle && !papierNoetig && aufgabeCodeIn(stelle->typ, {"jobcenter", "arbeitgeber", "arbeitsagentur"})
        && (!faxGesendet() || stelle->istArbeitgeber()))
        stellen << *stelle;
    for (const AufgabeStelle& s : weitereStellen)
        if (!stelle || s.typ != stelle->typ)
            stellen << s;
    return stellen;
}

} // namespace norvana
