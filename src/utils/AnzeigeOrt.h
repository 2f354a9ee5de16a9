#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

namespace norvana {

// The locale that writes the numbers, dates and month names of a language: ASCII
// digits in every language, as the texts have them (Arabic takes the Emirates'
// conventions, which write them, with the same month and day names).
QLocale anzeigeOrt(const QLocale& locale);
inline QLocale anzeigeOrt(const QString& locale)
{
    return anzeigeOrt(QLocale(locale));
}

// The same for ICU: "ar" -> "ar@numbers=latn".
QByteArray icuOrt(const QString& locale);

} // namespace norvana
