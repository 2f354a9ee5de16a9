#pragma once

#include <QString>

namespace norvana {

class AppLocalizations;
struct AustrittAntwort;

// The sentence shown after an exit request.
QString austrittErgebnisText(const AppLocalizations& t, const AustrittAntwort& antwort);

} // namespace norvana
