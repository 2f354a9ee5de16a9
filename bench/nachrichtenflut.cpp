// A burst on the live channel: 5,000 chat messages at 1,000 per second over
// a local web socket into the real ChatService and NotificationService, five
// of them just under the channel's message limit. Counts the notices a desktop
// would show per conversation (a toast of a conversation replaces that
// conversation's last one) and the resident memory before, at the peak and once
// drained; then one message over the limit, which must close the socket.
// Prints one JSON object; exits non-zero when a message is missing or the
// oversized one was taken.
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/chat/ChatService.h"
#include "services/network/WebSocketGrenzen.h"
#include "services/platform/Toasts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>
#include <cstdio>
#include <malloc.h>

using namespace norvana;

namespace {

constexpr int kNachrichten = 5000;
constexpr int kProSekunde = 1000;
constexpr int kGespraeche = 20;
constexpr int kSchrittMs = 10;
constexpr int kGrossAlle = 1000; // every 1000th message is long
// Long, but inside the limit with its envelope; the one over it is five times the limit.
constexpr qsizetype kLang = qsizetype(norvana::wsGrenzen::maxNachricht) - 4096;
constexpr qsizetype kZuLang = 5 * qsizetype(norvana::wsGrenzen::maxNachricht);

long rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmRSS:"))
            return zeile.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// What the desktop holds: per group the newest toast, the rest beside.
class ZaehlendeToasts final : public Toasts
{
public:
    void zeigen(const Toast& toast, const QString&) override
    {
        ++uebergeben;
        laengster = std::max<qsizetype>(laengster, toast.text.size());
        if (toast.gruppe.isEmpty())
            ++ohneGruppe;
        else
            sichtbar.insert(toast.gruppe, toast.text);
    }
    int uebergeben = 0;
    int ohneGruppe = 0;
    qsizetype laengster = 0;
    // One entry per group: a later toast replaces the earlier one.
    QHash<QString, QString> sichtbar;
};

QString frame(int i, qsizetype laenge = 0)
{
    if (laenge == 0 && i % kGrossAlle == kGrossAlle - 1)
        laenge = kLang;
    const QString text = laenge > 0
                             ? QString(laenge, QLatin1Char('x'))
                             : QStringLiteral("Nachricht %1: Guten Tag, ich habe eine Frage zu meinem Beitrag.").arg(i);
    Json j{{"type", "new_message"},
           {"id", i + 1},
           {"conversation_id", 1000 + i % kGespraeche},
           {"sender_id", 7},
           {"sender_name", "Sabine Krüger"},
           {"sender_role", "Mitarbeiterin"},
           {"message", json::s(text)}};
    return QString::fromUtf8(json::schreiben(j));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool schnell = app.arguments().contains(QStringLiteral("--schnell"));
    const int anzahl = schnell ? kNachrichten / 10 : kNachrichten;

    QWebSocketServer server(QStringLiteral("flut"), QWebSocketServer::NonSecureMode);
    if (!server.listen(QHostAddress::LocalHost)) {
        std::fprintf(stderr, "no local port\n");
        return 1;
    }
    QWebSocket* gegenueber = nullptr;
    QObject::connect(&server, &QWebSocketServer::newConnection, [&] {
        gegenueber = server.nextPendingConnection();
        QObject::connect(gegenueber, &QWebSocket::textMessageReceived, [&](const QString& t) {
            if (t.contains(QLatin1String("\"auth\"")))
                gegenueber->sendTextMessage(QStringLiteral(R"({"type":"auth_success"})"));
        });
    });

    ZaehlendeToasts toasts;
    NotificationService hinweise(&toasts);
    ChatService chat(nullptr, &hinweise, nullptr,
                     QUrl(QStringLiteral("ws://127.0.0.1:%1/wss/").arg(server.serverPort())));
    int empfangen = 0;
    QObject::connect(&chat, &ChatService::messageStream, [&] { ++empfangen; });

    bool verbunden = false;
    bool getrennt = false;
    QObject::connect(&chat, &ChatService::connectionStream, [&](bool an) {
        verbunden = an;
        getrennt = getrennt || !an;
    });
    auto lauf = chat.connect(QStringLiteral("M10001"));
    QElapsedTimer uhr;
    uhr.start();
    while (!verbunden && uhr.elapsed() < 10000)
        app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!verbunden) {
        std::fprintf(stderr, "live channel did not connect\n");
        return 1;
    }

    malloc_trim(0);
    const long vorherKb = rssKb();
    long spitzeKb = vorherKb;
    int gesendet = 0;
    QTimer takt;
    QObject::connect(&takt, &QTimer::timeout, [&] {
        const int proSchritt = kProSekunde * kSchrittMs / 1000;
        for (int k = 0; k < proSchritt && gesendet < anzahl; ++k)
            gegenueber->sendTextMessage(frame(gesendet++));
        spitzeKb = std::max(spitzeKb, rssKb());
        if (gesendet >= anzahl)
            takt.stop();
    });
    QElapsedTimer dauer;
    dauer.start();
    takt.start(kSchrittMs);
    while ((gesendet < anzahl || empfangen < anzahl) && dauer.elapsed() < 120000) {
        app.processEvents(QEventLoop::WaitForMoreEvents, 20);
        spitzeKb = std::max(spitzeKb, rssKb());
    }
    const qint64 flutMs = dauer.elapsed();
    // Drained: let queued work and deferred deletes run out.
    for (int i = 0; i < 50; ++i)
        app.processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    const long nachherKb = rssKb();

    // One message over the limit: the client closes the socket instead of reading it.
    const int vorZuLang = empfangen;
    getrennt = false;
    gegenueber->sendTextMessage(frame(anzahl, kZuLang));
    QElapsedTimer zu;
    zu.start();
    while (!getrennt && zu.elapsed() < 20000)
        app.processEvents(QEventLoop::WaitForMoreEvents, 20);
    const bool zuLangGeschlossen = getrennt && empfangen == vorZuLang;

    std::printf("{\"nachrichten\": %d, \"empfangen\": %d, \"dauer_ms\": %lld, \"gespraeche\": %d, "
                "\"toasts_uebergeben\": %d, \"sichtbar\": %lld, "
                "\"ohne_gruppe\": %d, \"laengster_text\": %lld, \"rss_vorher_kb\": %ld, \"rss_spitze_kb\": %ld, "
                "\"rss_nachher_kb\": %ld, \"rss_zuwachs_kb\": %ld, \"zu_lang_geschlossen\": %s}\n",
                anzahl, empfangen, static_cast<long long>(flutMs), kGespraeche, toasts.uebergeben,
                static_cast<long long>(toasts.sichtbar.size()), toasts.ohneGruppe,
                static_cast<long long>(toasts.laengster), vorherKb, spitzeKb, nachherKb, nachherKb - vorherKb,
                zuLangGeschlossen ? "true" : "false");
    chat.disconnect();
    Dienste::zuruecksetzen();
    if (empfangen < anzahl) {
        std::fprintf(stderr, "only %d of %d messages arrived\n", empfangen, anzahl);
        return 1;
    }
    if (!zuLangGeschlossen) {
        std::fprintf(stderr, "the message over the limit did not close the socket\n");
        return 1;
    }
    return 0;
}
