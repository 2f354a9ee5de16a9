#pragma once

#include <QColor>

#include <cstdlib>

namespace norvana::test {

// Two colours within a few steps a channel (anti-aliasing, 8-bit rounding).
inline bool farbeNah(const QColor& a, const QColor& b, int toleranz = 2)
{
    return std::abs(a.red() - b.red()) <= toleranz && std::abs(a.green() - b.green()) <= toleranz
           && std::abs(a.blue() - b.blue()) <= toleranz;
}

} // namespace norvana::test
