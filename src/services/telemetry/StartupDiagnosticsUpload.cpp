#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"
#include "services/telemetry/StartupDiagnostics.h"
#include "utils/Fehler.h"
#include "utils/FehlerText.h"
#include "utils/Json.h"
#include "utils/Uhr.h"
#include "utils/Versiegeln.h"

#include <QRandomGenerator>

#include <memory>

#include <norvana/BuildSettings.h>

namespace norvana {

namespace {

constexpr int kNonceBytes = 12;
constexpr std::chrono::seconds kAntwortFrist(10);

// Error texts enter the start-up log scrubbed, as in the steps' lines.
QString gesaeubert(std::exception_ptr e)
{
    return fehlerSaeubern(fehlerText(e), 1000, false);
}

QUrl _reportUrl()
{
    // Set counts, also when empty.
    const bool flatpak = qEnvironmentVariableIsSet("FLATPAK_ID");
    return ServerAdresse::endpunkt(flatpak ? QStringLiteral("/api/logs/mitglieder_flatpack.php")
                                           : QStringLiteral("/api/logs/mitglieder_windows.php"));
}

// The build's diagnostics key (64 hex digits) as 32 bytes.
QByteArray _diagKey()
{
    const QByteArray schluessel = QByteArray::fromHex(QByteArray(build::diagnoseSchluessel));
    if (schluessel.size() != 32)
        throw Fehler(QStringLiteral("diagnostics key is not 32 bytes"));
    return schluessel;
}

// A fresh nonce per upload, from the operating system's secure source (getrandom, RtlGenRandom).
QByteArray _randomNonce()
{
    quint32 worte[kNonceBytes / 4];
    static_assert(sizeof worte == kNonceBytes);
    QRandomGenerator::system()->fillRange(worte);
    return QByteArray(reinterpret_cast<const char*>(worte), kNonceBytes);
}

QByteArray umschlag(const QString& appVersion, const QString& deviceId, const QStringList& zeilen, bool fehler)
{
    Json eintrag = Json::object();
    eintrag["timestamp"] = json::s(StartupDiagnostics::zeitStempel(Uhr::jetzt()));
    eintrag["message"] = json::s(zeilen.join(QLatin1Char('\n')));
    eintrag["level"] = fehler ? "error" : "info";
    eintrag["tag"] = "STARTUP";
    Json inhalt = Json::object();
    inhalt["mitgliedernummer"] = "";
    inhalt["device_id"] = json::s(deviceId);
    inhalt["platform"] = "windows";
    inhalt["app_version"] = json::s(appVersion);
    inhalt["logs"] = Json::array({eintrag});

    const QByteArray nonce = _randomNonce();
    const QByteArray versiegelt = aesGcmVersiegeln(json::schreiben(inhalt), _diagKey(), nonce);
    Json huelle = Json::object();
    huelle["v"] = 1;
    huelle["iv"] = nonce.toBase64().toStdString();
    huelle["data"] = versiegelt.toBase64().toStdString();
    return json::schreiben(huelle);
}

QCoro::Task<std::optional<QString>> geraeteSchluessel()
{
    auto lesen = schluessel::deviceKey.lesen(Plattform::hole<SichererSpeicher>());
    co_return co_await lesen;
}

} // namespace

QCoro::Task<> StartupDiagnostics::uploadToServer(QString appVersion, QString deviceId)
{
    if (entries().isEmpty())
        co_return;
    const QUrl adresse = _reportUrl();
    log(QStringLiteral("→ uploadToServer (") + adresse.toString() + QLatin1Char(')'));
    // The lines of this moment; a second upload running alongside sends its own.
    const QStringList zeilen = entries();
    const bool fehler = hadError();

    std::unique_ptr<HttpClient> client;
    try {
        const QByteArray body = umschlag(appVersion, deviceId, zeilen, fehler);
        HttpKopfzeilen kopf{{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}};
        try {
            auto lesen = geraeteSchluessel();
            const std::optional<QString> schluessel = co_await lesen;
            if (schluessel && !schluessel->isEmpty())
                kopf.append({QByteArrayLiteral("X-Device-Key"), schluessel->toUtf8()});
        } catch (...) {
            log(QStringLiteral("  … Geraeteschluessel nicht lesbar: ") + gesaeubert(std::current_exception()));
        }
        client = HttpClientFactory::createPinnedHttpClient();
        auto senden = client->post(adresse, kopf, body, kAntwortFrist);
        const HttpAntwort antwort = co_await senden;
        log(QStringLiteral("  ← uploadToServer status=") + QString::number(antwort.status));
    } catch (...) {
        log(QStringLiteral("  ✗ uploadToServer failed: ") + gesaeubert(std::current_exception()));
    }
    if (client)
        client->close();
}

} // namespace norvana
