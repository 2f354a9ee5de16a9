#pragma once

#include <QMetaType>

namespace norvana {

// How sending an answer to the concern question ended; the card reacts by
// this order.
enum class AnliegenAntwortStand { ok, zuSpaet, ungueltig, fehler };

} // namespace norvana

Q_DECLARE_METATYPE(norvana::AnliegenAntwortStand)
