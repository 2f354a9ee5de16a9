#include "FakeUhr.h"
#include "toolkit/NachErstemBild.h"

#include <QMetaObject>
#include <QPaintEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

using namespace norvana;

namespace {

// A child that queues work of its own while it paints, as a screen does.
class Kind final : public QWidget
{
public:
    Kind(QWidget* eltern, QStringList& ablauf) : QWidget(eltern), m_ablauf(ablauf) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        m_ablauf << QStringLiteral("kind malt");
        QMetaObject::invokeMethod(this, [this] { m_ablauf << QStringLiteral("kind danach"); }, Qt::QueuedConnection);
    }

private:
    QStringList& m_ablauf;
};

} // namespace

class TestNachErstemBild : public QObject
{
    Q_OBJECT

private slots:
    void nachDemBildUndWasEsAngestossenHat()
    {
        QStringList ablauf;
        QWidget fenster;
        fenster.resize(200, 100);
        auto* kind = new Kind(&fenster, ablauf);
        kind->setGeometry(0, 0, 200, 100);
        nachErstemBild(&fenster, [&ablauf] { ablauf << QStringLiteral("danach"); });
        QCoreApplication::processEvents();
        QVERIFY(ablauf.isEmpty());

        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QTRY_VERIFY(ablauf.contains(QStringLiteral("danach")));
        QCOMPARE(ablauf.first(), QStringLiteral("kind malt"));
        QVERIFY(ablauf.indexOf(QStringLiteral("kind danach")) < ablauf.indexOf(QStringLiteral("danach")));

        // Later frames do not run it again.
        fenster.update();
        kind->repaint();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(ablauf.count(QStringLiteral("danach")), 1);
    }

    // The first frame of a top-level window, and what its children queued while painting, come
    // before the wait ends; nothing before the window shows.
    void erstesFensterbildNachDemBild()
    {
        test::FakeUhr uhr;
        QStringList ablauf;
        QWidget fenster;
        fenster.resize(200, 100);
        auto* kind = new Kind(&fenster, ablauf);
        kind->setGeometry(0, 0, 200, 100);
        bool fertig = false;
        auto warten = [](QStringList& a, bool& f) -> QCoro::Task<> {
            auto bild = erstesFensterbild(std::chrono::seconds(2));
            co_await bild;
            a << QStringLiteral("danach");
            f = true;
        }(ablauf, fertig);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QVERIFY(!fertig);

        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QTRY_VERIFY(fertig);
        QCOMPARE(ablauf.first(), QStringLiteral("kind malt"));
        QVERIFY(ablauf.indexOf(QStringLiteral("kind danach")) < ablauf.indexOf(QStringLiteral("danach")));
        // No time had to pass, and the bound is gone with the wait.
        QCOMPARE(uhr.aktiveTimer(), 0);
    }

    // A window that never paints (a widget that is not a window does not count) holds the
    // wait up to the bound on the program's clock, not longer.
    void erstesFensterbildHoechstensBisZurFrist()
    {
        test::FakeUhr uhr;
        bool fertig = false;
        auto warten = [](bool& f) -> QCoro::Task<> {
            auto bild = erstesFensterbild(std::chrono::seconds(2));
            co_await bild;
            f = true;
        }(fertig);
        QWidget fenster;
        auto* kind = new QWidget(&fenster);
        QPaintEvent malen(QRect(0, 0, 10, 10));
        QCoreApplication::sendEvent(kind, &malen);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        uhr.vorspulen(1999);
        QVERIFY(!fertig);
        uhr.vorspulen(1);
        // A wait that deletes what is due for deletion first (QTest::qWait does) loses nothing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QVERIFY(fertig);
    }

    void einWidgetOhneBildStoesstNichtsAn()
    {
        bool gelaufen = false;
        auto* fenster = new QWidget;
        nachErstemBild(fenster, [&gelaufen] { gelaufen = true; });
        delete fenster;
        QCoreApplication::processEvents();
        QVERIFY(!gelaufen);
    }
};

QTEST_MAIN(TestNachErstemBild)
#include "test_nacherstembild.moc"
