#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "services/termine/AnreiseHinweisSteuerung.h"
#include "services/termine/TerminService.h"

#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kHinweisPfad = QStringLiteral("/api/termin_anreise/frage.php");

Json reiseStand(bool offen)
{
    return Json{{"offen", offen}, {"optionen", Json::array({Json{{"wert", "oepnv"}, {"text", "Bus"}}})}};
}

Json offeneFrage(qint64 id, bool offen)
{
    return Json{{"termin_id", id},
                {"titel", "Jobcenter Mitte"},
                {"termin_date", "2026-03-03 10:30:00"},
                {"sprache", "de"},
                {"texte", Json{{"titel", "Wie kommen Sie hin?"}}},
                {"wie", reiseStand(offen)}};
}

Json wegHinweis(qint64 id)
{
    return Json{{"termin_id", id},
                {"gesendet_am", "2026-03-02 09:00:00"},
                {"titel", "Jobcenter Mitte"},
                {"termin_date", "2026-03-03 10:30:00"}};
}

Json vorbereiteterWeg(qint64 id)
{
    return Json{
        {"success", true},
        {"termin_id", id},
        {"sprache", "de"},
        {"wie", "fuss"},
        {"aenderbar", true},
        {"optionen", Json::array()},
        {"weg", Json{{"art", "fuss"},
                     {"titel", "Ihr Weg"},
                     {"zeilen", Json::array({Json{{"icon", "🚶"}, {"text", "zum Eingang"}, {"am_ziel", true}}})}}}};
}

} // namespace

// What the travel pop-ups get to show, without a view.
class TestAnreiseHinweisSteuerung : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<TerminService> m_dienst;
    int m_wegAbrufe = 0;

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_dienst = std::make_unique<TerminService>(&m_u->api(), &m_u->geraete());
        m_wegAbrufe = 0;
        m_u->server().antworteMit(QStringLiteral("POST"), kHinweisPfad, [this](const TestServer::Anfrage& a) {
            const Json k = json::parsen(a.body).value_or(Json());
            if (json::text(k, "action") == QStringLiteral("offen"))
                return TestServer::Antwort::json(
                    json::schreiben(Json{{"success", true},
                                         {"fragen", Json::array({offeneFrage(811, true), offeneFrage(812, false)})},
                                         {"wege", Json::array({wegHinweis(821), wegHinweis(822)})}}));
            ++m_wegAbrufe;
            // The second route does not come.
            if (json::ganzzahl(k, "termin_id") == 822)
                return TestServer::Antwort::json(R"({"success":false})", 500);
            return TestServer::Antwort::json(json::schreiben(vorbereiteterWeg(821)));
        });
    }
    void cleanup()
    {
        QVERIFY(m_u->ruheAbwarten());
        m_dienst.reset();
        m_u.reset();
    }

    // Only open questions; each route once, a failed one again on the next run.
    void reihenfolge()
    {
        {
            AnreiseHinweisSteuerung z(m_dienst.get());
            QVERIFY(abwarten(z.laden()));
            QCOMPARE(z.fragen().size(), 1);
            QCOMPARE(z.fragen().first().terminId, 811);
            const auto erster = abwarten(z.naechsterWeg());
            QVERIFY(erster);
            QCOMPARE(erster->first.terminId, 821);
            QCOMPARE(erster->second.terminId, 821);
            QVERIFY(!abwarten(z.naechsterWeg()));
            QCOMPARE(m_wegAbrufe, 2);
        }
        AnreiseHinweisSteuerung z(m_dienst.get());
        QVERIFY(abwarten(z.laden()));
        QVERIFY(!abwarten(z.naechsterWeg()));
        QCOMPARE(m_wegAbrufe, 3);
    }

    void serverSchweigt()
    {
        m_u->server().antworte(QStringLiteral("POST"), kHinweisPfad, TestServer::Antwort::json("{}", 500));
        AnreiseHinweisSteuerung z(m_dienst.get());
        QVERIFY(!abwarten(z.laden()));
        QVERIFY(z.fragen().isEmpty());
        QVERIFY(!abwarten(z.naechsterWeg()));
    }
};

QTEST_GUILESS_MAIN(TestAnreiseHinweisSteuerung)
#include "test_anreisehinweissteuerung.moc"
