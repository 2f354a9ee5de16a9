#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "FakeToasts.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/account/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/tickets/AnliegenSchritteService.h"
#include "utils/AppColors.h"
#include "utils/FarbRolle.h"
#include "widgets/Abzeichen.h"
#include "widgets/Tastflaeche.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "widgets/dashboard/TicketsSeite.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {
const QString kTickets = QStringLiteral("/api/tickets/list.php");

template <typename T>
std::shared_ptr<T> geliehen(T& t)
{
    return std::shared_ptr<T>(&t, [](T*) {});
}

const AppLocalizations& texte()
{
    return AppLocalizations::get();
}

Json ticket(int id, const char* status, const char* prioritaet = "medium")
{
    return Json{{"id", id},          {"subject", "Anliegen"},    {"message", "Text"},
                {"status", status},  {"priority", prioritaet},   {"created_at", "2025-03-05 09:30:00"}};
}
} // namespace

class TestTicketsSeite : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    FakeToasts m_toasts;
    std::unique_ptr<MitgliedSitzung> m_zustand;
    Json m_tickets = Json::array();

    TestServer& server() { return m_u->server(); }

    void laden()
    {
        auto t = m_zustand->_loadTickets();
        abwarten(std::move(t));
    }

    static QStringList texteDerListe(const TicketsSeite& seite)
    {
        QStringList zeilen;
        for (QWidget* w : seite.findChild<QWidget*>(QStringLiteral("tickets-liste"))->findChildren<QWidget*>()) {
            if (w->objectName() == QLatin1String("anliegen-ueberschrift"))
                zeilen << static_cast<QLabel*>(w)->text();
            else if (w->objectName().startsWith(QLatin1String("ticket-karte-")))
                zeilen << w->objectName();
        }
        return zeilen;
    }

private slots:
    void initTestCase()
    {
        if (!vertraueTestAutoritaet())
            QSKIP("needs a development build (NORVANA_DEV_TRUST)");
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        Dienste::setze<ApiService>(geliehen(m_u->api()));
        Dienste::setze<DeviceKeyService>(geliehen(m_u->geraete()));
        Dienste::setze<NotificationService>(std::make_shared<NotificationService>(&m_toasts));
        m_tickets = Json::array();
        server().antworteMit("POST", kTickets, [this](const TestServer::Anfrage&) {
            const Json antwort{{"success", true}, {"tickets", m_tickets}, {"total", int(m_tickets.size())}};
            return TestServer::Antwort::json(QByteArray::fromStdString(antwort.dump()));
        });
        m_zustand = std::make_unique<MitgliedSitzung>("Erika Muster", "M-1", "", "active");
    }

    void cleanup()
    {
        // The cards' step circles may still be asking for their chains.
        if (auto* ketten = Dienste::vorhanden<AnliegenSchritteService>())
            QVERIFY(bisWahr([ketten] { return ketten->aktiv() == 0 && ketten->wartend() == 0; }));
        m_zustand.reset();
        Dienste::zuruecksetzen();
        m_u.reset();
    }

    void ohneTicketsNeuUndLeer()
    {
        QVERIFY(TicketsSeite(m_zustand.get()).findChild<QWidget*>(QStringLiteral("tickets-laden")));
        laden();
        TicketsSeite seite(m_zustand.get());
        QCOMPARE(m_zustand->ticketBereich(), AnliegenBereich::neu);
        QVERIFY(seite.findChild<QWidget*>(QStringLiteral("tickets-leer")));
        QVERIFY(!seite.findChild<QWidget*>(QStringLiteral("tickets-laden")));
        for (const char* b : {"neu", "inBearbeitung", "erledigt"}) {
            auto* knopf = seite.findChild<Tastflaeche*>(QStringLiteral("anliegen-bereich-") + QLatin1String(b));
            QCOMPARE(knopf->findChild<QLabel*>(QStringLiteral("anliegen-bereich-zahl"))->text(), QStringLiteral("0"));
        }
    }

    void sieSindDranZuerst()
    {
        m_tickets = Json::array({ticket(1, "waiting_staff"), ticket(2, "waiting_member"), ticket(3, "open")});
        laden();
        TicketsSeite seite(m_zustand.get());
        QCOMPARE(m_zustand->ticketBereich(), AnliegenBereich::inBearbeitung);
        QCOMPARE(texteDerListe(seite), (QStringList{texte().anliegenSieSindDran(), "ticket-karte-2",
                                                    texte().anliegenWirKuemmernUns(), "ticket-karte-1"}));
        QVERIFY(seite.findChild<QWidget*>(QStringLiteral("anliegen-sie-sind-dran-punkt")));
    }

    void ohneSieSindDranKeineUeberschrift()
    {
        m_tickets = Json::array({ticket(1, "waiting_staff"), ticket(4, "in_progress")});
        laden();
        TicketsSeite seite(m_zustand.get());
        QCOMPARE(texteDerListe(seite), (QStringList{"ticket-karte-1", "ticket-karte-4"}));
        QVERIFY(!seite.findChild<QWidget*>(QStringLiteral("anliegen-sie-sind-dran-punkt")));
    }

    void unbekannterStatus()
    {
        m_tickets = Json::array({ticket(5, "on_hold", "urgent")});
        laden();
        TicketsSeite seite(m_zustand.get());
        QCOMPARE(m_zustand->ticketBereich(), AnliegenBereich::inBearbeitung);
        auto* status = seite.findChild<Abzeichen*>(QStringLiteral("ticket-status"));
        QCOMPARE(status->text(), QStringLiteral("on_hold"));
        QCOMPARE(status->textFarbe(), FarbRolle(&AppColors::textSecondary).farbe());
        auto* prio = seite.findChild<Abzeichen*>(QStringLiteral("ticket-prioritaet"));
        QCOMPARE(prio->text(), QStringLiteral("urgent"));
        QCOMPARE(seite.findChild<QLabel*>(QStringLiteral("ticket-datum"))->text(), QStringLiteral("05.03.2025"));
    }

    void gewaehlterBereichBleibt()
    {
        m_tickets = Json::array({ticket(1, "done")});
        laden();
        QCOMPARE(m_zustand->ticketBereich(), AnliegenBereich::erledigt);
        {
            TicketsSeite seite(m_zustand.get());
            seite.findChild<Tastflaeche*>(QStringLiteral("anliegen-bereich-erledigt"))->click();
        }
        QVERIFY(m_zustand->bereichGewaehlt());
        m_tickets = Json::array({ticket(1, "done"), ticket(2, "open"), ticket(3, "in_progress")});
        laden();
        QCOMPARE(m_zustand->ticketBereich(), AnliegenBereich::erledigt);
        TicketsSeite seite(m_zustand.get());
        QVERIFY(seite.findChild<Tastflaeche*>(QStringLiteral("anliegen-bereich-erledigt"))->isChecked());
        // A reload with tickets shown keeps the list, no spinner.
        QVERIFY(!seite.findChild<QWidget*>(QStringLiteral("tickets-laden")));
    }

    void fehlgeschlagenZeigtFehlerMitErneut_data()
    {
        QTest::addColumn<QByteArray>("art");
        QTest::newRow("Serverfehler") << QByteArray("html500");
        QTest::newRow("keine Liste") << QByteArray("ohneErfolg");
    }
    void fehlgeschlagenZeigtFehlerMitErneut()
    {
        // Loading, failed with its retry, then loaded after the retry.
        QFETCH(QByteArray, art);
        const TestServer::Antwort kaputt =
            art == "html500" ? ApiTestUmgebung::antwort(ApiAntwortArt::html500)
                             : TestServer::Antwort::json(R"({"success":false,"message":"kaputt"})");
        server().antworteFolge("POST", kTickets,
                               {kaputt, TestServer::Antwort::json(
                                            QByteArray::fromStdString(Json{{"success", true},
                                                                           {"tickets", Json::array({ticket(2, "open")})},
                                                                           {"total", 1}}
                                                                          .dump()))});
        {
            TicketsSeite seite(m_zustand.get());
            QVERIFY(seite.findChild<QWidget*>(QStringLiteral("tickets-laden")));
            QVERIFY(!seite.findChild<QWidget*>(QStringLiteral("tickets-fehler")));
        }
        laden();
        QCOMPARE(m_zustand->ladezustand(MitgliedSitzung::Lader::tickets), Ladezustand::fehlgeschlagen);
        TicketsSeite seite(m_zustand.get());
        seite.show();
        // Not "all fine": the load failed.
        QVERIFY(!seite.findChild<QWidget*>(QStringLiteral("tickets-leer")));
        QVERIFY(!seite.findChild<QWidget*>(QStringLiteral("tickets-laden")));
        auto* text = seite.findChild<QLabel*>(QStringLiteral("tickets-ladefehler"));
        QVERIFY(text && text->isVisibleTo(&seite));
        QCOMPARE(text->text(), texte().errorLoading());
        auto* erneut = seite.findChild<QAbstractButton*>(QStringLiteral("tickets-erneut"));
        QVERIFY(erneut && erneut->isEnabled());
        QCOMPARE(erneut->text(), texte().retry());
        const qsizetype vorher = server().anfragenAn(kTickets).size();
        erneut->click();
        QVERIFY(bisWahr([&] { return m_zustand->ladezustand(MitgliedSitzung::Lader::tickets) == Ladezustand::geladen; }));
        QCOMPARE(server().anfragenAn(kTickets).size(), vorher + 1);
        TicketsSeite danach(m_zustand.get());
        QVERIFY(!danach.findChild<QWidget*>(QStringLiteral("tickets-fehler")));
        QCOMPARE(texteDerListe(danach), QStringList{"ticket-karte-2"});
    }

    void fehlerNachListeBehaeltListe()
    {
        // A failed reload keeps the tickets shown and says so, with its retry.
        m_tickets = Json::array({ticket(1, "open")});
        laden();
        server().antworte("POST", kTickets, ApiTestUmgebung::antwort(ApiAntwortArt::html500));
        laden();
        TicketsSeite seite(m_zustand.get());
        QCOMPARE(texteDerListe(seite), QStringList{"ticket-karte-1"});
        QVERIFY(seite.findChild<QWidget*>(QStringLiteral("tickets-erneut")));
    }

    void datum_data()
    {
        QTest::addColumn<QDateTime>("zeit");
        QTest::addColumn<QString>("text");
        QTest::newRow("März") << QDateTime(QDate(2025, 3, 5), QTime(23, 59)) << "05.03.2025";
        QTest::newRow("November") << QDateTime(QDate(2024, 11, 12), QTime(0, 0)) << "12.11.2024";
    }
    void datum()
    {
        QFETCH(QDateTime, zeit);
        QFETCH(QString, text);
        QCOMPARE(TicketsSeite::_formatTicketDate(zeit), text);
    }

    void statusFarben_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("farbe");
        QTest::newRow("in_progress") << "in_progress" << QColor::fromRgba(0xFF9C27B0);
        QTest::newRow("waiting_staff") << "waiting_staff" << QColor::fromRgba(0xFF009688);
        QTest::newRow("waiting_authority") << "waiting_authority" << QColor::fromRgba(0xFF3F51B5);
        QTest::newRow("waiting_documents") << "waiting_documents" << FarbRolle(&AppColors::warning).farbe();
    }
    void statusFarben()
    {
        QFETCH(QString, status);
        QFETCH(QColor, farbe);
        QCOMPARE(TicketsSeite::_getStatusColor(status), farbe);
        QVERIFY(TicketsSeite::_getTicketStatusLabel(status, texte()) != status);
    }
};

QTEST_MAIN(TestTicketsSeite)
#include "test_ticketsseite.moc"
