#pragma once
// A catalogue text as a function of the catalogue: one column type of the texts' data tables,
// declared once for every test that uses it.

#include "l10n/AppLocalizations.h"

#include <QMetaType>

#include <functional>

namespace norvana::test {

using TextAufruf = std::function<QString(const AppLocalizations&)>;

} // namespace norvana::test

Q_DECLARE_METATYPE(norvana::test::TextAufruf)
