#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "services/termine/AlleinAntwortSteuerung.h"
#include "services/termine/AlleinFrageBeantwortet.h"
#include "services/termine/AlleinFragenSteuerung.h"
#include "services/termine/TerminService.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kAlleinFragenPfad = QStringLiteral("/api/termin_allein/mitglied.php");

Termin gefragt(qint64 id)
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

// The attendance pop-up's questions without a view: it is through only when every answer is.
class TestAlleinFragenSteuerung : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<TerminService> m_dienst;

    bool ruhe(const AlleinFragenSteuerung& z)
    {
        return stillAbwarten([&] {
            for (const Termin& t : z.fragen())
                if (z.antworten()->stand(t.schluessel()).beschaeftigt)
                    return false;
            return m_u->server().ruhig();
        });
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
        m_dienst.reset();
        m_u.reset();
    }

    void zweiFragen()
    {
        AlleinFragenSteuerung z(m_dienst.get());
        z.setzen({gefragt(601), gefragt(602)});
        QSignalSpy fertig(&z, &AlleinFragenSteuerung::fertig);
        const int vorher = alleinFrageBeantwortet().wert();
        // A failed answer leaves its question open.
        m_u->server().antworte(QStringLiteral("POST"), kAlleinFragenPfad, TestServer::Antwort::json("{}", 500));
        z.antworten()->losschicken(z.fragen()[0], 1);
        QVERIFY(ruhe(z));
        QCOMPARE(z.beantwortet(), 0);
        m_u->server().antworte(QStringLiteral("POST"), kAlleinFragenPfad,
                               TestServer::Antwort::json(R"({"success":true})"));
        z.antworten()->losschicken(z.fragen()[0], 1);
        QVERIFY(ruhe(z));
        QCOMPARE(z.beantwortet(), 1);
        QCOMPARE(alleinFrageBeantwortet().wert(), vorher + 1);
        m_u->uhr().vorspulen(AlleinFragenSteuerung::schliessenNachMs);
        QCOMPARE(fertig.size(), 0);
        z.antworten()->losschicken(z.fragen()[1], 2, QStringLiteral("krankheit"));
        QVERIFY(bisWahr([&] { return z.beantwortet() == 2; }));
        QCOMPARE(alleinFrageBeantwortet().wert(), vorher + 2);
        m_u->uhr().vorspulen(AlleinFragenSteuerung::schliessenNachMs - 1);
        QCOMPARE(fertig.size(), 0);
        m_u->uhr().vorspulen(1);
        QVERIFY(bisWahr([&] { return fertig.size() == 1; }));
        QVERIFY(ruhe(z));
        QCOMPARE(m_u->server().anfragenAn(kAlleinFragenPfad).size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestAlleinFragenSteuerung)
#include "test_alleinfragensteuerung.moc"
