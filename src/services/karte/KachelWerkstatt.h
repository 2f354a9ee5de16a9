#pragma once

#include "services/karte/KachelMaler.h"

#include <QByteArray>
#include <QCoroTask>
#include <memory>

namespace norvana {

class KartenStil;
struct VektorKachel;

// The costly steps of a tile, on a worker of the global pool: the caller's thread only
// awaits the result. Each gets its own copies and shares nothing else with the caller.
namespace kachelWerkstatt {

// Throws FormatFehler for a broken tile, as VektorKachel::lesen.
QCoro::Task<std::shared_ptr<const VektorKachel>> lesen(QByteArray roh);
QCoro::Task<std::shared_ptr<const KachelBild>> malen(std::shared_ptr<const VektorKachel> kachel,
                                                     std::shared_ptr<const KartenStil> stil, KachelBildAuftrag auftrag);

} // namespace kachelWerkstatt

} // namespace norvana
