#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace norvana::test {

// Whether a dialog shown on window has its four corners cut round: each
// corner pixel shows what lies beside the dialog (the dimmed page), while a
// pixel a radius in along the edge shows the dialog. Empty when they are;
// else which corner is square.
inline QString eckigeEcke(QWidget* fenster, QWidget* dialog, int radius = 16)
{
    const QImage bild = fenster->grab().toImage();
    const qreal dpr = bild.devicePixelRatio();
    auto pixel = [&](QPoint p) { return bild.pixelColor(QPoint(int(p.x() * dpr), int(p.y() * dpr))); };
    const QRect r(dialog->mapTo(fenster, QPoint(0, 0)), dialog->size());
    struct Ecke
    {
        const char* name;
        QPoint ecke;
        QPoint daneben;
        QPoint innen;
    };
    const Ecke ecken[] = {
        {"top left", r.topLeft() + QPoint(1, 1), r.topLeft() + QPoint(-4, 1), r.topLeft() + QPoint(radius + 2, 1)},
        {"top right", r.topRight() + QPoint(-1, 1), r.topRight() + QPoint(4, 1), r.topRight() + QPoint(-radius - 2, 1)},
        {"bottom left", r.bottomLeft() + QPoint(1, -1), r.bottomLeft() + QPoint(-4, -1),
         r.bottomLeft() + QPoint(radius + 2, -1)},
        {"bottom right", r.bottomRight() + QPoint(-1, -1), r.bottomRight() + QPoint(4, -1),
         r.bottomRight() + QPoint(-radius - 2, -1)},
    };
    auto nah = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 24;
    };
    for (const Ecke& e : ecken) {
        if (!nah(pixel(e.ecke), pixel(e.daneben)))
            return QString::fromLatin1(e.name) + QStringLiteral(" corner is square");
        if (nah(pixel(e.innen), pixel(e.daneben)))
            return QString::fromLatin1(e.name) + QStringLiteral(" edge shows no dialog");
    }
    return {};
}

} // namespace norvana::test
