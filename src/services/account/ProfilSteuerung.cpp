#include "services/account/ProfilSteuerung.h"

#include "l10n/AppLocalizations.h"
#include "services/DateiAblegen.h"
#include "services/Dienste.h"
#include "services/api/ApiKonto.h"
#include "services/api/ApiMitglied.h"
#include "services/api/ApiService.h"
#include "services/api/ApiWerkzeuge.h"
#include "models/account/Erledigt.h"
#include "models/account/GeraeteAntwort.h"
#include "services/ServerMeldung.h"
#include "services/network/ErrorHelpers.h"
#include "utils/Fehler.h"

#include <stdexcept>

namespace norvana {

namespace {

const QString kSitzungTag = QStringLiteral("SESSIONS");
const QString kPersonalTag = QStringLiteral("PERSONAL");
const QString kWarnTag = QStringLiteral("WARNINGS");
const QString kDokTag = QStringLiteral("DOCS");
const QString kMitgliedTag = QStringLiteral("MEMBERSHIP");

ProfilFehler ausnahme(const QString& bereich)
{
    return ProfilFehler{std::nullopt, std::current_exception(), bereich};
}

ProfilFehler abgelehnt(std::optional<QString> meldung, const QString& bereich)
{
    return ProfilFehler{std::move(meldung), nullptr, bereich};
}

} // namespace

QString ProfilFehler::text(const AppLocalizations& l, const QString& ersatz) const
{
    if (ausnahme)
        return getUserFriendlyError(l, ausnahme, bereich);
    return meldung.value_or(ersatz);
}

ProfilSteuerung::ProfilSteuerung(ApiService* api, QString mitgliedernummer, QObject* parent)
    : QObject(parent), m_api(api), m_mitgliedernummer(std::move(mitgliedernummer))
{
}

ProfilSteuerung* ProfilSteuerung::ausDiensten(QString mitgliedernummer, QObject* parent)
{
    return new ProfilSteuerung(&Dienste::hole<ApiService>(), std::move(mitgliedernummer), parent);
}

ApiService* ProfilSteuerung::dienst() const
{
    return m_api;
}

QCoro::Task<> ProfilSteuerung::kontoLaden()
{
    QPointer<ProfilSteuerung> self(this);
    m_konto.laedt = true;
    std::optional<KontoDaten> daten;
    try {
        if (!m_api)
            throw std::runtime_error("no API");
        auto holen = m_api->konto().kontoDaten(m_mitgliedernummer);
        daten = (co_await holen).wert();
    } catch (...) {
        // The screen shows what the dashboard knows.
    }
    if (!self)
        co_return;
    m_konto.daten = std::move(daten);
    m_konto.laedt = false;
    emit kontoGeaendert();
}

QCoro::Task<SitzungsEnde> ProfilSteuerung::emailAendern(QString neu, QString passwort)
{
    SitzungsEnde ende;
    try {
        if (!m_api)
            throw std::runtime_error("no API");
        auto senden = m_api->konto().emailAendern(m_mitgliedernummer, std::move(neu), std::move(passwort));
        ApiErgebnis<Rueckmeldung> antwort = co_await senden;
        // A reply of the wrong shape is a failure without the server's text.
        if (antwort)
            ende.rueckmeldung = *std::move(antwort);
        else
            ende.fehler = abgelehnt(std::nullopt, QStringLiteral("EMAIL"));
    } catch (...) {
        ende.fehler = ausnahme(QStringLiteral("EMAIL"));
    }
    co_return ende;
}

QCoro::Task<std::optional<BenachrichtigungStand>> ProfilSteuerung::benachrichtigungLaden()
{
    if (!m_api)
        co_return std::nullopt;
    auto holen = m_api->werkzeuge().benachrichtigung();
    ApiErgebnis<BenachrichtigungStand> stand = co_await holen;
    co_return std::move(stand).wert();
}

QCoro::Task<bool> ProfilSteuerung::benachrichtigungSpeichern(std::optional<bool> termine,
                                                             std::optional<bool> medikamente,
                                                             std::optional<bool> wetter)
{
    if (!m_api)
        co_return false;
    auto speichern = m_api->werkzeuge().benachrichtigungSpeichern(medikamente, termine, wetter);
    const ApiErgebnis<Erledigt> ergebnis = co_await speichern;
    co_return ergebnis.ok();
}

QCoro::Task<bool> ProfilSteuerung::geraeteLaden()
{
    QPointer<ProfilSteuerung> self(this);
    const quint64 lauf = ++m_geraeteLauf;
    bool gelistet = false;
    try {
        if (!m_api)
            throw std::runtime_error("no API");
        auto sitzungenHolen = m_api->konto().meineSitzungen();
        const ApiErgebnis<GeraeteAntwort> geholt = co_await sitzungenHolen;
        const std::optional<GeraeteAntwort>& sitzungen = geholt.wert();
        if (!self || lauf != m_geraeteLauf)
            co_return false;
        gelistet = sitzungen && sitzungen->erfolg;
        if (gelistet) {
            // Any failure here only leaves the device list empty.
            std::vector<Geraet> geraete;
            try {
                auto geraeteHolen = m_api->konto().meineGeraete();
                ApiErgebnis<GeraeteAntwort> geraeteGeholt = co_await geraeteHolen;
                std::optional<GeraeteAntwort> antwort = std::move(geraeteGeholt).wert();
                if (antwort && antwort->erfolg)
                    geraete = std::move(antwort->geraete);
            } catch (...) {
            }
            if (!self || lauf != m_geraeteLauf)
                co_return false;
            m_geraete.daten = GeraeteDaten{sitzungen->sitzungen, std::move(geraete), sitzungen->sitzungenGesamt};
        }
    } catch (...) {
        if (!self || lauf != m_geraeteLauf)
            co_return false;
    }
    m_geraete.laedt = false;
    emit geraeteGeaendert();
    co_return gelistet;
}

QCoro::Task<SitzungsEnde> ProfilSteuerung::sitzungBeenden(qint64 sessionId)
{
    SitzungsEnde ende;
    try {
        if (!m_api)
            throw std::runtime_error("no API");
        auto beenden = m_api->konto().sitzungBeenden(sessionId);
        const ApiErgebnis<Rueckmeldung> beendet = co_await beenden;
        ende.rueckmeldung = beendet.wert();
    } catch (...) {
        ende.fehler = ausnahme(kSitzungTag);
    }
    if (ende.fehler)
        ende.meldung = serverMeldungZeigen(fehlerText(ende.fehler->ausnahme), kSitzungTag);
    else if (ende.rueckmeldung && !ende.rueckmeldung->erfolg && ende.rueckmeldung->meldung)
        ende.meldung = serverMeldungZeigen(*ende.rueckmeldung->meldung, kSitzungTag);
    co_return ende;
}

QCoro::Task<> ProfilSteuerung::sitzungPruefen()
{
    if (!m_api)
        co_return;
    auto pruefen = m_api->refreshAccessToken();
    co_await pruefen;
}

QCoro::Task<> ProfilSteuerung::persoenlichLaden()
{
    QPointer<ProfilSteuerung> self(this);
    const quint64 lauf = ++m_persoenlichLauf;
    m_persoenlich.laedt = true;
    m_persoenlich.fehler.reset();
    emit persoenlichGeaendert();
    std::optional<PersoenlicheDaten> daten;
    std::optional<ProfilFehler> fehler;
    try {
        if (!m_api)
            throw std::runtime_error("no API");
        auto holen = m_api->konto().persoenlicheDaten(m_mitgliedernummer);
        ApiErgebnis<PersoenlicheDaten> geholt = co_await holen;
        if (!geholt.ok())
            fehler = abgelehnt(geholt.meldung().isEmpty() ? std::nullopt : std::optional<QString>(geholt.meldung()),
                               kPersonalTag);
        daten = std::move(geholt).wert();
    } catch (...) {
        fehler = ausnahme(kPersonalTag);
    }
    if (!self || lauf != m_persoenlichLauf)
        co_return;
    m_persoenlich.daten = std::move(daten);
    m_persoenlich.fehler = std::move(fehler);
    m_persoenlich.laedt = false;
    emit persoenlichGeaendert();
}

QCoro::Task<std::optional<SpeicherErgebnis>> ProfilSteuerung::persoenlichSpeichern(PersoenlicheDaten daten,
                                                                                   QObject* zeigt)
{
    if (m_speichert)
        co_return std::nullopt;
    QPointer<ProfilSteuerung> self(this);
    const QPointer<QObject> zeiger(zeigt);
    m_speichert = true;
    emit persoenlichGeaendert();
    ApiKonto::ProfilAenderung p;
    p.mitgliedernummer = m_mitgliedernummer;
    p.vorname = daten.vorname.trimmed();
    p.nachname = daten.nachname.trimmed();
    p.strasse = daten.strasse.trimmed();
    p.hausnummer = daten.hausnummer.trimmed();
    p.plz = daten.plz.trimmed();
    p.ort = daten.ort.trimmed();
    p.telefonMobil = daten.telefonMobil.trimmed();
    p.telefonFix = daten.telefonFix.trimmed();
    SpeicherErgebnis ergebnis;
    try {
        if (!m_api)
            throw std::runtime_error("no API");
        auto senden = m_api->konto().profilSpeichern(std::move(p));
        const ApiErgebnis<Rueckmeldung> antwort = co_await senden;
        if (antwort.ok() && antwort->erfolg) {
            ergebnis.gespeichert = true;
        } else {
            const std::optional<QString> meldung =
                antwort.ok() ? antwort->meldung : std::optional<QString>(antwort.meldung());
            ergebnis.fehler =
                abgelehnt(meldung && !meldung->isEmpty() ? meldung : std::optional<QString>(), kPersonalTag);
        }
    } catch (...) {
        ergebnis.fehler = ausnahme(kPersonalTag);
    }
    if (!self)
        co_return std::nullopt;
    m_speichert = false;
    emit persoenlichGeaendert();
    emit persoenlichGespeichert(ergebnis, !zeiger.isNull());
    _nachlaufEnde();
    co_return ergebnis;
}

QCoro::Task<> ProfilSteuerung::verwarnungenLaden()
{
    QPointer<ProfilSteuerung> self(this);
    const quint64 lauf = ++m_verwarnungenLauf;
    m_verwarnungen.laedt = true;
    m_verwarnungen.fehler.reset();
    emit verwarnungenGeaendert();
    std::optional<Verwarnungen> daten;
    std::optional<ProfilFehler> fehler;
    try {
        if (!m_api)
            throw std::runtime_error("no API");
        auto holen = m_api->konto().verwarnungen();
        daten = (co_await holen).wert();
        // A reply of the wrong shape: the tab's error line.
        if (!daten)
            fehler = abgelehnt(std::nullopt, kWarnTag);
    } catch (...) {
        fehler = ausnahme(kWarnTag);
    }
    if (!self || lauf != m_verwarnungenLauf)
        co_return;
    if (!fehler && !daten->erfolg)
        fehler = abgelehnt(daten->meldung, kWarnTag);
    if (fehler)
        m_verwarnungen.fehler = std::move(fehler);
    else
        m_verwarnungen.daten = std::move(*daten);
    m_verwarnungen.laedt = false;
    emit verwarnungenGeaendert();
}

QCoro::Task<> ProfilSteuerung::dokumenteLaden()
{
    QPointer<ProfilSteuerung> self(this);
    const quint64 lauf = ++m_dokumenteLauf;
    m_dokumente.laedt = true;
    m_dokumente.fehler.reset();
    emit dokumenteGeaendert();
    std::optional<Dokumente> daten;
    std::optional<ProfilFehler> fehler;
    try {
        if (!m_api)
            throw std::runtime_error("no API");
        auto holen = m_api->konto().dokumente();
        daten = (co_await holen).wert();
        // A reply of the wrong shape: the tab's error line.
        if (!daten)
            fehler = abgelehnt(std::nullopt, kDokTag);
    } catch (...) {
        fehler = ausnahme(kDokTag);
    }
    if (!self || lauf != m_dokumenteLauf)
        co_return;
    if (!fehler && !daten->erfolg)
        fehler = abgelehnt(daten->meldung, kDokTag);
    if (fehler)
        m_dokumente.fehler = std::move(fehler);
    else
        m_dokumente.daten = std::move(*daten);
    m_dokumente.laedt = false;
    emit dokumenteGeaendert();
}

QString ProfilSteuerung::_sichererName(const QString& name)
{
    const qsizetype schnitt = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    QString teil = name.mid(schnitt + 1);
    teil.remove(QStringLiteral(".."));
    return teil;
}

QCoro::Task<std::optional<DokumentAblage>> ProfilSteuerung::dokumentSpeichern(Dokument dokument)
{
    if (m_download)
        co_return std::nullopt;
    QPointer<ProfilSteuerung> self(this);
    m_download = dokument.id.value_or(-1);
    emit dokumenteGeaendert();
    DokumentAblage ablage;
    try {
        if (!dokument.id)
            throw std::runtime_error("document has no id");
        if (!m_api)
            throw std::runtime_error("no API");
        auto laden = m_api->konto().dokumentLaden(*dokument.id);
        const ApiErgebnis<DokumentDatei> gelesen = co_await laden;
        if (!self)
            co_return std::nullopt;
        const DokumentDatei datei = gelesen.wert().value_or(DokumentDatei{});
        if (!gelesen) {
            // A reply of the wrong shape (a file that is no Base64 text).
            ablage.art = DokumentAblage::Art::fehler;
            ablage.fehler = abgelehnt(std::nullopt, kDokTag);
        } else if (!datei.erfolg) {
            ablage.art = DokumentAblage::Art::abgelehnt;
            ablage.fehler = abgelehnt(datei.meldung, kDokTag);
        } else if (datei.ohneDaten || !datei.bytes) {
            ablage.art = DokumentAblage::Art::ohneDaten;
        } else {
            const QString name =
                datei.filename.value_or(dokument.originalFilename.value_or(QStringLiteral("download")));
            // Never over an existing file: the first free name, written whole first.
            auto ablegen = dateiAblegen(*datei.bytes, _sichererName(name));
            const std::optional<QString> pfad = co_await ablegen;
            if (!self)
                co_return std::nullopt;
            if (!pfad)
                throw std::runtime_error("no folder to save into");
            ablage.art = DokumentAblage::Art::gespeichert;
            ablage.pfad = *pfad;
        }
    } catch (...) {
        ablage.art = DokumentAblage::Art::fehler;
        ablage.fehler = ausnahme(kDokTag);
    }
    if (!self)
        co_return std::nullopt;
    m_download.reset();
    emit dokumenteGeaendert();
    co_return ablage;
}

QCoro::Task<> ProfilSteuerung::mitgliedschaftLaden()
{
    QPointer<ProfilSteuerung> self(this);
    const quint64 lauf = ++m_mitgliedschaftLauf;
    m_mitgliedschaft.laedt = true;
    m_mitgliedschaft.fehler.reset();
    emit mitgliedschaftGeaendert();
    if (!m_api) {
        m_mitgliedschaft.laedt = false;
        m_mitgliedschaft.fehler = abgelehnt(std::nullopt, kMitgliedTag);
        emit mitgliedschaftGeaendert();
        co_return;
    }
    // All three at once; the exit state and the progress never fail.
    auto austritt = m_api->mitglied().getAustrittStatus();
    auto fortschritt = m_api->mitglied().getMitgliedschaftStand();
    std::optional<ApiErgebnis<MitgliedProfil>> profil;
    std::optional<ProfilFehler> fehler;
    try {
        auto holen = m_api->konto().mitgliedProfil(m_mitgliedernummer);
        profil = co_await holen;
    } catch (...) {
        fehler = ausnahme(kMitgliedTag);
    }
    std::optional<AustrittStand> stand = (co_await austritt).wert();
    // Without a readable progress there are simply no dates.
    MitgliedschaftFortschritt schritte = (co_await fortschritt).wert().value_or(MitgliedschaftFortschritt{});
    if (!self || lauf != m_mitgliedschaftLauf)
        co_return;
    if (!fehler && !(profil->ok() && (*profil)->erfolg))
        fehler = abgelehnt(profil->ok() ? (*profil)->meldung : std::nullopt, kMitgliedTag);
    if (fehler) {
        m_mitgliedschaft.fehler = std::move(fehler);
    } else {
        m_mitgliedschaft.daten = MitgliedschaftDaten{**profil, std::move(schritte), std::move(stand)};
    }
    m_mitgliedschaft.laedt = false;
    emit mitgliedschaftGeaendert();
}

QCoro::Task<std::optional<AustrittAntwort>> ProfilSteuerung::austrittErklaeren(QString art, QObject* zeigt)
{
    return _austrittSenden(true, std::move(art), zeigt);
}

QCoro::Task<std::optional<AustrittAntwort>> ProfilSteuerung::austrittZuruecknehmen(QObject* zeigt)
{
    return _austrittSenden(false, {}, zeigt);
}

void ProfilSteuerung::nachlaufen(QObject* halter)
{
    if (!halter || (!m_speichert && !m_beschaeftigt))
        return;
    setParent(halter);
    m_nachlauf = true;
}

void ProfilSteuerung::_nachlaufEnde()
{
    if (m_nachlauf && !m_speichert && !m_beschaeftigt)
        deleteLater();
}

QCoro::Task<std::optional<AustrittAntwort>> ProfilSteuerung::_austrittSenden(bool erklaeren, QString art,
                                                                             QObject* zeigt)
{
    if (!m_mitgliedschaft.daten.austritt || m_beschaeftigt || !m_api)
        co_return std::nullopt;
    QPointer<ProfilSteuerung> self(this);
    const QPointer<QObject> zeiger(zeigt);
    m_beschaeftigt = true;
    emit mitgliedschaftGeaendert();
    auto senden = erklaeren ? m_api->mitglied().austrittErklaeren(art) : m_api->mitglied().austrittZuruecknehmen();
    // A call that got no readable answer is a refusal without a state.
    const AustrittAntwort antwort = (co_await senden).wert().value_or(AustrittAntwort{});
    if (!self)
        co_return std::nullopt;
    m_beschaeftigt = false;
    // The answer's state replaces the shown one; without one the old stays.
    if (antwort.austritt)
        m_mitgliedschaft.daten.austritt = antwort.austritt;
    emit mitgliedschaftGeaendert();
    emit austrittBeantwortet(antwort, !zeiger.isNull());
    _nachlaufEnde();
    co_return antwort;
}

} // namespace norvana
