#include "services/kontakt/KontaktBestaetigungSteuerung.h"

#include "l10n/AppLocalizations.h"
#include "services/api/ApiMitglied.h"
#include "services/api/ApiService.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

#include <QDate>

namespace norvana {

namespace {

const AppLocalizations& texte()
{
    return AppLocalizations::get();
}

QString meldungOder(const ApiErgebnis<KontaktCodeAntwort>& antwort, const QString& sonst)
{
    return antwort ? antwort->meldung.value_or(sonst) : sonst;
}

} // namespace

KontaktBestaetigungSteuerung::KontaktBestaetigungSteuerung(ApiService* api, std::function<void()> nachAenderung,
                                                           bool nurWennFaellig,
                                                           std::optional<KontaktCodeAusLink> codeAusLink,
                                                           QObject* parent)
    : QObject(parent), m_api(api), m_nachAenderung(std::move(nachAenderung)), m_nurWennFaellig(nurWennFaellig),
      m_link(std::move(codeAusLink))
{
}

KontaktBestaetigungSteuerung::~KontaktBestaetigungSteuerung() = default;

QCoro::Task<> KontaktBestaetigungSteuerung::_laden()
{
    QPointer<KontaktBestaetigungSteuerung> self(this);
    m_laedt = true;
    emit geaendert();
    try {
        if (!m_api)
            throw std::runtime_error("no client");
        auto t = m_api->mitglied().kontaktStatus();
        const ApiErgebnis<KontaktStatus> antwort = co_await t;
        if (!self)
            co_return;
        m_status = antwort.wert();
        m_laedt = false;
        if (!m_offen)
            m_offen = m_link ? std::nullopt : _kanalMitCode();
        emit geaendert();
        _linkEintragen();
    } catch (...) {
        if (!self)
            co_return;
        m_laedt = false;
        emit geaendert();
    }
}

std::optional<QString> KontaktBestaetigungSteuerung::_kanalMitCode() const
{
    if (!m_status)
        return std::nullopt;
    for (const QString& kanal : {QStringLiteral("email"), QStringLiteral("telefon")}) {
        const KontaktKanalStatus& k = m_status->kanal(kanal);
        if (k.faellig && k.codeOffen && !m_abgewiesen.contains(kanal))
            return kanal;
    }
    return std::nullopt;
}

void KontaktBestaetigungSteuerung::_linkEintragen()
{
    if (!m_link || m_linkAngewendet)
        return;
    m_linkAngewendet = true;
    if (!m_status || !m_status->kanal(m_link->kanal).faellig)
        return;
    m_offen = m_link->kanal;
    m_ziel.reset();
    m_meldung.reset();
    m_code = m_link->code;
    emit geaendert();
    auto pruefen = _codePruefen();
    Q_UNUSED(pruefen);
}

void KontaktBestaetigungSteuerung::bestaetigen(const QString& kanal)
{
    m_neuModus = false;
    m_neuerWert = m_status ? m_status->kanal(kanal).wert : QString();
    const bool codeWartet = m_status && m_status->kanal(kanal).codeOffen;
    if (!codeWartet && _rest(kanal) < 1) {
        auto anfordern = _codeAnfordern(kanal);
        Q_UNUSED(anfordern);
    } else {
        _codeEingeben(kanal);
    }
}

void KontaktBestaetigungSteuerung::neuBeginnen(const QString& kanal)
{
    m_neuModus = true;
    m_offen.reset();
    m_neuerWert = m_status ? m_status->kanal(kanal).wert : QString();
    emit geaendert();
}

QCoro::Task<> KontaktBestaetigungSteuerung::_codeAnfordern(QString kanal)
{
    QPointer<KontaktBestaetigungSteuerung> self(this);
    m_beschaeftigt = true;
    m_meldung.reset();
    emit geaendert();
    try {
        if (!m_api)
            throw std::runtime_error("no client");
        auto t = m_api->mitglied().kontaktCodeAnfordern(kanal, m_neuModus ? std::optional<QString>(m_neuerWert)
                                                                          : std::nullopt);
        const ApiErgebnis<KontaktCodeAntwort> antwort = co_await t;
        if (!self)
            co_return;
        const qint64 warten = antwort ? antwort->wartenSekunden : 0;
        m_beschaeftigt = false;
        qint64 sperre = 0;
        if (antwort && antwort->ok) {
            m_offen = kanal;
            m_ziel = antwort->zielKurz;
            sperre = sperrSekunden;
        } else if (warten >= 1 && !m_neuModus) {
            m_offen = kanal;
            m_ziel.reset();
            sperre = warten;
        } else {
            m_meldung = meldungOder(antwort, texte().signaturFehlgeschlagen());
            emit geaendert();
            co_return;
        }
        m_code.clear();
        _sperren(kanal, sperre);
        emit geaendert();
    } catch (...) {
        if (!self)
            co_return;
        m_beschaeftigt = false;
        m_meldung = texte().signaturFehlgeschlagen();
        emit geaendert();
    }
}

void KontaktBestaetigungSteuerung::_codeEingeben(const QString& kanal)
{
    m_offen = kanal;
    m_ziel.reset();
    m_meldung.reset();
    m_code.clear();
    emit geaendert();
}

void KontaktBestaetigungSteuerung::setCode(const QString& code)
{
    if (code == m_code)
        return;
    m_code = code;
    emit geaendert();
    if (m_code.size() == 6 && !m_beschaeftigt) {
        auto pruefen = _codePruefen();
        Q_UNUSED(pruefen);
    }
}

QCoro::Task<> KontaktBestaetigungSteuerung::_codePruefen()
{
    if (!m_offen)
        co_return;
    QPointer<KontaktBestaetigungSteuerung> self(this);
    m_beschaeftigt = true;
    m_meldung.reset();
    emit geaendert();
    try {
        if (!m_api)
            throw std::runtime_error("no client");
        auto t = m_api->mitglied().kontaktCodePruefen(m_code.trimmed(), *m_offen);
        const ApiErgebnis<KontaktCodeAntwort> antwort = co_await t;
        if (!self)
            co_return;
        if (antwort && antwort->ok) {
            m_beschaeftigt = false;
            m_offen.reset();
            m_neuModus = false;
            m_code.clear();
            m_neuerWert.clear();
            emit geaendert();
            emit gespeichert();
            aenderungMelden();
            if (!self)
                co_return;
            auto neu = _laden();
            co_await neu;
        } else {
            m_beschaeftigt = false;
            m_meldung = meldungOder(antwort, texte().signaturCodeFalsch());
            emit geaendert();
        }
    } catch (...) {
        if (!self)
            co_return;
        m_beschaeftigt = false;
        m_meldung = texte().signaturFehlgeschlagen();
        emit geaendert();
    }
}

void KontaktBestaetigungSteuerung::abbrechen()
{
    if (m_offen)
        m_abgewiesen.insert(*m_offen);
    m_offen.reset();
    m_meldung.reset();
    emit geaendert();
}

void KontaktBestaetigungSteuerung::_sperren(const QString& kanal, qint64 sekunden)
{
    const QDateTime bis = Uhr::jetzt().addSecs(sekunden);
    bool da = false;
    for (auto& [k, zeit] : m_sperren)
        if (k == kanal) {
            zeit = bis;
            da = true;
        }
    if (!da)
        m_sperren.append({kanal, bis});
    m_fingerabdruck = _restzeiten();
    if (!m_ticker) {
        m_ticker = new Zeitgeber(this);
        m_ticker->setIntervall(1000);
        connect(m_ticker, &Zeitgeber::timeout, this, &KontaktBestaetigungSteuerung::ticken);
        m_ticker->start();
    }
}

int KontaktBestaetigungSteuerung::_rest(const QString& kanal) const
{
    for (const auto& [k, zeit] : m_sperren) {
        if (k != kanal)
            continue;
        const qint64 ms = Uhr::jetzt().msecsTo(zeit);
        return ms > 0 ? int((ms + 999) / 1000) : 0;
    }
    return 0;
}

QString KontaktBestaetigungSteuerung::_restzeiten() const
{
    QStringList teile;
    for (const auto& [k, zeit] : m_sperren)
        teile << QString::number(_rest(k));
    return teile.join(QLatin1Char(','));
}

void KontaktBestaetigungSteuerung::ticken()
{
    const QString neu = _restzeiten();
    if (neu == m_fingerabdruck)
        return;
    m_fingerabdruck = neu;
    emit geaendert();
    bool alleAus = true;
    for (const auto& [k, zeit] : m_sperren)
        alleAus = alleAus && _rest(k) == 0;
    if (alleAus && m_ticker) {
        m_ticker->stop();
        m_ticker->deleteLater();
        m_ticker = nullptr;
    }
}

QString KontaktBestaetigungSteuerung::_minSek(qint64 sekunden)
{
    return QStringLiteral("%1:%2").arg(sekunden / 60).arg(sekunden % 60, 2, 10, QLatin1Char('0'));
}

QString KontaktBestaetigungSteuerung::_datum(const QString& wert)
{
    QDate d = QDate::fromString(wert.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDateTime::fromString(wert, Qt::ISODate).date();
    if (!d.isValid())
        return {};
    return QStringLiteral("%1.%2.%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year());
}

void KontaktBestaetigungSteuerung::aenderungMelden()
{
    if (m_nachAenderung)
        m_nachAenderung();
}

} // namespace norvana
