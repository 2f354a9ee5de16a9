#include "utils/IsoDatum.h"

namespace norvana {

std::optional<QDateTime> isoZeit(const QString& text)
{
    QString t = text.trimmed();
    if (t.size() == 10) {
        const QDate tag = QDate::fromString(t, Qt::ISODate);
        if (!tag.isValid())
            return std::nullopt;
        return QDateTime(tag, QTime(0, 0));
    }
    if (t.size() > 10 && t.at(10) == QLatin1Char(' '))
        t[10] = QLatin1Char('T');
    const QDateTime zeit = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!zeit.isValid())
        return std::nullopt;
    return zeit;
}

QString isoTagText(const QString& text, bool inUtc)
{
    if (text.isEmpty())
        return {};
    const std::optional<QDateTime> zeit = isoZeit(text);
    if (!zeit)
        return text;
    const QDate tag = inUtc && zeit->timeSpec() != Qt::LocalTime ? zeit->toUTC().date() : zeit->date();
    return tag.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace norvana
