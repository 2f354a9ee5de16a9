// Input events of remote support, as the controller's data channel delivers
// them, into a session that replays input.
#include "FuzzEingabe.h"
#include "FuzzZugang.h"

#include "services/remote/RemoteAgentService.h"
#include "services/remote_input/InputInjector.h"
#include "utils/Uhr.h"

#include <cmath>

using namespace norvana;

namespace {

// Replays nothing; checks what reaches it.
class PruefInjektor final : public InputInjector
{
public:
    QCoro::Task<void> mouseMove(double x, double y) override
    {
        if (std::isnan(x) || std::isnan(y))
            __builtin_trap();
        ++n;
        co_return;
    }
    QCoro::Task<void> mouseButton(int button, bool) override
    {
        if (button < 0 || button > 2)
            __builtin_trap(); // an unknown button never becomes a click
        ++n;
        co_return;
    }
    QCoro::Task<void> mouseWheel(double, double) override
    {
        ++n;
        co_return;
    }
    QCoro::Task<void> namedAction(QString) override
    {
        ++n;
        co_return;
    }
    QCoro::Task<void> keyEvent(std::optional<QString>, bool, int) override
    {
        ++n;
        co_return;
    }
    QCoro::Task<void> prepare() override { co_return; }
    bool spieltAb() const override { return true; }
    void zielSetzen(const Zielbereich&) override {}
    void loslassen() override {}

    int n = 0;
};

// Each reading is 3 ms later: bursts hit the rate limit, the budget refills.
class SchrittUhr final : public Uhr
{
public:
    QDateTime jetztZeit() const override { return QDateTime::fromMSecsSinceEpoch(m_ms, Qt::UTC); }
    qint64 monotonMs() const override { return m_ms += 3; }
    void timerStarten(Zeitgeber*, qint64) override {}
    void timerStoppen(Zeitgeber*) override {}

private:
    mutable qint64 m_ms = 0;
};

} // namespace

void FuzzZugang::aktiv(RemoteAgentService& dienst, std::shared_ptr<InputInjector> injektor)
{
    dienst.m_state = RemoteAgentState::active;
    dienst.m_injector = std::move(injektor);
}

void FuzzZugang::lesen(RemoteAgentService& dienst, const QString& text)
{
    dienst._handleInput(text);
}

extern "C" int fuzz_ferneingabe(const uint8_t* data, size_t size)
{
    fuzz::stumm();
    static SchrittUhr uhr;
    static const bool uhrGesetzt = [] {
        Uhr::setzen(&uhr);
        return true;
    }();
    (void)uhrGesetzt;
    static auto injektor = std::make_shared<PruefInjektor>();
    static RemoteAgentService dienst(nullptr, nullptr, {}, [] { return injektor; });
    static const bool bereit = [] {
        FuzzZugang::aktiv(dienst, injektor);
        return true;
    }();
    (void)bereit;
    // One frame per line: a burst as the data channel may bring it.
    for (const QByteArray& zeile : fuzz::bytes(data, size).split('\n'))
        FuzzZugang::lesen(dienst, QString::fromUtf8(zeile));
    return 0;
}
