#include "Bildschirmfoto.h"
#include "FakeFernsitzung.h"
#include "FakeUhr.h"
#include "toolkit/Animation.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Thema.h"
#include "widgets/calls/RemoteTouchOverlay.h"

#include <QPushButton>
#include <QTest>

using namespace norvana;
using test::FakeFernsitzung;

namespace {

// Takes every touch, as a drawing area would.
class TouchFlaeche final : public QWidget
{
public:
    TouchFlaeche() { setAttribute(Qt::WA_AcceptTouchEvents); }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::TouchBegin || e->type() == QEvent::TouchUpdate || e->type() == QEvent::TouchEnd) {
            e->accept();
            return true;
        }
        return QWidget::event(e);
    }
};

} // namespace

class TestRemoteTouchOverlay : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::shared_ptr<FakeFernsitzung> m_sitzung;
    std::unique_ptr<RemoteTouchOverlay> m_overlay;
    QPushButton* m_knopf = nullptr;
    int m_klicks = 0;

    TouchPainter* maler() const { return static_cast<TouchPainter*>(m_overlay->maler()); }
    QList<TouchPainter::Kreis> ringe() const
    {
        QList<TouchPainter::Kreis> r;
        for (const auto& k : maler()->kreise(Uhr::monoton()))
            if (k.strich == 3)
                r << k;
        return r;
    }

private slots:
    void initTestCase()
    {
        Thema::instanz().anwenden(AppTheme::light());
        Animation::setAktiv(false);
    }

    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        m_sitzung = std::make_shared<FakeFernsitzung>();
        m_klicks = 0;
        m_knopf = new QPushButton(QStringLiteral("Weiter"));
        connect(m_knopf, &QPushButton::clicked, this, [this] { ++m_klicks; });
        m_overlay = std::make_unique<RemoteTouchOverlay>(m_knopf, m_sitzung);
        m_overlay->resize(400, 300);
        m_overlay->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_overlay.get()));
    }

    void cleanup()
    {
        m_overlay.reset();
        m_sitzung.reset();
        m_uhr.reset();
    }

    void untaetigZeichnetNichts()
    {
        QTest::mousePress(m_knopf, Qt::LeftButton, {}, QPoint(50, 50));
        QVERIFY(m_overlay->zeiger().isEmpty());
        QTest::mouseRelease(m_knopf, Qt::LeftButton, {}, QPoint(50, 50));
        QVERIFY(m_overlay->wellen().isEmpty());
        QVERIFY(!m_overlay->maler()->isVisible());
        QVERIFY(!m_overlay->taktLaeuft());
    }

    // The overlay only watches: the click still reaches the control, and the layer takes no input.
    void laesstAllesDurch()
    {
        m_sitzung->setzen(RemoteAgentState::active);
        QVERIFY(m_overlay->maler()->isVisible());
        QVERIFY(m_overlay->maler()->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(m_overlay->maler()->geometry(), m_overlay->rect());
        QTest::mouseClick(m_knopf, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(m_klicks, 1);
    }

    void druckZugUndWelle()
    {
        m_sitzung->setzen(RemoteAgentState::active);
        // Hovering draws nothing, and starts no frames.
        QTest::mouseMove(m_knopf, QPoint(30, 30));
        QVERIFY(m_overlay->zeiger().isEmpty());
        QVERIFY(!m_overlay->taktLaeuft());

        const QPoint imKnopf(40, 20);
        QTest::mousePress(m_knopf, Qt::LeftButton, {}, imKnopf);
        const QPointF ort = m_overlay->mapFromGlobal(m_knopf->mapToGlobal(QPointF(imKnopf)));
        QCOMPARE(m_overlay->zeiger().value(0), ort);
        QVERIFY(m_overlay->taktLaeuft());
        QCOMPARE(maler()->kreise(Uhr::monoton()).size(), 3);

        QTest::mouseRelease(m_knopf, Qt::LeftButton, {}, imKnopf);
        QVERIFY(m_overlay->zeiger().isEmpty());
        QCOMPARE(m_overlay->wellen().size(), 1);
        QCOMPARE(ringe().size(), 1);
        QCOMPARE(ringe().first().mitte, ort);
        QCOMPARE(ringe().first().radius, 14.0);
        QCOMPARE(ringe().first().deckkraft, 0.8);

        m_uhr->vorspulen(325);
        QCOMPARE(ringe().size(), 1);
        QCOMPARE(ringe().first().radius, 29.0);
        QVERIFY(qAbs(ringe().first().deckkraft - 0.4) < 1e-9);

        m_uhr->vorspulen(325);
        QCOMPARE(ringe().first().radius, 44.0);
        QCOMPARE(ringe().first().deckkraft, 0.0);
        m_uhr->vorspulen(RemoteTouchOverlay::taktMs);
        QVERIFY(m_overlay->wellen().isEmpty());
        QVERIFY(ringe().isEmpty());

        // Nothing left to draw: no frames, no rebuilds.
        QVERIFY(!m_overlay->taktLaeuft());
        const int aufbauten = m_overlay->neuaufbauten();
        m_uhr->vorspulen(2000);
        QCOMPARE(m_overlay->neuaufbauten(), aufbauten);
    }

    // Two fingers are two pointers on a widget that takes touches; each leaves its own ring.
    void zweiFinger()
    {
        m_overlay.reset();
        auto* flaeche = new TouchFlaeche;
        RemoteTouchOverlay overlay(flaeche, m_sitzung);
        overlay.resize(400, 300);
        overlay.show();
        QVERIFY(QTest::qWaitForWindowExposed(&overlay));
        m_sitzung->setzen(RemoteAgentState::active);
        QPointingDevice* geraet = QTest::createTouchDevice();
        QTest::touchEvent(flaeche, geraet).press(0, QPoint(10, 10)).press(1, QPoint(90, 10));
        QCOMPARE(overlay.zeiger().size(), 2);
        QTest::touchEvent(flaeche, geraet).move(0, QPoint(20, 12)).stationary(1);
        QCOMPARE(overlay.zeiger().size(), 2);
        QTest::touchEvent(flaeche, geraet).release(0, QPoint(20, 12)).release(1, QPoint(90, 10));
        QVERIFY(overlay.zeiger().isEmpty());
        QCOMPARE(overlay.wellen().size(), 2);
    }

    // A widget that takes no touches gets them as mouse events: one pointer, that ends.
    void beruehrungAlsMaus()
    {
        m_knopf->setAttribute(Qt::WA_AcceptTouchEvents);
        m_sitzung->setzen(RemoteAgentState::active);
        QPointingDevice* geraet = QTest::createTouchDevice();
        QTest::touchEvent(m_knopf, geraet).press(0, QPoint(10, 10));
        QCOMPARE(m_overlay->zeiger().size(), 1);
        QTest::touchEvent(m_knopf, geraet).move(0, QPoint(30, 10));
        QTest::touchEvent(m_knopf, geraet).release(0, QPoint(30, 10));
        QVERIFY(m_overlay->zeiger().isEmpty());
        QCOMPARE(m_overlay->wellen().size(), 1);
        QCOMPARE(m_klicks, 1);
    }

    void zustandswechsel()
    {
        m_sitzung->setzen(RemoteAgentState::connecting);
        QTest::mousePress(m_knopf, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(m_overlay->zeiger().size(), 1);
        // Connecting to active keeps what is drawn.
        m_sitzung->setzen(RemoteAgentState::active);
        QCOMPARE(m_overlay->zeiger().size(), 1);
        m_sitzung->setzen(RemoteAgentState::idle);
        QVERIFY(m_overlay->zeiger().isEmpty());
        QVERIFY(!m_overlay->taktLaeuft());
        QVERIFY(!m_overlay->maler()->isVisible());
        QTest::mouseRelease(m_knopf, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(m_overlay->wellen().isEmpty());
    }

    void bild()
    {
        m_sitzung->setzen(RemoteAgentState::active);
        QTest::mousePress(m_knopf, Qt::LeftButton, {}, QPoint(60, 15));
        QTest::mouseRelease(m_knopf, Qt::LeftButton, {}, QPoint(60, 15));
        m_uhr->vorspulen(160);
        QTest::mousePress(m_knopf, Qt::LeftButton, {}, QPoint(200, 15));
        QVERIFY(test::bildSpeichern(m_overlay.get(), QStringLiteral("fernwartung-beruehrungen.png")));
    }
};

QTEST_MAIN(TestRemoteTouchOverlay)
#include "test_remotetouchoverlay.moc"
