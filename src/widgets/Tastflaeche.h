#pragma once

#include "utils/FarbRolle.h"
#include "utils/Schatten.h"

#include <QAbstractButton>

class QBoxLayout;

namespace norvana {

// A tappable rounded box that holds its own content (icons, lines of text):
// the large buttons, tiles and call cards of the public screens. Fill, border
// and shadow are colour roles, so a theme switch needs no code; hover, press
// and keyboard focus get a light layer.
class Tastflaeche : public QAbstractButton
{
    Q_OBJECT
public:
    explicit Tastflaeche(Qt::Orientation richtung = Qt::Horizontal, QWidget* parent = nullptr);

    QBoxLayout* inhalt() const { return m_inhalt; }
    void setFarben(FarbRolle fuellung, FarbRolle rand = {}, double randBreite = 0);
    void setRadius(double radius);
    void setInnenabstand(int waagrecht, int senkrecht);
    void setSchatten(QList<Schatten> schatten);
    // Colour of the hover and press layer (default white on dark, black on light fills).
    void setSchicht(FarbRolle farbe);
    // Only a box for its content: no hover, no focus, taps do nothing.
    void setNurFlaeche(bool ja);
    bool nurFlaeche() const { return m_nurFlaeche; }

    QColor fuellung() const { return m_fuellung.farbe(); }
    QColor rand() const { return m_rand.farbe(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int w) const override;

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QRectF flaeche() const;
    void raenderSetzen();

    QBoxLayout* m_inhalt;
    FarbRolle m_fuellung;
    FarbRolle m_rand;
    FarbRolle m_schicht;
    double m_randBreite = 0;
    double m_radius = 16;
    int m_innenW = 16;
    int m_innenS = 12;
    QList<Schatten> m_schatten;
    bool m_ueber = false;
    bool m_nurFlaeche = false;
};

} // namespace norvana
