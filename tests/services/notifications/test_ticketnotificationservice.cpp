#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "FakeStromquelle.h"
#include "MitgliedFest.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/background/EnergiepolitikWaechter.h"
#include "services/network/HttpClientFactory.h"
#include "services/notifications/TicketNotificationService.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {
// Nested far deeper than any reader may recurse.
QByteArray tiefTicketnotificationservice(const QByteArray& anfang, const QByteArray& ende)
{
    return anfang + QByteArray(100000, '[') + QByteArray(100000, ']') + ende;
}
const QString kPollPfad = QStringLiteral("/api/tickets/poll_notifications_member.php");
}

class TestTicketNotificationService : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_env;
    std::unique_ptr<TicketNotificationService> m_dienst;

    TestServer& server() { return m_env->server(); }

    void politik(std::optional<int> stand)
    {
        m_env->basis().akku().stand = stand;
        m_env->basis().akku().akkuZustand = AkkuZustand::entlaedt;
        abwarten(Dienste::hole<EnergiepolitikWaechter>().auffrischen(), &m_env->uhr(), 100);
    }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void init()
    {
        m_env = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_env->aufbauen());
        m_dienst = std::make_unique<TicketNotificationService>(&m_env->api(), &m_env->geraete(), nullptr);
    }
    void cleanup()
    {
        m_dienst.reset();
        Dienste::setze<EnergiepolitikWaechter>(nullptr);
        m_env.reset();
    }

    void antwort_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<int>>("ereignisse");
        QTest::newRow("zwei") << 200
                              << QByteArray(R"({"success": true, "count": 2, "notifications": [{"title": "A", "message": "B", "ticket_id": 4}, {"title": "C", "message": "D", "ticket_id": "5"}]})")
                              << QList<int>{2};
        QTest::newRow("null") << 200 << QByteArray(R"({"success": true, "count": 0})") << QList<int>{};
        QTest::newRow("ohne count") << 200 << QByteArray(R"({"success": true, "notifications": []})")
                                    << QList<int>{};
        QTest::newRow("kein Erfolg") << 200 << QByteArray(R"({"success": false, "count": 3})") << QList<int>{};
        QTest::newRow("Erfolg als Text") << 200 << QByteArray(R"({"success": "true", "count": 3})") << QList<int>{};
        QTest::newRow("count als Text") << 200 << QByteArray(R"({"success": true, "count": "3"})") << QList<int>{};
        QTest::newRow("Liste kein Array") << 200 << QByteArray(R"({"success": true, "count": 3, "notifications": {}})")
                                          << QList<int>{};
        // Counts beyond int are bad values, not wrapped ones.
        QTest::newRow("count 2^32 + 2") << 200 << QByteArray(R"({"success": true, "count": 4294967298})")
                                        << QList<int>{};
        QTest::newRow("count 2^63") << 200 << QByteArray(R"({"success": true, "count": 9223372036854775808})")
                                    << QList<int>{};
        QTest::newRow("count 2^63 + 5") << 200 << QByteArray(R"({"success": true, "count": 9223372036854775813})")
                                        << QList<int>{};
        QTest::newRow("count 2^64 + 3") << 200 << QByteArray(R"({"success": true, "count": 18446744073709551619})")
                                        << QList<int>{};
        QTest::newRow("count -1") << 200 << QByteArray(R"({"success": true, "count": -1})") << QList<int>{};
        QTest::newRow("count 5.6e47") << 200 << QByteArray(R"({"success": true, "count": 5.6e47})") << QList<int>{};
        QTest::newRow("401") << 401 << QByteArray(R"({"success": true, "count": 3})") << QList<int>{};
        QTest::newRow("kein JSON") << 200 << QByteArray("<html>") << QList<int>{};
        QTest::newRow("100,000 levels") << 200
                                        << tiefTicketnotificationservice(
                                               R"({"success": true, "count": 3, "notifications": )", "}")
                                        << QList<int>{};
    }
    void antwort()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QList<int>, ereignisse);
        server().antworte("POST", kPollPfad, TestServer::Antwort::json(body, status));
        QSignalSpy spion(m_dienst.get(), &TicketNotificationService::notificationStream);

        abwarten(m_dienst->start(test::mitglied("M-7")));

        QList<int> erhalten;
        for (const QList<QVariant>& e : spion)
            erhalten << e.at(0).toInt();
        QCOMPARE(erhalten, ereignisse);
        QCOMPARE(server().anfragenAn(kPollPfad).size(), 1);
        // A failed poll leaves the timer running.
        QCOMPARE(m_dienst->periode(), TicketNotificationService::kBasisMs);
    }

    void anfrage()
    {
        server().antworte("POST", kPollPfad, TestServer::Antwort::json(R"({"success": true, "count": 0})"));
        abwarten(m_dienst->start(test::mitglied("M-7")));

        const TestServer::Anfrage a = server().anfragenAn(kPollPfad).value(0);
        QCOMPARE(a.body, QByteArray(R"({"mitgliedernummer":"M-7"})"));
        QCOMPARE(a.header("Content-Type").left(16), QByteArray("application/json"));
        QCOMPARE(a.header("User-Agent"), QByteArray("NORVANA-Mitglieder-Android/1.0"));
        QCOMPARE(a.header("Authorization"), QByteArray("Bearer zugang-1"));
        QCOMPARE(a.header("X-Device-Key"), QByteArray("geraet-1"));
        QCOMPARE(schluessel::currentMitgliedernummer.lesen(Plattform::hole<Einstellungen>()), QString("M-7"));
    }

    // The poll carries the access token and the device key: an authority
    // the system trusts but the pins do not (a company proxy) gets nothing.
    void fremdeAutoritaet()
    {
        TestServer abfaenger;
        abfaenger.setzeKette(TestZertifikate::abfaenger());
        QVERIFY(abfaenger.starten());
        abfaenger.antworte("POST", kPollPfad, TestServer::Antwort::json(R"({"success": true, "count": 2})"));
        HttpClientFactory::setzeSystemZusatz(TestZertifikate::abfaenger().ca);
        struct Zurueck {
            ~Zurueck()
            {
                HttpClientFactory::setzeSystemZusatz(QSslCertificate());
            }
        } zurueck;
        // The system store does hold that authority.
        auto system = HttpClientFactory::createDefaultHttpClient();
        QCOMPARE(abwarten(system->post(abfaenger.basis().resolved(QUrl(kPollPfad)), {}, "{}")).status, 200);
        abfaenger.leeren();

        serverAuf(abfaenger.basis());
        TicketNotificationService dienst(&m_env->api(), &m_env->geraete(), nullptr);
        QSignalSpy spion(&dienst, &TicketNotificationService::notificationStream);
        abwarten(dienst.start(test::mitglied("M-7")));
        dienst.stop();
        serverAuf(server().basis());
        QVERIFY(abfaenger.anfragen().isEmpty());
        QVERIFY(spion.isEmpty());
    }

    void ohneTokenKeineAnfrage()
    {
        abwarten(m_env->api().clearTokens());
        server().leeren();
        abwarten(m_dienst->start(test::mitglied("M-7")));
        m_env->uhr().vorspulen(TicketNotificationService::kBasisMs);
        QVERIFY(m_env->ruheAbwarten());
        QVERIFY(server().anfragenAn(kPollPfad).isEmpty());
    }

    void periodeBleibt()
    {
        server().antworte("POST", kPollPfad, TestServer::Antwort::json(R"({"success": true, "count": 1})"));
        politik(40);
        QSignalSpy spion(m_dienst.get(), &TicketNotificationService::notificationStream);
        abwarten(m_dienst->start(test::mitglied("M-7")));
        QCOMPARE(m_dienst->periode(), 2 * TicketNotificationService::kBasisMs);

        politik(80);
        m_env->uhr().vorspulen(TicketNotificationService::kBasisMs);
        QVERIFY(m_env->ruheAbwarten());
        QCOMPARE(server().anfragenAn(kPollPfad).size(), 1);
        m_env->uhr().vorspulen(TicketNotificationService::kBasisMs);
        QVERIFY(bisWahr([&] { return spion.size() == 2; }));
        QCOMPARE(server().anfragenAn(kPollPfad).size(), 2);
    }

    void zweiterStartBleibt()
    {
        server().antworte("POST", kPollPfad, TestServer::Antwort::json(R"({"success": true, "count": 0})"));
        abwarten(m_dienst->start(test::mitglied("M-7")));
        abwarten(m_dienst->start(test::mitglied("M-8")));
        QCOMPARE(server().anfragenAn(kPollPfad).size(), 1);
        m_env->uhr().vorspulen(TicketNotificationService::kBasisMs);
        QVERIFY(bisWahr([&] { return server().anfragenAn(kPollPfad).size() == 2; }));
        QCOMPARE(server().anfragenAn(kPollPfad).last().body, QByteArray(R"({"mitgliedernummer":"M-7"})"));

        m_dienst->stop();
        QCOMPARE(m_dienst->periode(), 0);
        m_env->uhr().vorspulen(TicketNotificationService::kBasisMs);
        QVERIFY(m_env->ruheAbwarten());
        QCOMPARE(server().anfragenAn(kPollPfad).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestTicketNotificationService)
#include "test_ticketnotificationservice.moc"
