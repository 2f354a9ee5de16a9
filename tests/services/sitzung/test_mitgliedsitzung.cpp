#include "Abwarten.h"
#include "AppTexte.h"
#include "MitgliedUmgebung.h"
#include "ServerPfade.h"
#include "TestVertrauen.h"
#include "basis/LoggerService.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/calls/AnrufSystemkarte.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/ChatService.h"
#include "services/notifications/NtfyService.h"
#include "services/notifications/TicketNotificationService.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "models/termine/MeineTermine.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "services/telemetry/HeartbeatService.h"
#include "utils/Zeitgeber.h"

#include <QTest>

using namespace norvana;
using namespace norvana::test;
using Takt = MitgliedSitzung::Takt;
using Lader = MitgliedSitzung::Lader;

namespace {
const QString kTermine = QStringLiteral("/api/termine/my_termine.php");
const QString kWetter = QStringLiteral("/api/member/wetter.php");
const QString kBeitrag = QStringLiteral("/api/member/beitrag.php");
const QString kProfil = QStringLiteral("/api/auth/get_profile.php");
const QString kGeraet = QStringLiteral("/api/device/validate.php");
const QString kTickets = QStringLiteral("/api/tickets/list.php");
const QString kKonto = QStringLiteral("/api/auth/account_status.php");
const QString kVerifizierung = QStringLiteral("/api/member/verifizierung_list.php");
// The appointments as the list reply reads them (each by a staff member).
QList<Termin> gelesen(const Json& termine)
{
    Json mitAutor = termine;
    for (Json& t : mitAutor)
        if (t.is_object())
            t["created_by"] = 12;
    const std::optional<MeineTermine> liste = MeineTermine::ausJson(Json{{"termine", mitAutor}});
    return liste ? liste->termine : QList<Termin>();
}
} // namespace

class TestMitgliedSitzung : public QObject
{
    Q_OBJECT

    std::unique_ptr<MitgliedUmgebung> m_u;
    std::unique_ptr<MitgliedSitzung> m_zustand;
    // What the appointment endpoint answers at the moment.
    Json m_termine;

    TestServer& server() { return m_u->server(); }
    FakeUhr& uhr() { return m_u->uhr(); }
    int anfragen(const QString& pfad) { return int(server().anfragenAn(pfad).size()); }
    AppLebenszyklus& leben() { return Dienste::hole<AppLebenszyklus>(); }

    void starten(const QString& status = QStringLiteral("active"))
    {
        m_zustand = std::make_unique<MitgliedSitzung>("Erika Muster", "M-1", "erika@example.org", status);
        m_zustand->initState();
    }

    // Moves the clock in steps short against the 30 s request limit, and lets
    // each step's requests be answered before the next.
    void laufen(qint64 ms, qint64 schritt = 10000)
    {
        for (qint64 t = 0; t < ms; t += schritt) {
            uhr().vorspulen(std::min(schritt, ms - t));
            QVERIFY(stille());
        }
    }
    // The session's work ended and nothing under way.
    bool stille()
    {
        return stillAbwarten([&] {
            return (!m_zustand || m_zustand->laufendeArbeiten() == 0) && m_u->laufendeAnfragen() == 0
                   && server().ruhig();
        });
    }

    QList<Toast> toastsMit(const QString& titel) const
    {
        QList<Toast> gefunden;
        for (const Toast& t : m_u->toasts().gezeigt)
            if (t.titel == titel)
                gefunden << t;
        return gefunden;
    }

    void pausieren() { MitgliedUmgebung::pausieren(); }
    void fortsetzen() { MitgliedUmgebung::vordergrund(); }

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
        m_u->kanalSetzen(MitgliedUmgebung::Kanal::abgewiesen, true);
        m_termine = Json{{"success", true}, {"termine", Json::array()}, {"pending_count", 0}};
        server().antworteMit("GET", kTermine, [this](const TestServer::Anfrage&) {
            return TestServer::Antwort::json(QByteArray::fromStdString(m_termine.dump()));
        });
        MitgliedUmgebung::vordergrund();
    }

    void cleanup()
    {
        // Requests under way end before the client they run on goes.
        if (m_zustand)
            QVERIFY(m_u->sitzungBeenden(*m_zustand));
        else
            QVERIFY(m_u->ruhe());
        m_zustand.reset();
        m_u.reset();
    }

    void startBringtDieSitzungInGang()
    {
        // Right after the start, before any reply: the session services run,
        // the periodic timers stand, call signals go out over the live channel.
        starten();
        QVERIFY(Dienste::hole<HeartbeatService>().aktiv());
        // The heartbeat asks the session for the member; it keeps no number of its own.
        QCOMPARE(Dienste::hole<HeartbeatService>().mitgliedernummer(),
                 std::optional<QString>(m_zustand->mitgliedernummer()));
        QVERIFY(Dienste::hole<TicketNotificationService>().laeuft());
        QVERIFY(Dienste::hole<NtfyService>().laeuft());
        for (Takt t : {Takt::wetter, Takt::terminCount, Takt::paymentReminder, Takt::updateCheck, Takt::deviceData})
            QVERIFY(m_zustand->takt(t));
        QVERIFY(!m_zustand->takt(Takt::ticketPoll));
        QVERIFY(!m_zustand->takt(Takt::callDuration));
        QCOMPARE(m_zustand->currentEmail(), QStringLiteral("erika@example.org"));
        // The program's call service hands its signals to the live channel.
        VoiceCallService& anruf = Dienste::hole<VoiceCallService>();
        anruf.handleIncomingCall(77, QStringLiteral("staff-1"));
        anruf.rejectCall();
        const QList<LogEntry>& zeilen = Dienste::hole<LoggerService>().eintraege();
        QVERIFY(std::any_of(zeilen.begin(), zeilen.end(), [](const LogEntry& e) {
            return e.message()
                   == QStringLiteral("VoiceCall: Sending signaling message: call_reject for conversation 77");
        }));
        // Every loader of the start asks once; a member who is not new is not asked for the account status.
        QVERIFY(bisWahr([&] {
            return anfragen(kPfadAufgaben) >= 1 && anfragen(kProfil) == 1 && anfragen(kWetter) == 1
                   && anfragen(kBeitrag) == 1 && anfragen(kTermine) == 1
                   && anfragen(QStringLiteral("/api/member/signatur_manage.php")) == 1;
        }));
        QCOMPARE(anfragen(kKonto), 0);
        QCOMPARE(anfragen(kTickets), 0);
    }

    void pauseHaeltBildschirmTakteAn()
    {
        starten();
        m_zustand->ticketsSeiteOeffnen();
        QVERIFY(bisWahr([&] { return m_zustand->wetterGeladenAm().has_value(); }));
        for (Takt t : {Takt::wetter, Takt::terminCount, Takt::paymentReminder, Takt::updateCheck, Takt::deviceData,
                       Takt::ticketPoll})
            QVERIFY(m_zustand->takt(t));
        QCOMPARE(m_zustand->takt(Takt::terminCount)->intervall(), MitgliedSitzung::terminCountMs);
        QCOMPARE(m_zustand->takt(Takt::deviceData)->intervall(), MitgliedSitzung::deviceDataMs);
        QCOMPARE(m_zustand->takt(Takt::paymentReminder)->intervall(), MitgliedSitzung::paymentReminderMs);
        QCOMPARE(m_zustand->takt(Takt::ticketPoll)->intervall(), MitgliedSitzung::ticketPollMs);
        QCOMPARE(m_zustand->takt(Takt::wetter)->intervall(), MitgliedSitzung::wetterMs);
        QCOMPARE(m_zustand->takt(Takt::updateCheck)->intervall(), MitgliedSitzung::updateCheckMs);

        pausieren();
        for (Takt t : {Takt::terminCount, Takt::deviceData, Takt::paymentReminder, Takt::ticketPoll})
            QVERIFY(!m_zustand->takt(t));
        QVERIFY(m_zustand->takt(Takt::wetter));
        QVERIFY(m_zustand->takt(Takt::updateCheck));

        QVERIFY(stille());
        const int termine = anfragen(kTermine);
        const int geraet = anfragen(kGeraet);
        const int tickets = anfragen(kTickets);
        const int wetter = anfragen(kWetter);
        laufen(1800000);
        QCOMPARE(anfragen(kTermine), termine);
        QCOMPARE(anfragen(kGeraet), geraet);
        QCOMPARE(anfragen(kTickets), tickets);
        bisWahr([&] { return anfragen(kWetter) == wetter + 2; });
        QCOMPARE(anfragen(kWetter), wetter + 2);
        QVERIFY(m_zustand->takt(Takt::updateCheck));
    }

    void resumeLaedtGealtertes_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<int>("alterS");
        QTest::addColumn<bool>("neuGeladen");
        QTest::newRow("Wetter 900 s") << kWetter << 900 << false;
        QTest::newRow("Wetter 901 s") << kWetter << 901 << true;
        QTest::newRow("Beitrag 300 s") << kBeitrag << 300 << false;
        QTest::newRow("Beitrag 301 s") << kBeitrag << 301 << true;
    }
    void resumeLaedtGealtertes()
    {
        QFETCH(QString, pfad);
        QFETCH(int, alterS);
        QFETCH(bool, neuGeladen);
        starten();
        QVERIFY(bisWahr([&] { return m_zustand->wetterGeladenAm() && m_zustand->beitragGeladenAm(); }));
        const QDateTime geladen =
            pfad == kWetter ? *m_zustand->wetterGeladenAm() : *m_zustand->beitragGeladenAm();
        pausieren();
        const int vorher = anfragen(pfad);
        // The wall clock moves on without any timer firing.
        uhr().setzeZeit(geladen.addSecs(alterS));
        fortsetzen();
        if (neuGeladen)
            QVERIFY(bisWahr([&] { return anfragen(pfad) == vorher + 1; }));
        QVERIFY(stille());
        QCOMPARE(anfragen(pfad), vorher + (neuGeladen ? 1 : 0));
    }

    void resumeLaedtTermineUndStartetTakteNeu()
    {
        starten();
        QVERIFY(bisWahr([&] { return anfragen(kTermine) == 1; }));
        pausieren();
        fortsetzen();
        QVERIFY(bisWahr([&] { return anfragen(kTermine) == 2; }));
        // A second resume without a pause between.
        m_zustand->didChangeAppLifecycleState(AppLebenszustand::resumed);
        QVERIFY(bisWahr([&] { return anfragen(kTermine) == 3; }));
        QVERIFY(!m_zustand->takt(Takt::paymentReminder));
        QVERIFY(!m_zustand->takt(Takt::ticketPoll));
        QVERIFY(stille());
        const int geraet = anfragen(kGeraet);

        laufen(60000);
        QVERIFY(bisWahr([&] { return anfragen(kTermine) == 4; }));
        laufen(240000);
        // One timer each: four more counts in four minutes, one device-data run in five.
        QCOMPARE(anfragen(kTermine), 8);
        QVERIFY(bisWahr([&] { return anfragen(kGeraet) == geraet + 1; }));
    }

    void terminZahlMeldung_data()
    {
        QTest::addColumn<QByteArray>("erst");
        QTest::addColumn<QByteArray>("dann");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<int>("plakette");
        const QString einer = texte().youHaveNewAppointment();
        QTest::newRow("2 -> 3") << QByteArray("2") << QByteArray("3") << einer << 3;
        QTest::newRow("2 -> 5") << QByteArray("2") << QByteArray("5") << texte().youHaveNewAppointments(3) << 5;
        QTest::newRow("3 -> 1") << QByteArray("3") << QByteArray("1") << QString() << 1;
        QTest::newRow("3 -> 3") << QByteArray("3") << QByteArray("3") << QString() << 3;
        QTest::newRow("Text 2 -> 4") << QByteArray(R"("2")") << QByteArray(R"("4")")
                                     << texte().youHaveNewAppointments(2) << 4;
        QTest::newRow("unlesbar zaehlt 0") << QByteArray("2") << QByteArray(R"("viele")") << QString() << 0;
        QTest::newRow("fehlt zaehlt 0") << QByteArray("2") << QByteArray("null") << QString() << 0;
    }
    void terminZahlMeldung()
    {
        QFETCH(QByteArray, erst);
        QFETCH(QByteArray, dann);
        QFETCH(QString, meldung);
        QFETCH(int, plakette);
        m_termine["pending_count"] = Json::parse(erst.toStdString());
        starten();
        QVERIFY(bisWahr([&] { return m_zustand->pendingTerminCount() > 0; }));
        m_u->toasts().gezeigt.clear();

        m_termine["pending_count"] = Json::parse(dann.toStdString());
        const int vorher = anfragen(kTermine);
        uhr().vorspulen(MitgliedSitzung::terminCountMs);
        QVERIFY(bisWahr([&] { return anfragen(kTermine) > vorher; }));
        QVERIFY(bisWahr([&] { return m_zustand->pendingTerminCount() == plakette; }));
        QVERIFY(stille());
        const QList<Toast> neu = toastsMit(texte().newAppointmentsTitle());
        if (meldung.isEmpty()) {
            QVERIFY(neu.isEmpty());
        } else {
            QCOMPARE(neu.size(), 1);
            QCOMPARE(neu.first().text, meldung);
        }
    }

    void ersteLadungMeldetNichts_data()
    {
        QTest::addColumn<int>("anzahl");
        QTest::newRow("einer") << 1;
        QTest::newRow("zwei") << 2;
        QTest::newRow("keiner") << 0;
    }
    void ersteLadungMeldetNichts()
    {
        // The appointments the first load after sign-in finds are not new.
        QFETCH(int, anzahl);
        m_termine["pending_count"] = anzahl;
        starten();
        QVERIFY(bisWahr([&] { return m_zustand->ladezustand(Lader::terminCount) == Ladezustand::geladen; }));
        QCOMPARE(m_zustand->pendingTerminCount(), anzahl);
        QVERIFY(stille());
        QVERIFY(toastsMit(texte().newAppointmentsTitle()).isEmpty());
    }

    void jederAnstiegDanachMeldet()
    {
        // 0 at sign-in, then 2, then 2 again, then 3: two notices.
        starten();
        QVERIFY(bisWahr([&] { return m_zustand->ladezustand(Lader::terminCount) == Ladezustand::geladen; }));
        const QList<std::pair<int, QString>> folge{{2, texte().youHaveNewAppointments(2)},
                                                   {2, QString()},
                                                   {3, texte().youHaveNewAppointment()}};
        for (const auto& schritt : folge) {
            // Named, not bound: a lambda below takes it (clang 14 captures no structured binding).
            const int anzahl = schritt.first;
            const QString& meldung = schritt.second;
            m_u->toasts().gezeigt.clear();
            m_termine["pending_count"] = anzahl;
            const int vorher = anfragen(kTermine);
            uhr().vorspulen(MitgliedSitzung::terminCountMs);
            QVERIFY(bisWahr([&] { return anfragen(kTermine) > vorher; }));
            QVERIFY(bisWahr([&] { return m_zustand->pendingTerminCount() == anzahl; }));
            QVERIFY(stille());
            const QList<Toast> neu = toastsMit(texte().newAppointmentsTitle());
            QCOMPARE(neu.size(), meldung.isEmpty() ? 0 : 1);
            if (!meldung.isEmpty())
                QCOMPARE(neu.first().text, meldung);
        }
    }

    void heuteErinnerung_data()
    {
        QTest::addColumn<QList<QDateTime>>("pruefungen");
        QTest::addColumn<int>("erinnerungen");
        const QDate tag(2026, 3, 2);
        QTest::newRow("06:59") << QList<QDateTime>{QDateTime(tag, QTime(6, 59))} << 0;
        QTest::newRow("07:00 und danach") << QList<QDateTime>{QDateTime(tag, QTime(7, 0)), QDateTime(tag, QTime(7, 1)),
                                                              QDateTime(tag, QTime(7, 59))}
                                          << 1;
        QTest::newRow("07:59") << QList<QDateTime>{QDateTime(tag, QTime(7, 59, 59))} << 1;
        QTest::newRow("08:15") << QList<QDateTime>{QDateTime(tag, QTime(8, 15))} << 0;
        QTest::newRow("zwei Tage") << QList<QDateTime>{QDateTime(tag, QTime(7, 10)),
                                                       QDateTime(tag.addDays(1), QTime(7, 10))}
                                   << 2;
    }
    void heuteErinnerung()
    {
        QFETCH(QList<QDateTime>, pruefungen);
        QFETCH(int, erinnerungen);
        // Appointments on both days of the table, so every check sees one today.
        const QList<Termin> termine =
            gelesen(Json::array({Json{{"id", 1}, {"termin_date", "2026-03-02 09:30:00"}, {"title", "Jobcenter"}},
                                 Json{{"id", 2}, {"termin_date", "2026-03-03T11:00:00"}, {"title", "Hausarzt"}},
                                 // Without a date it is on no day.
                                 Json{{"id", 3}, {"title", "ohne Datum"}}}));
        m_zustand = std::make_unique<MitgliedSitzung>("Erika Muster", "M-1", "", "active");
        for (const QDateTime& zeit : pruefungen) {
            uhr().setzeZeit(zeit);
            m_zustand->_checkTerminReminders(termine);
        }
        QVERIFY(stille());
        const QList<Toast> heute = toastsMit(texte().appointmentsToday());
        QCOMPARE(heute.size(), erinnerungen);
        if (erinnerungen > 0)
            QCOMPARE(heute.first().text, texte().todayAppointment(QStringLiteral("Jobcenter")));
    }

    void morgenErinnerungEinmalAmTag()
    {
        const QList<Termin> termine =
            gelesen(Json::array({Json{{"id", 1}, {"termin_date", "2026-03-03 09:30:00"}, {"title", "Jobcenter"}},
                                 Json{{"id", 2}, {"termin_date", "2026-03-03 14:00:00"}}, Json("kein Objekt")}));
        m_zustand = std::make_unique<MitgliedSitzung>("Erika Muster", "M-1", "", "active");
        for (const QTime& zeit : {QTime(23, 0), QTime(23, 1), QTime(23, 59)}) {
            uhr().setzeZeit(QDateTime(QDate(2026, 3, 2), zeit));
            m_zustand->_checkTerminReminders(termine);
        }
        QVERIFY(stille());
        const QList<Toast> morgen = toastsMit(texte().appointmentReminderTomorrow());
        QCOMPARE(morgen.size(), 1);
        QCOMPARE(morgen.first().text, texte().youHaveTomorrowAppointments(2));
        QCOMPARE(m_zustand->morgenErinnertAm().value_or(QString()), QString("2026-03-02"));
    }

    void zahlungsErinnerung_data()
    {
        QTest::addColumn<QDate>("heute");
        QTest::addColumn<QByteArray>("profil");
        QTest::addColumn<QString>("meldung");
        const QDate tag15(2026, 3, 15);
        QTest::newRow("am Zahlungstag") << tag15 << QByteArray(R"({"success":true,"zahlungstag":15})")
                                        << texte().paymentReminderMessage(15, texte().payment());
        QTest::newRow("Zahlungstag als Text")
            << tag15 << QByteArray(R"({"success":true,"zahlungstag":"15","zahlungsmethode":"sepa"})")
            << texte().paymentReminderMessage(15, QStringLiteral("SEPA-Lastschrift"));
        QTest::newRow("Dauerauftrag")
            << tag15 << QByteArray(R"({"success":true,"zahlungstag":15,"zahlungsmethode":"dauerauftrag"})")
            << texte().paymentReminderMessage(15, texte().payMethod_dauerauftrag());
        QTest::newRow("anderer Tag") << QDate(2026, 3, 14) << QByteArray(R"({"success":true,"zahlungstag":15})")
                                     << QString();
        QTest::newRow("ohne Zahlungstag") << tag15 << QByteArray(R"({"success":true})") << QString();
        QTest::newRow("kein Erfolg") << tag15 << QByteArray(R"({"success":false,"zahlungstag":15})") << QString();
    }
    void zahlungsErinnerung()
    {
        QFETCH(QDate, heute);
        QFETCH(QByteArray, profil);
        QFETCH(QString, meldung);
        uhr().setzeZeit(QDateTime(heute, QTime(10, 0)));
        server().antworte("POST", kProfil, TestServer::Antwort::json(profil));
        starten();
        QVERIFY(bisWahr([&] { return !m_zustand->beitragStatusLaedt(); }));
        // The hourly checks the same day stay silent.
        m_zustand->_checkPaymentReminder();
        m_zustand->_checkPaymentReminder();
        QVERIFY(stille());
        const QList<Toast> erinnert = toastsMit(texte().paymentReminder());
        QCOMPARE(erinnert.size(), meldung.isEmpty() ? 0 : 1);
        if (!meldung.isEmpty())
            QCOMPARE(erinnert.first().text, meldung);
    }

    void schliessenBeendetSitzungsdienste()
    {
        starten();
        auto& herz = Dienste::hole<HeartbeatService>();
        auto& abruf = Dienste::hole<TicketNotificationService>();
        auto& push = Dienste::hole<NtfyService>();
        auto& log = Dienste::hole<LoggerService>();
        QVERIFY(herz.aktiv());
        QVERIFY(abruf.laeuft());
        QVERIFY(push.laeuft());
        QVERIFY(bisWahr([&] { return log.uploadAktiv(); }));
        QVERIFY(bisWahr([&] { return m_zustand->wetterGeladenAm().has_value(); }));

        m_zustand->dispose();
        QVERIFY(!herz.aktiv());
        QVERIFY(!abruf.laeuft());
        QVERIFY(!push.laeuft());
        QVERIFY(!log.uploadAktiv());
        for (Takt t : {Takt::wetter, Takt::terminCount, Takt::paymentReminder, Takt::updateCheck, Takt::deviceData,
                       Takt::ticketPoll, Takt::callDuration})
            QVERIFY(!m_zustand->takt(t));
        // Nothing runs on after the close.
        const int wetter = anfragen(kWetter);
        laufen(900000, 30000);
        QCOMPARE(anfragen(kWetter), wetter);
    }

    void fehlgeschlageneTicketsBleibenStehen()
    {
        server().antworteFolge(
            "POST", kTickets,
            {TestServer::Antwort::json(
                 R"({"success":true,"total":2,"tickets":[{"id":1,"subject":"A","status":"open"},{"id":2,"subject":"B","status":"waiting_member"}]})"),
             ApiTestUmgebung::antwort(ApiAntwortArt::html500)});
        starten();
        m_zustand->ticketsSeiteOeffnen();
        QVERIFY(bisWahr([&] { return !m_zustand->ticketsLoading(); }));
        QCOMPARE(m_zustand->tickets().size(), 2);
        QCOMPARE(m_zustand->ticketBereich(), AnliegenBereich::inBearbeitung);
        QVERIFY(!m_zustand->ticketsFehler());

        uhr().vorspulen(MitgliedSitzung::ticketPollMs);
        QVERIFY(bisWahr([&] { return m_zustand->ticketsFehler(); }));
        QVERIFY(!m_zustand->ticketsLoading());
        QCOMPARE(m_zustand->tickets().size(), 2);
    }

    void fehlgeschlageneAufgabenBleibenStehen()
    {
        const QList<TestServer::Antwort> folge{
            TestServer::Antwort::json(R"({"success":true,"offen":[{"id":7,"typ":"krankmeldung_au"}],"erledigt":[]})"),
            ApiTestUmgebung::antwort(ApiAntwortArt::html500)};
        server().antworteFolge("POST", kPfadAufgaben, folge);
        starten();
        QVERIFY(bisWahr([&] { return m_zustand->aufgaben().offen.size() == 1; }));
        QVERIFY(!m_zustand->aufgabenFehler());

        pausieren();
        fortsetzen();
        QVERIFY(bisWahr([&] { return m_zustand->aufgabenFehler(); }));
        QCOMPARE(m_zustand->aufgaben().offen.size(), 1);
        QCOMPARE(m_zustand->aufgaben().offen.first().id, qint64(7));
    }

    void ladestandJeLader_data()
    {
        QTest::addColumn<int>("lader");
        QTest::addColumn<QString>("methode");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QByteArray>("gut");
        QTest::addColumn<bool>("gelingt");
        const QByteArray erfolg = R"({"success":true})";
        struct Zeile {
            const char* name;
            Lader lader;
            const char* methode;
            QString pfad;
            QByteArray gut;
        };
        const Zeile zeilen[] = {
            {"Aufgaben", Lader::aufgaben, "POST", kPfadAufgaben, R"({"success":true,"offen":[],"erledigt":[]})"},
            {"Beitragsstatus", Lader::beitragStatus, "POST", kProfil, erfolg},
            {"Kontostatus", Lader::accountStatus, "POST", kKonto, R"({"success":true,"days_remaining":3})"},
            {"Signaturen", Lader::offeneSignaturen, "POST", QStringLiteral("/api/member/signatur_manage.php"),
             R"({"success":true,"signaturen":[]})"},
            {"Verifizierung", Lader::verifizierung, "GET", kVerifizierung, erfolg},
            {"Wetter", Lader::wetter, "POST", kWetter, R"({"success":true,"verfuegbar":true,"ort":"Kiel"})"},
            {"Beitrag", Lader::beitrag, "POST", kBeitrag, erfolg},
            {"Terminzahl", Lader::terminCount, "GET", kTermine, R"({"success":true,"termine":[],"pending_count":1})"},
            {"Anliegen", Lader::tickets, "POST", kTickets, R"({"success":true,"total":0,"tickets":[]})"},
        };
        for (const Zeile& z : zeilen) {
            QTest::addRow("%s, geladen", z.name) << int(z.lader) << z.methode << z.pfad << z.gut << true;
            QTest::addRow("%s, fehlgeschlagen", z.name) << int(z.lader) << z.methode << z.pfad << z.gut << false;
        }
    }
    void ladestandJeLader()
    {
        // Loading until the first reply, then loaded or failed by the reply.
        QFETCH(int, lader);
        QFETCH(QString, methode);
        QFETCH(QString, pfad);
        QFETCH(QByteArray, gut);
        QFETCH(bool, gelingt);
        const Lader l = Lader(lader);
        server().antworte(methode, pfad,
                          gelingt ? TestServer::Antwort::json(gut) : ApiTestUmgebung::antwort(ApiAntwortArt::html500));
        // The account status and the verification load only for a new member.
        starten(QStringLiteral("neu"));
        if (l == Lader::tickets)
            m_zustand->ticketsSeiteOeffnen();
        QCOMPARE(m_zustand->ladezustand(l), Ladezustand::laedt);
        QVERIFY(bisWahr([&] { return m_zustand->ladezustand(l) != Ladezustand::laedt; }));
        QCOMPARE(m_zustand->ladezustand(l), gelingt ? Ladezustand::geladen : Ladezustand::fehlgeschlagen);
    }

    // A reload replaces the fee state; a sound reply without fee data drops
    // it; a failed or unreadable one keeps it, the unreadable one logged.
    void beitragNeuLaden_data()
    {
        QTest::addColumn<QByteArray>("zweite"); // "-": HTTP 500
        QTest::addColumn<int>("offenMonate");   // -1: no fee state
        QTest::addColumn<bool>("geloggt");
        QTest::newRow("new state") << QByteArray(R"({"success":true,"verfuegbar":true,"offen_monate":[]})") << 0
                                   << false;
        QTest::newRow("no fee data") << QByteArray(R"({"success":true,"verfuegbar":false})") << -1 << false;
        QTest::newRow("failed") << QByteArray(R"({"success":false,"verfuegbar":true})") << 2 << false;
        QTest::newRow("server error") << QByteArray("-") << 2 << false;
        QTest::newRow("not a list") << QByteArray(R"({"success":true,"verfuegbar":true,"offen_monate":"2026-11"})") << 2
                                    << true;
    }
    void beitragNeuLaden()
    {
        QFETCH(QByteArray, zweite);
        QFETCH(int, offenMonate);
        QFETCH(bool, geloggt);
        const QByteArray erste =
            R"({"success":true,"verfuegbar":true,"offen_betrag":50,"offen_monate":["2026-11","2026-12"]})";
        server().antworteFolge("POST", kBeitrag,
                               {TestServer::Antwort::json(erste), zweite == "-"
                                                                      ? ApiTestUmgebung::antwort(ApiAntwortArt::html500)
                                                                      : TestServer::Antwort::json(zweite)});
        starten();
        QVERIFY(bisWahr([&] { return m_zustand->beitragGeladenAm().has_value(); }));
        QVERIFY(stille());
        QCOMPARE(m_zustand->beitrag()->offenMonate.size(), 2);
        abwarten(m_zustand->_loadBeitrag());
        QCOMPARE(m_zustand->beitrag() ? int(m_zustand->beitrag()->offenMonate.size()) : -1, offenMonate);
        const QList<LogEntry>& zeilen = Dienste::hole<LoggerService>().eintraege();
        QCOMPARE(std::any_of(zeilen.begin(), zeilen.end(),
                             [](const LogEntry& e) {
                                 return e.level() == LogLevel::error && e.tag() == QStringLiteral("DASH")
                                        && e.message().startsWith(QStringLiteral("Beitrag: "));
                             }),
                 geloggt);
    }

    void sitzungImVerzeichnis()
    {
        // One session per sign-in, found in the registry while it runs.
        QVERIFY(!Dienste::vorhanden<MitgliedSitzung>());
        std::shared_ptr<MitgliedSitzung> sitzung =
            MitgliedSitzung::anmelden(AnmeldeMitglied{"Erika Muster", "M-1", "erika@example.org", "neu"});
        QCOMPARE(Dienste::vorhanden<MitgliedSitzung>(), sitzung.get());
        QCOMPARE(sitzung->mitgliedernummer(), QStringLiteral("M-1"));
        QCOMPARE(sitzung->email(), QStringLiteral("erika@example.org"));
        QVERIFY(sitzung->istNeu());
        const MitgliedQuelle quelle = sitzung->mitgliedQuelle();
        QCOMPARE(quelle(), std::optional<QString>(QStringLiteral("M-1")));
        sitzung->abmelden();
        QVERIFY(!sitzung->mounted());
        QVERIFY(!Dienste::vorhanden<MitgliedSitzung>());
        // Once the session is gone, the services hear of no member.
        sitzung.reset();
        QCOMPARE(quelle(), std::nullopt);
    }

    void nurNeueMitgliederLadenKontoUndPruefung_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("anfragen");
        QTest::newRow("neu") << "neu" << 1;
        QTest::newRow("active") << "active" << 0;
        QTest::newRow("leer") << "" << 0;
    }
    void nurNeueMitgliederLadenKontoUndPruefung()
    {
        QFETCH(QString, status);
        QFETCH(int, anfragen);
        server().antworte("POST", kKonto,
                          TestServer::Antwort::json(R"({"success":true,"days_remaining":12,"trial_ends_at":"2026-03-14T00:00:00"})"));
        starten(status);
        QVERIFY(bisWahr([&] { return m_zustand->wetterGeladenAm().has_value(); }));
        QVERIFY(stille());
        QCOMPARE(this->anfragen(kKonto), anfragen);
        QCOMPARE(this->anfragen(kVerifizierung), anfragen);
        QCOMPARE(m_zustand->daysRemaining(), anfragen ? 12 : 30);
    }

    void schreibtTexteFuerDenHintergrund_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("text");
        QTest::newRow("neue Nachricht") << "l10n_notifNewMessageFrom" << texte().notifNewMessageFrom();
        QTest::newRow("dringend") << "l10n_notifUrgentPrefix" << texte().notifUrgentPrefix();
        QTest::newRow("Anruf") << "l10n_notifIncomingCall" << texte().notifIncomingCall();
        QTest::newRow("ruft an") << "l10n_notifCallingYou" << texte().notifCallingYou();
        QTest::newRow("verbunden") << "l10n_notifConnected" << texte().notifConnected();
        QTest::newRow("neu verbinden") << "l10n_notifReconnecting" << texte().errorConnecting();
        QTest::newRow("wartet") << "l10n_notifWaitingLogin" << texte().welcomeLoading();
        QTest::newRow("unbekannt") << "l10n_unknown" << texte().unknown();
        QTest::newRow("annehmen") << "l10n_acceptCall" << texte().acceptCall();
        QTest::newRow("ablehnen") << "l10n_rejectCall" << texte().rejectCall();
    }
    void schreibtTexteFuerDenHintergrund()
    {
        QFETCH(QString, schluessel);
        QFETCH(QString, text);
        starten();
        QCOMPARE(Plattform::hole<Einstellungen>().text(schluessel).value_or("<none>"), text);
    }

    void sprachwechselErreichtNurDieAnrufkarte()
    {
        starten();
        const QString deutsch = texte().notifIncomingCall();
        AppLocalizations::setCurrentLocale(QStringLiteral("en"));
        m_zustand->didChangeDependencies();
        const QString englisch = texte().anrufLaeuft();
        const QString englischAnruf = texte().notifIncomingCall();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QCOMPARE(Dienste::hole<AnrufSystemkarte>().anrufLaeuft(), englisch);
        QVERIFY(englisch != texte().anrufLaeuft());
        // The texts for the background keep the language of the first build.
        QVERIFY(englischAnruf != deutsch);
        QCOMPARE(Plattform::hole<Einstellungen>().text("l10n_notifIncomingCall").value_or("<none>"), deutsch);
    }

    void mitVerbindungImHintergrundGespraech()
    {
        auto kanal = std::make_shared<ChatService>(&m_u->api(), &Dienste::hole<NotificationService>());
        Dienste::setze<ChatService>(kanal);
        server().antworte("POST", "/api/chat/start.php",
                          TestServer::Antwort::json(R"({"success":true,"conversation_id":42})"));
        starten();
        QVERIFY(bisWahr([&] {
            for (const QString& f : server().wsNachrichten())
                if (f.contains(QLatin1String("\"auth\"")))
                    return true;
            return false;
        }));
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"auth_success"})"));
        QVERIFY(bisWahr([&] { return m_zustand->conversationId() == std::optional<qint64>(42); }));
        QCOMPARE(kanal->raeume(), QList<qint64>{42});

        // Closing the dashboard leaves the live channel up.
        m_zustand->dispose();
        QVERIFY(stille());
        QVERIFY(kanal->isConnected());
    }

    void ohneVerbindungKeinHintergrundGespraech()
    {
        starten();
        QVERIFY(bisWahr([&] { return m_zustand->laufendeArbeiten() == 0; }));
        QVERIFY(server().anfragenAn("/api/chat/start.php").isEmpty());
        QVERIFY(!m_zustand->conversationId());
    }

    void hintergrundGespraech_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<qint64>("gespraech");
        QTest::newRow("Zahl") << QByteArray(R"({"success":true,"conversation_id":42})") << qint64(42);
        QTest::newRow("Text") << QByteArray(R"({"success":true,"conversation_id":"43"})") << qint64(43);
        QTest::newRow("unlesbar") << QByteArray(R"({"success":true,"conversation_id":"x"})") << qint64(-1);
        QTest::newRow("kein Erfolg") << QByteArray(R"({"success":false,"conversation_id":44})") << qint64(-1);
    }
    void hintergrundGespraech()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(qint64, gespraech);
        server().antworte("POST", "/api/chat/start.php", TestServer::Antwort::json(antwort));
        m_zustand = std::make_unique<MitgliedSitzung>("Erika Muster", "M-1", "", "active");
        abwarten(m_zustand->_joinBackgroundConversation());
        QCOMPARE(m_zustand->conversationId().value_or(-1), gespraech);
        QCOMPARE(server().anfragenAn("/api/chat/start.php").value(0).body,
                 QByteArray(R"({"mitgliedernummer":"M-1","subject":"Support"})"));
    }
};

QTEST_GUILESS_MAIN(TestMitgliedSitzung)
#include "test_mitgliedsitzung.moc"
