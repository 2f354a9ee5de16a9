#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "services/termine/TerminService.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {
const QString kPfad = QStringLiteral("/api/termine/my_termine.php");
const QString kErneuern = QStringLiteral("/api/auth/refresh.php");
}

class TestTerminService : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;

private slots:
    void initTestCase()
    {
        if (!vertraueTestAutoritaet())
            QSKIP("needs a development build (NORVANA_DEV_TRUST)");
    }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
    }
    void cleanup() { m_u.reset(); }

    void abfrage_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QDate>("von");
        QTest::addColumn<QDate>("bis");
        QTest::addColumn<QByteArray>("ziel");
        QTest::newRow("Standard") << QString() << QDate() << QDate() << QByteArray("?filter=upcoming");
        QTest::newRow("Zeitraum") << "all" << QDate(2026, 3, 1) << QDate(2026, 3, 31)
                                  << QByteArray("?filter=all&from=2026-03-01&to=2026-03-31");
    }
    void abfrage()
    {
        QFETCH(QString, filter);
        QFETCH(QDate, von);
        QFETCH(QDate, bis);
        QFETCH(QByteArray, ziel);
        m_u->server().antworte("GET", kPfad, TestServer::Antwort::json(R"({"success":true,"termine":[],"pending_count":0})"));
        TerminService dienst(&m_u->api());
        const Json antwort = filter.isEmpty()
                                 ? abwarten(dienst.getMyTermine())
                                 : abwarten(dienst.getMyTermine(filter, von, bis));
        QCOMPARE(antwort["success"], Json(true));
        const TestServer::Anfrage a = m_u->einzigeAnfrage();
        QCOMPARE(a.methode, QString("GET"));
        QCOMPARE(a.ziel, kPfad.toUtf8() + ziel);
        QCOMPARE(a.header("Authorization"), QByteArray("Bearer zugang-1"));
    }

    void antwort_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<QByteArray>("ergebnis");
        QTest::newRow("Objekt") << TestServer::Antwort::json(R"({"success":true,"pending_count":"2"})")
                                << QByteArray(R"({"success":true,"pending_count":"2"})");
        QTest::newRow("Liste") << ApiTestUmgebung::antwort(ApiAntwortArt::jsonArray)
                               << QByteArray(R"({"success":false,"message":"Invalid server response"})");
        QTest::newRow("HTML") << ApiTestUmgebung::antwort(ApiAntwortArt::html500)
                              << QByteArray(R"({"success":false,"message":"Invalid server response"})");
        QTest::newRow("Fehlerobjekt") << ApiTestUmgebung::antwort(ApiAntwortArt::json409)
                                      << QByteArray(R"({"success":false,"message":"Konflikt"})");
    }
    void antwort()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(QByteArray, ergebnis);
        m_u->server().antworte("GET", kPfad, antwort);
        TerminService dienst(&m_u->api());
        QCOMPARE(jsonText(abwarten(dienst.getMyTermine())), ergebnis);
    }

    void nach401EinmalErneuert_data()
    {
        QTest::addColumn<bool>("erneuert");
        QTest::addColumn<int>("anfragen");
        QTest::newRow("Token erneuert") << true << 2;
        QTest::newRow("Erneuerung abgelehnt") << false << 1;
    }
    void nach401EinmalErneuert()
    {
        QFETCH(bool, erneuert);
        QFETCH(int, anfragen);
        m_u->server().antworteFolge(
            "GET", kPfad,
            {TestServer::Antwort::json(R"({"success":false,"message":"Token abgelaufen"})", 401),
             TestServer::Antwort::json(R"({"success":true,"pending_count":1})"),
             TestServer::Antwort::json(R"({"success":false,"message":"nie"})", 401)});
        m_u->server().antworte("POST", kErneuern,
                               erneuert ? TestServer::Antwort::json(R"({"success":true,"token":"zugang-2"})")
                                        : TestServer::Antwort::json(R"({"success":false})", 401));
        TerminService dienst(&m_u->api());
        const Json antwort = abwarten(dienst.getMyTermine());
        const QList<TestServer::Anfrage> gesendet = m_u->server().anfragenAn(kPfad);
        QCOMPARE(gesendet.size(), anfragen);
        QCOMPARE(antwort["success"], Json(erneuert));
        if (erneuert)
            QCOMPARE(gesendet.last().header("Authorization"), QByteArray("Bearer zugang-2"));
    }

    void transportfehlerErreichenDenAufrufer()
    {
        TestServer::Antwort auflegen;
        auflegen.auflegen = true;
        m_u->server().antworte("GET", kPfad, auflegen);
        TerminService dienst(&m_u->api());
        QVERIFY(fehlerVon(dienst.getMyTermine()));
    }
};

QTEST_GUILESS_MAIN(TestTerminService)
#include "test_terminservice.moc"
