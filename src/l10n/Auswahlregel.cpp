#include "l10n/Auswahlregel.h"

namespace norvana {

namespace {

int finde(QStringView wert, std::initializer_list<QStringView> cases)
{
    int i = 0;
    for (QStringView c : cases) {
        if (wert == c)
            return i;
        ++i;
    }
    return -1;
}

} // namespace

int Auswahlregel::fall(const QString& value, std::initializer_list<QStringView> cases)
{
    const int direkt = finde(value, cases);
    if (direkt >= 0)
        return direkt;
    const qsizetype punkt = value.lastIndexOf(u'.');
    return punkt < 0 ? -1 : finde(QStringView(value).mid(punkt + 1), cases);
}

} // namespace norvana
