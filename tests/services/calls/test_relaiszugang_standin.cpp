#include "Abwarten.h"
#include "FakeDeviceInfoProvider.h"
#include "FakeKonnektivitaet.h"
#include "FakeStromquelle.h"
#include "FakeUhr.h"
#include "StandinServer.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "models/account/AnmeldeAntwort.h"
#include "services/api/ApiKonto.h"
#include "services/api/ApiService.h"
#include "services/calls/Relaiszugang.h"
#include "services/network/CircuitBreaker.h"
#include "services/network/HttpClientFactory.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"

#include <QTest>

using namespace norvana;

// The relay credentials against the local stand-in of the association's server.
class TestRelaiszugangStandin : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<standin::StandinServer> m_server;
    std::unique_ptr<CircuitBreaker> m_breaker;
    std::unique_ptr<DeviceKeyService> m_geraet;
    std::unique_ptr<ApiService> m_api;

private slots:
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void cleanup()
    {
        m_api.reset();
        m_geraet.reset();
        m_breaker.reset();
        m_server.reset();
        m_uhr.reset();
        test::serverAuf({});
        Plattform::zuruecksetzen();
    }

    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }

    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        m_server = std::make_unique<standin::StandinServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        Plattform::setze<DeviceInfoProvider>(std::make_shared<test::FakeDeviceInfoProvider>());
        auto akku = std::make_shared<test::FakeStromquelle>();
        akku->stand = 60;
        Plattform::setze<Stromquelle>(akku);
        Plattform::setze<Konnektivitaet>(std::make_shared<test::FakeKonnektivitaet>());
        m_breaker = std::make_unique<CircuitBreaker>();
        m_geraet = std::make_unique<DeviceKeyService>();
        m_api = std::make_unique<ApiService>(HttpClientFactory::createPinnedHttpClient(), m_breaker.get(),
                                             m_geraet.get());
        QVERIFY(test::abwarten(m_api->initialize()));
    }

    void ohneAnmeldung()
    {
        Relaiszugang z(m_api.get());
        const RelaisAuskunft a = test::abwarten(z._getIceServers());
        QCOMPARE(a.fehler, QStringLiteral("NICHT_ANGEMELDET"));
    }

    void angemeldet()
    {
        const ApiErgebnis<AnmeldeAntwort> anmeldung =
            test::abwarten(m_api->konto().anmeldungAnfordern(QStringLiteral("M10001")));
        QVERIFY(anmeldung && anmeldung->art == AnmeldeAntwort::Art::freigegeben && anmeldung->freigabe.freigabe);
        const AnmeldeFreigabe& freigabe = *anmeldung->freigabe.freigabe;
        test::abwarten(m_api->saveTokens(freigabe.token, freigabe.refreshToken, "M10001"));
        Relaiszugang z(m_api.get());
        const RelaisAuskunft a = test::abwarten(z._getIceServers());
        QVERIFY2(a.fehler.isEmpty(), qPrintable(a.fehler));
        QVERIFY(a.iceServers.size() >= 2);
        const QVariantMap relais = a.iceServers.last().toMap();
        QVERIFY(relais.value(QStringLiteral("urls")).toString().startsWith(QLatin1String("turn:")));
        QVERIFY(relais.value(QStringLiteral("username")).toString().endsWith(QLatin1String(":M10001")));
        QVERIFY(!relais.value(QStringLiteral("credential")).toString().isEmpty());
        QCOMPARE(z.iceCacheBis(), m_uhr->jetztZeit().addSecs(77760));
    }
};

QTEST_GUILESS_MAIN(TestRelaiszugangStandin)
#include "test_relaiszugang_standin.moc"
