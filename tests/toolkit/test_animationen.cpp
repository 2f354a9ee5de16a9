#include "FakeUhr.h"
#include "toolkit/Animation.h"
#include "toolkit/Animationen.h"
#include "toolkit/Erscheinen.h"

#include <QImage>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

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
};

QTEST_MAIN(TestAnimationen)
#include "test_animationen.moc"
