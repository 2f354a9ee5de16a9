#include "Abwarten.h"
#include "FakeDeviceInfoProvider.h"
#include "FakeKonnektivitaet.h"
#include "FakeStromquelle.h"
#include "FakeUhr.h"
#include "StandinServer.h"
#include "TestVertrauen.h"
#include "models/Rueckmeldung.h"
#include "models/account/AnmeldeAntwort.h"
#include "models/account/Dokumente.h"
#include "models/account/Erledigt.h"
#include "models/account/GeraeteAntwort.h"
#include "models/account/KontoDaten.h"
#include "models/account/PersoenlicheDaten.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiBerichte.h"
#include "services/api/ApiKonto.h"
#include "services/api/ApiService.h"
#include "services/api/RechnerVerlaufKlient.h"
#include "services/network/CircuitBreaker.h"
#include "services/network/HttpClientFactory.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;

// The client against the local stand-in of the association's server.
class TestApiServiceStandin : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<standin::StandinServer> m_server;
    std::unique_ptr<CircuitBreaker> m_breaker;
    std::unique_ptr<DeviceKeyService> m_geraet;
    std::unique_ptr<ApiService> m_api;

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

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
        m_api =
            std::make_unique<ApiService>(HttpClientFactory::createPinnedHttpClient(), m_breaker.get(), m_geraet.get());

        // A first start: the device registers, no tokens yet.
        QVERIFY(test::abwarten(m_api->initialize()));
        QVERIFY(m_geraet->deviceKey());
        QCOMPARE(m_api->token(), std::nullopt);

        const ApiErgebnis<AnmeldeAntwort> anmeldung =
            test::abwarten(m_api->konto().anmeldungAnfordern(QStringLiteral("M10001")));
        QVERIFY(anmeldung && anmeldung->art == AnmeldeAntwort::Art::freigegeben && anmeldung->freigabe.freigabe);
        const AnmeldeFreigabe& freigabe = *anmeldung->freigabe.freigabe;
        test::abwarten(m_api->saveTokens(freigabe.token, freigabe.refreshToken, "M10001"));
    }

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

    void profilAendern()
    {
        const ApiErgebnis<Rueckmeldung> antwort =
            test::abwarten(m_api->konto().profilSpeichern({.mitgliedernummer = "M10001",
                                                           .vorname = "Anne",
                                                           .nachname = "Beispiel",
                                                           .strasse = "Lindenweg",
                                                           .hausnummer = "4",
                                                           .plz = "50667",
                                                           .ort = "Köln",
                                                           .telefonMobil = "",
                                                           .telefonFix = ""}));
        QVERIFY(antwort && antwort->erfolg);
        QCOMPARE(antwort->meldung, std::optional<QString>(QStringLiteral("Profil gespeichert.")));
        const ApiErgebnis<PersoenlicheDaten> profil =
            test::abwarten(m_api->konto().persoenlicheDaten(QStringLiteral("M10001")));
        QVERIFY(profil);
        QCOMPARE(profil->vorname, QStringLiteral("Anne"));
        QCOMPARE(profil->ort, QStringLiteral("Köln"));

        const ApiErgebnis<Rueckmeldung> leer =
            test::abwarten(m_api->konto().profilSpeichern({.mitgliedernummer = "M10001"}));
        QVERIFY(leer);
        QVERIFY(!leer->erfolg);
    }

    void emailAendern()
    {
        ApiErgebnis<Rueckmeldung> a =
            test::abwarten(m_api->konto().emailAendern("M10001", "anne@example.org", "geheim"));
        QVERIFY(a && a->erfolg);
        a = test::abwarten(m_api->konto().emailAendern("M10001", "kein-at", "geheim"));
        QVERIFY(a && !a->erfolg);
        QCOMPARE(a->meldung, std::optional<QString>(QStringLiteral("Ungültige E-Mail-Adresse.")));
        const ApiErgebnis<KontoDaten> konto = test::abwarten(m_api->konto().kontoDaten(QStringLiteral("M10001")));
        QVERIFY(konto);
        QCOMPARE(konto->email, std::optional<QString>(QStringLiteral("anne@example.org")));
    }

    void rechnerVerlauf()
    {
        // The demo data: two calculations of an earlier session.
        RechnerVerlaufAntwort liste = test::abwarten(rechnerVerlaufListe(*m_api));
        QVERIFY(liste.erfolg);
        QCOMPARE(liste.eintraege.size(), 2);
        QVERIFY(test::abwarten(rechnerVerlaufHinzu(*m_api, QStringLiteral("2+3"), QStringLiteral("5"))).erfolg);
        liste = test::abwarten(rechnerVerlaufListe(*m_api));
        QCOMPARE(liste.eintraege.size(), 3);
        QCOMPARE(liste.eintraege.first().ausdruck, QStringLiteral("2+3"));
        QCOMPARE(liste.eintraege.first().ergebnis, QStringLiteral("5"));
        QVERIFY(test::abwarten(rechnerVerlaufLoeschen(*m_api, liste.eintraege.first().id)).erfolg);
        QCOMPARE(test::abwarten(rechnerVerlaufListe(*m_api)).eintraege.size(), 2);
        QVERIFY(test::abwarten(rechnerVerlaufLeeren(*m_api)).erfolg);
        QVERIFY(test::abwarten(rechnerVerlaufListe(*m_api)).eintraege.isEmpty());
    }

    void dokumente()
    {
        const ApiErgebnis<Dokumente> liste = test::abwarten(m_api->konto().dokumente());
        QVERIFY(liste && liste->erfolg);
        const ApiErgebnis<DokumentDatei> laden = test::abwarten(m_api->konto().dokumentLaden(1));
        QVERIFY(laden && !laden->erfolg);
        QCOMPARE(laden->meldung, std::optional<QString>(QStringLiteral("Dokument nicht gefunden.")));
        const ApiErgebnis<Rueckmeldung> annehmen = test::abwarten(m_api->konto().dokumentAnnehmen(2));
        QVERIFY(annehmen && annehmen->erfolg);
        QCOMPARE(annehmen->meldung, std::optional<QString>(QStringLiteral("Dokument bestätigt.")));
    }

    void sitzungenUndErneuerung()
    {
        const QString alt = *m_api->token();
        QVERIFY(test::abwarten(m_api->refreshAccessToken()));
        QVERIFY(*m_api->token() != alt);
        const ApiErgebnis<GeraeteAntwort> sitzungen = test::abwarten(m_api->konto().meineSitzungen());
        QVERIFY(sitzungen);
        QCOMPARE(sitzungen->sitzungenGesamt, 1);
        QCOMPARE(sitzungen->sitzungen.size(), std::size_t(1));
        QVERIFY(sitzungen->sitzungen[0].id);
        const ApiErgebnis<Rueckmeldung> ende =
            test::abwarten(m_api->konto().sitzungBeenden(*sitzungen->sitzungen[0].id));
        QVERIFY(ende && ende->erfolg);

        // The session is gone: the server refuses the refresh and the tokens go.
        QVERIFY(!test::abwarten(m_api->refreshAccessToken()));
        QCOMPARE(m_api->token(), std::nullopt);
        QVERIFY(!m_api->refreshTimerLaeuft());
        const ApiErgebnis<Erledigt> herz = test::abwarten(m_api->berichte().sendHeartbeat(QStringLiteral("M10001")));
        QVERIFY(!herz);
        QCOMPARE(herz.meldung(), QStringLiteral("Nicht angemeldet."));
    }
};

QTEST_MAIN(TestApiServiceStandin)
#include "test_apiservice_standin.moc"
