#include "services/chat/AnonymousChatService.h"

#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/network/EigenerAbruf.h"
#include "services/network/HttpClient.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "utils/Fehler.h"
#include "utils/JsonZahl.h"
#include "utils/Uhr.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimeZone>

namespace norvana {

namespace {

const QString anonTag = QStringLiteral("AnonChat");

LoggerService& anonLog()
{
    return Dienste::hole<LoggerService>();
}

// Exactly these two headers: the public chat knows no member, token or device key.
const HttpKopfzeilen kopf = eigenerAbruf::kopfzeilen({.userAgent = QByteArrayLiteral("NORVANA-Mitglied/1.0")});

QUrl adresse(const char* datei)
{
    return ServerAdresse::endpunkt(QStringLiteral("/api/public/anonymous_chat/") + QLatin1String(datei));
}

std::optional<Json> objekt(const QByteArray& body)
{
    std::optional<Json> j = json::parsen(body);
    if (!j || !j->is_object())
        return std::nullopt;
    return j;
}

bool erfolg(const Json& j)
{
    return json::wahrheit(j, "success") == true;
}

QString pflichtText(const Json& j, const char* key)
{
    const std::optional<QString> t = json::text(j, key);
    if (!t)
        throw Fehler(QStringLiteral("init reply: \"%1\" is missing or not a text").arg(QLatin1String(key)));
    return *t;
}

// The reply's "message" as text, whatever JSON type it has.
QString meldungsText(const Json& j)
{
    const Json* m = json::feld(j, "message");
    if (!m)
        return QStringLiteral("null");
    if (m->is_string())
        return json::q(m->get<std::string>());
    return json::q(m->dump());
}

} // namespace

bool anonymeIdGueltig(const std::optional<QString>& wert)
{
    if (!wert)
        return false;
    static const QRegularExpression muster(QStringLiteral("^[A-Za-z0-9_-]{16,64}$"));
    return muster.match(wert->trimmed()).hasMatch();
}

QString anonymeIdWaehlen(const std::optional<QString>& gespeichert, QRandomGenerator& zufall)
{
    if (anonymeIdGueltig(gespeichert))
        return *gespeichert;
    QString id;
    id.reserve(32);
    for (int i = 0; i < 16; ++i)
        id += QStringLiteral("%1").arg(zufall.bounded(256), 2, 16, QLatin1Char('0'));
    return id;
}

std::unique_ptr<AnonymousChatService> AnonymousChatService::standard()
{
    return std::make_unique<AnonymousChatService>(HttpClientFactory::createPinnedHttpClient());
}

AnonymousChatService::AnonymousChatService(std::unique_ptr<HttpClient> client) : m_client(std::move(client)) {}

AnonymousChatService::~AnonymousChatService() = default;

QCoro::Task<QString> AnonymousChatService::ensureId()
{
    if (m_id) {
        // A copy: co_return may move from what it is given, and the held id must stay.
        QString gehalten = *m_id;
        co_return gehalten;
    }
    Einstellungen& e = Plattform::hole<Einstellungen>();
    const std::optional<QString> gespeichert = schluessel::anonymousChatId.suchen(e);
    const QString id = anonymeIdWaehlen(gespeichert, *QRandomGenerator::system());
    if (id != gespeichert) {
        if (gespeichert)
            anonLog().warning(anonTag, QStringLiteral("anonymous chat: gespeicherte ID passte nicht zur Regel des Servers — "
                                              "neue erzeugt"));
        schluessel::anonymousChatId.schreiben(e, id);
    }
    m_id = id;
    if (!e.enthaelt(schluessel::anonymousChatFirstOpenAt.name()))
        schluessel::anonymousChatFirstOpenAt.schreiben(e, Uhr::jetzt().toUTC().toString(Qt::ISODateWithMs));
    co_return id;
}

QCoro::Task<std::optional<AnonymousChatSession>> AnonymousChatService::startSession()
{
    try {
        auto holen = ensureId();
        const QString id = co_await holen;
        const std::optional<QString> erstesOeffnen =
            schluessel::anonymousChatFirstOpenAt.suchen(Plattform::hole<Einstellungen>());
        Json body{{"anonymous_id", json::s(id)},
                  {"language", json::s(Dienste::hole<LanguageService>().currentCode())},
                  {"platform", "windows"},
                  {"app_version", json::s(QCoreApplication::applicationVersion())}};
        if (erstesOeffnen)
            body["first_open_at"] = json::s(*erstesOeffnen);
        auto senden = m_client->post(adresse("init.php"), kopf, json::schreiben(body), initZeitLimit);
        const HttpAntwort antwort = co_await senden;
        if (antwort.status != 200) {
            anonLog().error(anonTag, QStringLiteral("anonymous chat init HTTP %1").arg(antwort.status));
            co_return std::nullopt;
        }
        const std::optional<Json> j = objekt(antwort.body);
        if (!j)
            throw Fehler(QStringLiteral("init reply is no JSON object"));
        if (!erfolg(*j)) {
            anonLog().error(anonTag, QStringLiteral("anonymous chat init failed: ") + meldungsText(*j));
            co_return std::nullopt;
        }
        AnonymousChatSession sitzung;
        sitzung.mitgliedernummer = pflichtText(*j, "mitgliedernummer");
        sitzung.name = pflichtText(*j, "name");
        sitzung.token = pflichtText(*j, "token");
        const std::optional<qint64> gespraech = json::ganzzahl(*j, "conversation_id");
        if (!gespraech)
            throw Fehler(QStringLiteral("init reply: \"conversation_id\" is missing or not an integer"));
        sitzung.conversationId = *gespraech;
        co_return sitzung;
    } catch (...) {
        anonLog().error(anonTag, LoggerService::fehlerFuerLog(std::current_exception()));
    }
    co_return std::nullopt;
}

ChatMessage AnonymousChatService::nachrichtAusItem(const Json& item, qint64 conversationId)
{
    ChatMessage n;
    n.id = json::ganzzahlAbgeschnitten(item, "id").value_or(0);
    n.conversationId = conversationId;
    n.senderId = json::ganzzahlAbgeschnitten(item, "sender_id").value_or(0);
    n.senderName = json::text(item, "sender_name").value_or(QString());
    n.senderRole = json::text(item, "sender_role").value_or(QString());
    n.isAdmin = json::wahrheit(item, "is_admin") == true;
    n.message = json::text(item, "message").value_or(QString());
    const std::optional<QString> zeit = json::text(item, "created_at");
    n.createdAt = zeit ? QDateTime::fromString(*zeit, Qt::ISODateWithMs) : QDateTime();
    if (!n.createdAt.isValid())
        n.createdAt = Uhr::jetzt();
    n.automatischeAntwort = false;
    return n;
}

QCoro::Task<QList<ChatMessage>> AnonymousChatService::fetchNachrichten(qint64 conversationId, qint64 lastMessageId)
{
    auto holen = fetchMessages(conversationId, lastMessageId);
    const QList<Json> items = co_await holen;
    QList<ChatMessage> nachrichten;
    for (const Json& item : items)
        nachrichten << nachrichtAusItem(item, conversationId);
    co_return nachrichten;
}

QCoro::Task<QList<Json>> AnonymousChatService::fetchMessages(qint64 conversationId, qint64 lastMessageId)
{
    try {
        auto holen = ensureId();
        const QString id = co_await holen;
        const Json body{
            {"anonymous_id", json::s(id)}, {"conversation_id", conversationId}, {"last_message_id", lastMessageId}};
        auto senden = m_client->post(adresse("messages.php"), kopf, json::schreiben(body), messagesZeitLimit);
        const HttpAntwort antwort = co_await senden;
        if (antwort.status != 200)
            co_return {};
        const std::optional<Json> j = objekt(antwort.body);
        if (!j)
            throw Fehler(QStringLiteral("messages reply is no JSON object"));
        if (!erfolg(*j))
            co_return {};
        const Json* items = json::feld(*j, "items");
        if (!items || items->is_null())
            co_return {};
        if (!items->is_array())
            throw Fehler(QStringLiteral("\"items\" is not a list"));
        QList<Json> liste;
        for (const Json& item : *items)
            if (item.is_object())
                liste.append(item);
        co_return liste;
    } catch (...) {
        anonLog().error(anonTag, QStringLiteral("fetchMessages: ") + LoggerService::fehlerFuerLog(std::current_exception()));
    }
    co_return {};
}

QCoro::Task<std::optional<qint64>> AnonymousChatService::sendMessage(qint64 conversationId, QString message)
{
    try {
        auto holen = ensureId();
        const QString id = co_await holen;
        const Json body{
            {"anonymous_id", json::s(id)}, {"conversation_id", conversationId}, {"message", json::s(message)}};
        auto senden = m_client->post(adresse("send.php"), kopf, json::schreiben(body), sendZeitLimit);
        const HttpAntwort antwort = co_await senden;
        const std::optional<Json> j = objekt(antwort.body);
        if ((antwort.status == 200 || antwort.status == 201) && j && erfolg(*j)) {
            co_return json::ganzzahlAbgeschnitten(*j, "message_id");
        }
        anonLog().error(anonTag, QStringLiteral("sendMessage HTTP %1 (%2 Byte)")
                             .arg(antwort.status)
                             .arg(QString::fromUtf8(antwort.body).size()));
    } catch (...) {
        anonLog().error(anonTag, QStringLiteral("sendMessage: ") + LoggerService::fehlerFuerLog(std::current_exception()));
    }
    co_return std::nullopt;
}

} // namespace norvana
