#pragma once

#include "models/AnmeldeFreigabe.h"
#include "utils/Json.h"

#include <QMetaType>
#include <optional>

namespace norvana {

// Where staff stand on a sign-in from a new device, as the approval check reports it.
struct FreigabeStand
{
    enum class Entscheidung { offen, approved, denied, expired };

    Entscheidung entscheidung = Entscheidung::offen;
    // With approved: the grant the sign-in takes over ("data", or the whole reply without one).
    FreigabeUebergabe freigabe;

    // The text "status" at the top, else inside "data"; any other value or
    // none counts as still open. None for a reply that is no object.
    static std::optional<FreigabeStand> ausJson(const Json& antwort);
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::FreigabeStand::Entscheidung)
