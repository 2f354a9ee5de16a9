#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "services/termine/AnreiseBeantwortet.h"
#include "services/termine/AnreiseWegSteuerung.h"
#include "services/termine/TerminService.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kWegPfad = QStringLiteral("/api/termin_anreise/frage.php");
const QString kListePfad = QStringLiteral("/api/termine/my_termine.php");

Json wegJson(qint64 id, const char* wie)
{
    Json optionen = Json::array();
    for (const char* w : {"oepnv", "fuss", "auto"})
        optionen.push_back(Json{{"wert", w}, {"text", w}});
    return Json{
        {"success", true},
        {"termin_id", id},
        {"sprache", "de"},
        {"wie", wie},
        {"aenderbar", true},
        {"optionen", optionen},
        {"weg", Json{{"art", wie},
                     {"titel", "Ihr Weg"},
                     {"zeilen", Json::array({Json{{"icon", "🚶"}, {"text", "zum Eingang"}, {"am_ziel", true}}})}}},
        {"texte", Json{{"wie_wechseln", "Lieber anders?"}}}};
}

AnreiseWegHinweis hinweis(qint64 id)
{
    return *AnreiseWegHinweis::ausJson(Json{{"termin_id", id},
                                            {"gesendet_am", "2026-03-02 09:00:00"},
                                            {"titel", "Jobcenter Mitte"},
                                            {"termin_date", "2026-03-03 10:30:00"},
                                            {"titel_weg", "Ihr Weg"}});
}

} // namespace

// The prepared route's mode change and map, without a view.
class TestAnreiseWegSteuerung : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<TerminService> m_dienst;

    bool ruhe(const AnreiseWegSteuerung* z = nullptr)
    {
        return stillAbwarten([&] { return (!z || z->laufend() == 0) && m_u->server().ruhig(); });
    }
    std::unique_ptr<AnreiseWegSteuerung> steuerung()
    {
        return std::make_unique<AnreiseWegSteuerung>(hinweis(812), *AnreiseLinkWeg::ausJson(wegJson(812, "oepnv")),
                                                     m_dienst.get());
    }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_dienst = std::make_unique<TerminService>(&m_u->api(), &m_u->geraete());
    }
    void cleanup()
    {
        QVERIFY(ruhe());
        m_dienst.reset();
        m_u.reset();
    }

    void wechseln_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<QString>("ergebnis"); // neu, gesperrt, fehler
        QTest::newRow("new route") << TestServer::Antwort::json(json::schreiben(wegJson(812, "fuss"))) << "neu";
        QTest::newRow("409") << TestServer::Antwort::json(R"({"success":false})", 409) << "gesperrt";
        QTest::newRow("404") << TestServer::Antwort::json(R"({"success":false})", 404) << "gesperrt";
        QTest::newRow("500") << TestServer::Antwort::json(R"({"success":false})", 500) << "fehler";
        TestServer::Antwort auflegen;
        auflegen.auflegen = true;
        QTest::newRow("no reply") << auflegen << "fehler";
    }
    void wechseln()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(QString, ergebnis);
        m_u->server().antworte(QStringLiteral("POST"), kWegPfad, antwort);
        const auto z = steuerung();
        QSignalSpy neu(z.get(), &AnreiseWegSteuerung::neuerWeg);
        const int vorher = anreiseBeantwortet().wert();
        // The mode in force sends nothing.
        z->wechselnLosschicken(QStringLiteral("oepnv"));
        QVERIFY(!z->rechnet());
        z->wechselnLosschicken(QStringLiteral("fuss"));
        QCOMPARE(z->rechnet(), std::optional<QString>(QStringLiteral("fuss")));
        QVERIFY(!z->wechselnErlaubt());
        z->wechselnLosschicken(QStringLiteral("auto"));
        QVERIFY(ruhe(z.get()));
        QCOMPARE(m_u->server().anfragenAn(kWegPfad).size(), 1);
        QVERIFY(!z->rechnet());
        QCOMPARE(z->gesperrt(), ergebnis == QLatin1String("gesperrt"));
        QCOMPARE(z->fehler(), ergebnis == QLatin1String("fehler"));
        QCOMPARE(z->wechselnErlaubt(), ergebnis != QLatin1String("gesperrt"));
        const bool istNeu = ergebnis == QLatin1String("neu");
        QCOMPARE(neu.size(), istNeu ? 1 : 0);
        QCOMPARE(z->weg().wie, std::optional<QString>(istNeu ? QStringLiteral("fuss") : QStringLiteral("oepnv")));
        QCOMPARE(anreiseBeantwortet().wert(), vorher + (istNeu ? 1 : 0));
    }

    // The map needs the appointment: found, it comes with karteBereit; missing, the error shows.
    void karte_data()
    {
        QTest::addColumn<bool>("gefunden");
        QTest::newRow("found") << true;
        QTest::newRow("missing") << false;
    }
    void karte()
    {
        QFETCH(bool, gefunden);
        Json termine = Json::array();
        if (gefunden)
            termine.push_back(Json{{"id", 812},
                                   {"title", "Jobcenter Mitte"},
                                   {"termin_date", "2026-03-03 10:30:00"},
                                   {"duration_minutes", 60},
                                   {"created_by", 12},
                                   {"status", "scheduled"}});
        m_u->server().antworte(
            QStringLiteral("GET"), kListePfad,
            TestServer::Antwort::json(json::schreiben(Json{{"success", true}, {"termine", termine}})));
        const auto z = steuerung();
        QSignalSpy bereit(z.get(), &AnreiseWegSteuerung::karteBereit);
        z->karteLosschicken();
        QVERIFY(z->karteLaedt());
        z->karteLosschicken();
        QVERIFY(ruhe(z.get()));
        QVERIFY(!z->karteLaedt());
        QCOMPARE(m_u->server().anfragenAn(kListePfad).size(), 1);
        QCOMPARE(bereit.size(), gefunden ? 1 : 0);
        if (gefunden)
            QCOMPARE(bereit.first().at(0).value<Termin>().id, 812);
        QCOMPARE(z->fehler(), !gefunden);
    }
};

QTEST_GUILESS_MAIN(TestAnreiseWegSteuerung)
#include "test_anreisewegsteuerung.moc"
