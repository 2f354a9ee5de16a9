#include "widgets/PdfAnsicht.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfView>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace norvana;

namespace {

// One page per entry: true for a landscape page, else portrait (A4 both).
QByteArray pdfMitSeiten(const QList<bool>& quer)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&puffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(quer.value(0) ? QPageLayout::Landscape : QPageLayout::Portrait);
        QPainter p(&writer);
        for (int i = 0; i < quer.size(); ++i) {
            if (i > 0) {
                writer.setPageOrientation(quer[i] ? QPageLayout::Landscape : QPageLayout::Portrait);
                writer.newPage();
            }
            p.drawText(400, 400, QStringLiteral("Seite %1").arg(i + 1));
        }
    }
    return puffer.data();
}

enum class Weg { rad, leiste, tasten, keiner };

} // namespace

Q_DECLARE_METATYPE(Weg)

// Reading to the end: whatever the pages' shapes and the viewer's size, the
// member who scrolls to the end has seen the last page.
class TestPdfAnsicht : public QObject
{
    Q_OBJECT

    // One step as the member takes it.
    static void schritt(QPdfView* v, Weg weg)
    {
        switch (weg) {
        case Weg::rad: {
            const QPointF mitte(v->viewport()->width() / 2.0, v->viewport()->height() / 2.0);
            QWheelEvent e(mitte, v->viewport()->mapToGlobal(mitte), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(v->viewport(), &e);
            break;
        }
        case Weg::leiste:
            v->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        case Weg::tasten:
            QTest::keyClick(v, Qt::Key_PageDown);
            break;
        case Weg::keiner:
            break;
        }
        QCoreApplication::processEvents();
    }

private slots:
    void letzteSeiteErreicht_data()
    {
        QTest::addColumn<QList<bool>>("quer");
        QTest::addColumn<QSize>("groesse");
        QTest::addColumn<Weg>("weg");
        const QList<bool> dreiHoch{false, false, false};
        const QList<bool> letzteQuer{false, false, true};
        for (const auto& [name, weg] :
             {std::pair{"Rad", Weg::rad}, std::pair{"Leiste", Weg::leiste}, std::pair{"Tasten", Weg::tasten}}) {
            QTest::addRow("drei hoch, 560x700, %s", name) << dreiHoch << QSize(560, 700) << weg;
            QTest::addRow("drei hoch, schmal und hoch 400x1000, %s", name) << dreiHoch << QSize(400, 1000) << weg;
            QTest::addRow("letzte quer, 560x700, %s", name) << letzteQuer << QSize(560, 700) << weg;
        }
        QTest::newRow("eine Seite, kürzer als die Ansicht") << QList<bool>{true} << QSize(560, 700) << Weg::keiner;
        QTest::newRow("hoch und quer, passen ganz") << QList<bool>{false, true} << QSize(560, 1200) << Weg::keiner;
    }
    void letzteSeiteErreicht()
    {
        QFETCH(QList<bool>, quer);
        QFETCH(QSize, groesse);
        QFETCH(Weg, weg);
        QWidget fenster;
        auto* l = new QVBoxLayout(&fenster);
        l->setContentsMargins(0, 0, 0, 0);
        auto* pdf = new PdfAnsicht(&fenster);
        l->addWidget(pdf);
        fenster.resize(groesse);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        int hoechste = 1;
        connect(pdf, &PdfAnsicht::seiteGeaendert, this, [&hoechste](int s) { hoechste = std::max(hoechste, s); });
        pdf->oeffnen(pdfMitSeiten(quer), QStringLiteral("probe.pdf"));
        QTRY_COMPARE(pdf->seitenzahl(), int(quer.size()));
        QCoreApplication::processEvents();
        QScrollBar* leiste = pdf->ansicht()->verticalScrollBar();
        if (weg != Weg::keiner) {
            // Not read before the member scrolls.
            QVERIFY(leiste->maximum() > 0);
            QVERIFY(hoechste < quer.size());
        }
        for (int i = 0; i < 200 && leiste->value() < leiste->maximum(); ++i)
            schritt(pdf->ansicht(), weg);
        QCOMPARE(leiste->value(), leiste->maximum());
        QTRY_COMPARE(hoechste, int(quer.size()));
        QCOMPARE(pdf->seite(), int(quer.size()));
    }
};

QTEST_MAIN(TestPdfAnsicht)
#include "test_pdfansicht.moc"
