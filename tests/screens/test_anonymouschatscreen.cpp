#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"
#include "FakeToasts.h"
#include "Fenster.h"
#include "Lesbarkeit.h"
#include "Tastaturweg.h"
#include "MitzaehlenderClient.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "screens/AnonymousChatScreen.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/NotificationService.h"
#include "services/chat/AnonymousChatService.h"
#include "services/chat/ChatService.h"
#include "services/network/HttpClientFactory.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Schluessel.h"
#include "toolkit/Animation.h"
#include "toolkit/Chip.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "utils/StartFarben.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <cmath>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString initPfad = QStringLiteral("/api/public/anonymous_chat/init.php");
const QString nachrichtenPfad = QStringLiteral("/api/public/anonymous_chat/messages.php");
const QString sendenPfad = QStringLiteral("/api/public/anonymous_chat/send.php");
const QByteArray guteInit = R"({"success":true,"mitgliedernummer":"G7001","name":"Gast 7001",)"
                            R"("token":"sitzung-9","conversation_id":7001})";

Json staff(qint64 id, const QString& text, qint64 gespraech = 7001)
{
    return Json{{"id", id},
                {"conversation_id", gespraech},
                {"sender_id", 900},
                {"sender_name", "Sabine Krüger"},
                {"sender_role", "Vorstand"},
                {"is_admin", true},
                {"message", json::s(text)},
                {"created_at", "2026-03-02T09:05:00Z"}};
}

// The same message as a live frame.
QString live(const Json& item)
{
    Json f = item;
    f["type"] = "new_message";
    f["message_id"] = item["id"];
    f.erase("id");
    return QString::fromUtf8(json::schreiben(f));
}

} // namespace

class TestAnonymousChatScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_env;
    std::unique_ptr<FakeToasts> m_toasts;
    std::unique_ptr<NotificationService> m_hinweise;
    std::shared_ptr<ChatService> m_chat;
    // Requests of the anonymous chat's own client under way.
    std::shared_ptr<int> m_gastLaufend;
    std::unique_ptr<Navigator> m_nav;
    QPointer<AnonymousChatScreen> m_seite;
    // What the messages endpoint holds; it answers those newer than the asked id.
    QList<Json> m_items;

    TestServer& server() { return m_env->server(); }
    FakeUhr& uhr() { return m_env->uhr(); }
    qsizetype abfragen() { return server().anfragenAn(nachrichtenPfad).size(); }
    // At most the requests left hanging under way on the clients, every request the server heard answered.
    bool ruhe(int haengend = 0)
    {
        return stillAbwarten([this, haengend] {
            return *m_gastLaufend + m_env->laufendeAnfragen() <= haengend && server().ruhig();
        });
    }
    bool wsEnthaelt(const QString& teil) const
    {
        for (const QString& f : m_env->server().wsNachrichten())
            if (f.contains(teil))
                return true;
        return false;
    }

    void oeffnen()
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(420, 760);
        auto* start = new QWidget;
        start->setObjectName("start");
        m_nav->setRoot(start);
        m_seite = new AnonymousChatScreen;
        m_nav->push(m_seite);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    }
    // Opened, first poll done and the live channel accepted.
    void verbunden()
    {
        oeffnen();
        QVERIFY(bisWahr([this] { return m_seite && !m_seite->laedt(); }));
        QVERIFY(bisWahr([this] { return wsEnthaelt(QStringLiteral("\"type\":\"auth\"")); }));
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"auth_success"})"));
        QVERIFY(bisWahr([this] { return m_seite->verbunden(); }));
        QVERIFY(bisWahr([this] { return wsEnthaelt(QStringLiteral(R"("type":"join","conversation_id":7001)")); }));
    }
    Fenster fenster() const { return Fenster(m_nav.get()); }
    QPlainTextEdit* eingabe() const { return m_nav->findChild<QPlainTextEdit*>("anonchat-eingabe"); }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        Animation::setAktiv(false);
        MaterialIcons::laden();
    }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }
    void init()
    {
        m_env = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_env->aufbauen());
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        themaSetzen(false);
        m_toasts = std::make_unique<FakeToasts>();
        m_hinweise = std::make_unique<NotificationService>(m_toasts.get());
        m_chat = std::make_shared<ChatService>(&m_env->api(), m_hinweise.get());
        Dienste::setze<ChatService>(m_chat);
        auto gastClient = std::make_unique<MitzaehlenderClient>(HttpClientFactory::createPinnedHttpClient());
        m_gastLaufend = gastClient->laufend();
        Dienste::setze<AnonymousChatService>(std::make_shared<AnonymousChatService>(std::move(gastClient)));
        m_items.clear();
        server().antworte("POST", initPfad, TestServer::Antwort::json(guteInit));
        server().antworteMit("POST", nachrichtenPfad, [this](const TestServer::Anfrage& a) {
            const qint64 letzte = json::ganzzahl(json::parsen(a.body).value_or(Json()), "last_message_id").value_or(0);
            Json items = Json::array();
            for (const Json& i : std::as_const(m_items))
                if (json::ganzzahl(i, "id").value_or(0) > letzte)
                    items.push_back(i);
            return TestServer::Antwort::json(json::schreiben(Json{{"success", true}, {"items", items}}));
        });
    }
    void cleanup()
    {
        m_nav.reset();
        Dienste::setze<AnonymousChatService>(nullptr);
        Dienste::setze<ChatService>(nullptr);
        m_chat.reset();
        m_hinweise.reset();
        m_toasts.reset();
        m_env.reset();
    }

    // A message that comes both live and by poll shows once; another conversation's not at all.
    void einmalAusPollUndLive()
    {
        verbunden();
        const Json gruss = staff(31, QStringLiteral("Hallo, wie kann ich helfen?"));
        server().wsSendeAnAlle(live(staff(32, QStringLiteral("Anderes Gespräch"), 7002)));
        server().wsSendeAnAlle(live(gruss));
        QVERIFY(bisWahr([this] { return m_seite->nachrichten().size() == 1; }));
        m_items << gruss;
        const qsizetype vorher = abfragen();
        uhr().vorspulen(AnonymousChatScreen::pollAbstandMs);
        QVERIFY(bisWahr([&] { return abfragen() == vorher + 1; }));
        QVERIFY(ruhe());
        QCOMPARE(m_seite->nachrichten().size(), 1);
        QCOMPARE(m_seite->nachrichten().value(0).id, 31);
        QCOMPARE(m_seite->letzteId(), 31);
        // Polls ask from the largest id taken, whichever way it came.
        const Json letzte = *json::parsen(server().anfragenAn(nachrichtenPfad).last().body);
        QCOMPARE(json::ganzzahl(letzte, "last_message_id").value_or(-1), qint64(31));
        QVERIFY(fenster().texte(m_seite).contains(QStringLiteral("09:05")));
    }

    // The four chips until the first message; a chip sends its text exactly.
    void chips()
    {
        verbunden();
        const AppLocalizations& t = AppLocalizations::get();
        const QStringList erwartet{t.kelmoQuickReplyValidationTime(), t.kelmoQuickReplyDocuments(),
                                   t.kelmoQuickReplyStepProblem(), t.kelmoQuickReplyHuman()};
        for (int i = 0; i < 4; ++i) {
            auto* chip = m_nav->findChild<Chip*>(QStringLiteral("anonchat-chip-%1").arg(i));
            QVERIFY(chip && Fenster::sichtbar(chip));
            QCOMPARE(chip->text(), erwartet[i]);
        }
        QVERIFY(allesBenannt(m_nav.get()));
        server().antworteMit("POST", sendenPfad, [this](const TestServer::Anfrage& a) {
            Json eigen = staff(40, json::text(*json::parsen(a.body), "message").value_or(QString()));
            eigen["is_admin"] = false;
            m_items << eigen;
            return TestServer::Antwort::json(R"({"success":true,"message_id":40})", 201);
        });
        QVERIFY(fenster().klicken(QStringLiteral("anonchat-chip-1")));
        QVERIFY(bisWahr([this] { return m_seite->nachrichten().size() == 1 && !m_seite->sendet(); }));
        const Json body = *json::parsen(server().anfragenAn(sendenPfad).value(0).body);
        QCOMPARE(json::text(body, "message"), erwartet[1]);
        QCOMPARE(m_seite->eingabe(), QString());
        QVERIFY(!fenster().sichtbar(QStringLiteral("anonchat-chip-0")));
        QVERIFY(!fenster().sichtbar(QStringLiteral("anonchat-vorsitzer")));
    }

    // The chips take the theme's card colours, as in the member chat: readable on the blue page.
    void chipFarben()
    {
        for (const bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            verbunden();
            const StartFarben& f = StartFarben::von();
            auto* chip = m_nav->findChild<Chip*>(QStringLiteral("anonchat-chip-0"));
            QVERIFY(chip && Fenster::sichtbar(chip));
            const QImage bild = chip->grab().toImage();
            const qreal s = bild.devicePixelRatio();
            QCOMPARE(bild.pixelColor(int(bild.width() / 2), int(5 * s)).rgb(), f.card.rgb());
            // Some pixel of the text stands out from the card as the text colour does.
            const auto helligkeit = [](QColor c) {
                return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
            };
            double abstand = 0;
            for (int y = 0; y < bild.height(); ++y)
                for (int x = int(bild.width() / 4); x < bild.width() * 3 / 4; ++x)
                    abstand = std::max(abstand, std::abs(helligkeit(bild.pixelColor(x, y)) - helligkeit(f.card)));
            QVERIFY2(abstand >= 0.9 * std::abs(helligkeit(f.text) - helligkeit(f.card)),
                     qPrintable(QString::number(abstand)));
            cleanup();
            init();
        }
        themaSetzen(false);
    }

    void sendenFehlgeschlagen_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::newRow("HTTP 500") << 500 << QByteArray(R"({"success":true,"message_id":1})");
        QTest::newRow("not success") << 200 << QByteArray(R"({"success":false})");
        QTest::newRow("no id") << 200 << QByteArray(R"({"success":true})");
    }
    // The text goes back into the input, without the spaces around it; nothing else shows.
    void sendenFehlgeschlagen()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        verbunden();
        server().antworte("POST", sendenPfad, TestServer::Antwort::json(antwort, status));
        eingabe()->setPlainText(QStringLiteral("   "));
        abwarten(m_seite->_send());
        QVERIFY(server().anfragenAn(sendenPfad).isEmpty());
        eingabe()->setPlainText(QStringLiteral("  Hallo Team  "));
        abwarten(m_seite->_send());
        QCOMPARE(server().anfragenAn(sendenPfad).size(), 1);
        QCOMPARE(json::text(*json::parsen(server().anfragenAn(sendenPfad).value(0).body), "message"),
                 QStringLiteral("Hallo Team"));
        QCOMPARE(m_seite->eingabe(), QStringLiteral("Hallo Team"));
        QVERIFY(!m_seite->sendet());
        QVERIFY(m_seite->nachrichten().isEmpty());
        QVERIFY(eingabe()->isEnabled());
    }

    void eingabeBehaeltDenFokus_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::newRow("de") << QStringLiteral("de");
        QTest::newRow("ar") << QStringLiteral("ar");
    }
    // The visitor types at once: the input has the focus as soon as the chat has opened,
    // and keeps it after a message went out by Enter or by the send button, so that the
    // next key (a space too) lands in it and not on the back arrow that closes the chat.
    void eingabeBehaeltDenFokus()
    {
        QFETCH(QString, sprache);
        AppLocalizations::setCurrentLocale(sprache);
        const auto sprachEnde = qScopeGuard([] { AppLocalizations::setCurrentLocale(QStringLiteral("de")); });
        server().antworte("POST", sendenPfad, TestServer::Antwort::json(R"({"success":true,"message_id":11})"));
        verbunden();
        m_nav->setLayoutDirection(sprache == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        m_nav->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_nav.get()));
        QTRY_COMPARE(QApplication::focusWidget(), eingabe());

        QTest::keyClicks(eingabe(), QStringLiteral("Hallo"));
        QTest::keyClick(eingabe(), Qt::Key_Return);
        QVERIFY(bisWahr([this] { return !m_seite->sendet(); }));
        QVERIFY(ruhe());
        QCOMPARE(server().anfragenAn(sendenPfad).size(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), eingabe());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" und"));
        QCOMPARE(m_nav->depth(), 2);
        QCOMPARE(m_seite->eingabe(), QStringLiteral(" und"));

        // By the button: Tab onto it, Space; the focus is back in the input.
        QVERIFY(tabBis(m_nav.get(), QStringLiteral("anonchat-senden")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(bisWahr([this] { return !m_seite->sendet(); }));
        QVERIFY(ruhe());
        QCOMPARE(server().anfragenAn(sendenPfad).size(), 2);
        QTRY_COMPARE(QApplication::focusWidget(), eingabe());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(m_nav->depth(), 2);
        QCOMPARE(m_seite->eingabe(), QStringLiteral(" "));
    }

    // Only staff typing shows, and it goes 3 s after the last event or with a staff message.
    void tippen()
    {
        verbunden();
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"typing","user_name":"Gast","is_admin":false})"));
        QTest::qWait(100);
        QVERIFY(!m_seite->staffTippt());
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"typing","user_name":"Sabine","is_admin":true})"));
        QVERIFY(bisWahr([this] { return m_seite->staffTippt(); }));
        QVERIFY(fenster().sichtbar(QStringLiteral("anonchat-tippt")));
        uhr().vorspulen(AnonymousChatScreen::tippAnzeigeMs - 1);
        QVERIFY(m_seite->staffTippt());
        uhr().vorspulen(1);
        QVERIFY(!m_seite->staffTippt());
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"typing","user_name":"Sabine","is_admin":true})"));
        QVERIFY(bisWahr([this] { return m_seite->staffTippt(); }));
        server().wsSendeAnAlle(live(staff(50, QStringLiteral("Da bin ich."))));
        QVERIFY(bisWahr([this] { return !m_seite->staffTippt(); }));
    }

    void schliessen_data()
    {
        QTest::addColumn<QString>("phase");
        QTest::newRow("opening the session") << "init";
        QTest::newRow("first poll") << "messages";
        QTest::newRow("live channel") << "auth";
    }
    // Closing during start-up leaves, shuts the channel down and leaves no poll running.
    void schliessen()
    {
        QFETCH(QString, phase);
        TestServer::Antwort haengt;
        haengt.haengen = true;
        if (phase == QLatin1String("init"))
            server().antworte("POST", initPfad, haengt);
        else if (phase == QLatin1String("messages"))
            server().antworte("POST", nachrichtenPfad, haengt);
        m_chat->joinConversation(5); // whatever was joined before goes as well
        oeffnen();
        const QString pfad = phase == QLatin1String("init") ? initPfad : nachrichtenPfad;
        QVERIFY(bisWahr([&] { return !server().anfragenAn(pfad).isEmpty(); }));
        if (phase == QLatin1String("auth"))
            QVERIFY(bisWahr([this] { return wsEnthaelt(QStringLiteral("\"type\":\"auth\"")); }));
        QVERIFY(m_nav->pop());
        QVERIFY(bisWahr([this] { return m_seite.isNull(); }));
        QVERIFY(!m_chat->shouldReconnect());
        QVERIFY(!m_chat->hatSocket());
        QVERIFY(m_chat->raeume().isEmpty());
        const qsizetype vorher = abfragen();
        // The hanging request runs on until its time limit; a poll would be one more (and reach the server).
        const int haengend = *m_gastLaufend + m_env->laufendeAnfragen();
        for (int i = 0; i < 5; ++i) {
            uhr().vorspulen(AnonymousChatScreen::pollAbstandMs);
            QVERIFY(ruhe(haengend));
        }
        QCOMPARE(abfragen(), vorher);
        QVERIFY(!m_chat->reconnectGeplant());
    }

    // The error view when the session cannot be opened; retry goes through loading again.
    void fehlerUndNochmal()
    {
        server().antworteFolge("POST", initPfad,
                               {TestServer::Antwort::json("{}", 500), TestServer::Antwort::json(guteInit)});
        oeffnen();
        QVERIFY(bisWahr([this] { return m_seite->fehlgeschlagen(); }));
        QVERIFY(fenster().sichtbar(QStringLiteral("anonchat-fehler")));
        QVERIFY(!fenster().sichtbar(QStringLiteral("anonchat-eingabe")));
        QVERIFY(fenster().klicken(QStringLiteral("anonchat-nochmal")));
        QVERIFY(bisWahr([this] { return !m_seite->laedt() && !m_seite->fehlgeschlagen(); }));
        QVERIFY(fenster().sichtbar(QStringLiteral("anonchat-eingabe")));
        QCOMPARE(fenster().finde<QLabel>(QStringLiteral("anonchat-name"))->text(), QStringLiteral("Gast 7001"));
    }

    void formatTime_data()
    {
        QTest::addColumn<QString>("iso");
        QTest::addColumn<QString>("zeit");
        QTest::newRow("UTC as read") << "2026-03-02T09:05:00Z" << "09:05";
        QTest::newRow("offset as read") << "2026-03-02T23:59:59+02:00" << "23:59";
    }
    void formatTime()
    {
        QFETCH(QString, iso);
        QFETCH(QString, zeit);
        QCOMPARE(AnonymousChatScreen::_formatTime(QDateTime::fromString(iso, Qt::ISODateWithMs)), zeit);
    }

    // Every bubble's text, the visitor's and the staff's, the welcome's and the greeting's, at
    // 4.5:1 at least on its bubble, measured in a picture of the screen, in both themes.
    void blasenLesbar_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void blasenLesbar()
    {
        QFETCH(bool, dunkel);
        themaSetzen(dunkel);
        verbunden();
        const QImage vorher = m_nav->grab().toImage();
        QList<QWidget*> begruessung = m_seite->findChildren<QWidget*>(QStringLiteral("blase"));
        QCOMPARE(begruessung.size(), 2);
        for (QWidget* b : std::as_const(begruessung)) {
            const BildKontrast k = bildKontrast(vorher, m_nav.get(), b, 6);
            QVERIFY2(k.verhaeltnis >= 4.5, qPrintable(k.beschreibung()));
        }
        Json eigen = staff(60, QStringLiteral("Hallo! Ich finde mein Formular nicht."));
        eigen["is_admin"] = false;
        eigen["sender_name"] = nullptr;
        server().wsSendeAnAlle(live(eigen));
        server().wsSendeAnAlle(live(staff(61, QStringLiteral("Welches Formular meinen Sie?"))));
        QVERIFY(bisWahr([this] { return m_seite->nachrichten().size() == 2; }));
        layoutAbwarten(m_nav.get());
        const QImage bild = m_nav->grab().toImage();
        int gemessen = 0;
        for (QWidget* zeile : m_seite->findChildren<QWidget*>(QStringLiteral("anonchat-nachricht")))
            for (QWidget* b : zeile->findChildren<QWidget*>(QStringLiteral("blase"))) {
                const BildKontrast k = bildKontrast(bild, m_nav.get(), b, 6);
                QVERIFY2(k.verhaeltnis >= 4.5, qPrintable(Fenster::text(b) + QStringLiteral(": ") + k.beschreibung()));
                ++gemessen;
            }
        QCOMPARE(gemessen, 2);
        QVERIFY(bildSpeichern(m_nav.get(), dunkel ? QStringLiteral("anonymous-chat-dunkel.png")
                                                  : QStringLiteral("anonymous-chat-hell.png")));
        themaSetzen(false);
    }

    // A picture for people to look at, beside the build's other output.
    void bild()
    {
        verbunden();
        Json eigen = staff(60, QStringLiteral("Hallo! Ich finde mein Formular für den Antrag nicht."));
        eigen["is_admin"] = false;
        eigen["sender_name"] = nullptr;
        server().wsSendeAnAlle(live(eigen));
        server().wsSendeAnAlle(live(staff(61, QStringLiteral("Hallo, hier ist Sabine vom Vorstand. Ich helfe Ihnen "
                                                               "gern – welches Formular meinen Sie?"))));
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"typing","user_name":"Sabine","is_admin":true})"));
        QVERIFY(bisWahr([this] { return m_seite->nachrichten().size() == 2 && m_seite->staffTippt(); }));
        QTest::qWait(400);
        const QString pfad = QCoreApplication::applicationDirPath() + QStringLiteral("/../anonymous-chat.png");
        QVERIFY(bildSpeichern(m_nav.get(), QStringLiteral("anonymous-chat.png")));
        QVERIFY(alsPngSpeichern(m_nav->grab(), pfad));
    }
};

QTEST_MAIN(TestAnonymousChatScreen)
#include "test_anonymouschatscreen.moc"
