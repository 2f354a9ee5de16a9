#pragma once

#include "utils/fotoeditor/FotoElemente.h"

#include <QImage>
#include <QRectF>
#include <QWidget>

namespace norvana {

class DunklerKnopf;

// Shows the photo as the editor renders it, fitted into the free space on
// black. In crop mode it shows the whole turned photo with the crop frame,
// whose corners and inside the member drags. In drawing mode a drag draws
// (or, in the move and zoom mode, moves the enlarged photo); in selection
// mode a tap picks a placed item, a drag moves it, and its frame carries the
// remove and edit buttons and the turn-and-scale handle.
class FotoLeinwand : public QWidget
{
    Q_OBJECT
public:
    enum class Eingabe { keine, zuschneiden, zeichnen, auswahl };

    explicit FotoLeinwand(QWidget* parent = nullptr);

    void setBild(const QImage& bild);
    const QImage& bild() const { return m_bild; }
    // Shown while there is no picture yet.
    void setHinweis(const QString& text);

    // Crop mode: the frame in fractions of the picture, and its fixed ratio
    // (width : height of the frame in pixels; 0 or below: free).
    void setZuschnitt(bool an, QRectF rahmen = {0, 0, 1, 1}, double verhaeltnis = -1);
    QRectF zuschnitt() const { return m_rahmen; }

    Eingabe eingabe() const { return m_eingabe; }
    // Drawing (crop mode is set by setZuschnitt) or selection; none ends both.
    void setEingabe(Eingabe e);
    void setZeichnen(FotoZeichenModus modus, const FotoStift& stift, double radiererBreite);
    FotoZeichenModus modus() const { return m_modus; }
    // The placed items of the snapshot shown and the one picked (-1: none).
    void setElemente(const QList<FotoElement>& elemente, int auswahl);
    // With the buttons of the picked item (selection mode) or only its frame.
    void setAuswahlKnoepfe(bool an);
    // The tooltips of those buttons: remove, edit, turn and scale.
    void setKnopfTexte(const QString& entfernen, const QString& bearbeiten, const QString& drehen);

    // Where the picture is drawn now (with the zoom of the move and zoom mode).
    QRectF bildFlaeche() const;
    // Between the widget and the items' coordinates (fractions of the photo's width).
    QPointF zuFoto(QPointF aufSchirm) const;
    QPointF vomFoto(QPointF aufFoto) const;
    double zoom() const { return m_zoom; }
    void zoomZuruecksetzen();

signals:
    // The member dragged the frame.
    void zuschnittGezogen(QRectF rahmen);
    // A drag of the drawing tool ended, in the items' coordinates.
    void gezeichnet(QList<QPointF> punkte);
    // A tap picked an item (-1: beside every item).
    void ausgewaehlt(int index);
    // The picked item dragged by that much so far; fertig when the drag ended.
    void verschoben(int index, QPointF versatz, bool fertig);
    // The handle dragged: the item's turn (degrees) and scale now.
    void gedreht(int index, double drehung, double skalierung, bool fertig);
    void entfernenGetippt(int index);
    void bearbeitenGetippt(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QRectF rahmenAufSchirm() const;
    QPolygonF auswahlAufSchirm() const;
    void knoepfeSetzen();
    void zugMalen(QPainter& p) const;
    void griffGedrueckt(QPointF aufLeinwand);
    void griffGezogen(QPointF aufLeinwand, bool fertig);
    void zoomen(double faktor, QPointF um);
    void versatzBegrenzen();

    QImage m_bild;
    QString m_hinweis;
    Eingabe m_eingabe = Eingabe::keine;
    bool m_zuschneiden = false;
    QRectF m_rahmen{0, 0, 1, 1};
    double m_verhaeltnis = -1;
    // -1: nothing dragged; 0..3 a corner (top left, top right, bottom right, bottom left); 4 the whole frame.
    int m_griff = -1;
    QPointF m_start;
    QRectF m_startRahmen;

    // Drawing.
    FotoZeichenModus m_modus = FotoZeichenModus::freihand;
    FotoStift m_stift;
    double m_radiererBreite = 0.03;
    QList<QPointF> m_zug;
    bool m_zieht = false;
    // The finished drag stays on screen until the rendering with it arrives.
    bool m_nachlauf = false;
    double m_zoom = 1;
    QPointF m_versatz;
    QPointF m_startVersatz;

    // Selection.
    QList<FotoElement> m_elemente;
    int m_auswahl = -1;
    bool m_auswahlKnoepfe = true;
    bool m_verschiebt = false;
    bool m_dreht = false;
    QPointF m_startFoto;
    double m_startDrehung = 0;
    double m_startSkalierung = 1;
    DunklerKnopf* m_entfernen;
    DunklerKnopf* m_bearbeiten;
    DunklerKnopf* m_drehen;
};

} // namespace norvana
