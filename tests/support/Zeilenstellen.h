#pragma once
// Where each character of a line stands when it is laid out right to left: the left edge of
// its glyphs, in pixels (a character without glyphs: -1). Tests of the visual order read it.

#include <QGlyphRun>
#include <QGuiApplication>
#include <QList>
#include <QString>
#include <QTextLayout>

#include <algorithm>

namespace norvana::test {

// The same for a line laid out in the direction a widget gives it.
inline QList<qreal> stellenInRichtung(const QString& zeile, Qt::LayoutDirection richtung)
{
    QTextLayout layout(zeile, QGuiApplication::font());
    QTextOption option;
    option.setTextDirection(richtung);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine linie = layout.createLine();
    linie.setLineWidth(100000);
    layout.endLayout();
    QList<qreal> x;
    for (int i = 0; i < zeile.size(); ++i) {
        qreal links = -1;
        for (const QGlyphRun& lauf : layout.glyphRuns(i, 1))
            for (const QPointF& p : lauf.positions())
                links = links < 0 ? p.x() : std::min(links, p.x());
        x << links;
    }
    return x;
}

inline QList<qreal> stellenRechtsNachLinks(const QString& zeile)
{
    return stellenInRichtung(zeile, Qt::RightToLeft);
}

// True when the characters of teil, where zeile holds it, stand left to right as written.
inline bool liestVonLinks(const QList<qreal>& x, const QString& zeile, const QString& teil)
{
    const qsizetype von = zeile.indexOf(teil);
    if (von < 0)
        return false;
    for (qsizetype i = von + 1; i < von + teil.size(); ++i)
        if (x[i] <= x[i - 1])
            return false;
    return true;
}

} // namespace norvana::test
