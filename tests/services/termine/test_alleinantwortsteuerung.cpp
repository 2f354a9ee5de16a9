#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "services/termine/AlleinAntwortSteuerung.h"
#include "services/termine/AlleinFrage.h"
#include "services/termine/TerminService.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kAlleinPfad = QStringLiteral("/api/termin_allein/mitglied.php");

Termin alleinTermin(qint64 id)
{
    return Termin::ausJson(Json{{"id", id},
                                {"title", "Hausarzt"},
                                {"termin_date", "2026-03-02 08:00:00"},
                                {"duration_minutes", 30},
                                {"created_by", 12},
                                {"status", "scheduled"},
                                {"feedback_status", "offen"},
                                {"mitglied_gefragt_am", "2026-03-02 09:00:00"},
                                {"braucht_mich", false}});
}

} // namespace

// The attendance answers without any view: what each outcome leaves.
class TestAlleinAntwortSteuerung : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<TerminService> m_dienst;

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
        m_dienst.reset();
        m_u.reset();
    }

    void ausgaenge_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<QString>("entschieden"); // of the recorded answer; empty for none
        QTest::addColumn<bool>("fertig");
        QTest::newRow("notiert, ohne Stand") << 200 << QByteArray(R"({"success":true})") << int(AlleinErgebnis::notiert)
                                             << QStringLiteral("nicht_wahrgenommen") << true;
        QTest::newRow("schon entschieden")
            << 409 << QByteArray(R"({"success":false,"fehler":"schon_entschieden","feedback_status":"wahrgenommen"})")
            << int(AlleinErgebnis::schonEntschieden) << QStringLiteral("wahrgenommen") << true;
        QTest::newRow("nicht gefragt") << 409 << QByteArray(R"({"success":false,"fehler":"nicht_gefragt"})")
                                       << int(AlleinErgebnis::nichtFuerMich) << QString() << true;
        QTest::newRow("Serverfehler") << 500 << QByteArray("{}") << int(AlleinErgebnis::fehler) << QString() << false;
    }
    void ausgaenge()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, ergebnis);
        QFETCH(QString, entschieden);
        QFETCH(bool, fertig);
        static qint64 id = 500;
        ++id;
        const Termin t = alleinTermin(id);
        m_u->server().antworte(QStringLiteral("POST"), kAlleinPfad, TestServer::Antwort::json(body, status));
        AlleinAntwortSteuerung steuerung(m_dienst.get());
        int fertigGerufen = 0;
        bool warBeschaeftigt = false;
        steuerung.setFertig([&](const Termin& termin) -> QCoro::Task<> {
            ++fertigGerufen;
            // Still busy while the completion runs: a second answer waits for it.
            warBeschaeftigt = steuerung.stand(termin.schluessel()).beschaeftigt;
            co_return;
        });
        QSignalSpy beantwortet(&steuerung, &AlleinAntwortSteuerung::beantwortet);
        steuerung.losschicken(t, 2, QStringLiteral("krankheit"));
        QVERIFY(steuerung.stand(t.schluessel()).beschaeftigt);
        // A second answer while the first is on its way sends nothing.
        steuerung.losschicken(t, 1);
        QVERIFY(bisWahr([&] { return steuerung.laufend() == 0; }));
        QVERIFY(m_u->ruheAbwarten());
        QCOMPARE(m_u->server().anfragenAn(kAlleinPfad).size(), 1);
        QCOMPARE(beantwortet.size(), 1);
        QCOMPARE(beantwortet.first().at(1).value<AlleinErgebnis>(), AlleinErgebnis(ergebnis));
        const AlleinAntwortStand stand = steuerung.stand(t.schluessel());
        QVERIFY(!stand.beschaeftigt);
        QCOMPARE(stand.antwort ? stand.antwort->entschieden.value_or(QString()) : QString(), entschieden);
        QCOMPARE(fertigGerufen, fertig ? 1 : 0);
        QCOMPARE(warBeschaeftigt, fertig);
        QCOMPARE(alleinNichtFuerMich().enthaelt(t.schluessel()), ergebnis == int(AlleinErgebnis::nichtFuerMich));
    }
};

QTEST_GUILESS_MAIN(TestAlleinAntwortSteuerung)
#include "test_alleinantwortsteuerung.moc"
