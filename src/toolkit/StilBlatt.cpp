#include "toolkit/StilBlatt.h"

#include <cmath>

namespace norvana {

QString StilBlatt::css(const QColor& c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QColor StilBlatt::mitAlpha(QColor c, double alpha)
{
    c.setAlphaF(float(c.alphaF() * alpha));
    return c;
}

QColor StilBlatt::ueber(const QColor& grund, const QColor& c, double deckkraft)
{
    if (grund.alpha() < 255)
        return mitAlpha(c, deckkraft);
    auto k = [deckkraft](int g, int x) { return int(std::lround(g + (x - g) * deckkraft)); };
    return QColor(k(grund.red(), c.red()), k(grund.green(), c.green()), k(grund.blue(), c.blue()));
}

} // namespace norvana
