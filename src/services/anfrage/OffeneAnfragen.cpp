#include "services/anfrage/OffeneAnfragen.h"

#include "services/anfrage/AnfrageSteuerung.h"

namespace norvana {

std::unique_ptr<OffeneAnfragen> OffeneAnfragen::standard()
{
    return std::make_unique<OffeneAnfragen>();
}

std::optional<qint64> OffeneAnfragen::aufgabe(Anfrageart art) const
{
    for (auto it = m_offene.crbegin(); it != m_offene.crend(); ++it)
        if (*it && (*it)->art() == art)
            return (*it)->aufgabe().id;
    return std::nullopt;
}

void OffeneAnfragen::eintragen(AnfrageSteuerung* steuerung)
{
    m_offene.append(steuerung);
}

void OffeneAnfragen::austragen(AnfrageSteuerung* steuerung)
{
    m_offene.removeAll(steuerung);
    // Entries of controllers that went without closing.
    m_offene.removeAll(nullptr);
}

} // namespace norvana
