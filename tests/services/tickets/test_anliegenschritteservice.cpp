#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/tickets/AnliegenSchritteService.h"

#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kPfadAnliegenschritteservice = QStringLiteral("/api/anliegen/schritte.php");

QByteArray ketteText(qint64 ticket, qint64 kategorie, bool mitSchritten = true)
{
    Json j{{"success", true},     {"ticket_id", ticket},  {"category_id", kategorie}, {"status", "in_progress"},
           {"jetzt", 2},          {"wer_jetzt", "wir"},   {"naechstes_fenster", nullptr},
           {"schritte", Json::array()}, {"dienstzeit", Json::array({{{"wochentag", 1}, {"von", "09:00"}, {"bis", "16:00"}}})}};
    if (mitSchritten)
        j["schritte"] = Json::array({{{"nr", 1}, {"schluessel", "eingang"}, {"titel", "T" + std::to_string(ticket)}},
                                     {{"nr", 2}, {"schluessel", "pruefung"}}});
    return json::schreiben(j);
}

qint64 ticketVon(const TestServer::Anfrage& a)
{
    return json::parsen(a.body).value_or(Json()).value("ticket_id", qint64(0));
}

} // namespace

class TestAnliegenSchritteService : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<AnliegenSchritteService> m_dienst;
    // Replies by ticket id; any other ticket gets a chain of category 3.
    QHash<qint64, TestServer::Antwort> m_antworten;

    TestServer& server() { return m_u->server(); }
    int anfragen() { return int(server().anfragenAn(kPfadAnliegenschritteservice).size()); }
    std::optional<AnliegenKette> kette(qint64 ticket, std::optional<qint64> kategorie = std::nullopt, bool frisch = false)
    {
        return abwarten(m_dienst->kette(ticket, kategorie, frisch));
    }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_antworten.clear();
        server().antworteMit("POST", kPfadAnliegenschritteservice, [this](const TestServer::Anfrage& a) {
            const qint64 id = ticketVon(a);
            return m_antworten.value(id, TestServer::Antwort::json(ketteText(id, 3)));
        });
        m_dienst = std::make_unique<AnliegenSchritteService>(&m_u->api(), &m_u->geraete());
    }
    void cleanup()
    {
        m_dienst.reset();
        m_u.reset();
    }

    void anfrage()
    {
        const auto k = kette(5, 3);
        QVERIFY(k);
        QCOMPARE(k->schritte.size(), size_t(2));
        QCOMPARE(k->schritte[0].titel, QString("T5"));
        const TestServer::Anfrage a = m_u->einzigeAnfrage();
        QCOMPARE(a.methode, QString("POST"));
        QCOMPARE(a.body, QByteArray(R"({"ticket_id":5})"));
        QCOMPARE(a.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(a.header("User-Agent"), QByteArray("NORVANA-Mitglieder-windows/1.0"));
        QCOMPARE(a.header("Authorization"), QByteArray("Bearer zugang-1"));
        QCOMPARE(a.header("X-Device-Key"), QByteArray("geraet-1"));
    }

    void ohneToken()
    {
        abwarten(m_u->api().clearTokens());
        server().leeren();
        QVERIFY(kette(5));
        const TestServer::Anfrage a = m_u->einzigeAnfrage();
        QVERIFY(!a.kopfNamen().contains("authorization"));
        QCOMPARE(a.header("X-Device-Key"), QByteArray("geraet-1"));
    }

    void keineAnfrage_data()
    {
        QTest::addColumn<qint64>("ticket");
        QTest::newRow("0") << qint64(0);
        QTest::newRow("negativ") << qint64(-3);
    }
    void keineAnfrage()
    {
        QFETCH(qint64, ticket);
        QVERIFY(!kette(ticket, 3, true));
        QCOMPARE(anfragen(), 0);
    }

    void fehler_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::newRow("401") << TestServer::Antwort::json(ketteText(5, 3), 401);
        QTest::newRow("500") << TestServer::Antwort::json(ketteText(5, 3), 500);
        QTest::newRow("HTML") << TestServer::Antwort::mitTyp(200, "text/html", "<html></html>");
        QTest::newRow("Array") << TestServer::Antwort::json("[]");
        QTest::newRow("success als Text") << TestServer::Antwort::json(R"({"success":"true","schritte":[{"nr":1,"schluessel":"a"}]})");
        QTest::newRow("success 1") << TestServer::Antwort::json(R"({"success":1,"schritte":[{"nr":1,"schluessel":"a"}]})");
        QTest::newRow("kein Erfolg") << TestServer::Antwort::json(R"({"success":false})");
    }
    void fehler()
    {
        QFETCH(TestServer::Antwort, antwort);
        m_antworten.insert(5, antwort);
        QVERIFY(!kette(5, 3));
        QVERIFY(!m_dienst->ausSpeicher(5));
        QVERIFY(!m_dienst->typOhneKette(3));
        // Nothing was kept: the next call asks again, and never refreshes the token.
        QVERIFY(!kette(5, 3));
        QCOMPARE(server().anfragen().size(), 2);
    }

    void frist()
    {
        TestServer::Antwort h;
        h.haengen = true;
        m_antworten.insert(5, h);
        Laufend<std::optional<AnliegenKette>> lauf(m_dienst->kette(5, 3));
        QVERIFY(bisWahr([this] { return anfragen() == 1; }));
        m_u->uhr().vorspulen(AnliegenSchritteService::kZeitMs - 1);
        QCoreApplication::processEvents();
        QVERIFY(!lauf.fertig());
        m_u->uhr().vorspulen(1);
        QVERIFY(lauf.abwarten());
        QVERIFY(!lauf.wert());
        QCOMPARE(m_dienst->aktiv(), 0);
    }

    void gemerkt()
    {
        QVERIFY(kette(5, 3));
        QVERIFY(kette(5, 3));
        QCOMPARE(anfragen(), 1);
        QCOMPARE(m_dienst->ausSpeicher(5)->schritte.size(), size_t(2));
        QVERIFY(kette(5, 3, true));
        QCOMPARE(anfragen(), 2);
        m_dienst->vergessen(5);
        QVERIFY(!m_dienst->ausSpeicher(5));
        QVERIFY(kette(5, 3));
        QCOMPARE(anfragen(), 3);
    }

    void ohneSchritte()
    {
        m_antworten.insert(5, TestServer::Antwort::json(ketteText(5, 7, false)));
        QVERIFY(!kette(5, 7));
        QVERIFY(m_dienst->ausSpeicher(5));
        QVERIFY(m_dienst->ausSpeicher(5)->schritte.empty());
        QVERIFY(m_dienst->typOhneKette(7));
        QVERIFY(!m_dienst->typOhneKette(std::nullopt));
        QVERIFY(!kette(5, 7));
        QVERIFY(!kette(6, 7));
        QVERIFY(!kette(6, 7, true));
        QVERIFY(!kette(5, 7, true));
        QCOMPARE(anfragen(), 1);
        // Without its category a ticket is still asked for.
        QVERIFY(kette(6));
        QCOMPARE(anfragen(), 2);
    }

    void ohneSchritteKategorie0()
    {
        m_antworten.insert(5, TestServer::Antwort::json(ketteText(5, 0, false)));
        QVERIFY(!kette(5, 0));
        QVERIFY(!m_dienst->typOhneKette(0));
        QVERIFY(kette(6, 0));
        QCOMPARE(anfragen(), 2);
    }

    void geteilt()
    {
        TestServer::Antwort spaet = TestServer::Antwort::json(ketteText(5, 3));
        spaet.verzoegerungMs = 100;
        m_antworten.insert(5, spaet);
        Laufend<std::optional<AnliegenKette>> erster(m_dienst->kette(5, 3));
        Laufend<std::optional<AnliegenKette>> zweiter(m_dienst->kette(5, 3));
        QVERIFY(erster.abwarten() && zweiter.abwarten());
        QCOMPARE(anfragen(), 1);
        QVERIFY(erster.wert() && zweiter.wert());
        QCOMPARE(zweiter.wert()->schritte[0].titel, QString("T5"));
    }

    // Three requests on the wire; the rest wait in arrival order for a slot.
    void plaetze()
    {
        TestServer::Antwort h;
        h.haengen = true;
        for (qint64 t = 2; t <= 5; ++t)
            m_antworten.insert(t, h);
        TestServer::Antwort spaet = TestServer::Antwort::json(ketteText(1, 3));
        spaet.verzoegerungMs = 200;
        m_antworten.insert(1, spaet);

        std::vector<std::unique_ptr<Laufend<std::optional<AnliegenKette>>>> laeufe;
        bool ersterFertigBeiVier = false;
        connect(&server(), &TestServer::anfrageErhalten, this, [&](const TestServer::Anfrage& a) {
            if (ticketVon(a) == 4)
                ersterFertigBeiVier = laeufe.at(0)->fertig();
        });
        for (qint64 t = 1; t <= 5; ++t)
            laeufe.push_back(std::make_unique<Laufend<std::optional<AnliegenKette>>>(m_dienst->kette(t, 3)));
        QVERIFY(bisWahr([this] { return anfragen() == 3; }));
        QCOMPARE(m_dienst->aktiv(), 3);
        QCOMPARE(m_dienst->wartend(), 2);
        QList<qint64> reihe;
        for (const TestServer::Anfrage& a : server().anfragenAn(kPfadAnliegenschritteservice))
            reihe << ticketVon(a);
        std::sort(reihe.begin(), reihe.end());
        QCOMPARE(reihe, (QList<qint64>{1, 2, 3}));

        QVERIFY(bisWahr([this] { return anfragen() == 4; }));
        QCOMPARE(ticketVon(server().anfragenAn(kPfadAnliegenschritteservice).last()), 4);
        QVERIFY(ersterFertigBeiVier);
        QVERIFY(laeufe[0]->wert());
        QCOMPARE(m_dienst->aktiv(), 3);
        QCOMPARE(m_dienst->wartend(), 1);

        // The hanging ones end at their limit and hand their slots on.
        m_u->uhr().vorspulen(AnliegenSchritteService::kZeitMs);
        QVERIFY(bisWahr([this] { return anfragen() == 5; }));
        QCOMPARE(ticketVon(server().anfragenAn(kPfadAnliegenschritteservice).last()), 5);
        m_u->uhr().vorspulen(AnliegenSchritteService::kZeitMs);
        for (auto& l : laeufe)
            QVERIFY(l->abwarten());
        QCOMPARE(m_dienst->aktiv(), 0);
        QCOMPARE(m_dienst->wartend(), 0);
    }

    // Closing the program with chains still loading and waiting ends them all.
    void endeMitLaufenden()
    {
        TestServer::Antwort h;
        h.haengen = true;
        for (qint64 t = 1; t <= 5; ++t)
            m_antworten.insert(t, h);
        std::vector<std::unique_ptr<Laufend<std::optional<AnliegenKette>>>> laeufe;
        for (qint64 t = 1; t <= 5; ++t)
            laeufe.push_back(std::make_unique<Laufend<std::optional<AnliegenKette>>>(m_dienst->kette(t, 3)));
        laeufe.push_back(std::make_unique<Laufend<std::optional<AnliegenKette>>>(m_dienst->kette(1, 3)));
        QVERIFY(bisWahr([this] { return anfragen() == 3; }));
        m_dienst.reset();
        for (auto& l : laeufe) {
            QVERIFY(l->abwarten());
            QVERIFY(!l->wert());
        }
    }

    void verdraengen()
    {
        QVERIFY(kette(1));
        QVERIFY(kette(2));
        std::vector<std::unique_ptr<Laufend<std::optional<AnliegenKette>>>> laeufe;
        for (qint64 t = 3; t <= AnliegenSchritteService::kSpeicherGrenze; ++t)
            laeufe.push_back(std::make_unique<Laufend<std::optional<AnliegenKette>>>(m_dienst->kette(t, 3)));
        for (auto& l : laeufe)
            QVERIFY(l->abwarten());
        for (qint64 t = 1; t <= AnliegenSchritteService::kSpeicherGrenze; ++t)
            QVERIFY(m_dienst->ausSpeicher(t));
        // Fetched afresh, ticket 1 is now the newest entry.
        QVERIFY(kette(1, 3, true));
        QVERIFY(kette(401));
        QVERIFY(!m_dienst->ausSpeicher(2));
        QVERIFY(m_dienst->ausSpeicher(1));
        QVERIFY(m_dienst->ausSpeicher(3));
        QVERIFY(m_dienst->ausSpeicher(401));
        QCOMPARE(anfragen(), 402);
    }
};

QTEST_GUILESS_MAIN(TestAnliegenSchritteService)
#include "test_anliegenschritteservice.moc"
