#include "Bildschirmfoto.h"
#include "FakeUhr.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/chat/ChatBildVorschau.h"
#include "services/chat/SchnellantwortenMitgliedService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "utils/StartFarben.h"
#include "widgets/chat/ChatFenster.h"

#include <QBuffer>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QTest>

using namespace norvana;

// Pictures of the chat window with a short conversation, for people to look at.
class TestChatFensterBilder : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;

    static ChatFensterZustand gespraech()
    {
        ChatFensterZustand z;
        z.isLoading = false;
        z.isConnected = true;
        z.supportName = QStringLiteral("Sabine Krüger");
        z.supportRole = QStringLiteral("beisitzer");
        z.supportOnline = true;
        z.connectionType = QStringLiteral("wifi");
        z.networkQuality = QStringLiteral("good");
        const char* zeilen[] = {
            R"({"id":1,"message":"Guten Tag! Wie können wir Ihnen helfen?","sender_name":"Sabine Krüger","created_at":"2026-03-01T16:20:00","is_read":true})",
            R"({"id":2,"message":"Ich finde meinen Mitgliedsausweis nicht mehr.","is_own":true,"status":"read","created_at":"2026-03-01T16:22:00"})",
            R"({"id":3,"message":"Kein Problem, wir schicken Ihnen einen neuen. Infos unter www.norvana-ev.de.","sender_name":"Sabine Krüger","created_at":"2026-03-02T09:05:00","reaction":"thumbsUp"})",
            R"({"id":4,"message":"Danke! Hier ist ein Foto vom alten.","is_own":true,"status":"delivered","created_at":"2026-03-02T09:07:00","attachments":[{"id":"x","filename":"ausweis.pdf","size":48213,"extension":"pdf"}]})",
            R"({"id":5,"message":"So sieht der neue aus:","sender_name":"Sabine Krüger","created_at":"2026-03-02T09:09:00","reaction":"love","attachments":[{"id":31,"filename":"ausweis-neu.png","size":90112,"extension":"png"}]})",
            R"({"id":6,"message":"Ist gelesen und läuft ab.","is_own":true,"status":"read","read_at":"2026-03-02T09:58:00","expires_at":"2026-03-02T10:02:00","created_at":"2026-03-02T09:57:00","attachments":[{"id":32,"filename":"foto.jpg","size":20480,"extension":"jpg"}]})",
        };
        for (const char* zeile : zeilen)
            z.messages << *ChatZeile::ausJson(*json::parsen(zeile));
        z.typingUser = QStringLiteral("Sabine Krüger");
        WartendeNachricht w;
        w.id = 1;
        w.gespraechId = 17;
        w.text = QStringLiteral("Und noch eine Frage zum Beitrag …");
        w.dateien = {QStringLiteral("/tmp/beleg.pdf")};
        w.faelligUm = QDateTime(QDate(2026, 3, 2), QTime(10, 0, 21));
        z.wartende = {w};
        return z;
    }

private slots:
    void initTestCase()
    {
        m_uhr = std::make_unique<test::FakeUhr>(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Plattform::setze<Einstellungen>(std::make_shared<SpeicherEinstellungen>());
        Dienste::setze<SchnellantwortenMitgliedService>(SchnellantwortenMitgliedService::standard());
    }

    void cleanupTestCase()
    {
        test::themaSetzen(false);
        Dienste::zuruecksetzen();
    }

    void bilder_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<int>("breite");
        QTest::newRow("hell") << false << 1000;
        QTest::newRow("dunkel") << true << 1000;
        QTest::newRow("hell-schmal") << false << 420;
    }

    void bilder()
    {
        QFETCH(bool, dunkel);
        QFETCH(int, breite);
        test::themaSetzen(dunkel);
        // The pictures of the conversation, as the preview cache holds them.
        for (const auto& [id, farbe] : {std::pair{31, QColor(0x3b, 0x82, 0xf6)}, std::pair{32, QColor(0xf5, 0x9e, 0x0b)}}) {
            QImage bild(440, 300, QImage::Format_RGB32);
            bild.fill(farbe);
            QPainter p(&bild);
            p.fillRect(40, 40, 160, 220, QColor(255, 255, 255, 200));
            p.end();
            QByteArray bytes;
            QBuffer puffer(&bytes);
            puffer.open(QIODevice::WriteOnly);
            bild.save(&puffer, "PNG");
            Dienste::hole<ChatBildVorschau>().vorlegen(id, bytes);
        }
        ChatFenster f(gespraech());
        f.resize(breite, 900);
        f.show();
        QCoreApplication::processEvents();
        const QString name = QStringLiteral("chatfenster-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(test::bildSpeichern(&f, name));
        QVERIFY(QFileInfo(test::bildPfad(name)).size() > 0);
    }

    // A conversation without messages yet: the invitation to start one.
    void leer_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("hell") << false;
        QTest::newRow("dunkel") << true;
    }

    void leer()
    {
        QFETCH(bool, dunkel);
        test::themaSetzen(dunkel);
        ChatFensterZustand z = gespraech();
        z.messages.clear();
        z.wartende.clear();
        z.typingUser.reset();
        ChatFenster f(z);
        f.resize(1000, 900);
        f.show();
        QCoreApplication::processEvents();
        QVERIFY(f.findChild<QWidget*>(QStringLiteral("chat-leer"))->isVisible());
        const QString name =
            QStringLiteral("chatfenster-leer-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(test::bildSpeichern(&f, name));
        QVERIFY(QFileInfo(test::bildPfad(name)).size() > 0);
    }

    // An open window switched to the other theme: the card and the empty state's texts take the new
    // theme's colours, and the list's margin shows what a window opened in that theme shows.
    void themaWechsel_data()
    {
        QTest::addColumn<bool>("nachDunkel");
        QTest::addColumn<bool>("leer");
        QTest::newRow("nach dunkel") << true << false;
        QTest::newRow("nach hell") << false << false;
        QTest::newRow("leer nach dunkel") << true << true;
        QTest::newRow("leer nach hell") << false << true;
    }

    void themaWechsel()
    {
        QFETCH(bool, nachDunkel);
        QFETCH(bool, leer);
        ChatFensterZustand z = gespraech();
        if (leer) {
            z.messages.clear();
            z.wartende.clear();
        }
        test::themaSetzen(!nachDunkel);
        ChatFenster f(z);
        f.resize(1000, 900);
        f.show();
        QCoreApplication::processEvents();
        const QColor vorher = StartFarben::von(&f).page;
        test::themaSetzen(nachDunkel);
        QCoreApplication::processEvents();
        const StartFarben& farben = StartFarben::von(&f);
        QVERIFY(farben.page != vorher);
        ChatFenster neu(z);
        neu.resize(1000, 900);
        neu.show();
        QCoreApplication::processEvents();
        const QImage bild = f.grab().toImage();
        const QImage neuBild = neu.grab().toImage();
        // Where the card shows through: beside the empty state's texts, or the typing row's end.
        const char* durch = leer ? "chat-leer" : "chat-tippen";
        QWidget* flaeche = f.findChild<QWidget*>(QString::fromLatin1(durch));
        QVERIFY(flaeche->isVisible());
        for (const QPoint& p : {QPoint(3, 3), QPoint(flaeche->width() - 3, flaeche->height() / 2)})
            QCOMPARE(bild.pixelColor(flaeche->mapTo(&f, p)), farben.page);
        if (leer) {
            QCOMPARE(f.findChild<QLabel*>(QStringLiteral("chat-leer-titel"))->palette().color(QPalette::WindowText),
                     farben.text);
            QCOMPARE(f.findChild<QLabel*>(QStringLiteral("chat-leer-text"))->palette().color(QPalette::WindowText),
                     farben.textMuted);
        } else {
            const QPoint rand(3, 3);
            QCOMPARE(bild.pixelColor(f.liste()->viewport()->mapTo(&f, rand)),
                     neuBild.pixelColor(neu.liste()->viewport()->mapTo(&neu, rand)));
        }
    }
};

QTEST_MAIN(TestChatFensterBilder)
#include "test_chatfensterbilder.moc"
