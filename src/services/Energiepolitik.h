#pragma once

#include <QtGlobal>

namespace norvana {

// How much periodic work is stretched. Stand-in: the energy policy fills it in
// (and with it the current policy); until then periods stay as given.
class Energiepolitik
{
public:
    static qint64 intervall(qint64 basisMs) { return basisMs; }
};

} // namespace norvana
