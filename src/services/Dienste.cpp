#include "services/Dienste.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace norvana {

namespace {

struct Eintrag
{
    std::type_index typ;
    std::shared_ptr<void> dienst;
};

// In the order of registration; few entries, so a plain search is enough.
struct Tabelle
{
    std::vector<Eintrag> eintraege;
    // What is left at exit goes newest first too.
    ~Tabelle() { Dienste::zuruecksetzen(); }
};

std::vector<Eintrag>& tabelle()
{
    static Tabelle t;
    return t.eintraege;
}

} // namespace

void* Dienste::suchen(std::type_index typ)
{
    const auto& t = tabelle();
    const auto it = std::find_if(t.begin(), t.end(), [&](const Eintrag& e) { return e.typ == typ; });
    return it == t.end() ? nullptr : it->dienst.get();
}

void Dienste::ablegen(std::type_index typ, std::shared_ptr<void> dienst)
{
    auto& t = tabelle();
    const auto it = std::find_if(t.begin(), t.end(), [&](const Eintrag& e) { return e.typ == typ; });
    std::shared_ptr<void> alt;
    if (it != t.end()) {
        // The old one goes after the table is consistent: its destructor may ask the registry.
        alt = std::move(it->dienst);
        t.erase(it);
    }
    if (dienst)
        t.push_back({typ, std::move(dienst)});
}

void Dienste::zuruecksetzen()
{
    auto& t = tabelle();
    while (!t.empty()) {
        std::shared_ptr<void> letzter = std::move(t.back().dienst);
        t.pop_back();
        letzter.reset();
    }
}

} // namespace norvana
