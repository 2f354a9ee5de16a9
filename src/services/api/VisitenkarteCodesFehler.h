#pragma once

#include "utils/Fehler.h"

#include <optional>

namespace norvana {

// The server refused the business-card codes (zuViele: HTTP 429) or sent no
// ten sound codes.
class VisitenkarteCodesFehler : public Fehler
{
public:
    explicit VisitenkarteCodesFehler(bool zuViele, std::optional<QString> nachricht = std::nullopt);

    // The one refusal for HTTP 429.
    static const VisitenkarteCodesFehler& zuVieleAnfragen();

    bool zuViele() const { return m_zuViele; }
    const std::optional<QString>& nachricht() const { return m_nachricht; }

private:
    bool m_zuViele;
    std::optional<QString> m_nachricht;
};

} // namespace norvana
