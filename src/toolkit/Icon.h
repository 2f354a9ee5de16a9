#pragma once

#include "utils/FarbRolle.h"

#include <QWidget>

namespace norvana {

// One Material icon as a widget. Without a colour role it takes the text
// colour of its palette, like a label.
class Icon : public QWidget
{
    Q_OBJECT
public:
    explicit Icon(const QString& name, double groesse = 24, FarbRolle farbe = {}, QWidget* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& name);
    double groesse() const { return m_groesse; }
    void setGroesse(double groesse);
    void setFarbe(FarbRolle farbe);
    // The colour it paints in now.
    QColor farbe() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_name;
    double m_groesse;
    FarbRolle m_farbe;
};

} // namespace norvana
