#pragma once

#include "utils/druckkarten/NamensschildFunktion.h"
#include "utils/druckkarten/NamensschildSaison.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

namespace norvana {

// One badge of 90 × 54 mm on an A4 page with a dashed cut line and a print
// hint. Throws when an asset cannot be read or the writer fails.
QCoro::Task<QByteArray> namensschildPdf(NamensschildDaten daten, bool gehoerlos, bool rollstuhl, NsSaison saison);

// Namensschild_<names>_<season>.pdf, the names reduced to letters the file systems take.
QString namensschildDateiname(const NamensschildDaten& daten, NsSaison saison);

} // namespace norvana
