#include "models/tickets/AnliegenDienstzeit.h"
#include "utils/AnzeigeOrt.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <memory>

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace norvana {

namespace {

icu::Locale icuLocale(const QLocale& locale)
{
    const QByteArray name = icuOrt(locale.name());
    const icu::Locale gewuenscht(name.constData());
    int32_t anzahl = 0;
    const icu::Locale* vorhanden = icu::DateFormat::getAvailableLocales(anzahl);
    for (int32_t i = 0; i < anzahl; ++i)
        if (qstrcmp(vorhanden[i].getLanguage(), gewuenscht.getLanguage()) == 0)
            return gewuenscht;
    return icu::Locale::getDefault();
}

// Short day names Monday..Sunday in the locale.
std::array<QString, 7> tagNamen(const QLocale& locale)
{
    std::array<QString, 7> namen;
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString(u"E"), icuLocale(locale), status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        format = icu::SimpleDateFormat(icu::UnicodeString(u"E"), icu::Locale::getDefault(), status);
    }
    format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    const QDate montag(2026, 11, 2);
    for (int i = 0; i < 7; ++i) {
        const QDateTime mittag(montag.addDays(i), QTime(12, 0), Qt::UTC);
        icu::UnicodeString text;
        if (U_SUCCESS(status))
            format.format(static_cast<UDate>(mittag.toMSecsSinceEpoch()), text);
        namen[static_cast<size_t>(i)] =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(text.getBuffer()), text.length());
    }
    return namen;
}

} // namespace

QString anliegenDienstzeitText(const QLocale& locale, const std::vector<Dienstfenster>& fenster)
{
    if (fenster.empty())
        return {};
    std::vector<Dienstfenster> sortiert = fenster;
    std::stable_sort(sortiert.begin(), sortiert.end(), [](const Dienstfenster& a, const Dienstfenster& b) {
        if (a.wochentag != b.wochentag)
            return a.wochentag < b.wochentag;
        return a.von < b.von;
    });
    const std::array<QString, 7> namen = tagNamen(locale);
    const auto name = [&](int tag) { return namen[static_cast<size_t>(std::clamp(tag, 1, 7) - 1)]; };

    QStringList eintraege;
    size_t i = 0;
    while (i < sortiert.size()) {
        const Dienstfenster& erster = sortiert[i];
        size_t letzter = i;
        while (letzter + 1 < sortiert.size() && sortiert[letzter + 1].wochentag == sortiert[letzter].wochentag + 1
               && sortiert[letzter + 1].von == erster.von && sortiert[letzter + 1].bis == erster.bis)
            ++letzter;
        QString tage = name(erster.wochentag);
        if (letzter > i)
            tage += QStringLiteral("–") + name(sortiert[letzter].wochentag);
        eintraege << tage + QLatin1Char(' ') + erster.von + QStringLiteral("–") + erster.bis;
        i = letzter + 1;
    }
    return eintraege.join(QStringLiteral(" · "));
}

} // namespace norvana
