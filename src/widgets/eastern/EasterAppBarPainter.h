#pragma once

#include <QSizeF>

class QPainter;

namespace norvana {

// The Easter decoration of the dashboard's top bar: pastel eggs, small
// flowers in the middle and grass tufts at both ends. The same in both
// themes; a new generator seeded 99 at every paint.
class EasterAppBarPainter
{
public:
    EasterAppBarPainter() = default;
    void paint(QPainter& p, QSizeF size) const;
};

} // namespace norvana
