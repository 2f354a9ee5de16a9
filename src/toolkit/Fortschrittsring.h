#pragma once

#include "utils/FarbRolle.h"

#include <QWidget>
#include <optional>

namespace norvana {

class Zeitgeber;

// A Material circular progress indicator: a value from 0 to 1 on a track, or
// a turning arc (indeterminate) while no value is set.
class Fortschrittsring : public QWidget
{
    Q_OBJECT
public:
    explicit Fortschrittsring(int durchmesser = 40, QWidget* parent = nullptr);

    void setWert(double wert);
    void setUnbestimmt();
    std::optional<double> wert() const { return m_wert; }
    void setStrich(double breite);
    void setFarbe(FarbRolle farbe);
    QColor farbe() const;

    QSize sizeHint() const override { return {m_durchmesser, m_durchmesser}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void taktPruefen();
    int m_durchmesser;
    double m_strich = 4;
    std::optional<double> m_wert;
    FarbRolle m_farbe;
    Zeitgeber* m_takt;
};

} // namespace norvana
