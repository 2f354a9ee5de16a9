#include "Abwarten.h"
#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "MitgliedUmgebung.h"
#include "Tastaturweg.h"
#include "TestVertrauen.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/ChatBildVorschau.h"
#include "services/chat/ChatNachrichtenModell.h"
#include "services/chat/ChatService.h"
#include "services/chat/ChatSteuerung.h"
#include "services/chat/SchnellantwortenMitgliedService.h"
#include "services/network/NetworkInfoService.h"
#include "services/platform/Plattform.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "toolkit/Animation.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Navigator.h"
#include "widgets/chat/ChatBildVollbild.h"
#include "widgets/chat/ChatBlasenDelegate.h"
#include "widgets/chat/ChatEingabe.h"
#include "widgets/chat/ChatFenster.h"
#include "widgets/chat/ChatNachrichtenListe.h"
#include "widgets/chat/EmotionPicker.h"
#include "widgets/chat/LiveChatDialog.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QFloat16>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

using namespace norvana;
using test::TestServer;

namespace {

const QString verlaufPfad = QStringLiteral("/api/chat/messages.php");
const QString uploadPfad = QStringLiteral("/api/chat/upload.php");
const QString downloadPfad = QStringLiteral("/api/chat/download.php");
const QString reaktionPfad = QStringLiteral("/api/chat/react.php");

QByteArray png(int breite, int hoehe)
{
    QImage bild(breite, hoehe, QImage::Format_ARGB32);
    bild.fill(QColor(0x33, 0x99, 0xcc));
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return bytes;
}


} // namespace

// The member's chat window as a member uses it: every control clicked in the
// real window, against the local test server and its live channel.
class TestChatFenster : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::MitgliedUmgebung> m_u;
    std::shared_ptr<ChatService> m_chat;
    std::shared_ptr<VoiceCallService> m_anruf;
    std::shared_ptr<test::FakeDateiwahl> m_wahl;
    std::shared_ptr<test::FakeFileViewer> m_viewer;
    std::shared_ptr<test::FakeZwischenablage> m_ablage;
    std::unique_ptr<QTemporaryDir> m_dateien;
    std::unique_ptr<QTemporaryDir> m_heim;
    std::vector<std::unique_ptr<MitgliedSitzung>> m_sitzungen;

    TestServer& server() { return m_u->server(); }

    QStringList frames(const QString& typ) const
    {
        QStringList liste;
        for (const QString& f : m_u->server().wsNachrichten()) {
            const auto j = json::parsen(f.toUtf8());
            if (j && json::text(*j, "type") == typ)
                liste << f;
        }
        return liste;
    }

    // The window, started, with its live channel accepted.
    std::unique_ptr<ChatFenster> oeffnen()
    {
        m_sitzungen.push_back(
            std::make_unique<MitgliedSitzung>(AnmeldeMitglied{QStringLiteral("Anna Weber"), QStringLiteral("M10001")}));
        auto* kern = new LiveChatDialog(m_sitzungen.back().get());
        auto f = std::make_unique<ChatFenster>(kern);
        f->resize(900, 1000);
        f->show();
        if (!test::bisWahr([&] { return !frames(QStringLiteral("auth")).isEmpty(); }))
            qWarning("no auth frame");
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"auth_success"})"));
        if (!test::bisWahr([&] { return kern->isConnected() && !kern->isLoading(); }))
            qWarning("window did not start");
        QCoreApplication::processEvents();
        return f;
    }

    // Clicks a spot of a painted row, in the list's viewport.
    static void klickeIn(ChatFenster& f, int zeile, const QRect& teil)
    {
        QListView* liste = f.liste();
        liste->scrollTo(f.modell()->index(zeile), QAbstractItemView::PositionAtCenter);
        QCoreApplication::processEvents();
        const QRect r = liste->visualRect(f.modell()->index(zeile));
        const QPoint punkt = r.topLeft() + teil.center();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, punkt);
    }

    ChatBlasenDelegate::Lage lage(ChatFenster& f, int zeile)
    {
        return f.delegate()->lage(zeile, f.liste()->viewport()->width());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        // Saved attachments go to the downloads folder of a home of the test's own.
        m_heim = std::make_unique<QTemporaryDir>();
        qputenv("HOME", m_heim->path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_heim->path() + QStringLiteral("/.config")).toUtf8());
        QDir(m_heim->path()).mkpath(QStringLiteral("Downloads"));
    }

    void init()
    {
        m_u = std::make_unique<test::MitgliedUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_u->chatDienste();
        m_viewer = m_u->viewer();
        m_wahl = m_u->dateiwahl();
        m_ablage = m_u->ablage();
        Dienste::setze<SchnellantwortenMitgliedService>(SchnellantwortenMitgliedService::standard());
        m_chat = m_u->kanalSetzen(test::MitgliedUmgebung::Kanal::lokal, false);
        m_anruf = m_u->anrufeSetzen(test::MitgliedUmgebung::Relais::mitZugang);
        m_dateien = std::make_unique<QTemporaryDir>();
        Dienste::setze<ChatBildVorschau>(std::make_shared<ChatBildVorschau>());
        m_u->antworte(QStringLiteral("/api/chat/support_status.php"),
                      TestServer::Antwort::json(R"({"success":true,"any_online":true,"online_admins":[{"name":"Eva"}]})"));
        m_u->antworte(QStringLiteral("/api/chat/start.php"),
                      TestServer::Antwort::json(R"({"success":true,"conversation_id":17})"));
        m_u->antworte(verlaufPfad,
                      TestServer::Antwort::json(
                          R"({"success":true,"messages":[)"
                          R"({"id":1,"message":"Hallo, hier ist Ihr Brief.","sender_name":"Eva","is_own":false,"created_at":"2026-03-02T09:00:00",)"
                          R"("attachments":[{"id":12,"filename":"brief.pdf","size":5,"extension":"pdf"}]},)"
                          R"({"id":2,"message":"Und ein Foto.","sender_name":"Eva","is_own":false,"created_at":"2026-03-02T09:01:00",)"
                          R"("attachments":[{"id":20,"filename":"foto.png","size":900,"extension":"png"}]}]})"));
        const QByteArray bild = png(400, 300).toBase64();
        server().antworteMit("POST", downloadPfad, [bild](const TestServer::Anfrage& a) {
            const Json k = *json::parsen(a.body);
            if (k["attachment_id"] == Json(20))
                return TestServer::Antwort::json(R"({"success":true,"data":{"filename":"foto.png","file_data":")" + bild
                                                 + R"("}})");
            if (k["attachment_id"] == Json(13))
                return TestServer::Antwort::json(R"({"success":true,"data":{"filename":"liste.txt","file_data":")"
                                                 + QByteArray("Termine").toBase64() + R"("}})");
            return TestServer::Antwort::json(
                R"({"success":true,"data":{"filename":"brief.pdf","file_data":")" + QByteArray("%PDF-").toBase64() + R"("}})");
        });
    }

    void cleanup()
    {
        // Previews are the process's; their downloads end before the server goes.
        QVERIFY(test::bisWahr([] { return !Dienste::hole<ChatBildVorschau>().laedtNoch(); }));
        m_sitzungen.clear();
        m_chat.reset();
        m_anruf.reset();
        m_u.reset();
    }

    // By keys alone in the window as the dashboard opens it: Tab reaches every control with
    // a visible focus, the member writes and sends with Enter, and Escape closes the window
    // as its header's close does.
    void perTastatur()
    {
        // In the program's look, which draws the focus; the window in place at once.
        test::themaSetzen(false);
        Animation::setAktiv(false);
        QWidget fenster;
        fenster.resize(900, 1000);
        auto* nav = new Navigator(&fenster);
        nav->resize(900, 1000);
        nav->setRoot(new QWidget);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        fenster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        m_sitzungen.push_back(
            std::make_unique<MitgliedSitzung>(AnmeldeMitglied{QStringLiteral("Anna Weber"), QStringLiteral("M10001")}));
        auto* kern = new LiveChatDialog(m_sitzungen.back().get());
        auto* f = new ChatFenster(kern);
        nav->push(f, Route::vollbildDialog());
        QVERIFY(test::bisWahr([&] { return !frames(QStringLiteral("auth")).isEmpty(); }));
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"auth_success"})"));
        QVERIFY(test::bisWahr([&] { return kern->isConnected() && !kern->isLoading(); }));
        QCoreApplication::processEvents();

        QVERIFY2(test::tabBis(f, QStringLiteral("chat-eingabe")),
                 qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "none"));
        QVERIFY(test::perTastaturBedienbar(f));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chat-eingabe"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Guten Tag"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f->modell()->art(f->modell()->rowCount() - 1), ChatNachrichtenModell::Art::wartend);
        m_u->uhr().vorspulen(30000);
        QVERIFY(test::bisWahr([&] {
            const auto a = server().anfragenAn(QStringLiteral("/api/chat/send.php"));
            return !a.isEmpty() && a.last().body.contains("Guten Tag");
        }));

        QPointer<ChatFenster> offen(f);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(test::bisWahr([&] { return !offen || !nav->isAncestorOf(offen); }));
        QCOMPARE(nav->depth(), 1);
        Animation::setAktiv(true);
    }

    void eingabeHatDenFokus_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::newRow("de") << QStringLiteral("de");
        QTest::newRow("ar") << QStringLiteral("ar");
    }
    // The member types at once: the input has the focus when the window has loaded, and gets
    // it back when a message went out by the send button.
    void eingabeHatDenFokus()
    {
        QFETCH(QString, sprache);
        AppLocalizations::setCurrentLocale(sprache);
        const auto sprachEnde = qScopeGuard([] {
            AppLocalizations::setCurrentLocale(QStringLiteral("de"));
            Animation::setAktiv(true);
        });
        test::themaSetzen(false);
        Animation::setAktiv(false);
        QWidget fenster;
        fenster.setLayoutDirection(sprache == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        fenster.resize(900, 1000);
        auto* nav = new Navigator(&fenster);
        nav->resize(900, 1000);
        nav->setRoot(new QWidget);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        fenster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        m_sitzungen.push_back(
            std::make_unique<MitgliedSitzung>(AnmeldeMitglied{QStringLiteral("Anna Weber"), QStringLiteral("M10001")}));
        auto* kern = new LiveChatDialog(m_sitzungen.back().get());
        auto* f = new ChatFenster(kern);
        nav->push(f, Route::vollbildDialog());
        QVERIFY(test::bisWahr([&] { return !frames(QStringLiteral("auth")).isEmpty(); }));
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"auth_success"})"));
        QVERIFY(test::bisWahr([&] { return kern->isConnected() && !kern->isLoading(); }));
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                     QStringLiteral("chat-eingabe"));

        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Guten Tag"));
        QVERIFY(test::tabBis(f, QStringLiteral("chat-senden")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(f->modell()->art(f->modell()->rowCount() - 1), ChatNachrichtenModell::Art::wartend);
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                     QStringLiteral("chat-eingabe"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(nav->depth(), 2);
        m_u->uhr().vorspulen(30000);
        QVERIFY(test::bisWahr([&] {
            const auto a = server().anfragenAn(QStringLiteral("/api/chat/send.php"));
            return !a.isEmpty() && a.last().body.contains("Guten Tag");
        }));
    }

    // The documents button asks the platform's picker; the file goes out as multipart after the wait.
    void dokumenteSenden()
    {
        QFile pdf(m_dateien->filePath(QStringLiteral("antrag.pdf")));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4 Antrag");
        pdf.close();
        m_wahl->setzeAntwort({pdf.fileName()});
        m_u->antworte(uploadPfad, TestServer::Antwort::json(
                                      R"({"success":true,"data":{"message_id":50,"message":"Mein Antrag",)"
                                      R"("attachments":[{"id":51,"filename":"antrag.pdf","size":15,"extension":"pdf"}]}})"));
        auto f = oeffnen();
        QVERIFY(test::Fenster::klicken(f->eingabe()->dokumente()));
        QVERIFY(test::bisWahr([&] { return !f->kern()->pendingFiles().isEmpty(); }));
        QCOMPARE(m_wahl->aufrufe(), 1);
        QCOMPARE(m_wahl->gefragt(), (QStringList{"pdf", "png", "jpg", "jpeg", "txt"}));
        QCOMPARE(f->kern()->pendingFiles(), QStringList{pdf.fileName()});
        QVERIFY(test::Fenster::tippen(f->eingabe()->feld(), QStringLiteral("Mein Antrag")));
        QVERIFY(test::Fenster::klicken(f->eingabe()->senden()));
        QCOMPARE(f->modell()->rowCount(), 3);
        QCOMPARE(f->modell()->art(2), ChatNachrichtenModell::Art::wartend);
        m_u->uhr().vorspulen(30000);
        QVERIFY(test::bisWahr([&] { return !server().anfragenAn(uploadPfad).isEmpty(); }));
        const TestServer::Anfrage a = server().anfragenAn(uploadPfad)[0];
        QVERIFY(a.header("Content-Type").startsWith("multipart/form-data"));
        QVERIFY(a.body.contains("%PDF-1.4 Antrag"));
        QVERIFY(a.body.contains("filename=\"antrag.pdf\""));
        QVERIFY(a.body.contains("Mein Antrag"));
        QVERIFY(test::bisWahr([&] { return f->kern()->messages().size() == 3; }));
        QCOMPARE(f->modell()->rowCount(), 3);
        QCOMPARE(f->kern()->messages()[2].attachments.value(0).dateiname, QStringLiteral("antrag.pdf"));
        // The live channel hears of the upload at once.
        QVERIFY(test::bisWahr([&] { return !frames(QStringLiteral("message")).isEmpty(); }));
    }

    // Ctrl+V in the input stages the clipboard's picture.
    void bildEinfuegen()
    {
        m_ablage->setzeBild(png(40, 30));
        auto f = oeffnen();
        QLineEdit* feld = f->eingabe()->feld();
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(test::bisWahr([&] { return f->kern()->pendingFiles().size() == 1; }));
        const QString datei = f->kern()->pendingFiles()[0];
        QVERIFY(datei.startsWith(f->kern()->privaterOrdner()));
        QVERIFY(datei.endsWith(QStringLiteral(".png")));
        // The staged strip shows it.
        QVERIFY(test::bisWahr([&] {
            for (QWidget* w : f->findChildren<QWidget*>(QStringLiteral("chat-vorgemerkt")))
                if (test::Fenster::sichtbar(w))
                    return true;
            return false;
        }));
    }

    // Files dropped on the window are staged with the same limits as pasted ones.
    void dateienAblegen()
    {
        auto f = oeffnen();
        QStringList pfade;
        QList<QUrl> adressen;
        for (int i = 0; i < 11; ++i) {
            QFile d(m_dateien->filePath(QStringLiteral("beleg%1.pdf").arg(i)));
            QVERIFY(d.open(QIODevice::WriteOnly));
            d.write("%PDF-");
            pfade << d.fileName();
            adressen << QUrl::fromLocalFile(d.fileName());
        }
        auto ablegen = [&](const QList<QUrl>& urls) {
            QMimeData daten;
            daten.setUrls(urls);
            const QPoint mitte = f->rect().center();
            QDragEnterEvent rein(mitte, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(f.get(), &rein);
            QVERIFY(rein.isAccepted());
            QDropEvent fallen(QPointF(mitte), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(f.get(), &fallen);
        };
        ablegen(adressen.mid(0, 2));
        QVERIFY(test::bisWahr([&] { return f->kern()->pendingFiles().size() == 2; }));
        QCOMPARE(f->kern()->pendingFiles(), pfade.mid(0, 2));
        // Nine more would be eleven: refused, the two stay.
        ablegen(adressen.mid(2, 9));
        QVERIFY(test::bisWahr([&] { return f->kern()->letzterFehler() == QStringLiteral("Max: 10"); }));
        QCOMPARE(f->kern()->pendingFiles().size(), 2);
    }

    // An attachment row opens its file; its download control saves it to the downloads folder.
    void anhangOeffnenUndSpeichern()
    {
        auto f = oeffnen();
        const ChatBlasenDelegate::Lage l = lage(*f, 0);
        QCOMPARE(l.anhaenge.size(), 1);
        klickeIn(*f, 0, l.anhaenge[0].zeile.adjusted(0, 0, -60, 0));
        QVERIFY(test::bisWahr([&] { return m_viewer->aufrufe().size() == 1; }));
        QCOMPARE(m_viewer->aufrufe()[0].dateiname, QStringLiteral("brief.pdf"));
        QCOMPARE(m_viewer->aufrufe()[0].inhalt, QByteArray("%PDF-"));
        klickeIn(*f, 0, lage(*f, 0).anhaenge[0].knopf);
        QVERIFY(test::bisWahr([&] { return f->kern()->savedPaths().contains(QStringLiteral("12")); }));
        const QString pfad = f->kern()->savedPaths().value(QStringLiteral("12"));
        QCOMPARE(QFileInfo(pfad).fileName(), QStringLiteral("brief.pdf"));
        QVERIFY(pfad.startsWith(m_heim->path()));
        QFile gespeichert(pfad);
        QVERIFY(gespeichert.open(QIODevice::ReadOnly));
        QCOMPARE(gespeichert.readAll(), QByteArray("%PDF-"));
    }

    // By keys: the history is one stop on the newest message with attachments, with its ring and
    // a name that carries the file; the arrows move between such messages only, and Enter or Space
    // opens the staff's PDF as a click on it does.
    void anhangPerTastatur_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::newRow("de") << QStringLiteral("de");
        QTest::newRow("ar") << QStringLiteral("ar");
    }
    void anhangPerTastatur()
    {
        QFETCH(QString, sprache);
        AppLocalizations::setCurrentLocale(sprache);
        const auto zurueck = qScopeGuard([] { AppLocalizations::setCurrentLocale(QStringLiteral("de")); });
        test::themaSetzen(false);
        auto f = oeffnen();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QListView* liste = f->liste();
        QVERIFY(test::tabBis(f.get(), QStringLiteral("chat-nachrichten")));
        QCOMPARE(liste->currentIndex().row(), 1);
        QVERIFY2(liste->accessibleName().contains(QStringLiteral("foto.png")), qPrintable(liste->accessibleName()));
        const QStringList ring = test::ringFehler(liste);
        QVERIFY2(ring.isEmpty(), qPrintable(ring.join(QLatin1Char('\n'))));

        QTest::keyClick(liste, Qt::Key_Up);
        QCOMPARE(liste->currentIndex().row(), 0);
        QVERIFY2(liste->accessibleName().contains(QStringLiteral("brief.pdf")), qPrintable(liste->accessibleName()));
        QTest::keyClick(liste, Qt::Key_Up);
        QCOMPARE(liste->currentIndex().row(), 0);
        QTest::keyClick(liste, Qt::Key_Return);
        QVERIFY(test::bisWahr([&] { return m_viewer->aufrufe().size() == 1; }));
        QCOMPARE(m_viewer->aufrufe()[0].dateiname, QStringLiteral("brief.pdf"));
        QCOMPARE(m_viewer->aufrufe()[0].inhalt, QByteArray("%PDF-"));
        QTest::keyClick(liste, Qt::Key_Space);
        QVERIFY(test::bisWahr([&] { return m_viewer->aufrufe().size() == 2; }));
        QCOMPARE(liste->currentIndex().row(), 0);
        QTest::keyClick(liste, Qt::Key_Down);
        QCOMPARE(liste->currentIndex().row(), 1);
        QTest::keyClick(liste, Qt::Key_Down);
        QCOMPARE(liste->currentIndex().row(), 1);
    }

    // A message of three attachments (a PDF, a picture, a file): the arrows walk them in reading
    // order, Left and Right mirrored in Arabic; the ring runs around the one the keys are on and
    // nowhere else, its name is the list's, and Enter opens each as a click on it does.
    void mehrereAnhaengePerTastatur_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::newRow("de") << QStringLiteral("de");
        QTest::newRow("ar") << QStringLiteral("ar");
    }
    void mehrereAnhaengePerTastatur()
    {
        QFETCH(QString, sprache);
        AppLocalizations::setCurrentLocale(sprache);
        const auto zurueck = qScopeGuard([] { AppLocalizations::setCurrentLocale(QStringLiteral("de")); });
        test::themaSetzen(false);
        m_u->antworte(
            verlaufPfad,
            TestServer::Antwort::json(
                R"({"success":true,"messages":[)"
                R"({"id":5,"message":"Ihre Unterlagen.","sender_name":"Eva","is_own":false,"created_at":"2026-03-02T09:00:00",)"
                R"("attachments":[{"id":12,"filename":"brief.pdf","size":5,"extension":"pdf"},)"
                R"({"id":20,"filename":"foto.png","size":900,"extension":"png"},)"
                R"({"id":13,"filename":"liste.txt","size":7,"extension":"txt"}]}]})"));
        auto f = oeffnen();
        QVERIFY(test::bisWahr([&] { return Dienste::hole<ChatBildVorschau>().imCache(20).has_value(); }));
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        auto* liste = static_cast<ChatNachrichtenListe*>(f->liste());
        QCOMPARE(lage(*f, 0).anhaenge.size(), 3);
        QVERIFY(test::tabBis(f.get(), QStringLiteral("chat-nachrichten")));
        const bool rtl = liste->isRightToLeft();
        QCOMPARE(rtl, sprache == QStringLiteral("ar"));
        const Qt::Key vor = rtl ? Qt::Key_Left : Qt::Key_Right;
        const Qt::Key zurueckTaste = rtl ? Qt::Key_Right : Qt::Key_Left;

        const QString namen[] = {QStringLiteral("brief.pdf"), QStringLiteral("foto.png"), QStringLiteral("liste.txt")};
        // Where the ring is: the focus changes pixels only around the attachment the keys are on.
        const auto ringAuf = [&](int anhang) -> QString {
            if (liste->currentIndex().row() != 0 || liste->aktuellerAnhang() != anhang)
                return QStringLiteral("the keys are on attachment %1, not %2")
                    .arg(liste->aktuellerAnhang())
                    .arg(anhang);
            if (const QStringList r = test::ringFehler(liste); !r.isEmpty())
                return r.join(QLatin1Char('\n'));
            if (!liste->accessibleName().contains(namen[anhang]))
                return liste->accessibleName();
            const QImage mit = liste->grab().toImage();
            Fokusring::setzePerTastatur(false);
            const QImage ohne = liste->grab().toImage();
            Fokusring::setzePerTastatur(true);
            const QRect teil = liste->property("fokusringTeil").toRect();
            const double dpr = mit.devicePixelRatio();
            for (int y = 0; y < mit.height(); ++y)
                for (int x = 0; x < mit.width(); ++x)
                    if (mit.pixel(x, y) != ohne.pixel(x, y)
                        && !teil.adjusted(-1, -1, 1, 1).contains(QPoint(int(x / dpr), int(y / dpr))))
                        return QStringLiteral("the focus changes (%1, %2), outside %3,%4 %5x%6")
                            .arg(x)
                            .arg(y)
                            .arg(teil.x())
                            .arg(teil.y())
                            .arg(teil.width())
                            .arg(teil.height());
            return {};
        };
        const auto pruefen = [&](int anhang) {
            const QString fehler = ringAuf(anhang);
            return fehler.isEmpty() ? true : (qWarning("%s", qPrintable(fehler)), false);
        };
        QVERIFY(pruefen(0));
        QTest::keyClick(liste, Qt::Key_Return);
        QVERIFY(test::bisWahr([&] { return m_viewer->aufrufe().size() == 1; }));
        QCOMPARE(m_viewer->aufrufe()[0].dateiname, namen[0]);

        QTest::keyClick(liste, Qt::Key_Down);
        QVERIFY(pruefen(1));
        QVERIFY(test::bildSpeichern(f.get(), QStringLiteral("chat-anhang-fokus-%1.png").arg(sprache)));
        // The picture opens across the window; Escape brings the member back to it.
        QTest::keyClick(liste, Qt::Key_Return);
        auto* voll = f->findChild<ChatBildVollbild*>();
        QVERIFY(voll);
        QCOMPARE(voll->windowTitle(), namen[1]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(test::bisWahr([&] { return f->findChild<ChatBildVollbild*>() == nullptr; }));
        QVERIFY(test::bisWahr([&] { return QApplication::focusWidget() == liste; }));

        QTest::keyClick(liste, vor);
        QVERIFY(pruefen(2));
        QTest::keyClick(liste, Qt::Key_Down);
        QVERIFY(pruefen(2));
        QTest::keyClick(liste, Qt::Key_Space);
        QVERIFY(test::bisWahr([&] { return m_viewer->aufrufe().size() == 2; }));
        QCOMPARE(m_viewer->aufrufe()[1].dateiname, namen[2]);
        QCOMPARE(m_viewer->aufrufe()[1].inhalt, QByteArray("Termine"));

        QTest::keyClick(liste, zurueckTaste);
        QVERIFY(pruefen(1));
        QTest::keyClick(liste, Qt::Key_Up);
        QVERIFY(pruefen(0));
        QTest::keyClick(liste, Qt::Key_Up);
        QVERIFY(pruefen(0));
        QTest::keyClick(liste, Qt::Key_End);
        QVERIFY(pruefen(2));
        QTest::keyClick(liste, Qt::Key_Home);
        QVERIFY(pruefen(0));
    }

    // The picture opens across the window; its back control and Escape close it; the wheel zooms.
    void bildVollbild()
    {
        auto f = oeffnen();
        QVERIFY(test::bisWahr([&] { return Dienste::hole<ChatBildVorschau>().imCache(20).has_value(); }));
        QCoreApplication::processEvents();
        const ChatBlasenDelegate::Lage l = lage(*f, 1);
        QCOMPARE(l.anhaenge.size(), 1);
        QCOMPARE(l.anhaenge[0].bild.height(), ChatBlasenDelegate::bildHoehe);
        for (const bool mitTaste : {false, true}) {
            klickeIn(*f, 1, lage(*f, 1).anhaenge[0].bild);
            auto* voll = f->findChild<ChatBildVollbild*>();
            QVERIFY(voll);
            QVERIFY(test::Fenster::sichtbar(voll));
            QCOMPARE(voll->windowTitle(), QStringLiteral("foto.png"));
            QVERIFY(test::Fenster::sichtbar(voll->zurueck()));
            if (mitTaste) {
                QWheelEvent rad(QPointF(450, 500), voll->mapToGlobal(QPointF(450, 500)), {}, QPoint(0, 240), Qt::NoButton,
                                Qt::NoModifier, Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(voll, &rad);
                QVERIFY(voll->zoom() > 1.4);
                QTest::mousePress(voll, Qt::LeftButton, {}, QPoint(450, 500));
                QTest::mouseMove(voll, QPoint(400, 450));
                QTest::mouseRelease(voll, Qt::LeftButton, {}, QPoint(400, 450));
                QVERIFY(voll->verschiebung() != QPointF());
                QTest::keyClick(voll, Qt::Key_Escape);
            } else {
                QVERIFY(test::Fenster::klicken(voll->zurueck()));
            }
            QVERIFY(test::bisWahr([&] { return f->findChild<ChatBildVollbild*>() == nullptr; }));
        }
    }

    // The add-reaction control opens the picker; the pick is saved, sent on the live channel and shown.
    void reaktionGeben()
    {
        m_u->antworte(reaktionPfad, TestServer::Antwort::json(R"({"success":true})"));
        auto f = oeffnen();
        const ChatBlasenDelegate::Lage l = lage(*f, 0);
        QVERIFY(l.reaktionNeu);
        klickeIn(*f, 0, l.reaktion);
        auto* picker = f->findChild<EmotionPicker*>();
        QVERIFY(picker);
        QVERIFY(test::Fenster::klicken(picker->findChild<QToolButton*>(QStringLiteral("reaktion-clap"))));
        QVERIFY(test::bisWahr([&] { return !frames(QStringLiteral("reaction_update")).isEmpty(); }));
        const Json frame = *json::parsen(frames(QStringLiteral("reaction_update"))[0].toUtf8());
        QCOMPARE(frame["message_id"], Json(1));
        QCOMPARE(frame["reaction"], Json("clap"));
        QCOMPARE(test::jsonText(*json::parsen(server().anfragenAn(reaktionPfad).value(0).body)),
                 QByteArray(R"({"conversation_id":17,"message_id":1,"mitgliedernummer":"M10001","reaction":"clap"})"));
        QCOMPARE(f->kern()->messages()[0].reaction, QStringLiteral("clap"));
        const ChatBlasenDelegate::Lage danach = lage(*f, 0);
        QVERIFY(!danach.reaktion.isNull());
        QVERIFY(!danach.reaktionNeu);
        // The badge opens the picker again, with the reaction selected.
        klickeIn(*f, 0, danach.reaktion);
        QVERIFY(test::bisWahr([&] { return f->findChildren<EmotionPicker*>().size() >= 1; }));
    }

    // The header's close ends a ringing call: the end frame goes out and the microphone is free.
    void kopfSchliessenBeendetAnruf()
    {
        auto f = oeffnen();
        QVERIFY(test::Fenster::klicken(f->findChild<QWidget*>(QStringLiteral("chat-kopf-anruf"))));
        QVERIFY(test::bisWahr([&] { return m_anruf->callState() == CallState::calling; }));
        QVERIFY(test::bisWahr([&] { return !frames(QStringLiteral("call_offer")).isEmpty(); }));
        QVERIFY(!m_u->rtc().stroeme.isEmpty());
        bool geschlossen = false;
        f->onSchliessen = [&] { geschlossen = true; };
        QVERIFY(test::Fenster::klicken(f->findChild<QWidget*>(QStringLiteral("chat-kopf-schliessen"))));
        QVERIFY(geschlossen);
        QCOMPARE(m_anruf->callState(), CallState::idle);
        QVERIFY(test::bisWahr([&] { return !frames(QStringLiteral("call_end")).isEmpty(); }));
        for (const auto& strom : std::as_const(m_u->rtc().stroeme))
            for (const auto& spur : strom->audioSpuren())
                QVERIFY(spur->beendet());
    }

    // A message that arrives while the member holds the call button down does not take the
    // click away: the header stays the same widgets when what it shows has not changed.
    void anrufKlickUeberNachricht()
    {
        auto f = oeffnen();
        QWidget* knopf = f->findChild<QWidget*>(QStringLiteral("chat-kopf-anruf"));
        QVERIFY(knopf);
        QWindow* fenster = f->windowHandle();
        QVERIFY(fenster);
        const QPoint punkt = fenster->mapFromGlobal(knopf->mapToGlobal(knopf->rect().center()));
        QTest::mousePress(fenster, Qt::LeftButton, {}, punkt);
        server().wsSendeAnAlle(QStringLiteral(
            R"({"type":"new_message","message_id":8,"conversation_id":17,"sender_id":3,"sender_name":"Eva",)"
            R"("message":"Ich rufe gleich an.","created_at":"2026-03-02T10:01:00"})"));
        QVERIFY(test::bisWahr([&] { return f->modell()->rowCount() == 3; }));
        QTest::mouseRelease(fenster, Qt::LeftButton, {}, punkt);
        QVERIFY(test::bisWahr([&] { return m_anruf->callState() == CallState::calling; }));
    }

    // Closed another way, the window leaves the call ringing, but the ring time-out still ends it.
    void klingelFristUeberlebtFenster()
    {
        auto f = oeffnen();
        QVERIFY(test::Fenster::klicken(f->findChild<QWidget*>(QStringLiteral("chat-kopf-anruf"))));
        QVERIFY(test::bisWahr([&] { return m_anruf->callState() == CallState::calling; }));
        f.reset();
        m_u->uhr().vorspulen(ChatSteuerung::klingelFristMs - 1);
        QCOMPARE(m_anruf->callState(), CallState::calling);
        m_u->uhr().vorspulen(1);
        QCOMPARE(m_anruf->callState(), CallState::idle);
        QVERIFY(test::bisWahr([&] { return !frames(QStringLiteral("call_end")).isEmpty(); }));
    }

    // A new message is announced to screen readers; typing sends a frame on every change.
    void ansageUndTippen()
    {
        auto f = oeffnen();
        server().wsSendeAnAlle(QStringLiteral(
            R"({"type":"new_message","message_id":7,"conversation_id":17,"sender_id":3,"sender_name":"Eva",)"
            R"("message":"Sind Sie noch da?","created_at":"2026-03-02T10:00:00"})"));
        QVERIFY(test::bisWahr([&] { return f->modell()->rowCount() == 3; }));
        QVERIFY(test::allesBenannt(f.get()));
        QCOMPARE(f->ansage()->accessibleName(), QStringLiteral("Neue Nachricht von Eva."));
        // What a screen reader reads of the alert (the offscreen platform delivers no events to watch).
        QAccessibleInterface* ansage = QAccessible::queryAccessibleInterface(f->ansage());
        QVERIFY(ansage);
        QCOMPARE(ansage->text(QAccessible::Name), QStringLiteral("Neue Nachricht von Eva."));
        // Each painted row tells a screen reader who wrote it, when, and what.
        const QString zeile = f->modell()->index(2).data(Qt::AccessibleTextRole).toString();
        QVERIFY2(zeile.contains(QStringLiteral("Eva")) && zeile.contains(QStringLiteral("10:00"))
                     && zeile.endsWith(QStringLiteral("Sind Sie noch da?")),
                 qPrintable(zeile));
        const qsizetype vorher = frames(QStringLiteral("typing")).size();
        QVERIFY(test::Fenster::tippen(f->eingabe()->feld(), QStringLiteral("Ja")));
        QVERIFY(test::bisWahr([&] { return frames(QStringLiteral("typing")).size() == vorher + 2; }));
    }
};

QTEST_MAIN(TestChatFenster)
#include "test_chatfenster.moc"
