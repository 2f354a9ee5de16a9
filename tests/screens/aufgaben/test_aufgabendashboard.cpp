#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "FakeToasts.h"
#include "Fenster.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "screens/MitgliedDashboard.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/account/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/aufgaben/AufgabeLink.h"
#include "services/chat/ChatService.h"
#include "services/platform/AppLebenszyklus.h"
#include "toolkit/Animation.h"
#include "toolkit/Navigator.h"
#include "services/sitzung/MitgliedSitzung.h"

#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kAufgaben = QStringLiteral("/api/mitglied_aufgabe/member.php");

template <typename T>
std::shared_ptr<T> geliehen(T& t)
{
    return std::shared_ptr<T>(&t, [](T*) {});
}

QUrl link(QString text)
{
    return QUrl(text.replace(QLatin1String("%H"), aufgaben::AufgabeLink::host()));
}

} // namespace

// The dashboard's side of the tasks: the start card and the task links.
class TestAufgabenDashboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    FakeToasts m_toasts;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QPointer<MitgliedDashboard> m_dashboard;
    QList<Json> m_aktionen;

    TestServer& server() { return m_u->server(); }
    Fenster fenster() const { return Fenster(m_fenster.get()); }

    void ruhe()
    {
        qsizetype vorher = -1;
        while (server().anfragen().size() != vorher) {
            vorher = server().anfragen().size();
            QTest::qWait(150);
        }
    }

private slots:
    void initTestCase()
    {
        if (!vertraueTestAutoritaet())
            QSKIP("needs a development build (NORVANA_DEV_TRUST)");
        Animation::setAktiv(false);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void init()
    {
        (void)aufgaben::AufgabeLink::instance().abholen();
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        Dienste::setze<ApiService>(geliehen(m_u->api()));
        Dienste::setze<DeviceKeyService>(geliehen(m_u->geraete()));
        Dienste::setze<NotificationService>(std::make_shared<NotificationService>(&m_toasts));
        Dienste::setze<ChatService>(std::make_shared<ChatService>(&m_u->api(), &Dienste::hole<NotificationService>(),
                                                                  nullptr, QUrl("wss://127.0.0.1:9/wss/")));
        Dienste::hole<AppLebenszyklus>().setAnwendungsZustand(Qt::ApplicationActive);
        m_aktionen.clear();
        server().antworteMit("POST", kAufgaben, [this](const TestServer::Anfrage& a) {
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
        if (m_dashboard) {
            m_dashboard->sitzung().dispose();
            QVERIFY(bisWahr([&] { return m_dashboard->sitzung().laufendeArbeiten() == 0; }));
        }
        ruhe();
        m_fenster.reset();
        Dienste::zuruecksetzen();
        m_u.reset();
    }

    void nurDerSpaetereLinkOeffnet()
    {
        // Both arrive before the dashboard is shown: the first names no task (the list would open).
        aufgaben::AufgabeLink::instance().aufnehmen(link("https://%H/api/f.php?a=0"));
        aufgaben::AufgabeLink::instance().aufnehmen(link("norvana-mitglied://aufgabe?id=102"));
        m_dashboard = new MitgliedDashboard("Erika Muster", "M-1", "erika@example.org", "active");
        m_nav->push(m_dashboard);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
        QVERIFY(bisWahr([&] { return m_nav->current() && m_nav->current()->objectName() == QLatin1String("au-frage"); }));
        QCOMPARE(m_nav->depth(), 2);
        QVERIFY(!aufgaben::AufgabeLink::instance().ziel());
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
        QTest::qWait(100);
        aufgaben::AufgabeLink::instance().aufnehmen(link("https://%H/api/f.php?a=abc"));
        QVERIFY(bisWahr([&] { return m_nav->current() && m_nav->current()->objectName() == QLatin1String("meine-aufgaben"); }));
        QVERIFY(!aufgaben::AufgabeLink::instance().ziel());
    }
};

QTEST_MAIN(TestAufgabenDashboard)
#include "test_aufgabendashboard.moc"
