#pragma once

#include "toolkit/Typo.h"
#include "utils/FarbRolle.h"

#include <QWidget>

namespace norvana {

// A small rounded label that does nothing when clicked: a count beside a
// heading, a state, a yes/no mark. Colours are roles read at paint time, so
// a theme switch needs no code in the owner.
class Abzeichen : public QWidget
{
    Q_OBJECT
public:
    explicit Abzeichen(const QString& text, const TextStil& stil, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    // The fill (at deckkraft of its colour) and an optional one-pixel frame.
    void setFarben(FarbRolle fuellung, double deckkraft = 1.0, FarbRolle rand = {});
    void setRadius(double r);
    void setInnenabstand(int waagrecht, int senkrecht);
    // The colour of the text now.
    QColor textFarbe() const;
    QColor fuellung() const;
    QColor rand() const { return m_rand.farbe(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    QString m_text;
    FarbRolle m_fuellung;
    double m_deckkraft = 1.0;
    FarbRolle m_rand;
    double m_radius = 6;
    int m_waagrecht = 8;
    int m_senkrecht = 2;
};

} // namespace norvana
