#include "services/telemetry/LogServerAnbindung.h"
#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/background/Energiepolitik.h"
#include "services/network/HttpBeobachter.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"
#include "utils/FehlerText.h"

#include <QCoreApplication>
#include <QDebug>

namespace norvana {

std::unique_ptr<LoggerService> LoggerService::standard()
{
    return std::make_unique<LoggerService>(std::make_unique<LogServerAnbindung>());
}

LogServerAnbindung::LogServerAnbindung() = default;

LogServerAnbindung::~LogServerAnbindung()
{
    // A client outliving the application would tear down its network thread too late.
    if (!QCoreApplication::instance())
        (void)m_client.release();
}

HttpClient& LogServerAnbindung::client()
{
    if (!m_client)
        m_client = HttpClientFactory::createPinnedHttpClient();
    return *m_client;
}

QCoro::Task<std::optional<QString>> LogServerAnbindung::geraeteIdLesen()
{
    SichererSpeicher& speicher = Plattform::hole<SichererSpeicher>();
    auto lesen = schluessel::deviceId.lesen(speicher);
    co_return co_await lesen;
}

QCoro::Task<> LogServerAnbindung::geraeteIdSpeichern(QString id)
{
    SichererSpeicher& speicher = Plattform::hole<SichererSpeicher>();
    auto schreiben = schluessel::deviceId.schreiben(speicher, id);
    co_await schreiben;
}

std::optional<QString> LogServerAnbindung::gemerkteMitgliedernummer()
{
    return schluessel::currentMitgliedernummer.suchen(Plattform::hole<Einstellungen>());
}

qint64 LogServerAnbindung::uploadIntervall(qint64 basisMs)
{
    return Energiepolitik::intervall(basisMs);
}

QString LogServerAnbindung::betriebssystem()
{
    return Plattform::osVersion();
}

QCoro::Task<bool> LogServerAnbindung::hochladen(QByteArray body, qsizetype anzahl, AnfrageBeobachter* zaehler)
{
    if (zaehler)
        zaehler->anfrageGesendet(NetworkSource::logUpload);
    HttpKopfzeilen kopf{{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}};
    if (const auto key = Dienste::hole<DeviceKeyService>().deviceKey())
        kopf.append({QByteArrayLiteral("X-Device-Key"), key->toUtf8()});

    const QUrl ziel = ServerAdresse::endpunkt(QStringLiteral("/api/logs/mitglieder_windows.php"));
    bool erfolg = false;
    try {
        auto senden = client().post(ziel, kopf, body, std::chrono::seconds(5));
        const HttpAntwort antwort = co_await senden;
        if (antwort.status == 200) {
            erfolg = true;
            qDebug().noquote() << QStringLiteral("[LOG] Uploaded %1 logs to server").arg(anzahl);
        } else {
            qDebug().noquote() << QStringLiteral("[LOG] Upload failed: %1").arg(antwort.status);
        }
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[LOG] Upload error: ") + fehlerText(std::current_exception());
    }
    co_return erfolg;
}

} // namespace norvana
