#include "FakeUhr.h"
#include "toolkit/Animation.h"
#include "toolkit/Animationen.h"
#include "toolkit/Erscheinen.h"

#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

using namespace norvana;

namespace {
Erscheinen* effekt(QWidget* w)
{
    return qobject_cast<Erscheinen*>(w->graphicsEffect());
}
} // namespace

class TestAnimationen : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<QWidget> m_fenster;
    QList<QWidget*> m_kinder;

private slots:
    void init()
    {
        Animation::setAktiv(true);
        m_uhr = std::make_unique<test::FakeUhr>();
        m_fenster = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(m_fenster.get());
        m_kinder.clear();
        for (int i = 0; i < 3; ++i) {
            auto* k = new QLabel(QString("Zeile %1").arg(i));
            k->setFixedHeight(40);
            l->addWidget(k);
            m_kinder << k;
        }
        m_fenster->resize(300, 200);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }

    void cleanup()
    {
        m_fenster.reset();
        m_uhr.reset();
        Animation::setAktiv(true);
    }

    void einblendenUndHochgleiten()
    {
        QWidget* w = m_kinder[0];
        Animationen::hochgleiten(w, 0.5, 400);
        QVERIFY(effekt(w));
        QCOMPARE(effekt(w)->deckkraft(), 0.0);
        QCOMPARE(effekt(w)->versatz(), QPointF(0, 20)); // half of its 40 pixels
        m_uhr->vorspulen(200);
        QVERIFY(effekt(w)->deckkraft() > 0.5);
        QVERIFY(effekt(w)->versatz().y() > 0 && effekt(w)->versatz().y() < 20);
        const QRect vorher = w->geometry();
        m_uhr->vorspulen(200);
        // Done: no effect left, the geometry never moved.
        QVERIFY(!w->graphicsEffect());
        QCOMPARE(w->geometry(), vorher);

        Animationen::einblenden(w, 250);
        QCOMPARE(effekt(w)->versatz(), QPointF());
        m_uhr->vorspulen(250);
        QVERIFY(!w->graphicsEffect());
    }

    void gestaffelt()
    {
        Animationen::gestaffelt(m_kinder, 100, 50, 300);
        for (QWidget* w : m_kinder)
            QCOMPARE(effekt(w)->deckkraft(), 0.0);
        m_uhr->vorspulen(120);
        QVERIFY(effekt(m_kinder[0])->deckkraft() > 0);
        QCOMPARE(effekt(m_kinder[1])->deckkraft(), 0.0);
        QCOMPARE(effekt(m_kinder[2])->deckkraft(), 0.0);
        m_uhr->vorspulen(60);
        QVERIFY(effekt(m_kinder[1])->deckkraft() > 0);
        QCOMPARE(effekt(m_kinder[2])->deckkraft(), 0.0);
        m_uhr->vorspulen(230); // 410 ms: the first is in place, the last still moving
        QVERIFY(!m_kinder[0]->graphicsEffect());
        QVERIFY(m_kinder[2]->graphicsEffect());
        m_uhr->vorspulen(90); // 500 ms: the last ends exactly now
        for (QWidget* w : m_kinder)
            QVERIFY(!w->graphicsEffect());
    }

    void ueberblenden()
    {
        auto* label = static_cast<QLabel*>(m_kinder[1]);
        const int vorher = m_fenster->children().size();
        Animationen::ueberblenden(m_fenster.get(), [label] { label->setText("Neu"); }, 200);
        // The new state is there at once; the old look fades over it.
        QCOMPARE(label->text(), QStringLiteral("Neu"));
        QCOMPARE(m_fenster->children().size(), vorher + 1);
        m_uhr->vorspulen(200);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_fenster->children().size(), vorher);
    }

    void abgeschaltet()
    {
        Animation::setAktiv(false);
        Animationen::hochgleiten(m_kinder[0]);
        QVERIFY(!m_kinder[0]->graphicsEffect());
        const int vorher = m_fenster->children().size();
        bool gelaufen = false;
        Animationen::ueberblenden(m_fenster.get(), [&] { gelaufen = true; });
        QVERIFY(gelaufen);
        QCOMPARE(m_fenster->children().size(), vorher);
        // A plain animation jumps to its end.
        double zuletzt = -1;
        bool fertig = false;
        Animation::starten(m_fenster.get(), 500, QEasingCurve::Linear, [&](double t) { zuletzt = t; },
                           [&] { fertig = true; });
        QCOMPARE(zuletzt, 1.0);
        QVERIFY(fertig);
    }

    void verlauf()
    {
        QList<double> werte;
        Animation::starten(m_fenster.get(), 160, QEasingCurve::Linear, [&](double t) { werte << t; });
        m_uhr->vorspulen(80);
        QVERIFY(!werte.isEmpty());
        QVERIFY(std::abs(werte.last() - 0.5) < 0.11);
        m_uhr->vorspulen(80);
        QCOMPARE(werte.last(), 1.0);
        QVERIFY(std::is_sorted(werte.begin(), werte.end()));
    }
    // The effect draws its widget and every child as one picture: at half
    // opacity a child shows half over what lies under the widget, not over
    // the widget's own fill; at full opacity the pixels are those without it.
    void alsEinBild()
    {
        QWidget grund;
        grund.setAutoFillBackground(true);
        QPalette weiss;
        weiss.setColor(QPalette::Window, Qt::white);
        grund.setPalette(weiss);
        grund.resize(100, 100);
        auto* karte = new QWidget(&grund);
        karte->setAutoFillBackground(true);
        QPalette blau;
        blau.setColor(QPalette::Window, Qt::blue);
        karte->setPalette(blau);
        karte->setGeometry(10, 10, 60, 60);
        auto* kind = new QWidget(karte);
        kind->setAutoFillBackground(true);
        QPalette rot;
        rot.setColor(QPalette::Window, Qt::red);
        kind->setPalette(rot);
        kind->setGeometry(10, 10, 20, 20);
        const QImage ohne = grund.grab().toImage();

        auto* e = new Erscheinen(karte);
        karte->setGraphicsEffect(e);
        QCOMPARE(grund.grab().toImage(), ohne);

        auto nah = [](QRgb a, QColor b) {
            return std::abs(qRed(a) - b.red()) <= 2 && std::abs(qGreen(a) - b.green()) <= 2
                   && std::abs(qBlue(a) - b.blue()) <= 2;
        };
        e->setDeckkraft(0.5);
        QImage halb = grund.grab().toImage();
        QVERIFY(nah(halb.pixel(25, 25), QColor(255, 128, 128))); // red over white, blue not showing
        QVERIFY(nah(halb.pixel(60, 60), QColor(128, 128, 255)));
        QVERIFY(nah(halb.pixel(90, 90), Qt::white));

        // Shifted, and drawn again from the same picture: the new position only.
        e->setVersatz(QPointF(0, 20));
        halb = grund.grab().toImage();
        QVERIFY(nah(halb.pixel(25, 35), QColor(128, 128, 255)));
        QVERIFY(nah(halb.pixel(25, 45), QColor(255, 128, 128)));
        QVERIFY(nah(halb.pixel(25, 25), Qt::white));

        karte->setGraphicsEffect(nullptr);
        QCOMPARE(grund.grab().toImage(), ohne);
    }

    // A tall widget, taller than one strip of the effect's picture, with text, a
    // gradient and children across the strips' edges: faded and shifted, it shows as
    // one picture of the whole widget drawn at that opacity, at whole and fractional scales.
    void hoheSeiteInStreifen_data()
    {
        QTest::addColumn<QSize>("groesse");
        QTest::addColumn<qreal>("skala");
        QTest::addColumn<double>("deckkraft");
        QTest::addColumn<QPointF>("versatz");
        QTest::newRow("one strip") << QSize(300, 200) << 1.0 << 0.5 << QPointF(0, 0);
        QTest::newRow("strips and a rest, shifted") << QSize(400, 1500) << 1.0 << 0.5 << QPointF(0, 37);
        QTest::newRow("wide, nearly opaque") << QSize(1280, 800) << 1.0 << 0.9 << QPointF(0, 12.5);
        QTest::newRow("scale 2") << QSize(640, 800) << 2.0 << 0.4 << QPointF(0, 20);
        QTest::newRow("scale 1.25") << QSize(640, 900) << 1.25 << 0.6 << QPointF(0, 8);
    }

    void hoheSeiteInStreifen()
    {
        QFETCH(QSize, groesse);
        QFETCH(qreal, skala);
        QFETCH(double, deckkraft);
        QFETCH(QPointF, versatz);

        QWidget grund;
        grund.setAutoFillBackground(true);
        QPalette hell;
        hell.setColor(QPalette::Window, QColor(240, 230, 200));
        grund.setPalette(hell);
        grund.resize(groesse + QSize(0, 60));
        auto* seite = new QWidget(&grund);
        seite->setGeometry(QRect(QPoint(0, 0), groesse));
        seite->setAutoFillBackground(true);
        QPalette verlauf;
        QLinearGradient g(0, 0, 0, groesse.height());
        g.setColorAt(0, QColor(20, 80, 200));
        g.setColorAt(1, QColor(200, 40, 90, 160));
        verlauf.setBrush(QPalette::Window, g);
        seite->setPalette(verlauf);
        for (int y = 0; y < groesse.height(); y += 97) {
            auto* zeile = new QLabel(QStringLiteral("Zeile %1 gjpqy ÄÖÜ").arg(y), seite);
            zeile->setGeometry(15 + y % 50, y, groesse.width() - 60, 60);
            QFont f = zeile->font();
            f.setPixelSize(41);
            zeile->setFont(f);
            if (y % 2) {
                zeile->setAutoFillBackground(true);
                QPalette halb;
                halb.setColor(QPalette::Window, QColor(255, 255, 255, 90));
                zeile->setPalette(halb);
            }
        }

        auto bild = [&] {
            QImage i((grund.size() * skala), QImage::Format_ARGB32_Premultiplied);
            i.setDevicePixelRatio(skala);
            i.fill(Qt::black);
            grund.render(&i);
            return i;
        };
        // What the fade should show: the page as one picture over what lies under it.
        seite->hide();
        QImage erwartet = bild();
        seite->show();
        QPixmap ganz(groesse * skala);
        ganz.setDevicePixelRatio(skala);
        ganz.fill(Qt::transparent);
        seite->render(&ganz, QPoint(), QRegion(), QWidget::DrawChildren);
        {
            QPainter p(&erwartet);
            p.setOpacity(deckkraft);
            p.drawPixmap(versatz, ganz);
        }

        auto* e = new Erscheinen(seite);
        e->setDeckkraft(deckkraft);
        e->setVersatz(versatz);
        seite->setGraphicsEffect(e);
        const QImage mit = bild();
        QCOMPARE(mit.size(), erwartet.size());
        // A gradient's colour steps may come out one or two apart where it is drawn in
        // strips; a strip out of place or missing is far more.
        int abweichend = 0;
        QPoint erste(-1, -1);
        for (int y = 0; y < mit.height(); ++y)
            for (int x = 0; x < mit.width(); ++x) {
                const QRgb a = mit.pixel(x, y);
                const QRgb b = erwartet.pixel(x, y);
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                if (d > 2 && ++abweichend == 1)
                    erste = QPoint(x, y);
            }
        QVERIFY2(
            abweichend == 0,
            qPrintable(
                QStringLiteral("%1 pixels differ, the first at %2,%3").arg(abweichend).arg(erste.x()).arg(erste.y())));
    }
};

QTEST_MAIN(TestAnimationen)
#include "test_animationen.moc"
