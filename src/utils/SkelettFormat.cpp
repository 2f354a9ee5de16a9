#include "utils/SkelettFormat.h"

#include <QLocale>
#include <QTimeZone>
#include <memory>

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace norvana {

QString skelettFormat(const QDateTime& wandzeit, const QString& locale, const QString& skelett)
{
    const icu::Locale ort(locale.toLatin1().constData());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> gen(icu::DateTimePatternGenerator::createInstance(ort, status));
    icu::UnicodeString muster;
    if (U_SUCCESS(status))
        muster = gen->getBestPattern(
            icu::UnicodeString(reinterpret_cast<const char16_t*>(skelett.utf16()), int32_t(skelett.size())), status);
    icu::SimpleDateFormat format(muster, ort, status);
    if (U_FAILURE(status))
        return QLocale(locale).toString(wandzeit, QLocale::ShortFormat);
    // The same fields as a UTC instant, written by a UTC formatter.
    format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    const QDateTime alsUtc(wandzeit.date(), wandzeit.time(), QTimeZone::utc());
    icu::UnicodeString text;
    format.format(static_cast<UDate>(alsUtc.toMSecsSinceEpoch()), text);
    return QString::fromUtf16(text.getBuffer(), text.length());
}

} // namespace norvana
