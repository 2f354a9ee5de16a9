#include "services/signatur/SignaturVorgang.h"

#include "basis/LoggerService.h"
#include "models/signatur/SignaturAnfrage.h"
#include "services/Dienste.h"
#include "services/api/ApiService.h"
#include "services/api/ApiWerkzeuge.h"
#include "services/platform/DeviceInfoProvider.h"
#include "services/platform/Plattform.h"
#include "utils/signatur/SignaturGeraet.h"
#include "utils/Uhr.h"

#include <QPointer>
#include <chrono>

namespace norvana {

namespace {
const QString vorgangLogTag = QStringLiteral("SIGNATUR");
}

SignaturVorgang::SignaturVorgang(ApiService* api, qint64 id, std::optional<qint64> seitenZuLesen, QObject* parent)
    : QObject(parent), m_api(api), m_id(id), m_seiten(seitenZuLesen)
{
}

bool SignaturVorgang::durchgelesen() const
{
    if (!m_seiten)
        return true;
    // A count to read needs a document to read it in.
    return m_pdfDa && m_hoechsteSeite >= *m_seiten;
}

void SignaturVorgang::setzen(Schritt s)
{
    m_schritt = s;
    emit geaendert();
}

void SignaturVorgang::dokumentLaedt()
{
    m_pdfDa = false;
    emit geaendert();
}

void SignaturVorgang::dokumentGeladen(bool mitDokument)
{
    m_pdfDa = mitDokument;
    emit geaendert();
}

void SignaturVorgang::seiteGesehen(int seite)
{
    if (seite <= m_hoechsteSeite)
        return;
    m_hoechsteSeite = seite;
    emit geaendert();
}

void SignaturVorgang::weiter()
{
    if (m_schritt == Schritt::lesen && durchgelesen())
        setzen(Schritt::malen);
}

void SignaturVorgang::zurueckZumDokument()
{
    setzen(Schritt::lesen);
}

void SignaturVorgang::codeGeaendert()
{
    if (m_codeFehler == CodeFehler::keiner)
        return;
    m_codeFehler = CodeFehler::keiner;
    m_codeFehlerText.reset();
    emit geaendert();
}

QCoro::Task<> SignaturVorgang::tanAnfordern()
{
    // One request at a time, so a double click sends one SMS.
    if (m_busy)
        co_return;
    QPointer<SignaturVorgang> self(this);
    m_busy = true;
    m_codeFehler = CodeFehler::keiner;
    m_codeFehlerText.reset();
    emit geaendert();
    auto t = m_api->werkzeuge().signaturTanAnfrage(m_id);
    const SignaturRueckmeldung r = co_await t;
    if (!self)
        co_return;
    m_busy = false;
    if (r.erfolg) {
        m_gesendetAn = r.gesendetAn;
        setzen(Schritt::code);
        co_return;
    }
    emit geaendert();
    if (r.grund == QLatin1String("keine_rufnummer"))
        emit meldung({Meldung::Art::keineRufnummer, std::nullopt});
    else
        emit meldung({Meldung::Art::codeFehlgeschlagen, r.meldung});
}

QCoro::Task<std::optional<QString>> SignaturVorgang::_geraetename()
{
    try {
        const DeviceInfoProvider::Geraet g = Plattform::hole<DeviceInfoProvider>().lesen();
        co_return geraetUndSystem(g.computerName, g.productName);
    } catch (const std::exception& e) {
        Dienste::hole<LoggerService>().error(vorgangLogTag, QStringLiteral("Gerätename nicht ermittelbar: ")
                                                                + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<> SignaturVorgang::signieren(std::optional<QString> svg, QString code)
{
    if (m_busy)
        co_return;
    if (!svg || svg->isEmpty()) {
        setzen(Schritt::malen);
        emit meldung({Meldung::Art::unterschriftLeer, std::nullopt});
        co_return;
    }
    QPointer<SignaturVorgang> self(this);
    m_busy = true;
    m_codeFehler = CodeFehler::keiner;
    m_codeFehlerText.reset();
    emit geaendert();
    const QString zeit =
        signaturZeitText(std::chrono::system_clock::time_point(std::chrono::milliseconds(Uhr::msSeitEpoch())));
    auto g = _geraetename();
    const std::optional<QString> geraet = co_await g;
    if (!self)
        co_return;
    auto t = m_api->werkzeuge().signaturSignierung(geraet, m_id, *svg, zeit, code.trimmed());
    const SignaturRueckmeldung r = co_await t;
    if (!self)
        co_return;
    m_busy = false;
    if (r.erfolg) {
        emit geaendert();
        emit meldung({Meldung::Art::signiert, std::nullopt});
        emit beendet();
        co_return;
    }
    if (r.grund == QLatin1String("tan_falsch"))
        m_codeFehler = CodeFehler::falsch;
    else if (r.grund == QLatin1String("tan_abgelaufen"))
        m_codeFehler = CodeFehler::abgelaufen;
    else if (r.grund == QLatin1String("zu_viele_versuche"))
        m_codeFehler = CodeFehler::zuVieleVersuche;
    else {
        m_codeFehler = CodeFehler::sonst;
        m_codeFehlerText = r.meldung;
    }
    emit geaendert();
}

QCoro::Task<> SignaturVorgang::ablehnen(QString grund)
{
    QPointer<SignaturVorgang> self(this);
    auto t = m_api->werkzeuge().signaturAblehnung(m_id, grund.trimmed());
    const SignaturRueckmeldung r = co_await t;
    if (!self)
        co_return;
    if (r.erfolg) {
        emit beendet();
        co_return;
    }
    emit meldung({Meldung::Art::ablehnenFehlgeschlagen, r.meldung});
}

} // namespace norvana
