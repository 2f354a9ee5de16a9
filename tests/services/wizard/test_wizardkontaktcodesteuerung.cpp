#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "AssistentSkript.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/account/AnmeldungKontaktLink.h"
#include "services/account/AnmeldungKontaktService.h"
#include "services/wizard/WizardKontaktCodeSteuerung.h"
#include "services/wizard/WizardService.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"
#include "utils/Json.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString id16Wizardkontaktcodesteuerung = QStringLiteral("abcdefghijklmnop");

using Plan = AssistentSkript::Plan;

Json kanal(const char* name, bool bestaetigt, bool eingabe = true, qint64 warten = 0, const char* meldung = nullptr)
{
    return AssistentSkript::kanal(name, bestaetigt, eingabe, warten, meldung);
}
Json kontakt(const Json& kanaele)
{
    return AssistentSkript::kontakt(kanaele);
}
QByteArray mit(const Json& k, const Json& extra = Json::object())
{
    return AssistentSkript::mit(k, extra);
}

const QByteArray beideOffen = mit(kontakt(Json::array({kanal("email", false), kanal("telefon", false)})));
const QByteArray mailBestaetigt = mit(kontakt(Json::array({kanal("email", true), kanal("telefon", false)})));
const QByteArray beideBestaetigt = mit(kontakt(Json::array({kanal("email", true), kanal("telefon", true)})));

} // namespace

// The contact-code screen's logic against the local server on the fake clock:
// leaving, polling with the foreground rule, countdowns, codes and links.
class TestWizardKontaktCodeSteuerung : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_env;
    std::shared_ptr<WizardService> m_wizard;
    std::shared_ptr<AnmeldungKontaktLink> m_link;
    std::shared_ptr<AppLebenszyklus> m_leben;
    QList<QUrl> m_geoeffnet;
    std::unique_ptr<AssistentSkript> m_a;
    std::unique_ptr<WizardKontaktCodeSteuerung> m_s;

    TestServer& server() { return m_env->server(); }
    FakeUhr& uhr() { return m_env->uhr(); }
    void plane(const QString& action, QList<Plan> folge) { m_a->plane(action, std::move(folge)); }
    QList<Json> anfragen(const QString& action = {}) const { return m_a->anfragen(action); }
    int zahl(const QString& action) const { return m_a->zahl(action); }
    // Until the server heard n requests of that action and answered what it may.
    bool bis(const QString& action, int n)
    {
        return QTest::qWaitFor([&] { return zahl(action) >= n && server().ruhig(); }, echteGrenzeMs)
               && stillAbwarten([&] { return server().ruhig(); }) && zahl(action) == n;
    }
    bool warten(const std::function<bool()>& f) { return QTest::qWaitFor(f, echteGrenzeMs); }
    void freigeben(int i = 0) { m_a->freigeben(i); }
    WizardKontaktCodeSteuerung& neu(bool ohneAssistentWeiter = true)
    {
        m_s = std::make_unique<WizardKontaktCodeSteuerung>(ohneAssistentWeiter, std::chrono::seconds(5),
                                                           std::chrono::milliseconds(1500));
        m_s->spracheGesetzt(QStringLiteral("de"));
        return *m_s;
    }
    // A screen whose first send got a state with both channels open.
    WizardKontaktCodeSteuerung& offen(const QByteArray& erste = beideOffen)
    {
        plane(QStringLiteral("senden"), {{200, erste}});
        plane(QStringLiteral("stand"), {{200, erste}});
        WizardKontaktCodeSteuerung& s = neu();
        (void)warten([&] { return s.kontakt().has_value() && s.idle(); });
        return s;
    }
    QUrl link(const char* kanal, const char* code) const
    {
        QUrl u = ServerAdresse::apiBasis();
        u.setPath(QStringLiteral("/api/anmeldung_kontakt/l.php"));
        u.setQuery(QStringLiteral("t=AbCdEf123456"));
        if (kanal)
            u.setFragment(QStringLiteral("k=%1&c=%2").arg(QLatin1String(kanal), QLatin1String(code)));
        return u;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }
    void init()
    {
        m_env = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_env->aufbauen());
        m_wizard = std::make_shared<WizardService>(HttpClientFactory::createPinnedHttpClient(), &m_env->geraete());
        Dienste::setze<WizardService>(m_wizard);
        abwarten(schluessel::wizardAnonymousId.schreiben(m_env->speicher(), id16Wizardkontaktcodesteuerung));
        m_link = std::make_shared<AnmeldungKontaktLink>();
        m_geoeffnet.clear();
        m_link->setzeOeffner([this](QUrl u) -> QCoro::Task<bool> {
            m_geoeffnet << u;
            co_return true;
        });
        Dienste::setze<AnmeldungKontaktLink>(m_link);
        m_leben = std::shared_ptr<AppLebenszyklus>(AppLebenszyklus::standard());
        m_leben->setAnwendungsZustand(Qt::ApplicationActive);
        Dienste::setze<AppLebenszyklus>(m_leben);
        m_a = std::make_unique<AssistentSkript>(server());
    }
    void cleanup()
    {
        m_s.reset();
        m_a.reset();
        (void)stillAbwarten([&] { return server().ruhig(); });
        Dienste::setze<AnmeldungKontaktService>(nullptr);
        Dienste::setze<AnmeldungKontaktLink>(nullptr);
        Dienste::setze<AppLebenszyklus>(nullptr);
        Dienste::setze<WizardService>(nullptr);
        m_leben.reset();
        m_link.reset();
        m_wizard.reset();
        m_env.reset();
    }

    // The receiver is registered while the screen's state lives, and the first
    // send leaves after the construction, without a channel.
    void start()
    {
        plane(QStringLiteral("senden"), {{200, beideOffen}});
        WizardKontaktCodeSteuerung& s = neu();
        QVERIFY(m_link->hatEmpfaenger());
        QVERIFY(s.gestartet());
        QVERIFY(s.abfrageLaeuft());
        QCOMPARE(zahl(QStringLiteral("senden")), 0);
        QVERIFY(bis(QStringLiteral("senden"), 1));
        QVERIFY(!anfragen().value(0).contains("kanal"));
        QCOMPARE(json::text(anfragen().value(0), "sprache"), QStringLiteral("de"));
        QVERIFY(warten([&] { return s.kontakt().has_value(); }));
        QVERIFY(s.gesendet());
        QVERIFY(s.warOffen());
        QCOMPARE(s.kontakt()->kanaele.size(), 2);
        m_s.reset();
        QVERIFY(!m_link->hatEmpfaenger());
    }

    // How the screen leaves: a state confirmed from the start at once; one
    // confirmed here after the pause, or at once on next; never twice.
    void verlassen_data()
    {
        QTest::addColumn<bool>("vorherOffen");
        QTest::addColumn<bool>("weiterGedrueckt");
        QTest::newRow("already confirmed") << false << false;
        QTest::newRow("confirmed here, pause") << true << false;
        QTest::newRow("confirmed here, next") << true << true;
    }
    void verlassen()
    {
        QFETCH(bool, vorherOffen);
        QFETCH(bool, weiterGedrueckt);
        plane(QStringLiteral("senden"), {{200, vorherOffen ? mailBestaetigt : beideBestaetigt}});
        plane(QStringLiteral("pruefen"), {{200, beideBestaetigt}});
        WizardKontaktCodeSteuerung& s = neu();
        QSignalSpy weg(&s, &WizardKontaktCodeSteuerung::erledigt);
        QVERIFY(warten([&] { return s.kontakt().has_value(); }));
        if (!vorherOffen) {
            QCOMPARE(weg.size(), 1);
            QVERIFY(!s.pauseLaeuft());
            QVERIFY(s.fertig());
            uhr().vorspulen(60000);
            QCOMPARE(zahl(QStringLiteral("stand")), 0);
            QCOMPARE(weg.size(), 1);
            return;
        }
        QCOMPARE(weg.size(), 0);
        s.setFeld(QStringLiteral("telefon"), QStringLiteral("123456"));
        QVERIFY(warten([&] { return s.fertig(); }));
        QCOMPARE(weg.size(), 0);
        QVERIFY(s.pauseLaeuft());
        QVERIFY(!s.abfrageLaeuft());
        if (weiterGedrueckt) {
            s._fortgehen();
            QCOMPARE(weg.size(), 1);
            uhr().vorspulen(1500);
            s._fortgehen();
            QCOMPARE(weg.size(), 1);
            return;
        }
        uhr().vorspulen(1499);
        QCOMPARE(weg.size(), 0);
        uhr().vorspulen(1);
        QCOMPARE(weg.size(), 1);
        s._fortgehen();
        uhr().vorspulen(10000);
        QCOMPARE(weg.size(), 1);
        QCOMPARE(zahl(QStringLiteral("stand")), 0);
    }

    // Replies without a state: which leave at once, which show a note.
    void ohneStand_data()
    {
        QTest::addColumn<bool>("ohneAssistentWeiter");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("geht");
        QTest::addColumn<QString>("fehler");
        const QString gescheitert = QStringLiteral("Speichern fehlgeschlagen. Verbindung prüfen und erneut versuchen.");
        QTest::newRow("404 html, may go on") << true << 404 << QByteArray("<html>x</html>") << true << QString();
        QTest::newRow("405, may go on") << true << 405 << QByteArray(R"({"success":false})") << true << QString();
        QTest::newRow("404, must stay") << false << 404 << QByteArray("<html>x</html>") << false << gescheitert;
        QTest::newRow("404 with refusal")
            << true << 404 << QByteArray(R"({"fehler":"unbekannt","meldung":"Weg"})") << false << "Weg";
        QTest::newRow("500") << true << 500 << QByteArray(R"({"success":false})") << false << gescheitert;
        QTest::newRow("closed") << false << 200 << QByteArray(R"({"success":false,"fehler":"abgeschlossen"})") << true
                                << QString();
    }
    void ohneStand()
    {
        QFETCH(bool, ohneAssistentWeiter);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, geht);
        QFETCH(QString, fehler);
        plane(QStringLiteral("senden"), {{status, body}});
        WizardKontaktCodeSteuerung& s = neu(ohneAssistentWeiter);
        QSignalSpy weg(&s, &WizardKontaktCodeSteuerung::erledigt);
        QVERIFY(bis(QStringLiteral("senden"), 1));
        QVERIFY(warten([&] { return s.idle(); }));
        QCOMPARE(weg.size(), geht ? 1 : 0);
        QCOMPARE(s.fertig(), geht);
        QCOMPARE(s.fehler().value_or(QString()), fehler);
        QVERIFY(!s.kontakt());
    }

    // One poll per period, none while another runs.
    void abfrageTakt()
    {
        WizardKontaktCodeSteuerung& s = offen();
        QCOMPARE(zahl(QStringLiteral("senden")), 1);
        uhr().vorspulen(4999);
        QCOMPARE(zahl(QStringLiteral("stand")), 0);
        uhr().vorspulen(1);
        QVERIFY(bis(QStringLiteral("stand"), 1));
        QVERIFY(warten([&] { return !s.fragtAb(); }));
        uhr().vorspulen(5000);
        QVERIFY(bis(QStringLiteral("stand"), 2));
        QVERIFY(warten([&] { return !s.fragtAb(); }));
        // A poll on the wire: the next ticks add none.
        plane(QStringLiteral("stand"), {{200, beideOffen, true}});
        uhr().vorspulen(5000);
        QVERIFY(warten([&] { return m_a->gehalten() == 1; }));
        uhr().vorspulen(5000);
        uhr().vorspulen(5000);
        QVERIFY(stillAbwarten([&] { return server().ruhig(); }));
        QCOMPARE(zahl(QStringLiteral("stand")), 3);
        QCOMPARE(zahl(QStringLiteral("senden")), 1);
    }

    // Background: no polls; back in front (resumed): one at once.
    // Inactive still counts as in front.
    void vordergrund_data()
    {
        QTest::addColumn<int>("weg");
        QTest::addColumn<bool>("pollt");
        QTest::newRow("hidden") << int(Qt::ApplicationHidden) << false;
        QTest::newRow("suspended") << int(Qt::ApplicationSuspended) << false;
        QTest::newRow("inactive") << int(Qt::ApplicationInactive) << true;
    }
    void vordergrund()
    {
        QFETCH(int, weg);
        QFETCH(bool, pollt);
        WizardKontaktCodeSteuerung& s = offen();
        m_leben->setAnwendungsZustand(Qt::ApplicationState(weg));
        QCOMPARE(s.vorne(), pollt);
        uhr().vorspulen(5000);
        QVERIFY(bis(QStringLiteral("stand"), pollt ? 1 : 0));
        QVERIFY(warten([&] { return !s.fragtAb(); }));
        uhr().vorspulen(5000);
        QVERIFY(bis(QStringLiteral("stand"), pollt ? 2 : 0));
        QVERIFY(warten([&] { return !s.fragtAb(); }));
        m_leben->setAnwendungsZustand(Qt::ApplicationActive);
        QVERIFY(s.vorne());
        QVERIFY(bis(QStringLiteral("stand"), pollt ? 3 : 1));
    }

    // 35 minutes without activity end the polls (inactive is still in
    // front and is no activity); coming back to the front polls at once and
    // starts them again.
    void ruhe()
    {
        WizardKontaktCodeSteuerung& s = offen();
        const QDateTime aktiv = s.letzteAktivitaet();
        m_leben->setAnwendungsZustand(Qt::ApplicationHidden);
        uhr().vorspulen(2090 * 1000);
        m_leben->setAnwendungsZustand(Qt::ApplicationInactive);
        QCOMPARE(zahl(QStringLiteral("stand")), 0);
        uhr().vorspulen(5000);
        QVERIFY(bis(QStringLiteral("stand"), 1));
        QVERIFY(warten([&] { return !s.fragtAb(); }));
        uhr().vorspulen(5000); // 2100 s: the last poll
        QVERIFY(bis(QStringLiteral("stand"), 2));
        QVERIFY(warten([&] { return !s.fragtAb(); }));
        QCOMPARE(s.letzteAktivitaet(), aktiv);
        uhr().vorspulen(5000);
        uhr().vorspulen(60000);
        QVERIFY(bis(QStringLiteral("stand"), 2));
        m_leben->setAnwendungsZustand(Qt::ApplicationActive);
        QCOMPARE(s.letzteAktivitaet(), uhr().jetztZeit());
        QVERIFY(bis(QStringLiteral("stand"), 3));
        QVERIFY(warten([&] { return !s.fragtAb(); }));
        uhr().vorspulen(5000);
        QVERIFY(bis(QStringLiteral("stand"), 4));
    }

    // An unanswered first send is repeated on every tick until the server
    // answers; each counts as activity. Before that, the error view.
    void ersteSendungWiederholt()
    {
        plane(QStringLiteral("senden"), {{500, R"({"success":false})"}, Plan{0, {}, false, true}, {200, beideOffen}});
        plane(QStringLiteral("stand"), {{200, beideOffen}});
        WizardKontaktCodeSteuerung& s = neu();
        QVERIFY(bis(QStringLiteral("senden"), 1));
        QVERIFY(warten([&] { return s.idle() && s.fehler(); }));
        QVERIFY(!s.gesendet());
        QCOMPARE(*s.fehler(), AppLocalizations::get().wizardErrSaveFailed());
        uhr().vorspulen(5000);
        QVERIFY(bis(QStringLiteral("senden"), 2));
        QVERIFY(warten([&] { return s.idle(); }));
        QCOMPARE(s.letzteAktivitaet(), uhr().jetztZeit());
        QVERIFY(!s.gesendet());
        uhr().vorspulen(5000);
        QVERIFY(bis(QStringLiteral("senden"), 3));
        QVERIFY(warten([&] { return s.kontakt().has_value(); }));
        QVERIFY(s.gesendet());
        QVERIFY(!s.fehler());
        uhr().vorspulen(5000);
        QVERIFY(bis(QStringLiteral("stand"), 1));
        QCOMPARE(zahl(QStringLiteral("senden")), 3);
    }

    // A poll that an action overtook: its reply is dropped; the action's stays.
    void ueberholteAbfrage()
    {
        WizardKontaktCodeSteuerung& s = offen();
        plane(QStringLiteral("stand"), {{200, beideBestaetigt, true}});
        plane(QStringLiteral("senden"),
              {{200, mit(kontakt(Json::array({kanal("email", false, true, 60), kanal("telefon", false)})),
                         {{"kanal", "email"}})}});
        uhr().vorspulen(5000);
        QVERIFY(warten([&] { return m_a->gehalten() == 1; }));
        QVERIFY(s.fragtAb());
        s.sendenGedrueckt(QStringLiteral("email"));
        QVERIFY(bis(QStringLiteral("senden"), 2));
        QVERIFY(warten([&] { return s.idle(); }));
        QCOMPARE(json::text(anfragen(QStringLiteral("senden")).value(1), "kanal"), QStringLiteral("email"));
        QCOMPARE(s.warten(QStringLiteral("email")), 60);
        QSignalSpy weg(&s, &WizardKontaktCodeSteuerung::erledigt);
        freigeben();
        QVERIFY(warten([&] { return !s.fragtAb(); }));
        QVERIFY(!s.kontakt()->bestaetigt());
        QVERIFY(!s.fertig());
        QCOMPARE(weg.size(), 0);
        // The next poll is applied again.
        plane(QStringLiteral("stand"), {{200, beideBestaetigt}});
        uhr().vorspulen(5000);
        QVERIFY(warten([&] { return s.fertig(); }));
        QVERIFY(s.kontakt()->bestaetigt());
    }

    // The countdown: 75 s read as 1:15, one second per tick; at 0 a "warten"
    // message of that channel goes, another channel's message stays.
    void countdown()
    {
        Json extra = {
            {"fehler", "warten"}, {"kanal", "email"}, {"meldung", "Bitte warte noch."}, {"warten_sekunden", 75}};
        const QByteArray erste =
            mit(kontakt(Json::array({kanal("email", false, true, 10), kanal("telefon", false, true, 3, "Falsch.")})),
                extra);
        WizardKontaktCodeSteuerung& s = offen(erste);
        // In the background: no polls, the countdown runs on.
        m_leben->setAnwendungsZustand(Qt::ApplicationHidden);
        QCOMPARE(s.warten(QStringLiteral("email")), 75);
        QCOMPARE(WizardKontaktCodeSteuerung::_minSek(s.warten(QStringLiteral("email"))), QStringLiteral("1:15"));
        QCOMPARE(s.meldung(QStringLiteral("email"))->fehler, std::optional(QStringLiteral("warten")));
        QCOMPARE(s.meldung(QStringLiteral("email"))->text, QStringLiteral("Bitte warte noch."));
        QCOMPARE(s.meldung(QStringLiteral("telefon"))->fehler, std::nullopt);
        QVERIFY(s.wartenLaeuft());
        uhr().vorspulen(1000);
        QCOMPARE(s.warten(QStringLiteral("email")), 74);
        QCOMPARE(s.warten(QStringLiteral("telefon")), 2);
        uhr().vorspulen(2000);
        QCOMPARE(s.warten(QStringLiteral("telefon")), 0);
        QVERIFY(s.meldung(QStringLiteral("telefon")));
        uhr().vorspulen(71000);
        QCOMPARE(s.warten(QStringLiteral("email")), 1);
        QVERIFY(s.meldung(QStringLiteral("email")));
        uhr().vorspulen(1000);
        QCOMPARE(s.warten(QStringLiteral("email")), 0);
        QVERIFY(!s.meldung(QStringLiteral("email")));
        QVERIFY(s.meldung(QStringLiteral("telefon")));
        QVERIFY(!s.wartenLaeuft());
        QCOMPARE(WizardKontaktCodeSteuerung::_minSek(600), QStringLiteral("10:00"));
        QCOMPARE(WizardKontaktCodeSteuerung::_minSek(9), QStringLiteral("0:09"));
    }

    // "zu_viele_codes" marks the channel for the screen's life; a confirmed
    // channel leaves the mark.
    void zuVieleCodes()
    {
        WizardKontaktCodeSteuerung& s = offen();
        plane(QStringLiteral("pruefen"),
              {{200, mit(kontakt(Json::array({kanal("email", false), kanal("telefon", false)})),
                         {{"success", false},
                          {"fehler", "zu_viele_codes"},
                          {"kanal", "email"},
                          {"meldung", "Zu viele Versuche."}})}});
        s.setFeld(QStringLiteral("email"), QStringLiteral("111111"));
        QVERIFY(bis(QStringLiteral("pruefen"), 1));
        QVERIFY(warten([&] { return s.idle(); }));
        QVERIFY(s.zuViele(QStringLiteral("email")));
        QVERIFY(!s.zuViele(QStringLiteral("telefon")));
        QCOMPARE(s.feld(QStringLiteral("email")), QString());
        QCOMPARE(s.meldungsText(*s.kontakt()->kanal(QStringLiteral("email"))),
                 std::optional(QStringLiteral("Zu viele Versuche.")));
        plane(QStringLiteral("stand"), {{200, beideOffen}});
        uhr().vorspulen(5000);
        QVERIFY(bis(QStringLiteral("stand"), 1));
        QVERIFY(warten([&] { return !s.fragtAb(); }));
        QVERIFY(s.zuViele(QStringLiteral("email")));
    }

    // Five digits wait; the sixth checks at once, with code and channel.
    void sechsteZiffer()
    {
        WizardKontaktCodeSteuerung& s = offen();
        plane(QStringLiteral("pruefen"), {{200, mailBestaetigt}});
        s.setFeld(QStringLiteral("email"), QStringLiteral("12345"));
        s.pruefenGedrueckt(QStringLiteral("email"));
        QVERIFY(stillAbwarten([&] { return server().ruhig(); }));
        QCOMPARE(zahl(QStringLiteral("pruefen")), 0);
        s.setFeld(QStringLiteral("email"), QStringLiteral("123456"));
        QCOMPARE(s.arbeitet(), std::optional(QStringLiteral("email")));
        QVERIFY(bis(QStringLiteral("pruefen"), 1));
        const Json a = anfragen(QStringLiteral("pruefen")).value(0);
        QCOMPARE(json::text(a, "code"), QStringLiteral("123456"));
        QCOMPARE(json::text(a, "kanal"), QStringLiteral("email"));
        QVERIFY(warten([&] { return s.idle(); }));
        QVERIFY(s.kontakt()->kanal(QStringLiteral("email"))->bestaetigt);
        QCOMPARE(s.feld(QStringLiteral("email")), QString());
    }

    // A failed check without a state keeps the code (the button can retry) and
    // shows the note, not a channel message, and sets no countdown.
    void pruefungOhneStand()
    {
        WizardKontaktCodeSteuerung& s = offen();
        plane(QStringLiteral("pruefen"), {{503, R"({"meldung":"Gerade nicht erreichbar."})"}});
        s.setFeld(QStringLiteral("telefon"), QStringLiteral("654321"));
        QVERIFY(bis(QStringLiteral("pruefen"), 1));
        QVERIFY(warten([&] { return s.idle(); }));
        QCOMPARE(s.fehler(), std::optional(QStringLiteral("Gerade nicht erreichbar.")));
        QVERIFY(!s.meldung(QStringLiteral("telefon")));
        QCOMPARE(s.warten(QStringLiteral("telefon")), 0);
        QCOMPARE(s.feld(QStringLiteral("telefon")), QStringLiteral("654321"));
        // A failed poll keeps the note as it is; the next reply with a state clears it.
        plane(QStringLiteral("stand"), {{502, R"({"meldung":"Anders."})"}, {200, beideOffen}});
        uhr().vorspulen(5000);
        QVERIFY(bis(QStringLiteral("stand"), 1));
        QVERIFY(warten([&] { return !s.fragtAb(); }));
        QCOMPARE(s.fehler(), std::optional(QStringLiteral("Gerade nicht erreichbar.")));
        plane(QStringLiteral("pruefen"),
              {{200,
                mit(kontakt(Json::array({kanal("email", false), kanal("telefon", false)})),
                    {{"success", false}, {"kanal", "telefon"}, {"fehler", "code_falsch"}, {"meldung", "Falsch."}})}});
        s.pruefenGedrueckt(QStringLiteral("telefon"));
        QVERIFY(bis(QStringLiteral("pruefen"), 2));
        QVERIFY(warten([&] { return s.idle(); }));
        QVERIFY(!s.fehler());
        QCOMPARE(s.meldung(QStringLiteral("telefon")), std::optional(WizardKontaktCodeSteuerung::Meldung{
                                                           QStringLiteral("code_falsch"), QStringLiteral("Falsch.")}));
        QCOMPARE(s.feld(QStringLiteral("telefon")), QString());
    }

    // Links that reach the open screen.
    void links_data()
    {
        QTest::addColumn<QByteArray>("stand");
        QTest::addColumn<QString>("kanal");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("prueft");
        QTest::addColumn<bool>("browser");
        const QByteArray ohneEingabe =
            mit(kontakt(Json::array({kanal("email", false, false), kanal("telefon", false)})));
        QTest::newRow("open e-mail") << beideOffen << "email"
                                     << "123456" << true << false;
        QTest::newRow("confirmed e-mail") << mailBestaetigt << "email"
                                          << "123456" << false << false;
        QTest::newRow("no code entry") << ohneEingabe << "email"
                                       << "123456" << false << true;
        QTest::newRow("no code") << beideOffen << ""
                                 << "" << false << true;
    }
    void links()
    {
        QFETCH(QByteArray, stand);
        QFETCH(QString, kanal);
        QFETCH(QString, code);
        QFETCH(bool, prueft);
        QFETCH(bool, browser);
        WizardKontaktCodeSteuerung& s = offen(stand);
        plane(QStringLiteral("pruefen"), {{200, beideOffen}});
        m_link->aufnehmen(link(kanal.isEmpty() ? nullptr : qPrintable(kanal), qPrintable(code)));
        QVERIFY(warten([&] { return m_geoeffnet.size() == (browser ? 1 : 0); }));
        QVERIFY(bis(QStringLiteral("pruefen"), prueft ? 1 : 0));
        if (prueft) {
            QCOMPARE(json::text(anfragen(QStringLiteral("pruefen")).value(0), "code"), code);
            QCOMPARE(json::text(anfragen(QStringLiteral("pruefen")).value(0), "kanal"), kanal);
        }
        if (browser)
            QCOMPARE(m_geoeffnet.value(0).query(), QStringLiteral("t=AbCdEf123456"));
        QVERIFY(warten([&] { return s.idle(); }));
    }

    // A link during a check waits and is handled after the reply; a used code
    // from a link opens the link in the browser.
    void linkWaehrendPruefung()
    {
        WizardKontaktCodeSteuerung& s = offen();
        plane(QStringLiteral("pruefen"),
              {{200, beideOffen, true}, {200, R"({"success":false,"fehler":"code_verbraucht","kanal":"telefon"})"}});
        s.setFeld(QStringLiteral("email"), QStringLiteral("111111"));
        QVERIFY(warten([&] { return m_a->gehalten() == 1; }));
        m_link->aufnehmen(link("telefon", "222333"));
        QVERIFY(s.wartenderLink());
        QVERIFY(m_geoeffnet.isEmpty());
        QCOMPARE(zahl(QStringLiteral("pruefen")), 1);
        freigeben();
        QVERIFY(bis(QStringLiteral("pruefen"), 2));
        QVERIFY(!s.wartenderLink());
        const Json a = anfragen(QStringLiteral("pruefen")).value(1);
        QCOMPARE(json::text(a, "code"), QStringLiteral("222333"));
        QCOMPARE(json::text(a, "kanal"), QStringLiteral("telefon"));
        QVERIFY(warten([&] { return m_geoeffnet.size() == 1; }));
        QVERIFY(warten([&] { return s.idle(); }));
        QCOMPARE(s.fehler(), AppLocalizations::get().wizardErrSaveFailed());
    }

    // A link before any state waits for the first state.
    void linkVorDemStand()
    {
        plane(QStringLiteral("senden"), {{200, beideOffen, true}});
        plane(QStringLiteral("pruefen"), {{200, beideOffen}});
        WizardKontaktCodeSteuerung& s = neu();
        m_link->aufnehmen(link("email", "987654"));
        QVERIFY(s.wartenderLink());
        QVERIFY(warten([&] { return m_a->gehalten() == 1; }));
        freigeben();
        QVERIFY(bis(QStringLiteral("pruefen"), 1));
        QCOMPARE(json::text(anfragen(QStringLiteral("pruefen")).value(0), "code"), QStringLiteral("987654"));
        QVERIFY(m_geoeffnet.isEmpty());
    }

    // A finished screen takes every link and does nothing with it.
    void linkNachDemEnde()
    {
        plane(QStringLiteral("senden"), {{200, beideBestaetigt}});
        WizardKontaktCodeSteuerung& s = neu();
        QVERIFY(warten([&] { return s.fertig(); }));
        m_link->aufnehmen(link("email", "987654"));
        QVERIFY(stillAbwarten([&] { return server().ruhig(); }));
        QCOMPARE(zahl(QStringLiteral("pruefen")), 0);
        QVERIFY(m_geoeffnet.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestWizardKontaktCodeSteuerung)
#include "test_wizardkontaktcodesteuerung.moc"
