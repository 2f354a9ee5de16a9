#pragma once

#include "services/platform/Stromquelle.h"

namespace norvana::test {

// Answers with the values a test sets; a reading can throw or hang until freigeben().
class FakeStromquelle final : public Stromquelle
{
    Q_OBJECT
public:
    QCoro::Task<AkkuZustand> zustand() override;
    QCoro::Task<std::optional<int>> ladestand() override;
    void beobachten() override;

    // Plays the system: a state change or an error on the stream.
    void ereignis(AkkuZustand z) { emit zustandGeaendert(z); }
    void stromFehlerMelden(const QString& f) { emit stromFehler(f); }
    // Lets hanging readings finish.
    void freigeben() { emit freigegeben(); }

    AkkuZustand akkuZustand = AkkuZustand::unbekannt;
    std::optional<int> stand;
    bool zustandWirft = false;
    bool standWirft = false;
    bool zustandHaengt = false;
    bool standHaengt = false;
    bool beobachtenWirft = false;
    int zustandGelesen = 0;
    int standGelesen = 0;
    int beobachtet = 0;

signals:
    void freigegeben();
};

} // namespace norvana::test
