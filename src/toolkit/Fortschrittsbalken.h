#pragma once

#include "utils/FarbRolle.h"

#include <QWidget>
#include <optional>

namespace norvana {

class Zeitgeber;

// A Material linear progress indicator, 4 high: a value from 0 to 1, or
// running (indeterminate) while no value is set.
class Fortschrittsbalken : public QWidget
{
    Q_OBJECT
public:
    explicit Fortschrittsbalken(QWidget* parent = nullptr);

    void setWert(double wert); // 0..1
    void setUnbestimmt();
    std::optional<double> wert() const { return m_wert; }
    void setFarben(FarbRolle balken, FarbRolle spur = {});
    QColor balkenFarbe() const;
    QColor spurFarbe() const;

    QSize sizeHint() const override { return {200, 4}; }
    QSize minimumSizeHint() const override { return {16, 4}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void taktPruefen();
    std::optional<double> m_wert;
    FarbRolle m_balken;
    FarbRolle m_spur;
    Zeitgeber* m_takt;
};

} // namespace norvana
