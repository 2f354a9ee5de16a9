// Chat and web-chat endpoints of the REST client.

#include "services/api/ApiChat.h"
#include "services/api/ApiKern.h"
#include "models/chat/ChatAntworten.h"

#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiServiceIntern.h"
#include "services/network/HttpClient.h"
#include "services/network/ResilientHttpClient.h"
#include "utils/chat/ChatUpload.h"
#include "utils/Fehler.h"
#include "utils/FehlerTyp.h"

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>

namespace norvana {

ApiChat::ApiChat(ApiKern& kern) : m_kern(kern) {}

using namespace apiintern;

namespace {

const QString chatTag = QStringLiteral("CHAT");
const QString webChatPfad = QStringLiteral("/api/member/web_chat_bestaetigen.php");

// A name inside a quoted part header: no quote or line break may end it early.
QByteArray inAnfuehrung(const QString& name)
{
    QByteArray b = name.toUtf8();
    b.replace('\r', "%0D").replace('\n', "%0A").replace('"', "%22");
    return b;
}

// The upload's form: text fields first, then one "files[]" part per file.
// Throws when a file cannot be read.
QByteArray uploadFormular(const QByteArray& grenze, const QList<QPair<QByteArray, QString>>& felder,
                          const QStringList& pfade)
{
    QByteArray body;
    for (const auto& [name, wert] : felder) {
        const QByteArray inhalt = wert.toUtf8();
        body += "--" + grenze + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n";
        if (std::any_of(inhalt.begin(), inhalt.end(), [](char c) { return (c & 0x80) != 0; }))
            body += "Content-Type: text/plain; charset=utf-8\r\n";
        body += "\r\n" + inhalt + "\r\n";
    }
    for (const QString& pfad : pfade) {
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadOnly))
            throw Fehler(QStringLiteral("FileSystemException: Cannot open file, path = '%1' (%2)")
                             .arg(pfad, datei.errorString()));
        const QByteArray inhalt = datei.readAll();
        if (datei.error() != QFileDevice::NoError)
            throw Fehler(QStringLiteral("FileSystemException: Cannot read file, path = '%1' (%2)")
                             .arg(pfad, datei.errorString()));
        body += "--" + grenze + "\r\nContent-Disposition: form-data; name=\"files[]\"; filename=\""
                + inAnfuehrung(chatUploadBasisname(pfad)) + "\"\r\n";
        body += "Content-Type: application/octet-stream\r\n\r\n" + inhalt + "\r\n";
    }
    body += "--" + grenze + "--\r\n";
    return body;
}

QByteArray neueGrenze()
{
    quint32 zufall[4];
    QRandomGenerator::system()->fillRange(zufall);
    return "norvana-" + QByteArray(reinterpret_cast<const char*>(zufall), sizeof zufall).toHex();
}

} // namespace

QCoro::Task<ApiErgebnis<ChatStartAntwort>> ApiChat::startChat(QString mitgliedernummer)
{
    const Json body{{"mitgliedernummer", json::s(mitgliedernummer)}, {"subject", "Support"}};
    auto t = m_kern._postJson(QStringLiteral("/api/chat/start.php"), body);
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<ChatStartAntwort>(antwort);
}

QCoro::Task<ApiErgebnis<ChatVerlaufAntwort>> ApiChat::getChatMessages(qint64 conversationId, QString mitgliedernummer)
{
    const Json body{{"conversation_id", conversationId}, {"mitgliedernummer", json::s(mitgliedernummer)}};
    auto t = m_kern._postJson(QStringLiteral("/api/chat/messages.php"), body);
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<ChatVerlaufAntwort>(antwort);
}

QCoro::Task<ApiErgebnis<ChatSendeAntwort>> ApiChat::sendChatMessage(qint64 conversationId, QString mitgliedernummer,
                                                                    QString message)
{
    const Json body{{"conversation_id", conversationId},
                    {"mitgliedernummer", json::s(mitgliedernummer)},
                    {"message", json::s(message)}};
    auto t = m_kern._postJson(QStringLiteral("/api/chat/send.php"), body);
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<ChatSendeAntwort>(antwort);
}

QCoro::Task<ApiErgebnis<ChatGelesenAntwort>> ApiChat::markMessagesRead(qint64 conversationId, QList<qint64> messageIds,
                                                                       QString mitgliedernummer)
{
    Json ids = Json::array();
    for (qint64 id : messageIds)
        ids.push_back(id);
    const Json body{{"conversation_id", conversationId},
                    {"mitgliedernummer", json::s(mitgliedernummer)},
                    {"status", "read"},
                    {"message_ids", ids}};
    auto t =
        m_kern._postJsonGewickelt(QStringLiteral("/api/chat/mark_read.php"), body, QStringLiteral("Mark read failed"));
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<ChatGelesenAntwort>(antwort);
}

QCoro::Task<ApiErgebnis<ChatAntwortKopf>> ApiChat::reactToMessage(qint64 conversationId, qint64 messageId,
                                                                  QString mitgliedernummer, QString reaction)
{
    const Json body{{"conversation_id", conversationId},
                    {"message_id", messageId},
                    {"mitgliedernummer", json::s(mitgliedernummer)},
                    {"reaction", json::s(reaction)}};
    auto t = m_kern._postJson(QStringLiteral("/api/chat/react.php"), body);
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<ChatAntwortKopf>(antwort);
}

QCoro::Task<ApiErgebnis<ChatDownloadAntwort>> ApiChat::downloadChatAttachment(qint64 attachmentId,
                                                                              QString mitgliedernummer)
{
    const Json body{{"attachment_id", attachmentId}, {"mitgliedernummer", json::s(mitgliedernummer)}};
    auto t =
        m_kern._postJsonGewickelt(QStringLiteral("/api/chat/download.php"), body, QStringLiteral("Download failed"));
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<ChatDownloadAntwort>(antwort);
}

QCoro::Task<ApiErgebnis<SupportStatusAntwort>> ApiChat::getSupportStatus()
{
    auto t = m_kern._postJson(QStringLiteral("/api/chat/support_status.php"), Json::object());
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<SupportStatusAntwort>(antwort);
}

QCoro::Task<ApiErgebnis<ChatUploadAntwort>> ApiChat::uploadChatAttachments(qint64 conversationId, QStringList dateien,
                                                                           std::optional<QString> message,
                                                                           QString mitgliedernummer)
{
    QStringList basisnamen;
    for (const QString& pfad : std::as_const(dateien))
        basisnamen << chatUploadBasisname(pfad);
    const int anzahl = int(dateien.size());

    try {
        QList<QPair<QByteArray, QString>> felder{{"conversation_id", QString::number(conversationId)},
                                                 {"mitgliedernummer", mitgliedernummer}};
        if (message && !message->isEmpty())
            felder.append({"message", *message});
        const QByteArray grenze = neueGrenze();

        HttpAnfrage anfrage;
        anfrage.methode = QByteArrayLiteral("POST");
        anfrage.url = ServerAdresse::endpunkt(QStringLiteral("/api/chat/upload.php"));
        // No token with the upload, only the device.
        anfrage.headers = {{"User-Agent", "NORVANA-Mitglied/1.0"}};
        if (const auto key = m_kern.m_devices->deviceKey(); key && !key->isEmpty())
            anfrage.headers.append({"X-Device-Key", key->toUtf8()});
        anfrage.headers.append({"Content-Type", "multipart/form-data; boundary=" + grenze});
        anfrage.body = uploadFormular(grenze, felder, dateien);
        anfrage.maxKoerper = HttpAnfrage::grenzeJson;

        auto senden = m_kern.m_client->send(std::move(anfrage));
        const HttpAntwort antwort = co_await senden;
        const QString text = ApiKern::_antwortText(antwort);
        const std::optional<Json> objekt = ApiKern::_jsonObjekt(text);
        if (antwort.status < 200 || antwort.status >= 300 || !objekt) {
            Dienste::hole<LoggerService>().warning(
                chatTag, chatUploadProtokollZeile(anzahl, chatUploadGroesse(dateien), basisnamen,
                                                  chatUploadGrundAusAntwort(text, basisnamen),
                                                  QStringLiteral("abgelehnt, HTTP ") + QString::number(antwort.status)));
        }
        if (objekt)
            co_return ApiKern::_lesenGanz<ChatUploadAntwort>(*objekt);
    } catch (...) {
        const std::exception_ptr fehler = std::current_exception();
        const QString grund = LoggerService::fehlerFuerLog(chatUploadAusnahmeOhneNamen(fehler, dateien));
        Dienste::hole<LoggerService>().error(
            QStringLiteral("API"), chatUploadProtokollZeile(anzahl, chatUploadGroesse(dateien), basisnamen, grund,
                                                            QStringLiteral("fehlgeschlagen, ") + fehlerTypName(fehler)));
    }
    co_return ApiKern::_lesenGanz<ChatUploadAntwort>(fehlschlag(QStringLiteral("Upload failed")));
}

bool ApiChat::chatStreamAdresseErlaubt(const QString& adresse)
{
    const QUrl url(adresse, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return false;
    if (url.scheme() != QLatin1String("https"))
        return false;
    // "https://@host" and "https://:@host" count as user information too.
    if (!url.userInfo().isEmpty() || url.authority(QUrl::FullyEncoded).contains(QLatin1Char('@')))
        return false;
    const QUrl basis = ServerAdresse::apiBasis();
    if (url.host().compare(basis.host(), Qt::CaseInsensitive) != 0)
        return false;
    if (url.port(443) != basis.port(443))
        return false;
    return url.path(QUrl::FullyEncoded) == basis.path(QUrl::FullyEncoded) + QStringLiteral("/chat/stream.php");
}

QCoro::Task<std::optional<QByteArray>> ApiChat::chatAnhangStreamLaden(QString adresse)
{
    if (!chatStreamAdresseErlaubt(adresse)) {
        Dienste::hole<LoggerService>().warning(chatTag, QStringLiteral("Chat-Anhang: fremde Stream-Adresse abgelehnt"));
        co_return std::nullopt;
    }
    try {
        HttpAnfrage anfrage;
        anfrage.url = QUrl(adresse, QUrl::StrictMode);
        anfrage.headers = m_kern._headers();
        // A redirect would carry the token to wherever it points.
        anfrage.weiterleitungenFolgen = false;
        // Any kind of file, as large as an upload may be (50 MB).
        anfrage.maxKoerper = HttpAnfrage::grenzePdf;
        auto laden = m_kern.m_client->send(std::move(anfrage));
        const HttpAntwort antwort = co_await laden;
        if (antwort.status == 200)
            co_return antwort.body;
        Dienste::hole<LoggerService>().warning(chatTag,
                                          QStringLiteral("Chat-Anhang (Stream): HTTP ") + QString::number(antwort.status));
    } catch (...) {
        Dienste::hole<LoggerService>().error(chatTag, QStringLiteral("Chat-Anhang (Stream): ")
                                                     + LoggerService::fehlerFuerLog(std::current_exception()));
    }
    co_return std::nullopt;
}

Json ApiChat::webChatAntwortRumpf(qint64 id, std::optional<int> zahl)
{
    Json rumpf{{"aktion", "antworten"}, {"id", id}};
    if (zahl)
        rumpf["zahl"] = *zahl;
    else
        rumpf["antwort"] = "nein";
    return rumpf;
}

QCoro::Task<HttpAntwort> ApiChat::webChatOffen()
{
    auto t = m_kern._post(webChatPfad, Json{{"aktion", "offen"}});
    co_return co_await t;
}

QCoro::Task<HttpAntwort> ApiChat::webChatAntworten(qint64 id, std::optional<int> zahl)
{
    auto t = m_kern._post(webChatPfad, webChatAntwortRumpf(id, zahl));
    co_return co_await t;
}

} // namespace norvana
