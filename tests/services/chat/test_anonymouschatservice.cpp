#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "FakeToasts.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/chat/AnonymousChatService.h"
#include "services/chat/ChatService.h"
#include "services/network/HttpClientFactory.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Schluessel.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString initPfad = QStringLiteral("/api/public/anonymous_chat/init.php");
const QString nachrichtenPfad = QStringLiteral("/api/public/anonymous_chat/messages.php");
const QString sendenPfad = QStringLiteral("/api/public/anonymous_chat/send.php");
const QString warnung = QStringLiteral(
    "[W] [AnonChat] anonymous chat: gespeicherte ID passte nicht zur Regel des Servers — neue erzeugt");
const QString gueltig = QStringLiteral("abcdefABCDEF0123_-xy");

const QByteArray guteInit = R"({"success":true,"mitgliedernummer":"G7001","name":"Gast 7001",)"
                            R"("token":"sitzung-9","conversation_id":7001})";

} // namespace

class TestAnonymousChatService : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_env;
    std::unique_ptr<AnonymousChatService> m_dienst;

    TestServer& server() { return m_env->server(); }
    Einstellungen& einstellungen() { return m_env->basis().einstellungen(); }
    std::optional<QString> gespeichert(const schluessel::Einstellung<QString>& s) { return s.suchen(einstellungen()); }
    QStringList fehlerZeilen() const
    {
        QStringList z;
        for (const QString& l : m_env->logZeilen())
            if (l.startsWith(QLatin1String("[E] [AnonChat]")) || l.startsWith(QLatin1String("[W] [AnonChat]")))
                z << l;
        return z;
    }
    Json body(const TestServer::Anfrage& a) { return json::parsen(a.body).value_or(Json()); }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }
    void init()
    {
        m_env = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_env->aufbauen());
        m_dienst = std::make_unique<AnonymousChatService>(HttpClientFactory::createPinnedHttpClient());
    }
    void cleanup()
    {
        m_dienst.reset();
        m_env.reset();
    }

    void ids_data()
    {
        QTest::addColumn<QVariant>("vorher");
        QTest::addColumn<bool>("bleibt");
        QTest::newRow("none stored") << QVariant() << false;
        QTest::newRow("15 characters") << QVariant(QStringLiteral("abcdefghijklmno")) << false;
        QTest::newRow("a dot") << QVariant(QStringLiteral("abcdefghij.klmnopq")) << false;
        QTest::newRow("a space inside") << QVariant(QStringLiteral("abcdefghij klmnopq")) << false;
        QTest::newRow("65 characters") << QVariant(QString(65, QLatin1Char('a'))) << false;
        QTest::newRow("16 characters") << QVariant(QStringLiteral("abcdefghijklmnop")) << true;
        QTest::newRow("64 characters") << QVariant(QString(64, QLatin1Char('Z'))) << true;
        QTest::newRow("white space around") << QVariant(QStringLiteral("  ") + gueltig + QStringLiteral("\n")) << true;
    }
    void ids()
    {
        QFETCH(QVariant, vorher);
        QFETCH(bool, bleibt);
        if (vorher.isValid())
            einstellungen().setzen(schluessel::anonymousChatId.name(), vorher);
        const QString id = abwarten(m_dienst->ensureId());
        if (bleibt) {
            QCOMPARE(id, vorher.toString());
            QVERIFY(fehlerZeilen().isEmpty());
        } else {
            QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch(), qPrintable(id));
            QCOMPARE(fehlerZeilen(), vorher.isValid() ? QStringList{warnung} : QStringList{});
        }
        QCOMPARE(gespeichert(schluessel::anonymousChatId), id);
        const std::optional<QString> erstes = gespeichert(schluessel::anonymousChatFirstOpenAt);
        QVERIFY(erstes);
        QVERIFY(erstes->endsWith(QLatin1Char('Z')));
        QCOMPARE(QDateTime::fromString(*erstes, Qt::ISODateWithMs), Uhr::jetzt().toUTC());
        // Held for the process: neither a second call nor a later store change makes another.
        einstellungen().setzen(schluessel::anonymousChatId.name(), QStringLiteral("x"));
        QCOMPARE(abwarten(m_dienst->ensureId()), id);
        QCOMPARE(abwarten(m_dienst->ensureId()), id);
        QCOMPARE(fehlerZeilen().size(), vorher.isValid() && !bleibt ? 1 : 0);
    }

    void zufallsId()
    {
        QRandomGenerator fest(7);
        const QString a = anonymeIdWaehlen(std::nullopt, fest);
        QCOMPARE(a.size(), 32);
        QVERIFY(!anonymeIdGueltig(std::nullopt));
        QVERIFY(anonymeIdGueltig(a));
        // 16 draws of one byte each, two digits with a leading zero.
        QRandomGenerator gleich(7);
        QString erwartet;
        for (int i = 0; i < 16; ++i)
            erwartet += QString::number(gleich.bounded(256) + 256, 16).mid(1);
        QCOMPARE(a, erwartet);
    }

    // The first opening is written once and sent on every later run.
    void erstesOeffnen()
    {
        const QString frueher = QStringLiteral("2025-11-30T08:15:00.250Z");
        einstellungen().setzen(schluessel::anonymousChatId.name(), gueltig);
        einstellungen().setzen(schluessel::anonymousChatFirstOpenAt.name(), frueher);
        server().antworte("POST", initPfad, TestServer::Antwort::json(guteInit));
        QVERIFY(abwarten(m_dienst->startSession()));
        QCOMPARE(gespeichert(schluessel::anonymousChatFirstOpenAt), frueher);
        const Json b = body(server().anfragenAn(initPfad).value(0));
        QCOMPARE(json::text(b, "anonymous_id"), gueltig);
        QCOMPARE(json::text(b, "first_open_at"), frueher);
    }

    void anfragen_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QByteArray>("antwort");
        QTest::newRow("init") << initPfad << guteInit;
        QTest::newRow("messages") << nachrichtenPfad << QByteArray(R"({"success":true,"items":[]})");
        QTest::newRow("send") << sendenPfad << QByteArray(R"({"success":true,"message_id":3})");
    }
    void anfragen()
    {
        QFETCH(QString, pfad);
        QFETCH(QByteArray, antwort);
        einstellungen().setzen(schluessel::anonymousChatId.name(), gueltig);
        server().antworte("POST", pfad, TestServer::Antwort::json(antwort));
        if (pfad == initPfad)
            QVERIFY(abwarten(m_dienst->startSession()));
        else if (pfad == nachrichtenPfad)
            abwarten(m_dienst->fetchMessages(7001, 12));
        else
            QCOMPARE(abwarten(m_dienst->sendMessage(7001, QStringLiteral("  Hallo  "))), 3);
        QCOMPARE(server().anfragen().size(), 1);
        const TestServer::Anfrage a = server().anfragen().value(0);
        QCOMPARE(a.methode, QStringLiteral("POST"));
        QCOMPARE(a.pfad, pfad);
        // Ours are exactly these two; no member number, token or device key.
        QCOMPARE(a.kopfNamen(), (QList<QByteArray>{"host", "content-type", "user-agent", "content-length"}));
        QCOMPARE(a.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(a.header("User-Agent"), QByteArray("NORVANA-Mitglied/1.0"));
        const Json b = body(a);
        if (pfad == initPfad) {
            QCOMPARE(json::text(b, "anonymous_id"), gueltig);
            QCOMPARE(json::text(b, "platform"), QStringLiteral("windows"));
            QVERIFY(json::text(b, "language"));
            QVERIFY(json::text(b, "app_version"));
            // Written by this very call (none was stored): sent.
            QCOMPARE(json::text(b, "first_open_at"), gespeichert(schluessel::anonymousChatFirstOpenAt));
        } else if (pfad == nachrichtenPfad) {
            QCOMPARE(jsonText(b), QByteArray(R"({"anonymous_id":"abcdefABCDEF0123_-xy","conversation_id":7001,)"
                                             R"("last_message_id":12})"));
        } else {
            QCOMPARE(jsonText(b), QByteArray(R"({"anonymous_id":"abcdefABCDEF0123_-xy","conversation_id":7001,)"
                                             R"("message":"  Hallo  "})"));
        }
    }

    void initAntwort_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("log");
        QTest::newRow("good") << 200 << guteInit << "";
        QTest::newRow("conversation id as text")
            << 200
            << QByteArray(R"({"success":true,"mitgliedernummer":"G1","name":"G","token":"t","conversation_id":"7"})")
            << "[E] [AnonChat] init reply: \"conversation_id\" is missing or not an integer";
        QTest::newRow("no token") << 200
                                  << QByteArray(R"({"success":true,"mitgliedernummer":"G1","name":"G","conversation_id":7})")
                                  << "[E] [AnonChat] init reply: \"token\" is missing or not a text";
        QTest::newRow("HTTP 500") << 500 << QByteArray(R"({"success":true})") << "[E] [AnonChat] anonymous chat init HTTP 500";
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"message":"Gesperrt"})")
                                 << "[E] [AnonChat] anonymous chat init failed: Gesperrt";
        QTest::newRow("no object") << 200 << QByteArray("[1]") << "[E] [AnonChat] init reply is no JSON object";
    }
    void initAntwort()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        QFETCH(QString, log);
        einstellungen().setzen(schluessel::anonymousChatId.name(), gueltig);
        server().antworte("POST", initPfad, TestServer::Antwort::json(antwort, status));
        const std::optional<AnonymousChatSession> s = abwarten(m_dienst->startSession());
        QCOMPARE(s.has_value(), log.isEmpty());
        if (s) {
            QCOMPARE(s->mitgliedernummer, QStringLiteral("G7001"));
            QCOMPARE(s->name, QStringLiteral("Gast 7001"));
            QCOMPARE(s->conversationId, 7001);
            QCOMPARE(s->token, QStringLiteral("sitzung-9"));
            QVERIFY(fehlerZeilen().isEmpty());
        } else {
            QCOMPARE(fehlerZeilen().size(), 1);
            QVERIFY2(fehlerZeilen().value(0).startsWith(log), qPrintable(fehlerZeilen().value(0)));
        }
    }

    void nachrichten_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<bool>("geloggt");
        QTest::newRow("two") << 200 << QByteArray(R"({"success":true,"items":[{"id":4},{"id":6}]})")
                             << QList<qint64>{4, 6} << false;
        QTest::newRow("non-objects skipped") << 200 << QByteArray(R"({"success":true,"items":[1,{"id":5},"x",null]})")
                                             << QList<qint64>{5} << false;
        QTest::newRow("items null") << 200 << QByteArray(R"({"success":true,"items":null})") << QList<qint64>{} << false;
        QTest::newRow("items absent") << 200 << QByteArray(R"({"success":true})") << QList<qint64>{} << false;
        QTest::newRow("not success") << 200 << QByteArray(R"({"success":false,"items":[{"id":1}]})")
                                     << QList<qint64>{} << false;
        QTest::newRow("HTTP 500") << 500 << QByteArray(R"({"success":true,"items":[{"id":1}]})") << QList<qint64>{}
                                  << false;
        QTest::newRow("items a text") << 200 << QByteArray(R"({"success":true,"items":"x"})") << QList<qint64>{}
                                      << true;
    }
    void nachrichten()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        QFETCH(QList<qint64>, ids);
        QFETCH(bool, geloggt);
        server().antworte("POST", nachrichtenPfad, TestServer::Antwort::json(antwort, status));
        const QList<Json> liste = abwarten(m_dienst->fetchMessages(7001, 0));
        QList<qint64> bekommen;
        for (const Json& j : liste)
            bekommen << json::ganzzahl(j, "id").value_or(-1);
        QCOMPARE(bekommen, ids);
        QCOMPARE(fehlerZeilen().size(), geloggt ? 1 : 0);
        if (geloggt)
            QVERIFY(fehlerZeilen().value(0).startsWith(QLatin1String("[E] [AnonChat] fetchMessages: ")));
    }

    void senden_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<qint64>("id"); // -1: none
        QTest::addColumn<QString>("log");
        QTest::newRow("201 with id") << 201 << QByteArray(R"({"success":true,"message_id":17})") << qint64(17) << "";
        QTest::newRow("fraction cut") << 200 << QByteArray(R"({"success":true,"message_id":17.9})") << qint64(17) << "";
        QTest::newRow("200 without id") << 200 << QByteArray(R"({"success":true})") << qint64(-1) << "";
        QTest::newRow("not success") << 200 << QByteArray(R"({"success":false})") << qint64(-1)
                                     << "[E] [AnonChat] sendMessage HTTP 200 (17 Byte)";
        QTest::newRow("HTTP 500") << 500 << QByteArray(R"({"success":true,"message_id":1})") << qint64(-1)
                                  << "[E] [AnonChat] sendMessage HTTP 500 (31 Byte)";
    }
    void senden()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        QFETCH(qint64, id);
        QFETCH(QString, log);
        server().antworte("POST", sendenPfad, TestServer::Antwort::json(antwort, status));
        const std::optional<qint64> neu = abwarten(m_dienst->sendMessage(7001, QStringLiteral("Hallo")));
        QCOMPARE(neu.value_or(-1), id);
        QCOMPARE(fehlerZeilen(), log.isEmpty() ? QStringList{} : QStringList{log});
    }

    // A request that has not answered in time has failed, whatever comes later.
    void zeitLimit_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<qint64>("limitMs");
        QTest::newRow("init") << initPfad << qint64(15000);
        QTest::newRow("messages") << nachrichtenPfad << qint64(10000);
        QTest::newRow("send") << sendenPfad << qint64(15000);
    }
    void zeitLimit()
    {
        QFETCH(QString, pfad);
        QFETCH(qint64, limitMs);
        TestServer::Antwort haengt;
        haengt.haengen = true;
        server().antworte("POST", pfad, haengt);
        bool fertig = false;
        bool fehlschlag = false;
        auto lauf = [&]() -> QCoro::Task<> {
            if (pfad == initPfad) {
                auto t = m_dienst->startSession();
                fehlschlag = !(co_await t);
            } else if (pfad == nachrichtenPfad) {
                auto t = m_dienst->fetchMessages(1, 0);
                fehlschlag = (co_await t).isEmpty();
            } else {
                auto t = m_dienst->sendMessage(1, QStringLiteral("x"));
                fehlschlag = !(co_await t);
            }
            fertig = true;
        };
        auto t = lauf();
        QVERIFY(bisWahr([&] { return server().anfragenAn(pfad).size() == 1; }));
        m_env->uhr().vorspulen(limitMs - 1);
        QVERIFY(warteschlangeAbarbeiten());
        QVERIFY(!fertig);
        m_env->uhr().vorspulen(1);
        QVERIFY(bisWahr([&] { return fertig; }));
        QVERIFY(fehlschlag);
        QCOMPARE(fehlerZeilen().size(), 1);
    }

    // The live channel under the anonymous number carries no token at all;
    // the member's stored token ("zugang-1") never goes out under it.
    void liveOhneToken()
    {
        FakeToasts toasts;
        NotificationService hinweise(&toasts);
        ChatService chat(&m_env->api(), &hinweise);
        const auto auths = [this] {
            QStringList a;
            for (const QString& f : server().wsNachrichten())
                if (f.contains(QLatin1String("\"type\":\"auth\"")))
                    a << f;
            return a;
        };
        Laufend<bool> gast(chat.connectAlsBesucher(QStringLiteral("G7001")));
        QVERIFY(bisWahr([&] { return auths().size() == 1; }));
        QCOMPARE(auths().value(0), QStringLiteral(R"({"type":"auth","mitgliedernummer":"G7001"})"));
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"auth_success"})"));
        QVERIFY(gast.abwarten() && gast.wert());
        // A reconnect is a visitor's again.
        server().wsTrenneAlle();
        QVERIFY(bisWahr([&] { return !chat.isConnected(); }));
        m_env->uhr().vorspulen(2000);
        QVERIFY(bisWahr([&] { return auths().size() == 2; }));
        QCOMPARE(auths().value(1), auths().value(0));
        // The member's own connect goes out with the member's token on a new socket.
        Laufend<bool> mitglied(chat.connect(QStringLiteral("M10001")));
        QVERIFY(bisWahr([&] { return auths().size() == 3; }));
        QCOMPARE(auths().value(2), QStringLiteral(R"({"type":"auth","mitgliedernummer":"M10001","token":"zugang-1"})"));
        chat.disconnect();
        QVERIFY(mitglied.abwarten());
    }
};

QTEST_GUILESS_MAIN(TestAnonymousChatService)
#include "test_anonymouschatservice.moc"
