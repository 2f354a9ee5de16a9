#include "FakeStromquelle.h"
#include "utils/Fehler.h"

#include <QCoroSignal>

namespace norvana::test {

QCoro::Task<AkkuZustand> FakeStromquelle::zustand()
{
    ++zustandGelesen;
    if (zustandHaengt) {
        auto aufgabe = qCoro(this, &FakeStromquelle::freigegeben);
        co_await aufgabe;
    }
    if (zustandWirft)
        throw Fehler(QStringLiteral("battery state unavailable"));
    co_return akkuZustand;
}

QCoro::Task<std::optional<int>> FakeStromquelle::ladestand()
{
    ++standGelesen;
    if (standHaengt) {
        auto aufgabe = qCoro(this, &FakeStromquelle::freigegeben);
        co_await aufgabe;
    }
    if (standWirft)
        throw Fehler(QStringLiteral("battery level unavailable"));
    co_return stand;
}

void FakeStromquelle::beobachten()
{
    ++beobachtet;
    if (beobachtenWirft)
        throw Fehler(QStringLiteral("no battery events"));
}

} // namespace norvana::test
