#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "services/werkzeuge/RechnerSteuerung.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kVerlaufPfad = QStringLiteral("/api/admin/rechner_verlauf.php");

// The history as the server keeps it: list, add, delete and clear on one
// list; "refuse" names the actions it turns down with a message.
struct VerlaufServer
{
    QList<Json> eintraege{Json{{"id", 7}, {"ausdruck", "2+3"}, {"ergebnis", "5"}},
                          Json{{"id", 8}, {"ausdruck", "10÷4"}, {"ergebnis", "2,5"}}};
    QStringList ablehnen;
    qint64 naechste = 9;

    TestServer::Antwort beantworten(const TestServer::Anfrage& a)
    {
        const Json body = json::parsen(a.body).value_or(Json::object());
        const QString aktion = json::text(body, "action").value_or(QString());
        if (ablehnen.contains(aktion))
            return TestServer::Antwort::json(R"({"success":false,"message":"Nicht erlaubt"})");
        if (aktion == QLatin1String("add"))
            eintraege.prepend(Json{{"id", naechste++},
                                   {"ausdruck", body.value("ausdruck", "")},
                                   {"ergebnis", body.value("ergebnis", "")}});
        else if (aktion == QLatin1String("delete"))
            eintraege.removeIf([&](const Json& e) { return e["id"] == body["id"]; });
        else if (aktion == QLatin1String("clear"))
            eintraege.clear();
        Json liste = Json::array();
        for (const Json& e : std::as_const(eintraege))
            liste.push_back(e);
        return TestServer::Antwort::json(json::schreiben(Json{{"success", true}, {"eintraege", liste}}));
    }
};

QList<qint64> ids(const RechnerVerlaufStand& s)
{
    QList<qint64> r;
    for (const RechnerEintrag& e : s.eintraege)
        r << e.id;
    return r;
}

} // namespace

class TestRechnerSteuerung : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    std::shared_ptr<VerlaufServer> m_server;

    int anfragen(const char* aktion) const
    {
        int n = 0;
        for (const auto& a : m_u->server().anfragenAn(kVerlaufPfad))
            if (json::text(json::parsen(a.body).value_or(Json()), "action") == QLatin1String(aktion))
                ++n;
        return n;
    }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_server = std::make_shared<VerlaufServer>();
        m_u->server().antworteMit(QStringLiteral("POST"), kVerlaufPfad,
                                  [s = m_server](const TestServer::Anfrage& a) { return s->beantworten(a); });
    }
    void cleanup()
    {
        QVERIFY(m_u->ruheAbwarten());
        m_u.reset();
    }

    // Opening loads, a reload keeps the shown list while it runs, closing asks nothing.
    void oeffnenUndSchliessen()
    {
        RechnerSteuerung s(m_u->api());
        auto auf = s.umschalten();
        QVERIFY(s.stand().offen && s.stand().laedt && !s.stand().geladen);
        abwarten(std::move(auf));
        QVERIFY(!s.stand().laedt && s.stand().geladen && !s.stand().ladeFehler);
        QCOMPARE(ids(s.stand()), (QList<qint64>{7, 8}));
        QCOMPARE(s.stand().eintraege.at(1).ausdruck, QStringLiteral("10÷4"));

        auto neu = s.laden();
        QVERIFY(s.stand().laedt && s.stand().geladen);
        QCOMPARE(s.stand().eintraege.size(), 2);
        abwarten(std::move(neu));

        abwarten(s.umschalten());
        QVERIFY(!s.stand().offen);
        QCOMPARE(anfragen("list"), 2);
    }

    // A failed load says why and keeps what was shown before.
    void ladeFehler_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<qint64>("schrittMs");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("refused with a message")
            << TestServer::Antwort::json(R"({"success":false,"message":"Kein Zugriff"})") << qint64(0)
            << "Kein Zugriff";
        QTest::newRow("refused without one") << TestServer::Antwort::json(R"({"success":false})") << qint64(0) << "";
        QTest::newRow("HTML") << ApiTestUmgebung::antwort(ApiAntwortArt::html500) << qint64(0)
                              << "Ungültige Serverantwort";
        QTest::newRow("a list") << ApiTestUmgebung::antwort(ApiAntwortArt::jsonArray) << qint64(0)
                                << "Unerwartete Antwort";
        QTest::newRow("no answer within 20 s")
            << ApiTestUmgebung::antwort(ApiAntwortArt::haengen) << qint64(1000) << "Server nicht erreichbar";
    }
    void ladeFehler()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(qint64, schrittMs);
        QFETCH(QString, meldung);
        RechnerSteuerung s(m_u->api());
        abwarten(s.umschalten());
        QCOMPARE(s.stand().eintraege.size(), 2);
        m_u->antworte(kVerlaufPfad, antwort);
        abwarten(s.laden(), schrittMs ? &m_u->uhr() : nullptr, schrittMs);
        QCOMPARE(s.stand().ladeFehler, std::optional<QString>(meldung));
        QVERIFY(!s.stand().laedt);
        QCOMPARE(ids(s.stand()), (QList<qint64>{7, 8}));
    }

    // A result the server did not keep is counted with its reason; one it kept
    // shows in the open history at once.
    void merken()
    {
        RechnerSteuerung s(m_u->api());
        QSignalSpy geaendert(&s, &RechnerSteuerung::geaendert);
        m_server->ablehnen = {QStringLiteral("add")};
        abwarten(s.merken(QStringLiteral("1+1"), QStringLiteral("2")));
        abwarten(s.merken(QStringLiteral("2+2"), QStringLiteral("4")));
        QCOMPARE(s.stand().ungespeichert, 2);
        QCOMPARE(s.stand().letzteMeldung, std::optional<QString>(QStringLiteral("Nicht erlaubt")));
        QCOMPARE(geaendert.count(), 2);
        // Closed: a kept result loads nothing.
        m_server->ablehnen.clear();
        abwarten(s.merken(QStringLiteral("3+3"), QStringLiteral("6")));
        QCOMPARE(anfragen("list"), 0);
        abwarten(s.umschalten());
        abwarten(s.merken(QStringLiteral("4+4"), QStringLiteral("8")));
        QCOMPARE(anfragen("list"), 2);
        QCOMPARE(ids(s.stand()), (QList<qint64>{10, 9, 7, 8}));
        QCOMPARE(s.stand().eintraege.first().ergebnis, QStringLiteral("8"));
        QCOMPARE(s.stand().ungespeichert, 2);
    }

    // Deleting one or all: the list changes only when the server agrees.
    void loeschen_data()
    {
        QTest::addColumn<bool>("alle");
        QTest::addColumn<bool>("abgelehnt");
        QTest::addColumn<QList<qint64>>("danach");
        QTest::newRow("one") << false << false << QList<qint64>{8};
        QTest::newRow("one, refused") << false << true << QList<qint64>{7, 8};
        QTest::newRow("all") << true << false << QList<qint64>{};
        QTest::newRow("all, refused") << true << true << QList<qint64>{7, 8};
    }
    void loeschen()
    {
        QFETCH(bool, alle);
        QFETCH(bool, abgelehnt);
        QFETCH(QList<qint64>, danach);
        RechnerSteuerung s(m_u->api());
        abwarten(s.umschalten());
        QSignalSpy fehlgeschlagen(&s, &RechnerSteuerung::fehlgeschlagen);
        if (abgelehnt)
            m_server->ablehnen = {QStringLiteral("delete"), QStringLiteral("clear")};
        const bool ok = abwarten(alle ? s.leeren() : s.loeschen(7));
        QCOMPARE(ok, !abgelehnt);
        QCOMPARE(ids(s.stand()), danach);
        QCOMPARE(fehlgeschlagen.count(), abgelehnt ? 1 : 0);
        if (abgelehnt)
            QCOMPARE(fehlgeschlagen.first().first().toString(), QStringLiteral("Nicht erlaubt"));
    }

    // The window may close while a call is on its way: the answer finds nobody.
    void wegWaehrendAnfrage()
    {
        m_u->antworte(kVerlaufPfad, ApiTestUmgebung::antwort(ApiAntwortArt::haengen));
        auto s = std::make_unique<RechnerSteuerung>(m_u->api());
        Laufend<bool> loeschen(s->loeschen(7));
        Laufend<bool> laden(bisZumEnde(s->umschalten()));
        QVERIFY(bisWahr([this] { return m_u->server().anfragenAn(kVerlaufPfad).size() == 2; }));
        s.reset();
        m_u->uhr().vorspulen(20000);
        QVERIFY(loeschen.abwarten());
        QVERIFY(laden.abwarten());
        QCOMPARE(loeschen.wert(), false);
    }
};

QTEST_GUILESS_MAIN(TestRechnerSteuerung)
#include "test_rechnersteuerung.moc"
