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
#include "utils/Uhr.h"
#include "widgets/chat/ChatFenster.h"
#include "widgets/chat/ChatNachrichtenListe.h"

#include <QBuffer>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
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

    // The pictures of the conversation, as the preview cache holds them.
    static void vorschauenVorlegen()
    {
        for (const auto& [id, farbe] :
             {std::pair{31, QColor(0x3b, 0x82, 0xf6)}, std::pair{32, QColor(0xf5, 0x9e, 0x0b)}}) {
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
    }

    // The conversation several times over, with an automatic reply: more rows than the window shows.
    static ChatFensterZustand langesGespraech()
    {
        ChatFensterZustand z = gespraech();
        const QList<ChatZeile> einmal = z.messages;
        z.messages.clear();
        z.messages << *ChatZeile::ausJson(*json::parsen(
            R"({"id":900,"message":"Wir melden uns gleich. Mehr unter www.norvana-ev.de.","automatisch":true,"created_at":"2026-02-27T08:00:00"})"));
        for (int runde = 0; runde < 4; ++runde)
            for (const ChatZeile& zeile : einmal) {
                Json j = Json::object();
                j["id"] = 1000 * (runde + 1) + *zeile.id;
                j["message"] = json::s(zeile.message.value_or(QString()));
                j["is_own"] = zeile.isOwn;
                j["status"] = json::s(zeile.status.value_or(QStringLiteral("sent")));
                j["created_at"] = json::s(zeile.erstellt()->addDays(runde - 4).toString(Qt::ISODate));
                if (zeile.reaction)
                    j["reaction"] = json::s(*zeile.reaction);
                z.messages << *ChatZeile::ausJson(j);
            }
        // The rows of the last round keep their attachments and expiry.
        z.messages.append(gespraech().messages);
        return z;
    }

    // The first pixel where two pictures differ, for the failure message.
    static QString unterschied(const QImage& a, const QImage& b)
    {
        const QImage x = a.convertToFormat(QImage::Format_ARGB32);
        const QImage y = b.convertToFormat(QImage::Format_ARGB32);
        if (x.size() != y.size())
            return QStringLiteral("sizes %1x%2 and %3x%4")
                .arg(x.width())
                .arg(x.height())
                .arg(y.width())
                .arg(y.height());
        for (int j = 0; j < x.height(); ++j)
            for (int i = 0; i < x.width(); ++i)
                if (x.pixel(i, j) != y.pixel(i, j))
                    return QStringLiteral("at %1,%2: %3 and %4")
                        .arg(i)
                        .arg(j)
                        .arg(x.pixel(i, j), 8, 16, QLatin1Char('0'))
                        .arg(y.pixel(i, j), 8, 16, QLatin1Char('0'));
        return {};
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
        vorschauenVorlegen();
        ChatFenster f(gespraech());
        f.resize(breite, 900);
        f.show();
        QCoreApplication::processEvents();
        const QString name = QStringLiteral("chatfenster-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(test::bildSpeichern(&f, name));
        QVERIFY(QFileInfo(test::bildPfad(name)).size() > 0);
    }

    // The list keeps pictures of its rows on its plain background: each shows what painting the row
    // in place shows, also after the window changed its width or theme, or the clock moved an expiry bar.
    void zeilenbilderWieGemalt_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("neueBreite");
        QTest::addColumn<bool>("dunkelDanach");
        QTest::addColumn<int>("sekunden");
        QTest::newRow("hell") << false << 1000 << 1000 << false << 0;
        QTest::newRow("dunkel") << true << 1000 << 1000 << true << 0;
        QTest::newRow("schmal") << false << 420 << 420 << false << 0;
        QTest::newRow("breiter gezogen") << false << 700 << 1000 << false << 0;
        QTest::newRow("schmaler gezogen") << true << 1000 << 640 << true << 0;
        QTest::newRow("nach dunkel") << false << 1000 << 1000 << true << 0;
        QTest::newRow("ablauf weiter") << false << 1000 << 1000 << false << 90;
    }

    void zeilenbilderWieGemalt()
    {
        QFETCH(bool, dunkel);
        QFETCH(int, breite);
        QFETCH(int, neueBreite);
        QFETCH(bool, dunkelDanach);
        QFETCH(int, sekunden);
        const QDateTime start = Uhr::jetzt();
        test::themaSetzen(dunkel);
        vorschauenVorlegen();
        ChatFenster f(gespraech());
        f.resize(breite, 900);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCoreApplication::processEvents();
        QVERIFY(f.delegate()->zeilenbilder() > 0);
        f.resize(neueBreite, 900);
        // A theme switch forgets every layout and picture; the other changes do not.
        if (dunkelDanach != dunkel)
            test::themaSetzen(dunkelDanach);
        m_uhr->vorspulen(qint64(sekunden) * 1000);
        QCoreApplication::processEvents();
        const QImage mit = f.grab().toImage();
        QVERIFY(f.delegate()->zeilenbilder() > 0);
        // Without its own background the list paints its rows in place, over what lies behind it.
        static_cast<ChatNachrichtenListe*>(f.liste())->setzeDeckend(false);
        const QImage ohne = f.grab().toImage();
        m_uhr->setzeZeit(start);
        test::themaSetzen(false);
        QVERIFY2(mit == ohne, qPrintable(unterschied(mit, ohne)));
    }

    // A scroll moves the list's painted pixels and paints only what comes into view: after every step
    // the window shows what painting it whole shows.
    void rollenZeigtWasGemaltWird_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<int>("schritt");
        QTest::newRow("hell, kleine Schritte") << false << 37;
        QTest::newRow("dunkel, halbe Seiten") << true << 0;
    }

    void rollenZeigtWasGemaltWird()
    {
        QFETCH(bool, dunkel);
        QFETCH(int, schritt);
        test::themaSetzen(dunkel);
        vorschauenVorlegen();
        ChatFenster f(langesGespraech());
        f.resize(1000, 900);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCoreApplication::processEvents();
        QScrollBar* b = f.liste()->verticalScrollBar();
        QVERIFY(b->maximum() > 2 * b->pageStep());
        if (schritt == 0)
            schritt = b->pageStep() / 2;
        const QRect sicht(f.liste()->viewport()->mapTo(&f, QPoint()), f.liste()->viewport()->size());
        for (int wert = b->maximum(); wert >= 0; wert -= schritt) {
            b->setValue(wert);
            QCoreApplication::processEvents();
            const QImage schirm =
                f.screen()->grabWindow(f.winId(), sicht.x(), sicht.y(), sicht.width(), sicht.height()).toImage();
            const QImage ganz = f.grab(sicht).toImage();
            QVERIFY2(schirm.convertToFormat(QImage::Format_RGB32) == ganz.convertToFormat(QImage::Format_RGB32),
                     qPrintable(QStringLiteral("at %1: ").arg(wert) + unterschied(schirm, ganz)));
        }
        test::themaSetzen(false);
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
