#pragma once

#include "toolkit/Tippziel.h"
#include "utils/FarbRolle.h"
#include "utils/Schatten.h"

#include <QFrame>

class QVBoxLayout;

namespace norvana {

// A card. The app styles (outlined, elevated, filled) use AppColors; start,
// tile and raised use StartFarben. The card brings its own column layout
// (inhalt()) with the padding inside the card; room for the shadow is kept
// in both themes so that a theme switch does not move anything.
class Karte : public QFrame
{
    Q_OBJECT
public:
    enum class Art { umrandet, erhoben, gefuellt, start, kachel, angehoben };

    explicit Karte(Art art = Art::umrandet, QWidget* parent = nullptr);

    QVBoxLayout* inhalt() const { return m_inhalt; }
    void setInnenabstand(int px);
    void setRadius(double r);
    double radius() const { return m_radius; }
    // Own colours instead of the style's.
    void setFarben(FarbRolle fuellung, FarbRolle rand = {});
    // Clickable cards get a hover and press layer and emit geklickt.
    void setKlickbar(bool ja);

    QColor fuellung() const;
    QColor rand() const;
    QRectF kartenRect() const;

signals:
    void geklickt();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QList<Schatten> schatten() const;
    void raenderSetzen();

    Art m_art;
    QVBoxLayout* m_inhalt;
    int m_innen = 16;
    double m_radius;
    FarbRolle m_fuellung;
    FarbRolle m_rand;
    Tippziel m_tippen{false};
    QMarginsF m_schattenRaum;
};

} // namespace norvana
