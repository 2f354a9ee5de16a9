#pragma once

#include "utils/FarbRolle.h"

#include <QPointF>
#include <QPointer>
#include <QWidget>

class QPainter;

namespace norvana {

class Animation;

// The guide persona's figure: one Material glyph. The persona's own glyph
// (accessible_forward) is drawn mirrored, so that the figure faces and moves
// to the left; any other glyph is drawn as it is.
class KelmoNachLinks : public QWidget
{
    Q_OBJECT
public:
    static inline const QString figur = QStringLiteral("accessible_forward");

    KelmoNachLinks(const QString& icon, double groesse, FarbRolle farbe, const QString& semanticLabel = {},
                   QWidget* parent = nullptr);

    QString icon() const { return m_icon; }
    FarbRolle farbe() const { return m_farbe; }
    bool gespiegelt() const { return m_icon == figur; }
    // A new glyph (and colour), cross-fading from the old one over ueberblendenMs.
    void setIcon(const QString& icon, FarbRolle farbe, int ueberblendenMs = 0);
    // Where a point of the widget lies on the glyph as drawn unmirrored
    // (taps are mirrored with the drawing).
    QPointF aufGlyphe(QPointF punkt) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void glyphMalen(QPainter& p, const QString& icon, const QColor& farbe, double deckkraft) const;

    QString m_icon;
    double m_groesse;
    FarbRolle m_farbe;
    QString m_altIcon;
    FarbRolle m_altFarbe;
    double m_ueberblendung = 1; // 1: only the new glyph
    QPointer<Animation> m_animation;
};

} // namespace norvana
