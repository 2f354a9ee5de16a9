#include "services/Dienste.h"
#include "services/platform/AppLebenszyklus.h"
#include "widgets/desktop/QtFensterManager.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QWindow>
#include <QWidget>
#include <QTest>

using namespace norvana;

class TestQtFensterManager : public QObject
{
    Q_OBJECT

    static QRect bereich() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // The set-up of the desktop service, as calls on the window manager.
    static void einrichten(QtFensterManager& m)
    {
        m.setGroesse({1280, 800});
        m.zentrieren();
        m.setMindestgroesse({800, 600});
        m.setTitel(QStringLiteral("Titel"));
        m.zeigen();
        m.fokussieren();
    }

    static void pruefen(QWidget& w)
    {
        QVERIFY(w.isVisible());
        QCOMPARE(w.size(), QSize(1280, 800));
        QCOMPARE(w.minimumSize(), QSize(800, 600));
        QCOMPARE(w.windowTitle(), QStringLiteral("Titel"));
        // Centred; the frame is only known once shown, so up to its width.
        const QPoint abstand = w.frameGeometry().center() - bereich().center();
        const QSize rand = w.frameGeometry().size() - w.size();
        QVERIFY2(qAbs(abstand.x()) <= rand.width() && qAbs(abstand.y()) <= rand.height(),
                 qPrintable(QStringLiteral("%1,%2").arg(abstand.x()).arg(abstand.y())));
    }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void init() { Dienste::setze<AppLebenszyklus>(nullptr); }

    // Flags set before the native window exists reach it when it is made,
    // and flags set on a shown window reach it too.
    void fensterFlaggen_data()
    {
        QTest::addColumn<bool>("vorDemZeigen");
        QTest::addColumn<int>("flagge");
        QTest::newRow("ohne Rahmen, vorher") << true << int(Qt::FramelessWindowHint);
        QTest::newRow("ohne Taskleiste, vorher") << true << int(Qt::Tool);
        QTest::newRow("ohne Rahmen, gezeigt") << false << int(Qt::FramelessWindowHint);
        QTest::newRow("ohne Taskleiste, gezeigt") << false << int(Qt::Tool);
    }

    void fensterFlaggen()
    {
        QFETCH(bool, vorDemZeigen);
        QFETCH(int, flagge);
        const auto f = Qt::WindowType(flagge);
        auto setzen = [f](QtFensterManager& m, bool an) {
            if (f == Qt::Tool)
                m.setTaskleisteAuslassen(an);
            else
                m.setTitelleistenStil(an ? TitelleistenStil::verborgen : TitelleistenStil::normal);
        };
        QtFensterManager m;
        QWidget w;
        m.anhaengen(&w);
        if (vorDemZeigen)
            setzen(m, true);
        einrichten(m);
        if (!vorDemZeigen)
            setzen(m, true);
        QVERIFY(w.isVisible());
        QVERIFY(w.windowFlags().testFlag(f));
        QVERIFY(w.windowHandle());
        QVERIFY(w.windowHandle()->flags().testFlag(f));
        setzen(m, false);
        QVERIFY(w.isVisible());
        QVERIFY(!w.windowFlags().testFlag(f));
        QVERIFY(!w.windowHandle()->flags().testFlag(f));
    }

    void aufrufeVorDemFensterWartenAufEs()
    {
        QtFensterManager m;
        einrichten(m);
        QWidget w;
        QVERIFY(!w.isVisible());
        m.anhaengen(&w);
        pruefen(w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

    void fensterVorDerEinrichtung()
    {
        // A slow set-up finishes after the root widget exists.
        QtFensterManager m;
        QWidget w;
        m.anhaengen(&w);
        QVERIFY(!w.isVisible());
        einrichten(m);
        pruefen(w);
    }

    void mindestgroesse()
    {
        QtFensterManager m;
        QWidget w;
        m.anhaengen(&w);
        einrichten(m);
        w.resize(400, 300);
        QCOMPARE(w.size(), QSize(800, 600));
    }

    void maximiertOderMinimiertWirdNormal_data()
    {
        QTest::addColumn<int>("zustand");
        QTest::newRow("maximised") << int(Qt::WindowMaximized);
        QTest::newRow("minimised") << int(Qt::WindowMinimized);
        QTest::newRow("full screen") << int(Qt::WindowFullScreen);
    }

    void maximiertOderMinimiertWirdNormal()
    {
        QFETCH(int, zustand);
        QtFensterManager m;
        QWidget w;
        w.setWindowState(Qt::WindowStates(zustand));
        w.show();
        m.anhaengen(&w);
        QCOMPARE(m.istMaximiert(), zustand == Qt::WindowMaximized);
        QCOMPARE(m.istMinimiert(), zustand == Qt::WindowMinimized);
        QCOMPARE(m.istVollbild(), zustand == Qt::WindowFullScreen);
        m.setVollbild(false);
        m.entmaximieren();
        m.wiederherstellen();
        einrichten(m);
        QCOMPARE(w.windowState(), Qt::WindowNoState);
        pruefen(w);
    }

    void schliessenVerhindern()
    {
        QtFensterManager m;
        QWidget w;
        m.anhaengen(&w);
        w.show();
        QSignalSpy spy(&m, &FensterManager::schliessenAngefragt);
        m.setSchliessenVerhindern(true);
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        QCOMPARE(spy.count(), 1);

        m.setSchliessenVerhindern(false);
        QVERIFY(w.close());
        QVERIFY(!w.isVisible());
        QCOMPARE(spy.count(), 1);
    }

    void zerstoeren()
    {
        QtFensterManager m;
        QPointer<QWidget> w = new QWidget;
        m.anhaengen(w);
        m.zeigen();
        m.setSchliessenVerhindern(true);
        m.zerstoeren();
        QVERIFY(!m.schliessenVerhindert());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
        QCOMPARE(Dienste::hole<AppLebenszyklus>().zustand(), AppLebenszustand::detached);
        // Later calls find no window and do nothing.
        m.zeigen();
        QVERIFY(!m.istMaximiert());
    }

    void meldetDieSichtbarkeit()
    {
        auto& lz = Dienste::hole<AppLebenszyklus>();
        QtFensterManager m;
        QWidget w;
        m.anhaengen(&w);
        QCOMPARE(lz.hauptfenster(), Hauptfensterzustand::verborgen);
        m.zeigen();
        QCOMPARE(lz.hauptfenster(), Hauptfensterzustand::sichtbar);
        w.showMinimized();
        QCOMPARE(lz.hauptfenster(), Hauptfensterzustand::minimiert);
        m.zeigen();
        QCOMPARE(lz.hauptfenster(), Hauptfensterzustand::sichtbar);
        m.verbergen();
        QCOMPARE(lz.hauptfenster(), Hauptfensterzustand::verborgen);
        QCOMPARE(lz.zustand(), AppLebenszustand::hidden);
    }

    void hintergrundfarbe()
    {
        QtFensterManager m;
        QWidget w;
        m.anhaengen(&w);
        m.setGroesse({40, 30});
        m.setHintergrundfarbe(QColor::fromRgba(0xFF1A1A2E));
        const QImage bild = w.grab().toImage();
        QCOMPARE(bild.pixelColor(20, 15), QColor(26, 26, 46));
    }

    void taskleisteUndTitelleiste()
    {
        QtFensterManager m;
        QWidget w;
        m.anhaengen(&w);
        m.setTaskleisteAuslassen(true);
        QVERIFY(w.windowFlags().testFlag(Qt::Tool));
        m.setTaskleisteAuslassen(false);
        m.setTitelleistenStil(TitelleistenStil::normal);
        QVERIFY(!w.windowFlags().testFlag(Qt::Tool));
        QVERIFY(!w.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(w.isWindow());
    }
};

QTEST_MAIN(TestQtFensterManager)
#include "test_qtfenstermanager.moc"
