#include "utils/FehlerText.h"

namespace norvana {

// Stand-in: the scrubbing patterns are filled in with the error guard.
QString fehlerSaeubern(const QString& text, int maximum, bool)
{
    if (maximum >= 0 && text.size() > maximum)
        return text.left(maximum) + QStringLiteral("…");
    return text;
}

QString protokollDatei(const QString& pfad)
{
    if (pfad.isEmpty())
        return QStringLiteral("-");
    const int pos = std::max(pfad.lastIndexOf(QLatin1Char('/')), pfad.lastIndexOf(QLatin1Char('\\')));
    return pfad.mid(pos + 1);
}

} // namespace norvana
