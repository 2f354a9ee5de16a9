#pragma once

#include <QGraphicsEffect>

namespace norvana {

// Draws its widget with an opacity and a shift, as one image (so children
// fade together). Used while a widget animates in or out, then removed.
class Erscheinen : public QGraphicsEffect
{
    Q_OBJECT
public:
    explicit Erscheinen(QObject* parent = nullptr) : QGraphicsEffect(parent) {}

    void setDeckkraft(double d);
    double deckkraft() const { return m_deckkraft; }
    void setVersatz(QPointF v);
    QPointF versatz() const { return m_versatz; }

    QRectF boundingRectFor(const QRectF& r) const override;

protected:
    void draw(QPainter* p) override;

private:
    double m_deckkraft = 1;
    QPointF m_versatz;
};

} // namespace norvana
