#include "Abwarten.h"
#include "ServerUmgebung.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/sitzung/PopupKette.h"
#include "toolkit/Animation.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Navigator.h"
#include "toolkit/Thema.h"
#include "widgets/dashboard/DashboardFragen.h"

#include <QTest>

using namespace norvana;

// The dashboard's questions as the chain shows them over the window.
class TestDashboardFragen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Thema::instanz().anwenden(AppTheme::light());
        Animation::setAktiv(false);
    }

    void fragenDenServer()
    {
        // The built questions ask the server; here it has nothing due.
        if (!test::vertraueTestAutoritaet())
            QSKIP("needs a development build (NORVANA_DEV_TRUST)");
        test::ServerUmgebung umgebung;
        QVERIFY(umgebung.starten());
        QWidget fenster;
        auto* nav = new Navigator(&fenster);
        fenster.resize(600, 600);
        nav->resize(600, 600);
        auto* home = new QWidget;
        nav->push(home);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        PopupKette kette([] { return PopupKette::Lage{}; });
        test::abwarten(kette.ablaufen(PopupKette::dashboardSchritte(DashboardFragen::fuer(home))));
        QCOMPARE(nav->depth(), 1);
        QCOMPARE(umgebung.server().anfragenAn(QStringLiteral("/api/member/benachrichtigung.php")).size(), 1);
        QCOMPARE(umgebung.server().anfragenAn(QStringLiteral("/api/member/web_chat_bestaetigen.php")).size(), 1);
        QCOMPARE(umgebung.server().anfragenAn(QStringLiteral("/api/member/kk_vollmacht_anfrage.php")).size(), 1);
        // Their clients go before the server and clock they were made for.
        Dienste::zuruecksetzen();
    }

    void ohneFensterFragtNichts()
    {
        if (!test::vertraueTestAutoritaet())
            QSKIP("needs a development build (NORVANA_DEV_TRUST)");
        test::ServerUmgebung umgebung;
        QVERIFY(umgebung.starten());
        PopupKette kette([] { return PopupKette::Lage{}; });
        test::abwarten(kette.ablaufen(PopupKette::dashboardSchritte(DashboardFragen::fuer(nullptr))));
        QVERIFY(umgebung.server().anfragenAn(QStringLiteral("/api/member/benachrichtigung.php")).isEmpty());
        Dienste::zuruecksetzen();
    }
};

QTEST_MAIN(TestDashboardFragen)
#include "test_dashboardfragen.moc"
