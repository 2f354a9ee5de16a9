#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "AssistentSkript.h"
#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "Tastaturweg.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "screens/wizard/WizardKontaktCodeScreen.h"
#include "services/Dienste.h"
#include "services/account/AnmeldungKontaktLink.h"
#include "services/account/AnmeldungKontaktService.h"
#include "services/wizard/WizardKontaktCodeSteuerung.h"
#include "services/wizard/WizardService.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Animation.h"
#include "toolkit/Icon.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/TextFeld.h"
#include "widgets/wizard/WizardStepShell.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QStackedLayout>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString id16Wizardkontaktcodescreen = QStringLiteral("abcdefghijklmnop");
using A = AssistentSkript;

const QByteArray beideOffen = A::mit(A::kontakt(Json::array({A::kanal("email", false), A::kanal("telefon", false)})));
const QByteArray beideBestaetigt =
    A::mit(A::kontakt(Json::array({A::kanal("email", true), A::kanal("telefon", true)})));
const QByteArray telefonBestaetigt =
    A::mit(A::kontakt(Json::array({A::kanal("email", false), A::kanal("telefon", true)})));

} // namespace

// The contact-code screen as the applicant sees it: every control clicked
// against the local server, on the fake clock.
class TestWizardKontaktCodeScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_env;
    std::shared_ptr<WizardService> m_dienst;
    std::shared_ptr<AnmeldungKontaktLink> m_link;
    std::shared_ptr<AppLebenszyklus> m_leben;
    std::unique_ptr<AssistentSkript> m_a;
    std::unique_ptr<Navigator> m_nav;
    WizardKontaktCodeScreen* m_seite = nullptr;
    int m_fertig = 0;
    int m_zurueck = 0;
    QList<QUrl> m_geoeffnet;

    TestServer& server() { return m_env->server(); }
    FakeUhr& uhr() { return m_env->uhr(); }
    WizardKontaktCodeScreen* zeigen(bool ohneAssistentWeiter = true)
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(420, 900);
        m_seite = new WizardKontaktCodeScreen([this] { ++m_fertig; }, [this] { ++m_zurueck; }, ohneAssistentWeiter,
                                              std::chrono::seconds(5), std::chrono::milliseconds(1500));
        m_nav->setRoot(m_seite);
        m_nav->show();
        (void)QTest::qWaitForWindowExposed(m_nav.get());
        return m_seite;
    }
    WizardKontaktCodeSteuerung& state() { return m_seite->state(); }
    template <typename T = QWidget>
    T* kind(const QString& key)
    {
        return m_seite->findChild<T*>(key);
    }
    bool sichtbar(const QString& key) { return Fenster::sichtbar(kind(key)); }
    bool klick(const QString& key)
    {
        QWidget* w = kind(key);
        if (auto* flaeche = m_seite->findChild<QScrollArea*>(QStringLiteral("wizard-inhalt")); flaeche && w)
            flaeche->ensureWidgetVisible(w);
        return Fenster::klicken(w);
    }
    QLineEdit* code(const QString& kanal) { return kind<QLineEdit>(QStringLiteral("ak-code-") + kanal); }
    QString text(const QString& key) { return Fenster::text(kind(key)); }
    bool warten(const std::function<bool()>& f) { return QTest::qWaitFor(f, echteGrenzeMs); }
    bool bis(const QString& action, int n)
    {
        return warten([&] { return m_a->zahl(action) >= n; }) && stillAbwarten([&] { return server().ruhig(); })
               && m_a->zahl(action) == n;
    }
    bool idle()
    {
        return warten([&] { return state().idle() && !state().fragtAb(); });
    }
    // A screen whose first send got this state.
    bool offen(const QByteArray& erste = beideOffen)
    {
        m_a->plane(QStringLiteral("senden"), {{200, erste}});
        m_a->plane(QStringLiteral("stand"), {{200, erste}});
        zeigen();
        return warten([&] { return state().kontakt().has_value(); }) && idle()
               && warten([&] { return sichtbar(QStringLiteral("ak-karte-telefon")); });
    }
    // The picture once the layouts have caught up with the last update.
    bool bild(const QString& name)
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        return bildSpeichern(m_nav.get(), name);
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
        abwarten(schluessel::wizardAnonymousId.schreiben(m_env->speicher(), id16Wizardkontaktcodescreen));
        m_link = std::make_shared<AnmeldungKontaktLink>();
        m_geoeffnet.clear();
        m_link->setzeOeffner([this](QUrl u) -> QCoro::Task<bool> {
            m_geoeffnet << u;
            co_return true;
        });
        Dienste::setze<AnmeldungKontaktLink>(m_link);
        m_leben = std::shared_ptr<AppLebenszyklus>(AppLebenszyklus::standard());
        m_leben->setAnwendungsZustand(Qt::ApplicationActive);
        Dienste::setze<AppLebenszyklus>(m_leben);
        m_a = std::make_unique<AssistentSkript>(server());
        m_fertig = 0;
        m_zurueck = 0;
        themaSetzen(false);
    }
    void cleanup()
    {
        m_nav.reset();
        m_seite = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_a.reset();
        (void)stillAbwarten([&] { return server().ruhig(); });
        Dienste::setze<AnmeldungKontaktService>(nullptr);
        Dienste::setze<AnmeldungKontaktLink>(nullptr);
        Dienste::setze<AppLebenszyklus>(nullptr);
        Dienste::setze<WizardService>(nullptr);
        m_leben.reset();
        m_link.reset();
        m_dienst.reset();
        m_env.reset();
        themaSetzen(false);
    }

    // While the first send is on the wire only the white ring shows, no frame;
    // then the frame with the server's title and words, and the cards.
    void laden()
    {
        m_a->plane(QStringLiteral("senden"), {{200, beideOffen, true}});
        zeigen();
        QVERIFY(warten([&] { return m_a->gehalten() == 1; }));
        QVERIFY(sichtbar(QStringLiteral("ak-laedt")));
        QVERIFY(!sichtbar(QStringLiteral("wizard-zurueck")));
        QVERIFY(!sichtbar(QStringLiteral("wizard-weiter")));
        QVERIFY(bild(QStringLiteral("wizard-kontaktcode-laden-hell.png")));
        m_a->freigeben();
        QVERIFY(warten([&] { return sichtbar(QStringLiteral("ak-karte-email")); }));
        QVERIFY(!sichtbar(QStringLiteral("ak-laedt")));
        QCOMPARE(m_seite->shell()->title(), QStringLiteral("Schritt 1 von 8 · Kontaktdaten bestätigen"));
        // The title wraps to a second line rather than losing its end.
        QLabel* titel = kind<QLabel>(QStringLiteral("wizard-titel"));
        QCOMPARE(titel->text().simplified(), QStringLiteral("Schritt 1 von 8 · Kontaktdaten bestätigen"));
        QVERIFY2(titel->fontMetrics().horizontalAdvance(titel->text()) > titel->width(),
                 "the test needs a title wider than its line");
        QVERIFY(titel->height() >= 2 * titel->fontMetrics().lineSpacing());
        QCOMPARE(m_seite->shell()->bubble(),
                 QStringLiteral("Wir haben dir Codes geschickt. Der Link in der Nachricht geht auch."));
        QVERIFY(!kind(QStringLiteral("wizard-weiter"))->isEnabled());
        QVERIFY(!sichtbar(QStringLiteral("ak-nochmal")));
        QVERIFY(!sichtbar(QStringLiteral("ak-fehler")));
        // The first open channel with code entry has the focus.
        QVERIFY(warten([&] { return code(QStringLiteral("email"))->hasFocus(); }));
    }

    // Without any state, a failed send shows the error view: back works, retry sends again.
    void fehlerAnsicht()
    {
        m_a->plane(QStringLiteral("senden"), {{500, R"({"success":false})"}, {200, beideOffen, true}});
        zeigen(false);
        QVERIFY(warten([&] { return sichtbar(QStringLiteral("ak-nochmal")); }));
        const QString gescheitert = AppLocalizations::get().wizardErrSaveFailed();
        QCOMPARE(m_seite->shell()->bubble(), gescheitert);
        QCOMPARE(m_seite->shell()->title(), QStringLiteral("Schritt 1 von 8 · Kontakt"));
        QCOMPARE(text(QStringLiteral("ak-nochmal")), QStringLiteral("Erneut versuchen"));
        QVERIFY(!sichtbar(QStringLiteral("ak-karte-email")));
        QVERIFY(!kind(QStringLiteral("wizard-weiter"))->isEnabled());
        QVERIFY(bild(QStringLiteral("wizard-kontaktcode-fehler-hell.png")));
        QVERIFY(klick(QStringLiteral("wizard-zurueck")));
        QCOMPARE(m_zurueck, 1);
        QVERIFY(klick(QStringLiteral("ak-nochmal")));
        QVERIFY(warten([&] { return m_a->gehalten() == 1; }));
        QCOMPARE(m_a->zahl(QStringLiteral("senden")), 2);
        QVERIFY(!m_a->anfragen(QStringLiteral("senden")).value(1).contains("kanal"));
        QVERIFY(!kind(QStringLiteral("ak-nochmal"))->isEnabled());
        m_a->freigeben();
        QVERIFY(warten([&] { return sichtbar(QStringLiteral("ak-karte-telefon")); }));
        QVERIFY(!sichtbar(QStringLiteral("ak-nochmal")));
        QCOMPARE(m_fertig, 0);
    }

    // The cards: icons, texts with the target unbroken, the target line only
    // when the text lacks it, the resend countdown, and resend itself.
    void karten()
    {
        const QByteArray erste =
            A::mit(A::kontakt(Json::array({A::kanal("email", false, true, 75), A::kanal("telefon", false)})),
                   {{"fehler", "warten"}, {"kanal", "email"}, {"meldung", "Bitte warte noch."}});
        QVERIFY(offen(erste));
        QCOMPARE(kind<Icon>(QStringLiteral("ak-zeichen-email"))->name(), QStringLiteral("mark_email_unread"));
        QCOMPARE(kind<Icon>(QStringLiteral("ak-zeichen-telefon"))->name(), QStringLiteral("sms"));
        for (const char* icon :
             {"mark_email_unread", "sms", "check_circle", "error_outline", "refresh", "edit", "cloud_off", "check"})
            QVERIFY2(MaterialIcons::bekannt(QLatin1String(icon)), icon);
        QCOMPARE(text(QStringLiteral("ak-text-telefon")),
                 QStringLiteral("Wir haben dir einen Code per SMS an +49\u00A0170\u00A01234567 geschickt."));
        QVERIFY(!sichtbar(QStringLiteral("ak-ziel-telefon")));
        QVERIFY(sichtbar(QStringLiteral("ak-ziel-email")));
        QCOMPARE(text(QStringLiteral("ak-ziel-email")), QStringLiteral("alex@example.org"));
        QCOMPARE(text(QStringLiteral("ak-meldung-text-email")), QStringLiteral("Bitte warte noch."));
        QVERIFY(sichtbar(QStringLiteral("ak-meldung-email")));
        QVERIFY(!sichtbar(QStringLiteral("ak-meldung-telefon")));
        QCOMPARE(text(QStringLiteral("ak-erneut-email")), QStringLiteral("Neuen Code senden (1:15)"));
        QVERIFY(!kind(QStringLiteral("ak-erneut-email"))->isEnabled());
        QCOMPARE(text(QStringLiteral("ak-erneut-telefon")), QStringLiteral("Neuen Code senden"));
        QVERIFY(kind(QStringLiteral("ak-erneut-telefon"))->isEnabled());
        QCOMPARE(code(QStringLiteral("email"))->maxLength(), 6);
        QCOMPARE(code(QStringLiteral("email"))->layoutDirection(), Qt::LeftToRight);
        m_leben->setAnwendungsZustand(Qt::ApplicationHidden); // no polls while the clock runs
        uhr().vorspulen(1000);
        QCOMPARE(text(QStringLiteral("ak-erneut-email")), QStringLiteral("Neuen Code senden (1:14)"));
        uhr().vorspulen(74000);
        QCOMPARE(text(QStringLiteral("ak-erneut-email")), QStringLiteral("Neuen Code senden"));
        QVERIFY(kind(QStringLiteral("ak-erneut-email"))->isEnabled());
        QVERIFY(!sichtbar(QStringLiteral("ak-meldung-email")));
        m_leben->setAnwendungsZustand(Qt::ApplicationActive);
        QVERIFY(idle());
        const int vorher = m_a->zahl(QStringLiteral("senden"));
        m_a->plane(QStringLiteral("senden"),
                   {{200,
                     A::mit(A::kontakt(Json::array({A::kanal("email", false), A::kanal("telefon", false, true, 60)})),
                            {{"kanal", "telefon"}}),
                     true}});
        QVERIFY(klick(QStringLiteral("ak-erneut-telefon")));
        QVERIFY(warten([&] { return m_a->gehalten() == 1; }));
        QCOMPARE(m_a->zahl(QStringLiteral("senden")), vorher + 1);
        QCOMPARE(json::text(m_a->anfragen(QStringLiteral("senden")).value(vorher), "kanal"), QStringLiteral("telefon"));
        // Busy: every control waits; the back arrow does nothing.
        QVERIFY(!kind(QStringLiteral("ak-andere-email"))->isEnabled());
        QVERIFY(!code(QStringLiteral("email"))->isEnabled());
        QVERIFY(klick(QStringLiteral("wizard-zurueck")));
        QCOMPARE(m_zurueck, 0);
        m_a->freigeben();
        QVERIFY(idle());
        QCOMPARE(text(QStringLiteral("ak-erneut-telefon")), QStringLiteral("Neuen Code senden (1:00)"));
        QVERIFY(code(QStringLiteral("email"))->isEnabled());
    }

    // Typing: five digits wait, the sixth checks at once, a seventh cannot be
    // typed; a wrong code shows the server's message and empties the field.
    void codeTippen()
    {
        QVERIFY(offen());
        m_a->plane(QStringLiteral("pruefen"),
                   {{200,
                     A::mit(A::kontakt(Json::array({A::kanal("email", false), A::kanal("telefon", false)})),
                            {{"success", false},
                             {"fehler", "code_falsch"},
                             {"kanal", "email"},
                             {"meldung", "Der Code stimmt nicht. Noch 4 Versuche."}}),
                     true}});
        QLineEdit* e = code(QStringLiteral("email"));
        QVERIFY(Fenster::tippen(e, QStringLiteral("12345")));
        QVERIFY(!kind(QStringLiteral("ak-ok-email"))->isEnabled());
        QCOMPARE(m_a->zahl(QStringLiteral("pruefen")), 0);
        QTest::keyClicks(e, QStringLiteral("67"));
        QCOMPARE(e->text(), QStringLiteral("123456"));
        QVERIFY(warten([&] { return m_a->gehalten() == 1; }));
        QCOMPARE(json::text(m_a->anfragen(QStringLiteral("pruefen")).value(0), "code"), QStringLiteral("123456"));
        QVERIFY(!e->isEnabled());
        QVERIFY(!kind(QStringLiteral("ak-ok-email"))->isEnabled());
        QVERIFY(bild(QStringLiteral("wizard-kontaktcode-prueft-hell.png")));
        m_a->freigeben();
        QVERIFY(idle());
        QCOMPARE(e->text(), QString());
        QVERIFY(sichtbar(QStringLiteral("ak-meldung-email")));
        QCOMPARE(text(QStringLiteral("ak-meldung-text-email")),
                 QStringLiteral("Der Code stimmt nicht. Noch 4 Versuche."));
    }

    void falscherCodeBehaeltDenFokus_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::newRow("de") << QStringLiteral("de");
        QTest::newRow("ar") << QStringLiteral("ar");
    }
    // After a wrong code the emptied field keeps the focus: the next digits go into it.
    void falscherCodeBehaeltDenFokus()
    {
        QFETCH(QString, sprache);
        AppLocalizations::setCurrentLocale(sprache);
        const auto sprachEnde = qScopeGuard([] { AppLocalizations::setCurrentLocale(QStringLiteral("de")); });
        QVERIFY(offen());
        m_nav->setLayoutDirection(sprache == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        m_nav->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_nav.get()));
        m_a->plane(QStringLiteral("pruefen"),
                   {{200,
                     A::mit(A::kontakt(Json::array({A::kanal("email", false), A::kanal("telefon", false)})),
                            {{"success", false},
                             {"fehler", "code_falsch"},
                             {"kanal", "email"},
                             {"meldung", "Der Code stimmt nicht. Noch 4 Versuche."}}),
                     true}});
        QVERIFY(tabBis(m_nav.get(), QStringLiteral("ak-code-email")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("123456"));
        QVERIFY(warten([&] { return m_a->gehalten() == 1; }));
        m_a->freigeben();
        QVERIFY(idle());
        QCOMPARE(code(QStringLiteral("email"))->text(), QString());
        QTRY_COMPARE(QApplication::focusWidget(), code(QStringLiteral("email")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("65"));
        QCOMPARE(code(QStringLiteral("email"))->text(), QStringLiteral("65"));
    }

    // The check button: after a check the server could not answer the code
    // stays, the note shows above the cards, and the button checks again.
    void okKnopf()
    {
        QVERIFY(offen());
        m_a->plane(QStringLiteral("pruefen"),
                   {{503, R"({"success":false,"meldung":"Der Dienst ist gerade nicht erreichbar."})"},
                    {200, telefonBestaetigt}});
        QVERIFY(Fenster::tippen(code(QStringLiteral("telefon")), QStringLiteral("654321")));
        QVERIFY(bis(QStringLiteral("pruefen"), 1));
        QVERIFY(idle());
        QVERIFY(sichtbar(QStringLiteral("ak-fehler")));
        QCOMPARE(text(QStringLiteral("ak-fehler-text")), QStringLiteral("Der Dienst ist gerade nicht erreichbar."));
        QVERIFY(!sichtbar(QStringLiteral("ak-meldung-telefon")));
        QCOMPARE(code(QStringLiteral("telefon"))->text(), QStringLiteral("654321"));
        QVERIFY(bild(QStringLiteral("wizard-kontaktcode-notiz-hell.png")));
        QVERIFY(klick(QStringLiteral("ak-ok-telefon")));
        QVERIFY(bis(QStringLiteral("pruefen"), 2));
        QVERIFY(idle());
        QVERIFY(!sichtbar(QStringLiteral("ak-fehler")));
        // A confirmed channel: the check mark and nothing more.
        QCOMPARE(kind<Icon>(QStringLiteral("ak-zeichen-telefon"))->name(), QStringLiteral("check_circle"));
        for (const char* key :
             {"ak-code-telefon", "ak-ok-telefon", "ak-erneut-telefon", "ak-andere-telefon", "ak-meldung-telefon"})
            QVERIFY2(!sichtbar(QLatin1String(key)), key);
        QVERIFY(sichtbar(QStringLiteral("ak-text-telefon")));
        QVERIFY(sichtbar(QStringLiteral("ak-code-email")));
        QCOMPARE(m_fertig, 0);
    }

    // Change: the card's button and the frame's back arrow both go back to step 1f.
    void andere()
    {
        QVERIFY(offen());
        QVERIFY(klick(QStringLiteral("ak-andere-email")));
        QCOMPARE(m_zurueck, 1);
        QVERIFY(klick(QStringLiteral("ak-andere-telefon")));
        QCOMPARE(m_zurueck, 2);
        QVERIFY(klick(QStringLiteral("wizard-zurueck")));
        QCOMPARE(m_zurueck, 3);
        QCOMPARE(m_fertig, 0);
    }

    // Confirmed on this screen: next leaves at once, the pause adds no second call.
    void weiter()
    {
        QVERIFY(offen(telefonBestaetigt));
        QVERIFY(!kind(QStringLiteral("wizard-weiter"))->isEnabled());
        m_a->plane(QStringLiteral("pruefen"), {{200, beideBestaetigt}});
        QVERIFY(Fenster::tippen(code(QStringLiteral("email")), QStringLiteral("111222")));
        QVERIFY(warten([&] { return state().fertig(); }));
        QVERIFY(idle());
        QCOMPARE(m_fertig, 0);
        QCOMPARE(kind<Icon>(QStringLiteral("ak-zeichen-email"))->name(), QStringLiteral("check_circle"));
        QVERIFY(bild(QStringLiteral("wizard-kontaktcode-bestaetigt-hell.png")));
        QVERIFY(klick(QStringLiteral("wizard-weiter")));
        QCOMPARE(m_fertig, 1);
        uhr().vorspulen(1500);
        QCOMPARE(m_fertig, 1);
    }

    // Without next: the pause, then onDone.
    void pause()
    {
        QVERIFY(offen(telefonBestaetigt));
        m_a->plane(QStringLiteral("pruefen"), {{200, beideBestaetigt}});
        QVERIFY(Fenster::tippen(code(QStringLiteral("email")), QStringLiteral("111222")));
        QVERIFY(warten([&] { return state().fertig(); }));
        uhr().vorspulen(1499);
        QCOMPARE(m_fertig, 0);
        uhr().vorspulen(1);
        QCOMPARE(m_fertig, 1);
    }

    // Too many codes: the channel's resend button goes for good.
    void zuViele()
    {
        QVERIFY(offen());
        m_a->plane(QStringLiteral("senden"),
                   {{200, A::mit(A::kontakt(Json::array({A::kanal("email", false), A::kanal("telefon", false)})),
                                 {{"success", false},
                                  {"fehler", "zu_viele_codes"},
                                  {"kanal", "email"},
                                  {"meldung", "Zu viele Codes. Ruf uns bitte an."}})}});
        QVERIFY(klick(QStringLiteral("ak-erneut-email")));
        QVERIFY(bis(QStringLiteral("senden"), 2));
        QVERIFY(idle());
        QVERIFY(!sichtbar(QStringLiteral("ak-erneut-email")));
        QVERIFY(sichtbar(QStringLiteral("ak-erneut-telefon")));
        QCOMPARE(text(QStringLiteral("ak-meldung-text-email")), QStringLiteral("Zu viele Codes. Ruf uns bitte an."));
    }

    // A link with a code for the open e-mail channel fills the field and checks it.
    void linkFuelltFeld()
    {
        QVERIFY(offen());
        m_a->plane(QStringLiteral("pruefen"), {{200, beideOffen, true}});
        QUrl u = ServerAdresse::apiBasis();
        u.setPath(QStringLiteral("/api/anmeldung_kontakt/l.php"));
        u.setQuery(QStringLiteral("t=AbCdEf123456"));
        u.setFragment(QStringLiteral("k=email&c=123%20456"));
        m_link->aufnehmen(u);
        QCOMPARE(code(QStringLiteral("email"))->text(), QStringLiteral("123456"));
        QVERIFY(warten([&] { return m_a->gehalten() == 1; }));
        QCOMPARE(json::text(m_a->anfragen(QStringLiteral("pruefen")).value(0), "code"), QStringLiteral("123456"));
        QVERIFY(m_geoeffnet.isEmpty());
        m_a->freigeben();
        QVERIFY(idle());
    }

    // A right-to-left state lays the column out from the right; codes and targets stay left to right.
    void rechtsNachLinks()
    {
        QVERIFY(offen(A::mit(A::kontakt(Json::array({A::kanal("email", false), A::kanal("telefon", false)}), true))));
        QCOMPARE(kind(QStringLiteral("ak-karte-email"))->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(kind(QStringLiteral("ak-ziel-email"))->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(code(QStringLiteral("email"))->layoutDirection(), Qt::LeftToRight);
        QVERIFY(kind<QLabel>(QStringLiteral("ak-ziel-email"))->alignment() & Qt::AlignRight);
        QVERIFY(bild(QStringLiteral("wizard-kontaktcode-rtl-hell.png")));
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
        const QByteArray erste =
            A::mit(A::kontakt(Json::array({A::kanal("email", false, true, 75), A::kanal("telefon", true)})),
                   {{"fehler", "warten"}, {"kanal", "email"}, {"meldung", "Bitte warte noch 75 Sekunden."}});
        QVERIFY(offen(erste));
        QVERIFY(Fenster::tippen(code(QStringLiteral("email")), QStringLiteral("12")));
        QVERIFY(bild(QStringLiteral("wizard-kontaktcode-%1.png").arg(t)));
        m_nav.reset();
        m_a->plane(QStringLiteral("senden"), {{500, R"({"success":false})", true}});
        zeigen();
        QVERIFY(warten([&] { return m_a->gehalten() == 1; }));
        QVERIFY(bild(QStringLiteral("wizard-kontaktcode-laden-%1.png").arg(t)));
        m_a->freigeben();
        QVERIFY(warten([&] { return sichtbar(QStringLiteral("ak-nochmal")); }));
        QVERIFY(bild(QStringLiteral("wizard-kontaktcode-fehler-%1.png").arg(t)));
    }
};

QTEST_MAIN(TestWizardKontaktCodeScreen)
#include "test_wizardkontaktcodescreen.moc"
