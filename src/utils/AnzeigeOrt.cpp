#include "utils/AnzeigeOrt.h"

namespace norvana {

QLocale anzeigeOrt(const QLocale& locale)
{
    if (locale.language() != QLocale::Arabic || locale.zeroDigit() == u"0")
        return locale;
    return QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates);
}

QByteArray icuOrt(const QString& locale)
{
    QByteArray ort = locale.toLatin1();
    if (ort.contains("numbers="))
        return ort;
    return ort + (ort.contains('@') ? QByteArrayLiteral(";numbers=latn") : QByteArrayLiteral("@numbers=latn"));
}

} // namespace norvana
