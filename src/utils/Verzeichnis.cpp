#include "utils/Verzeichnis.h"

#include <algorithm>
#include <utility>

namespace norvana {

Verzeichnis::~Verzeichnis()
{
    leeren();
}

void* Verzeichnis::suchen(std::type_index typ) const
{
    const auto it = std::find_if(m_eintraege.begin(), m_eintraege.end(), [&](const Eintrag& e) { return e.typ == typ; });
    return it == m_eintraege.end() ? nullptr : it->inhalt.get();
}

void Verzeichnis::ablegen(std::type_index typ, std::shared_ptr<void> inhalt)
{
    const auto it = std::find_if(m_eintraege.begin(), m_eintraege.end(), [&](const Eintrag& e) { return e.typ == typ; });
    std::shared_ptr<void> alt;
    if (it != m_eintraege.end()) {
        // The old one goes once the table is consistent: its destructor may ask for others.
        alt = std::move(it->inhalt);
        m_eintraege.erase(it);
    }
    if (inhalt)
        m_eintraege.push_back({typ, std::move(inhalt)});
}

void Verzeichnis::leeren()
{
    while (!m_eintraege.empty()) {
        std::shared_ptr<void> letzter = std::move(m_eintraege.back().inhalt);
        m_eintraege.pop_back();
        letzter.reset();
    }
}

} // namespace norvana
