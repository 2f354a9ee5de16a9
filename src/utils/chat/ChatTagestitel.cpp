#include "utils/chat/ChatTagestitel.h"

#include <QLocale>
#include <memory>

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace norvana {

namespace {

QString alsQString(const icu::UnicodeString& text)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text.getBuffer()), text.length());
}

// The date as the message carries it, at noon UTC, so ICU shows that day.
QString datumFormatieren(const QDate& datum, const QString& locale, bool wochentag)
{
    if (!wochentag)
        return datumNachSkelett(datum, locale, u"yMMMMd");
    const icu::Locale ort(locale.toLatin1().constData());
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString(u"EEEE"), ort, status);
    if (U_FAILURE(status))
        return QLocale(locale).toString(datum, QStringLiteral("dddd"));
    format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    const QDateTime mittag(datum, QTime(12, 0), Qt::UTC);
    icu::UnicodeString text;
    format.format(static_cast<UDate>(mittag.toMSecsSinceEpoch()), text);
    return alsQString(text);
}

} // namespace

bool chatNeuerTag(const std::optional<QDateTime>& vorige, const QDateTime& diese)
{
    return !vorige || vorige->date() != diese.date();
}

QString chatTagestitel(const QDateTime& nachricht, const QString& gestern, const QString& heute,
                       const QDateTime& jetzt, const QString& locale)
{
    const qint64 d = tageBis(jetzt, nachricht);
    if (d == 0)
        return heute;
    if (d == -1)
        return gestern;
    return grossAnfang(datumFormatieren(nachricht.date(), locale, d >= -6 && d <= -2));
}

QString chatZeitText(const QString& t, const QDateTime& jetzt)
{
    if (t.isEmpty())
        return {};
    const QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        return {};
    const QString uhr = d.time().toString(QStringLiteral("HH:mm"));
    if (d.date() == jetzt.toLocalTime().date())
        return uhr;
    return QStringLiteral("%1.%2. %3").arg(d.date().day()).arg(d.date().month()).arg(uhr);
}

} // namespace norvana
