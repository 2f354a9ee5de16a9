#include "utils/Kalendertage.h"

#include <QHash>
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

QString kalenderText(const icu::UnicodeString& text)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text.getBuffer()), text.length());
}

// The generator is costly to build; the pattern per locale and skeleton is kept.
icu::UnicodeString kalenderMuster(const QString& locale, QStringView skelett, bool* ok)
{
    thread_local QHash<QString, QString> muster;
    const QString schluessel = locale + QLatin1Char('|') + skelett.toString();
    if (const auto it = muster.constFind(schluessel); it != muster.constEnd()) {
        *ok = true;
        return icu::UnicodeString(reinterpret_cast<const UChar*>(it->utf16()), int32_t(it->size()));
    }
    const icu::Locale ort(locale.toLatin1().constData());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> gen(icu::DateTimePatternGenerator::createInstance(ort, status));
    icu::UnicodeString ergebnis;
    if (U_SUCCESS(status) && gen)
        ergebnis = gen->getBestPattern(
            icu::UnicodeString(reinterpret_cast<const UChar*>(skelett.utf16()), int32_t(skelett.size())), status);
    *ok = U_SUCCESS(status) && !ergebnis.isEmpty();
    if (*ok)
        muster.insert(schluessel, kalenderText(ergebnis));
    return ergebnis;
}

} // namespace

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
    bool ok = false;
    const icu::UnicodeString muster = kalenderMuster(locale, skelett, &ok);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale ort(locale.toLatin1().constData());
    std::unique_ptr<icu::SimpleDateFormat> format;
    if (ok)
        format = std::make_unique<icu::SimpleDateFormat>(muster, ort, status);
    if (!ok || U_FAILURE(status))
        return QLocale(locale).toString(tag, QLocale::LongFormat);
    // Noon UTC in a UTC formatter: the day itself, whatever the zone.
    format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    icu::UnicodeString text;
    format->format(static_cast<UDate>(QDateTime(tag, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch()), text);
    return kalenderText(text);
}

} // namespace norvana
