#pragma once

#include "utils/FarbRolle.h"

#include <QWidget>

namespace norvana {

class Icon;

// A rounded square holding one icon, filled with a colour at some opacity
// (the leading mark of headers, tiles and action rows). Colours are roles
// read at paint time.
class IconFeld : public QWidget
{
    Q_OBJECT
public:
    IconFeld(const QString& icon, int seite, double iconGroesse, double radius, FarbRolle fuellung, double deckkraft,
             FarbRolle iconFarbe, QWidget* parent = nullptr);

    void setFarben(FarbRolle fuellung, double deckkraft, FarbRolle iconFarbe);
    void setIconName(const QString& name);
    QColor fuellung() const;
    Icon* icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Icon* m_icon;
    double m_radius;
    FarbRolle m_fuellung;
    double m_deckkraft;
};

} // namespace norvana
