#pragma once

#include <QString>
#include <QStringList>

namespace norvana {

// The catalogue's own reading of a locale: only the language subtag counts.
class Sprachcode
{
public:
    // "de_AT" -> "de", "sr-Latn" -> "sr", "mo" -> "ro" (deprecated codes
    // replaced by their preferred value), "" for an empty locale.
    static QString sprache(const QString& locale);
    // The 28 languages with a catalogue, in table order.
    static const QStringList& unterstuetzt();
    static bool istUnterstuetzt(const QString& locale);
    // The error text for a locale without a catalogue.
    static QString fehlerText(const QString& locale);
};

} // namespace norvana
