#pragma once

#include <QDate>
#include <QString>

namespace norvana::verein {

// The association's founding day: no membership starts earlier.
inline constexpr int gruendungJahr = 2025;
inline constexpr int gruendungMonat = 8;
inline constexpr int gruendungTag = 1;
QDate gruendungsdatum();
// As the server keeps it ("2025-08-01").
QString gruendungsdatumText();

// The flat monthly fee in euro.
inline constexpr double monatsbeitrag = 25.0;

// An amount with exactly two decimals and a point, in every language ("425.00").
QString betragText(double euro);

} // namespace norvana::verein
