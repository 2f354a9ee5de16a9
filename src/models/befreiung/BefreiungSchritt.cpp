#include "models/befreiung/BefreiungSchritt.h"

#include "l10n/AppLocalizations.h"
#include "models/aufgaben/MitgliedAufgabe.h"

#include <QDateTime>
#include <QLocale>

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace norvana {

namespace {

// The weekday at noon UTC, so no zone moves it to another day.
QString befrWochentag(const QDate& datum, const QString& locale, const char16_t* muster = u"EEEE")
{
    const QString code = locale.section(QLatin1Char('-'), 0, 0);
    const icu::Locale ort(code.toLatin1().constData());
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString(muster), ort, status);
    if (U_FAILURE(status))
        return QLocale(code).toString(datum, muster[1] == u'E' ? QStringLiteral("dddd") : QStringLiteral("ddd"));
    format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    const QDateTime mittag(datum, QTime(12, 0), Qt::UTC);
    icu::UnicodeString text;
    format.format(static_cast<UDate>(mittag.toMSecsSinceEpoch()), text);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text.getBuffer()), text.length());
}

} // namespace

const QStringList& BefreiungSchritt::alle()
{
    static const QStringList schritte{QStringLiteral("f1_person"),    QStringLiteral("f2_familienstand"),
                                      QStringLiteral("f3_konto"),     QStringLiteral("f4_haushalt"),
                                      QStringLiteral("f5_einnahmen"), QStringLiteral("f6_unterschrift")};
    return schritte;
}

std::optional<int> BefreiungSchritt::nummer(const QString& code)
{
    const qsizetype i = alle().indexOf(code);
    if (i < 0)
        return std::nullopt;
    return int(i + 1);
}

std::optional<QString> BefreiungSchritt::davor(const QString& code)
{
    const qsizetype i = alle().indexOf(code);
    if (i <= 0)
        return std::nullopt;
    return alle().at(i - 1);
}

QString befreiungTagText(const QDate& datum, const QString& locale)
{
    return befrWochentag(datum, locale) + QStringLiteral(", ") + datum.toString(QStringLiteral("dd.MM."));
}

QString befreiungTagKurz(const QDate& datum, const QString& locale)
{
    return befrWochentag(datum, locale, u"E") + QLatin1Char('\n') + datum.toString(QStringLiteral("dd.MM"));
}

QString befreiungStandText(const AppLocalizations& t, const MitgliedAufgabe& a, const QString& locale)
{
    const std::optional<BefreiungAntrag>& b = a.befreiung;
    const QString kasse = b ? b->kasseKurz() : QString();
    if (a.status == QLatin1String("erledigt")) {
        if (a.grund == QStringLiteral("bereits_gestellt"))
            return t.befrKarteGestellt();
        if (a.grund == QStringLiteral("ohne_formular"))
            return t.befrKarteNochNicht();
        std::optional<QDateTime> abgegeben = b ? b->abgegebenAm : std::nullopt;
        if (!abgegeben)
            abgegeben = a.erledigtAm;
        if (abgegeben)
            return t.befrKarteAbgegeben(abgegeben->date().toString(QStringLiteral("dd.MM.yyyy")));
        return t.aufgStatusErledigt();
    }
    if (!a.offen())
        return t.befrAbgebrochen();
    if (a.status == QLatin1String("wartet_vorstand")
        && ((b && b->vorstandAktion == QStringLiteral("einnahmen_pruefen"))
            || a.schritt == QLatin1String("f5_einnahmen")))
        return t.befrWartetEinnahmenTitel();
    const QString& s = a.schritt;
    if (s == QLatin1String("frage"))
        return t.befrKarteFrage();
    if (s == QLatin1String("d1_druck_wahl"))
        return t.befrKarteDruckWahl();
    if (s == QLatin1String("d2_druck_wartet"))
        return t.befrD2Titel();
    if (s == QLatin1String("d3_gedruckt"))
        return t.befrD3Titel();
    if (s == QLatin1String("d4_termin")) {
        if (b && b->termin && b->termin->zeit)
            return t.befrKarteTermin(befreiungTagText(b->termin->datum, locale), *b->termin->zeit);
        return t.befrD4Frage();
    }
    if (s == QLatin1String("d5_selbst_drucken"))
        return t.befrD5Frage();
    return t.befrKarteAbgabe(kasse);
}

} // namespace norvana
