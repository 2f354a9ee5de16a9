#include "Abwarten.h"
#include "Bedienbarkeit.h"
#include "MitgliedUmgebung.h"
#include "ServerPfade.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/tickets/AnliegenSchritteService.h"
#include "utils/AppColors.h"
#include "utils/FarbRolle.h"
#include "widgets/Abzeichen.h"
#include "widgets/Tastflaeche.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "toolkit/ZeilenListe.h"
#include "widgets/anliegen/AnliegenKettenDaten.h"
#include "widgets/dashboard/TicketListe.h"
#include "widgets/dashboard/TicketsSeite.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const AppLocalizations& texteTicketsseite()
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

    std::unique_ptr<MitgliedUmgebung> m_u;
    std::unique_ptr<MitgliedSitzung> m_zustand;
    Json m_tickets = Json::array();

    TestServer& server() { return m_u->server(); }

    void laden()
    {
        auto t = m_zustand->_loadTickets();
        abwarten(std::move(t));
    }

    // Headings by their text, tickets by their row key, in list order.
    static QStringList texteDerListe(const TicketsSeite& seite)
    {
        QStringList zeilen;
        auto* liste = seite.findChild<ZeilenListe*>(QStringLiteral("tickets-liste"));
        if (!liste)
            return zeilen;
        const QAbstractItemModel* modell = liste->model();
        for (int i = 0; i < modell->rowCount(); ++i) {
            const QModelIndex index = modell->index(i, 0);
            zeilen << (index.data(TicketListenModell::ueberschrift).toBool()
                           ? index.data(Qt::DisplayRole).toString()
                           : index.data(ZeilenRolle::schluessel).toString());
        }
        return zeilen;
    }

    static TicketZeilenDelegate::Lage lageVon(const TicketsSeite& seite, qint64 ticketId)
    {
        auto* liste = seite.findChild<ZeilenListe*>(QStringLiteral("tickets-liste"));
        auto* delegate = qobject_cast<TicketZeilenDelegate*>(liste->itemDelegate());
        const QModelIndex index = liste->zeileMit(QStringLiteral("ticket-karte-%1").arg(ticketId));
        return delegate->lage(index.row(), 400);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void init()
    {
        m_u = std::make_unique<MitgliedUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_u->dashboardDienste();
        m_tickets = Json::array();
        server().antworteMit("POST", kPfadTickets, [this](const TestServer::Anfrage&) {
            const Json antwort{{"success", true}, {"tickets", m_tickets}, {"total", int(m_tickets.size())}};
            return TestServer::Antwort::json(QByteArray::fromStdString(antwort.dump()));
        });
        m_zustand = std::make_unique<MitgliedSitzung>("Erika Muster", "M-1", "", "active");
    }

    void cleanup()
    {
        // The cards' step circles may still be asking for their chains.
        QVERIFY(m_u->ruhe());
        m_zustand.reset();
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
        QCOMPARE(texteDerListe(seite), (QStringList{texteTicketsseite().anliegenSieSindDran(), "ticket-karte-2",
                                                    texteTicketsseite().anliegenWirKuemmernUns(), "ticket-karte-1"}));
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
        const TicketZeilenDelegate::Lage l = lageVon(seite, 5);
        QCOMPARE(l.statusText, QStringLiteral("on_hold"));
        QCOMPARE(l.statusFarbe, FarbRolle(&AppColors::textSecondary).farbe());
        QCOMPARE(l.prioritaetText, QStringLiteral("urgent"));
        QCOMPARE(l.datumText, QStringLiteral("05.03.2025"));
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
        server().antworteFolge(
            "POST", kPfadTickets,
            {kaputt,
             TestServer::Antwort::json(QByteArray::fromStdString(
                 Json{{"success", true}, {"tickets", Json::array({ticket(2, "open")})}, {"total", 1}}.dump()))});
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
        QCOMPARE(text->text(), texteTicketsseite().errorLoading());
        auto* erneut = seite.findChild<QAbstractButton*>(QStringLiteral("tickets-erneut"));
        QVERIFY(erneut && erneut->isEnabled());
        QCOMPARE(erneut->text(), texteTicketsseite().retry());
        const qsizetype vorher = server().anfragenAn(kPfadTickets).size();
        erneut->click();
        QVERIFY(bisWahr([&] { return m_zustand->ladezustand(MitgliedSitzung::Lader::tickets) == Ladezustand::geladen; }));
        QCOMPARE(server().anfragenAn(kPfadTickets).size(), vorher + 1);
        TicketsSeite danach(m_zustand.get());
        QVERIFY(!danach.findChild<QWidget*>(QStringLiteral("tickets-fehler")));
        QCOMPARE(texteDerListe(danach), QStringList{"ticket-karte-2"});
    }

    // The list is loaded anew by its refresh control and by F5, as the task list is.
    void neuLaden_data()
    {
        QTest::addColumn<bool>("taste");
        QTest::newRow("button") << false;
        QTest::newRow("F5") << true;
    }
    void neuLaden()
    {
        QFETCH(bool, taste);
        m_tickets = Json::array({ticket(1, "open")});
        laden();
        m_tickets = Json::array({ticket(1, "open"), ticket(2, "open")});
        TicketsSeite seite(m_zustand.get());
        seite.show();
        QVERIFY(QTest::qWaitForWindowExposed(&seite));
        auto* knopf = seite.findChild<QAbstractButton*>(QStringLiteral("tickets-neuladen"));
        QVERIFY(knopf && knopf->isVisibleTo(&seite) && knopf->isEnabled());
        QCOMPARE(knopf->accessibleName(), texteTicketsseite().refresh());
        const qsizetype vorher = server().anfragenAn(kPfadTickets).size();
        if (taste) {
            seite.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&seite));
            QTest::keyClick(&seite, Qt::Key_F5);
        } else {
            knopf->click();
        }
        QVERIFY(bisWahr(
            [&] { return server().anfragenAn(kPfadTickets).size() == vorher + 1 && !m_zustand->ticketsLoading(); }));
        QCOMPARE(m_zustand->tickets().size(), 2);
    }

    void fehlerNachListeBehaeltListe()
    {
        // A failed reload keeps the tickets shown and says so, with its retry.
        m_tickets = Json::array({ticket(1, "open")});
        laden();
        server().antworte("POST", kPfadTickets, ApiTestUmgebung::antwort(ApiAntwortArt::html500));
        laden();
        TicketsSeite seite(m_zustand.get());
        QCOMPARE(texteDerListe(seite), QStringList{"ticket-karte-1"});
        QVERIFY(seite.findChild<QWidget*>(QStringLiteral("tickets-erneut")));
    }

    void gemalteZeilenHolenIhreKetteUndOeffnen()
    {
        // Sixty tickets: only the cards in view ask for their step chain, and a card grows
        // when its chain arrives; a tap on a card opens that ticket.
        Json viele = Json::array();
        for (int i = 1; i <= 60; ++i)
            viele.push_back(ticket(i, "open"));
        m_tickets = viele;
        server().antworte("POST", anliegen::kKette,
                          TestServer::Antwort::json(json::schreiben(anliegen::kette(2))));
        Dienste::setze<AnliegenSchritteService>(
            std::make_shared<AnliegenSchritteService>(&m_u->api(), &m_u->geraete()));
        laden();
        QList<qint64> geoeffnet;
        TicketsSeite seite(m_zustand.get(), [&geoeffnet](const Ticket& t) { geoeffnet << t.id; });
        seite.resize(420, 640);
        seite.show();
        QVERIFY(QTest::qWaitForWindowExposed(&seite));
        auto* liste = seite.findChild<ZeilenListe*>(QStringLiteral("tickets-liste"));
        QVERIFY(liste);
        QCOMPARE(liste->model()->rowCount(), 60);
        QVERIFY(allesBenannt(&seite));
        auto* delegate = qobject_cast<TicketZeilenDelegate*>(liste->itemDelegate());
        const QModelIndex erstes = liste->model()->index(0, 0);
        const QString schluessel = erstes.data(ZeilenRolle::schluessel).toString();
        const qint64 id = schluessel.mid(QStringLiteral("ticket-karte-").size()).toLongLong();
        const int ohneKreise = liste->visualRect(erstes).height();
        QTRY_VERIFY(delegate->gefragt().contains(id));
        QTRY_VERIFY_WITH_TIMEOUT(liste->visualRect(liste->zeileMit(schluessel)).height() > ohneKreise, 10000);
        QVERIFY(!delegate->lage(0, liste->viewport()->width()).punkte.isEmpty());
        QVERIFY(delegate->gefragt().size() < 15);
        QVERIFY(server().anfragenAn(anliegen::kKette).size() <= delegate->gefragt().size());

        const QModelIndex zweites = liste->model()->index(1, 0);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(zweites).center());
        const qint64 zweiteId = zweites.data(ZeilenRolle::schluessel).toString().mid(13).toLongLong();
        QCOMPARE(geoeffnet, QList<qint64>{zweiteId});
    }

    void ketteAusAndererAnfrageLaesstKarteWachsen()
    {
        // The card's own request fails; the chain then arrives through another request (another
        // list's) after this list measured the card: painting finds the height out of date and the
        // card grows, without asking again.
        m_tickets = Json::array({ticket(7, "open")});
        server().antworte("POST", anliegen::kKette, TestServer::Antwort::json("{}", 500));
        auto ketten = std::make_shared<AnliegenSchritteService>(&m_u->api(), &m_u->geraete());
        Dienste::setze<AnliegenSchritteService>(ketten);
        laden();
        TicketsSeite seite(m_zustand.get());
        seite.resize(420, 640);
        seite.show();
        QVERIFY(QTest::qWaitForWindowExposed(&seite));
        auto* liste = seite.findChild<ZeilenListe*>(QStringLiteral("tickets-liste"));
        auto* maler = qobject_cast<TicketZeilenDelegate*>(liste->itemDelegate());
        const QModelIndex karte = liste->model()->index(0, 0);
        QTRY_VERIFY(maler->gefragt().contains(7));
        QTRY_COMPARE(ketten->aktiv(), 0);
        const int ohneKreise = liste->visualRect(karte).height();
        QCOMPARE(maler->gemessen(karte), ohneKreise);

        server().antworte("POST", anliegen::kKette,
                          TestServer::Antwort::json(json::schreiben(anliegen::kette(2))));
        auto holen = ketten->kette(7, std::nullopt, true);
        QVERIFY(abwarten(std::move(holen)).has_value());
        liste->viewport()->repaint();
        QTRY_VERIFY(liste->visualRect(karte).height() > ohneKreise);
        QCOMPARE(liste->visualRect(karte).height(), maler->lage(0, liste->viewport()->width()).hoehe);
        QCOMPARE(server().anfragenAn(anliegen::kKette).size(), 2);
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
        QVERIFY(TicketsSeite::_getTicketStatusLabel(status, texteTicketsseite()) != status);
    }
};

QTEST_MAIN(TestTicketsSeite)
#include "test_ticketsseite.moc"
