#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "LogMitschrift.h"
#include "MitgliedUmgebung.h"
#include "TestVertrauen.h"

#include "models/chat/LiveEreignisse.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/ChatService.h"
#include "services/network/NetworkInfoService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "utils/Uhr.h"
#include "widgets/chat/ChatBlasenDelegate.h"
#include "widgets/chat/ChatFenster.h"
#include "widgets/chat/EmotionPicker.h"
#include "widgets/chat/LiveChatDialog.h"

#include <QFloat16>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace norvana;
using test::TestServer;

namespace {

const QString startPfad = QStringLiteral("/api/chat/start.php");
const QString verlaufPfadLivechatdialog = QStringLiteral("/api/chat/messages.php");
const QString sendePfad = QStringLiteral("/api/chat/send.php");
const QString eintrag = QStringLiteral("chat_wartende_texte");
const QString uploadPfadLivechatdialog = QStringLiteral("/api/chat/upload.php");
const QString lesenPfad = QStringLiteral("/api/chat/mark_read.php");
const QString reaktionPfadLivechatdialog = QStringLiteral("/api/chat/react.php");
const QString downloadPfadLivechatdialog = QStringLiteral("/api/chat/download.php");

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

    std::unique_ptr<test::MitgliedUmgebung> m_u;
    std::shared_ptr<ChatService> m_chat;
    std::shared_ptr<VoiceCallService> m_anruf;
    std::shared_ptr<test::FakeDateiwahl> m_wahl;
    std::shared_ptr<test::FakeFileViewer> m_viewer;
    std::shared_ptr<test::FakeZwischenablage> m_ablage;
    QList<Json> m_signale;
    std::unique_ptr<QTemporaryDir> m_dateien;
    // One signed-in member per window; they outlive the windows until the test ends.
    std::vector<std::unique_ptr<MitgliedSitzung>> m_sitzungen;

    // A file of that many bytes (sparse: the size is what counts).
    QString datei(const QString& name, qint64 bytes)
    {
        QFile f(m_dateien->filePath(name));
        if (!f.open(QIODevice::WriteOnly) || !f.resize(bytes))
            qWarning("file not made");
        return f.fileName();
    }

    void tippen(LiveChatDialog& d, const QString& text)
    {
        d.findChild<QPlainTextEdit*>(QStringLiteral("chat-eingabe"))->insertPlainText(text);
    }

    static QStringList ids(const TestServer::Anfrage& a)
    {
        QStringList liste;
        const Json koerper = *json::parsen(a.body);
        for (const Json& id : koerper["message_ids"])
            liste << QString::fromStdString(id.dump());
        return liste;
    }

    TestServer& server() { return m_u->server(); }

    // A window whose start and history have run.
    std::unique_ptr<LiveChatDialog> oeffnen(const QString& name = QStringLiteral("Anna Weber"))
    {
        m_sitzungen.push_back(std::make_unique<MitgliedSitzung>(AnmeldeMitglied{name, QStringLiteral("M10001")}));
        auto d = std::make_unique<LiveChatDialog>(m_sitzungen.back().get());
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
    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }

    void init()
    {
        m_u = std::make_unique<test::MitgliedUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_u->chatDienste();
        m_viewer = m_u->viewer();
        m_wahl = m_u->dateiwahl();
        m_ablage = m_u->ablage();
        m_chat = m_u->kanalSetzen(test::MitgliedUmgebung::Kanal::abgewiesen, false);
        m_signale.clear();
        m_anruf = m_u->anrufeSetzen(test::MitgliedUmgebung::Relais::mitZugang,
                                    [this](const Json& signal) { m_signale.append(signal); });
        m_dateien = std::make_unique<QTemporaryDir>();
        m_u->antworte(QStringLiteral("/api/chat/support_status.php"),
                      TestServer::Antwort::json(R"({"success":true,"any_online":false})"));
        m_u->antworte(startPfad, TestServer::Antwort::json(R"({"success":true,"conversation_id":"17"})"));
        m_u->antworte(
            verlaufPfadLivechatdialog,
            TestServer::Antwort::json(R"({"success":true,"messages":[{"id":1,"message":"Hallo","sender_name":"Eva",)"
                                      R"("sender_role":"vorsitzender","is_own":false}]})"));
        m_u->antworte(sendePfad, TestServer::Antwort::json(
                                     R"({"success":true,"data":{"message_id":90,"created_at":"2026-03-02 10:00:30"}})"));
    }

    void cleanup()
    {
        m_sitzungen.clear();
        m_chat.reset();
        m_anruf.reset();
        m_u.reset();
    }

    void startUndVerlauf()
    {
        auto d = oeffnen();
        QCOMPARE(d->conversationId(), std::optional<qint64>(17));
        QVERIFY(!d->isLoading());
        QCOMPARE(d->messages().size(), 1);
        QCOMPARE(d->rolleAusNachrichten(), std::optional<QString>(QStringLiteral("vorsitzender")));
        QCOMPARE(test::jsonText(*json::parsen(server().anfragenAn(verlaufPfadLivechatdialog).value(0).body)),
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
        QVERIFY(server().anfragenAn(verlaufPfadLivechatdialog).isEmpty());
    }

    void liveWaehrendVerlauf()
    {
        // A message reaches the channel while the history request is under way.
        server().antworteMit("POST", verlaufPfadLivechatdialog, [this](const TestServer::Anfrage&) {
            emit m_chat->messageStream(nachricht(2, 17, "Eva"));
            return TestServer::Antwort::json(R"({"success":true,"messages":[{"id":1,"message":"Hallo"}]})");
        });
        auto d = oeffnen();
        QCOMPARE(d->messages().size(), 2);
        QCOMPARE(d->messages()[1].message, QStringLiteral("Text 2"));
    }

    // A burst of live rows in the open window at the newest end: the list follows them, and what
    // it keeps of the rows it painted (layouts, pictures) stays within its bounds as they pass.
    void flutImOffenenFenster()
    {
        // The list's plain ground of a theme: its rows are painted from pictures.
        test::themaSetzen(false);
        ChatFenster f(oeffnen().release());
        f.resize(800, 900);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const int anzahl = ChatBlasenDelegate::behalteneLagen + 300;
        for (int i = 0; i < anzahl; ++i) {
            emit m_chat->messageStream(nachricht(100 + i, 17, "Eva"));
            // The window paints between the frames of a burst as the channel's reads allow.
            if (i % 100 == 99)
                QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        QCOMPARE(f.steuerung().rows().size(), anzahl + 1);
        QScrollBar* b = f.liste()->verticalScrollBar();
        QCOMPARE(b->value(), b->maximum());
        const ChatBlasenDelegate* d = f.delegate();
        QVERIFY(d->zeilenbilder() > 0);
        const QSize sicht = f.liste()->viewport()->size() * f.devicePixelRatio();
        QVERIFY2(d->bildPixel() <= qint64(ChatBlasenDelegate::bilderJeSicht * sicht.width() * sicht.height()),
                 qPrintable(QString::number(d->bildPixel())));
        QVERIFY2(d->vermessene() <= ChatBlasenDelegate::behalteneLagen, qPrintable(QString::number(d->vermessene())));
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
        const ChatZeile& zeile = d->messages()[1];
        QCOMPARE(zeile.isOwn, false);
        QCOMPARE(zeile.id, 5);
        QVERIFY(zeile.idIstZahl);
        QCOMPARE(zeile.message, QStringLiteral("Text 5"));
        QCOMPARE(zeile.senderId, 3);
        QCOMPARE(zeile.senderName, QStringLiteral("Anna Weber"));
        QCOMPARE(zeile.senderRole, QStringLiteral("schriftfuehrer"));
        QVERIFY(zeile.createdAt.has_value());
        QCOMPARE(zeile.automatisch, false);
        QVERIFY(!zeile.status && !zeile.reaction && zeile.attachments.isEmpty());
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
        const ChatZeile& eigen = d->messages()[1];
        QCOMPARE(eigen.id, 90);
        QCOMPARE(eigen.isOwn, true);
        QCOMPARE(eigen.senderName, QStringLiteral("Anna Weber"));
        QCOMPARE(eigen.createdAt, QStringLiteral("2026-03-02 10:00:30"));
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

    void uploadAbgelehnt_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("fehler");
        const QString ende = QStringLiteral("“ · 2 Datei(en), 3.3 MB · jpg, pdf");
        QTest::newRow("error status")
            << 500 << QByteArray(R"j({"success":false,"message":"Upload error for file: Befund.PDF (3)"})j")
            << (QStringLiteral("[W] [CHAT] Chat-Upload abgelehnt, HTTP 500 · „Upload error for file: «Datei»") + ende)
            << QStringLiteral("Upload error for file: Befund.PDF (3)");
        QTest::newRow("name in the text")
            << 422 << QByteArray(R"({"success":false,"error":"foto.jpg und Befund.PDF zu groß"})")
            << (QStringLiteral("[W] [CHAT] Chat-Upload abgelehnt, HTTP 422 · „«Datei» und «Datei» zu groß") + ende)
            << QStringLiteral("Fehler beim Hochladen");
    }

    void uploadAbgelehnt()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        QFETCH(QString, zeile);
        QFETCH(QString, fehler);
        m_u->antworte(uploadPfadLivechatdialog, TestServer::Antwort::json(antwort, status));
        test::LogMitschrift log;
        auto d = oeffnen();
        const QStringList dateien{datei(QStringLiteral("Befund.PDF"), 1000000), datei(QStringLiteral("foto.jpg"), 2500000)};
        test::abwarten(d->stageAttachments(dateien));
        QCOMPARE(d->pendingFiles(), dateien);
        d->setzeEingabe(QStringLiteral("Anbei"));
        test::abwarten(d->sendMessage());
        QVERIFY(d->pendingFiles().isEmpty());
        m_u->uhr().vorspulen(30000);
        QVERIFY(test::bisWahr([&] { return !d->letzterFehler().isEmpty(); }));
        QVERIFY(test::bisWahr([&] { return !d->isUploading(); }));
        QCOMPARE(log.zeilen().filter(QStringLiteral("Chat-Upload")), QStringList{zeile});
        QCOMPARE(d->letzterFehler(), fehler);
        // A failed upload gives the text back and keeps the files for another try.
        QCOMPARE(d->eingabe(), QStringLiteral("Anbei"));
        QCOMPARE(d->pendingFiles(), dateien);
        QCOMPARE(d->messages().size(), 1);
    }

    void uploadNacheinander()
    {
        LiveChatDialog* fenster = nullptr;
        int zeilenBeimZweiten = -1;
        int nummer = 0;
        server().antworteMit("POST", uploadPfadLivechatdialog, [&](const TestServer::Anfrage&) {
            ++nummer;
            if (nummer == 1) {
                // The second message falls due while the first is still on its way.
                m_u->uhr().vorspulen(1000);
                auto a = TestServer::Antwort::json(R"({"success":true,"data":{"message_id":91,"message":"eins"}})");
                a.verzoegerungMs = 200;
                return a;
            }
            zeilenBeimZweiten = int(fenster->messages().size());
            return TestServer::Antwort::json(R"({"success":true,"data":{"message_id":92,"attachments":[{"id":5}]}})");
        });
        auto d = oeffnen();
        fenster = d.get();
        test::abwarten(d->stageAttachments({datei(QStringLiteral("a.pdf"), 10)}));
        d->setzeEingabe(QStringLiteral("eins"));
        test::abwarten(d->sendMessage());
        m_u->uhr().vorspulen(1000);
        test::abwarten(d->stageAttachments({datei(QStringLiteral("b.png"), 10)}));
        test::abwarten(d->sendMessage());
        m_u->uhr().vorspulen(29000);
        QVERIFY(test::bisWahr([&] { return d->messages().size() == 3; }));
        QCOMPARE(server().anfragenAn(uploadPfadLivechatdialog).size(), 2);
        // The second upload started only after the first had ended.
        QCOMPARE(zeilenBeimZweiten, 2);
        QVERIFY(server().anfragenAn(uploadPfadLivechatdialog)[1].body.contains("b.png"));
        QVERIFY(!server().anfragenAn(uploadPfadLivechatdialog)[1].body.contains("name=\"message\""));
        const ChatZeile& zweite = d->messages()[2];
        QCOMPARE(zweite.id, 92);
        QCOMPARE(zweite.message, QString());
        QCOMPARE(zweite.status, QStringLiteral("sent"));
        QCOMPARE(zweite.attachments.size(), 1);
        QCOMPARE(zweite.attachments[0].id, 5);
        QVERIFY(!d->isUploading());
    }

    void dateiWahl_data()
    {
        QTest::addColumn<QList<qint64>>("groessen");
        QTest::addColumn<int>("bleiben"); // -1: refused
        QTest::newRow("twelve keep ten") << QList<qint64>(12, 100) << 10;
        QTest::newRow("55 MB refused") << QList<qint64>{30 * 1048576LL, 25 * 1048576LL} << -1;
        QTest::newRow("50 MB exactly") << QList<qint64>{25 * 1048576LL, 25 * 1048576LL} << 2;
    }

    void dateiWahl()
    {
        QFETCH(QList<qint64>, groessen);
        QFETCH(int, bleiben);
        auto d = oeffnen();
        const QString frueher = datei(QStringLiteral("frueher.txt"), 5);
        test::abwarten(d->stageAttachments({frueher}));
        QStringList gewaehlt;
        for (int i = 0; i < groessen.size(); ++i)
            gewaehlt << datei(QStringLiteral("d%1.pdf").arg(i), groessen[i]);
        m_wahl->setzeAntwort(gewaehlt);
        test::abwarten(d->pickFiles());
        QCOMPARE(m_wahl->gefragt(), (QStringList{"pdf", "png", "jpg", "jpeg", "txt"}));
        QCOMPARE(m_wahl->ordner().value(0), Startordner::dokumente);
        if (bleiben < 0) {
            QCOMPARE(d->letzterFehler(), QStringLiteral("Max: 50 MB"));
            QCOMPARE(d->pendingFiles(), QStringList{frueher});
        } else {
            QCOMPARE(d->pendingFiles(), gewaehlt.mid(0, bleiben));
        }
    }

    void einfuegenImEigenenOrdner()
    {
        auto d = oeffnen();
        m_ablage->setzeBild(QByteArray("png-bytes"));
        test::abwarten(d->pasteFromClipboard());
        test::abwarten(d->onKeyboardContentInserted(QByteArray("jpeg-bytes"), QStringLiteral("image/jpeg")));
        test::abwarten(d->onKeyboardContentInserted(QByteArray("gif"), QStringLiteral("image/gif")));
        QCOMPARE(d->pendingFiles().size(), 2);
        const QString ordner = d->privaterOrdner();
        QVERIFY(!ordner.isEmpty());
        QCOMPARE(QFileInfo(ordner).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const QString& pfad : d->pendingFiles())
            QCOMPARE(QFileInfo(pfad).absolutePath(), ordner);
        QVERIFY(d->pendingFiles()[0] != d->pendingFiles()[1]);
        d.reset();
        QVERIFY(!QFileInfo::exists(ordner));
    }

    void anhangOeffnen_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("geoeffnet");
        QTest::newRow("pdf") << QByteArray(R"({"success":true,"data":{"filename":"brief.pdf","file_data":"JVBERi0="}})")
                             << true;
        QTest::newRow("program offered for saving")
            << QByteArray(R"({"success":true,"filename":"setup.exe","content":"TVo="})") << false;
        // Nothing the viewer could show: the chat says so instead of showing blank pages.
        QTest::newRow("empty pdf") << QByteArray(R"({"success":true,"data":{"filename":"brief.pdf","file_data":""}})")
                                   << false;
        QTest::newRow("pdf that is none")
            << QByteArray(R"({"success":true,"data":{"filename":"brief.pdf","file_data":"aGFsbG8="}})") << false;
        QTest::newRow("empty text") << QByteArray(R"({"success":true,"data":{"filename":"notiz.txt","file_data":""}})")
                                    << false;
    }

    void anhangOeffnen()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(bool, geoeffnet);
        m_u->antworte(downloadPfadLivechatdialog, TestServer::Antwort::json(antwort));
        test::LogMitschrift log;
        auto d = oeffnen();
        test::abwarten(d->openAttachment(*ChatAnhangDaten::ausJson(Json::parse(R"({"id":"12"})"))));
        QCOMPARE(test::jsonText(*json::parsen(server().anfragenAn(downloadPfadLivechatdialog).value(0).body)),
                 QByteArray(R"({"attachment_id":12,"mitgliedernummer":"M10001"})"));
        QCOMPARE(m_viewer->aufrufe().size(), geoeffnet ? 1 : 0);
        if (geoeffnet) {
            QCOMPARE(m_viewer->aufrufe()[0].inhalt, QByteArray("%PDF-"));
            QCOMPARE(QFileInfo(m_viewer->aufrufe()[0].datei).absolutePath(), d->privaterOrdner());
            // Opened again: a second file, the first stays as it was.
            test::abwarten(d->openAttachment(*ChatAnhangDaten::ausJson(Json::parse(R"({"id":12})"))));
            QVERIFY2(m_viewer->aufrufe().size() == 2,
                     qPrintable(d->letzterFehler() + QLatin1Char('\n') + log.zeilen().join(u'\n')));
            QVERIFY(m_viewer->aufrufe()[1].datei != m_viewer->aufrufe()[0].datei);
            QCOMPARE(m_viewer->aufrufe()[1].dateiname, QStringLiteral("brief.pdf"));
        } else if (QByteArray(QTest::currentDataTag()).startsWith("program")) {
            QCOMPARE(d->letzterHinweis(), QStringLiteral("setup.exe"));
        } else {
            QCOMPARE(d->letzterFehler(), QStringLiteral("Datei konnte nicht geladen werden"));
        }
    }

    void lesemarken()
    {
        m_u->antworte(
            verlaufPfadLivechatdialog,
            TestServer::Antwort::json(R"({"success":true,"messages":[{"id":1,"sender_name":"Eva","is_own":false},)"
                                      R"({"id":2,"is_own":true},{"id":3,"status":"read"},)"
                                      R"({"id":4,"deleted_at":"2026-03-01 10:00:00"},{"id":"x7"},)"
                                      R"({"id":"6","status":"delivered"}]})"));
        auto d = oeffnen();
        const QString ende = Uhr::jetzt().addSecs(3).toString(Qt::ISODate);
        m_u->antworte(lesenPfad, TestServer::Antwort::json(
                                     R"({"success":true,"data":{"messages":[{"id":1,"expires_at":")" + ende.toUtf8()
                                     + R"("}]}})"));
        tippen(*d, QStringLiteral("a"));
        m_u->uhr().vorspulen(600);
        tippen(*d, QStringLiteral(" "));
        m_u->uhr().vorspulen(600);
        tippen(*d, QStringLiteral("b"));
        m_u->uhr().vorspulen(400);
        tippen(*d, QStringLiteral("c"));
        m_u->uhr().vorspulen(499);
        QVERIFY(!d->countdownLaeuft());
        m_u->uhr().vorspulen(1);
        QVERIFY(test::bisWahr([&] { return d->messages()[0].status == QStringLiteral("read"); }));
        QCOMPARE(server().anfragenAn(lesenPfad).size(), 1);
        QCOMPARE(ids(server().anfragenAn(lesenPfad)[0]), (QStringList{"1", "6"}));
        QCOMPARE(d->messages()[0].isRead, true);
        QCOMPARE(d->messages()[0].expiresAt, ende);
        QVERIFY(d->messages()[5].readAt.has_value());
        QVERIFY(!d->messages()[5].expiresAt);
        QVERIFY(d->countdownLaeuft());
        // Nothing is left unread: another pause in typing asks nothing.
        tippen(*d, QStringLiteral("d"));
        m_u->uhr().vorspulen(500);
        // The countdown stops by itself once no row counts down.
        QVERIFY(d->countdownLaeuft());
        m_u->uhr().vorspulen(3000);
        QVERIFY(!d->countdownLaeuft());
        QCOMPARE(server().anfragenAn(lesenPfad).size(), 1);
    }

    void reaktionFehlgeschlagen_data()
    {
        QTest::addColumn<int>("art"); // 0: reply, 1: connection closed
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("refused with reason") << 0 << QByteArray(R"({"success":false,"message":"Gesperrt"})")
                                             << QStringLiteral("Reaktion nicht gespeichert: Gesperrt");
        QTest::newRow("refused") << 0 << QByteArray(R"({"success":false})")
                                 << QStringLiteral("Reaktion nicht gespeichert: Der Server hat sie abgelehnt.");
        QTest::newRow("connection lost") << 1 << QByteArray()
                                         << QStringLiteral("Reaktion nicht gespeichert: Keine Verbindung zum Server.");
    }

    void reaktionFehlgeschlagen()
    {
        QFETCH(int, art);
        QFETCH(QByteArray, antwort);
        QFETCH(QString, fehler);
        TestServer::Antwort a = TestServer::Antwort::json(antwort);
        a.auflegen = art == 1;
        m_u->antworte(reaktionPfadLivechatdialog, a);
        m_u->antworte(
            verlaufPfadLivechatdialog,
            TestServer::Antwort::json(R"({"success":true,"messages":[{"id":1,"message":"Hallo","reaction":"done"}]})"));
        auto d = oeffnen();
        d->resize(400, 600);
        auto laufend = d->openReactionPicker(0, MessageEmotion::done);
        auto* picker = d->findChild<EmotionPicker*>();
        QVERIFY(picker);
        picker->findChild<QToolButton*>("reaktion-clap")->click();
        QVERIFY(test::bisWahr([&] { return !d->letzterFehler().isEmpty(); }));
        QCOMPARE(d->letzterFehler(), fehler);
        QCOMPARE(d->messages()[0].reaction, QStringLiteral("done"));
        QCOMPARE(test::jsonText(*json::parsen(server().anfragenAn(reaktionPfadLivechatdialog).value(0).body)),
                 QByteArray(R"({"conversation_id":17,"message_id":1,"mitgliedernummer":"M10001","reaction":"clap"})"));
    }

    void klingelFrist()
    {
        auto d = oeffnen();
        test::abwarten(d->startCall());
        QCOMPARE(d->callState(), CallState::calling);
        QCOMPARE(m_signale.value(0)["type"], Json("call_offer"));
        m_u->uhr().vorspulen(44999);
        QCOMPARE(d->callState(), CallState::calling);
        m_u->uhr().vorspulen(1);
        QCOMPARE(d->callState(), CallState::idle);
        QCOMPARE(d->letzterFehler(), QStringLiteral("Anruf konnte nicht verbunden werden"));
        QCOMPARE(m_signale.value(1)["type"], Json("call_end"));
        QVERIFY(!d->ringTimeoutLaeuft());
    }

    void anrufAngenommen()
    {
        auto d = oeffnen();
        test::abwarten(d->startCall());
        // A second start while the call rings does nothing.
        test::abwarten(d->startCall());
        QCOMPARE(m_signale.size(), 1);
        CallAnswerEvent antwort;
        antwort.conversationId = 17;
        antwort.answererName = QStringLiteral("Eva");
        antwort.sdp = QStringLiteral("v=0\r\n");
        antwort.sdpType = QStringLiteral("answer");
        emit m_chat->callAnswerStream(antwort);
        QVERIFY(test::bisWahr([&] { return d->answererName() == QStringLiteral("Eva"); }));
        // The media path comes up: the call is running.
        m_u->rtc().letzte()->iceZustandMelden(QStringLiteral("connected"));
        QVERIFY(test::bisWahr([&] { return d->callState() == CallState::inCall; }));
        QCOMPARE(d->answererName(), QStringLiteral("Eva"));
        m_u->uhr().vorspulen(45000);
        QCOMPARE(d->callState(), CallState::inCall);
        QCOMPARE(d->callDurationSekunden(), 45);
        CallEndedEvent ende;
        ende.conversationId = 17;
        emit m_chat->callEndedStream(ende);
        QCOMPARE(d->callState(), CallState::idle);
        QCOMPARE(d->callDurationSekunden(), 0);
        QCOMPARE(d->letzterHinweis(), QStringLiteral("Anruf beendet"));
    }

    void anrufAbgelehnt_data()
    {
        QTest::addColumn<QString>("grund");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("busy") << "busy" << QStringLiteral("Support ist beschäftigt");
        QTest::newRow("rejected") << "rejected" << QStringLiteral("Anruf wurde abgelehnt");
        QTest::newRow("other") << "timeout" << QStringLiteral("Anruf konnte nicht verbunden werden");
    }

    void anrufAbgelehnt()
    {
        QFETCH(QString, grund);
        QFETCH(QString, fehler);
        auto d = oeffnen();
        test::abwarten(d->startCall());
        CallRejectedEvent fremd;
        fremd.conversationId = 99;
        emit m_chat->callRejectedStream(fremd);
        QCOMPARE(d->callState(), CallState::calling);
        CallRejectedEvent e;
        e.conversationId = 17;
        e.reason = grund;
        emit m_chat->callRejectedStream(e);
        QCOMPARE(d->letzterFehler(), fehler);
        QCOMPARE(d->callState(), CallState::idle);
        QVERIFY(!d->ringTimeoutLaeuft());
    }

    void anrufStartFehler_data()
    {
        QTest::addColumn<int>("fehler"); // -1: none recorded
        QTest::addColumn<bool>("nachStart");
        QTest::addColumn<QString>("text");
        const auto mic = static_cast<int>(CallStartFailure::micNotFound);
        const auto turn = static_cast<int>(CallStartFailure::turnUnavailable);
        const auto media = static_cast<int>(CallStartFailure::noMediaPath);
        QTest::newRow("no microphone") << mic << false << QStringLiteral("Kein Mikrofon gefunden. Schließen Sie ein Headset oder Mikrofon an und versuchen Sie es erneut.");
        QTest::newRow("relay, at start") << turn << false << QStringLiteral("Anruf konnte nicht verbunden werden");
        QTest::newRow("media, at start") << media << false << QStringLiteral("Fehler beim Starten des Anrufs");
        QTest::newRow("none, at start") << -1 << false << QStringLiteral("Fehler beim Starten des Anrufs");
        QTest::newRow("media, later") << media << true << QStringLiteral("Anruf konnte nicht verbunden werden");
    }

    void anrufStartFehler()
    {
        QFETCH(int, fehler);
        QFETCH(bool, nachStart);
        QFETCH(QString, text);
        auto d = oeffnen();
        const AppLocalizations* l10n = AppLocalizations::of(d.get());
        QVERIFY(l10n);
        const auto f = fehler < 0 ? std::nullopt : std::optional(static_cast<CallStartFailure>(fehler));
        QCOMPARE(LiveChatDialog::anrufFehlerText(*l10n, f, nachStart), text);
    }

    void anrufStartAbgelehnt()
    {
        // The media platform cannot make the peer connection: the start fails.
        m_u->rtc().verbindungFehler = QStringLiteral("NotSupportedError");
        auto d = oeffnen();
        test::abwarten(d->startCall());
        QCOMPARE(d->letzterFehler(), QStringLiteral("Fehler beim Starten des Anrufs"));
        QCOMPARE(d->callState(), CallState::idle);
        emit m_chat->callBusyStream(17);
        QCOMPARE(d->letzterFehler(), QStringLiteral("Der Support ist bereits in einem anderen Anruf"));
    }
};

QTEST_MAIN(TestLiveChatDialog)
#include "test_livechatdialog.moc"
