#pragma once

#include <QImage>
#include <QRectF>
#include <QWidget>

namespace norvana {

// Shows the photo as the editor renders it, fitted into the free space on
// black. In crop mode it shows the whole turned photo with the crop frame,
// whose corners and inside the member drags.
class FotoLeinwand : public QWidget
{
    Q_OBJECT
public:
    explicit FotoLeinwand(QWidget* parent = nullptr);

    void setBild(const QImage& bild);
    const QImage& bild() const { return m_bild; }
    // Shown while there is no picture yet.
    void setHinweis(const QString& text);

    // Crop mode: the frame in fractions of the picture, and its fixed ratio
    // (width : height of the frame in pixels; 0 or below: free).
    void setZuschnitt(bool an, QRectF rahmen = {0, 0, 1, 1}, double verhaeltnis = -1);
    QRectF zuschnitt() const { return m_rahmen; }
    // Where the picture is drawn now.
    QRectF bildFlaeche() const;

signals:
    // The member dragged the frame.
    void zuschnittGezogen(QRectF rahmen);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QRectF rahmenAufSchirm() const;

    QImage m_bild;
    QString m_hinweis;
    bool m_zuschneiden = false;
    QRectF m_rahmen{0, 0, 1, 1};
    double m_verhaeltnis = -1;
    // -1: nothing dragged; 0..3 a corner (top left, top right, bottom right, bottom left); 4 the whole frame.
    int m_griff = -1;
    QPointF m_start;
    QRectF m_startRahmen;
};

} // namespace norvana
