#include "utils/chat/ChatTagestitel.h"

#include <QLocale>
#include <QTextBoundaryFinder>
#include <memory>

#include <unicode/dtptngen.h>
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
    const icu::Locale ort(locale.toLatin1().constData());
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString muster(u"EEEE");
    if (!wochentag) {
        std::unique_ptr<icu::DateTimePatternGenerator> gen(icu::DateTimePatternGenerator::createInstance(ort, status));
        if (U_SUCCESS(status))
            muster = gen->getBestPattern(icu::UnicodeString(u"yMMMMd"), status);
        if (U_FAILURE(status)) {
            status = U_ZERO_ERROR;
            muster = icu::UnicodeString(u"d MMMM y");
        }
    }
    icu::SimpleDateFormat format(muster, ort, status);
    if (U_FAILURE(status))
        return QLocale(locale).toString(datum, wochentag ? QStringLiteral("dddd") : QStringLiteral("d MMMM yyyy"));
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
