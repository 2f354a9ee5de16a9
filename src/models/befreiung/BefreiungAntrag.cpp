#include "models/befreiung/BefreiungAntrag.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <limits>

namespace norvana {

namespace {

const Json& befrWert(const Json& map, const char* key)
{
    static const Json nichts;
    const Json* f = json::feld(map, key);
    return f ? *f : nichts;
}

bool befrCodeIn(const std::optional<QString>& code, std::initializer_list<const char*> codes)
{
    return code && aufgabeCodeIn(*code, codes);
}

// The present ones of the parts, joined by the separator.
QString befrVerbunden(std::initializer_list<std::optional<QString>> teile, const QString& trenner)
{
    QStringList da;
    for (const std::optional<QString>& t : teile)
        if (t && !t->isEmpty())
            da << *t;
    return da.join(trenner);
}

QString befrGetrimmt(const Json& map, const char* key)
{
    return _text(map, key).value_or(QString());
}

Json befrLeerAlsNull(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? Json() : Json(json::s(t));
}

} // namespace

// ---- date helpers ------------------------------------------------------------------

std::optional<QDate> befreiungDatum(const Json& wert)
{
    return aufgabeDatum(wert);
}

std::optional<QDateTime> befreiungZeit(const Json& wert)
{
    return aufgabeZeit(wert);
}

QString befreiungIsoDatum(const QDate& datum)
{
    return QStringLiteral("%1-%2-%3")
        .arg(datum.year(), 4, 10, QLatin1Char('0'))
        .arg(datum.month(), 2, 10, QLatin1Char('0'))
        .arg(datum.day(), 2, 10, QLatin1Char('0'));
}

bool befreiungGleicherName(const QString& a, const QString& b)
{
    static const QRegularExpression trenner(QStringLiteral("[\\s,.\\-]+"));
    auto woerter = [](const QString& name) {
        QSet<QString> s;
        for (const QString& w : name.toLower().split(trenner, Qt::SkipEmptyParts))
            s.insert(w);
        return s;
    };
    const QSet<QString> erste = woerter(a);
    const QSet<QString> zweite = woerter(b);
    if (erste.isEmpty() || erste.size() != zweite.size())
        return false;
    return erste.contains(zweite);
}

// ---- addresses -----------------------------------------------------------------------

std::optional<BefreiungStelle> BefreiungStelle::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const std::optional<QString> name = _text(wert, "name");
    if (!name)
        return std::nullopt;
    BefreiungStelle s;
    s.name = *name;
    s.strasse = _text(wert, "strasse");
    s.plz = _text(wert, "plz");
    s.ort = _text(wert, "ort");
    s.position = _punkt(wert);
    return s;
}

QStringList BefreiungStelle::zeilen() const
{
    QStringList z{name};
    if (strasse)
        z << *strasse;
    if (plz || ort)
        z << befrVerbunden({plz, ort}, QStringLiteral(" "));
    return z;
}

QString BefreiungStelle::anschrift() const
{
    return zeilen().mid(1).join(QStringLiteral(", "));
}

std::optional<BefreiungKasse> BefreiungKasse::ausJson(const Json& wert)
{
    std::optional<BefreiungStelle> stelle = BefreiungStelle::ausJson(wert);
    if (!stelle)
        return std::nullopt;
    BefreiungKasse k;
    k.stelle = std::move(*stelle);
    (void)_ganz(wert, "id");
    k.geschaeftsstelle = BefreiungStelle::ausJson(befrWert(wert, "geschaeftsstelle"));
    return k;
}

QString BefreiungKasse::kurz() const
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression kuerzel(QStringLiteral("^[A-ZÄÖÜ]{2,8}$"));
    const QStringList woerter = stelle.name.split(blanks, Qt::SkipEmptyParts);
    if (!woerter.isEmpty() && kuerzel.match(woerter.first()).hasMatch())
        return woerter.first();
    return stelle.name;
}

// ---- form, letter, question ------------------------------------------------------------

std::optional<BefreiungFormular> BefreiungFormular::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    BefreiungFormular f;
    f.code = _text(wert, "code");
    f.titel = _text(wert, "titel");
    f.seiten = _ganz(wert, "seiten");
    f.maxKinder = _ganz(wert, "max_kinder");
    f.maxPartner = _ganz(wert, "max_partner");
    return f;
}

std::optional<BefreiungBrief> BefreiungBrief::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    BefreiungBrief b;
    b.datum = befreiungDatum(befrWert(wert, "datum"));
    (void)_ganz(wert, "id");
    (void)befreiungDatum(befrWert(wert, "eingang"));
    return b;
}

std::optional<BefreiungFrage> BefreiungFrage::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    (void)_text(wert, "antwort");
    (void)_ganz(wert, "monat");
    (void)_wahr(wert, "foto");
    (void)befreiungZeit(befrWert(wert, "gefragt_am"));
    (void)befreiungZeit(befrWert(wert, "erinnert_am"));
    return BefreiungFrage{};
}

// ---- applicant and account ---------------------------------------------------------------

BefreiungPerson BefreiungPerson::ausJson(const Json& wert)
{
    BefreiungPerson p;
    if (!wert.is_object())
        return p;
    p.vorname = _text(wert, "vorname");
    p.nachname = _text(wert, "nachname");
    p.strasse = _text(wert, "strasse");
    p.hausnummer = _text(wert, "hausnummer");
    p.plz = _text(wert, "plz");
    p.ort = _text(wert, "ort");
    p.geburtsdatum = befreiungDatum(befrWert(wert, "geburtsdatum"));
    p.telefon = _text(wert, "telefon");
    p.email = _text(wert, "email");
    p.versichertennummer = _text(wert, "versichertennummer");
    const Json& fehlt = befrWert(wert, "fehlt");
    if (fehlt.is_array())
        for (const Json& f : fehlt)
            p.fehlt << (f.is_string() ? json::q(f.get<std::string>())
                                      : json::q(f.dump(-1, ' ', false, Json::error_handler_t::replace)));
    return p;
}

QString BefreiungPerson::name() const
{
    return befrVerbunden({vorname, nachname}, QStringLiteral(" "));
}

QString BefreiungPerson::anschrift() const
{
    const QString strasseTeil = befrVerbunden({strasse, hausnummer}, QStringLiteral(" "));
    const QString ortTeil = befrVerbunden({plz, ort}, QStringLiteral(" "));
    return befrVerbunden({strasseTeil, ortTeil}, QStringLiteral(", "));
}

QStringList BefreiungPerson::absender() const
{
    QStringList z;
    for (const QString& zeile : {name(), befrVerbunden({strasse, hausnummer}, QStringLiteral(" ")),
                                 befrVerbunden({plz, ort}, QStringLiteral(" "))})
        if (!zeile.isEmpty())
            z << zeile;
    return z;
}

bool BefreiungPerson::leer(const QString& feld) const
{
    if (fehlt.contains(feld))
        return true;
    const std::pair<const char*, bool> felder[] = {
        {"vorname", !vorname},   {"nachname", !nachname}, {"strasse", !strasse},
        {"hausnummer", !hausnummer}, {"plz", !plz},       {"ort", !ort},
        {"geburtsdatum", !geburtsdatum}, {"telefon", !telefon}, {"email", !email},
        {"versichertennummer", !versichertennummer}};
    for (const auto& [name, fehltWert] : felder)
        if (feld == QLatin1String(name))
            return fehltWert;
    return false;
}

BefreiungKonto BefreiungKonto::ausJson(const Json& wert)
{
    BefreiungKonto k;
    if (!wert.is_object())
        return k;
    k.vorhanden = _wahr(wert, "vorhanden");
    k.ibanMaskiert = _text(wert, "iban_maskiert");
    k.bankName = _text(wert, "bank_name");
    k.bic = _text(wert, "bic");
    k.kontoart = _text(wert, "kontoart");
    k.inhaber = _text(wert, "inhaber");
    const Json& fehlt = befrWert(wert, "inhaber_fehlt");
    k.inhaberFehlt = fehlt.is_null() ? !k.inhaber.has_value() : _wahr(fehlt);
    k.pruefzifferOk = _wahr(wert, "pruefziffer_ok");
    k.bankGefunden = _wahr(wert, "bank_gefunden");
    return k;
}

// ---- household ---------------------------------------------------------------------------

std::optional<BefreiungHaushaltPerson> BefreiungHaushaltPerson::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const std::optional<QString> rolle = _text(wert, "rolle");
    if (!befrCodeIn(rolle, {"partner", "kind"}))
        return std::nullopt;
    BefreiungHaushaltPerson p;
    p.rolle = *rolle;
    p.vorname = befrGetrimmt(wert, "vorname");
    p.nachname = befrGetrimmt(wert, "nachname");
    p.geburtsdatum = befreiungDatum(befrWert(wert, "geburtsdatum"));
    p.kasse = befrGetrimmt(wert, "kasse");
    return p;
}

bool BefreiungHaushaltPerson::vollstaendig() const
{
    return !vorname.trimmed().isEmpty() && !nachname.trimmed().isEmpty() && geburtsdatum.has_value();
}

Json BefreiungHaushaltPerson::toJson() const
{
    Json j = Json::object();
    j["rolle"] = json::s(rolle);
    j["vorname"] = json::s(vorname.trimmed());
    j["nachname"] = json::s(nachname.trimmed());
    j["geburtsdatum"] = geburtsdatum ? Json(json::s(befreiungIsoDatum(*geburtsdatum))) : Json();
    j["kasse"] = befrLeerAlsNull(kasse);
    return j;
}

std::optional<BefreiungAndereEinnahme> BefreiungAndereEinnahme::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const std::optional<QString> art = _text(wert, "art");
    if (!befrCodeIn(art, {"miete", "zinsen", "unterhalt", "selbstaendig", "rente", "arbeitslohn", "entgeltersatz",
                          "sonstiges"}))
        return std::nullopt;
    BefreiungAndereEinnahme e;
    e.art = *art;
    const Json& person = befrWert(wert, "person");
    std::optional<qint64> stelle;
    if (person.is_number_integer()) {
        stelle = json::ganzzahl(person);
    } else if (person.is_string()) {
        static const QRegularExpression ziffern(QStringLiteral("^[0-9]+$"));
        const QString t = json::q(person.get<std::string>());
        bool ok = false;
        const qint64 g = t.toLongLong(&ok);
        if (ziffern.match(t).hasMatch() && ok)
            stelle = g;
    }
    if (stelle && *stelle >= 0 && *stelle <= std::numeric_limits<int>::max())
        e.person = int(*stelle);
    e.text = befrGetrimmt(wert, "text");
    e.betragJahrCent = _ganz(wert, "betrag_jahr_cent");
    return e;
}

Json BefreiungAndereEinnahme::toJson() const
{
    Json j = Json::object();
    j["person"] = person ? Json(*person) : Json("selbst");
    j["art"] = json::s(art);
    j["text"] = json::s(text.trimmed());
    j["betrag_jahr_cent"] = betragJahrCent ? Json(*betragJahrCent) : Json();
    return j;
}

std::optional<BefreiungHaushalt> BefreiungHaushalt::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    // Each entry keeps its place, so that an income's "person" finds it.
    QList<std::optional<BefreiungHaushaltPerson>> plaetze;
    if (const Json& personen = befrWert(wert, "personen"); personen.is_array())
        for (const Json& p : personen)
            plaetze << BefreiungHaushaltPerson::ausJson(p);
    BefreiungHaushalt h;
    for (const auto& p : std::as_const(plaetze))
        if (p)
            h.personen << *p;
    h.allein = _wahr(wert, "allein") || h.personen.isEmpty();
    if (const Json& einnahmen = befrWert(wert, "einnahmen"); einnahmen.is_array()) {
        for (const Json& e : einnahmen) {
            const std::optional<BefreiungAndereEinnahme> einnahme = BefreiungAndereEinnahme::ausJson(e);
            if (!einnahme || !einnahme->person || *einnahme->person >= plaetze.size())
                continue;
            const std::optional<BefreiungHaushaltPerson>& wer = plaetze.at(*einnahme->person);
            if (wer)
                h.einnahmen.append({*wer, *einnahme});
        }
    }
    return h;
}

Json BefreiungHaushalt::toJson() const
{
    if (allein || personen.isEmpty())
        return Json{{"allein", true}};
    Json liste = Json::array();
    for (const BefreiungHaushaltPerson& p : personen)
        liste.push_back(p.toJson());
    return Json{{"personen", liste}};
}

// ---- incomes -------------------------------------------------------------------------------

std::optional<BefreiungNachweis> BefreiungNachweis::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    (void)_ganz(wert, "dokument_id");
    (void)_text(wert, "titel");
    (void)_ganz(wert, "seiten");
    return BefreiungNachweis{};
}

std::optional<BefreiungEinnahme> BefreiungEinnahme::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const std::optional<QString> quelle = _text(wert, "quelle");
    if (!quelle)
        return std::nullopt;
    BefreiungEinnahme e;
    e.quelle = *quelle;
    const std::optional<QString> status = _text(wert, "status");
    e.status = befrCodeIn(status, {"ja", "unklar"}) ? *status : QStringLiteral("nein");
    e.titel = _text(wert, "titel");
    e.von = befreiungDatum(befrWert(wert, "von"));
    e.bis = befreiungDatum(befrWert(wert, "bis"));
    e.betragMonatCent = _ganz(wert, "betrag_monat_cent");
    e.unklarGrund = _text(wert, "unklar_grund");
    e.nachweis = BefreiungNachweis::ausJson(befrWert(wert, "nachweis"));
    (void)_text(wert, "art");
    return e;
}

BefreiungVorbelegt BefreiungVorbelegt::ausJson(const Json& wert)
{
    BefreiungVorbelegt v;
    if (!wert.is_object())
        return v;
    v.person = BefreiungPerson::ausJson(befrWert(wert, "person"));
    const Json& stand = befrWert(wert, "familienstand");
    const std::optional<QString> familienstand = _text(stand.is_object() ? befrWert(stand, "wert") : stand);
    if (befrCodeIn(familienstand, {"ledig", "verheiratet", "lebenspartnerschaft", "geschieden", "getrennt_lebend",
                                   "verwitwet"}))
        v.familienstand = familienstand;
    v.konto = BefreiungKonto::ausJson(befrWert(wert, "konto"));
    v.haushaltVorjahr = BefreiungHaushalt::ausJson(befrWert(wert, "haushalt_vorjahr"));
    if (const Json& einnahmen = befrWert(wert, "einnahmen"); einnahmen.is_array())
        for (const Json& e : einnahmen)
            if (std::optional<BefreiungEinnahme> einnahme = BefreiungEinnahme::ausJson(e))
                v.einnahmen << std::move(*einnahme);
    (void)_wahr(wert, "druck_vor_ort");
    return v;
}

// ---- PDF, postage, appointment ---------------------------------------------------------------

BefreiungPdf BefreiungPdf::ausJson(const Json& wert)
{
    BefreiungPdf p;
    if (!wert.is_object())
        return p;
    const Json& nachweise = befrWert(wert, "nachweise");
    if (nachweise.is_boolean())
        p.nachweise = nachweise.get<bool>() ? 1 : 0;
    else
        p.nachweise = int(std::clamp<qint64>(_ganz(nachweise).value_or(0), 0, std::numeric_limits<int>::max()));
    p.seitenGesamt = _ganz(wert, "seiten_gesamt");
    (void)_wahr(wert, "antrag");
    (void)_wahr(wert, "lesefassung");
    return p;
}

std::optional<BefreiungPorto> BefreiungPorto::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const std::optional<QString> produkt = _text(wert, "produkt");
    if (!befrCodeIn(produkt, {"standardbrief", "kompaktbrief", "grossbrief"}))
        return std::nullopt;
    BefreiungPorto p;
    p.blatt = _ganz(wert, "blatt");
    p.produkt = *produkt;
    p.cent = _ganz(wert, "cent");
    p.einschreibenCent = _ganz(wert, "einschreiben_cent");
    return p;
}

std::optional<BefreiungTermin> BefreiungTermin::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const std::optional<QDate> datum = befreiungDatum(befrWert(wert, "datum"));
    if (!datum)
        return std::nullopt;
    BefreiungTermin t;
    t.datum = *datum;
    t.zeit = _text(wert, "zeit");
    (void)_ganz(wert, "id");
    (void)_text(wert, "ort");
    return t;
}

// ---- the payload -----------------------------------------------------------------------------

BefreiungAntrag BefreiungAntrag::ausJson(const Json& aufgabe)
{
    BefreiungAntrag b;
    b.jahr = _ganz(aufgabe, "jahr");
    b.kasse = BefreiungKasse::ausJson(befrWert(aufgabe, "kasse"));
    b.formular = BefreiungFormular::ausJson(befrWert(aufgabe, "formular"));
    b.brief = BefreiungBrief::ausJson(befrWert(aufgabe, "brief"));
    b.vorbelegt = BefreiungVorbelegt::ausJson(befrWert(aufgabe, "vorbelegt"));
    if (const Json& antworten = befrWert(aufgabe, "antworten"); antworten.is_object())
        for (auto it = antworten.begin(); it != antworten.end(); ++it)
            if (it.value().is_object())
                b.antworten.insert(json::q(it.key()), it.value());
    b.pdf = BefreiungPdf::ausJson(befrWert(aufgabe, "pdf"));
    b.termin = BefreiungTermin::ausJson(befrWert(aufgabe, "termin"));
    b.abgegebenAm = befreiungZeit(befrWert(aufgabe, "abgegeben_am"));
    b.vorstandAktion = _text(aufgabe, "vorstand_aktion");
    b.porto = BefreiungPorto::ausJson(befrWert(aufgabe, "porto"));
    // Sent by the server and part of the wire format, but nothing here acts on them.
    (void)BefreiungFrage::ausJson(befrWert(aufgabe, "frage"));
    (void)befreiungZeit(befrWert(aufgabe, "unterschrieben_am"));
    (void)befreiungZeit(befrWert(aufgabe, "uebergeben_am"));
    if (const Json& druck = befrWert(aufgabe, "druck"); druck.is_object()) {
        (void)_text(druck, "wahl");
        (void)befreiungZeit(befrWert(druck, "gedruckt_am"));
        (void)_text(druck, "gedruckt_von");
    }
    return b;
}

std::optional<Json> BefreiungAntrag::antwort(const QString& schritt) const
{
    const auto it = antworten.constFind(schritt);
    if (it == antworten.constEnd())
        return std::nullopt;
    return *it;
}

QString BefreiungAntrag::kasseName() const
{
    return kasse ? kasse->stelle.name : QString();
}

QString BefreiungAntrag::kasseKurz() const
{
    return kasse ? kasse->kurz() : QString();
}

} // namespace norvana
