#pragma once

#include <QColor>
#include <QLabel>

namespace norvana {

// One line of text at its own size, made smaller when the width does not
// hold it (numbers and codes that must stay whole).
class EinpassLabel : public QLabel
{
public:
    explicit EinpassLabel(QWidget* parent = nullptr);

    void setFarbe(const QColor& farbe)
    {
        m_farbe = farbe;
        update();
    }
    // Extra space between the letters, in parts of the font size.
    void setSperrung(double anteil)
    {
        m_sperrung = anteil;
        updateGeometry();
        update();
    }
    // The point size it draws with at its present width.
    double passendeGroesse() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QFont schriftMit(double pixel) const;
    QColor m_farbe = Qt::black;
    double m_sperrung = 0;
};

// The status pill of the card: a translucent white capsule with a glowing
// light-green dot before its one line of text.
class CheckinPille : public QLabel
{
public:
    explicit CheckinPille(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
};

// A rounded box painted in two colours (fill and border).
class CheckinBox : public QWidget
{
public:
    explicit CheckinBox(QWidget* parent = nullptr, double radius = 18);

    void setFarben(const QColor& fuellung, const QColor& rand);
    QColor fuellung() const { return m_fuellung; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_fuellung;
    QColor m_rand;
    double m_radius;
};

// A small filled disc (status dots).
class CheckinPunkt : public QWidget
{
public:
    CheckinPunkt(int durchmesser, QWidget* parent = nullptr);
    void setFarbe(const QColor& farbe)
    {
        m_farbe = farbe;
        update();
    }
    QColor farbe() const { return m_farbe; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_farbe;
};

} // namespace norvana
