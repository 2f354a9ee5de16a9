#pragma once

#include "utils/FarbRolle.h"
#include "utils/Schatten.h"

#include <QWidget>

class QVBoxLayout;

namespace norvana {

// A speech bubble: a rounded box whose upper corner on the speaker's side
// (the line start) is nearly square, with a soft shadow. Holds a column.
class Sprechblase : public QWidget
{
    Q_OBJECT
public:
    Sprechblase(FarbRolle fuellung, double radius = 14, double spitze = 4, QWidget* parent = nullptr);

    QVBoxLayout* inhalt() const { return m_inhalt; }
    void setFuellung(FarbRolle fuellung);
    void setSchatten(QList<Schatten> schatten);
    QColor fuellung() const { return m_fuellung.farbe(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRectF blase() const;
    QVBoxLayout* m_inhalt;
    FarbRolle m_fuellung;
    double m_radius;
    double m_spitze;
    QList<Schatten> m_schatten;
};

} // namespace norvana
