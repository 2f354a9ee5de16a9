// The dashboard window inside a navigator: its bars and pages, the ring and
// call screens, the consent question and the update check, with pictures of
// the start and tickets pages.
#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "Tastaturweg.h"
#include "Bedienbarkeit.h"
#include "CheckinSkript.h"
#include "FakeRtc.h"
#include "FakeToasts.h"
#include "FakeToene.h"
#include "MitgliedUmgebung.h"
#include "Fenster.h"
#include "TestVertrauen.h"
#include "app/MitgliedApp.h"
#include "l10n/AppLocalizations.h"
#include "screens/anfrage/ErgoAnfrageScreen.h"
#include "services/anfrage/AnfrageSteuerung.h"
#include "services/anfrage/OffeneAnfragen.h"
#include "screens/MitgliedDashboard.h"
#include "screens/anfrage/HmFolgeScreen.h"
#include "services/Dienste.h"
#include "services/anfrage/ErgoTerminKalender.h"
#include "services/NotificationService.h"
#include "services/Programmfassung.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/calls/AnrufRueckweg.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/ChatService.h"
#include "services/notifications/NtfyService.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/remote/RemoteAgentService.h"
#include "services/remote_input/InputInjector.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "services/sitzung/PopupKette.h"
#include "services/tickets/AnliegenSchritteService.h"
#include "services/update/UpdateService.h"
#include "toolkit/Animation.h"
#include "toolkit/Fokusring.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Thema.h"
#include "utils/Zeitgeber.h"
#include "widgets/dashboard/StartNavigation.h"
#include "widgets/dashboard/StartPlakette.h"
#include "widgets/dashboard/UpdatePruefung.h"
#include "widgets/termine/CheckinStartBereich.h"
#include "widgets/termine/MemberCalendarView.h"
#include "services/termine/CheckinBereichSteuerung.h"
#include "services/termine/CheckinSteuerung.h"
#include "widgets/calls/AnrufKarte.h"
#include "widgets/calls/AnrufOverlay.h"
#include "widgets/update/UpdateDialog.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;
using Ziel = MitgliedDashboard::Ziel;

namespace {

const QString kTickets = QStringLiteral("/api/tickets/list.php");

CallOfferEvent anrufAngebot(qint64 gespraech)
{
    CallOfferEvent a;
    a.conversationId = gespraech;
    a.callerId = QStringLiteral("S-%1").arg(gespraech);
    a.callerName = QStringLiteral("Frau Berger");
    a.sdp = QStringLiteral("v=0\r\nm=audio 9 UDP/TLS/RTP/SAVPF 111\r\n");
    return a;
}

Json ticket(qint64 id, const char* status, const char* betreff)
{
    return Json{{"id", id},
                {"subject", betreff},
                {"message", "Wir haben Ihre Unterlagen erhalten und melden uns mit dem nächsten Schritt."},
                {"status", status},
                {"priority", id % 2 ? "high" : "medium"},
                {"admin_name", "Frau Berger"},
                {"created_at", "2026-12-10 09:30:00"}};
}

} // namespace

class TestDashboardFenster : public QObject
{
    Q_OBJECT

    std::unique_ptr<MitgliedUmgebung> m_u;
    std::shared_ptr<ChatService> m_kanal;
    std::unique_ptr<Navigator> m_nav;
    QPointer<MitgliedDashboard> m_fenster;
    Json m_tickets = Json::array();

    TestServer& server() { return m_u->server(); }
    MitgliedSitzung& zustand() { return m_fenster->sitzung(); }
    int anfragen(const QString& pfad) { return int(server().anfragenAn(pfad).size()); }
    QString snackText() const { return m_nav->snackBars()->aktuellerText(); }

    void oeffnen(const QString& status = QStringLiteral("active"))
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(1000, 760);
        m_fenster = new MitgliedDashboard(QStringLiteral("Erika Muster"), QStringLiteral("M-1"),
                                          QStringLiteral("erika@example.org"), status);
        m_nav->setRoot(m_fenster);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    }
    QString oben() const { return m_nav->current() ? m_nav->current()->objectName() : QString(); }
    // The shown one: a rebuilt page's old widgets wait hidden for their deletion.
    QWidget* sichtbar(const QString& schluessel) const
    {
        for (QWidget* w : m_fenster->findChildren<QWidget*>(schluessel))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    StartPlakette* plakette(StartZiel ziel) const { return m_fenster->navigation()->plakette(ziel); }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        Animation::setAktiv(false);
        Thema::instanz().anwenden(AppTheme::light());
    }

    void init()
    {
        // The kinds' screens and cards, as the app fills them in when it starts.
        ErgoAnfrageScreen::eintragen();
        HmFolgeScreen::eintragen();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        m_u = std::make_unique<MitgliedUmgebung>();
        QVERIFY(m_u->aufbauen());
        SpeicherEinstellungen& einstellungen = m_u->basis().einstellungen();
        // The daily silent check is done for today; only the dashboard's own check runs.
        UpdatePruefung::letztePruefung.schreiben(einstellungen,
                                                 Uhr::jetzt().toLocalTime().toString(Qt::ISODate).left(10));
        schluessel::autoUpdateEnabled.schreiben(einstellungen, false);
        m_u->dashboardDienste();
        m_kanal = m_u->kanalSetzen(MitgliedUmgebung::Kanal::abgewiesen, true);
        m_u->anrufeSetzen(MitgliedUmgebung::Relais::mitZugang);
        Dienste::setze<RemoteAgentService>(std::make_shared<RemoteAgentService>(
            m_kanal.get(), &m_u->rtc(), []() -> QCoro::Task<QVariantMap> {
                co_return QVariantMap{{QStringLiteral("iceServers"),
                                       QVariantList{QVariantMap{{QStringLiteral("urls"), QStringLiteral("turn:r")}}}}};
            },
            [] { return std::make_shared<NoopInputInjector>(); }));
        Dienste::hole<Programmfassung>().setzen(QStringLiteral("1.4.2"));
        Dienste::setze<UpdateService>(std::make_shared<UpdateService>());
        m_tickets = Json::array();
        server().antworteMit("POST", kTickets, [this](const TestServer::Anfrage&) {
            const Json antwort{{"success", true}, {"tickets", m_tickets}, {"total", int(m_tickets.size())}};
            return TestServer::Antwort::json(QByteArray::fromStdString(antwort.dump()));
        });
        server().antworte("POST", "/api/chat/start.php", TestServer::Antwort::json(R"({"success":false})"));
        MitgliedUmgebung::vordergrund();
    }

    void cleanup()
    {
        if (m_fenster)
            QVERIFY(m_u->sitzungBeenden(zustand()));
        else
            QVERIFY(m_u->ruhe());
        m_nav.reset();
        m_kanal.reset();
        m_u.reset();
        Dienste::hole<Programmfassung>().setzen(QStringLiteral("unknown"));
    }

    void abzeichenGehenBeimOeffnenZurueck()
    {
        oeffnen();
        for (int i = 0; i < 10; ++i)
            emit m_kanal->messageStream(ChatMessage{});
        emit m_kanal->ticketNotificationStream(TicketNotificationEvent{});
        QVERIFY(plakette(StartZiel::chat));
        QCOMPARE(plakette(StartZiel::chat)->text(), QStringLiteral("9+"));
        QCOMPARE(m_fenster->navigation()->findChild<QWidget*>(QStringLiteral("start-ziel-chat"))->accessibleName(),
                 QStringLiteral("Chat, 10"));
        QVERIFY(plakette(StartZiel::tickets));

        m_fenster->_zielGewaehlt(Ziel::tickets);
        QCOMPARE(zustand().unreadTicketCount(), 0);
        QVERIFY(!plakette(StartZiel::tickets));
        QVERIFY(plakette(StartZiel::chat));
        QCOMPARE(m_fenster->navigation()->aktuell(), StartZiel::tickets);

        QVERIFY(Fenster::klicken(sichtbar(QStringLiteral("start-ziel-chat"))));
        QTRY_COMPARE(oben(), QStringLiteral("chat-fenster"));
        QCOMPARE(zustand().unreadChatCount(), 0);
        QVERIFY(!plakette(StartZiel::chat));
        // The chat opens over the tickets page: it stays chosen.
        QCOMPARE(zustand().selectedPage(), 3);
    }

    // A burst of live messages counts on the bar that is there: no bar is built per message.
    void flutZaehltAufDerLeiste()
    {
        oeffnen();
        QPointer<StartNavigation> leiste = m_fenster->navigation();
        QVERIFY(leiste);
        for (int i = 0; i < 300; ++i)
            emit m_kanal->messageStream(ChatMessage{});
        QCOMPARE(m_fenster->navigation(), leiste.data());
        QCOMPARE(m_fenster->findChildren<StartNavigation*>().size(), 1);
        QCOMPARE(plakette(StartZiel::chat)->text(), QStringLiteral("9+"));
        QCOMPARE(leiste->findChild<QWidget*>(QStringLiteral("start-ziel-chat"))->accessibleName(),
                 QStringLiteral("Chat, 300"));
        // The page chosen is another bar: built anew.
        m_fenster->_zielGewaehlt(Ziel::tickets);
        QCOMPARE(m_fenster->navigation()->aktuell(), StartZiel::tickets);
        QVERIFY(m_fenster->navigation() != leiste.data());
        QVERIFY(plakette(StartZiel::chat));
    }

    void seitenFolgenDerWahl()
    {
        oeffnen(QStringLiteral("neu"));
        QCOMPARE(m_fenster->aktuelleSeite()->objectName(), QStringLiteral("start-seite"));
        QVERIFY(!m_fenster->trialBanner());
        m_fenster->_zielGewaehlt(Ziel::termine);
        QCOMPARE(m_fenster->aktuelleSeite()->objectName(), QStringLiteral("termine-seite"));
        // The member's calendar lives while its page is chosen.
        QPointer<MemberCalendarView> kalender = m_fenster->kalender();
        QVERIFY(kalender);
        QVERIFY(kalender->isVisibleTo(m_fenster.data()));
        QCOMPARE(m_fenster->navigation()->aktuell(), StartZiel::termine);
        QVERIFY(m_fenster->trialBanner());
        m_fenster->_zielGewaehlt(Ziel::tickets);
        QCOMPARE(m_fenster->aktuelleSeite()->objectName(), QStringLiteral("tickets-seite"));
        QTRY_VERIFY(!kalender);
        m_fenster->_zielGewaehlt(Ziel::start);
        QCOMPARE(m_fenster->aktuelleSeite()->objectName(), QStringLiteral("start-seite"));
        QVERIFY(!m_fenster->trialBanner());
    }

    void ticketKarteOeffnetDieDetails()
    {
        m_tickets = Json::array({ticket(4, "waiting_member", "Antrag auf Wohngeld")});
        oeffnen();
        m_fenster->_zielGewaehlt(Ziel::tickets);
        QVERIFY(bisWahr([&] { return bool(Fenster(m_fenster.data()).zeile(QStringLiteral("ticket-karte-4"))); }));
        // The card in view asks for its step circles.
        QVERIFY(bisWahr([&] { return anfragen(QStringLiteral("/api/anliegen/schritte.php")) >= 1; }));
        QVERIFY(m_u->ruhe());
        const int vorher = anfragen(kTickets);
        QVERIFY(Fenster::klicken(Fenster(m_fenster.data()).zeile(QStringLiteral("ticket-karte-4"))));
        QTRY_COMPARE(oben(), QStringLiteral("ticket-details"));
        QCOMPARE(Fenster(m_nav->current()).texte(m_nav->current()).contains(QStringLiteral("Antrag auf Wohngeld")),
                 true);
        QCOMPARE(anfragen(kTickets), vorher);
        QVERIFY(Navigator::schliessen(m_nav->current()));
        // Whatever the details did, the list is read again.
        QVERIFY(bisWahr([&] { return anfragen(kTickets) == vorher + 1; }));
    }

    void extrasOeffnenDasPdfWerkzeug()
    {
        oeffnen();
        m_fenster->_showExtrasDialog();
        QTRY_VERIFY(m_nav->current()->findChild<QWidget*>(QStringLiteral("extras-pdf-unterschreiben")));
        QVERIFY(Fenster::klicken(m_nav->current()->findChild<QWidget*>(QStringLiteral("extras-pdf-unterschreiben"))));
        QTRY_COMPARE(oben(), QStringLiteral("pdf-werkzeug"));
        QVERIFY(m_nav->current()->findChild<QWidget*>(QStringLiteral("pdf-werkzeug-waehlen")));
        QVERIFY(Navigator::schliessen(m_nav->current()));
        QTRY_COMPARE(m_nav->current(), m_fenster.data());
    }

    void extrasOeffnenPdfInBilder()
    {
        oeffnen();
        m_fenster->_showExtrasDialog();
        QTRY_VERIFY(m_nav->current()->findChild<QWidget*>(QStringLiteral("extras-pdf-bilder")));
        QVERIFY(Fenster::klicken(m_nav->current()->findChild<QWidget*>(QStringLiteral("extras-pdf-bilder"))));
        QTRY_COMPARE(oben(), QStringLiteral("pdf-bilder"));
        QVERIFY(m_nav->current()->findChild<QWidget*>(QStringLiteral("pdf-bilder-waehlen")));
        QVERIFY(Fenster(m_nav->current()).klicken(QStringLiteral("appbar-zurueck")));
        QTRY_COMPARE(m_nav->current(), m_fenster.data());
    }

    void klingelschirm_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("rejected") << "ablehnen" << QString();
        QTest::newRow("caller hung up") << "aufgelegt" << AppLocalizations::get().callEnded();
        QTest::newRow("microphone refused") << "mikrofon" << AppLocalizations::get().callErrorMicPermissionDenied();
    }

    void klingelschirm()
    {
        QFETCH(QString, weg);
        QFETCH(QString, meldung);
        oeffnen();
        emit m_kanal->callOfferStream(anrufAngebot(7));
        QTRY_COMPARE(oben(), QStringLiteral("klingelschirm"));
        QVERIFY(zustand().klingelschirmOffen());
        QCOMPARE(Fenster::text(m_fenster->klingelschirm()->findChild<QLabel*>(QStringLiteral("anruf-name"))),
                 QStringLiteral("Frau Berger"));
        // Another conversation's end leaves it open.
        emit m_kanal->callEndedStream(CallEndedEvent{8});
        QCOMPARE(oben(), QStringLiteral("klingelschirm"));

        if (weg == QLatin1String("ablehnen")) {
            QVERIFY(Fenster(m_nav->current()).klicken(QStringLiteral("anruf-ablehnen")));
        } else if (weg == QLatin1String("aufgelegt")) {
            emit m_kanal->callEndedStream(CallEndedEvent{7});
        } else {
            m_u->rtc().medienFehler << QStringLiteral("NotAllowedError") << QStringLiteral("NotAllowedError");
            QVERIFY(Fenster(m_nav->current()).klicken(QStringLiteral("anruf-annehmen")));
        }
        QTRY_VERIFY(!m_fenster->klingelschirm());
        QCOMPARE(m_nav->depth(), 1);
        QVERIFY(!zustand().klingelschirmOffen());
        QVERIFY(!m_fenster->anrufSchirm());
        QCOMPARE(Dienste::hole<VoiceCallService>().callState(), CallState::idle);
        if (!meldung.isEmpty())
            QTRY_COMPARE(snackText(), meldung);
    }

    void angenommenerAnrufZeigtDenAnrufschirm()
    {
        oeffnen();
        emit m_kanal->callOfferStream(anrufAngebot(7));
        QTRY_COMPARE(oben(), QStringLiteral("klingelschirm"));
        QVERIFY(Fenster(m_nav->current()).klicken(QStringLiteral("anruf-annehmen")));
        QTRY_COMPARE(oben(), QStringLiteral("anrufschirm"));
        // In the ring screen's place, not over it.
        QCOMPARE(m_nav->depth(), 2);
        QVERIFY(!zustand().klingelschirmOffen());
        QVERIFY(zustand().takt(MitgliedSitzung::Takt::callDuration));
        // The call screen is built anew with each second the state counts.
        const auto dauer = [this] {
            return Fenster::text(m_fenster->anrufSchirm()->findChild<QLabel*>(QStringLiteral("anruf-dauer")));
        };
        QCOMPARE(dauer(), QStringLiteral("00:00"));
        m_u->uhr().vorspulen(3 * MitgliedSitzung::callDurationMs);
        QCOMPARE(zustand().callDuration(), 3);
        QCOMPARE(dauer(), QStringLiteral("00:03"));
        QVERIFY(Fenster(m_nav->current()).klicken(QStringLiteral("anruf-auflegen")));
        QTRY_COMPARE(m_nav->depth(), 1);
        QCOMPARE(Dienste::hole<VoiceCallService>().callState(), CallState::idle);
    }

    void ketteWartetWaehrendDesKlingelschirms()
    {
        oeffnen();
        emit m_kanal->callOfferStream(anrufAngebot(7));
        QTRY_VERIFY(zustand().klingelschirmOffen());
        // The ring screen holds back the guarded questions even after the call service stopped ringing.
        Dienste::hole<VoiceCallService>().rejectCall();
        QSignalSpy uebersprungen(&m_fenster->popupKette(), &PopupKette::schrittUebersprungen);
        int gezeigt = 0;
        PopupKette::Schritt schritt{QStringLiteral("frage"), true, [&gezeigt]() -> QCoro::Task<> {
                                        ++gezeigt;
                                        co_return;
                                    }};
        abwarten(m_fenster->popupKette().einzeln(schritt));
        QCOMPARE(gezeigt, 0);
        QCOMPARE(uebersprungen.size(), 1);
    }

    void pushSignalOeffnetDieAnfrage_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("pfad");
        QTest::newRow("ergotherapy") << "ergo" << "/api/ergo_anfrage/mitglied.php";
        QTest::newRow("radiology") << "rad" << "/api/rad_anfrage/mitglied.php";
        QTest::newRow("follow-up prescription") << "hm" << "/api/hm_folge/mitglied.php";
    }
    // A request's push asks for that kind's list and then reloads the tasks;
    // the other kinds' lists are not asked.
    void pushSignalOeffnetDieAnfrage()
    {
        QFETCH(QString, art);
        QFETCH(QString, pfad);
        const QStringList pfade{QStringLiteral("/api/ergo_anfrage/mitglied.php"),
                                QStringLiteral("/api/rad_anfrage/mitglied.php"),
                                QStringLiteral("/api/hm_folge/mitglied.php")};
        const QString aufgabenPfad = QStringLiteral("/api/mitglied_aufgabe/member.php");
        for (const QString& p : pfade)
            server().antworte("POST", p, TestServer::Antwort::json(R"({"success":true,"anfragen":[]})"));
        oeffnen();
        QVERIFY(m_u->ruhe());
        QMap<QString, int> vorher;
        for (const QString& p : pfade)
            vorher[p] = anfragen(p);
        const int aufgabenVorher = anfragen(aufgabenPfad);
        auto& meldungen = Dienste::hole<NotificationService>();
        Signalzaehler& signal = art == QLatin1String("ergo")  ? meldungen.ergoAnfrageSignal()
                                : art == QLatin1String("rad") ? meldungen.radAnfrageSignal()
                                                              : meldungen.hmFolgeSignal();
        signal.ausloesen();
        QVERIFY(bisWahr([&] { return anfragen(aufgabenPfad) > aufgabenVorher; }));
        QVERIFY(m_u->ruhe());
        // The reload asks every kind once; the push asked its own kind before.
        const int neuGeladen = anfragen(aufgabenPfad) - aufgabenVorher;
        for (const QString& p : pfade)
            QCOMPARE(anfragen(p) - vorher[p], neuGeladen + (p == pfad ? 1 : 0));
    }

    // The remedy push opens the request with the open question; while its screen
    // is open, a second push opens no other.
    void hmPushOeffnetEinmal()
    {
        const QString hm = QStringLiteral("/api/hm_folge/mitglied.php");
        const Json offen{{"id", 402}, {"typ", "hm_folge"}, {"status", "wartet"}, {"schritt", "f1"}};
        const Json liste{{"success", true}, {"offen", Json::array({offen})}, {"erledigt", Json::array()}};
        server().antworte("POST", hm, TestServer::Antwort::json(QByteArray::fromStdString(liste.dump())));
        oeffnen();
        // The start chain may open it, and carries on once it is closed; begin
        // when the chain is through, without it.
        const QString letzter = PopupKette::name(PopupKette::Frage::webChat);
        QSignalSpy begonnen(&m_fenster->popupKette(), &PopupKette::schrittBegonnen);
        QSignalSpy uebersprungen(&m_fenster->popupKette(), &PopupKette::schrittUebersprungen);
        auto durch = [&] {
            for (const QSignalSpy* spy : {&begonnen, &uebersprungen})
                for (const QList<QVariant>& a : *spy)
                    if (a.value(0).toString() == letzter)
                        return true;
            return false;
        };
        QVERIFY(bisWahr([&] {
            if (auto* s = qobject_cast<HmFolgeScreen*>(m_nav->current()))
                s->_schliessen();
            return durch() && !qobject_cast<HmFolgeScreen*>(m_nav->current());
        }));
        QVERIFY(m_u->ruhe());
        QVERIFY(!qobject_cast<HmFolgeScreen*>(m_nav->current()));
        Dienste::hole<NotificationService>().hmFolgeSignal().ausloesen();
        QVERIFY(bisWahr([&] { return qobject_cast<HmFolgeScreen*>(m_nav->current()) != nullptr; }));
        QCOMPARE(Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::hm), std::optional<qint64>(402));
        const int vorher = anfragen(hm);
        Dienste::hole<NotificationService>().hmFolgeSignal().ausloesen();
        QVERIFY(bisWahr([&] { return anfragen(hm) > vorher; }));
        QVERIFY(m_u->ruhe());
        QCOMPARE(m_nav->findChildren<HmFolgeScreen*>().size(), 1);
        qobject_cast<HmFolgeScreen*>(m_nav->current())->_schliessen();
        QVERIFY(m_u->ruhe());
        QVERIFY(!Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::hm));
    }

    // An appointment answered for an ergotherapy task reloads the pending count.
    void ergoTerminAntwortLaedtDieTermine()
    {
        const QString termine = QStringLiteral("/api/termine/my_termine.php");
        oeffnen();
        QVERIFY(m_u->ruhe());
        const int vorher = anfragen(termine);
        ergoTerminBeantwortet().erhoehen();
        QVERIFY(bisWahr([&] { return anfragen(termine) == vorher + 1; }));
        QVERIFY(m_u->ruhe());
        QCOMPARE(anfragen(termine), vorher + 1);
    }

    // The chain asks today's attendance question over the dashboard; its push asks again.
    void alleinFrageAusKetteUndPush()
    {
        CheckinSkript skript(server());
        Json t = CheckinSkript::termin(77, std::nullopt, QString(), Uhr::jetzt().addSecs(-3600),
                                       QStringLiteral("Apotheke am Leopoldplatz"));
        t["braucht_mich"] = false;
        t["mitglied_gefragt_am"] = json::s(Uhr::jetzt().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        skript.termine = {t};
        oeffnen();
        QTRY_COMPARE(oben(), QStringLiteral("allein-fenster"));
        QVERIFY(m_nav->current()->findChild<QWidget*>(QStringLiteral("allein-fenster-kasten-77-null")));
        QVERIFY(Fenster(m_nav->current()).klicken(QStringLiteral("allein-fenster-schliessen")));
        QTRY_COMPARE(m_nav->depth(), 1);
        QVERIFY(m_u->ruhe());
        Dienste::hole<NotificationService>().alleinFrageSignal().ausloesen();
        QTRY_COMPARE(oben(), QStringLiteral("allein-fenster"));
        QVERIFY(Fenster(m_nav->current()).klicken(QStringLiteral("allein-fenster-schliessen")));
        QTRY_COMPARE(m_nav->depth(), 1);
    }

    // The companion's confirmation that arrives while the attendance question
    // is open waits for it: the member's click lands on the question, and the
    // green page comes once the question is done.
    void begleiterSeiteWartetAufDieFrage()
    {
        CheckinSkript skript(server());
        Json t = CheckinSkript::termin(77, std::nullopt, QString(), Uhr::jetzt().addSecs(-3600),
                                       QStringLiteral("Apotheke am Leopoldplatz"));
        t["braucht_mich"] = false;
        t["mitglied_gefragt_am"] = json::s(Uhr::jetzt().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        skript.termine = {
            t, CheckinSkript::termin(42, std::nullopt, QStringLiteral("bereit"), Uhr::jetzt().addSecs(1800))};
        skript.staende[QStringLiteral("42-null")] = CheckinSkript::stand(QStringLiteral("bereit"));
        oeffnen();
        QTRY_COMPARE(oben(), QStringLiteral("allein-fenster"));
        auto* bereich = m_fenster->findChild<CheckinStartBereich*>();
        QVERIFY(bereich);
        QVERIFY(bisWahr([&] { return bereich->zustand()->steuerung(QStringLiteral("42-null")) != nullptr; }));
        bereich->zustand()
            ->steuerung(QStringLiteral("42-null"))
            ->_uebernehmen(CheckinStand::ausJson(CheckinSkript::stand(QStringLiteral("laeuft"), Uhr::jetzt())));
        QVERIFY(m_u->ruhe());
        QCOMPARE(oben(), QStringLiteral("allein-fenster"));
        QCOMPARE(m_nav->depth(), 2);
        QVERIFY(Fenster(m_nav->current()).klicken(QStringLiteral("allein-fenster-schliessen")));
        QTRY_COMPARE(oben(), QStringLiteral("checkin-gruen-checkin"));
        QCOMPARE(m_nav->depth(), 2);
        // The rest of the chain waits for the green page.
        QVERIFY(m_u->ruhe());
        QCOMPARE(oben(), QStringLiteral("checkin-gruen-checkin"));
        QVERIFY(Fenster(m_nav->current()).klicken(QStringLiteral("checkin-gruen-zu")));
        QTRY_COMPARE(m_nav->depth(), 1);
    }

    // Today's accompanied appointment gets its check-in card on the start
    // page; the card outlives a rebuild of the page and opens the code page.
    void checkinKarteAufDerStartseite()
    {
        CheckinSkript skript(server());
        skript.termine = {
            CheckinSkript::termin(42, std::nullopt, QStringLiteral("bereit"), Uhr::jetzt().addSecs(1800))};
        skript.staende[QStringLiteral("42-null")] = CheckinSkript::stand(QStringLiteral("bereit"));
        oeffnen();
        QVERIFY(bisWahr([&] { return bool(sichtbar(QStringLiteral("checkin-karte-42-null"))); }));
        QWidget* karte = sichtbar(QStringLiteral("checkin-karte-42-null"));
        m_fenster->_zielGewaehlt(Ziel::termine);
        m_fenster->_zielGewaehlt(Ziel::start);
        AppLocalizations::setCurrentLocale(QStringLiteral("en"));
        m_fenster->aktualisieren();
        QVERIFY(m_u->ruhe());
        QCOMPARE(sichtbar(QStringLiteral("checkin-karte-42-null")), karte);
        QCOMPARE(skript.anzahl(QStringLiteral("code checkin 42-null")), 1);
        QVERIFY(Fenster::klicken(sichtbar(QStringLiteral("checkin-knopf"))));
        QTRY_COMPARE(oben(), QStringLiteral("checkin-code-seite"));
        QVERIFY(Fenster::klicken(m_nav->current()->findChild<QWidget*>(QStringLiteral("checkin-code-zu"))));
        QTRY_COMPARE(m_nav->depth(), 1);
    }

    // Left alone on the start page, no timer fires more often than once a second while nothing
    // shows loading: the check-in card's ring turns only while its code is on its way.
    void leerlaufOhneSchnelleTimer_data()
    {
        QTest::addColumn<int>("status"); // of the code request; -1: a code, 0: no answer
        QTest::addColumn<bool>("laedt");
        QTest::newRow("code shown") << -1 << false;
        QTest::newRow("code refused, next try later") << 500 << false;
        QTest::newRow("code on its way") << 0 << true;
    }

    void leerlaufOhneSchnelleTimer()
    {
        QFETCH(int, status);
        QFETCH(bool, laedt);
        CheckinSkript skript(server());
        skript.termine = {
            CheckinSkript::termin(42, std::nullopt, QStringLiteral("bereit"), Uhr::jetzt().addSecs(1800))};
        skript.staende[QStringLiteral("42-null")] = CheckinSkript::stand(QStringLiteral("bereit"));
        if (status >= 0)
            skript.codeStatus[QStringLiteral("42-null")] = status;
        oeffnen();
        QVERIFY(bisWahr([&] { return bool(sichtbar(QStringLiteral("checkin-karte-42-null"))); }));
        QVERIFY(bisWahr([&] { return skript.anzahl(QStringLiteral("code checkin 42-null")) == 1; }));
        auto* steuerung = m_fenster->findChild<CheckinStartKarte*>()->steuerung();
        QVERIFY(bisWahr([&] { return steuerung->busy() == laedt; }));
        // A few idle seconds on the clock, as the page sits there.
        for (int s = 0; s < 5; ++s) {
            m_u->basis().uhr().vorspulen(1000);
            QCoreApplication::processEvents();
        }
        const QStringList schnell = m_u->basis().uhr().schnelleTimer(1000);
        if (laedt)
            QCOMPARE(schnell, QStringList{QStringLiteral("norvana::Fortschrittsring/checkin-karte-laedt")});
        else
            QVERIFY2(schnell.isEmpty(), qPrintable(schnell.join(", ")));
    }

    // The web-chat push forces a check at once, inside the throttle of the
    // chain's own check.
    void webChatPushPrueftSofort()
    {
        const QString webChat = QStringLiteral("/api/member/web_chat_bestaetigen.php");
        server().antworte("POST", webChat, TestServer::Antwort::json(R"({"success":true,"anfrage":null})"));
        oeffnen();
        QVERIFY(m_u->ruhe());
        const int nachStart = anfragen(webChat);
        Dienste::hole<NtfyService>().webChatSignal.ausloesen();
        QVERIFY(bisWahr([&] { return anfragen(webChat) > nachStart; }));
    }

    void einwilligung()
    {
        oeffnen();
        RemoteOfferEvent a;
        a.conversationId = 5;
        a.controllerName = QStringLiteral("Herr Lind");
        emit m_kanal->remoteOfferStream(a);
        QTRY_COMPARE(oben(), QStringLiteral("fernwartung-einwilligung"));
        // Escape and the barrier do not answer it.
        QTest::keyClick(m_nav->current(), Qt::Key_Escape);
        QCOMPARE(oben(), QStringLiteral("fernwartung-einwilligung"));
        // Staff withdrew the offer.
        emit m_kanal->remoteEndedStream(RemoteEndedEvent{5});
        QTRY_COMPARE(m_nav->depth(), 1);
        QVERIFY(!zustand().fernwartungGespraech());

        emit m_kanal->remoteOfferStream(a);
        QTRY_COMPARE(oben(), QStringLiteral("fernwartung-einwilligung"));
        QVERIFY(Fenster(m_nav->current()).klicken(QStringLiteral("fernwartung-ablehnen")));
        QTRY_COMPARE(m_nav->depth(), 1);
        QVERIFY(!zustand().fernwartungGespraech());

        // Allowed: the agent takes the session.
        emit m_kanal->remoteOfferStream(a);
        QTRY_COMPARE(oben(), QStringLiteral("fernwartung-einwilligung"));
        QVERIFY(Fenster(m_nav->current()).klicken(QStringLiteral("fernwartung-erlauben")));
        QTRY_COMPARE(m_nav->depth(), 1);
        QCOMPARE(Dienste::hole<RemoteAgentService>().state(), RemoteAgentState::connecting);
        QCOMPARE(zustand().fernwartungGespraech(), std::optional<qint64>(5));
        Dienste::hole<RemoteAgentService>().stop(QStringLiteral("member_stop"));
    }

    void updatePruefungDesDashboards()
    {
        const Json manifest{{"version", "1.5.0"},
                            {"build_number", 10500},
                            {"download_url", "https://127.0.0.1/dl/x.exe"},
                            {"changelog", "Neu"},
                            {"force_update", false},
                            {"sha256", std::string(64, 'a')}};
        server().antworte("GET", QLatin1String(UpdateService::manifestPfad),
                          TestServer::Antwort::json(QByteArray::fromStdString(manifest.dump())));
        const QString pfad = QLatin1String(UpdateService::manifestPfad);
        oeffnen();
        // At the start, after 500 ms.
        m_u->uhr().vorspulen(499);
        QCOMPARE(anfragen(pfad), 0);
        m_u->uhr().vorspulen(1);
        QVERIFY(bisWahr([&] { return qobject_cast<UpdateDialog*>(m_nav->current()); }));
        QVERIFY(Navigator::schliessen(m_nav->current()));
        QTRY_COMPARE(m_nav->depth(), 1);
        QVERIFY(m_u->ruhe());

        // The 6-hour period's tick reaches the window's check, and its dialog is the only one.
        // (Six hours of the fake clock would also run every other loader hundreds of times.)
        const Zeitgeber* takt = zustand().takt(MitgliedSitzung::Takt::updateCheck);
        QVERIFY(takt);
        QCOMPARE(takt->intervall(), MitgliedSitzung::updateCheckMs);
        const int vorher = anfragen(pfad);
        QMetaObject::invokeMethod(const_cast<Zeitgeber*>(takt), "timeout");
        m_u->uhr().vorspulen(499);
        QCOMPARE(anfragen(pfad), vorher);
        m_u->uhr().vorspulen(1);
        QVERIFY(bisWahr([&] { return qobject_cast<UpdateDialog*>(m_nav->current()); }));
        QCOMPARE(anfragen(pfad), vorher + 1);
        abwarten(m_fenster->updatePruefung().pruefen(m_fenster.data()));
        QCOMPARE(m_nav->depth(), 2);
        QVERIFY(m_fenster->updatePruefung().verfuegbar());
    }

    void bilder_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::newRow("de") << "de";
        QTest::newRow("en") << "en";
    }

    void bilder()
    {
        QFETCH(QString, sprache);
        AppLocalizations::setCurrentLocale(sprache);
        m_u->antworte(QStringLiteral("/api/member/wetter.php"),
                      TestServer::Antwort::json(R"({"success":true,"verfuegbar":true,"ort":"Berlin-Moabit",)"
                                                R"("jetzt":{"temp":11},"heute":{"datum":"2026-03-02","min":6,"max":13}})"));
        Json stufen = Json::array();
        for (int stufe = 1; stufe <= 5; ++stufe)
            stufen.push_back(Json{{"stufe", stufe}, {"status", stufe <= 2 ? "geprueft" : "offen"}});
        m_u->antworte(QStringLiteral("/api/member/verifizierung_list.php"),
                      TestServer::Antwort::json(
                          QByteArray::fromStdString(Json{{"success", true}, {"data", {{"stufen", stufen}}}}.dump())));
        m_u->antworte(QStringLiteral("/api/auth/account_status.php"),
                      TestServer::Antwort::json(R"({"success":true,"days_remaining":6})"));
        m_tickets = Json::array({ticket(1, "waiting_member", "Antrag auf Wohngeld"),
                                 ticket(2, "in_progress", "Widerspruch Jobcenter"), ticket(3, "open", "Umzug melden")});
        oeffnen(QStringLiteral("neu"));
        QVERIFY(bisWahr([&] { return zustand().wetter().has_value() && zustand().laufendeArbeiten() == 0; }));
        QVERIFY(Fenster::bild(m_nav.get(), QStringLiteral("dashboard_start_") + sprache));
        QVERIFY(allesBenannt(m_nav.get()));
        if (sprache == QLatin1String("de"))
            QVERIFY(test::einmalPerTastatur(m_nav.get()));
        m_fenster->_zielGewaehlt(Ziel::tickets);
        QVERIFY(bisWahr([&] { return bool(Fenster(m_fenster.data()).zeile(QStringLiteral("ticket-karte-1"))); }));
        // The cards' step circles have their chains.
        QVERIFY(m_u->ruhe());
        QVERIFY(Fenster::bild(m_nav.get(), QStringLiteral("dashboard_tickets_") + sprache));
    }

    // What stands above the routes in the program's window (the remote-support strip with
    // "Stopp", the call card with "Zurück zum Anruf" and hang-up) is reached by Tab and
    // Shift+Tab from the start page and from a full-window route, in the order of the
    // screen, and Enter acts on it; when it goes, the focus stays in the route.
    void ueberlagenImTabZyklus()
    {
        Animation::setAktiv(false);
        MitgliedApp app;
        app.resize(1000, 760);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        app.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&app));
        m_fenster = new MitgliedDashboard(QStringLiteral("Erika Muster"), QStringLiteral("M-1"),
                                          QStringLiteral("erika@example.org"), QStringLiteral("active"));
        Navigator* nav = app.navigator();
        nav->setRoot(m_fenster);
        QVERIFY(bisWahr([&] { return sichtbar(QStringLiteral("start-ziel-chat")) != nullptr; }));
        QVERIFY(m_u->ruhe());

        RemoteAgentService& agent = Dienste::hole<RemoteAgentService>();
        RemoteOfferEvent angebot;
        angebot.conversationId = 7;
        angebot.controllerId = QStringLiteral("S-4");
        angebot.controllerName = QStringLiteral("Herr Lind");
        angebot.sdp = QStringLiteral("v=0\r\no=- 5 1 IN IP4 127.0.0.1\r\ns=-\r\nt=0 0\r\n"
                                     "m=video 9 UDP/TLS/RTP/SAVPF 96\r\na=rtpmap:96 VP8/90000\r\na=recvonly\r\n");
        Laufend<bool> fernhilfe(agent.accept(angebot));
        QVERIFY(bisWahr([&] { return agent.state() != RemoteAgentState::idle; }));
        int zurueck = 0;
        Dienste::hole<AnrufRueckweg>().setzen([&zurueck] { ++zurueck; });
        Laufend<bool> anruf(Dienste::hole<VoiceCallService>().startCall(7, false));
        QVERIFY(bisWahr([] { return Dienste::hole<AnrufOverlay>().karte() != nullptr; }));
        auto* stopp = app.findChild<QWidget*>(QStringLiteral("fernwartung-stopp"));
        QVERIFY(stopp && stopp->isVisible());
        QVERIFY(Fenster::sichtbar(Dienste::hole<AnrufOverlay>().karte()->oeffnen()));
        Fokusring::setzePerTastatur(true);

        // One walk round, from where the focus is, by Tab or by Shift+Tab.
        const auto runde = [&app](bool rueckwaerts) {
            QStringList namen;
            QWidget* start = QApplication::focusWidget();
            for (int i = 0; i < 150; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                                rueckwaerts ? Qt::ShiftModifier : Qt::NoModifier);
                QWidget* jetzt = QApplication::focusWidget();
                if (!jetzt || !app.isAncestorOf(jetzt) || jetzt == start)
                    break;
                namen << jetzt->objectName();
            }
            return namen;
        };
        const QStringList ueber{QStringLiteral("fernwartung-stopp"), QStringLiteral("anruf-karte-oeffnen"),
                                QStringLiteral("anruf-karte-auflegen")};
        for (const bool vollbild : {false, true}) {
            if (vollbild) {
                QVERIFY(Fenster::klicken(sichtbar(QStringLiteral("start-ziel-chat"))));
                QTRY_COMPARE(nav->current()->objectName(), QStringLiteral("chat-fenster"));
                QVERIFY(m_u->ruhe());
            }
            QVERIFY2(tabBis(&app, QStringLiteral("fernwartung-stopp"), 150), vollbild ? "full window" : "start page");
            const QStringList vor = runde(false);
            const QStringList zurueckNamen = runde(true);
            // The same cycle either way, the route's own controls in it, the overlays in screen order.
            QStringList umgekehrt(zurueckNamen.rbegin(), zurueckNamen.rend());
            QCOMPARE(umgekehrt, vor);
            QVERIFY2(vor.size() > 8, qPrintable(vor.join(u' ')));
            for (const QString& name : ueber.mid(1))
                QVERIFY2(vor.contains(name), qPrintable(name + QStringLiteral(": ") + vor.join(u' ')));
            QVERIFY(vor.indexOf(ueber[1]) < vor.indexOf(ueber[2]));
            QVERIFY(nav->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == stopp);
        }

        // Enter acts: back to the call, then Stopp, then hang up; the focus stays in the route.
        QVERIFY(tabBis(&app, QStringLiteral("anruf-karte-oeffnen"), 150));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(zurueck, 1);
        QVERIFY(tabBis(&app, QStringLiteral("fernwartung-stopp"), 150));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(bisWahr([&] { return agent.state() == RemoteAgentState::idle; }));
        QTRY_VERIFY(!stopp->isVisible());
        QVERIFY(QApplication::focusWidget() && nav->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(tabBis(&app, QStringLiteral("anruf-karte-auflegen"), 150));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(bisWahr([] { return Dienste::hole<AnrufOverlay>().karte() == nullptr; }));
        QTRY_VERIFY(QApplication::focusWidget() && nav->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(nav->current()->objectName(), QStringLiteral("chat-fenster"));
        (void)fernhilfe.abwarten();
        (void)anruf.abwarten();
        Dienste::hole<AnrufRueckweg>().setzen(nullptr);
        QVERIFY(m_u->sitzungBeenden(zustand()));
        nav->setRoot(new QWidget);
        QTRY_VERIFY(!m_fenster);
    }
};

QTEST_MAIN(TestDashboardFenster)
#include "test_dashboardfenster.moc"
