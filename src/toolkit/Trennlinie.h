#pragma once

#include "utils/FarbRolle.h"

#include <QWidget>

namespace norvana {

// A divider: one line in the theme's divider colour, with optional insets.
class Trennlinie : public QWidget
{
    Q_OBJECT
public:
    explicit Trennlinie(Qt::Orientation richtung = Qt::Horizontal, QWidget* parent = nullptr);

    void setEinzug(int anfang, int ende = 0);
    void setFarbe(FarbRolle farbe);
    QColor farbe() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Qt::Orientation m_richtung;
    int m_anfang = 0;
    int m_ende = 0;
    FarbRolle m_farbe = &AppColors::border;
};

} // namespace norvana
