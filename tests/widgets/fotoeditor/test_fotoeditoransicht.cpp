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
#include "widgets/fotoeditor/DunklerKnopf.h"
#include "widgets/fotoeditor/FotoLeinwand.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QWheelEvent>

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

    // Bytes that do not decode are reported, not left as an empty editor.
    void nichtLesbar()
    {
        FotoEditorEinstellungen e;
        e.texte = FotoEditorTexte::aus(AppLocalizations::get());
        e.obereLeiste = new QLabel(QStringLiteral("oben"));
        e.untereLeiste = new QLabel(QStringLiteral("unten"));
        e.verwerfenFragen = [this] { return antwort(m_antwort, &m_gefragt); };
        e.verlassen = [this] { ++m_verlassen; };
        m_editor = new FotoEditorAnsicht(QByteArray("kein Bild"), std::move(e));
        QSignalSpy gemeldet(m_editor.data(), &FotoEditorAnsicht::nichtLesbar);
        m_nav->push(m_editor);
        QTRY_COMPARE_WITH_TIMEOUT(gemeldet.size(), 1, echteGrenzeMs);
        QVERIFY(!m_editor->bereit());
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
        // The workers are held until the editor is gone, so the picture is still being written
        // then (on a loaded machine it could otherwise be done before the editor goes).
        QSemaphore halt;
        QThreadPool* pool = QThreadPool::globalInstance();
        const int arbeiter = pool->maxThreadCount();
        for (int i = 0; i < arbeiter; ++i)
            pool->start([&halt] { halt.acquire(); });
        auto lauf = m_editor->erfassen();
        delete m_editor.data();
        halt.release(arbeiter);
        QCOMPARE(abwarten(std::move(lauf)), QByteArray());
    }

    void zeichnen()
    {
        oeffnen();
        auto* leinwand = fenster().finde<FotoLeinwand>(QStringLiteral("fotoedit-leinwand"));
        m_editor->zeichnenOeffnen();
        QCOMPARE(m_editor->werkzeug(), FotoEditorAnsicht::Werkzeug::zeichnen);
        // It opens in freehand mode.
        QCOMPARE(m_editor->zeichenModus(), FotoZeichenModus::freihand);
        QVERIFY(fenster().finde<QAbstractButton>(QStringLiteral("fotoedit-modus-freihand"))->isChecked());
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-zeichnen-titel"))), QStringLiteral("Zeichnen"));
        QVERIFY(!fenster().finde(QStringLiteral("fotoedit-zeichnen-rueckgaengig"))->isEnabled());
        // The nine modes in their order, each with its icon.
        const QStringList schluessel = {"zoomen", "freihand",  "pfeil",         "linie",   "rechteck",
                                        "kreis",  "verpixeln", "weichzeichnen", "radierer"};
        QStringList namen;
        int x = -1;
        for (const QString& k : schluessel) {
            auto* knopf = fenster().finde<DunklerKnopf>(QStringLiteral("fotoedit-modus-") + k);
            namen << Fenster::text(knopf);
            QVERIFY(knopf->x() > x);
            x = knopf->x();
            QVERIFY2(MaterialIcons::bekannt(knopf->iconName()), qPrintable(knopf->iconName()));
        }
        QCOMPARE(namen, (QStringList{"Zoomen", "Freihand", "Pfeil", "Linie", "Rechteck", "Kreis", "Verpixeln",
                                     "Weichzeichnen", "Radierer"}));
        for (const char* k : {"fotoedit-linienstaerke", "fotoedit-fuellung", "fotoedit-deckkraft", "fotoedit-farbe"})
            QVERIFY2(MaterialIcons::bekannt(fenster().finde<DunklerKnopf>(QLatin1String(k))->iconName()), k);
        vorschauAbwarten(QSize(400, 200));
        auto ziehen = [&](QList<QPointF> punkte) {
            QTest::mousePress(leinwand, Qt::LeftButton, {}, leinwand->vomFoto(punkte.first()).toPoint());
            for (const QPointF& p : punkte.mid(1))
                QTest::mouseMove(leinwand, leinwand->vomFoto(p).toPoint());
            QTest::mouseRelease(leinwand, Qt::LeftButton, {}, leinwand->vomFoto(punkte.last()).toPoint());
        };
        auto weissAn = [&](QPointF p) {
            const QColor c = m_editor->vorschau().pixelColor((p * 400).toPoint());
            return c.red() > 220 && c.green() > 220 && c.blue() > 220;
        };
        // Freehand: a white stroke across the photo, a step of the tool only.
        QList<QPointF> quer;
        for (int i = 0; i <= 16; ++i)
            quer << QPointF(0.1 + 0.05 * i, 0.1);
        ziehen(quer);
        QCOMPARE(m_editor->entwurf().elemente.size(), 1);
        QCOMPARE(m_editor->entwurf().elemente[0].art, FotoElement::Art::strich);
        QCOMPARE(m_editor->zeiger(), 0);
        QVERIFY(fenster().finde(QStringLiteral("fotoedit-zeichnen-rueckgaengig"))->isEnabled());
        const FotoElement strich = m_editor->entwurf().elemente[0];
        QTRY_VERIFY_WITH_TIMEOUT(weissAn({0.3, 0.1}) && weissAn({0.7, 0.1}), echteGrenzeMs);
        // The pen: red, thicker, half opaque, filled.
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-farbe")));
        QVERIFY(fenster().sichtbar(QStringLiteral("fotoedit-farben")));
        QVERIFY(tippen(QStringLiteral("fotoedit-farbe-3")));
        QCOMPARE(m_editor->stift().farbe, QColor(0xf4, 0x43, 0x36));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-linienstaerke")));
        QVERIFY(!fenster().sichtbar(QStringLiteral("fotoedit-farben")));
        QVERIFY(fenster().sichtbar(QStringLiteral("fotoedit-linienstaerke-regler")));
        regler(QStringLiteral("fotoedit-linienstaerke-regler"))->setValue(12);
        QCOMPARE(m_editor->stift().linienstaerke, 0.03);
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-deckkraft")));
        regler(QStringLiteral("fotoedit-deckkraft-regler"))->setValue(50);
        QCOMPARE(m_editor->stift().deckkraft, 0.5);
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-deckkraft-regler-wert"))),
                 QStringLiteral("50 %"));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-deckkraft")));
        QVERIFY(!fenster().sichtbar(QStringLiteral("fotoedit-deckkraft-regler")));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-fuellung")));
        QVERIFY(m_editor->stift().fuellung);
        bildSpeichern(m_nav.get(), QStringLiteral("fotoeditor-zeichnen.png"));
        // Every mode by its button; the drawing modes each draw their item.
        const struct
        {
            int modus;
            FotoElement::Art art;
            QList<QPointF> zug;
        } zuege[] = {
            {2, FotoElement::Art::pfeil, {{0.1, 0.2}, {0.3, 0.2}}},
            {3, FotoElement::Art::linie, {{0.1, 0.3}, {0.3, 0.3}}},
            {4, FotoElement::Art::rechteck, {{0.35, 0.2}, {0.45, 0.3}}},
            {5, FotoElement::Art::kreis, {{0.5, 0.2}, {0.6, 0.3}}},
            {6, FotoElement::Art::verpixeln, {{0.65, 0.2}, {0.75, 0.3}}},
            {7, FotoElement::Art::weichzeichnen, {{0.8, 0.2}, {0.9, 0.3}}},
        };
        for (const auto& z : zuege) {
            QVERIFY(tippen(QStringLiteral("fotoedit-modus-") + schluessel[z.modus]));
            QCOMPARE(int(m_editor->zeichenModus()), z.modus);
            QVERIFY(
                fenster().finde<QAbstractButton>(QStringLiteral("fotoedit-modus-") + schluessel[z.modus])->isChecked());
            const qsizetype n = m_editor->entwurf().elemente.size();
            ziehen(z.zug);
            QCOMPARE(m_editor->entwurf().elemente.size(), n + 1);
            const FotoElement& e = m_editor->entwurf().elemente.last();
            QCOMPARE(e.art, z.art);
            QCOMPARE(e.punkte.first(), leinwand->zuFoto(leinwand->vomFoto(z.zug.first()).toPoint()));
        }
        const FotoElement rechteck = m_editor->entwurf().elemente[3];
        QVERIFY(rechteck.fuellung);
        QCOMPARE(rechteck.deckkraft, 0.5);
        QCOMPARE(rechteck.linienstaerke, 0.03);
        // Move and zoom: the wheel enlarges, a drag moves the photo, nothing is drawn.
        QVERIFY(tippen(QStringLiteral("fotoedit-modus-zoomen")));
        const qsizetype vorZoom = m_editor->entwurf().elemente.size();
        const QPointF mitte = leinwand->rect().center();
        QWheelEvent rad(mitte, leinwand->mapToGlobal(mitte), {}, QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase,
                        false);
        QCoreApplication::sendEvent(leinwand, &rad);
        QVERIFY(leinwand->zoom() > 1.2);
        const QRectF gross = leinwand->bildFlaeche();
        QTest::mousePress(leinwand, Qt::LeftButton, {}, mitte.toPoint());
        QTest::mouseMove(leinwand, mitte.toPoint() + QPoint(40, 0));
        QTest::mouseRelease(leinwand, Qt::LeftButton, {}, mitte.toPoint() + QPoint(40, 0));
        QVERIFY(leinwand->bildFlaeche().x() > gross.x() + 30);
        QCOMPARE(m_editor->entwurf().elemente.size(), vorZoom);
        bildSpeichern(m_nav.get(), QStringLiteral("fotoeditor-zeichnen-zoom.png"));
        leinwand->zoomZuruecksetzen();
        // The eraser cuts the freehand stroke in two where it went through.
        QVERIFY(tippen(QStringLiteral("fotoedit-modus-radierer")));
        QCOMPARE(m_editor->zeichenModus(), FotoZeichenModus::radierer);
        ziehen({{0.5, 0.06}, {0.5, 0.14}});
        int striche = 0;
        for (const FotoElement& e : m_editor->entwurf().elemente)
            striche += e.art == FotoElement::Art::strich;
        QCOMPARE(striche, 2);
        QTRY_VERIFY_WITH_TIMEOUT(!weissAn({0.5, 0.1}) && weissAn({0.3, 0.1}) && weissAn({0.7, 0.1}), echteGrenzeMs);
        // The tool's own undo and redo.
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-zeichnen-rueckgaengig")));
        QCOMPARE(m_editor->entwurf().elemente[0], strich);
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-zeichnen-wiederholen")));
        QCOMPARE(m_editor->entwurf().elemente.size(), 8);
        const FotoBearbeitung entwurf = m_editor->entwurf();
        // Done: one step of the history, and the capture shows it.
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-zeichnen-fertig")));
        QCOMPARE(m_editor->werkzeug(), FotoEditorAnsicht::Werkzeug::keins);
        QCOMPARE(m_editor->zeiger(), 1);
        QCOMPARE(m_editor->verlauf()->aktuell(), entwurf);
        auto lauf = m_editor->erfassen();
        const QImage aus = lesen(abwarten(std::move(lauf)));
        QCOMPARE(aus.size(), QSize(400, 200));
        QVERIFY(aus.pixelColor(120, 40).green() > 200);
        QVERIFY(aus.pixelColor(200, 40).green() < 100);
        // The filled circle in half-opaque red on the blue half: both mixed.
        const QColor halb = aus.pixelColor(220, 100);
        QVERIFY2(halb.red() > 90 && halb.blue() > 110 && halb.blue() < 200, qPrintable(halb.name()));
        // Undone: the capture is the original again.
        m_editor->rueckgaengig();
        auto original = m_editor->erfassen();
        QCOMPARE(abwarten(std::move(original)), testFoto());
        m_editor->wiederholen();
        QCOMPARE(m_editor->verlauf()->aktuell().elemente.size(), 8);
        // Back drops a drawing.
        m_editor->zeichnenOeffnen();
        QCOMPARE(m_editor->zeichenModus(), FotoZeichenModus::freihand);
        ziehen({{0.2, 0.4}, {0.4, 0.4}});
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-zeichnen-zurueck")));
        QCOMPARE(m_editor->zeiger(), 1);
        QCOMPARE(m_editor->verlauf()->aktuell(), entwurf);
    }

    void platzierteZeichnungBearbeiten()
    {
        oeffnen();
        auto* leinwand = fenster().finde<FotoLeinwand>(QStringLiteral("fotoedit-leinwand"));
        vorschauAbwarten(QSize(400, 200));
        m_editor->zeichnenOeffnen();
        QTest::mousePress(leinwand, Qt::LeftButton, {}, leinwand->vomFoto({0.2, 0.25}).toPoint());
        QTest::mouseMove(leinwand, leinwand->vomFoto({0.5, 0.25}).toPoint());
        QTest::mouseRelease(leinwand, Qt::LeftButton, {}, leinwand->vomFoto({0.8, 0.25}).toPoint());
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-zeichnen-fertig")));
        QCOMPARE(m_editor->zeiger(), 1);
        // Outside the tools a tap picks the stroke; its frame carries the three buttons.
        QTest::mouseClick(leinwand, Qt::LeftButton, {}, leinwand->vomFoto({0.5, 0.25}).toPoint());
        QCOMPARE(m_editor->auswahl(), 0);
        QCOMPARE(fenster().finde(QStringLiteral("fotoedit-element-entfernen"))->toolTip(), QStringLiteral("Entfernen"));
        QCOMPARE(fenster().finde(QStringLiteral("fotoedit-element-bearbeiten"))->toolTip(),
                 QStringLiteral("Bearbeiten"));
        QCOMPARE(fenster().finde(QStringLiteral("fotoedit-element-drehen"))->toolTip(),
                 QStringLiteral("Drehen und skalieren"));
        // Edit: the drawing tool with the stroke's pen; a colour changes the stroke.
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-element-bearbeiten")));
        QCOMPARE(m_editor->werkzeug(), FotoEditorAnsicht::Werkzeug::zeichnen);
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-farbe")));
        QVERIFY(tippen(QStringLiteral("fotoedit-farbe-7")));
        QCOMPARE(m_editor->entwurf().elemente.size(), 1);
        QCOMPARE(m_editor->entwurf().elemente[0].farbe, QColor(0x21, 0x96, 0xf3));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-zeichnen-fertig")));
        QCOMPARE(m_editor->zeiger(), 2);
        QCOMPARE(m_editor->verlauf()->aktuell().elemente[0].farbe, QColor(0x21, 0x96, 0xf3));
        // Removed by its button; undo brings it back.
        QTest::mouseClick(leinwand, Qt::LeftButton, {}, leinwand->vomFoto({0.5, 0.25}).toPoint());
        QCOMPARE(m_editor->auswahl(), 0);
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-element-entfernen")));
        QCOMPARE(m_editor->zeiger(), 3);
        QVERIFY(m_editor->verlauf()->aktuell().elemente.isEmpty());
        QCOMPARE(m_editor->auswahl(), -1);
        QVERIFY(!fenster().sichtbar(QStringLiteral("fotoedit-element-entfernen")));
        m_editor->rueckgaengig();
        QCOMPARE(m_editor->verlauf()->aktuell().elemente.size(), 1);
        // A tap beside every item picks none.
        QTest::mouseClick(leinwand, Qt::LeftButton, {}, leinwand->vomFoto({0.5, 0.45}).toPoint());
        QCOMPARE(m_editor->auswahl(), -1);
    }

    void text()
    {
        oeffnen();
        auto* leinwand = fenster().finde<FotoLeinwand>(QStringLiteral("fotoedit-leinwand"));
        vorschauAbwarten(QSize(400, 200));
        m_editor->textOeffnen();
        QCOMPARE(m_editor->werkzeug(), FotoEditorAnsicht::Werkzeug::text);
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-text-titel"))), QStringLiteral("Text"));
        auto* eingabe = fenster().finde<QPlainTextEdit>(QStringLiteral("fotoedit-text-eingabe"));
        QCOMPARE(eingabe->placeholderText(), QStringLiteral("Text eingeben"));
        QVERIFY(eingabe->hasFocus());
        for (const char* k : {"fotoedit-text-ausrichten", "fotoedit-schriftgroesse", "fotoedit-hintergrund"})
            QVERIFY2(fenster().sichtbar(QLatin1String(k)), k);
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-text-ausrichten"))),
                 QStringLiteral("Text ausrichten"));
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-schriftgroesse"))),
                 QStringLiteral("Schriftgr\u00f6\u00dfe"));
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("fotoedit-hintergrund"))), QStringLiteral("Hintergrund"));
        // Nothing typed: nothing placed.
        QVERIFY(m_editor->entwurf().elemente.isEmpty());
        QTest::keyClicks(eingabe, QStringLiteral("Hallo"));
        QCOMPARE(m_editor->entwurf().elemente.size(), 1);
        FotoElement e = m_editor->entwurf().elemente[0];
        QCOMPARE(e.art, FotoElement::Art::text);
        QCOMPARE(e.text, QStringLiteral("Hallo"));
        // New text starts in the middle of the photo.
        QCOMPARE(e.mitte, QPointF(0.5, 0.25));
        QCOMPARE(e.ausrichtung, int(FotoElement::mittig));
        // Alignment: right, left, centred again.
        auto* ausrichten = fenster().finde<DunklerKnopf>(QStringLiteral("fotoedit-text-ausrichten"));
        const QList<std::pair<int, QString>> folge = {{FotoElement::rechts, QStringLiteral("format_align_right")},
                                                      {FotoElement::links, QStringLiteral("format_align_left")},
                                                      {FotoElement::mittig, QStringLiteral("format_align_center")}};
        for (const auto& [a, icon] : folge) {
            QVERIFY(fenster().klicken(ausrichten));
            QCOMPARE(m_editor->entwurf().elemente[0].ausrichtung, a);
            QCOMPARE(ausrichten->iconName(), icon);
            QVERIFY(MaterialIcons::bekannt(icon));
        }
        // Font size.
        QVERIFY(!fenster().sichtbar(QStringLiteral("fotoedit-schriftgroesse-regler")));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-schriftgroesse")));
        QVERIFY(fenster().sichtbar(QStringLiteral("fotoedit-schriftgroesse-regler")));
        const double hoehe = elementUmriss(m_editor->entwurf().elemente[0]).height();
        regler(QStringLiteral("fotoedit-schriftgroesse-regler"))->setValue(12);
        QCOMPARE(m_editor->entwurf().elemente[0].schriftgroesse, 0.12);
        QVERIFY(elementUmriss(m_editor->entwurf().elemente[0]).height() > 1.9 * hoehe);
        // Background: half, full, none, full.
        auto* hintergrund = fenster().finde<DunklerKnopf>(QStringLiteral("fotoedit-hintergrund"));
        for (int h : {FotoElement::halb, FotoElement::voll, FotoElement::ohne, FotoElement::halb, FotoElement::voll}) {
            QVERIFY(fenster().klicken(hintergrund));
            QCOMPARE(m_editor->entwurf().elemente[0].hintergrund, h);
            QVERIFY(MaterialIcons::bekannt(hintergrund->iconName()));
        }
        // Colour: yellow.
        QVERIFY(tippen(QStringLiteral("fotoedit-textfarbe-5")));
        QCOMPARE(m_editor->entwurf().elemente[0].farbe, QColor(0xff, 0xeb, 0x3b));
        // The preview shows the yellow box.
        const QRectF vorschauKasten = elementUmriss(m_editor->entwurf().elemente[0]);
        const QPoint rand = QPointF(vorschauKasten.left() * 400 + 3, vorschauKasten.center().y() * 400).toPoint();
        QTRY_COMPARE_WITH_TIMEOUT(m_editor->vorschau().pixelColor(rand), QColor(0xff, 0xeb, 0x3b), echteGrenzeMs);
        bildSpeichern(m_nav.get(), QStringLiteral("fotoeditor-text.png"));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-text-fertig")));
        QCOMPARE(m_editor->zeiger(), 1);
        e = m_editor->verlauf()->aktuell().elemente[0];
        // The capture: a yellow box in the middle.
        const QRectF kasten = elementUmriss(e);
        auto erfassen = [this] {
            auto lauf = m_editor->erfassen();
            return lesen(abwarten(std::move(lauf)));
        };
        QImage aus = erfassen();
        const QColor gelb = aus.pixelColor(QPointF(kasten.left() * 400 + 3, kasten.center().y() * 400).toPoint());
        QVERIFY2(gelb.red() > 220 && gelb.green() > 200 && gelb.blue() < 100, qPrintable(gelb.name()));

        // Picked on the photo: moved by a drag.
        QTRY_VERIFY_WITH_TIMEOUT(m_editor->vorschau().size() == QSize(400, 200), echteGrenzeMs);
        const QPoint mitte = leinwand->vomFoto(e.mitte).toPoint();
        QTest::mouseClick(leinwand, Qt::LeftButton, {}, mitte);
        QCOMPARE(m_editor->auswahl(), 0);
        QVERIFY(fenster().sichtbar(QStringLiteral("fotoedit-element-drehen")));
        bildSpeichern(m_nav.get(), QStringLiteral("fotoeditor-auswahl.png"));
        const QPoint weg(-60, 20);
        QTest::mousePress(leinwand, Qt::LeftButton, {}, mitte);
        QTest::mouseMove(leinwand, mitte + weg / 2);
        QTest::mouseMove(leinwand, mitte + weg);
        QTest::mouseRelease(leinwand, Qt::LeftButton, {}, mitte + weg);
        QCOMPARE(m_editor->zeiger(), 2);
        const QPointF neueMitte = m_editor->verlauf()->aktuell().elemente[0].mitte;
        QVERIFY(std::abs(leinwand->vomFoto(neueMitte).x() - (mitte.x() + weg.x())) < 2);
        QVERIFY(std::abs(leinwand->vomFoto(neueMitte).y() - (mitte.y() + weg.y())) < 2);
        // The handle turns and scales about the centre: a quarter turn at 1.3 times the distance.
        auto* griff = fenster().finde(QStringLiteral("fotoedit-element-drehen"));
        const QPointF c = leinwand->vomFoto(neueMitte);
        const QPoint von = griff->geometry().center();
        const QPointF d = QPointF(von) - c;
        const QPoint nach = (c + QPointF(-d.y(), d.x()) * 1.3).toPoint();
        QTest::mousePress(griff, Qt::LeftButton, {}, griff->rect().center());
        QTest::mouseMove(griff, griff->mapFrom(leinwand, (QPointF(von) + QPointF(nach)) / 2).toPoint());
        QTest::mouseMove(griff, griff->mapFrom(leinwand, nach));
        QTest::mouseRelease(griff, Qt::LeftButton, {}, griff->mapFrom(leinwand, nach));
        QCOMPARE(m_editor->zeiger(), 3);
        e = m_editor->verlauf()->aktuell().elemente[0];
        QVERIFY2(std::abs(e.drehung - 90) < 3, qPrintable(QString::number(e.drehung)));
        QVERIFY2(std::abs(e.skalierung - 1.3) < 0.08, qPrintable(QString::number(e.skalierung)));
        // The capture: the turned box stands upright now, yellow at its top.
        const QRectF stehend = elementRahmen(e).boundingRect();
        QVERIFY(stehend.height() > stehend.width());
        aus = erfassen();
        const QPoint oben = (QPointF(e.mitte.x(), stehend.top() + 0.01) * 400).toPoint();
        QVERIFY2(aus.pixelColor(oben).red() > 220 && aus.pixelColor(oben).blue() < 100,
                 qPrintable(aus.pixelColor(oben).name()));
        // Edit: the text tool with the text; changed, it keeps its place, turn and scale.
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-element-bearbeiten")));
        QCOMPARE(m_editor->werkzeug(), FotoEditorAnsicht::Werkzeug::text);
        QCOMPARE(eingabe->toPlainText(), QStringLiteral("Hallo"));
        QTest::keyClicks(eingabe, QStringLiteral(" Welt"));
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-text-fertig")));
        QCOMPARE(m_editor->zeiger(), 4);
        QCOMPARE(m_editor->verlauf()->aktuell().elemente.size(), 1);
        const FotoElement bearbeitet = m_editor->verlauf()->aktuell().elemente[0];
        QCOMPARE(bearbeitet.text, QStringLiteral("Hallo Welt"));
        QCOMPARE(bearbeitet.mitte, e.mitte);
        QCOMPARE(bearbeitet.drehung, e.drehung);
        QCOMPARE(bearbeitet.skalierung, e.skalierung);
        // Emptied in the text tool: the text goes.
        QTest::mouseClick(leinwand, Qt::LeftButton, {}, leinwand->vomFoto(bearbeitet.mitte).toPoint());
        QCOMPARE(m_editor->auswahl(), 0);
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-element-bearbeiten")));
        eingabe->clear();
        QVERIFY(m_editor->entwurf().elemente.isEmpty());
        QVERIFY(fenster().klicken(QStringLiteral("fotoedit-text-zurueck")));
        QCOMPARE(m_editor->verlauf()->aktuell().elemente.size(), 1);
        // Every step undone: the original bytes.
        while (m_editor->kannRueckgaengig())
            m_editor->rueckgaengig();
        auto original = m_editor->erfassen();
        QCOMPARE(abwarten(std::move(original)), testFoto());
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
