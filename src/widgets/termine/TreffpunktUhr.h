#pragma once

#include "models/termine/Termin.h"

#include <QColor>
#include <QDateTime>
#include <QWidget>
#include <optional>

class QPainter;

namespace norvana {

// The ring of the meeting clock: the whole circle in the track colour, then
// the arc from the top clockwise over the fraction (clamped to 0.02..1.0, so
// that a clock at 60 minutes still shows a short arc), with round caps.
struct TreffpunktRingMaler
{
    double anteil = 0;
    QColor bogen;
    QColor spur;

    static double begrenzt(double anteil);
    // The arc in Qt's angles (1/16 degree): start at the top, negative span = clockwise.
    int startWinkel() const { return 90 * 16; }
    int spannWinkel() const;
    // Stroke width 0.09 of the canvas width.
    void malen(QPainter& p, const QSizeF& flaeche) const;
    bool neuMalen(const TreffpunktRingMaler& alt) const;
};

// Minutes to the meeting in a ring during the last hour before it (and up to
// 118 s after it, showing 0); otherwise the icon of the meeting kind on a
// filled circle. Square of the given edge length.
class TreffpunktUhr : public QWidget
{
    Q_OBJECT
public:
    TreffpunktUhr(const Termin& termin, const QDateTime& jetzt, double groesse, QWidget* parent = nullptr);

    // The ring's minutes; none while the icon shows.
    std::optional<qint64> minuten() const { return m_minuten; }
    bool zeigtRing() const { return m_minuten.has_value(); }
    // Material name of the icon; empty while the ring shows.
    QString icon() const;
    TreffpunktRingMaler ring() const;
    double groesse() const { return m_groesse; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::optional<int> m_nummer;
    std::optional<qint64> m_minuten;
    double m_groesse;
};

} // namespace norvana
