#include "utils/KurzDatum.h"

#include "utils/SkelettFormat.h"

namespace norvana {

QString kurzDatum(const QDate& tag, const QString& sprache)
{
    if (!tag.isValid())
        return {};
    // Texts carry ASCII digits in every language; noon is the same day whatever the zone.
    return skelettText(QDateTime(tag, QTime(12, 0)), sprache, u"yyyyMMdd")
        .value_or(tag.toString(QStringLiteral("dd.MM.yyyy")));
}

} // namespace norvana
