#pragma once

#include <QString>
#include <optional>

namespace norvana {

// A typed euro amount in whole cents: German form (dots group thousands, the
// comma is the decimal separator) or a plain decimal point; blanks are ignored.
// None for an empty, unreadable, negative or unreasonably large amount.
std::optional<qint64> befreiungBetragCent(const QString& text);

// Cents as euros in the German currency form in every language: "1.234,50 €", "0,95 €".
QString befreiungEuro(qint64 cent);

} // namespace norvana
