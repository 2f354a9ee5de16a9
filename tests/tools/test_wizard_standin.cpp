#include "Abwarten.h"
#include "FakeAdressOeffner.h"
#include "FakeDatumswahl.h"
#include "FakeUhr.h"
#include "Fenster.h"
#include "AnmeldungKontaktEndpunkte.h"
#include "StandinServer.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "screens/WizardFinalScreen.h"
#include "screens/WizardScreen.h"
#include "screens/wizard/WizardAgeGateScreen.h"
#include "screens/wizard/WizardKontaktCodeScreen.h"
#include "screens/wizard/WizardStufe1dScreen.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/wizard/WizardFinalSteuerung.h"
#include "services/wizard/WizardKontaktCodeSteuerung.h"
#include "services/wizard/WizardSteuerung.h"
#include "services/wizard/WizardService.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/network/CircuitBreaker.h"
#include "services/platform/Datumswahl.h"
#include "services/network/HttpClientFactory.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "widgets/wizard/WizardStufenBlatt.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

using namespace norvana;
using namespace norvana::standin;
using test::Fenster;

// The registration in the program run with the stand-in: the whole way
// through the wizard on its demo answers, and the service's view of them.
class TestWizardStandin : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<StandinServer> m_server;
    std::shared_ptr<WizardService> m_dienst;
    std::shared_ptr<SpeicherEinstellungen> m_prefs;
    std::shared_ptr<test::FakeDatumswahl> m_datum;
    std::unique_ptr<CircuitBreaker> m_breaker;
    std::unique_ptr<DeviceKeyService> m_geraete;
    std::shared_ptr<ApiService> m_api;

    WizardScreen* wizard(Navigator& nav) { return qobject_cast<WizardScreen*>(nav.routen().value(1).inhalt); }
    bool auf(Navigator& nav, const QString& key)
    {
        return QTest::qWaitFor(
            [&] { return wizard(nav) && wizard(nav)->seite() && wizard(nav)->seite()->objectName() == key; },
            test::echteGrenzeMs);
    }
    // Replaces what the field holds.
    bool ersetzen(Navigator& nav, const QString& key, const QString& text)
    {
        auto* e = wizard(nav)->seite()->findChild<QLineEdit*>(key);
        if (!e)
            return false;
        e->selectAll();
        return Fenster::tippen(e, text);
    }
    bool klick(Navigator& nav, const QString& key)
    {
        QWidget* w = wizard(nav)->seite()->findChild<QWidget*>(key);
        if (auto* flaeche = wizard(nav)->seite()->findChild<QScrollArea*>(QStringLiteral("wizard-inhalt"));
            flaeche && w)
            flaeche->ensureWidgetVisible(w);
        return Fenster::klicken(w);
    }
    // Fills each step the way an applicant would.
    bool ausfuellen(Navigator& nav, const QString& schritt, const QString& nachname = QStringLiteral("Beispiel"),
                    const QDate& geburt = QDate(1990, 5, 17))
    {
        if (schritt == QLatin1String("stufe1a"))
            return ersetzen(nav, QStringLiteral("stufe1a-vorname"), QStringLiteral("Alex"))
                   && ersetzen(nav, QStringLiteral("stufe1a-nachname"), nachname);
        if (schritt == QLatin1String("stufe1b")) {
            m_datum->naechste(geburt);
            const qsizetype vorher = m_datum->aufrufe().size();
            return Fenster::klicken(wizard(nav)->seite()->findChild<QLineEdit*>(QStringLiteral("stufe1b-geburtsdatum")))
                   && QTest::qWaitFor([&] { return m_datum->aufrufe().size() > vorher; })
                   && ersetzen(nav, QStringLiteral("stufe1b-geburtsort"), QStringLiteral("Frankfurt/Main"));
        }
        if (schritt == QLatin1String("stufe1b1"))
            return ersetzen(nav, QStringLiteral("stufe1b1-vorname"), QStringLiteral("Sam"))
                   && ersetzen(nav, QStringLiteral("stufe1b1-nachname"), QStringLiteral("Beispiel"))
                   && ersetzen(nav, QStringLiteral("stufe1b1-telefon"), QStringLiteral("+49 170 0000001"))
                   && klick(nav, QStringLiteral("stufe1b1-relation-mutter"));
        if (schritt == QLatin1String("stufe1c"))
            return klick(nav, QStringLiteral("stufe1c-geschlecht-X"))
                   && klick(nav, QStringLiteral("stufe1c-familienstand-ledig"));
        if (schritt == QLatin1String("stufe1d")) {
            // The stand-in's list turns the citizenship into the drop-down.
            auto* d = qobject_cast<WizardStufe1dScreen*>(wizard(nav)->seite());
            return d && QTest::qWaitFor([d] { return d->mitListe(); }, test::echteGrenzeMs);
        }
        if (schritt == QLatin1String("stufe1e"))
            return ersetzen(nav, QStringLiteral("stufe1e-strasse"), QStringLiteral("Musterweg"))
                   && ersetzen(nav, QStringLiteral("stufe1e-hausnummer"), QStringLiteral("12a"))
                   && ersetzen(nav, QStringLiteral("stufe1e-plz"), QStringLiteral("10115"))
                   && ersetzen(nav, QStringLiteral("stufe1e-ort"), QStringLiteral("Berlin"));
        if (schritt == QLatin1String("stufe1f"))
            return ersetzen(nav, QStringLiteral("stufe1f-telefon"), QStringLiteral("+49 170 1234567"))
                   && klick(nav, QStringLiteral("mail-ja"))
                   && ersetzen(nav, QStringLiteral("mail-feld"), QStringLiteral("alex@example.org"));
        if (schritt == QLatin1String("kontaktcode")) {
            // The codes the stand-in printed on its console, typed into their cards.
            auto* k = qobject_cast<WizardKontaktCodeScreen*>(wizard(nav)->seite());
            if (!k || !QTest::qWaitFor([k] { return k->state().kontakt() && k->state().idle(); }, test::echteGrenzeMs))
                return false;
            const QString id = test::abwarten(m_dienst->ensureId());
            if (!Fenster::bild(&nav, QStringLiteral("standin-kontaktcode")))
                return false;
            for (const QString& kanal : {QStringLiteral("email"), QStringLiteral("telefon")}) {
                const QString code = m_server->anmeldungKontakt().letzterCode(id, kanal);
                if (code.size() != 6 || !ersetzen(nav, QStringLiteral("ak-code-") + kanal, code)
                    || !QTest::qWaitFor([k] { return k->state().idle(); }, test::echteGrenzeMs))
                    return false;
            }
            return QTest::qWaitFor([k] { return k->state().fertig(); }, test::echteGrenzeMs);
        }
        if (schritt == QLatin1String("stufe2"))
            return klick(nav, QStringLiteral("stufe2-ordentlich"));
        if (schritt == QLatin1String("stufe3"))
            return klick(nav, QStringLiteral("stufe3-nein"));
        if (schritt == QLatin1String("stufe4")) {
            auto* tag = wizard(nav)->seite()->findChild<QComboBox*>(QStringLiteral("stufe4-tag"));
            if (!tag || !klick(nav, QStringLiteral("stufe4-ueberweisung")))
                return false;
            tag->setCurrentIndex(0);
            emit tag->activated(0);
            return true;
        }
        if (schritt == QLatin1String("stufe5"))
            return klick(nav, QStringLiteral("stufe5-ab_verifizierung"));
        if (schritt.startsWith(QLatin1String("dokument-")))
            return klick(nav, QStringLiteral("dokument-oeffnen")) && klick(nav, QStringLiteral("dokument-bestaetigen"));
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Animation::setAktiv(false);
        MaterialIcons::laden();
    }
    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        m_server = std::make_unique<StandinServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        m_prefs = std::make_shared<SpeicherEinstellungen>();
        Plattform::setze<Einstellungen>(m_prefs);
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        m_dienst = std::make_shared<WizardService>(HttpClientFactory::createPinnedHttpClient());
        Dienste::setze<WizardService>(m_dienst);
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        m_datum = std::make_shared<test::FakeDatumswahl>();
        Plattform::setze<Datumswahl>(m_datum);
        Plattform::setze<AdressOeffner>(std::make_shared<test::FakeAdressOeffner>());
        m_breaker = std::make_unique<CircuitBreaker>(QStringLiteral("test"));
        m_geraete = std::make_unique<DeviceKeyService>();
        m_api = std::make_shared<ApiService>(nullptr, m_breaker.get(), m_geraete.get());
        Dienste::setze<ApiService>(m_api);
    }
    void cleanup()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Dienste::zuruecksetzen();
        m_dienst.reset();
        m_api.reset();
        m_geraete.reset();
        m_breaker.reset();
        m_server.reset();
        m_uhr.reset();
        test::serverAuf({});
        Plattform::zuruecksetzen();
    }

    // From the intro to the status page: the contact codes after step 1f, and
    // the submission, which the confirmed contacts let through at the first try.
    void durchDenAssistenten()
    {
        QList<int> abschluesse;
        connect(m_server.get(), &StandinServer::beantwortet, this,
                [&abschluesse](const QString&, const QString& pfad, int status) {
                    if (pfad.endsWith(QLatin1String("/finalize.php")))
                        abschluesse.append(status);
                });
        Navigator nav;
        nav.resize(420, 820);
        nav.setRoot(new QWidget);
        nav.push(new WizardScreen);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        QVERIFY(auf(nav, QStringLiteral("WizardIntroScreen")));
        QVERIFY(klick(nav, QStringLiteral("intro-start")));
        const QStringList schritte{QStringLiteral("stufe1a"),
                                   QStringLiteral("stufe1b"),
                                   QStringLiteral("stufe1c"),
                                   QStringLiteral("stufe1d"),
                                   QStringLiteral("stufe1e"),
                                   QStringLiteral("stufe1f"),
                                   QStringLiteral("kontaktcode"),
                                   QStringLiteral("stufe2"),
                                   QStringLiteral("stufe3"),
                                   QStringLiteral("stufe4"),
                                   QStringLiteral("stufe5"),
                                   QStringLiteral("dokument-satzung_read"),
                                   QStringLiteral("dokument-datenschutz_read"),
                                   QStringLiteral("dokument-widerrufsbelehrung_read")};
        for (const QString& s : schritte) {
            QVERIFY2(auf(nav, s), qPrintable(s));
            QVERIFY2(ausfuellen(nav, s), qPrintable(s));
            QVERIFY2(klick(nav, QStringLiteral("wizard-weiter")), qPrintable(s));
        }
        QVERIFY(auf(nav, QStringLiteral("WizardFinalScreen")));
        QCOMPARE(abschluesse, QList<int>{201});
        auto* final = qobject_cast<WizardFinalScreen*>(wizard(nav)->seite());
        QCOMPARE(final->result().mitgliedernummer, QStringLiteral("M20001"));
        QCOMPARE(m_dienst->mitgliedernummer(), std::optional(QStringLiteral("M20001")));

        // The welcome screen's probe finds the finalized application with its eight stages.
        const std::optional<WizardStatusProbe> p = test::abwarten(m_dienst->checkUserStatus());
        QVERIFY(p);
        QCOMPARE(p->status, std::optional(QStringLiteral("neu")));
        QVERIFY(p->userId);
        QCOMPARE(p->stufen.size(), 8);

        // 20 s later the board's review shows: the financial situation is rejected.
        m_uhr->vorspulen(WizardFinalSteuerung::pollIntervallMs);
        QTRY_COMPARE(final->state()._rejectedStufen().size(), 1);
        QCOMPARE(final->state().zustand().accountStatus, QStringLiteral("verifizierung"));
        QCOMPARE(final->findChild<QLabel*>(QStringLiteral("antrag-status-zeile"))->text(),
                 QStringLiteral("1 Schritt braucht eine Korrektur"));
        QCOMPARE(final->findChild<QLabel*>(QStringLiteral("antrag-status-pille-text"))->text(), QStringLiteral("5/8"));
        auto* karte = final->findChild<QWidget*>(QStringLiteral("antrag-statuskarte"));
        final->findChild<QScrollArea*>()->ensureWidgetVisible(karte);
        QVERIFY(Fenster::klicken(karte));
        QTRY_VERIFY(final->blatt());
        QVERIFY(Fenster::bild(&nav, QStringLiteral("standin-antrag-blatt")));
        QWidget* korrigieren = final->blatt()->findChild<QWidget*>(QStringLiteral("antrag-stufe-3-korrigieren"));
        QVERIFY(korrigieren);
        final->blatt()->ensureWidgetVisible(korrigieren);
        QVERIFY(Fenster::klicken(korrigieren));
        // The step screen of stage 3 opens over the page; saving it sends the correction.
        QTRY_COMPARE(nav.depth(), 3);
        QVERIFY(Fenster::klicken(nav.current()->findChild<QWidget*>(QStringLiteral("wizard-weiter"))));
        QTRY_COMPARE(nav.depth(), 2);
        QTRY_VERIFY(!final->state().zustand().correcting);
        QVERIFY(final->state()._rejectedStufen().isEmpty());
        QCOMPARE(final->findChild<QLabel*>(QStringLiteral("antrag-status-zeile"))->text(),
                 QStringLiteral("Vorstand prüft · meist 1 Werktag, max. 7"));
        QCOMPARE(test::abwarten(m_dienst->withdrawRequest()), WizardWithdrawOutcome::ok);
        QCOMPARE(test::abwarten(m_dienst->withdrawRequest()), WizardWithdrawOutcome::nothingToWithdraw);
    }

    // Left at step 3 for later, the wizard opens again at step 3, not at the step saved last.
    void spaeterWeiter()
    {
        Navigator nav;
        nav.resize(420, 820);
        nav.setRoot(new QWidget);
        nav.push(new WizardScreen);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        QVERIFY(auf(nav, QStringLiteral("WizardIntroScreen")));
        QVERIFY(klick(nav, QStringLiteral("intro-start")));
        for (const char* s :
             {"stufe1a", "stufe1b", "stufe1c", "stufe1d", "stufe1e", "stufe1f", "kontaktcode", "stufe2"}) {
            QVERIFY2(auf(nav, QLatin1String(s)), s);
            QVERIFY2(ausfuellen(nav, QLatin1String(s)), s);
            QVERIFY2(klick(nav, QStringLiteral("wizard-weiter")), s);
        }
        QVERIFY(auf(nav, QStringLiteral("stufe3")));
        nav.pop();
        QTRY_COMPARE(nav.depth(), 1);
        nav.push(new WizardScreen);
        QVERIFY(auf(nav, QStringLiteral("stufe3")));
    }

    void duplikatUndAlter_data()
    {
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("geburt");
        QTest::addColumn<QString>("seite");
        QTest::newRow("known member") << "Mitglied"
                                      << "1990-05-17"
                                      << "WizardDuplicateScreen";
        QTest::newRow("under 16") << "Beispiel"
                                  << "2015-05-17"
                                  << "WizardAgeGateScreen";
        QTest::newRow("minor") << "Beispiel"
                               << "2009-05-17"
                               << "stufe1b1";
    }
    void duplikatUndAlter()
    {
        QFETCH(QString, nachname);
        QFETCH(QString, geburt);
        QFETCH(QString, seite);
        Navigator nav;
        nav.resize(420, 820);
        nav.setRoot(new QWidget);
        nav.push(new WizardScreen);
        nav.show();
        QVERIFY(auf(nav, QStringLiteral("WizardIntroScreen")));
        QVERIFY(klick(nav, QStringLiteral("intro-start")));
        QVERIFY(auf(nav, QStringLiteral("stufe1a")));
        QVERIFY(ausfuellen(nav, QStringLiteral("stufe1a"), nachname));
        QVERIFY(klick(nav, QStringLiteral("wizard-weiter")));
        QVERIFY(auf(nav, QStringLiteral("stufe1b")));
        QVERIFY(ausfuellen(nav, QStringLiteral("stufe1b"), nachname, QDate::fromString(geburt, Qt::ISODate)));
        QVERIFY(klick(nav, QStringLiteral("wizard-weiter")));
        QVERIFY(auf(nav, seite));
        QCOMPARE(m_dienst->isDeviceBlocked(), seite == QLatin1String("WizardAgeGateScreen"));
        if (auto* gate = qobject_cast<WizardAgeGateScreen*>(wizard(nav)->seite())) {
            // The age of the date entered (nothing was saved): 10 on 2 March 2026, six years to go.
            QCOMPARE(gate->age(), 10);
            const AppLocalizations& l = AppLocalizations::get();
            QVERIFY(Fenster(gate).mitText(l.wizardAgeGateBody1(l.wizardAgeGateAge(10), 6)));
        }
    }
};

QTEST_MAIN(TestWizardStandin)
#include "test_wizard_standin.moc"
