#pragma once

#include <QRandomGenerator>

namespace norvana {

// The seeded generator of the Easter pictures: the same sequence for the same
// seed on every platform, and a count of what was drawn.
class EasterZufall
{
public:
    explicit EasterZufall(quint32 saat) : m_gen(saat) {}

    // The next fraction in [0, 1): 53 bits of two draws, the first the low half,
    // put together the same way on machines of either byte order.
    double bruch()
    {
        ++m_brueche;
        const quint64 unten = m_gen.generate();
        const quint64 oben = m_gen.generate();
        return double((unten | (oben << 32)) >> 11) / double(quint64(1) << 53);
    }
    // The next integer of {0, 1}.
    int muenze()
    {
        ++m_muenzen;
        return int(m_gen.bounded(2));
    }
    int brueche() const { return m_brueche; }
    int muenzen() const { return m_muenzen; }

private:
    QRandomGenerator m_gen;
    int m_brueche = 0;
    int m_muenzen = 0;
};

} // namespace norvana
