#include "Abwarten.h"
#include "FakeLinkEmpfang.h"
#include "MitgliedUmgebung.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "screens/MitgliedDashboard.h"
#include "services/Dienste.h"
#include "services/account/KontaktLink.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/Navigator.h"
#include "widgets/account/VerifizierungTab.h"

#include <QTest>

using namespace norvana;
using namespace norvana::test;

// A contact code from a link: the dashboard opens the profile dialog's
// verification tab with it, also when the link came before the dashboard.
class TestDashboardKontaktCode : public QObject
{
    Q_OBJECT

    std::unique_ptr<MitgliedUmgebung> m_u;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QPointer<MitgliedDashboard> m_dashboard;
    std::shared_ptr<FakeLinkEmpfang> m_empfang;

    VerifizierungTab* tab() const
    {
        QWidget* profil = m_nav->current();
        if (!profil || profil->objectName() != QLatin1String("mitglied-profil"))
            return nullptr;
        return profil->findChild<VerifizierungTab*>(QStringLiteral("verifizierung-tab"));
    }

    void zeigen()
    {
        m_dashboard = new MitgliedDashboard("Erika Muster", "M-1", "erika@example.org", "active");
        m_nav->push(m_dashboard);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        Animation::setAktiv(false);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void init()
    {
        m_u = std::make_unique<MitgliedUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_u->dashboardDienste();
        m_u->kanalSetzen(MitgliedUmgebung::Kanal::abgewiesen, true);
        MitgliedUmgebung::vordergrund();
        m_empfang = std::make_shared<FakeLinkEmpfang>();
        Plattform::setze<LinkEmpfang>(m_empfang);
        Dienste::hole<KontaktLink>().starten();
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(480, 800);
        m_nav = new Navigator(m_fenster.get());
        m_nav->resize(480, 800);
    }

    void cleanup()
    {
        if (m_dashboard)
            QVERIFY(m_u->sitzungBeenden(m_dashboard->sitzung()));
        else
            QVERIFY(m_u->ruhe());
        m_fenster.reset();
        m_u.reset();
        Dienste::setze<KontaktLink>(nullptr);
        m_empfang.reset();
    }

    void einCodeVorDemDashboard()
    {
        m_empfang->senden(QUrl("norvana-mitglied://code?email=123456"));
        zeigen();
        QVERIFY(bisWahr([&] { return tab() != nullptr; }));
        QCOMPARE(tab()->codeAusLink(), std::optional<KontaktCodeAusLink>(
                                           KontaktCodeAusLink{QStringLiteral("email"), QStringLiteral("123456")}));
        QVERIFY(!Dienste::hole<KontaktLink>().offenerCode());
    }

    void einCodeWaehrendDasDashboardLaeuft()
    {
        zeigen();
        QVERIFY(m_u->ruhe());
        QVERIFY(!tab());
        m_empfang->senden(QUrl("norvana-mitglied://code?telefon=654321"));
        QVERIFY(bisWahr([&] { return tab() != nullptr; }));
        QCOMPARE(tab()->codeAusLink()->kanal, QStringLiteral("telefon"));
        QVERIFY(!Dienste::hole<KontaktLink>().offenerCode());
    }
};

QTEST_MAIN(TestDashboardKontaktCode)
#include "test_dashboardkontaktcode.moc"
