#include "utils/SkelettFormat.h"
#include "utils/AnzeigeOrt.h"

#include <QHash>
#include <QLocale>
#include <QTimeZone>
#include <memory>

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace norvana {

namespace {

QString alsText(const icu::UnicodeString& text)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text.getBuffer()), text.length());
}

icu::UnicodeString alsIcu(QStringView text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

// The generator is costly to build; the pattern per locale and skeleton is kept.
std::optional<QString> musterFuer(const QString& locale, QStringView skelett)
{
    thread_local QHash<QString, QString> bekannt;
    const QString schluessel = locale + QLatin1Char('|') + skelett.toString();
    if (const auto it = bekannt.constFind(schluessel); it != bekannt.constEnd())
        return *it;
    const icu::Locale ort(icuOrt(locale).constData());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> gen(icu::DateTimePatternGenerator::createInstance(ort, status));
    icu::UnicodeString ergebnis;
    if (U_SUCCESS(status) && gen)
        ergebnis = gen->getBestPattern(alsIcu(skelett), status);
    if (U_FAILURE(status) || ergebnis.isEmpty())
        return std::nullopt;
    return *bekannt.insert(schluessel, alsText(ergebnis));
}

} // namespace

std::optional<QString> skelettText(const QDateTime& wandzeit, const QString& locale, QStringView skelett)
{
    const std::optional<QString> m = musterFuer(locale, skelett);
    if (!m)
        return std::nullopt;
    return musterText(wandzeit, locale, *m);
}

std::optional<QString> musterText(const QDateTime& wandzeit, const QString& locale, QStringView muster)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(alsIcu(muster), icu::Locale(icuOrt(locale).constData()), status);
    if (U_FAILURE(status))
        return std::nullopt;
    // The same fields as a UTC instant, written by a UTC formatter.
    format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    const QDateTime alsUtc(wandzeit.date(), wandzeit.time(), QTimeZone::utc());
    icu::UnicodeString text;
    format.format(static_cast<UDate>(alsUtc.toMSecsSinceEpoch()), text);
    return alsText(text);
}

QString skelettFormat(const QDateTime& wandzeit, const QString& locale, const QString& skelett)
{
    if (std::optional<QString> text = skelettText(wandzeit, locale, skelett))
        return *text;
    return anzeigeOrt(locale).toString(wandzeit, QLocale::ShortFormat);
}

} // namespace norvana
