#pragma once

#include <QtGlobal>

namespace norvana {

// The owner that QFileInfo::ownerId() reports for the files this process
// makes: known without making one.
uint eigenerDateibesitzer();

} // namespace norvana
