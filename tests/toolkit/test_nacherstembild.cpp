#include "toolkit/NachErstemBild.h"

#include <QMetaObject>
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
