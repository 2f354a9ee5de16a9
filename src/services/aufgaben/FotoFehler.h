#pragma once

#include <QString>

namespace norvana {

class AppLocalizations;

// The line under a photo field whose upload failed; a photo too large names
// the limit the server takes.
QString fotoFehlerText(const AppLocalizations& t, bool zuGross);

} // namespace norvana
