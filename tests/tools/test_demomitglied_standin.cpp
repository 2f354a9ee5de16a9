#include "Abwarten.h"
#include "FakeUhr.h"
#include "StandinServer.h"
#include "TestVertrauen.h"
#include "VollmachtEndpunkte.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiService.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/network/CircuitBreaker.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "utils/Json.h"

#include <QTest>

using namespace norvana;
using namespace norvana::standin;

// The demo members as every demo screen shows them.
class TestDemoMitgliedStandin : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<CircuitBreaker> m_breaker;
    std::unique_ptr<DeviceKeyService> m_geraete;
    std::unique_ptr<ApiService> m_api;

private slots:
    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }
    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        m_server = std::make_unique<StandinServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        m_breaker = std::make_unique<CircuitBreaker>(QStringLiteral("test"));
        m_geraete = std::make_unique<DeviceKeyService>();
        m_api = std::make_unique<ApiService>(nullptr, m_breaker.get(), m_geraete.get());
        const StandinDaten::Sitzung& s = m_server->daten().neueSitzung(VollmachtEndpunkte::kDemoMitglied, QString());
        test::abwarten(m_api->saveTokens(s.zugang, s.erneuerung, VollmachtEndpunkte::kDemoMitglied));
    }
    void cleanup()
    {
        m_api.reset();
        m_geraete.reset();
        m_breaker.reset();
        m_server.reset();
        m_uhr.reset();
        test::serverAuf({});
        Plattform::zuruecksetzen();
    }

    // The signed-in demo member has one name on every demo screen: the one the sign-in gives.
    void name_data()
    {
        QTest::addColumn<qint64>("aufgabe"); // 0: the power of attorney's request
        QTest::addColumn<QStringList>("vorname");
        QTest::addColumn<QStringList>("nachname"); // empty: vorname holds the whole name
        QTest::newRow("sick note sender") << qint64(101) << QStringList{"aufgabe", "absender", "name"} << QStringList();
        QTest::newRow("exemption applicant") << qint64(103) << QStringList{"aufgabe", "vorbelegt", "person", "vorname"}
                                             << QStringList{"aufgabe", "vorbelegt", "person", "nachname"};
        QTest::newRow("exemption account holder")
            << qint64(103) << QStringList{"aufgabe", "vorbelegt", "konto", "inhaber"} << QStringList();
        QTest::newRow("exemption household child")
            << qint64(103) << QStringList()
            << QStringList{"aufgabe", "vorbelegt", "haushalt_vorjahr", "personen", "0", "nachname"};
        QTest::newRow("power of attorney")
            << qint64(0) << QStringList{"vorbelegt", "vorname"} << QStringList{"vorbelegt", "nachname"};
    }
    void name()
    {
        QFETCH(qint64, aufgabe);
        QFETCH(QStringList, vorname);
        QFETCH(QStringList, nachname);
        const StandinDaten::Mitglied* m = m_server->daten().mitglied(VollmachtEndpunkte::kDemoMitglied);
        QVERIFY(m);
        const Json antwort =
            aufgabe ? test::abwarten(m_api->aufgaben().aufgabeLaden(aufgabe)) : m_server->vollmacht().anfrage();
        const auto lesen = [&](const QStringList& weg) {
            const Json* j = &antwort;
            for (const QString& schritt : weg) {
                bool zahl = false;
                const int i = schritt.toInt(&zahl);
                if (zahl)
                    j = j->is_array() && int(j->size()) > i ? &j->at(i) : nullptr;
                else
                    j = j->is_object() && j->contains(schritt.toStdString()) ? &j->at(schritt.toStdString()) : nullptr;
                if (!j)
                    return QStringLiteral("(missing)");
            }
            return j->is_string() ? json::q(j->get<std::string>()) : QStringLiteral("(no text)");
        };
        if (!vorname.isEmpty())
            QCOMPARE(lesen(vorname), nachname.isEmpty() ? m->name() : m->vorname);
        if (!nachname.isEmpty())
            QCOMPARE(lesen(nachname), m->nachname);
    }
};

QTEST_MAIN(TestDemoMitgliedStandin)
#include "test_demomitglied_standin.moc"
