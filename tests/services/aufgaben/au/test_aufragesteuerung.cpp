#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"

#include "services/aufgaben/au/AuFrageSteuerung.h"
#include "services/aufgaben/au/AufgabeAuSteuerung.h"
#include "utils/Json.h"

#include <QHash>
#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

class TestAuFrageSteuerung : public QObject
{
    Q_OBJECT

    static inline const QString kPfad = QStringLiteral("/api/mitglied_aufgabe/member.php");

    static Json frage(const char* schritt = "start", const char* status = "offen")
    {
        return Json{{"id", 102}, {"typ", "au_frage"}, {"status", status}, {"schritt", schritt}};
    }

    std::unique_ptr<ApiTestUmgebung> m_u;
    // The reply to each action; an action without one gets HTTP 500.
    QHash<QString, Json> m_antworten;

    QStringList aktionen() const
    {
        QStringList r;
        for (const TestServer::Anfrage& a : m_u->server().anfragenAn(kPfad)) {
            const std::optional<Json> body = json::parsen(a.body);
            r << (body ? json::text(*body, "action").value_or(QString()) : QString());
        }
        return r;
    }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_antworten.clear();
        m_u->server().antworteMit(QStringLiteral("POST"), kPfad, [this](const TestServer::Anfrage& a) {
            const std::optional<Json> body = json::parsen(a.body);
            const QString aktion = body ? json::text(*body, "action").value_or(QString()) : QString();
            if (!m_antworten.contains(aktion))
                return TestServer::Antwort::json(R"({"success":false,"message":"Serverfehler"})", 500);
            return TestServer::Antwort::json(QByteArray::fromStdString(m_antworten.value(aktion).dump()));
        });
    }
    void cleanup() { m_u.reset(); }

    // What an answer leaves: the task as the server has it, and whether a sick-note task opens.
    void antwort_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QByteArray>("geladen");
        QTest::addColumn<QStringList>("gesendet");
        QTest::addColumn<QString>("schritt");
        QTest::addColumn<bool>("fehler");
        QTest::addColumn<bool>("schon");
        QTest::addColumn<int>("krankmeldung");
        const Json art = frage("art");
        QTest::newRow("taken") << QByteArray::fromStdString(Json{{"success", true}, {"aufgabe", art}}.dump())
                               << QByteArray() << QStringList{"au_frage_antwort"} << "art" << false << false << 0;
        QTest::newRow("taken without the task")
            << QByteArray(R"({"success":true})")
            << QByteArray::fromStdString(Json{{"success", true}, {"aufgabe", art}}.dump())
            << QStringList{"au_frage_antwort", "get"} << "art" << false << false << 0;
        QTest::newRow("answered before") << QByteArray(R"({"success":false,"fehler":"schon_beantwortet"})")
                                         << QByteArray::fromStdString(
                                                Json{{"success", true}, {"aufgabe", frage("art", "erledigt")}}.dump())
                                         << QStringList{"au_frage_antwort", "get"} << "art" << false << true << 0;
        QTest::newRow("made a sick note") << QByteArray::fromStdString(Json{
            {"success", true},
            {"aufgabe", frage("art", "erledigt")},
            {"au_aufgabe", {{"id", 104}, {"typ", "krankmeldung_au"}}}}.dump())
                                          << QByteArray() << QStringList{"au_frage_antwort"} << "art" << false << false
                                          << 104;
        QTest::newRow("refused") << QByteArray(R"({"success":false,"fehler":"anderer_schritt"})") << QByteArray()
                                 << QStringList{"au_frage_antwort"} << "start" << true << false << 0;
        QTest::newRow("server error") << QByteArray() << QByteArray() << QStringList{"au_frage_antwort"} << "start"
                                      << true << false << 0;
    }
    void antwort()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QByteArray, geladen);
        QFETCH(QStringList, gesendet);
        QFETCH(QString, schritt);
        QFETCH(bool, fehler);
        QFETCH(bool, schon);
        QFETCH(int, krankmeldung);
        if (!antwort.isEmpty())
            m_antworten.insert("au_frage_antwort", Json::parse(antwort.toStdString()));
        if (!geladen.isEmpty())
            m_antworten.insert("get", Json::parse(geladen.toStdString()));
        AuFrageSteuerung s(&m_u->api(), *MitgliedAufgabe::ausJson(frage()));
        QSignalSpy oeffnen(&s, &AuFrageSteuerung::krankmeldungOeffnen);
        s.antworten(true);
        QVERIFY(s.sendet());
        // One answer at a time.
        s.antworten(false);
        QVERIFY(bisWahr([&] { return !s.sendet(); }));
        QVERIFY(m_u->ruheAbwarten());
        QCOMPARE(aktionen(), gesendet);
        QCOMPARE(s.aufgabe().schritt, schritt);
        QCOMPARE(s.fehler(), fehler);
        QCOMPARE(s.geaendert(), !fehler);
        QCOMPARE(s.schonBeantwortet(), schon);
        QCOMPARE(oeffnen.size(), krankmeldung ? 1 : 0);
        if (krankmeldung) {
            const auto neu = oeffnen.first().first().value<MitgliedAufgabe>();
            QCOMPARE(neu.id, krankmeldung);
            std::unique_ptr<AufgabeAuSteuerung> au(s.krankmeldung(neu));
            QCOMPARE(au->aufgabe().id, krankmeldung);
        }
    }

    // The way back to a sick-note task made earlier loads it first.
    void zurKrankmeldung_data()
    {
        QTest::addColumn<bool>("gefunden");
        QTest::newRow("loaded") << true;
        QTest::newRow("not loaded") << false;
    }
    void zurKrankmeldung()
    {
        QFETCH(bool, gefunden);
        if (gefunden)
            m_antworten.insert("get",
                               Json{{"success", true},
                                    {"aufgabe", {{"id", 104}, {"typ", "krankmeldung_au"}, {"schritt", "p1_arzt"}}}});
        Json erledigt = frage("art", "erledigt");
        erledigt["antwort_krank"] = true;
        erledigt["au_aufgabe_id"] = 104;
        AuFrageSteuerung s(&m_u->api(), *MitgliedAufgabe::ausJson(erledigt));
        QSignalSpy oeffnen(&s, &AuFrageSteuerung::krankmeldungOeffnen);
        s.zurKrankmeldung();
        QVERIFY(bisWahr([&] { return !s.sendet(); }));
        QVERIFY(m_u->ruheAbwarten());
        QCOMPARE(aktionen(), QStringList{"get"});
        QCOMPARE(oeffnen.size(), gefunden ? 1 : 0);
        QCOMPARE(s.fehler(), !gefunden);
    }
};

QTEST_GUILESS_MAIN(TestAuFrageSteuerung)
#include "test_aufragesteuerung.moc"
