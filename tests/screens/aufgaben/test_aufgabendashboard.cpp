#include "Abwarten.h"
#include "MitgliedUmgebung.h"
#include "Fenster.h"
#include "ServerPfade.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "screens/MitgliedDashboard.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/aufgaben/AufgabeLink.h"
#include "services/chat/ChatService.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "toolkit/Animation.h"
#include "toolkit/Navigator.h"

#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

QUrl link(QString text)
{
    return QUrl(text.replace(QLatin1String("%H"), aufgaben::AufgabeLink::host()));
}

} // namespace

// The dashboard's side of the tasks: the start card and the task links.
class TestAufgabenDashboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<MitgliedUmgebung> m_u;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QPointer<MitgliedDashboard> m_dashboard;
    QList<Json> m_aktionen;

    TestServer& server() { return m_u->server(); }
    Fenster fenster() const { return Fenster(m_fenster.get()); }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        Animation::setAktiv(false);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void init()
    {
        (void)Dienste::hole<aufgaben::AufgabeLink>().abholen();
        m_u = std::make_unique<MitgliedUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_u->dashboardDienste();
        m_u->kanalSetzen(MitgliedUmgebung::Kanal::abgewiesen, true);
        MitgliedUmgebung::vordergrund();
        m_aktionen.clear();
        server().antworteMit("POST", kPfadAufgaben, [this](const TestServer::Anfrage& a) {
            const Json body = Json::parse(a.body.toStdString(), nullptr, false);
            m_aktionen << body;
            const Json frage{{"id", 102}, {"typ", "au_frage"}, {"status", "offen"}, {"schritt", "start"}};
            if (body.value("action", std::string()) == "get" && body.value("id", 0) == 102)
                return TestServer::Antwort::json(QByteArray::fromStdString(Json{{"success", true}, {"aufgabe", frage}}.dump()));
            if (body.value("action", std::string()) == "liste")
                return TestServer::Antwort::json(QByteArray::fromStdString(
                    Json{{"success", true}, {"offen", Json::array({frage})}, {"erledigt", Json::array()}, {"zaehler", 1}}
                        .dump()));
            return TestServer::Antwort::json(R"({"success":false})", 404);
        });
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
    }

    void nurDerSpaetereLinkOeffnet()
    {
        // Both arrive before the dashboard is shown: the first names no task (the list would open).
        Dienste::hole<aufgaben::AufgabeLink>().aufnehmen(link("https://%H/api/f.php?a=0"));
        Dienste::hole<aufgaben::AufgabeLink>().aufnehmen(link("norvana-mitglied://aufgabe?id=102"));
        m_dashboard = new MitgliedDashboard("Erika Muster", "M-1", "erika@example.org", "active");
        m_nav->push(m_dashboard);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
        QVERIFY(bisWahr([&] { return m_nav->current() && m_nav->current()->objectName() == QLatin1String("au-frage"); }));
        QCOMPARE(m_nav->depth(), 2);
        QVERIFY(!Dienste::hole<aufgaben::AufgabeLink>().ziel());
        int gets = 0;
        for (const Json& j : m_aktionen)
            gets += j.value("action", std::string()) == "get";
        QCOMPARE(gets, 1);
        // The start card shows the question behind it.
        QVERIFY(bisWahr([&] { return m_dashboard->findChild<QWidget*>("aufgabe-start-karte") != nullptr; }));
    }

    void einSpaeterLinkOeffnetDieListe()
    {
        m_dashboard = new MitgliedDashboard("Erika Muster", "M-1", "erika@example.org", "active");
        m_nav->push(m_dashboard);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
        // The link comes once the dashboard's first loads are answered.
        QVERIFY(m_u->ruhe());
        Dienste::hole<aufgaben::AufgabeLink>().aufnehmen(link("https://%H/api/f.php?a=abc"));
        QVERIFY(bisWahr([&] { return m_nav->current() && m_nav->current()->objectName() == QLatin1String("meine-aufgaben"); }));
        QVERIFY(!Dienste::hole<aufgaben::AufgabeLink>().ziel());
    }
};

QTEST_MAIN(TestAufgabenDashboard)
#include "test_aufgabendashboard.moc"
