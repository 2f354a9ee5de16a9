#include "services/befreiung/BefreiungSteuerung.h"

#include "l10n/AppLocalizations.h"
#include "models/befreiung/BefreiungBetrag.h"
#include "models/befreiung/BefreiungSchritt.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiBefreiung.h"
#include "services/befreiung/BefreiungFelder.h"
#include "services/aufgaben/FotoFehler.h"
#include "utils/FotoAblage.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

#include <QImage>

#include <QPointer>
#include <QRegularExpression>

#include <algorithm>

namespace norvana {

const QList<BefreiungPersonEingaben::Feld>& BefreiungPersonEingaben::felder()
{
    using E = BefreiungPersonEingaben;
    using P = BefreiungPerson;
    static const QList<Feld> f{{"vorname", &E::vorname, &P::vorname},
                               {"nachname", &E::nachname, &P::nachname},
                               {"strasse", &E::strasse, &P::strasse},
                               {"hausnummer", &E::hausnummer, &P::hausnummer},
                               {"plz", &E::plz, &P::plz},
                               {"ort", &E::ort, &P::ort},
                               {"versichertennummer", &E::versichertennummer, &P::versichertennummer}};
    return f;
}

// ---- family status and dates ---------------------------------------------------------------

const QStringList& BefreiungFamilienstand::codes()
{
    static const QStringList c{QStringLiteral("ledig"),      QStringLiteral("verheiratet"),
                               QStringLiteral("lebenspartnerschaft"), QStringLiteral("geschieden"),
                               QStringLiteral("getrennt_lebend"), QStringLiteral("verwitwet")};
    return c;
}

bool BefreiungFamilienstand::mitSeit(const std::optional<QString>& code)
{
    return code == QStringLiteral("geschieden");
}

std::optional<QString> BefreiungFamilienstand::deutsch(const QString& code)
{
    static const QHash<QString, QString> woerter{
        {QStringLiteral("ledig"), QStringLiteral("ledig")},
        {QStringLiteral("verheiratet"), QStringLiteral("verheiratet")},
        {QStringLiteral("lebenspartnerschaft"), QStringLiteral("eingetragene Lebenspartnerschaft")},
        {QStringLiteral("geschieden"), QStringLiteral("geschieden")},
        {QStringLiteral("getrennt_lebend"), QStringLiteral("getrennt lebend")},
        {QStringLiteral("verwitwet"), QStringLiteral("verwitwet")}};
    const auto it = woerter.constFind(code);
    if (it == woerter.constEnd())
        return std::nullopt;
    return *it;
}

QString familienstandText(const AppLocalizations& t, const QString& code)
{
    if (code == QLatin1String("ledig"))
        return t.wizardStufe1cFamilienstandLedig();
    if (code == QLatin1String("verheiratet"))
        return t.wizardStufe1cFamilienstandVerheiratet();
    if (code == QLatin1String("lebenspartnerschaft"))
        return t.wizardStufe1cFamilienstandLebenspartnerschaft();
    if (code == QLatin1String("geschieden"))
        return t.wizardStufe1cFamilienstandGeschieden();
    if (code == QLatin1String("getrennt_lebend"))
        return t.wizardStufe1cFamilienstandGetrenntLebend();
    if (code == QLatin1String("verwitwet"))
        return t.wizardStufe1cFamilienstandVerwitwet();
    return code;
}

bool befreiungGleicherTag(const QDateTime& a, const QDateTime& b)
{
    return a.toLocalTime().date() == b.toLocalTime().date();
}

bool befreiungGleicherTag(const std::optional<QDate>& a, const std::optional<QDate>& b)
{
    return a && b && *a == *b;
}

BefreiungDatumsRahmen befreiungDatumsRahmen(const std::optional<QDate>& wert)
{
    const QDate heute = Uhr::jetzt().toLocalTime().date();
    BefreiungDatumsRahmen r;
    r.erster = QDate(1900, 1, 1);
    r.letzter = heute;
    // A stored date outside the range would not open the picker where the member can use it.
    r.anfang = wert && wert->isValid() ? std::clamp(*wert, r.erster, r.letzter) : QDate(heute.year() - 30, 1, 1);
    return r;
}

BefreiungSteuerung::BefreiungSteuerung(ApiService* api, MitgliedAufgabe aufgabe, QObject* parent)
    : QObject(parent), m_v(new BefreiungVorgang(api, std::move(aufgabe), this)),
      m_druck(new BefreiungDruck(*m_v, this)), m_abgabe(new BefreiungAbgabe(*m_v, this)),
      m_ibanTakt(new Zeitgeber(this))
{
    connect(m_v, &BefreiungVorgang::geaendert, this, &BefreiungSteuerung::geaendert);
    connect(m_v, &BefreiungVorgang::aufgabeGenommen, this, &BefreiungSteuerung::aufgabeGenommen);
    m_ibanTakt->setEinmalig(true);
    connect(m_ibanTakt, &Zeitgeber::timeout, this, [this] {
        auto t = ibanPruefen(m_ibanWartet);
        Q_UNUSED(t)
    });
}

BefreiungSteuerung::~BefreiungSteuerung()
{
    // The parts hold the shared piece: they go first.
    delete m_abgabe;
    delete m_druck;
}

void BefreiungSteuerung::beenden()
{
    m_v->beenden();
}

bool BefreiungSteuerung::beendet() const
{
    return m_v->beendet();
}

const MitgliedAufgabe& BefreiungSteuerung::aufgabe() const
{
    return m_v->aufgabe();
}

const BefreiungAntrag* BefreiungSteuerung::b() const
{
    return m_v->b();
}

QString BefreiungSteuerung::jahr() const
{
    return m_v->jahr();
}

QString BefreiungSteuerung::kasseKurz() const
{
    return m_v->kasseKurz();
}

bool BefreiungSteuerung::aufgabeGeaendert() const
{
    return m_v->aufgabeGeaendert();
}

bool BefreiungSteuerung::sendet() const
{
    return m_v->sendet();
}

const std::optional<QString>& BefreiungSteuerung::fehlerAnzeige() const
{
    return m_v->fehlerAnzeige();
}

void BefreiungSteuerung::setFehlerAnzeige(std::optional<QString> text)
{
    m_v->setFehlerAnzeige(std::move(text));
}

const AppLocalizations& BefreiungSteuerung::texte() const
{
    return m_v->texte();
}

void BefreiungSteuerung::melden()
{
    m_v->melden();
}

void BefreiungSteuerung::aufgabeGenommen()
{
    m_schrittLokal.reset();
    m_b2Offen = false;
    // The form may have changed: what was read is no longer what would be signed.
    m_gelesen = false;
    lokalZuruecksetzen();
}

// ---- local flags ----------------------------------------------------------------------

void BefreiungSteuerung::setB2Offen(bool an)
{
    m_b2Offen = an;
    if (an)
        m_v->fehlerLoeschen();
    melden();
}

void BefreiungSteuerung::setB2Monat(std::optional<int> monat)
{
    m_b2Monat = monat;
    melden();
}

void BefreiungSteuerung::setC1Bearbeiten(bool an)
{
    m_c1Bearbeiten = an;
    melden();
}

void BefreiungSteuerung::setC2Anders(bool an)
{
    m_c2Anders = an;
    melden();
}

void BefreiungSteuerung::setC3Anderes(bool an)
{
    m_c3Anderes = an;
    melden();
}

void BefreiungSteuerung::setC4Bearbeiten(bool an)
{
    m_c4Bearbeiten = an;
    melden();
}

void BefreiungSteuerung::setEinwandOffen(bool an)
{
    m_einwandOffen = an;
    melden();
}

void BefreiungSteuerung::setC7Offen(bool an)
{
    m_c7Offen = an;
    melden();
}

void BefreiungSteuerung::setFamilienstand(std::optional<QString> wert, std::optional<QDate> seit)
{
    m_familienstand = std::move(wert);
    m_familienstandSeit = seit;
    melden();
}

void BefreiungSteuerung::setInhaberAntwort(std::optional<QString> antwort)
{
    m_inhaberAntwort = std::move(antwort);
    melden();
}

void BefreiungSteuerung::setAndere(std::optional<bool> selbst, std::optional<bool> haushalt)
{
    m_andereSelbst = selbst;
    m_andereHaushalt = haushalt;
    melden();
}

// ---- views ------------------------------------------------------------------------------

bool BefreiungSteuerung::istFormSchritt(const QString& code)
{
    return BefreiungSchritt::nummer(code).has_value();
}

QString BefreiungSteuerung::schluessel() const
{
    const QString& status = m_v->aufgabe().status;
    const QString& schritt = m_v->aufgabe().schritt;
    if (status == QLatin1String("abgebrochen") || status == QLatin1String("abgelehnt"))
        return QStringLiteral("abgebrochen");
    if (m_c7Offen)
        return QStringLiteral("c7");
    if (status == QLatin1String("erledigt") || schritt == QLatin1String("fertig")) {
        if (m_v->aufgabe().grund == QStringLiteral("bereits_gestellt"))
            return QStringLiteral("gestellt");
        if (m_v->aufgabe().grund == QStringLiteral("ohne_formular"))
            return QStringLiteral("ohne_formular");
        return QStringLiteral("fertig");
    }
    const BefreiungAntrag* antrag = b();
    if (status == QLatin1String("wartet_vorstand")
        && ((antrag && antrag->vorstandAktion == QStringLiteral("einnahmen_pruefen"))
            || schritt == QLatin1String("f5_einnahmen")))
        return QStringLiteral("wartet");
    if (m_schrittLokal)
        return *m_schrittLokal;
    if (schritt == QLatin1String("frage"))
        return m_b2Offen ? QStringLiteral("b2") : QStringLiteral("b1");
    if (schritt == QLatin1String("d3_gedruckt") && m_druck->terminWaehlen())
        return QStringLiteral("d4_termin");
    return schritt;
}

bool BefreiungSteuerung::lokalerModus() const
{
    const BefreiungAntrag* antrag = b();
    const bool konto = antrag && antrag->vorbelegt.konto.vorhanden;
    const bool vorjahr = antrag && antrag->vorbelegt.haushaltVorjahr.has_value();
    return m_c1Bearbeiten || m_c2Anders || (m_c3Anderes && konto) || (m_c4Bearbeiten && vorjahr) || m_einwandOffen;
}

bool BefreiungSteuerung::kannZurueck(const QString& key) const
{
    if (key == QLatin1String("b2"))
        return true;
    if (key == QLatin1String("d4_termin"))
        return m_druck->terminWaehlen();
    if (istFormSchritt(key))
        return lokalerModus() || BefreiungSchritt::davor(key).has_value();
    return false;
}

void BefreiungSteuerung::lokalZuruecksetzen()
{
    m_c1Bearbeiten = false;
    m_c2Anders = false;
    m_c3Anderes = false;
    m_c4Bearbeiten = false;
    m_einwandOffen = false;
}

void BefreiungSteuerung::zurueck()
{
    m_v->fehlerLoeschen();
    const QString key = schluessel();
    if (key == QLatin1String("b2")) {
        m_b2Offen = false;
    } else if (key == QLatin1String("d4_termin") && m_druck->terminWaehlen()) {
        m_druck->setTerminWaehlen(false);
    } else if (istFormSchritt(key) && lokalerModus()) {
        lokalZuruecksetzen();
    } else if (const std::optional<QString> davor = BefreiungSchritt::davor(key)) {
        m_schrittLokal = *davor;
        vorbelegen(*davor);
    }
    melden();
}

BefreiungPerson BefreiungSteuerung::person() const
{
    const BefreiungAntrag* antrag = b();
    BefreiungPerson p = antrag ? antrag->vorbelegt.person : BefreiungPerson{};
    const std::optional<Json> gespeichert = antrag ? antrag->antwort(QStringLiteral("f1_person")) : std::nullopt;
    if (!gespeichert)
        return p;
    const Json& aenderungen = befrFeld(*gespeichert, "aenderungen");
    if (!aenderungen.is_object())
        return p;
    QStringList belegt;
    for (const BefreiungPersonEingaben::Feld& f : BefreiungPersonEingaben::felder()) {
        if (const std::optional<QString> neu = befrNichtLeer(befrFeld(aenderungen, f.name))) {
            p.*f.akte = neu;
            belegt << QString::fromLatin1(f.name);
        }
    }
    if (const std::optional<QDate> geburt = befreiungDatum(befrFeld(aenderungen, "geburtsdatum"))) {
        p.geburtsdatum = geburt;
        belegt << QStringLiteral("geburtsdatum");
    }
    QStringList fehlt;
    for (const QString& f : std::as_const(p.fehlt))
        if (!belegt.contains(f))
            fehlt << f;
    p.fehlt = fehlt;
    return p;
}

BefreiungVorbelegung BefreiungSteuerung::vorbelegen(const QString& schritt)
{
    BefreiungVorbelegung v;
    v.schritt = schritt;
    const BefreiungAntrag* antrag = b();
    const std::optional<Json> gespeichert = antrag ? antrag->antwort(schritt) : std::nullopt;
    static const Json keineAntwort;
    const Json& antwort = gespeichert ? *gespeichert : keineAntwort;
    lokalZuruecksetzen();
    if (schritt == QLatin1String("f1_person")) {
        v.person = person();
    } else if (schritt == QLatin1String("f2_familienstand")) {
        const Json& wert = befrFeld(antwort, "wert");
        if (wert.is_string()) {
            const QString gewaehlt = json::q(wert.get<std::string>());
            if (!antrag || antrag->vorbelegt.familienstand != gewaehlt) {
                m_c2Anders = true;
                m_familienstand = gewaehlt;
                m_familienstandSeit = befreiungDatum(befrFeld(antwort, "seit"));
            }
        }
    } else if (schritt == QLatin1String("f3_konto")) {
        const Json& inhaber = befrFeld(antwort, "inhaber");
        m_inhaberAntwort = inhaber.is_string() ? std::optional<QString>(json::q(inhaber.get<std::string>()))
                                               : std::nullopt;
        const Json& name = befrFeld(antwort, "inhaber_name");
        v.inhaberName = name.is_string() ? json::q(name.get<std::string>()) : QString();
    } else if (schritt == QLatin1String("f4_haushalt")) {
        if (gespeichert) {
            const std::optional<BefreiungHaushalt> h = BefreiungHaushalt::ausJson(*gespeichert);
            v.haushalt = h ? h->personen : QList<BefreiungHaushaltPerson>{};
            m_c4Bearbeiten = true;
        }
    } else if (schritt == QLatin1String("f5_einnahmen")) {
        if (befrFeld(antwort, "andere").is_boolean()) {
            QList<BefreiungAndereEinnahme> eintraege;
            if (const Json& liste = befrFeld(antwort, "andere_liste"); liste.is_array())
                for (const Json& e : liste)
                    if (std::optional<BefreiungAndereEinnahme> einnahme = BefreiungAndereEinnahme::ausJson(e))
                        eintraege << *einnahme;
            v.haushaltPersonen = c5Personen();
            auto istPerson = [&v](int stelle) {
                for (const auto& [s, wer] : std::as_const(v.haushaltPersonen))
                    if (s == stelle)
                        return true;
                return false;
            };
            QList<BefreiungAndereEinnahme> selbst;
            QList<std::pair<int, BefreiungAndereEinnahme>> andere;
            for (const BefreiungAndereEinnahme& e : std::as_const(eintraege)) {
                if (!e.person)
                    selbst << e;
                else if (istPerson(*e.person))
                    andere.append({*e.person, e});
            }
            m_andereSelbst = !selbst.isEmpty();
            m_andereHaushalt = v.haushaltPersonen.isEmpty() ? std::nullopt : std::optional<bool>(!andere.isEmpty());
            m_andereVorbelegt = true;
            m_vorjahrBeantwortet = true;
            v.andereSelbst = selbst;
            v.andereHaushalt = andere;
        }
    }
    emit vorbelegt(v);
    return v;
}

// ---- requests -------------------------------------------------------------------------------

QCoro::Task<bool> BefreiungSteuerung::formular(QString schritt, AufgabeEingaben daten, FehlerText fehlerText)
{
    auto t = formularJson(std::move(schritt), daten.toJson(), std::move(fehlerText));
    const bool ok = co_await t;
    co_return ok;
}

QCoro::Task<bool> BefreiungSteuerung::formularJson(QString schritt, Json daten, FehlerText fehlerText)
{
    auto t = m_v->schritt(std::move(schritt), std::move(daten), std::move(fehlerText));
    const bool ok = co_await t;
    co_return ok;
}

QCoro::Task<> BefreiungSteuerung::neuLaden()
{
    auto t = m_v->neuLaden();
    co_await t;
}

// ---- opening question -----------------------------------------------------------------------

QList<int> BefreiungSteuerung::b2Monate() const
{
    const QDate heute = Uhr::jetzt().toLocalTime().date();
    const BefreiungAntrag* antrag = b();
    const int jahrDesAntrags = antrag && antrag->jahr ? *antrag->jahr : heute.year();
    const int bis = jahrDesAntrags == heute.year() ? heute.month() : 12;
    QList<int> monate;
    for (int m = 1; m <= bis; ++m)
        monate << m;
    return monate;
}

QCoro::Task<bool> BefreiungSteuerung::antwort(QString antwort, std::optional<int> monat)
{
    ApiBefreiung* api = &m_v->befreiungApi();
    const qint64 id = m_v->aufgabe().id;
    if (antwort != QLatin1String("spaeter")) {
        Aufruf aufruf = [api, id, antwort, monat]() { return api->antwort(id, antwort, monat); };
        auto t = m_v->senden(std::move(aufruf));
        const Ergebnis e = co_await t;
        co_return e.ok;
    }
    // "Later" only closes: the server keeps the task's step.
    QPointer<BefreiungSteuerung> self(this);
    m_v->fehlerLoeschen();
    m_v->setSendet(true);
    auto t = api->antwort(id, antwort, std::nullopt);
    const ApiBefreiung::Antwort a = co_await t;
    if (!self)
        co_return false;
    const bool ok = a && a->nichtAbgelehnt;
    if (ok) {
        emit schliessenGewuenscht();
        co_return true;
    }
    m_v->fehlerVormerken(texte().aufgSendenFehler());
    m_v->setSendet(false);
    co_return false;
}

// ---- applicant --------------------------------------------------------------------------------

bool BefreiungSteuerung::c1Fehlt() const
{
    // What the step needs is listed once, beside the names the member reads.
    return !c1FehltNamen(texte()).isEmpty();
}

void BefreiungSteuerung::c1Oeffnen(bool fehlerLoeschen)
{
    vorbelegen(QStringLiteral("f1_person"));
    m_c1Bearbeiten = true;
    if (fehlerLoeschen)
        m_v->fehlerLoeschen();
    melden();
}

QStringList BefreiungSteuerung::c1FehltNamen(const AppLocalizations& t) const
{
    const BefreiungPerson p = person();
    const std::pair<const char*, QString> felder[] = {
        {"vorname", t.firstNameLabel()},
        {"nachname", t.lastNameLabel()},
        {"strasse", t.wizardStufe1eStrasseLabel()},
        {"plz", t.wizardStufe1ePlzLabel()},
        {"ort", t.wizardStufe1eOrtLabel()},
        {"geburtsdatum", t.wizardStufe1bGeburtsdatumLabel()},
        {"versichertennummer", t.versichertennummerLabel()},
        {"telefon", t.befrTelefon()}};
    QStringList namen;
    for (const auto& [feld, label] : felder)
        if (p.leer(QString::fromLatin1(feld)))
            namen << label;
    return namen;
}

BefreiungSteuerung::C1Pruefung BefreiungSteuerung::c1Pruefen(const BefreiungPersonEingaben& eingaben) const
{
    const AppLocalizations& t = texte();
    BefreiungPersonEingaben werte = eingaben;
    for (const BefreiungPersonEingaben::Feld& f : BefreiungPersonEingaben::felder())
        werte.*f.eingabe = (werte.*f.eingabe).trimmed();
    werte.versichertennummer = werte.versichertennummer.toUpper();
    werte.versichertennummer.remove(QRegularExpression(QStringLiteral("\\s")));
    const QString& nummer = werte.versichertennummer;
    const std::optional<QDate>& geburt = werte.geburt;
    // The house number may stay empty.
    for (const QString* pflicht :
         {&werte.vorname, &werte.nachname, &werte.strasse, &werte.plz, &werte.ort, &werte.versichertennummer})
        if (pflicht->isEmpty() || !geburt)
            return {t.befrBitteAusfuellen(), {}};
    static const QRegularExpression form(QStringLiteral("^[A-Z][0-9]{9}$"));
    if (!form.match(nummer).hasMatch())
        return {t.befrVersichertennummerFalsch(), {}};

    // Compared with the file, so a correction saved earlier is sent again.
    const BefreiungAntrag* antrag = b();
    const BefreiungPerson akte = antrag ? antrag->vorbelegt.person : BefreiungPerson{};
    Json aenderungen = Json::object();
    for (const BefreiungPersonEingaben::Feld& f : BefreiungPersonEingaben::felder()) {
        const QString alt = (akte.*f.akte).value_or(QString()).trimmed();
        const QString& neu = werte.*f.eingabe;
        if (neu != alt)
            aenderungen[f.name] = json::s(neu);
    }
    if (!akte.geburtsdatum || !befreiungGleicherTag(akte.geburtsdatum, geburt))
        aenderungen["geburtsdatum"] = json::s(befreiungIsoDatum(*geburt));
    if (aenderungen.empty())
        return {std::nullopt, Json{{"bestaetigt", true}}};
    return {std::nullopt, Json{{"aenderungen", aenderungen}}};
}

QCoro::Task<bool> BefreiungSteuerung::c1Bestaetigen()
{
    QPointer<BefreiungSteuerung> self(this);
    FehlerText fehlt = [](const AppLocalizations& t, ApiFehlerArt, const QString& code) -> std::optional<QString> {
        if (code == QLatin1String("angaben_fehlen"))
            return t.befrC1Fehlt();
        return std::nullopt;
    };
    auto t = formularJson(QStringLiteral("f1_person"), Json{{"bestaetigt", true}}, fehlt);
    const bool ok = co_await t;
    if (!self)
        co_return false;
    if (!ok && m_v->fehlerAnzeige() == texte().befrC1Fehlt())
        c1Oeffnen(false); // the file lacks something

    co_return ok;
}

QCoro::Task<bool> BefreiungSteuerung::c1Senden(BefreiungPersonEingaben eingaben)
{
    const C1Pruefung p = c1Pruefen(eingaben);
    if (p.fehler) {
        setFehlerAnzeige(p.fehler);
        co_return false;
    }
    FehlerText regel = [](const AppLocalizations& t, ApiFehlerArt, const QString& code) -> std::optional<QString> {
        if (code == QLatin1String("versichertennummer_ungueltig"))
            return t.befrVersichertennummerFalsch();
        if (code == QLatin1String("plz_ungueltig"))
            return t.befrPlzFalsch();
        if (code == QLatin1String("feld_leer") || code == QLatin1String("angaben_fehlen"))
            return t.befrBitteAusfuellen();
        return std::nullopt;
    };
    auto t = formularJson(QStringLiteral("f1_person"), p.daten, regel);
    const bool ok = co_await t;
    co_return ok;
}

// ---- account -----------------------------------------------------------------------------------

std::optional<QString> BefreiungSteuerung::c3AkteInhaber() const
{
    const BefreiungAntrag* antrag = b();
    if (!antrag || antrag->vorbelegt.konto.inhaberFehlt)
        return std::nullopt;
    return antrag->vorbelegt.konto.inhaber;
}

void BefreiungSteuerung::c3AnderesOeffnen()
{
    m_c3Anderes = true;
    m_v->fehlerLoeschen();
    melden();
}

void BefreiungSteuerung::inhaberWaehlen(const QString& antwort)
{
    if (m_v->sendet())
        return;
    m_inhaberAntwort = antwort;
    m_v->fehlerLoeschen();
    melden();
}

BefreiungInhaber BefreiungSteuerung::inhaberDaten(const std::optional<QString>& ausAkte, const QString& nameFeld) const
{
    if (ausAkte) {
        if (befreiungGleicherName(*ausAkte, person().name()))
            return {std::nullopt, QStringLiteral("selbst"), std::nullopt};
        return {std::nullopt, QStringLiteral("andere"), *ausAkte};
    }
    if (!m_inhaberAntwort)
        return {texte().befrInhaberFrage(), std::nullopt, std::nullopt};
    if (*m_inhaberAntwort == QLatin1String("andere")) {
        const QString name = nameFeld.trimmed();
        if (name.isEmpty())
            return {texte().befrBitteAusfuellen(), std::nullopt, std::nullopt};
        return {std::nullopt, QStringLiteral("andere"), name};
    }
    return {std::nullopt, QStringLiteral("selbst"), std::nullopt};
}

namespace {

Json befrTextOderNull(const std::optional<QString>& text)
{
    return text ? Json(json::s(*text)) : Json();
}

} // namespace

QCoro::Task<bool> BefreiungSteuerung::c3Ja(QString nameFeld)
{
    const BefreiungInhaber r = inhaberDaten(c3AkteInhaber(), nameFeld);
    if (r.fehler) {
        setFehlerAnzeige(r.fehler);
        co_return false;
    }
    Json daten = Json::object();
    daten["art"] = "akte";
    daten["inhaber"] = befrTextOderNull(r.antwort);
    daten["inhaber_name"] = befrTextOderNull(r.name);
    auto t = formularJson(QStringLiteral("f3_konto"), std::move(daten));
    const bool ok = co_await t;
    co_return ok;
}

void BefreiungSteuerung::ibanGeaendert(const QString& text)
{
    m_ibanTakt->stop();
    m_ibanText = text;
    m_ibanAbgelehnt = false;
    m_bankNameVerlangt = false;
    m_v->fehlerLoeschen();
    melden();
    if (BefreiungIban::pruefen(text) != IbanStand::richtig)
        return;
    const QString v = BefreiungIban::normal(text);
    if (v == m_ibanGeprueft)
        return;
    m_ibanWartet = v;
    m_ibanTakt->start(ibanPauseMs);
}

QCoro::Task<> BefreiungSteuerung::ibanPruefen(QString iban)
{
    QPointer<BefreiungSteuerung> self(this);
    auto t = m_v->befreiungApi().ibanPruefen(iban);
    const ApiErgebnis<BefreiungIbanAuskunft> antwort = co_await t;
    // An answer for an IBAN the field no longer holds is dropped.
    if (!self || BefreiungIban::normal(m_ibanText) != iban)
        co_return;
    m_ibanGeprueft = iban;
    m_ibanAuskunft = antwort.wert();
    melden();
}

BefreiungIbanLage BefreiungSteuerung::ibanLage(const QString& text) const
{
    BefreiungIbanLage l;
    l.stand = BefreiungIban::pruefen(text);
    l.normal = BefreiungIban::normal(text);
    if (m_ibanGeprueft == l.normal)
        l.auskunft = m_ibanAuskunft;
    l.falsch = l.stand == IbanStand::falsch || m_ibanAbgelehnt || (l.auskunft && !l.auskunft->gueltig);
    l.richtig = l.stand == IbanStand::richtig && !l.falsch;
    l.ausland =
        BefreiungIban::ausland(text) || (l.auskunft && l.auskunft->hinweis == QStringLiteral("ausland_ohne_bankliste"));
    l.bankNameNoetig = l.ausland || (l.auskunft && l.auskunft->bankNameNoetig()) || m_bankNameVerlangt;
    l.zeichen = int(l.normal.size());
    l.laenge = BefreiungIban::laenge(text).value_or(34);
    return l;
}

QCoro::Task<bool> BefreiungSteuerung::c3bSenden(QString ibanFeld, QString bankFeld, QString nameFeld,
                                                bool bankNameNoetig)
{
    QPointer<BefreiungSteuerung> self(this);
    const QString bank = bankFeld.trimmed();
    const BefreiungInhaber r = inhaberDaten(std::nullopt, nameFeld);
    std::optional<QString> fehler =
        bankNameNoetig && bank.isEmpty() ? std::optional<QString>(texte().befrBankNameFehlt()) : r.fehler;
    if (fehler) {
        setFehlerAnzeige(fehler);
        co_return false;
    }
    Json daten = Json::object();
    daten["art"] = "neu";
    daten["iban"] = json::s(BefreiungIban::normal(ibanFeld));
    daten["bank_name"] = bankNameNoetig ? Json(json::s(bank)) : Json();
    daten["inhaber"] = befrTextOderNull(r.antwort);
    daten["inhaber_name"] = befrTextOderNull(r.name);
    FehlerText regel = [](const AppLocalizations& t, ApiFehlerArt, const QString& code) -> std::optional<QString> {
        if (code == QLatin1String("iban_ungueltig"))
            return t.befrIbanFalsch();
        if (code == QLatin1String("bank_name_fehlt"))
            return t.befrBankNameFehlt();
        return std::nullopt;
    };
    auto t = formularJson(QStringLiteral("f3_konto"), std::move(daten), regel);
    const bool ok = co_await t;
    if (!self)
        co_return false;
    if (!ok) {
        if (m_v->fehlerAnzeige() == texte().befrIbanFalsch())
            m_ibanAbgelehnt = true;
        else if (m_v->fehlerAnzeige() == texte().befrBankNameFehlt())
            m_bankNameVerlangt = true;
        melden();
    }
    co_return ok;
}

// ---- signing -----------------------------------------------------------------------------------

void BefreiungSteuerung::setGelesen(bool an)
{
    m_gelesen = an;
    if (an)
        m_v->fehlerLoeschen();
    melden();
}

QCoro::Task<> BefreiungSteuerung::codeAnfordern()
{
    QPointer<BefreiungSteuerung> self(this);
    m_codeLaeuft = true;
    m_v->fehlerLoeschen();
    melden();
    auto t = m_v->befreiungApi().codeAnfordern(m_v->aufgabe().id);
    const ApiBefreiung::Antwort antwort = co_await t;
    if (!self)
        co_return;
    m_codeLaeuft = false;
    const QString code = antwort ? antwort->fehler : QString();
    if (antwort && antwort->nichtAbgelehnt) {
        m_gesendetAn = antwort->gesendetAn.value_or(QStringLiteral("…"));
    } else if (code == QLatin1String("keine_rufnummer")) {
        m_v->fehlerVormerken(texte().signaturKeineRufnummer());
    } else if (code == QLatin1String("nicht_vollstaendig")) {
        m_v->fehlerVormerken(texte().befrNichtVollstaendig());
    } else if (code == QLatin1String("einwand_offen")) {
        m_v->fehlerVormerken(texte().befrEinwandOffen());
    } else {
        m_v->fehlerVormerken(texte().signaturCodeFehlgeschlagen());
    }
    melden();
}

QCoro::Task<bool> BefreiungSteuerung::unterschreiben(QString code, std::optional<QString> unterschrift)
{
    QPointer<BefreiungSteuerung> self(this);
    const QString c = code.trimmed();
    std::optional<QString> fehler;
    if (!m_gelesen)
        fehler = texte().befrC6ErstLesen();
    else if (!unterschrift)
        fehler = texte().signaturLeer();
    else if (!m_gesendetAn)
        fehler = texte().signaturCodeAnfordern();
    else if (c.isEmpty())
        fehler = texte().befrBitteAusfuellen();
    if (fehler) {
        setFehlerAnzeige(fehler);
        co_return false;
    }
    ApiBefreiung* api = &m_v->befreiungApi();
    const qint64 id = m_v->aufgabe().id;
    const QString svg = *unterschrift;
    Aufruf aufruf = [api, id, c, svg]() { return api->unterschreiben(id, c, svg); };
    FehlerText regel = [](const AppLocalizations& t, ApiFehlerArt, const QString& f) -> std::optional<QString> {
        if (f == QLatin1String("code_falsch"))
            return t.signaturCodeFalsch();
        if (f == QLatin1String("code_abgelaufen"))
            return t.signaturCodeAbgelaufen();
        if (f == QLatin1String("zu_viele_versuche"))
            return t.signaturZuVieleVersuche();
        if (f == QLatin1String("code_fehlt"))
            return t.signaturCodeAnfordern();
        if (f == QLatin1String("nicht_vollstaendig"))
            return t.befrNichtVollstaendig();
        if (f == QLatin1String("einwand_offen"))
            return t.befrEinwandOffen();
        if (f == QLatin1String("keine_rufnummer"))
            return t.signaturKeineRufnummer();
        return std::nullopt;
    };
    auto t = m_v->senden(std::move(aufruf), regel);
    const Ergebnis e = co_await t;
    if (!self)
        co_return false;
    if (e.ok) {
        m_c7Offen = true;
        m_gelesen = false;
        m_gesendetAn.reset();
        emit signierFelderLeeren(true);
        melden();
        co_return true;
    }
    // A code that can no longer be used: the request shows again.
    if (aufgabeCodeIn(e.fehler, {"code_abgelaufen", "zu_viele_versuche", "code_fehlt"})) {
        m_gesendetAn.reset();
        emit signierFelderLeeren(false);
        melden();
    }
    co_return false;
}

// ---- photos -----------------------------------------------------------------------------------------

namespace {

// Fits the photo into 2500 × 2500; a larger one is written again, smaller.
QString befrFotoEinpassen(const QString& pfad)
{
    QImage bild(pfad);
    if (bild.isNull() || (bild.width() <= 2500 && bild.height() <= 2500))
        return pfad;
    const std::optional<QString> neu =
        FotoAblage::speichern(bild.scaled(2500, 2500, Qt::KeepAspectRatio, Qt::SmoothTransformation), 85);
    if (!neu)
        return pfad;
    FotoAblage::entfernen(pfad);
    return *neu;
}

} // namespace

QCoro::Task<> BefreiungSteuerung::foto(QString schritt, Aufnahme aufnahme)
{
    QPointer<BefreiungSteuerung> self(this);
    m_fotoLaeuft = schritt;
    melden();
    auto t = aufnahme();
    const std::optional<QString> pfad = co_await t;
    if (!self) {
        if (pfad)
            FotoAblage::entfernen(*pfad);
        co_return;
    }
    if (!pfad || pfad->isEmpty()) {
        m_fotoLaeuft.reset();
        melden();
        co_return;
    }
    const QString datei = befrFotoEinpassen(*pfad);
    auto hoch = m_v->aufgabenApi().aufgabeFotoSenden(m_v->aufgabe().id, schritt, datei);
    const ApiAufgaben::FotoGesendet ergebnis = co_await hoch;
    // The member's photo is not kept once it went out or failed to.
    FotoAblage::entfernen(datei);
    if (!self)
        co_return;
    m_fotoLaeuft.reset();
    if (ergebnis == ApiAufgaben::FotoGesendet::ja) {
        m_fotosGesendet.insert(schritt);
        m_fotosFehler.remove(schritt);
    } else {
        m_fotosFehler.insert(schritt);
    }
    if (ergebnis == ApiAufgaben::FotoGesendet::zuGross)
        m_fotosZuGross.insert(schritt);
    else
        m_fotosZuGross.remove(schritt);
    melden();
}

QString BefreiungSteuerung::fotoFehler(const QString& schritt, const AppLocalizations& t) const
{
    return fotoFehlerText(t, m_fotosZuGross.contains(schritt));
}

// ---- family status -------------------------------------------------------------------------------

std::optional<QString> BefreiungSteuerung::c2Akte() const
{
    const BefreiungAntrag* antrag = b();
    if (!antrag || !antrag->vorbelegt.familienstand
        || !BefreiungFamilienstand::codes().contains(*antrag->vorbelegt.familienstand))
        return std::nullopt;
    return antrag->vorbelegt.familienstand;
}

void BefreiungSteuerung::c2Aendern()
{
    m_c2Anders = true;
    m_familienstand.reset();
    m_familienstandSeit.reset();
    m_v->fehlerLoeschen();
    melden();
}

void BefreiungSteuerung::c2Waehlen(const QString& code)
{
    if (m_v->sendet())
        return;
    m_familienstand = code;
    m_v->fehlerLoeschen();
    melden();
}

void BefreiungSteuerung::c2SeitSetzen(std::optional<QDate> seit)
{
    m_familienstandSeit = seit;
    melden();
}

QCoro::Task<bool> BefreiungSteuerung::c2Bestaetigen()
{
    const std::optional<QString> akte = c2Akte();
    if (!akte)
        co_return false;
    auto t = formularJson(QStringLiteral("f2_familienstand"), Json{{"wert", json::s(*akte)}, {"seit", nullptr}});
    const bool ok = co_await t;
    co_return ok;
}

QCoro::Task<bool> BefreiungSteuerung::c2Senden()
{
    if (!m_familienstand)
        co_return false;
    Json seit = nullptr;
    if (BefreiungFamilienstand::mitSeit(m_familienstand) && m_familienstandSeit)
        seit = json::s(befreiungIsoDatum(*m_familienstandSeit));
    auto t = formularJson(QStringLiteral("f2_familienstand"), Json{{"wert", json::s(*m_familienstand)}, {"seit", seit}});
    const bool ok = co_await t;
    co_return ok;
}

} // namespace norvana
