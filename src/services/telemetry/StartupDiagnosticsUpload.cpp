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

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include <norvana/BuildSettings.h>

namespace norvana {

namespace {

constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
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

QByteArray _randomNonce()
{
    QByteArray nonce(kNonceBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonceBytes) != 1)
        throw Fehler(QStringLiteral("no secure random bytes"));
    return nonce;
}

// AES-256-GCM without additional data: cipher text followed by the 16-byte tag.
QByteArray versiegeln(const QByteArray& klartext, const QByteArray& schluessel, const QByteArray& nonce)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    QByteArray aus(klartext.size() + kTagBytes, Qt::Uninitialized);
    auto* a = reinterpret_cast<unsigned char*>(aus.data());
    int n = 0;
    int rest = 0;
    const bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
                    && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1
                    && EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr,
                                          reinterpret_cast<const unsigned char*>(schluessel.constData()),
                                          reinterpret_cast<const unsigned char*>(nonce.constData()))
                           == 1
                    && EVP_EncryptUpdate(ctx.get(), a, &n, reinterpret_cast<const unsigned char*>(klartext.constData()),
                                         int(klartext.size()))
                           == 1
                    && EVP_EncryptFinal_ex(ctx.get(), a + n, &rest) == 1
                    && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, a + n + rest) == 1;
    if (!ok)
        throw Fehler(QStringLiteral("AES-GCM encryption failed"));
    aus.resize(n + rest + kTagBytes);
    return aus;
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
    const QByteArray versiegelt = versiegeln(json::schreiben(inhalt), _diagKey(), nonce);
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
