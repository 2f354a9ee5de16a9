#include "Abwarten.h"
#include "ApiTestFall.h"
#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "models/anfrage/AnfrageAntwort.h"
#include "models/aufgaben/AufgabeRueckmeldung.h"
#include "models/aufgaben/AufgabenListe.h"
#include "services/api/ApiAnfragen.h"

#include <QTest>

using namespace norvana;
using test::ApiAntwortArt;
using test::ApiAufruf;
using test::ApiTestUmgebung;
using test::TestServer;
using A = ApiService;

namespace {

const char* const anfrErgo = "/api/ergo_anfrage/mitglied.php";
const char* const anfrRad = "/api/rad_anfrage/mitglied.php";
const char* const anfrHm = "/api/hm_folge/mitglied.php";

const char* anfrStandText(AnfrageAntwort::Stand s)
{
    switch (s) {
    case AnfrageAntwort::Stand::angenommen:
        return "angenommen";
    case AnfrageAntwort::Stand::veraltet:
        return "veraltet";
    case AnfrageAntwort::Stand::abgelehnt:
        break;
    }
    return "abgelehnt";
}

// What the table compares: the reading of the reply, the task's id, the message.
QCoro::Task<Json> anfrGelesen(QCoro::Task<ApiErgebnis<AnfrageAntwort>> t)
{
    return test::alsJson(std::move(t), [](const ApiErgebnis<AnfrageAntwort>& e) {
        if (!e)
            return Json{{"kein", true}, {"meldung", json::s(e.meldung())}};
        Json j{{"stand", anfrStandText(e->stand)}, {"aufgabe", e->aufgabe ? Json(e->aufgabe->id) : Json()}};
        if (e->fehler)
            j["fehler"] = json::s(*e->fehler);
        if (e->mb)
            j["mb"] = *e->mb;
        if (!e.meldung().isEmpty())
            j["meldung"] = json::s(e.meldung());
        return j;
    });
}

QCoro::Task<Json> anfrListe(QCoro::Task<ApiErgebnis<AufgabenListe>> t)
{
    return test::alsJson(std::move(t), [](const ApiErgebnis<AufgabenListe>& e) {
        if (!e)
            return Json{{"kein", true}, {"meldung", json::s(e.meldung())}};
        return Json{{"offen", e->offen.size()}, {"zaehler", e->zaehler}};
    });
}

AufgabeEingaben anfrEingaben()
{
    // Fields that name action, id or step are overwritten in their place.
    return AufgabeEingaben().zahl("a", 1).zahl("id", 99).text("schritt", "alt").text("action", "x").text("z", "y");
}

} // namespace

class TestApiAnfragen : public test::ApiTestFall
{
    Q_OBJECT

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void anfragen_data()
    {
        QTest::addColumn<ApiAufruf>("aufruf");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QByteArray>("body");
        auto zeile = [](const char* name, ApiAufruf a, const char* p, const QByteArray& b) {
            QTest::newRow(name) << a << QString(p) << b;
        };
        zeile(
            "ergo list", [](A& a) { return anfrListe(a.anfragen().liste(Anfrageart::ergo)); }, anfrErgo,
            R"({"action":"liste"})");
        zeile(
            "ergo", [](A& a) { return anfrGelesen(a.anfragen().laden(Anfrageart::ergo, 8)); }, anfrErgo,
            R"({"action":"get","id":8})");
        zeile(
            "ergo answer",
            [](A& a) { return anfrGelesen(a.anfragen().antworten(Anfrageart::ergo, 8, "s2", anfrEingaben())); },
            anfrErgo, R"({"a":1,"id":8,"schritt":"s2","action":"antwort","z":"y"})");
        zeile(
            "ergo copy revoked", [](A& a) { return anfrGelesen(a.anfragen().voKopieWiderrufen(8)); }, anfrErgo,
            R"({"action":"vo_kopie_widerrufen","id":8})");
        zeile(
            "radiology list", [](A& a) { return anfrListe(a.anfragen().liste(Anfrageart::rad)); }, anfrRad,
            R"({"action":"liste"})");
        zeile(
            "radiology", [](A& a) { return anfrGelesen(a.anfragen().laden(Anfrageart::rad, 9)); }, anfrRad,
            R"({"action":"get","id":9})");
        zeile(
            "radiology answer",
            [](A& a) { return anfrGelesen(a.anfragen().antworten(Anfrageart::rad, 9, "s3", AufgabeEingaben())); },
            anfrRad, R"({"action":"antwort","id":9,"schritt":"s3"})");
        zeile(
            "prescription list", [](A& a) { return anfrListe(a.anfragen().liste(Anfrageart::hm)); }, anfrHm,
            R"({"action":"liste"})");
        zeile(
            "prescription", [](A& a) { return anfrGelesen(a.anfragen().laden(Anfrageart::hm, 3)); }, anfrHm,
            R"({"action":"get","id":3})");
        zeile(
            "prescription answer",
            [](A& a) {
                return anfrGelesen(a.anfragen().antworten(Anfrageart::hm, 3, "s4", AufgabeEingaben("k", "v")));
            },
            anfrHm, R"({"k":"v","action":"antwort","id":3,"schritt":"s4"})");
    }
    void anfragen()
    {
        QFETCH(ApiAufruf, aufruf);
        QFETCH(QString, pfad);
        QFETCH(QByteArray, body);
        // How the reply reads is antwortLesen's business.
        test::abwarten(aufruf(m_u->api()));
        ApiTestUmgebung::anfragePruefen(m_u->einzigeAnfrage(), QStringLiteral("POST"), pfad, body);
        m_u->logPruefen({});
    }

    // How a reply reads: taken, stale or refused, with the task only when it is one of the kind.
    void antwortLesen_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QByteArray>("erwartet");
        const int e = int(Anfrageart::ergo), r = int(Anfrageart::rad), h = int(Anfrageart::hm);
        QTest::newRow("taken with its task")
            << e << QByteArray(R"({"success":true,"aufgabe":{"id":4,"typ":"ergo_praxis"}})")
            << QByteArray(R"({"stand":"angenommen","aufgabe":4})");
        QTest::newRow("no typ is the kind's")
            << r << QByteArray(R"({"aufgabe":{"id":5}})") << QByteArray(R"({"stand":"angenommen","aufgabe":5})");
        QTest::newRow("a task of another kind is none")
            << h << QByteArray(R"({"success":true,"aufgabe":{"id":6,"typ":"ergo_praxis"}})")
            << QByteArray(R"({"stand":"angenommen","aufgabe":null})");
        QTest::newRow("answered already")
            << e << QByteArray(R"({"success":false,"fehler":"schon_beantwortet","aufgabe":{"id":4}})")
            << QByteArray(R"({"stand":"veraltet","aufgabe":4,"fehler":"schon_beantwortet"})");
        QTest::newRow("at another step") << h << QByteArray(R"({"success":false,"fehler":"anderer_schritt"})")
                                         << QByteArray(
                                                R"({"stand":"veraltet","aufgabe":null,"fehler":"anderer_schritt"})");
        QTest::newRow("refused with its message")
            << r << QByteArray(R"({"success":false,"fehler":"x","message":"Nein"})")
            << QByteArray(R"({"stand":"abgelehnt","aufgabe":null,"fehler":"x","meldung":"Nein"})");
        QTest::newRow("an upload refused with its limit")
            << h << QByteArray(R"({"success":false,"fehler":" datei_zu_gross ","mb":"12"})")
            << QByteArray(R"({"stand":"abgelehnt","aufgabe":null,"fehler":"datei_zu_gross","mb":12})");
        QTest::newRow("success as text is not false")
            << e << QByteArray(R"({"success":"false"})") << QByteArray(R"({"stand":"angenommen","aufgabe":null})");
    }
    void antwortLesen()
    {
        QFETCH(int, art);
        QFETCH(QByteArray, antwort);
        QFETCH(QByteArray, erwartet);
        const Anfrageart a = Anfrageart(art);
        const char* pfad = a == Anfrageart::ergo ? anfrErgo : a == Anfrageart::rad ? anfrRad : anfrHm;
        m_u->antworte(pfad, TestServer::Antwort::json(antwort));
        m_u->ergebnisPruefen(
            [a](A& api) { return anfrGelesen(api.anfragen().antworten(a, 4, "f1", AufgabeEingaben())); }, 0, erwartet);
    }

    // Each kind, each kind of failure: a refusal with the kind's failure text.
    void fehler_data()
    {
        QTest::addColumn<ApiAufruf>("aufruf");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<qint64>("fristMs");
        QTest::addColumn<QByteArray>("erwartet");
        QTest::addColumn<QString>("log");

        struct Sender
        {
            const char* name;
            ApiAufruf aufruf;
            const char* pfad;
            const char* logPraefix;
            const char* meldung;
        };
        const Sender sender[] = {
            {"ergo", [](A& a) { return anfrGelesen(a.anfragen().laden(Anfrageart::ergo, 1)); }, anfrErgo,
             "[W] [ERGO] Ergo-Anfrage (get): ", "Ergo-Anfrage failed"},
            {"radiology", [](A& a) { return anfrGelesen(a.anfragen().laden(Anfrageart::rad, 1)); }, anfrRad,
             "[W] [RAD] Radiologie-Anfrage (get): ", "Radiologie-Anfrage failed"},
            {"prescription", [](A& a) { return anfrGelesen(a.anfragen().antworten(Anfrageart::hm, 1, "s", {})); },
             anfrHm, "[W] [HMF] Folgeverordnung (antwort): ", "Folgeverordnung failed"},
        };
        using U = ApiTestUmgebung;
        for (const Sender& s : sender) {
            const QByteArray gescheitert =
                test::jsonText(Json{{"stand", "abgelehnt"}, {"aufgabe", nullptr}, {"meldung", s.meldung}});
            const QString log = QString::fromUtf8(s.logPraefix);
            auto zeile = [&](const char* fall, ApiAntwortArt art, qint64 frist, const QByteArray& e, const QString& l) {
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(s.name, fall)))
                    << s.aufruf << QString(s.pfad) << U::antwort(art) << frist << e << l;
            };
            zeile("array", ApiAntwortArt::jsonArray, 0,
                  R"({"stand":"abgelehnt","aufgabe":null,"meldung":"Unerwartete Antwort"})", "");
            zeile("HTML", ApiAntwortArt::html200, 0, gescheitert, log + QStringLiteral("FormatFehler"));
            zeile("409 object as it came", ApiAntwortArt::json409, 0,
                  R"({"stand":"abgelehnt","aufgabe":null,"meldung":"Konflikt"})", "");
            zeile("500 HTML", ApiAntwortArt::html500, 0, gescheitert, log + QStringLiteral("FormatFehler"));
            zeile("time-out", ApiAntwortArt::haengen, 30000, gescheitert, log + QStringLiteral("ZeitUeberschreitung"));
        }
        // A list that cannot be read is no list.
        QTest::newRow("list refused") << ApiAufruf([](A& a) { return anfrListe(a.anfragen().liste(Anfrageart::rad)); })
                                      << QString(anfrRad) << U::antwort(ApiAntwortArt::json409) << qint64(0)
                                      << QByteArray(R"({"kein":true,"meldung":"Konflikt"})") << QString();
    }
    void fehler()
    {
        QFETCH(ApiAufruf, aufruf);
        QFETCH(QString, pfad);
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(qint64, fristMs);
        QFETCH(QByteArray, erwartet);
        QFETCH(QString, log);
        m_u->antworte(pfad, antwort);
        m_u->ergebnisPruefen(aufruf, fristMs, erwartet);
        if (QTest::currentTestFailed())
            return;
        m_u->logPruefen(log);
        // Only the type: the line ends there.
        for (const QString& z : m_u->logZeilen())
            if (!log.isEmpty() && z.startsWith(log))
                QVERIFY2(!z.mid(log.size()).contains(QLatin1Char(' ')), qPrintable(z));
    }
};

QTEST_MAIN(TestApiAnfragen)
#include "test_apianfragen.moc"
