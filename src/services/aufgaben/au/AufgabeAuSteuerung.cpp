#include "services/aufgaben/au/AufgabeAuSteuerung.h"

#include "models/aufgaben/AufgabeRueckmeldung.h"
#include "services/Dienste.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiService.h"
#include "services/aufgaben/FotoFehler.h"
#include "services/standort/Standort.h"
#include "services/telemetry/LaufenLassen.h"
#include "utils/FotoAblage.h"
#include "utils/Geodaesie.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

#include <QPointer>

namespace norvana {

namespace {

GeoPunkt geo(const AufgabePunkt& p)
{
    return GeoPunkt{p.lat, p.lon};
}

QString tagText(const QDate& tag)
{
    return tag.toString(QStringLiteral("yyyy-MM-dd"));
}

// Why the server refused a step.
AufgabeAuSteuerung::Fehler abgelehnt(const ApiErgebnis<AufgabeRueckmeldung>& antwort)
{
    using Fehler = AufgabeAuSteuerung::Fehler;
    if (antwort && antwort->fehler == QStringLiteral("datum_unplausibel")) {
        if (antwort->feld == QStringLiteral("au_von"))
            return Fehler::vonPasstNicht;
        if (antwort->feld == QStringLiteral("au_bis"))
            return Fehler::bisPasstNicht;
        return Fehler::datumPasstNicht;
    }
    return Fehler::senden;
}

} // namespace

AufgabeAuSteuerung::AufgabeAuSteuerung(ApiService* api, MitgliedAufgabe aufgabe, QObject* parent)
    : QObject(parent), m_api(api), m_a(std::move(aufgabe)), m_suchTakt(new Zeitgeber(this))
{
    m_auVon = m_a.auVon;
    m_auBis = m_a.auBis;
    m_suchTakt->setEinmalig(true);
    connect(m_suchTakt, &Zeitgeber::timeout, this, [this] { laufenLassen(sucheSenden(m_suchText.trimmed())); });
    vorbereiten();
}

AufgabeAuSteuerung::~AufgabeAuSteuerung()
{
    // A pending search must not fire into a half-destroyed controller.
    m_suchTakt->stop();
}

// ---- state ------------------------------------------------------------------------------

QDate AufgabeAuSteuerung::heute() const
{
    return Uhr::jetzt().date();
}

QString AufgabeAuSteuerung::ansichtSchluessel() const
{
    if (m_a.status == QLatin1String("abgelehnt") || m_a.status == QLatin1String("abgebrochen"))
        return QStringLiteral("danke");
    if (m_a.status == QLatin1String("erledigt"))
        return QStringLiteral("fertig");
    if (m_a.amStart())
        return QStringLiteral("start");
    if (m_umweg == Umweg::firma)
        return QStringLiteral("firma");
    if (m_umweg == Umweg::wegWahl)
        return QStringLiteral("p5_weg");
    return m_a.schritt;
}

QString AufgabeAuSteuerung::fortschrittSchritt() const
{
    return m_umweg == Umweg::wegWahl ? QStringLiteral("p5_weg") : m_a.schritt;
}

bool AufgabeAuSteuerung::postZuSpaet() const
{
    return m_a.weg == QStringLiteral("post") && m_a.fristVorbei(heute());
}

QList<FilialeMitAbstand> AufgabeAuSteuerung::filialenSortiert() const
{
    return m_filialen ? nachAbstand(*m_filialen, m_standort) : QList<FilialeMitAbstand>{};
}

void AufgabeAuSteuerung::zeigen()
{
    emit neuZeichnen();
}

void AufgabeAuSteuerung::fehlerSetzen(Fehler f)
{
    m_fehler = f;
    zeigen();
}

// What the view of the step needs from the server, asked once per screen.
void AufgabeAuSteuerung::vorbereiten()
{
    const QString k = ansichtSchluessel();
    if (k.startsWith(QLatin1String("po")) && postZuSpaet())
        return;
    if ((k == QLatin1String("po6a_filiale") || k == QLatin1String("po11_filiale")) && !m_filialen)
        laufenLassen(filialenLaden());
    if (k == QLatin1String("po12_versandart") || k == QLatin1String("po13_abgegeben"))
        laufenLassen(portoLaden());
}

bool AufgabeAuSteuerung::zurueck()
{
    if (m_umweg == Umweg::keiner)
        return false;
    m_umweg = Umweg::keiner;
    zeigen();
    return true;
}

// ---- sending ----------------------------------------------------------------------------

QCoro::Task<> AufgabeAuSteuerung::senden(AufgabeEingaben antworten, std::optional<QString> code,
                                         std::optional<int> distanzM)
{
    QPointer<AufgabeAuSteuerung> self(this);
    m_laeuft = true;
    m_fehler.reset();
    zeigen();
    auto t = m_api->aufgaben().schrittSenden(m_a.id, code.value_or(m_a.schritt), std::move(antworten), distanzM);
    const ApiErgebnis<AufgabeRueckmeldung> antwort = co_await t;
    if (!self)
        co_return;
    m_laeuft = false;
    if (std::optional<MitgliedAufgabe> neu = antwort ? antwort->neuerStand() : std::nullopt) {
        m_geaendert = true;
        m_a = std::move(*neu);
        m_umweg = Umweg::keiner;
        vorbereiten();
    } else {
        m_fehler = abgelehnt(antwort);
    }
    zeigen();
}

MitgliedAufgabe AufgabeAuSteuerung::mitStatus(const MitgliedAufgabe& alt, const QString& status)
{
    MitgliedAufgabe kopie;
    kopie.id = alt.id;
    kopie.typ = alt.typ;
    kopie.schritt = alt.schritt;
    kopie.quelleAuEnde = alt.quelleAuEnde;
    kopie.stelle = alt.stelle;
    kopie.papierNoetig = alt.papierNoetig;
    kopie.status = status;
    return kopie;
}

void AufgabeAuSteuerung::antworten(StartAntwort antwort)
{
    switch (antwort) {
    case StartAntwort::ja:
        laufenLassen(antwortSenden(QStringLiteral("ja")));
        break;
    case StartAntwort::nein:
        laufenLassen(antwortSenden(QStringLiteral("nein")));
        break;
    case StartAntwort::spaeter:
        laufenLassen(antwortSenden(QStringLiteral("spaeter")));
        break;
    }
}

QCoro::Task<> AufgabeAuSteuerung::antwortSenden(QString wert)
{
    QPointer<AufgabeAuSteuerung> self(this);
    m_laeuft = true;
    m_fehler.reset();
    zeigen();
    auto t = m_api->aufgaben().aufgabeBeantworten(m_a.id, wert);
    const ApiErgebnis<AufgabeRueckmeldung> reply = co_await t;
    if (!self)
        co_return;
    if (!reply || !reply->erfolgLocker) {
        m_laeuft = false;
        fehlerSetzen(Fehler::senden);
        co_return;
    }
    m_geaendert = true;
    if (wert == QLatin1String("spaeter")) {
        m_laeuft = false;
        emit schliessen(true);
        co_return;
    }
    std::optional<MitgliedAufgabe> neu = reply->neuerStand();
    if (!neu) {
        auto laden = m_api->aufgaben().aufgabe(m_a.id);
        const ApiErgebnis<MitgliedAufgabe> geladen = co_await laden;
        if (!self)
            co_return;
        neu = geladen.wert();
    }
    m_laeuft = false;
    if (neu)
        m_a = std::move(*neu);
    else if (wert == QLatin1String("nein"))
        m_a = mitStatus(m_a, QStringLiteral("abgelehnt"));
    vorbereiten();
    zeigen();
}

void AufgabeAuSteuerung::weiter()
{
    laufenLassen(senden({}));
}

void AufgabeAuSteuerung::angekommen(std::optional<AufgabePunkt> ziel)
{
    laufenLassen(ankommen(ziel));
}

QCoro::Task<> AufgabeAuSteuerung::ankommen(std::optional<AufgabePunkt> ziel)
{
    QPointer<AufgabeAuSteuerung> self(this);
    m_laeuft = true;
    m_fehler.reset();
    zeigen();
    std::optional<int> distanz;
    if (ziel) {
        auto frage = Dienste::hole<Standort>().hier();
        const std::optional<GeoPunkt> hier = co_await frage;
        if (!self)
            co_return;
        if (hier)
            distanz = ganzeMeter(*hier, geo(*ziel));
    }
    auto t = senden({}, std::nullopt, distanz);
    co_await t;
}

// ---- doctor, certificate, institutions -------------------------------------------------

void AufgabeAuSteuerung::auErhalten(bool erhalten)
{
    laufenLassen(senden({"antwort", erhalten ? "erhalten" : "nicht_erhalten"}));
}

void AufgabeAuSteuerung::datumWaehlen(DatumFeld feld, DatumWahl wahl)
{
    laufenLassen(waehlenLassen(feld, std::move(wahl)));
}

QCoro::Task<> AufgabeAuSteuerung::waehlenLassen(DatumFeld feld, DatumWahl wahl)
{
    std::optional<QDate> anfang;
    switch (feld) {
    case DatumFeld::auVon:
        anfang = m_auVon;
        break;
    case DatumFeld::auBis:
        anfang = m_auBis ? m_auBis : m_auVon;
        break;
    case DatumFeld::beschaeftigtSeit:
        anfang = m_seit;
        break;
    case DatumFeld::beschaeftigtBis:
        anfang = m_bis ? m_bis : m_seit;
        break;
    }
    QPointer<AufgabeAuSteuerung> self(this);
    auto t = wahl(anfang);
    const std::optional<QDate> tag = co_await t;
    if (!self)
        co_return;
    // Dismissed: the employment's end is open again; the other days stay.
    if (!tag && feld != DatumFeld::beschaeftigtBis)
        co_return;
    datumSetzen(feld, tag);
}

void AufgabeAuSteuerung::datumSetzen(DatumFeld feld, std::optional<QDate> tag)
{
    switch (feld) {
    case DatumFeld::auVon:
        m_auVon = tag;
        break;
    case DatumFeld::auBis:
        m_auBis = tag;
        break;
    case DatumFeld::beschaeftigtSeit:
        m_seit = tag;
        break;
    case DatumFeld::beschaeftigtBis:
        m_bis = tag;
        break;
    }
    zeigen();
}

void AufgabeAuSteuerung::bestaetigenUmschalten()
{
    m_bestaetigt = !m_bestaetigt;
    zeigen();
}

void AufgabeAuSteuerung::datenSenden()
{
    if (!m_auVon || !m_auBis)
        return fehlerSetzen(Fehler::datumFehlt);
    if (*m_auBis < *m_auVon)
        return fehlerSetzen(Fehler::bisVorVon);
    if (!m_bestaetigt)
        return fehlerSetzen(Fehler::bestaetigenFehlt);
    laufenLassen(senden(
        AufgabeEingaben("au_von", tagText(*m_auVon)).text("au_bis", tagText(*m_auBis)).wahrheit("bestaetigt", true)));
}

void AufgabeAuSteuerung::stelleBestaetigen()
{
    const bool mitteilen = !m_a.papierNoetig && !m_a.nurBescheid().isEmpty();
    laufenLassen(senden({"antwort", mitteilen ? "mitgeteilt" : "bestaetigt"}));
}

// ---- employer ---------------------------------------------------------------------------

void AufgabeAuSteuerung::firmaOeffnen()
{
    m_umweg = Umweg::firma;
    m_fehler.reset();
    zeigen();
}

void AufgabeAuSteuerung::suchen(const QString& text)
{
    m_suchText = text;
    m_suchTakt->stop();
    if (text.trimmed().size() < 2) {
        m_firmen.clear();
        zeigen();
        return;
    }
    m_suchTakt->start(suchVerzugMs);
}

QCoro::Task<> AufgabeAuSteuerung::sucheSenden(QString q)
{
    QPointer<AufgabeAuSteuerung> self(this);
    auto t = m_api->aufgaben().arbeitgeberSuchen(q);
    const ApiErgebnis<FirmenSuche> antwort = co_await t;
    if (!self)
        co_return;
    // An older search that answers late must not replace the current one's results.
    if (q != m_suchText.trimmed())
        co_return;
    m_firmen = antwort ? antwort->firmen : QList<KatalogFirma>();
    if (!antwort || !antwort->erfolg)
        m_firmaFrei = true;
    zeigen();
}

void AufgabeAuSteuerung::firmaWaehlen(const KatalogFirma& firma)
{
    m_firma = firma;
    zeigen();
}

void AufgabeAuSteuerung::firmaSelbstEingeben()
{
    m_firmaFrei = true;
    m_firma.reset();
    zeigen();
}

void AufgabeAuSteuerung::firmaSpeichern(const FirmaEingabe& eingabe)
{
    const QString name = m_firma ? m_firma->name : eingabe.name.trimmed();
    if (name.isEmpty() || !m_seit)
        return fehlerSetzen(Fehler::firmaFehlt);
    const QString ort = m_firma ? m_firma->ort.value_or(QString()) : eingabe.ort.trimmed();
    AufgabeEingaben firma;
    if (m_firma)
        firma.zahl("katalog_id", m_firma->id);
    else
        firma.leer("katalog_id");
    firma.text("name", name);
    if (!ort.isEmpty())
        firma.text("ort", ort);
    AufgabeEingaben antworten("antwort", "firma");
    antworten.objekt("firma", firma).text("beschaeftigt_seit", tagText(*m_seit));
    if (m_bis)
        antworten.text("beschaeftigt_bis", tagText(*m_bis));
    else
        antworten.leer("beschaeftigt_bis");
    laufenLassen(senden(std::move(antworten), QStringLiteral("p4_stelle")));
}

// ---- way ----------------------------------------------------------------------------------

void AufgabeAuSteuerung::wegWahlOeffnen()
{
    m_umweg = Umweg::wegWahl;
    zeigen();
}

void AufgabeAuSteuerung::wegWaehlen(Weg weg)
{
    laufenLassen(senden({"weg", weg == Weg::post ? "post" : "personal"}, QStringLiteral("p5_weg")));
}

void AufgabeAuSteuerung::wegWechseln()
{
    laufenLassen(wechseln());
}

QCoro::Task<> AufgabeAuSteuerung::wechseln()
{
    QPointer<AufgabeAuSteuerung> self(this);
    m_laeuft = true;
    m_fehler.reset();
    zeigen();
    auto t = m_api->aufgaben().wegZurueckPersonal(m_a.id);
    const ApiErgebnis<AufgabeRueckmeldung> reply = co_await t;
    if (!self)
        co_return;
    std::optional<MitgliedAufgabe> neu = reply ? reply->neuerStand() : std::nullopt;
    if (!neu) {
        // A server without the way change still takes the way step.
        auto ersatz = m_api->aufgaben().schrittSenden(m_a.id, QStringLiteral("p5_weg"), {"weg", "personal"});
        const ApiErgebnis<AufgabeRueckmeldung> zweite = co_await ersatz;
        if (!self)
            co_return;
        neu = zweite ? zweite->neuerStand() : std::nullopt;
    }
    m_laeuft = false;
    if (neu) {
        m_geaendert = true;
        m_a = std::move(*neu);
        m_umweg = Umweg::keiner;
        vorbereiten();
    } else {
        m_fehler = Fehler::senden;
    }
    zeigen();
}

// ---- in person ------------------------------------------------------------------------------

void AufgabeAuSteuerung::einwurfWaehlen(bool direkt)
{
    m_einwurfDirekt = direkt;
    zeigen();
}

void AufgabeAuSteuerung::einwerfen()
{
    laufenLassen(senden({"einwurf", m_einwurfDirekt ? "direkt" : "umschlag"}));
}

// ---- by post --------------------------------------------------------------------------------

void AufgabeAuSteuerung::umschlagWaehlen(bool hat)
{
    laufenLassen(senden({"umschlag", hat ? "hat" : "filiale"}));
}

QCoro::Task<> AufgabeAuSteuerung::filialenLaden()
{
    // The empty list stands while the request runs.
    m_filialen = QList<PostFiliale>();
    QPointer<AufgabeAuSteuerung> self(this);
    auto t = m_api->aufgaben().filialen();
    ApiErgebnis<PostFilialen> antwort = co_await t;
    if (!self)
        co_return;
    // A failed request shows as no branch nearby.
    m_filialen = antwort ? std::move(*antwort).filialen : QList<PostFiliale>();
    zeigen();
}

void AufgabeAuSteuerung::woBinIch()
{
    laufenLassen(ortFragen());
}

QCoro::Task<> AufgabeAuSteuerung::ortFragen()
{
    QPointer<AufgabeAuSteuerung> self(this);
    m_laeuft = true;
    zeigen();
    auto frage = Dienste::hole<Standort>().hier();
    const std::optional<GeoPunkt> hier = co_await frage;
    if (!self)
        co_return;
    m_laeuft = false;
    m_standortGefragt = true;
    m_standort = hier ? std::optional<AufgabePunkt>(AufgabePunkt{hier->lat, hier->lon}) : std::nullopt;
    // The order changes with the position, so the pick goes.
    m_filiale.reset();
    zeigen();
}

void AufgabeAuSteuerung::filialeWaehlen(const PostFiliale& filiale)
{
    m_filiale = filiale;
    zeigen();
}

void AufgabeAuSteuerung::inFiliale()
{
    laufenLassen(filialeMelden());
}

QCoro::Task<> AufgabeAuSteuerung::filialeMelden()
{
    std::optional<PostFiliale> gewaehlt = m_filiale;
    if (!gewaehlt) {
        const auto sortiert = filialenSortiert();
        if (!sortiert.isEmpty() && sortiert.first().second)
            gewaehlt = sortiert.first().first;
    }
    QPointer<AufgabeAuSteuerung> self(this);
    m_laeuft = true;
    m_fehler.reset();
    zeigen();
    auto frage = Dienste::hole<Standort>().hier();
    const std::optional<GeoPunkt> hier = co_await frage;
    if (!self)
        co_return;
    std::optional<int> distanz;
    if (hier) {
        if (!gewaehlt && m_filialen) {
            std::optional<double> naechste;
            for (const PostFiliale& f : *m_filialen) {
                if (!f.position)
                    continue;
                const double m = vincentyMeter(*hier, geo(*f.position)).value_or(0);
                if (!naechste || m < *naechste) {
                    naechste = m;
                    gewaehlt = f;
                }
            }
        }
        if (gewaehlt && gewaehlt->position)
            distanz = ganzeMeter(*hier, geo(*gewaehlt->position));
    }
    AufgabeEingaben antworten;
    if (gewaehlt)
        antworten.zahl("filiale_id", gewaehlt->id);
    auto t = senden(std::move(antworten), std::nullopt, distanz);
    co_await t;
}

QCoro::Task<> AufgabeAuSteuerung::portoLaden()
{
    if (m_portoAngefragt)
        co_return;
    m_portoAngefragt = true;
    QPointer<AufgabeAuSteuerung> self(this);
    auto t = m_api->aufgaben().portoHeute();
    const ApiErgebnis<PortoHeute> porto = co_await t;
    if (!self)
        co_return;
    m_porto = porto.wert();
    zeigen();
}

void AufgabeAuSteuerung::versandartWaehlen(Versandart art)
{
    laufenLassen(senden({"versandart", art == Versandart::einschreiben ? "einschreiben" : "standard"}));
}

void AufgabeAuSteuerung::abgegeben(const QString& sendungsnummer)
{
    const QString nummer = sendungsnummer.trimmed();
    if (m_a.versandart == QStringLiteral("einschreiben") && !nummer.isEmpty())
        laufenLassen(senden({"sendungsnummer", nummer}));
    else
        laufenLassen(senden({}));
}

// ---- photo ----------------------------------------------------------------------------------

void AufgabeAuSteuerung::foto(const QString& schritt, Aufnahme aufnahme)
{
    // One photo at a time.
    if (m_fotoSchritt)
        return;
    laufenLassen(fotoSenden(schritt, std::move(aufnahme)));
}

QCoro::Task<> AufgabeAuSteuerung::fotoSenden(QString schritt, Aufnahme aufnahme)
{
    QPointer<AufgabeAuSteuerung> self(this);
    m_fotoSchritt = schritt;
    zeigen();
    auto t = aufnahme();
    const std::optional<QString> pfad = co_await t;
    if (!self) {
        if (pfad)
            FotoAblage::entfernen(*pfad);
        co_return;
    }
    if (!pfad) {
        m_fotoSchritt.reset();
        zeigen();
        co_return;
    }
    auto hochladen = m_api->aufgaben().aufgabeFotoSenden(m_a.id, schritt, *pfad);
    const ApiAufgaben::FotoGesendet ergebnis = co_await hochladen;
    // The sheet names the member's illness: gone once the server has answered, whatever it said.
    FotoAblage::entfernen(*pfad);
    if (!self)
        co_return;
    m_fotoSchritt.reset();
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
    zeigen();
}

QString AufgabeAuSteuerung::fotoFehler(const QString& schritt, const AppLocalizations& t) const
{
    return fotoFehlerText(t, m_fotosZuGross.contains(schritt));
}

} // namespace norvana
