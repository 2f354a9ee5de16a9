#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "AssistentSkript.h"
#include "Tastaturweg.h"
#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "Lesbarkeit.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "screens/AnonymousChatScreen.h"
#include "screens/WizardFinalScreen.h"
#include "screens/WizardScreen.h"
#include "screens/wizard/WizardAgeGateScreen.h"
#include "screens/wizard/WizardDocumentAcceptScreen.h"
#include "screens/wizard/WizardDuplicateScreen.h"
#include "screens/wizard/WizardIntroScreen.h"
#include "screens/wizard/WizardKontaktCodeScreen.h"
#include "screens/wizard/WizardStufe5Screen.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/wizard/WizardSteuerung.h"
#include "services/wizard/WizardService.h"
#include "services/network/HttpClientFactory.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Animation.h"
#include "toolkit/Erscheinen.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "utils/AppColorsX.h"
#include "utils/Json.h"
#include "widgets/Tastflaeche.h"
#include "widgets/welcome/KelmoHilfeBlase.h"
#include "widgets/wizard/WizardExitSheet.h"
#include "widgets/wizard/WizardStepShell.h"
#include "widgets/wizard/WizardTeile.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <norvana/BuildSettings.h>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString basisWizardscreen = QStringLiteral("/api/public/wizard/");
const QString id16Wizardscreen = QStringLiteral("abcdefghijklmnop");
// What step 1b needs to go on.
const QByteArray geburt = R"({"geburtsdatum":"1990-05-17","geburtsort":"Berlin"})";

QByteArray startAntwort(const char* schritt)
{
    return QByteArray(R"({"success":true,"anonymous_id":"abcdefghijklmnop","current_step":")") + schritt + "\"}";
}

QByteArray stateAntwort(const char* schritt, const QByteArray& data = "{}", const char* nummer = nullptr)
{
    return QByteArray(R"({"success":true,"current_step":")") + schritt + R"(","mitgliedernummer":)"
           + (nummer ? QByteArray("\"") + nummer + "\"" : QByteArray("null")) + R"(,"data":)" + data + "}";
}

double deckkraft(QWidget* w)
{
    auto* e = qobject_cast<Erscheinen*>(w->graphicsEffect());
    return e ? e->deckkraft() : 1.0;
}

} // namespace

class TestWizardScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_env;
    std::shared_ptr<WizardService> m_dienst;

    TestServer& server() { return m_env->server(); }
    Einstellungen& prefs() { return m_env->basis().einstellungen(); }
    void antworte(const QString& datei, const QByteArray& body, int status = 200)
    {
        server().antworte("POST", basisWizardscreen + datei, TestServer::Antwort::json(body, status));
    }
    int anfragen(const QString& datei) const { return m_env->server().anfragenAn(basisWizardscreen + datei).size(); }
    // A draft standing at that step with these data.
    void entwurf(const char* schritt, const QByteArray& data = "{}", const char* nummer = nullptr)
    {
        antworte(QStringLiteral("start.php"), startAntwort(schritt));
        antworte(QStringLiteral("get_state.php"), stateAntwort(schritt, data, nummer));
    }
    // A navigator with a page under the wizard, as the welcome screen leaves it.
    std::unique_ptr<Navigator> zeigen()
    {
        auto nav = std::make_unique<Navigator>();
        nav->resize(420, 820);
        nav->setRoot(new QWidget);
        nav->push(new WizardScreen);
        nav->show();
        (void)QTest::qWaitForWindowExposed(nav.get());
        return nav;
    }
    static WizardScreen* wizard(Navigator& nav) { return qobject_cast<WizardScreen*>(nav.routen().value(1).inhalt); }
    static const WizardSteuerung::Zustand& zustand(Navigator& nav) { return wizard(nav)->state().zustand(); }
    static bool aufSeite(Navigator& nav, const QString& key)
    {
        WizardScreen* w = wizard(nav);
        return w && w->seite() && w->seite()->objectName() == key;
    }
    // Clicks the frame's next button of the page shown and waits until another page is there.
    static bool weiter(Navigator& nav)
    {
        QWidget* vorher = wizard(nav)->seite();
        if (!Fenster::klicken(vorher->findChild<QWidget*>(QStringLiteral("wizard-weiter"))))
            return false;
        return QTest::qWaitFor([&] { return wizard(nav) && wizard(nav)->seite() != vorher; }, echteGrenzeMs);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }
    void init()
    {
        Animation::setAktiv(false);
        m_env = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_env->aufbauen());
        m_dienst = std::make_shared<WizardService>(HttpClientFactory::createPinnedHttpClient(), &m_env->geraete());
        Dienste::setze<WizardService>(m_dienst);
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        abwarten(schluessel::wizardAnonymousId.schreiben(m_env->speicher(), id16Wizardscreen));
        themaSetzen(false);
    }
    void cleanup()
    {
        Dienste::setze<WizardService>(nullptr);
        m_dienst.reset();
        m_env.reset();
    }

    void schrittFolge_data()
    {
        QTest::addColumn<int>("schritt");
        QTest::addColumn<bool>("minder");
        QTest::addColumn<bool>("ohneZahlung");
        QTest::addColumn<int>("naechster"); // -1: none
        QTest::addColumn<int>("voriger");
        using S = WizardStep;
        const auto n = [](S s) { return int(s); };
        QTest::newRow("3 without payment") << n(S::stufe3) << false << true << n(S::stufe5) << n(S::stufe2);
        QTest::newRow("5 without payment") << n(S::stufe5) << false << true << n(S::stufe6) << n(S::stufe3);
        QTest::newRow("3 with payment") << n(S::stufe3) << false << false << n(S::stufe4) << n(S::stufe2);
        QTest::newRow("4") << n(S::stufe4) << false << false << n(S::stufe5) << n(S::stufe3);
        QTest::newRow("5 with payment") << n(S::stufe5) << false << false << n(S::stufe6) << n(S::stufe4);
        QTest::newRow("1b adult") << n(S::stufe1b) << false << false << n(S::stufe1c) << n(S::stufe1a);
        QTest::newRow("1c adult") << n(S::stufe1c) << false << false << n(S::stufe1d) << n(S::stufe1b);
        QTest::newRow("1b minor") << n(S::stufe1b) << true << false << n(S::stufe1b1) << n(S::stufe1a);
        QTest::newRow("1b1") << n(S::stufe1b1) << true << false << n(S::stufe1c) << n(S::stufe1b);
        QTest::newRow("1c minor") << n(S::stufe1c) << true << false << n(S::stufe1d) << n(S::stufe1b1);
        QTest::newRow("intro_done") << n(S::introDone) << false << false << n(S::stufe1a) << -1;
        QTest::newRow("1a") << n(S::stufe1a) << false << false << n(S::stufe1b) << n(S::intro);
        QTest::newRow("8") << n(S::stufe8) << false << false << -1 << n(S::stufe7);
        QTest::newRow("done") << n(S::done) << false << false << -1 << -1;
    }
    void schrittFolge()
    {
        QFETCH(int, schritt);
        QFETCH(bool, minder);
        QFETCH(bool, ohneZahlung);
        QFETCH(int, naechster);
        QFETCH(int, voriger);
        const auto n = WizardSteuerung::_nextStep(WizardStep(schritt), minder, ohneZahlung);
        const auto p = WizardSteuerung::_prevStep(WizardStep(schritt), minder, ohneZahlung);
        QCOMPARE(n ? int(*n) : -1, naechster);
        QCOMPARE(p ? int(*p) : -1, voriger);
    }

    // Step 3 saved with a situation without payment: on to 5 on the reloaded draft, and back to 3.
    void zahlungEntfaellt()
    {
        entwurf("3");
        auto nav = zeigen();
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("stufe3")));
        antworte(QStringLiteral("get_state.php"), stateAntwort("3", R"({"finanzielle_situation":"buergergeld"})"));
        QWidget* buergergeld = wizard(*nav)->seite()->findChild<QWidget*>(QStringLiteral("stufe3-buergergeld"));
        wizard(*nav)
            ->seite()
            ->findChild<QScrollArea*>(QStringLiteral("wizard-inhalt"))
            ->ensureWidgetVisible(buergergeld);
        QVERIFY(Fenster::klicken(buergergeld));
        QVERIFY(weiter(*nav));
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("stufe5")));
        const Json body =
            json::parsen(server().anfragenAn(basisWizardscreen + "save_step.php").value(0).body).value_or(Json());
        QCOMPARE(json::text(body, "step"), QStringLiteral("3"));
        auto* fuenf = dynamic_cast<WizardStufe5Screen*>(wizard(*nav)->seite());
        QVERIFY(fuenf);
        QCOMPARE(fuenf->finanzielleSituation(), std::optional(QStringLiteral("buergergeld")));
        QVERIFY(Fenster::klicken(fuenf->findChild<QWidget*>(QStringLiteral("wizard-zurueck"))));
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("stufe3")));
    }

    // The reload after a save fails: what the step just saved still decides the next step.
    void zahlungEntfaelltOhneNeuLaden()
    {
        entwurf("3");
        auto nav = zeigen();
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("stufe3")));
        antworte(QStringLiteral("save_step.php"), R"({"success":true})");
        antworte(QStringLiteral("get_state.php"), R"({"success":false})", 500);
        QWidget* buergergeld = wizard(*nav)->seite()->findChild<QWidget*>(QStringLiteral("stufe3-buergergeld"));
        wizard(*nav)
            ->seite()
            ->findChild<QScrollArea*>(QStringLiteral("wizard-inhalt"))
            ->ensureWidgetVisible(buergergeld);
        QVERIFY(Fenster::klicken(buergergeld));
        QVERIFY(weiter(*nav));
        QTRY_COMPARE(anfragen(QStringLiteral("get_state.php")), 2);
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("stufe5")));
        auto* fuenf = dynamic_cast<WizardStufe5Screen*>(wizard(*nav)->seite());
        QVERIFY(fuenf);
        QCOMPARE(fuenf->finanzielleSituation(), std::optional(QStringLiteral("buergergeld")));
    }

    // Resumed at "intro_done": step 1a; back from 1a shows the intro, back from there the exit sheet.
    void fortsetzenUndZurueck()
    {
        entwurf("intro_done");
        auto nav = zeigen();
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("stufe1a")));
        QVERIFY(Fenster::klicken(wizard(*nav)->seite()->findChild<QWidget*>(QStringLiteral("wizard-zurueck"))));
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("WizardIntroScreen")));
        QVERIFY(Fenster::klicken(wizard(*nav)->seite()->findChild<QWidget*>(QStringLiteral("intro-zurueck"))));
        QTRY_VERIFY(nav->current()->objectName() == QStringLiteral("wizard-exit-sheet"));
        nav->pop();
        QTRY_COMPARE(nav->depth(), 2);
    }

    // An adult goes 1b -> 1c and back; a minor through 1b1 both ways; the member number shows from then on.
    void alterspruefung_data()
    {
        QTest::addColumn<QByteArray>("alter");
        QTest::addColumn<QString>("danach");
        QTest::newRow("adult") << QByteArray(R"({"success":true,"status":"ok","mitgliedernummer":"M20001"})")
                               << "stufe1c";
        QTest::newRow("minor") << QByteArray(R"({"success":true,"status":"minor","mitgliedernummer":"M20001"})")
                               << "stufe1b1";
    }
    void alterspruefung()
    {
        QFETCH(QByteArray, alter);
        QFETCH(QString, danach);
        entwurf("1b", geburt);
        auto nav = zeigen();
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("stufe1b")));
        QVERIFY(!Fenster::sichtbar(wizard(*nav)->seite()->findChild<QWidget*>(QStringLiteral("wizard-nummer"))));
        antworte(QStringLiteral("check_age.php"), alter);
        antworte(QStringLiteral("get_state.php"),
                 stateAntwort("1b",
                              R"({"geburtsdatum":"1990-05-17","geburtsort":"Berlin","parent_hint_vorname":"Sam",)"
                              R"("parent_hint_nachname":"Beispiel","parent_hint_telefon":"+49 170 0000001",)"
                              R"("parent_hint_relation":"mutter"})",
                              "M20001"));
        QVERIFY(weiter(*nav));
        QTRY_VERIFY(aufSeite(*nav, danach));
        QWidget* pille = wizard(*nav)->seite()->findChild<QWidget*>(QStringLiteral("wizard-nummer"));
        QVERIFY(Fenster::sichtbar(pille));
        QCOMPARE(pille->findChild<QLabel*>(QStringLiteral("wizard-nummer-text"))->text(), QStringLiteral("M20001"));
        QVERIFY(Fenster::klicken(wizard(*nav)->seite()->findChild<QWidget*>(QStringLiteral("wizard-zurueck"))));
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("stufe1b")));
        if (danach == QLatin1String("stufe1b1")) {
            // On from 1b1 goes to 1c, and back from 1c to 1b1.
            QVERIFY(weiter(*nav));
            QTRY_VERIFY(aufSeite(*nav, QStringLiteral("stufe1b1")));
            QVERIFY(weiter(*nav));
            QTRY_VERIFY(aufSeite(*nav, QStringLiteral("stufe1c")));
            QVERIFY(Fenster::klicken(wizard(*nav)->seite()->findChild<QWidget*>(QStringLiteral("wizard-zurueck"))));
            QTRY_VERIFY(aufSeite(*nav, QStringLiteral("stufe1b1")));
        }
    }

    void duplikat()
    {
        entwurf("1b", geburt);
        auto nav = zeigen();
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("stufe1b")));
        antworte(QStringLiteral("check_age.php"),
                 R"({"success":true,"status":"ok","duplicate":{"found":true,"action":"recently_withdrawn"}})");
        QVERIFY(weiter(*nav));
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("WizardDuplicateScreen")));
        auto* d = qobject_cast<WizardDuplicateScreen*>(wizard(*nav)->seite());
        QCOMPARE(d->action(), WizardDuplicateAction::recentlyWithdrawn);
        // The chat card opens the chat on top; closing it shows the same page.
        QVERIFY(Fenster::klicken(d->findChild<QWidget*>(QStringLiteral("duplikat-chat"))));
        QTRY_VERIFY(qobject_cast<AnonymousChatScreen*>(nav->current()));
        nav->pop();
        QTRY_COMPARE(nav->depth(), 2);
        QCOMPARE(wizard(*nav)->seite(), d);
        QVERIFY(Fenster::klicken(d->findChild<QWidget*>(QStringLiteral("duplikat-zurueck"))));
        QTRY_COMPARE(nav->depth(), 1);
        QCOMPARE(schluessel::wizardResumeSuppressed.suchen(prefs()), std::optional(true));
    }

    void duplikatSeiten_data()
    {
        QTest::addColumn<int>("aktion");
        QTest::addColumn<QString>("icon");
        QTest::newRow("login") << int(WizardDuplicateAction::login) << "login";
        QTest::newRow("pending") << int(WizardDuplicateAction::pending) << "hourglass_empty";
        QTest::newRow("recently withdrawn") << int(WizardDuplicateAction::recentlyWithdrawn) << "do_not_disturb_on";
        QTest::newRow("previously withdrawn") << int(WizardDuplicateAction::previouslyWithdrawn) << "history";
        QTest::newRow("call us") << int(WizardDuplicateAction::callUs) << "phone_in_talk";
    }
    void duplikatSeiten()
    {
        QFETCH(int, aktion);
        QFETCH(QString, icon);
        const auto a = WizardDuplicateAction(aktion);
        for (const bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            Navigator nav;
            nav.resize(420, 820);
            int gegangen = 0;
            auto* seite = new WizardDuplicateScreen(a, [&gegangen] { ++gegangen; });
            nav.setRoot(seite);
            nav.show();
            QVERIFY(QTest::qWaitForWindowExposed(&nav));
            QCOMPARE(seite->findChild<WizardAbzeichen*>(QStringLiteral("duplikat-icon"))->icon(), icon);
            QVERIFY(MaterialIcons::bekannt(icon));
            const AppColors& c = AppColorsX::colors(seite);
            const QColor erwartet = a == WizardDuplicateAction::recentlyWithdrawn ? c.errorSolid : c.primary;
            QCOMPARE(seite->farben().value(0), erwartet);
            QVERIFY(!seite->findChild<QLabel*>(QStringLiteral("duplikat-titel"))->text().isEmpty());
            QVERIFY(Fenster::klicken(seite->findChild<QWidget*>(QStringLiteral("duplikat-zurueck"))));
            QCOMPARE(gegangen, 1);
            QVERIFY(bildSpeichern(
                &nav,
                QStringLiteral("wizard-duplikat-%1-%2.png").arg(QString::number(aktion), dunkel ? "dunkel" : "hell")));
        }
    }

    // Blocked: the age gate at once without a request; from the birthday's midnight the wizard starts.
    void gesperrt()
    {
        schluessel::wizardBlockedUnder16Until.schreiben(prefs(), QStringLiteral("2026-11-20T00:00:00.000"));
        {
            auto nav = zeigen();
            QVERIFY(aufSeite(*nav, QStringLiteral("WizardAgeGateScreen")));
            QCOMPARE(zustand(*nav).age, 15);
            QVERIFY(server().anfragen().isEmpty());
            const QString text =
                AppLocalizations::get().wizardAgeGateBody1(AppLocalizations::get().wizardAgeGateAge(15), 1);
            QVERIFY(Fenster(wizard(*nav)).mitText(text));
            QVERIFY(Fenster::klicken(wizard(*nav)->seite()->findChild<QWidget*>(QStringLiteral("agegate-chat"))));
            QTRY_VERIFY(qobject_cast<AnonymousChatScreen*>(nav->current()));
            nav->pop();
            QTRY_COMPARE(nav->depth(), 2);
            // The way back reads on the gradient: on the base colour, as the duplicate pages' main button.
            auto* zurueck = qobject_cast<Tastflaeche*>(
                wizard(*nav)->seite()->findChild<QWidget*>(QStringLiteral("agegate-zurueck")));
            QVERIFY(zurueck);
            QCOMPARE(zurueck->fuellung(), AppColorsX::colors().surface);
            QVERIFY(Fenster::klicken(wizard(*nav)->seite()->findChild<QWidget*>(QStringLiteral("agegate-zurueck"))));
            QTRY_COMPARE(nav->depth(), 1);
        }
        // A block until any day of next year still shows 15.
        schluessel::wizardBlockedUnder16Until.schreiben(prefs(), QStringLiteral("2027-01-10T00:00:00.000"));
        {
            auto nav = zeigen();
            QCOMPARE(zustand(*nav).age, 15);
        }
        m_env->uhr().setzeZeit(QDateTime(QDate(2027, 1, 10), QTime(0, 0)));
        entwurf("intro");
        auto nav = zeigen();
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("WizardIntroScreen")));
        QCOMPARE(anfragen(QStringLiteral("start.php")), 1);
    }

    void jahre_data()
    {
        QTest::addColumn<int>("alter");
        QTest::addColumn<int>("jahre");
        QTest::newRow("15") << 15 << 1;
        QTest::newRow("0") << 0 << 16;
        QTest::newRow("16") << 16 << 1;
        QTest::newRow("30") << 30 << 1;
    }
    void jahre()
    {
        QFETCH(int, alter);
        QFETCH(int, jahre);
        QCOMPARE(WizardAgeGateScreen::jahreBis16(alter), jahre);
    }

    // A stored birth date under 16 opens the age gate with that age.
    void zuJungImEntwurf()
    {
        entwurf("1c", R"({"geburtsdatum":"2015-05-17"})");
        auto nav = zeigen();
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("WizardAgeGateScreen")));
        QCOMPARE(zustand(*nav).age, 10);
        QVERIFY(
            Fenster(wizard(*nav))
                .mitText(AppLocalizations::get().wizardAgeGateBody1(AppLocalizations::get().wizardAgeGateAge(10), 6)));
    }

    // After step 1f the contact codes come before step 2: the screen may let the
    // applicant go on without an assistant; change goes back to 1f.
    void nachStufe1f()
    {
        const QByteArray daten = R"({"telefon_mobil":"+49 170 1234567","email":"alex@example.org"})";
        entwurf("1f", daten);
        antworte(QStringLiteral("save_step.php"), R"({"success":true})");
        AssistentSkript assistent(server());
        const QByteArray offen = AssistentSkript::mit(AssistentSkript::kontakt(
            Json::array({AssistentSkript::kanal("email", false), AssistentSkript::kanal("telefon", false)})));
        const QByteArray bestaetigt = AssistentSkript::mit(AssistentSkript::kontakt(
            Json::array({AssistentSkript::kanal("email", true), AssistentSkript::kanal("telefon", true)})));
        assistent.plane(QStringLiteral("senden"), {{200, offen}, {200, bestaetigt, true}});
        assistent.plane(QStringLiteral("stand"), {{200, offen}});
        auto nav = zeigen();
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("stufe1f")));
        QVERIFY(weiter(*nav));
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("kontaktcode")));
        auto* code = qobject_cast<WizardKontaktCodeScreen*>(wizard(*nav)->seite());
        QVERIFY(code->ohneAssistentWeiter());
        QCOMPARE(code->abfrageIntervall(), std::chrono::milliseconds(5000));
        QCOMPARE(code->weiterPause(), std::chrono::milliseconds(1500));
        QTRY_VERIFY(Fenster::sichtbar(code->findChild<QWidget*>(QStringLiteral("ak-andere-email"))));
        QVERIFY(Fenster::klicken(code->findChild<QWidget*>(QStringLiteral("ak-andere-email"))));
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("stufe1f")));
        QVERIFY(weiter(*nav));
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("kontaktcode")));
        QVERIFY(QTest::qWaitFor([&] { return assistent.gehalten() == 1; }, echteGrenzeMs));
        // Confirmed from its first state: on to step 2 without the pause.
        assistent.freigeben();
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("stufe2")));
        QCOMPARE(assistent.zahl(QStringLiteral("senden")), 2);
        QCOMPARE(anfragen(QStringLiteral("save_step.php")), 2);
    }

    void abschliessen()
    {
        entwurf("8", R"({"widerrufsbelehrung_read":1})");
        server().antworteFolge(
            "POST", basisWizardscreen + "finalize.php",
            {TestServer::Antwort::json(R"({"success":false,"fehler":"kontakt_unbestaetigt","message":"Erst E-Mail"})",
                                       422),
             TestServer::Antwort::json(R"({"success":true,"mitgliedernummer":"M20009","user_id":3,"status":"neu"})",
                                       201)});
        AssistentSkript assistent(server());
        assistent.plane(QStringLiteral("senden"),
                        {{200,
                          AssistentSkript::mit(AssistentSkript::kontakt(Json::array(
                              {AssistentSkript::kanal("email", true), AssistentSkript::kanal("telefon", true)}))),
                          true}});
        auto nav = zeigen();
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("dokument-widerrufsbelehrung_read")));
        QVERIFY(weiter(*nav));
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("kontaktcode")));
        // The refusal says why the contact codes come again.
        QTRY_COMPARE(SnackBarHost::von(nav.get()) ? SnackBarHost::von(nav.get())->aktuellerText() : QString(),
                     QStringLiteral("Erst E-Mail"));
        auto* code = qobject_cast<WizardKontaktCodeScreen*>(wizard(*nav)->seite());
        QVERIFY(!code->ohneAssistentWeiter());
        QCOMPARE(code->abfrageIntervall(), std::chrono::milliseconds(5000));
        QCOMPARE(zustand(*nav).step, WizardStep::stufe1f);
        QVERIFY(QTest::qWaitFor([&] { return assistent.gehalten() == 1; }, echteGrenzeMs));
        assistent.freigeben();
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("WizardFinalScreen")));
        QCOMPARE(anfragen(QStringLiteral("finalize.php")), 2);
        const Json body =
            json::parsen(server().anfragenAn(basisWizardscreen + "finalize.php").value(0).body).value_or(Json());
        QCOMPARE(json::text(body, "sprache"), QStringLiteral("de"));
        auto* final = qobject_cast<WizardFinalScreen*>(wizard(*nav)->seite());
        QCOMPARE(final->result().mitgliedernummer, QStringLiteral("M20009"));
        final->verlassen();
        QTRY_COMPARE(nav->depth(), 1);
    }

    void zweimalUnbestaetigt()
    {
        entwurf("8", R"({"widerrufsbelehrung_read":1})");
        antworte(QStringLiteral("finalize.php"), R"({"fehler":"kontakt_unbestaetigt","message":"Erst E-Mail"})", 422);
        AssistentSkript assistent(server());
        assistent.plane(QStringLiteral("senden"),
                        {{200,
                          AssistentSkript::mit(AssistentSkript::kontakt(Json::array(
                              {AssistentSkript::kanal("email", true), AssistentSkript::kanal("telefon", true)}))),
                          true}});
        auto nav = zeigen();
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("dokument-widerrufsbelehrung_read")));
        QVERIFY(weiter(*nav));
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("kontaktcode")));
        QVERIFY(QTest::qWaitFor([&] { return assistent.gehalten() == 1; }, echteGrenzeMs));
        assistent.freigeben();
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("wizard-fehler")));
        QCOMPARE(wizard(*nav)->seite()->findChild<QLabel*>(QStringLiteral("wizard-fehler-text"))->text(),
                 QStringLiteral("Erst E-Mail"));
        QVERIFY(bildSpeichern(nav.get(), QStringLiteral("wizard-fehler-hell.png")));
        QVERIFY(test::allesBenannt(nav.get()));
        QVERIFY(test::einmalPerTastatur(nav.get()));
    }

    void fehlerSeite_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("text");
        QTest::newRow("too many withdrawals")
            << QByteArray(R"({"code":"too_many_withdrawals","message":"x"})") << 429 << "report"
            << "Dein Antrag kann nicht automatisch bearbeitet werden. Bitte ruf uns an oder komm persönlich beim "
               "Vorstand vorbei, um die Anmeldung fortzusetzen.";
        QTest::newRow("other") << QByteArray(R"({"code":"x"})") << 500 << "cloud_off"
                               << "Speichern fehlgeschlagen. Verbindung prüfen und erneut versuchen.";
    }
    void fehlerSeite()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(int, status);
        QFETCH(QString, icon);
        QFETCH(QString, text);
        entwurf("8", R"({"widerrufsbelehrung_read":1})");
        antworte(QStringLiteral("finalize.php"), antwort, status);
        auto nav = zeigen();
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("dokument-widerrufsbelehrung_read")));
        QVERIFY(weiter(*nav));
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("wizard-fehler")));
        QWidget* seite = wizard(*nav)->seite();
        QCOMPARE(seite->findChild<Icon*>(QStringLiteral("wizard-fehler-icon"))->name(), icon);
        QVERIFY(MaterialIcons::bekannt(icon));
        QCOMPARE(seite->findChild<QLabel*>(QStringLiteral("wizard-fehler-text"))->text(), text);
        // Retry runs the start again; leave goes back.
        QVERIFY(Fenster::klicken(seite->findChild<QWidget*>(QStringLiteral("wizard-fehler-nochmal"))));
        QTRY_COMPARE(anfragen(QStringLiteral("start.php")), 2);
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("dokument-widerrufsbelehrung_read")));
    }

    void startFehlgeschlagen()
    {
        antworte(QStringLiteral("start.php"), R"({"success":false})", 500);
        auto nav = zeigen();
        QVERIFY(aufSeite(*nav, QStringLiteral("wizard-laden")));
        QVERIFY(bildSpeichern(nav.get(), QStringLiteral("wizard-laden-hell.png")));
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("wizard-fehler")));
        QCOMPARE(wizard(*nav)->seite()->findChild<QLabel*>(QStringLiteral("wizard-fehler-text"))->text(),
                 QStringLiteral("Speichern fehlgeschlagen. Verbindung prüfen und erneut versuchen."));
        QVERIFY(Fenster::klicken(wizard(*nav)->seite()->findChild<QWidget*>(QStringLiteral("wizard-fehler-zurueck"))));
        QTRY_COMPARE(nav->depth(), 1);
        QCOMPARE(schluessel::wizardResumeSuppressed.suchen(prefs()), std::optional(true));
    }

    void spaeter()
    {
        entwurf("1a");
        auto nav = zeigen();
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("stufe1a")));
        QVERIFY(Fenster::klicken(wizard(*nav)->seite()->findChild<QWidget*>(QStringLiteral("wizard-verlassen"))));
        QTRY_VERIFY(nav->current()->objectName() == QStringLiteral("wizard-exit-sheet"));
        QVERIFY(bildSpeichern(nav.get(), QStringLiteral("wizard-exit-hell.png")));
        QVERIFY(Fenster::klicken(nav->current()->findChild<QWidget*>(QStringLiteral("wizard-exit-spaeter"))));
        QTRY_COMPARE(nav->depth(), 1);
        QCOMPARE(schluessel::wizardResumeSuppressed.suchen(prefs()), std::optional(true));
        QCOMPARE(abwarten(schluessel::wizardAnonymousId.lesen(m_env->speicher())), std::optional(id16Wizardscreen));
    }

    // Both options' titles and hints read on their fills (4.5:1), in both colour sets, measured
    // in a picture of the sheet.
    void ausgangLesbar_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<QString>("option");
        for (const bool dunkel : {false, true})
            for (const char* o : {"wizard-exit-spaeter", "wizard-exit-abbrechen"})
                QTest::addRow("%s %s", o, dunkel ? "dark" : "light") << dunkel << QString::fromLatin1(o);
    }
    void ausgangLesbar()
    {
        QFETCH(bool, dunkel);
        QFETCH(QString, option);
        themaSetzen(dunkel);
        Navigator nav;
        nav.resize(420, 820);
        nav.setRoot(new QWidget);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        nav.push(new ExitSheet, Route::bottomSheet());
        QTRY_VERIFY(nav.current() && nav.current()->objectName() == QStringLiteral("wizard-exit-sheet"));
        auto* flaeche = nav.current()->findChild<Tastflaeche*>(option);
        QVERIFY(flaeche);
        auto* hinweis = flaeche->findChild<QLabel*>(option + QStringLiteral("-hinweis"));
        QVERIFY(hinweis);
        auto* titel = flaeche->findChild<QLabel*>(option + QStringLiteral("-titel"));
        QVERIFY(titel);
        layoutAbwarten(&nav);
        const QImage bild = nav.grab().toImage();
        for (QLabel* l : {titel, hinweis}) {
            const BildKontrast k = bildKontrast(bild, &nav, l);
            QVERIFY2(k.grund == flaeche->fuellung(), qPrintable(k.grund.name()));
            QVERIFY2(k.verhaeltnis >= 4.5, qPrintable(l->text() + QStringLiteral(": ") + k.beschreibung()));
        }
        if (option == QLatin1String("wizard-exit-spaeter"))
            QVERIFY(bildSpeichern(&nav, QStringLiteral("wizard-exit-lesbar-%1.png").arg(dunkel ? "dunkel" : "hell")));
    }

    void abbrechen_data()
    {
        QTest::addColumn<QString>("antwort"); // "doch", "nein", "weg", "ja"
        QTest::addColumn<int>("status");      // of the withdrawal
        QTest::newRow("Doch weitermachen") << "doch" << 0;
        QTest::newRow("Nein, weitermachen") << "nein" << 0;
        QTest::newRow("dialog dismissed") << "weg" << 0;
        QTest::newRow("Ja, 404") << "ja" << 404;
        QTest::newRow("Ja, 500") << "ja" << 500;
    }
    void abbrechen()
    {
        QFETCH(QString, antwort);
        QFETCH(int, status);
        entwurf("1a");
        server().antworte("POST", basisWizardscreen + "withdraw.php", TestServer::Antwort::mitTyp(status, {}, {}));
        auto nav = zeigen();
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("stufe1a")));
        QVERIFY(Fenster::klicken(wizard(*nav)->seite()->findChild<QWidget*>(QStringLiteral("wizard-verlassen"))));
        QTRY_VERIFY(nav->current()->objectName() == QStringLiteral("wizard-exit-sheet"));
        if (antwort == QLatin1String("doch")) {
            QVERIFY(Fenster::klicken(nav->current()->findChild<QWidget*>(QStringLiteral("wizard-exit-doch"))));
        } else {
            QVERIFY(Fenster::klicken(nav->current()->findChild<QWidget*>(QStringLiteral("wizard-exit-abbrechen"))));
            QTRY_VERIFY(nav->current()->objectName() == QStringLiteral("wizard-abbrechen-dialog"));
            if (antwort == QLatin1String("nein"))
                QVERIFY(Fenster::klicken(nav->current()->findChild<QWidget*>(QStringLiteral("wizard-abbrechen-nein"))));
            else if (antwort == QLatin1String("weg"))
                nav->pop();
            else
                QVERIFY(Fenster::klicken(nav->current()->findChild<QWidget*>(QStringLiteral("wizard-abbrechen-ja"))));
        }
        if (status == 404) {
            QTRY_COMPARE(nav->depth(), 1);
            QCOMPARE(abwarten(schluessel::wizardAnonymousId.lesen(m_env->speicher())), std::nullopt);
            return;
        }
        QTRY_COMPARE(nav->depth(), 2);
        if (status == 500) {
            QTRY_VERIFY(SnackBarHost::von(wizard(*nav))
                        && Fenster(nav.get()).mitText(AppLocalizations::get().wizardErrSaveFailed()));
            QCOMPARE(anfragen(QStringLiteral("withdraw.php")), 1);
        } else {
            QCOMPARE(anfragen(QStringLiteral("withdraw.php")), 0);
        }
        QVERIFY(aufSeite(*nav, QStringLiteral("stufe1a")));
        QVERIFY(!schluessel::wizardResumeSuppressed.suchen(prefs()));
        QCOMPARE(abwarten(schluessel::wizardAnonymousId.lesen(m_env->speicher())), std::optional(id16Wizardscreen));
    }

    // The frame on its own: next disabled without an action, nothing while busy, a dimmed arrow.
    void rahmen()
    {
        Navigator nav;
        nav.resize(420, 820);
        int zurueck = 0;
        int weiter = 0;
        auto* shell =
            new WizardStepShell(QStringLiteral("Schritt 1 von 8 · Test"), QStringLiteral("Hallo"), new QLabel, {}, {});
        nav.setRoot(shell);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        Fenster f(shell);
        auto* knopf = f.finde<Knopf>(QStringLiteral("wizard-weiter"));
        auto* pfeil = f.finde<IconKnopf>(QStringLiteral("wizard-zurueck"));
        QVERIFY(!knopf->isEnabled());
        QVERIFY(!Fenster::sichtbar(f.finde(QStringLiteral("wizard-nummer"))));
        QVERIFY(Fenster::klicken(pfeil));
        QVERIFY(bildSpeichern(&nav, QStringLiteral("wizard-rahmen-hell.png")));
        QVERIFY(test::allesBenannt(&nav));
        shell->setOnBack([&zurueck] { ++zurueck; });
        shell->setOnNext([&weiter] { ++weiter; });
        QVERIFY(knopf->isEnabled());
        shell->setBusy(true);
        QVERIFY(!knopf->isEnabled());
        QVERIFY(Fenster::sichtbar(f.finde(QStringLiteral("wizard-weiter-ring"))));
        QVERIFY(Fenster::klicken(pfeil));
        QVERIFY(Fenster::klicken(f.finde(QStringLiteral("wizard-verlassen"))));
        QCOMPARE(nav.depth(), 1);
        QCOMPARE(zurueck, 0);
        shell->setBusy(false);
        QVERIFY(Fenster::klicken(pfeil));
        QVERIFY(Fenster::klicken(knopf));
        QCOMPARE(zurueck, 1);
        QCOMPARE(weiter, 1);
        // The chat stays open while busy.
        shell->setBusy(true);
        QVERIFY(Fenster::klicken(f.finde(QStringLiteral("wizard-chat"))));
        QTRY_VERIFY(qobject_cast<AnonymousChatScreen*>(nav.current()));
    }

    void intro()
    {
        Animation::setAktiv(true);
        entwurf("intro");
        TestServer::Antwort langsam = TestServer::Antwort::json(R"({"success":false})", 500);
        server().antworte("POST", basisWizardscreen + "save_step.php", langsam);
        auto nav = zeigen();
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("WizardIntroScreen")));
        auto* intro = qobject_cast<WizardIntroScreen*>(wizard(*nav)->seite());
        QCOMPARE(intro->blasen().size(), 6);
        m_env->uhr().vorspulen(21999);
        QCOMPARE(deckkraft(intro->blasen()[5]), 0.0);
        QVERIFY(deckkraft(intro->blasen()[4]) > 0.99);
        m_env->uhr().vorspulen(401);
        QVERIFY(deckkraft(intro->blasen()[5]) > 0.99);
        QCOMPARE(deckkraft(intro->startKnopf()), 0.0);
        m_env->uhr().vorspulen(2000);
        QVERIFY(deckkraft(intro->startKnopf()) > 0.99);
        QCOMPARE(intro->startKnopf()->width(), intro->width() - 40);
        QVERIFY(bildSpeichern(nav.get(), QStringLiteral("wizard-intro-hell.png")));
        // Two quick presses: one save; the failed save still leads to 1a.
        QVERIFY(Fenster::klicken(intro->startKnopf()));
        auto zweiter = intro->_start();
        Q_UNUSED(zweiter);
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("stufe1a")));
        QCOMPARE(anfragen(QStringLiteral("save_step.php")), 1);
        const Json body =
            json::parsen(server().anfragenAn(basisWizardscreen + "save_step.php").value(0).body).value_or(Json());
        QCOMPARE(json::text(body, "step"), QStringLiteral("intro_done"));
    }

    // The story's bold words are drawn bold; no asterisk reaches the screen.
    void introFett()
    {
        WizardIntroScreen intro({});
        intro.resize(420, 820);
        intro.show();
        QVERIFY(QTest::qWaitForWindowExposed(&intro));
        QCOMPARE(intro.blasen().size(), 6);
        bool fettGesehen = false;
        for (QWidget* b : intro.blasen()) {
            QLabel* text = qobject_cast<KelmoHilfeBlase*>(b)->nachricht();
            QCOMPARE(text->textFormat(), Qt::RichText);
            QTextDocument gesetzt;
            gesetzt.setHtml(text->text());
            QVERIFY2(!gesetzt.toPlainText().contains(QLatin1Char('*')), qPrintable(gesetzt.toPlainText()));
            QVERIFY(!gesetzt.toPlainText().isEmpty());
            const QTextCursor fund = gesetzt.find(QStringLiteral("NORVANA e.V."));
            if (!fund.isNull()) {
                QCOMPARE(fund.charFormat().fontWeight(), int(QFont::Bold));
                fettGesehen = true;
            }
        }
        QVERIFY(fettGesehen);
    }
    void fettGesetzt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::newRow("bold") << "am **1. August** eingetragen"
                              << "am <b>1. August</b> eingetragen";
        QTest::newRow("markup stays text") << "a <i>b</i> & **c**"
                                           << "a &lt;i&gt;b&lt;/i&gt; &amp; <b>c</b>";
        QTest::newRow("an unpaired mark as written") << "5 ** 3"
                                                     << "5 ** 3";
        QTest::newRow("two bold parts") << "**a** b **c**"
                                        << "<b>a</b> b <b>c</b>";
    }
    void fettGesetzt()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QCOMPARE(WizardIntroScreen::fettGesetzt(text), html);
    }

    // A language switch reaches the intro's and the age gate's texts.
    void introUndAltersgrenzeFolgenDerSprache()
    {
        WizardIntroScreen intro([]() -> QCoro::Task<> { co_return; });
        WizardAgeGateScreen tor(15, [] {});
        AppLocalizations::setCurrentLocale(QStringLiteral("en"));
        const auto en = lookupAppLocalizations(QStringLiteral("en"));
        QEvent wechsel(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&intro, &wechsel);
        QCoreApplication::sendEvent(&tor, &wechsel);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));

        auto nachricht = [](QWidget* w) {
            auto* b = qobject_cast<KelmoHilfeBlase*>(w);
            return b ? b->nachricht()->text() : QString();
        };
        QCOMPARE(nachricht(intro.blasen().at(0)), WizardIntroScreen::fettGesetzt(en->wizardIntroBubble1()));
        QCOMPARE(nachricht(intro.blasen().at(5)), WizardIntroScreen::fettGesetzt(en->wizardIntroBubble6()));
        QCOMPARE(intro.startKnopf()->text(), en->wizardIntroStart());
        QCOMPARE(intro.findChild<IconKnopf*>(QStringLiteral("intro-zurueck"))->accessibleName(), en->wizardExitLink());

        auto* erste = tor.findChild<KelmoHilfeBlase*>(QStringLiteral("agegate-blase-1"));
        QVERIFY(erste);
        QCOMPARE(erste->ersteZeile()->text(), en->wizardAgeGatePrompt());
        QCOMPARE(nachricht(tor.findChild<QWidget*>(QStringLiteral("agegate-blase-2"))), en->wizardAgeGateBody2());
        QCOMPARE(tor.findChild<QWidget*>(QStringLiteral("agegate-zurueck"))->findChild<QLabel*>()->text(),
                 en->wizardAgeGateBackHome());
        QStringList karte;
        for (const QLabel* l : tor.findChild<QWidget*>(QStringLiteral("agegate-chat"))->findChildren<QLabel*>())
            karte << l->text();
        QVERIFY2(karte.contains(en->wizardChatHelp()), qPrintable(karte.join(u'|')));
    }

    void dokumentAkzeptiert_data()
    {
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<bool>("ja");
        QTest::newRow("1") << QVariant(qint64(1)) << true;
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("\"1\"") << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("0") << QVariant(qint64(0)) << false;
        QTest::newRow("false") << QVariant(false) << false;
        QTest::newRow("\"0\"") << QVariant(QStringLiteral("0")) << false;
    }
    void dokumentAkzeptiert()
    {
        QFETCH(QVariant, wert);
        QFETCH(bool, ja);
        QCOMPARE(WizardScreen::akzeptiert(wert), ja);
    }

    // Step 7 from a draft that holds "datenschutz_read" as 1.
    void schrittSieben()
    {
        entwurf("7", R"({"datenschutz_read":1})");
        auto nav = zeigen();
        QTRY_VERIFY(aufSeite(*nav, QStringLiteral("dokument-datenschutz_read")));
        auto* doc = dynamic_cast<WizardDocumentAcceptScreen*>(wizard(*nav)->seite());
        QVERIFY(doc->accepted());
        QCOMPARE(doc->address(), QString::fromUtf8(build::adresseDatenschutz));
    }

    void bilder_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("hell") << false;
        QTest::newRow("dunkel") << true;
    }
    void bilder()
    {
        QFETCH(bool, dunkel);
        themaSetzen(dunkel);
        const QString t = dunkel ? QStringLiteral("dunkel") : QStringLiteral("hell");
        entwurf("intro");
        {
            auto nav = zeigen();
            QTRY_VERIFY(aufSeite(*nav, QStringLiteral("WizardIntroScreen")));
            QVERIFY(bildSpeichern(nav.get(), QStringLiteral("wizard-intro-") + t + QStringLiteral(".png")));
            QVERIFY(Fenster::klicken(wizard(*nav)->seite()->findChild<QWidget*>(QStringLiteral("intro-zurueck"))));
            QTRY_VERIFY(nav->current()->objectName() == QStringLiteral("wizard-exit-sheet"));
            QVERIFY(bildSpeichern(nav.get(), QStringLiteral("wizard-exit-") + t + QStringLiteral(".png")));
        }
        entwurf("1a", "{}", "M20001");
        {
            auto nav = zeigen();
            QTRY_VERIFY(aufSeite(*nav, QStringLiteral("stufe1a")));
            QVERIFY(bildSpeichern(nav.get(), QStringLiteral("wizard-stufe1a-") + t + QStringLiteral(".png")));
        }
        Navigator nav;
        nav.resize(420, 820);
        nav.setRoot(new WizardAgeGateScreen(15, [] {}));
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        QVERIFY(bildSpeichern(&nav, QStringLiteral("wizard-altersgrenze-") + t + QStringLiteral(".png")));
        nav.setRoot(new ErrorScaffold({}, {}, QStringLiteral("too_many_withdrawals"), std::nullopt));
        QVERIFY(bildSpeichern(&nav, QStringLiteral("wizard-fehler-") + t + QStringLiteral(".png")));
    }
};

QTEST_MAIN(TestWizardScreen)
#include "test_wizardscreen.moc"
