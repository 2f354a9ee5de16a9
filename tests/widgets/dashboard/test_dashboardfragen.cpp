#include "Abwarten.h"
#include "ServerUmgebung.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/sitzung/PopupKette.h"
#include "toolkit/Animation.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Navigator.h"
#include "toolkit/Thema.h"
#include "widgets/dashboard/DashboardFragen.h"

#include <QAbstractButton>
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
        QVERIFY(test::vertraueTestAutoritaet());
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
        // The reminder consent and the weather-warning preferences each read the settings.
        QCOMPARE(umgebung.server().anfragenAn(QStringLiteral("/api/member/benachrichtigung.php")).size(), 2);
        QCOMPARE(umgebung.server().anfragenAn(QStringLiteral("/api/member/web_chat_bestaetigen.php")).size(), 1);
        QCOMPARE(umgebung.server().anfragenAn(QStringLiteral("/api/member/kk_vollmacht_anfrage.php")).size(), 1);
        // Their clients go before the server and clock they were made for.
        Dienste::zuruecksetzen();
    }

    // The chain's weather step shows the weather-warning dialog when the
    // server asks for it; the chain goes on once the member has answered.
    void wetterHinweiseInDerKette()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        test::ServerUmgebung umgebung;
        umgebung.server().antworteMit(
            "POST", QStringLiteral("/api/member/benachrichtigung.php"), [](const test::TestServer::Anfrage& a) {
                if (a.body.contains("\"get\""))
                    return test::TestServer::Antwort::json(
                        R"({"success":true,"fragen":false,"wetter_fragen":true,"wetter_hinweise":{"ort":"Kiel"}})");
                return test::TestServer::Antwort::json(R"({"success":true})");
            });
        QVERIFY(umgebung.starten());
        QWidget fenster;
        auto* nav = new Navigator(&fenster);
        fenster.resize(600, 900);
        nav->resize(600, 900);
        auto* home = new QWidget;
        nav->push(home);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        PopupKette kette([] { return PopupKette::Lage{}; });
        test::Laufend<bool> lauf([](PopupKette& k, QWidget* h) -> QCoro::Task<bool> {
            auto t = k.ablaufen(PopupKette::dashboardSchritte(DashboardFragen::fuer(h)));
            co_await t;
            co_return true;
        }(kette, home));
        QVERIFY(QTest::qWaitFor([nav] { return nav->current()->objectName() == QLatin1String("wetter-dialog"); },
                                test::echteGrenzeMs));
        // Opened by the dashboard: not dismissed by a tap beside it, and with "later".
        auto* spaeter = nav->current()->findChild<QAbstractButton*>(QStringLiteral("wetter-spaeter"));
        QVERIFY(spaeter && spaeter->isEnabled());
        spaeter->click();
        QVERIFY(lauf.abwarten());
        QCOMPARE(nav->current(), home);
        bool spaeterGesendet = false;
        for (const auto& a : umgebung.server().anfragenAn(QStringLiteral("/api/member/benachrichtigung.php")))
            spaeterGesendet |= a.body == R"({"action":"wetter_spaeter"})";
        QVERIFY(spaeterGesendet);
        Dienste::zuruecksetzen();
    }

    void ohneFensterFragtNichts()
    {
        QVERIFY(test::vertraueTestAutoritaet());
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
