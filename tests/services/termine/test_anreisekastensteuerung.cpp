#include "ApiTestUmgebung.h"
#include "FakeStandort.h"
#include "TestVertrauen.h"
#include "services/termine/AnreiseKastenSteuerung.h"
#include "services/termine/AnreiseWege.h"
#include "services/termine/TerminService.h"

#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kKastenWahl = QStringLiteral("/api/termin_anreise/wahl.php");
const QString kKastenWeg = QStringLiteral("/api/termin_anreise/weg.php");
const QDateTime kKastenJetzt(QDate(2026, 3, 2), QTime(10, 0));

Termin kastenTermin(qint64 id, const QDateTime& beginn)
{
    return Termin::ausJson(Json{{"id", id},
                                {"title", "Jobcenter Mitte"},
                                {"termin_date", json::s(beginn.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))},
                                {"duration_minutes", 60},
                                {"location", "Seydelstraße 2, 10117 Berlin"},
                                {"created_by", 12},
                                {"status", "scheduled"},
                                {"braucht_mich", true}});
}

TestServer::Antwort kastenWeg(const QString& art, int verzoegerung = 0)
{
    TestServer::Antwort a = TestServer::Antwort::json(json::schreiben(
        Json{{"success", true},
             {"weg", Json{{"art", json::s(art)},
                          {"meter", 3100.0},
                          {"sekunden", 2280},
                          {"schritte", Json::array({Json{{"text", "Links"}, {"meter", 120}, {"zeichen", 0}}})}}}}));
    a.verzoegerungMs = verzoegerung;
    return a;
}

} // namespace

// The route box's state without a view: the stored mode, the choice told to
// the server, the route computed and what the server refuses.
class TestAnreiseKastenSteuerung : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<TerminService> m_dienst;
    FakeStandort m_ort;
    Json m_gespeichert = Json::object();
    std::function<TestServer::Antwort(const Json&)> m_weg;
    // The stored routes live as long as the process: each case its own appointment.
    qint64 m_id = 800;

    bool ruhe(const AnreiseKastenSteuerung* z)
    {
        return stillAbwarten([&] { return z->laufend() == 0 && m_u->server().ruhig(); });
    }
    QList<Json> koerper(const QString& pfad) const
    {
        QList<Json> k;
        for (const TestServer::Anfrage& a : m_u->server().anfragenAn(pfad))
            k << json::parsen(a.body).value_or(Json());
        return k;
    }
    std::unique_ptr<AnreiseKastenSteuerung> steuerung(const Termin& t)
    {
        return std::make_unique<AnreiseKastenSteuerung>(t, kKastenJetzt, m_dienst.get(), &m_ort);
    }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_dienst = std::make_unique<TerminService>(&m_u->api(), &m_u->geraete());
        AnreiseKastenSteuerung::_gemerkt().clear();
        ++m_id;
        m_gespeichert = Json::object();
        m_weg = [](const Json& k) { return kastenWeg(json::text(k, "art").value_or(QString())); };
        m_u->server().antworteMit(QStringLiteral("POST"), kKastenWahl, [this](const TestServer::Anfrage& a) {
            const Json k = json::parsen(a.body).value_or(Json());
            if (json::text(k, "action").value_or(QString()) == QStringLiteral("lesen"))
                return TestServer::Antwort::json(json::schreiben(Json{{"success", true}, {"anreise", m_gespeichert}}));
            return TestServer::Antwort::json(R"({"success":true})");
        });
        m_u->server().antworteMit(QStringLiteral("POST"), kKastenWeg, [this](const TestServer::Anfrage& a) {
            return m_weg(json::parsen(a.body).value_or(Json()));
        });
    }
    void cleanup()
    {
        QVERIFY(stillAbwarten([this] { return m_u->server().ruhig(); }));
        m_dienst.reset();
        m_u.reset();
    }

    // What the server stored decides the mode; only on the day itself is the route computed at once.
    // An open question is answered by the first choice, later ones only change it.
    void gespeichert_data()
    {
        QTest::addColumn<Json>("wie");
        QTest::addColumn<int>("tage");
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("wege");
        QTest::addColumn<QString>("ersteAktion");
        QTest::newRow("car today") << Json{{"offen", false}, {"nummer", 3}} << 0 << "auto" << 1 << "waehlen";
        QTest::newRow("car tomorrow") << Json{{"offen", false}, {"nummer", 3}} << 1 << "auto" << 0 << "waehlen";
        QTest::newRow("nothing today") << Json() << 0 << "" << 0 << "waehlen";
        QTest::newRow("open question") << Json{{"offen", true}, {"nummer", nullptr}} << 0 << "" << 0 << "antworten";
        QTest::newRow("unknown number") << Json{{"offen", false}, {"nummer", 9}} << 0 << "" << 0 << "waehlen";
    }
    void gespeichert()
    {
        QFETCH(Json, wie);
        QFETCH(int, tage);
        QFETCH(QString, art);
        QFETCH(int, wege);
        QFETCH(QString, ersteAktion);
        if (!wie.is_null())
            m_gespeichert[std::to_string(m_id)] = Json{{"wie", wie}};
        const auto z = steuerung(kastenTermin(m_id, kKastenJetzt.addDays(tage).addSecs(3 * 3600)));
        z->lesenLosschicken();
        QVERIFY(ruhe(z.get()));
        QCOMPARE(z->art() ? z->art()->art() : QString(), art);
        QCOMPARE(koerper(kKastenWeg).size(), wege);
        QCOMPARE(bool(z->weg()), wege > 0);
        QCOMPARE(bool(AnreiseWege::fuer(z->termin()).wert()), wege > 0);

        for (const char* wort : {"fuss", "oepnv"}) {
            m_u->server().leeren();
            const AnreiseArt a = wort == QByteArray("fuss") ? AnreiseArt::fuss : AnreiseArt::oepnv;
            z->waehlenLosschicken(a);
            QVERIFY(ruhe(z.get()));
            QList<Json> wahl = koerper(kKastenWahl);
            QCOMPARE(wahl.size(), 1);
            QCOMPARE(json::text(wahl.first(), "action").value_or(QString()),
                     wort == QByteArray("fuss") ? ersteAktion : QStringLiteral("waehlen"));
            QCOMPARE(json::ganzzahl(wahl.first(), "nummer"), std::optional<qint64>(a.nummer()));
            QCOMPARE(z->weg()->art.art(), QString::fromLatin1(wort));
            QCOMPARE(AnreiseWege::fuer(z->termin()).wert()->art.art(), QString::fromLatin1(wort));
        }
        // The mode is kept for another box of the same appointment, and the same mode again asks nothing.
        const auto wieder = steuerung(kastenTermin(m_id, kKastenJetzt.addDays(tage).addSecs(3 * 3600)));
        QCOMPARE(wieder->art()->art(), QStringLiteral("oepnv"));
        m_u->server().leeren();
        z->waehlenLosschicken(AnreiseArt::oepnv);
        QVERIFY(ruhe(z.get()));
        QVERIFY(m_u->server().anfragen().isEmpty());
    }

    // The second choice wins even when the first route comes last.
    void neuesteGewinnt()
    {
        m_weg = [](const Json& k) {
            const QString art = json::text(k, "art").value_or(QString());
            return kastenWeg(art, art == QStringLiteral("oepnv") ? 300 : 0);
        };
        const auto z = steuerung(kastenTermin(m_id, kKastenJetzt.addDays(2)));
        z->waehlenLosschicken(AnreiseArt::oepnv);
        QVERIFY(z->laedt());
        z->waehlenLosschicken(AnreiseArt::fuss);
        QVERIFY(ruhe(z.get()));
        QCOMPARE(koerper(kKastenWeg).size(), 2);
        QVERIFY(!z->laedt());
        QCOMPARE(z->art()->art(), QStringLiteral("fuss"));
        QCOMPARE(z->weg()->art.art(), QStringLiteral("fuss"));
        QCOMPARE(AnreiseWege::fuer(z->termin()).wert()->art.art(), QStringLiteral("fuss"));
    }

    // A server without a route for this member hides the box; the others say why, and a new try may succeed.
    void abgelehnt_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<bool>("nichts");
        QTest::addColumn<int>("fehler"); // -1 none
        QTest::newRow("no appointment") << TestServer::Antwort::json(
            R"({"success":false,"message":"Termin nicht gefunden."})", 404)
                                        << true << -1;
        QTest::newRow("no participant") << TestServer::Antwort::json(
            R"({"success":false,"message":"You are not a participant"})", 403)
                                        << true << -1;
        QTest::newRow("timetable off") << TestServer::Antwort::json(R"({"success":false,"grund":"fahrplan_aus"})")
                                       << false << int(AnreiseFehler::fahrplanAus);
        QTest::newRow("start unknown") << TestServer::Antwort::json(R"({"success":false,"grund":"start_unbekannt"})")
                                       << false << int(AnreiseFehler::startUnbekannt);
        QTest::newRow("server error") << TestServer::Antwort::json(R"({"success":false,"message":"Fehler"})", 500)
                                      << false << int(AnreiseFehler::sonst);
        QTest::newRow("unreadable route") << TestServer::Antwort::json(R"({"success":true,"weg":{"art":"rakete"}})")
                                          << false << int(AnreiseFehler::sonst);
        TestServer::Antwort auflegen;
        auflegen.auflegen = true;
        QTest::newRow("no reply") << auflegen << false << int(AnreiseFehler::sonst);
    }
    void abgelehnt()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(bool, nichts);
        QFETCH(int, fehler);
        m_weg = [=](const Json&) { return antwort; };
        const auto z = steuerung(kastenTermin(m_id, kKastenJetzt.addDays(1)));
        z->waehlenLosschicken(AnreiseArt::oepnv);
        QVERIFY(ruhe(z.get()));
        QCOMPARE(z->nichts(), nichts);
        QCOMPARE(z->fehler() ? int(*z->fehler()) : -1, fehler);
        QVERIFY(!z->weg());
        QVERIFY(!AnreiseWege::fuer(z->termin()).wert());
        m_weg = [](const Json& k) { return kastenWeg(json::text(k, "art").value_or(QString())); };
        z->rechnenLosschicken();
        QVERIFY(ruhe(z.get()));
        QVERIFY(z->weg());
        QVERIFY(!z->fehler());
        QVERIFY(!z->nichts());
    }

    // A controller dropped while its route is computed leaves the stored route alone.
    void wegWaehrendRechnen()
    {
        m_weg = [](const Json& k) { return kastenWeg(json::text(k, "art").value_or(QString()), 200); };
        auto z = steuerung(kastenTermin(m_id, kKastenJetzt.addDays(1)));
        const Termin t = z->termin();
        z->waehlenLosschicken(AnreiseArt::fuss);
        QVERIFY(stillAbwarten([this] { return !m_u->server().anfragenAn(kKastenWeg).isEmpty(); }));
        z.reset();
        QVERIFY(stillAbwarten([this] { return m_u->server().ruhig(); }));
        QVERIFY(!AnreiseWege::fuer(t).wert());
    }
};

QTEST_MAIN(TestAnreiseKastenSteuerung)
#include "test_anreisekastensteuerung.moc"
