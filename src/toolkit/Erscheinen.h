#pragma once

#include <QGraphicsEffect>
#include <QPixmap>
#include <QPointer>

class QWidget;

namespace norvana {

// Draws its widget with an opacity and a shift, as one image (so children
// fade together). Used while a widget animates in or out, then removed.
class Erscheinen : public QGraphicsEffect
{
    Q_OBJECT
public:
    // The widget the effect is set on: its picture is drawn strip by strip
    // through one small pixmap that every strip and frame reuses.
    explicit Erscheinen(QWidget* ziel);

    void setDeckkraft(double d);
    double deckkraft() const { return m_deckkraft; }
    void setVersatz(QPointF v);
    QPointF versatz() const { return m_versatz; }

    QRectF boundingRectFor(const QRectF& r) const override;

protected:
    void draw(QPainter* p) override;

private:
    QPointer<QWidget> m_ziel;
    QPixmap m_bild;
    double m_deckkraft = 1;
    QPointF m_versatz;
};

} // namespace norvana
