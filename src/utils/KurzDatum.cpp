#include "utils/KurzDatum.h"

#include <QLocale>
#include <memory>

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace norvana {

namespace {

QString kurzDatumAusIcu(const icu::UnicodeString& text)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text.getBuffer()), text.length());
}

} // namespace

QString kurzDatum(const QDate& tag, const QString& sprache)
{
    if (!tag.isValid())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale ort(sprache.toLatin1().constData());
    // Texts carry ASCII digits in every language.
    ort.setKeywordValue("numbers", "latn", status);
    status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> gen(icu::DateTimePatternGenerator::createInstance(ort, status));
    icu::UnicodeString muster;
    if (U_SUCCESS(status))
        muster = gen->getBestPattern(icu::UnicodeString(u"yyyyMMdd"), status);
    if (U_FAILURE(status) || muster.isEmpty())
        return tag.toString(QStringLiteral("dd.MM.yyyy"));
    icu::SimpleDateFormat format(muster, ort, status);
    if (U_FAILURE(status))
        return tag.toString(QStringLiteral("dd.MM.yyyy"));
    format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    // Noon UTC: the same day whatever the zone.
    const QDateTime mittag(tag, QTime(12, 0), Qt::UTC);
    icu::UnicodeString text;
    format.format(static_cast<UDate>(mittag.toMSecsSinceEpoch()), text);
    return kurzDatumAusIcu(text);
}

} // namespace norvana
