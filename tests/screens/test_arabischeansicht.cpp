// The first screens in Arabic, as the app shows them after the language was
// chosen: right to left, ASCII digits, no direction marks in what is shown.
// Saves pictures of each for people to look at.
#include "Bildschirmfoto.h"
#include "FakeAdressOeffner.h"
#include "FakeUhr.h"
#include "Fenster.h"
#include "TestServer.h"
#include "TestVertrauen.h"

#include "l10n/AppLocalizations.h"
#include "screens/LoginPage.h"
#include "screens/WelcomeScreen.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/account/Anmeldung.h"
#include "services/wizard/WizardService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/PaketInfo.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/Route.h"
#include "widgets/welcome/ApprovalWaitingDialog.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

using namespace norvana;
using test::TestServer;

namespace {

// No registration under way: the welcome screen shows its plain start.
class OhneAntrag final : public WizardService
{
public:
    QCoro::Task<std::optional<WizardStatusProbe>> checkUserStatus() override { co_return std::nullopt; }
    bool isAutoResumeSuppressed() override { return false; }
    QCoro::Task<> clearAutoResumeSuppression() override { co_return; }
};

// Direction marks and embeddings, and Arabic-Indic digits of both kinds.
const QRegularExpression kVerboten(QStringLiteral(
    "[\\x{200E}\\x{200F}\\x{061C}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}\\x{0660}-\\x{0669}\\x{06F0}-\\x{06F9}]"));
const QRegularExpression kArabisch(QStringLiteral("[\\x{0621}-\\x{064A}]"));

} // namespace

class TestArabischeAnsicht : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<Navigator> m_nav;

    void zeigen(QWidget* wurzel)
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(1280, 800);
        m_nav->setRoot(wurzel);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        QCoreApplication::processEvents();
    }

    // What the screen shows is Arabic, mirrored, and free of marks and Eastern digits.
    void pruefen(const QWidget* w, const QStringList& erwartet)
    {
        QCOMPARE(w->layoutDirection(), Qt::RightToLeft);
        const QStringList texte = test::Fenster::texte(w);
        QVERIFY(!texte.isEmpty());
        for (const QString& t : texte)
            QVERIFY2(!t.contains(kVerboten), qPrintable(t));
        for (const QString& t : erwartet) {
            QVERIFY2(t.contains(kArabisch) || t.contains(u':'), qPrintable(t));
            QVERIFY2(texte.contains(t), qPrintable(t));
        }
    }

private slots:
    void initTestCase()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        m_uhr->setzeZeit(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        Animation::setAktiv(false);
        MaterialIcons::laden();
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        auto prefs = std::make_shared<SpeicherEinstellungen>();
        prefs->setzen("diagnostic_asked", true);
        Plattform::setze<Einstellungen>(prefs);
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        Plattform::setze<AdressOeffner>(std::make_shared<test::FakeAdressOeffner>());
        Plattform::setze<PaketInfo>(PaketInfo::standard());
        Dienste::setze<WizardService>(std::make_shared<OhneAntrag>());
        auto sprache = std::make_shared<LanguageService>();
        Dienste::setze<LanguageService>(sprache);
        // What the app does when the language changes: numbers and dates follow the locale too.
        connect(sprache.get(), &LanguageService::localeChanged, this, [](const QLocale& l) { QLocale::setDefault(l); });
        auto t = sprache->setLanguage(QStringLiteral("ar"));
        QVERIFY(t.isReady());
        QCOMPARE(AppLocalizations::get().localeName(), QStringLiteral("ar"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        test::themaSetzen(false);
    }

    void cleanupTestCase()
    {
        m_nav.reset();
        Dienste::zuruecksetzen();
        QLocale::setDefault(QLocale(QLocale::German));
    }

    void cleanup() { m_nav.reset(); }

    void willkommen()
    {
        auto* w = new WelcomeScreen;
        zeigen(w);
        QTRY_VERIFY(!w->checking());
        QCoreApplication::processEvents();
        const AppLocalizations& ar = AppLocalizations::get();
        pruefen(m_nav.get(), {ar.kelmoWelcomeBecomeMember(), ar.kelmoWelcomeLogin(), ar.kelmoWelcomeProblem()});
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("ar-willkommen.png")));
    }

    void anmeldung()
    {
        zeigen(new QWidget);
        auto* seite = new LoginPage;
        m_nav->push(seite);
        QCoreApplication::processEvents();
        const AppLocalizations& ar = AppLocalizations::get();
        pruefen(seite, {ar.kelmoLoginForgotHeader()});
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("ar-anmeldung.png")));
    }

    void freigabeDialog()
    {
        zeigen(new QWidget);
        Route art = Route::dialog(false, QStringLiteral("freigabe"));
        art.maxBreite = 460;
        auto* dialog = new ApprovalWaitingDialog(QStringLiteral("r-9"), QStringLiteral("Anna Maria"),
                                                 QStringLiteral("+49 30 1234567"), nullptr);
        m_nav->push(dialog, art);
        QCoreApplication::processEvents();
        const AppLocalizations& ar = AppLocalizations::get();
        // The countdown shows ASCII digits in an Arabic line.
        pruefen(dialog, {ar.kelmoApprovalGladToSeeYou(), ar.kelmoApprovalGreeting(QStringLiteral("Anna"))});
        QVERIFY(test::Fenster::texte(dialog).join(u' ').contains(QStringLiteral("05:00")));
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("ar-freigabe.png")));
    }
};

QTEST_MAIN(TestArabischeAnsicht)
#include "test_arabischeansicht.moc"
