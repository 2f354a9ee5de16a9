#pragma once

#include "utils/MitgliedQuelle.h"

namespace norvana::test {

// A source that always names this member (a session that never ends).
inline MitgliedQuelle mitglied(const QString& nummer)
{
    return [nummer]() -> std::optional<QString> { return nummer; };
}

} // namespace norvana::test
