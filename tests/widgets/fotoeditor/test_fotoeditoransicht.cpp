#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "Fenster.h"
#include "l10n/AppLocalizations.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "utils/fotoeditor/FotoRendern.h"
#include "utils/fotoeditor/FotoVerlauf.h"
#include "widgets/fotoeditor/FotoEditorAnsicht.h"
#include "widgets/fotoeditor/FotoLeinwand.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using namespace norvana::test;

namespace {

// Red left, blue right, as a PNG.
QByteArray testFoto(int breite = 400, int hoehe = 200)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    QPainter p(&bild);
    p.fillRect(0, 0, breite / 2, hoehe, Qt::red);
    p.fillRect(breite / 2, 0, breite - breite / 2, hoehe, Qt::blue);
    p.end();
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "png");
    return bytes;
}

QImage lesen(const QByteArray& bytes, QByteArray* format = nullptr)
{
    QBuffer puffer;
    puffer.setData(bytes);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer);
    if (format)
        *format = leser.format();
    return leser.read();
}

QCoro::Task<bool> antwort(bool ja, int* gefragt)
{
    ++*gefragt;
    co_return ja;
}

} // namespace

class TestFotoEditorAnsicht : public QObject
{
    Q_OBJECT
    std::unique_ptr<FakeUhr> m_uhr;
    std::unique_ptr<Navigator> m_nav;
    QPointer<FotoEditorAnsicht> m_editor;
    QPointer<QWidget> m_seite;
    int m_gefragt = 0;
    bool m_antwort = false;
    int m_verlassen = 0;

    Fenster fenster() const { return Fenster(m_nav.get()); }
    FotoEditorAnsicht* oeffnen(QByteArray bytes = testFoto())
    {
        FotoEditorEinstellungen e;
        e.texte = FotoEditorTexte::aus(AppLocalizations::get());
        auto* oben = new QLabel(QStringLiteral("oben"));
        oben->setObjectName(QStringLiteral("test-oben"));
        auto* unten = new QLabel(QStringLiteral("unten"));
        unten->setObjectName(QStringLiteral("test-unten"));
        e.obereLeiste = oben;
        e.untereLeiste = unten;
        e.verwerfenFragen = [this] { return antwort(m_antwort, &m_gefragt); };
        e.verlassen = [this] { ++m_verlassen; };
        m_editor = new FotoEditorAnsicht(std::move(bytes), std::move(e));
        m_nav->push(m_editor);
        [&] { QTRY_VERIFY_WITH_TIMEOUT(m_editor->bereit(), echteGrenzeMs); }();
        return m_editor;
    }
    // The preview shows the draft once its rendering has landed.
    void vorschauAbwarten(QSize groesse)
    {
        QTRY_COMPARE_WITH_TIMEOUT(m_editor->vorschau().size(), groesse, echteGrenzeMs);
    }
    QSlider* regler(const QString& name) const { return fenster().finde<QSlider>(name); }
    // A button of a row that scrolls sideways: scrolled into view first, as the member would.
    bool tippen(const QString& name) const
    {
        QWidget* w = fenster().finde(name);
        for (QWidget* k = w; k; k = k->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(k)) {
                scroll->ensureWidgetVisible(w, 0, 0);
                break;
            }
        }
        return fenster().klicken(w);
    }

private slots:
    void initTestCase()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Animation::setAktiv(false);
        MaterialIcons::laden();
    }
    void init()
    {
        themaSetzen(false);
        m_uhr = std::make_unique<FakeUhr>();
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(420, 760);
        m_nav->setRoot(new QWidget);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        m_gefragt = 0;
        m_verlassen = 0;
        m_antwort = false;
    }
    void cleanup()
    {
        m_nav.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_uhr.reset();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void erfassenOhneAenderungGibtDieBytes()
    {
        const QByteArray bytes = testFoto();
        oeffnen(bytes);
        QVERIFY(fenster().sichtbar(QStringLiteral("test-oben")));
        QVERIFY(fenster().sichtbar(QStringLiteral("test-unten")));
        QCOMPARE(fenster().finde(QStringLiteral("test-oben"))->height(), 56);
        // Every capture, not only the first.
        for (int i = 0; i < 2; ++i) {
            auto lauf = m_editor->erfassen();
            QCOMPARE(abwarten(std::move(lauf)), bytes);
        }
        // Dark whatever the theme.
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            const QImage bild = m_nav->grab().toImage();
            QCOMPARE(bild.pixelColor(4, 200), QColor(Qt::black));
        }
    }

    void zuschneidenUndDrehen()
    {
        oeffnen();
        m_editor->zuschneidenOeffnen();
        QCOMPARE(m_editor->werkzeug(), FotoEditorAnsicht::Werkzeug::zuschneiden);
        QVERIFY(!fenster().sichtbar(QStringLiteral("test-unten")));
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-zuschneiden-titel"))),
                 QStringLiteral("Zuschneiden"));
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-zuschneiden-zurueck"))),
                 QStringLiteral("Zur\u00fcck"));
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-seitenverhaeltnis"))),
                 QStringLiteral("Seitenverh\u00e4ltnis"));
        // The controls in their order.
        const QStringList reihe = {"fotoedit-drehen", "fotoedit-spiegeln", "fotoedit-begradigen",
                                   "fotoedit-seitenverhaeltnis", "fotoedit-zuruecksetzen"};
        int x = -1;
        for (const QString& k : reihe) {
            QWidget* w = fenster().finde(k);
            QVERIFY(fenster().sichtbar(k));
            QVERIFY(w->x() > x);
            x = w->x();
        }
        // Rotate: a quarter turn to the left.
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-drehen")));
        QCOMPARE(m_editor->entwurf().geometrie.vierteldrehungen, 1);
        vorschauAbwarten(QSize(200, 400));
        QCOMPARE(m_editor->vorschau().pixelColor(100, 20), QColor(Qt::blue));
        // Flip.
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-spiegeln")));
        QVERIFY(m_editor->entwurf().geometrie.gespiegelt);
        // Straighten shows its slider.
        QVERIFY(!fenster().sichtbar(QStringLiteral("fotoedit-neigung")));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-begradigen")));
        QVERIFY(fenster().sichtbar(QStringLiteral("fotoedit-neigung")));
        regler(QStringLiteral("fotoedit-neigung"))->setValue(12);
        QCOMPARE(m_editor->entwurf().geometrie.neigung, 12.0);
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-neigung-wert"))), QStringLiteral("12\u00b0"));
        // The ratios: seven, "Frei" to "9:16".
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-seitenverhaeltnis")));
        QVERIFY(!fenster().sichtbar(QStringLiteral("fotoedit-neigung")));
        QVERIFY(fenster().sichtbar(QStringLiteral("fotoedit-verhaeltnisse")));
        QStringList labels;
        for (int i = 0; i < 7; ++i)
            labels << Fenster::text(fenster().finde(QStringLiteral("fotoedit-verhaeltnis-%1").arg(i)));
        QCOMPARE(labels, (QStringList{"Frei", "Original", "1:1", "4:3", "3:4", "16:9", "9:16"}));
        QVERIFY(!m_editor->findChild<QWidget*>(QStringLiteral("fotoedit-verhaeltnis-7")));
        bildSpeichern(m_nav.get(), QStringLiteral("fotoeditor-zuschneiden.png"));
        // 1:1 on the turned 200 x 400 photo: the full width, half the height.
        QVERIFY(tippen(QStringLiteral("fotoedit-verhaeltnis-2")));
        QCOMPARE(m_editor->entwurf().geometrie.verhaeltnis, 1.0);
        QCOMPARE(m_editor->entwurf().geometrie.zuschnitt, QRectF(0, 0.25, 1, 0.5));
        // Dragging the bottom right corner inwards keeps the ratio.
        vorschauAbwarten(QSize(200, 400));
        auto* leinwand = fenster().finde<FotoLeinwand>(QStringLiteral("fotoedit-leinwand"));
        const QRectF b = leinwand->bildFlaeche();
        const QPoint ecke = QPointF(b.right(), b.top() + 0.75 * b.height()).toPoint();
        QTest::mousePress(leinwand, Qt::LeftButton, {}, ecke);
        QTest::mouseMove(leinwand, ecke - QPoint(int(b.width() / 2), 0));
        QTest::mouseRelease(leinwand, Qt::LeftButton, {}, ecke - QPoint(int(b.width() / 2), 0));
        const QRectF z = m_editor->entwurf().geometrie.zuschnitt;
        QVERIFY2(std::abs(z.width() - 0.5) < 0.02 && std::abs(z.height() - 0.25) < 0.02,
                 qPrintable(QStringLiteral("%1 x %2").arg(z.width()).arg(z.height())));
        // Free, then reset.
        QVERIFY(tippen(QStringLiteral("fotoedit-verhaeltnis-0")));
        QCOMPARE(m_editor->entwurf().geometrie.verhaeltnis, -1.0);
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-zuruecksetzen")));
        QCOMPARE(m_editor->entwurf().geometrie, FotoGeometrie{});
        // Back drops the draft; nothing in the history.
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-drehen")));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-zuschneiden-zurueck")));
        QCOMPARE(m_editor->werkzeug(), FotoEditorAnsicht::Werkzeug::keins);
        QCOMPARE(m_editor->zeiger(), 0);
        QVERIFY(fenster().sichtbar(QStringLiteral("test-unten")));
        // Done makes it a step.
        m_editor->zuschneidenOeffnen();
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-drehen")));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-zuschneiden-fertig")));
        QCOMPARE(m_editor->zeiger(), 1);
        QVERIFY(m_editor->kannRueckgaengig());
        QVERIFY(!m_editor->kannWiederholen());
        vorschauAbwarten(QSize(200, 400));
        // The capture: a JPEG of the turned photo.
        auto lauf = m_editor->erfassen();
        QByteArray format;
        const QImage aus = lesen(abwarten(std::move(lauf)), &format);
        QCOMPARE(format, QByteArray("jpeg"));
        QCOMPARE(aus.size(), QSize(200, 400));
        QVERIFY(aus.pixelColor(100, 20).blue() > 200 && aus.pixelColor(100, 20).red() < 60);
        QVERIFY(aus.pixelColor(100, 380).red() > 200 && aus.pixelColor(100, 380).blue() < 60);
        m_editor->rueckgaengig();
        QCOMPARE(m_editor->zeiger(), 0);
        QVERIFY(m_editor->kannWiederholen());
        vorschauAbwarten(QSize(400, 200));
        m_editor->wiederholen();
        QCOMPARE(m_editor->zeiger(), 1);
    }

    void anpassen()
    {
        oeffnen();
        m_editor->anpassenOeffnen();
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-anpassen-titel"))), QStringLiteral("Anpassen"));
        QStringList namen;
        for (int i = 0; i < fotoAnpassungen; ++i)
            namen << Fenster::text(fenster().finde(QStringLiteral("fotoedit-anpassung-%1").arg(i)));
        QCOMPARE(namen, (QStringList{"Helligkeit", "Kontrast", "S\u00e4ttigung", "Belichtung", "Farbton",
                                     "Farbtemperatur", "Verblassen", "T\u00f6nung"}));
        bildSpeichern(m_nav.get(), QStringLiteral("fotoeditor-anpassen.png"));
        // Each adjustment takes its own value from the one slider.
        for (int i = 0; i < fotoAnpassungen; ++i) {
            QVERIFY(tippen(QStringLiteral("fotoedit-anpassung-%1").arg(i)));
            QCOMPARE(regler(QStringLiteral("fotoedit-anpassung-regler"))->value(), 0);
            regler(QStringLiteral("fotoedit-anpassung-regler"))->setValue(10 + i);
            QCOMPARE(m_editor->entwurf().anpassungen.wert(FotoAnpassung(i)), (10 + i) / 100.0);
        }
        QVERIFY(tippen(QStringLiteral("fotoedit-anpassung-0")));
        QCOMPARE(regler(QStringLiteral("fotoedit-anpassung-regler"))->value(), 10);
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-anpassung-wert"))), QStringLiteral("10"));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-anpassen-zurueck")));
        QCOMPARE(m_editor->zeiger(), 0);
        m_editor->anpassenOeffnen();
        regler(QStringLiteral("fotoedit-anpassung-regler"))->setValue(60);
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-anpassen-fertig")));
        QCOMPARE(m_editor->zeiger(), 1);
        QCOMPARE(m_editor->verlauf()->aktuell().anpassungen.wert(FotoAnpassung::helligkeit), 0.6);
        QTRY_VERIFY_WITH_TIMEOUT(m_editor->vorschau().pixelColor(10, 10).green() > 30, echteGrenzeMs);
    }

    void filter()
    {
        oeffnen();
        m_editor->filterOeffnen();
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-filter-titel"))), QStringLiteral("Filter"));
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-filter-0"))), QStringLiteral("Kein Filter"));
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-filter-42"))), QStringLiteral("X-Pro II"));
        QVERIFY(!m_editor->findChild<QWidget*>(QStringLiteral("fotoedit-filter-43")));
        bildSpeichern(m_nav.get(), QStringLiteral("fotoeditor-filter.png"));
        for (int i : {19, 1, 42, 0}) {
            QVERIFY(tippen(QStringLiteral("fotoedit-filter-%1").arg(i)));
            QCOMPARE(m_editor->entwurf().filter, i - 1);
            QVERIFY(qobject_cast<QAbstractButton*>(fenster().finde(QStringLiteral("fotoedit-filter-%1").arg(i)))
                        ->isChecked());
        }
        QVERIFY(tippen(QStringLiteral("fotoedit-filter-19")));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-filter-fertig")));
        QCOMPARE(m_editor->verlauf()->aktuell().filter, 18);
        // Inkwell: grey.
        QTRY_VERIFY_WITH_TIMEOUT(m_editor->vorschau().pixelColor(10, 10).red()
                                     == m_editor->vorschau().pixelColor(10, 10).green(),
                                 echteGrenzeMs);
        bildSpeichern(m_nav.get(), QStringLiteral("fotoeditor-gefiltert.png"));
    }

    void schliessen()
    {
        oeffnen();
        // Nothing to undo: leaves at once.
        auto ohne = m_editor->schliessen();
        abwarten(std::move(ohne));
        QCOMPARE(m_verlassen, 1);
        QCOMPARE(m_gefragt, 0);
        m_editor->filterOeffnen();
        QVERIFY(tippen(QStringLiteral("fotoedit-filter-3")));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-filter-fertig")));
        // With edits: asks; no stays.
        m_antwort = false;
        auto nein = m_editor->schliessen();
        abwarten(std::move(nein));
        QCOMPARE(m_gefragt, 1);
        QCOMPARE(m_verlassen, 1);
        m_antwort = true;
        auto ja = m_editor->schliessen();
        abwarten(std::move(ja));
        QCOMPARE(m_gefragt, 2);
        QCOMPARE(m_verlassen, 2);
        // All undone: no question again.
        m_editor->rueckgaengig();
        auto wieder = m_editor->schliessen();
        abwarten(std::move(wieder));
        QCOMPARE(m_gefragt, 2);
        QCOMPARE(m_verlassen, 3);
    }

    void erfassenNachDemEnde()
    {
        oeffnen();
        m_editor->filterOeffnen();
        QVERIFY(tippen(QStringLiteral("fotoedit-filter-5")));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-filter-fertig")));
        auto lauf = m_editor->erfassen();
        delete m_editor.data();
        QCOMPARE(abwarten(std::move(lauf)), QByteArray());
    }

    void englisch()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("en"));
        oeffnen();
        m_editor->anpassenOeffnen();
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-anpassen-zurueck"))), QStringLiteral("Back"));
        m_editor->findChild<QAbstractButton*>(QStringLiteral("fotoedit-anpassen-zurueck"))->click();
        m_editor->zuschneidenOeffnen();
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-zuschneiden-zurueck"))),
                 QStringLiteral("Back"));
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-verhaeltnis-0"))), QStringLiteral("Free"));
    }
};

QTEST_MAIN(TestFotoEditorAnsicht)
#include "test_fotoeditoransicht.moc"
