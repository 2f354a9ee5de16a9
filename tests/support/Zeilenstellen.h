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

inline QList<qreal> stellenRechtsNachLinks(const QString& zeile)
{
    QTextLayout layout(zeile, QGuiApplication::font());
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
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

} // namespace norvana::test
