#include "services/platform/ToastGruppen.h"

#include <algorithm>
#include <utility>

namespace norvana {

void ToastGruppen::zeigen(const Toast& toast, const QString& appId)
{
    Gruppe& g = gruppe(toast.gruppe);
    if (g.unterwegs) {
        // An older waiting toast of the group is replaced, not queued.
        g.wartend = Wartend{toast, appId};
        return;
    }
    senden(toast.gruppe, toast, appId);
}

void ToastGruppen::zurueckziehen(const QString& name)
{
    auto it = m_gruppen.find(name);
    if (it == m_gruppen.end())
        return;
    it->wartend.reset();
    if (it->unterwegs) {
        it->zurueckgezogen = true;
        return;
    }
    // A closed toast is replaced by none: the next one stands on its own.
    if (const uint nummer = std::exchange(it->nummer, 0u); nummer != 0 && m_schliessen)
        m_schliessen(nummer);
}

int ToastGruppen::wartende() const
{
    return int(std::count_if(m_gruppen.cbegin(), m_gruppen.cend(), [](const Gruppe& g) { return g.wartend.has_value(); }));
}

ToastGruppen::Gruppe& ToastGruppen::gruppe(const QString& name)
{
    m_folge.removeOne(name);
    m_folge.append(name);
    while (m_folge.size() > maxGruppen) {
        // A group whose answer is awaited stays until it has come.
        const auto alt = std::find_if(m_folge.cbegin(), m_folge.cend(), [this](const QString& n) {
            return !m_gruppen.value(n).unterwegs;
        });
        if (alt == m_folge.cend())
            break;
        m_gruppen.remove(*alt);
        m_folge.erase(alt);
    }
    return m_gruppen[name];
}

void ToastGruppen::senden(const QString& name, const Toast& toast, const QString& appId)
{
    Gruppe& g = m_gruppen[name];
    g.unterwegs = true;
    m_senden(toast, appId, g.nummer, [this, name](std::optional<uint> nummer) { beantwortet(name, nummer); });
}

void ToastGruppen::beantwortet(const QString& name, std::optional<uint> nummer)
{
    auto it = m_gruppen.find(name);
    if (it == m_gruppen.end())
        return;
    it->unterwegs = false;
    if (nummer)
        it->nummer = *nummer;
    if (std::exchange(it->zurueckgezogen, false)) {
        if (const uint n = std::exchange(it->nummer, 0u); n != 0 && m_schliessen)
            m_schliessen(n);
    }
    if (std::optional<Wartend> naechster = std::exchange(it->wartend, std::nullopt))
        senden(name, naechster->toast, naechster->appId);
}

} // namespace norvana
