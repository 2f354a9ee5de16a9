#include "Abwarten.h"
#include "FakeDatumswahl.h"
#include "FakeZwischenablage.h"
#include "Fenster.h"
#include "StandinServer.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "models/account/SpeicherAntwort.h"
#include "models/account/VerifizierungListe.h"
#include "models/kontakt/KontaktStatus.h"
#include "services/api/ApiMitglied.h"
#include "services/api/ApiService.h"
#include "services/datenpruefung/DatenPruefungService.h"
#include "services/network/CircuitBreaker.h"
#include "services/platform/Datumswahl.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/platform/Zwischenablage.h"
#include "services/verifizierung/VerifizierungTabSteuerung.h"
#include "toolkit/Animation.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "utils/Json.h"
#include "widgets/account/VerifizierungTab.h"

#include <QFloat16>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::standin;

// The verification's first stage against the stand-in: the demo member who has not verified yet
// fills it in, saves, and the reload shows what was saved, waiting for staff.
class TestVerifizierungStandin : public QObject
{
    Q_OBJECT
    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<CircuitBreaker> m_breaker;
    std::unique_ptr<DeviceKeyService> m_geraete;
    std::shared_ptr<ApiService> m_api;

    void anmelden(const QString& nummer)
    {
        const StandinDaten::Sitzung& s = m_server->daten().neueSitzung(nummer, QString());
        test::abwarten(m_api->saveTokens(s.zugang, s.erneuerung, nummer));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        Animation::setAktiv(false);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
    void init()
    {
        m_server = std::make_unique<StandinServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        Plattform::setze<Datumswahl>(std::make_shared<test::FakeDatumswahl>());
        Plattform::setze<Zwischenablage>(std::make_shared<test::FakeZwischenablage>());
        m_breaker = std::make_unique<CircuitBreaker>(QStringLiteral("test"));
        m_geraete = std::make_unique<DeviceKeyService>();
        m_api = std::make_shared<ApiService>(nullptr, m_breaker.get(), m_geraete.get());
        Dienste::setze<ApiService>(m_api);
        Dienste::setze<DatenPruefungService>(std::make_shared<DatenPruefungService>(m_api.get(), m_geraete.get()));
    }
    void cleanup()
    {
        Dienste::zuruecksetzen();
        m_api.reset();
        m_geraete.reset();
        m_breaker.reset();
        m_server.reset();
        test::serverAuf({});
        Plattform::zuruecksetzen();
    }

    void ersteStufeAusfuellenUndSpeichern()
    {
        anmelden(QStringLiteral("M10002"));
        QSignalSpy konsole(m_server.get(), &StandinServer::meldung);
        QWidget fenster;
        fenster.resize(620, 900);
        auto* nav = new Navigator(&fenster);
        nav->resize(fenster.size());
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        auto* tab = new VerifizierungTab(QStringLiteral("M10002"), std::nullopt);
        nav->setRoot(tab);
        VerifizierungTabSteuerung& z = tab->zustand();
        QVERIFY(
            QTest::qWaitFor([&] { return !z.laedt() && !z.staatsangehoerigkeiten().isEmpty(); }, test::echteGrenzeMs));
        QVERIFY(!z.fehler());
        // Nothing verified yet: stage 1 can be edited, the others wait for it.
        QCOMPARE(z._getStatusForStufe(1), QStringLiteral("offen"));
        QVERIFY(!z._isStufeUnlocked(2));
        test::Fenster f(&fenster);
        auto* liste = fenster.findChild<QScrollArea*>(QStringLiteral("verif-liste"));
        QVERIFY(f.klicken(QStringLiteral("verif-stufe-1-kopf")));
        // What registration stored is there, the residence as the stored legal label.
        QCOMPARE(test::Fenster::text(f.finde(QStringLiteral("verif-geburtsdatum"))), QStringLiteral("03.06.1991"));
        QCOMPARE(z.aufenthalt, std::optional<QString>(QStringLiteral("niederlassungserlaubnis")));

        // The mobile number is still missing, in the form and for the contact card.
        const ApiErgebnis<KontaktStatus> ohne = test::abwarten(m_api->mitglied().kontaktStatus());
        QVERIFY(ohne && !ohne->telefon.vorhanden);
        QWidget* speichern = f.finde(QStringLiteral("verif-stufe-1-speichern"));
        liste->ensureWidgetVisible(speichern);
        QVERIFY(f.klicken(speichern));
        QCOMPARE(nav->snackBars()->aktuellerText(), QStringLiteral("Bitte füllen Sie alle Pflichtfelder aus."));
        nav->snackBars()->alleEntfernen();
        auto* mobil = f.finde<QLineEdit>(QStringLiteral("verif-telefon_mobil"));
        liste->ensureWidgetVisible(mobil);
        QVERIFY(test::Fenster::tippen(mobil, QStringLiteral("0151 5550202")));
        liste->ensureWidgetVisible(speichern);
        QVERIFY(f.klicken(speichern));
        QVERIFY(QTest::qWaitFor([&] { return z.ladungen() >= 2 && !z.laedt(); }, test::echteGrenzeMs));
        QCOMPARE(nav->snackBars()->aktuellerText(), QStringLiteral("Persönliche Daten gespeichert"));

        // The reload: the stage waits for staff and shows what was saved, read-only.
        QCOMPARE(z._getStatusForStufe(1), QStringLiteral("ausgefuellt"));
        QVERIFY(z._isStufeUnlocked(2));
        QCOMPARE(z.text(QStringLiteral("telefon_mobil")), QStringLiteral("0151 5550202"));
        QCOMPARE(z.aufenthaltGespeichert, QStringLiteral("Niederlassungserlaubnis (§ 9 AufenthG)"));
        QVERIFY(QTest::qWaitFor([&] { return fenster.findChild<QWidget*>(QStringLiteral("verif-telefon_mobil")); },
                                test::echteGrenzeMs));
        QVERIFY(!fenster.findChild<QWidget*>(QStringLiteral("verif-telefon_mobil"))->isEnabled());
        QVERIFY(!fenster.findChild<QWidget*>(QStringLiteral("verif-stufe-1-speichern")));
        // The contact card's status reads the same record: the number is there to be confirmed.
        const ApiErgebnis<KontaktStatus> kontakt = test::abwarten(m_api->mitglied().kontaktStatus());
        QVERIFY2(kontakt, qPrintable(kontakt.meldung()));
        QVERIFY(kontakt->telefon.vorhanden);
        QCOMPARE(kontakt->telefon.wert, QStringLiteral("0151 5550202"));
        bool gemeldet = false;
        for (const QList<QVariant>& zeile : konsole)
            gemeldet = gemeldet || zeile.value(0).toString().contains(QLatin1String("M10002 saved the personal data"));
        QVERIFY(gemeldet);
    }

    void dieZweiteStufeAnDieselbeAdresse()
    {
        anmelden(QStringLiteral("M10002"));
        const ApiErgebnis<SpeicherAntwort> antwort =
            test::abwarten(m_api->mitglied().updateMitgliedsart(QStringLiteral("foerdermitglied")));
        QVERIFY(antwort && antwort->erfolg);
        const ApiErgebnis<VerifizierungListe> liste = test::abwarten(m_api->mitglied().getMyVerifizierung());
        QVERIFY(liste);
        QCOMPARE(liste->stufen[1]["status"], Json("ausgefuellt"));
        QCOMPARE(liste->persoenlich["mitgliedsart"], Json("foerdermitglied"));
        // The first stage keeps what it had.
        QCOMPARE(liste->stufen[0]["status"], Json("offen"));
        QCOMPARE(liste->persoenlich["geburtsort"], Json("Izmir"));
    }

    void ohnePflichtfelderAbgelehnt()
    {
        anmelden(QStringLiteral("M10002"));
        ApiMitglied::PersoenlicheDaten d;
        d.vorname = QStringLiteral("Jonas");
        const ApiErgebnis<SpeicherAntwort> antwort = test::abwarten(m_api->mitglied().updatePersonalData(d));
        QVERIFY(antwort && !antwort->erfolg);
        QVERIFY(antwort->meldung);
        const ApiErgebnis<VerifizierungListe> liste = test::abwarten(m_api->mitglied().getMyVerifizierung());
        QVERIFY(liste);
        QCOMPARE(liste->stufen[0]["status"], Json("offen"));
    }
};

QTEST_MAIN(TestVerifizierungStandin)
#include "test_verifizierung_standin.moc"
