#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "services/termine/AnreiseBeantwortet.h"
#include "services/termine/AnreiseFrageSteuerung.h"
#include "services/termine/TerminService.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kFragePfad = QStringLiteral("/api/termin_anreise/frage.php");

Json wahlStand(bool offen, std::initializer_list<const char*> worte, const char* gewaehlt = nullptr)
{
    Json optionen = Json::array();
    for (const char* w : worte)
        optionen.push_back(Json{{"wert", w}, {"text", w}});
    Json s{{"offen", offen}, {"optionen", optionen}};
    if (gewaehlt)
        s["gewaehlt"] = gewaehlt;
    return s;
}

Json reiseFrage(qint64 id, std::optional<bool> tpOffen, std::optional<bool> wieOffen)
{
    Json f{{"termin_id", id},
           {"titel", "Jobcenter Mitte"},
           {"termin_date", "2026-03-03 10:30:00"},
           {"sprache", "de"},
           {"texte", Json{{"titel", "Wie kommen Sie hin?"}, {"danke", "Danke!"}}}};
    if (tpOffen)
        f["treffpunkt"] = wahlStand(*tpOffen, {"bahnhof", "haltestelle"});
    if (wieOffen)
        f["wie"] = wahlStand(*wieOffen, {"oepnv", "fuss"});
    return f;
}

AnreiseLinkFrage gelesen(const Json& f)
{
    return *AnreiseLinkFrage::ausJson(f);
}

} // namespace

// The travel questions' answers, without a view.
class TestAnreiseFrageSteuerung : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<TerminService> m_dienst;
    std::function<TestServer::Antwort(const Json&)> m_antwort;
    QList<Json> m_koerper;

    bool ruhe(const AnreiseFrageSteuerung* z = nullptr)
    {
        return stillAbwarten([&] { return (!z || z->sendet() == std::nullopt) && m_u->server().ruhig(); });
    }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_dienst = std::make_unique<TerminService>(&m_u->api(), &m_u->geraete());
        m_koerper.clear();
        m_antwort = [](const Json&) { return TestServer::Antwort::json(R"({"success":false})", 500); };
        m_u->server().antworteMit(QStringLiteral("POST"), kFragePfad, [this](const TestServer::Anfrage& a) {
            const Json k = json::parsen(a.body).value_or(Json());
            m_koerper << k;
            return m_antwort(k);
        });
    }
    void cleanup()
    {
        QVERIFY(ruhe());
        m_dienst.reset();
        m_u.reset();
    }

    // How the server takes a chosen meeting point decides what comes next.
    void antwort_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("auflegen");
        QTest::addColumn<bool>("fest");
        QTest::addColumn<bool>("fehler");
        QTest::addColumn<bool>("erledigt");
        QTest::addColumn<int>("gezaehlt");
        QTest::newRow("409 fest") << 409 << QByteArray(R"({"success":false,"fehler":"fest"})") << false << true << false
                                  << false << 0;
        QTest::newRow("500") << 500 << QByteArray(R"({"success":false})") << false << false << true << false << 0;
        QTest::newRow("no reply") << 0 << QByteArray() << true << false << true << false << 0;
        QTest::newRow("404") << 404 << QByteArray(R"({"success":false})") << false << false << false << true << 1;
        QTest::newRow("409 other") << 409 << QByteArray(R"({"success":false,"fehler":"abgelaufen"})") << false << false
                                   << false << true << 1;
        QTest::newRow("200 without state")
            << 200 << QByteArray(R"({"success":true})") << false << false << false << true << 1;
    }
    void antwort()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        QFETCH(bool, auflegen);
        QFETCH(bool, fest);
        QFETCH(bool, fehler);
        QFETCH(bool, erledigt);
        QFETCH(int, gezaehlt);
        m_antwort = [=](const Json&) {
            TestServer::Antwort a = TestServer::Antwort::json(antwort, status ? status : 200);
            a.auflegen = auflegen;
            return a;
        };
        const int vorher = anreiseBeantwortet().wert();
        AnreiseFrageSteuerung z({gelesen(reiseFrage(812, true, true))}, m_dienst.get());
        QSignalSpy fertig(&z, &AnreiseFrageSteuerung::erledigt);
        z.losschicken(QStringLiteral("bahnhof"), std::nullopt);
        QCOMPARE(z.sendet(), std::optional<QString>(QStringLiteral("bahnhof")));
        QVERIFY(!z.waehlenErlaubt());
        QVERIFY(ruhe(&z));
        QCOMPARE(m_koerper.size(), 1);
        QCOMPARE(json::text(m_koerper.first(), "treffpunkt"), QStringLiteral("bahnhof"));
        QCOMPARE(z.tpFest(), fest);
        QCOMPARE(z.tpErledigt(), fest);
        QCOMPARE(z.fehler(), fehler);
        QCOMPARE(z.fertig(), erledigt);
        QCOMPARE(fertig.size(), erledigt ? 1 : 0);
        QVERIFY(!z.dankeZeigen());
        QCOMPARE(anreiseBeantwortet().wert(), vorher + gezaehlt);
        // After a failure the member may choose again.
        QCOMPARE(z.waehlenErlaubt(), !erledigt);
    }

    // Two questions, the first in two steps: thanks for the set time, then the next, then done.
    void zweiFragen()
    {
        m_antwort = [](const Json& k) {
            const qint64 id = json::ganzzahl(k, "termin_id").value_or(0);
            Json f = reiseFrage(id, false, true);
            if (json::text(k, "wie"))
                f["wie"] = wahlStand(false, {"oepnv", "fuss"}, "fuss");
            if (id == 812)
                f["treffpunkt"] = wahlStand(false, {"bahnhof", "haltestelle"}, "bahnhof");
            return TestServer::Antwort::json(json::schreiben(Json{{"success", true}, {"frage", f}}));
        };
        AnreiseFrageSteuerung z({gelesen(reiseFrage(812, true, true)), gelesen(reiseFrage(813, std::nullopt, true))},
                                m_dienst.get());
        QSignalSpy fertig(&z, &AnreiseFrageSteuerung::erledigt);
        QSignalSpy oben(&z, &AnreiseFrageSteuerung::nachOben);
        QVERIFY(z.zweiSchritte());
        QVERIFY(!z.tpErledigt());
        // A second choice while the first is on its way sends nothing.
        z.losschicken(QStringLiteral("bahnhof"), std::nullopt);
        z.losschicken(QStringLiteral("haltestelle"), std::nullopt);
        QVERIFY(ruhe(&z));
        QCOMPARE(m_koerper.size(), 1);
        QVERIFY(z.tpErledigt());
        QVERIFY(!z.dankeZeigen());
        z.losschicken(std::nullopt, QStringLiteral("fuss"));
        QVERIFY(ruhe(&z));
        QVERIFY(z.dankeZeigen());
        QVERIFY(!z.waehlenErlaubt());
        QCOMPARE(z.frage().wie->gewaehlt, std::optional<QString>(QStringLiteral("fuss")));
        m_u->uhr().vorspulen(AnreiseFrageSteuerung::dankeMs - 1);
        QCOMPARE(z.index(), 0);
        m_u->uhr().vorspulen(1);
        QVERIFY(ruhe(&z));
        QCOMPARE(z.index(), 1);
        QCOMPARE(z.frage().terminId, 813);
        QVERIFY(!z.dankeZeigen());
        QVERIFY(!z.zweiSchritte());
        z.losschicken(std::nullopt, QStringLiteral("oepnv"));
        QVERIFY(ruhe(&z));
        QCOMPARE(fertig.size(), 0);
        m_u->uhr().vorspulen(AnreiseFrageSteuerung::dankeMs);
        QVERIFY(ruhe(&z));
        QCOMPARE(fertig.size(), 1);
        QVERIFY(z.fertig());
        // Thanks twice, the second question once.
        QCOMPARE(oben.size(), 3);
        QCOMPARE(m_koerper.size(), 3);
        QCOMPARE(json::text(m_koerper[2], "wie"), QStringLiteral("oepnv"));
        // Done: nothing more goes out.
        z.losschicken(std::nullopt, QStringLiteral("fuss"));
        QVERIFY(ruhe(&z));
        QCOMPARE(m_koerper.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestAnreiseFrageSteuerung)
#include "test_anreisefragesteuerung.moc"
