#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "LogMitschrift.h"
#include "TestVertrauen.h"

#include "models/LiveEreignisse.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/chat/ChatService.h"
#include "services/platform/Einstellungen.h"
#include "widgets/chat/EmotionPicker.h"
#include "widgets/chat/LiveChatDialog.h"

#include <QToolButton>
#include <QtTest>

using namespace norvana;
using test::TestServer;

namespace {

const QString startPfad = QStringLiteral("/api/chat/start.php");
const QString verlaufPfad = QStringLiteral("/api/chat/messages.php");
const QString sendePfad = QStringLiteral("/api/chat/send.php");
const QString eintrag = QStringLiteral("chat_wartende_texte");

ChatMessage nachricht(qint64 id, qint64 gespraech, QString name, QString nummer = {}, qint64 senderId = 3)
{
    ChatMessage m;
    m.id = id;
    m.conversationId = gespraech;
    m.senderId = senderId;
    m.senderName = std::move(name);
    m.senderMitgliedernummer = std::move(nummer);
    m.senderRole = QStringLiteral("schriftfuehrer");
    m.message = QStringLiteral("Text %1").arg(id);
    m.createdAt = QDateTime(QDate(2026, 3, 2), QTime(9, 59));
    return m;
}

} // namespace

class TestLiveChatDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ApiTestUmgebung> m_u;
    std::shared_ptr<ChatService> m_chat;

    TestServer& server() { return m_u->server(); }

    // A window whose start and history have run.
    std::unique_ptr<LiveChatDialog> oeffnen(const QString& name = QStringLiteral("Anna Weber"))
    {
        auto d = std::make_unique<LiveChatDialog>(QStringLiteral("M10001"), name);
        QSignalSpy fertig(d.get(), &LiveChatDialog::gestartet);
        if (!test::bisWahr([&] { return fertig.count() > 0; }))
            qWarning("start did not end");
        return d;
    }

    QList<QByteArray> gesendeteTexte()
    {
        QList<QByteArray> texte;
        for (const auto& a : server().anfragenAn(sendePfad))
            texte << QByteArray::fromStdString((*json::parsen(a.body))["message"].get<std::string>());
        return texte;
    }

private slots:
    void initTestCase()
    {
        if (!test::vertraueTestAutoritaet())
            QSKIP("needs a development build (NORVANA_DEV_TRUST)");
    }

    void init()
    {
        m_u = std::make_unique<test::ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        Dienste::setze<ApiService>(std::shared_ptr<ApiService>(&m_u->api(), [](ApiService*) {}));
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        m_chat = std::make_shared<ChatService>(&m_u->api(), nullptr, nullptr, QUrl("wss://127.0.0.1:9/wss/"));
        Dienste::setze<ChatService>(m_chat);
        m_u->antworte(startPfad, TestServer::Antwort::json(R"({"success":true,"conversation_id":"17"})"));
        m_u->antworte(verlaufPfad, TestServer::Antwort::json(
                                       R"({"success":true,"messages":[{"id":1,"message":"Hallo","sender_name":"Eva",)"
                                       R"("sender_role":"vorsitzender","is_own":false}]})"));
        m_u->antworte(sendePfad, TestServer::Antwort::json(
                                     R"({"success":true,"data":{"message_id":90,"created_at":"2026-03-02 10:00:30"}})"));
    }

    void cleanup()
    {
        m_chat.reset();
        Dienste::zuruecksetzen();
        m_u.reset();
    }

    void startUndVerlauf()
    {
        auto d = oeffnen();
        QCOMPARE(d->conversationId(), std::optional<qint64>(17));
        QVERIFY(!d->isLoading());
        QCOMPARE(d->messages().size(), 1);
        QCOMPARE(d->rolleAusNachrichten(), std::optional<QString>(QStringLiteral("vorsitzender")));
        QCOMPARE(test::jsonText(*json::parsen(server().anfragenAn(verlaufPfad).value(0).body)),
                 QByteArray(R"({"conversation_id":17,"mitgliedernummer":"M10001"})"));
    }

    void startFehler_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("ohne Meldung") << QByteArray(R"({"success":false})")
                                      << QStringLiteral("Fehler beim Starten des Chats");
        QTest::newRow("mit Meldung") << QByteArray(R"({"success":false,"message":"Gesperrt"})")
                                     << QStringLiteral("Gesperrt");
    }

    void startFehler()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, fehler);
        m_u->antworte(startPfad, TestServer::Antwort::json(antwort));
        auto d = oeffnen();
        QVERIFY(!d->isLoading());
        QCOMPARE(d->conversationId(), std::nullopt);
        QCOMPARE(d->letzterFehler(), fehler);
        QVERIFY(server().anfragenAn(verlaufPfad).isEmpty());
    }

    void liveWaehrendVerlauf()
    {
        // A message reaches the channel while the history request is under way.
        server().antworteMit("POST", verlaufPfad, [this](const TestServer::Anfrage&) {
            emit m_chat->messageStream(nachricht(2, 17, "Eva"));
            return TestServer::Antwort::json(R"({"success":true,"messages":[{"id":1,"message":"Hallo"}]})");
        });
        auto d = oeffnen();
        QCOMPARE(d->messages().size(), 2);
        QCOMPARE(QString::fromStdString(d->messages()[1]["message"].get<std::string>()), QStringLiteral("Text 2"));
    }

    void liveNachrichten()
    {
        auto d = oeffnen();
        // Staff who share the member's display name are still staff.
        emit m_chat->messageStream(nachricht(5, 17, "Anna Weber"));
        QCOMPARE(d->messages().size(), 2);
        QCOMPARE(d->letzteAnsage(), QStringLiteral("Neue Nachricht von Anna Weber."));
        // The member's own echo, by member number.
        emit m_chat->messageStream(nachricht(6, 17, "Anna Weber", "M10001"));
        QCOMPARE(d->messages().size(), 2);
        emit m_chat->messageStream(nachricht(7, 99, "Eva"));
        emit m_chat->messageStream(nachricht(5, 17, "Anna Weber"));
        QCOMPARE(d->messages().size(), 2);
        const Json& zeile = d->messages()[1];
        QCOMPARE(zeile.size(), size_t(8));
        QCOMPARE(zeile["is_own"], Json(false));
        QCOMPARE(zeile["id"], Json(5));
    }

    void tippen()
    {
        auto d = oeffnen();
        TypingEvent t;
        t.userName = QStringLiteral("Eva");
        emit m_chat->typingStream(t);
        m_u->uhr().vorspulen(2000);
        emit m_chat->typingStream(t);
        m_u->uhr().vorspulen(2999);
        QCOMPARE(d->typingUser(), std::optional<QString>(QStringLiteral("Eva")));
        m_u->uhr().vorspulen(1);
        QCOMPARE(d->typingUser(), std::nullopt);
    }

    void verzoegertSenden()
    {
        auto d = oeffnen();
        d->setzeEingabe(QStringLiteral("  Guten Tag  "));
        test::abwarten(d->sendMessage());
        QCOMPARE(d->eingabe(), QString());
        QCOMPARE(d->wartende().size(), 1);
        QCOMPARE(d->wartende()[0].restSekunden(), 30);
        QCOMPARE(m_u->basis().einstellungen().text(eintrag), std::optional<QString>(R"({"17":["Guten Tag"]})"));
        m_u->uhr().vorspulen(29500);
        QCOMPARE(d->wartende()[0].restSekunden(), 1);
        QVERIFY(server().anfragenAn(sendePfad).isEmpty());
        m_u->uhr().vorspulen(500);
        QVERIFY(test::bisWahr([&] { return d->messages().size() == 2; }));
        QCOMPARE(gesendeteTexte(), QList<QByteArray>{"Guten Tag"});
        const Json& eigen = d->messages()[1];
        QCOMPARE(eigen["id"], Json(90));
        QCOMPARE(eigen["is_own"], Json(true));
        QCOMPARE(eigen["sender_name"], Json("Anna Weber"));
        QCOMPARE(eigen["created_at"], Json("2026-03-02 10:00:30"));
        QVERIFY(!m_u->basis().einstellungen().enthaelt(eintrag));
    }

    void leeresSenden()
    {
        auto d = oeffnen();
        d->setzeEingabe(QStringLiteral("   "));
        test::abwarten(d->sendMessage());
        QVERIFY(d->wartende().isEmpty());
        QCOMPARE(d->eingabe(), QStringLiteral("   "));
    }

    void abbrechen()
    {
        auto d = oeffnen();
        d->setzeEingabe(QStringLiteral("erste"));
        test::abwarten(d->sendMessage());
        d->setzeEingabe(QStringLiteral("neu"));
        d->wartendeAbbrechen(d->wartende().value(0));
        QCOMPARE(d->eingabe(), QStringLiteral("erste\nneu"));
        QCOMPARE(d->cursorPosition(), 9);
        QVERIFY(d->wartende().isEmpty());
        WartendeNachricht weg;
        weg.id = 1;
        d->wartendeAbbrechen(weg);
        QCOMPARE(d->letzterFehler(), QStringLiteral("Zu spät — die Nachricht ist schon unterwegs"));
    }

    void fehlschlagGibtZurueck()
    {
        m_u->antworte(sendePfad, TestServer::Antwort::json(R"({"success":false,"message":"Zu lang"})"));
        auto d = oeffnen();
        d->setzeEingabe(QStringLiteral("Antwort"));
        test::abwarten(d->sendMessage());
        d->setzeEingabe(QStringLiteral("schon weiter"));
        m_u->uhr().vorspulen(30000);
        QVERIFY(test::bisWahr([&] { return d->eingabe() != QStringLiteral("schon weiter"); }));
        QCOMPARE(d->eingabe(), QStringLiteral("schon weiter\nAntwort"));
        QCOMPARE(d->letzterFehler(), QStringLiteral("Zu lang"));
        QVERIFY(!d->isSending());
    }

    void neustartHoltTexte()
    {
        m_u->basis().einstellungen().setzen(eintrag, QStringLiteral(R"({"17":["eins","zwei"],"4":["x"]})"));
        auto d = oeffnen();
        QCOMPARE(d->eingabe(), QStringLiteral("eins\nzwei"));
        QCOMPARE(d->letzterHinweis(), QStringLiteral("Nicht gesendeter Text wiederhergestellt"));
        QCOMPARE(m_u->basis().einstellungen().text(eintrag), std::optional<QString>(R"({"4":["x"]})"));
    }

    void schliessenSendetNacheinander()
    {
        test::LogMitschrift log;
        auto d = oeffnen();
        for (const char* text : {"eins", "zwei"}) {
            d->setzeEingabe(QString::fromLatin1(text));
            test::abwarten(d->sendMessage());
        }
        d.reset();
        QVERIFY(test::bisWahr([&] { return server().anfragenAn(sendePfad).size() == 2; }));
        QCOMPARE(gesendeteTexte(), (QList<QByteArray>{"eins", "zwei"}));
        // The second reply is handled before the client goes.
        QVERIFY(test::bisWahr([&] {
            return log.zeilen().filter(QStringLiteral("Message sent via API")).size() == 2;
        }));
        QVERIFY(!m_u->basis().einstellungen().enthaelt(eintrag));
    }

    void fehlschlagNachSchliessen()
    {
        m_u->antworte(sendePfad, TestServer::Antwort::json(R"({"success":false})"));
        auto d = oeffnen();
        d->setzeEingabe(QStringLiteral("später"));
        test::abwarten(d->sendMessage());
        d.reset();
        QVERIFY(test::bisWahr([&] { return m_u->basis().einstellungen().enthaelt(eintrag); }));
        QCOMPARE(m_u->basis().einstellungen().text(eintrag), std::optional<QString>(R"({"17":["später"]})"));
    }

    void reaktionsAuswahl_data()
    {
        QTest::addColumn<int>("aktuell"); // -1: none
        QTest::addColumn<int>("knoepfe");
        QTest::newRow("ohne Reaktion") << -1 << 12;
        QTest::newRow("mit done") << static_cast<int>(MessageEmotion::done) << 13;
    }

    void reaktionsAuswahl()
    {
        QFETCH(int, aktuell);
        QFETCH(int, knoepfe);
        const auto e = aktuell < 0 ? std::nullopt : std::optional(static_cast<MessageEmotion>(aktuell));
        EmotionPicker p(e, 1280);
        const auto liste = p.findChildren<QToolButton*>();
        QCOMPARE(liste.size(), knoepfe);
        int gewaehlt = 0;
        for (QToolButton* k : liste)
            gewaehlt += k->isChecked() ? 1 : 0;
        QCOMPARE(gewaehlt, aktuell < 0 ? 0 : 1);
        if (e) {
            QCOMPARE(liste.last()->toolTip(), QStringLiteral("Reaktion entfernen"));
            QVERIFY(p.findChild<QToolButton*>("reaktion-done")->isChecked());
            QSignalSpy spy(&p, &EmotionPicker::gewaehlt);
            liste.last()->click();
            QCOMPARE(spy.count(), 1);
            QCOMPARE(p.ergebnis()->emotion, std::nullopt);
        }
        // Through the popup: a pick, and a dismissal without one.
        QWidget fenster;
        fenster.resize(300, 400);
        test::Laufend<std::optional<EmotionPick>> offen(showEmotionPicker(&fenster, QPoint(10, 10), e));
        auto* popup = fenster.findChild<EmotionPicker*>();
        QVERIFY(popup);
        QVERIFY(popup->maximumWidth() <= 268 + 16);
        popup->findChild<QToolButton*>("reaktion-clap")->click();
        QVERIFY(offen.abwarten());
        QVERIFY(offen.wert());
        QCOMPARE(offen.wert()->emotion, std::optional(MessageEmotion::clap));
        test::Laufend<std::optional<EmotionPick>> verworfen(showEmotionPicker(&fenster, QPoint(10, 10), e));
        fenster.findChildren<EmotionPicker*>().last()->close();
        QVERIFY(verworfen.abwarten());
        QVERIFY(!verworfen.wert());
        QCOMPARE(EmotionPicker::inhaltsBreite(300), 268);
        QCOMPARE(EmotionPicker::inhaltsBreite(1280), 320);
    }
};

QTEST_MAIN(TestLiveChatDialog)
#include "test_livechatdialog.moc"
