#include "utils/Kalendertage.h"
#include "utils/SkelettFormat.h"
#include "utils/AnzeigeOrt.h"

#include <QLocale>
#include <QTextBoundaryFinder>

namespace norvana {

qint64 tageBis(const QDateTime& von, const QDateTime& bis)
{
    return von.date().daysTo(bis.date());
}

QString grossAnfang(const QString& text)
{
    if (text.isEmpty())
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype ende = finder.toNextBoundary();
    const qsizetype laenge = ende > 0 ? ende : 1;
    return text.left(laenge).toUpper() + text.mid(laenge);
}

QString datumNachSkelett(const QDate& tag, const QString& locale, QStringView skelett)
{
    // Noon: the day itself, whatever the zone.
    if (std::optional<QString> text = skelettText(QDateTime(tag, QTime(12, 0)), locale, skelett))
        return *text;
    return anzeigeOrt(locale).toString(tag, QLocale::LongFormat);
}

} // namespace norvana
