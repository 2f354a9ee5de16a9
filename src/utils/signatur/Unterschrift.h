#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <optional>

namespace norvana {

// A recorded point of a signature, in logical pixels from the pad's top-left corner.
struct UnterschriftPunkt
{
    QPointF ort;
    // A stroke starts here; otherwise the point continues the stroke before it.
    bool start = true;

    bool operator==(const UnterschriftPunkt&) const = default;
};

// The frame of a drawing (W x H, 3 pixels of margin all round) and its
// strokes thinned and moved into it, as the SVG and the PNG show them.
struct UnterschriftRahmen
{
    qint64 breite = 0;
    qint64 hoehe = 0;
    QList<QList<QPointF>> striche;
};

// What a signature pad records from one pointer at a time, and its SVG form,
// which the server stores and places as it is.
class UnterschriftZeichnung
{
public:
    // The pen of the screen and of the SVG.
    static constexpr double stiftBreite = 3.0;

    void druecken(int zeiger, QPointF ort, QSizeF flaeche);
    void bewegen(int zeiger, QPointF ort, QSizeF flaeche);
    void loslassen(int zeiger, QPointF ort, QSizeF flaeche);
    void leeren();

    bool leer() const { return m_punkte.isEmpty(); }
    const QList<UnterschriftPunkt>& punkte() const { return m_punkte; }
    // The SVG text; none for an empty drawing.
    std::optional<QString> svg() const { return svg(m_punkte); }
    static std::optional<QString> svg(const QList<UnterschriftPunkt>& punkte);
    // W x H; none for an empty drawing.
    std::optional<QSize> groesse() const;
    // W x H pixels, transparent, the strokes in black; none for an empty drawing.
    std::optional<QByteArray> png() const { return png(m_punkte); }
    static std::optional<QByteArray> png(const QList<UnterschriftPunkt>& punkte);
    static std::optional<UnterschriftRahmen> rahmen(const QList<UnterschriftPunkt>& punkte);

private:
    // Only a point strictly inside the surface counts; one outside lifts the pen.
    bool aufnehmen(QPointF ort, bool start, QSizeF flaeche);

    QList<UnterschriftPunkt> m_punkte;
    // Kept after every stroke; nothing here undoes with them.
    QList<QList<UnterschriftPunkt>> m_staende;
    std::optional<int> m_zeiger;
    bool m_draussen = false;
};

} // namespace norvana
