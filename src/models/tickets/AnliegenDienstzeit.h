#pragma once

#include "models/anfrage/Dienstfenster.h"

#include <QLocale>
#include <QString>
#include <vector>

namespace norvana {

// The service hours as one line, consecutive days with equal hours joined:
// "Mo.–Fr. 09:00–17:00 · Sa. 10:00–12:00". Day names are the short ones of
// the screen's locale (ICU "E"), the default locale when ICU lacks it.
QString anliegenDienstzeitText(const QLocale& locale, const std::vector<Dienstfenster>& fenster);

} // namespace norvana
