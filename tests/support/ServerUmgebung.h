#pragma once

#include "FakeUhr.h"
#include "TestServer.h"

#include <QDateTime>
#include <memory>

namespace norvana {
class FluechtigerSpeicher;
class SpeicherEinstellungen;
}

namespace norvana::test {

class FakeStromquelle;

// What a test against the local server needs: the fake clock at a fixed
// time, a TestServer the program's addresses point at once started, and the
// platform fakes (preferences and secrets in memory, a battery at 80 %
// discharging, connectivity, Wi-Fi, device info). The destructor puts all of
// it back, so one per test function (init/cleanup) leaves nothing behind.
class ServerUmgebung
{
public:
    explicit ServerUmgebung(const QDateTime& jetzt = QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    ~ServerUmgebung();
    ServerUmgebung(const ServerUmgebung&) = delete;
    ServerUmgebung& operator=(const ServerUmgebung&) = delete;

    // Starts the server (after any setzeKette) and points the addresses at it.
    bool starten();

    TestServer& server() { return *m_server; }
    FakeUhr& uhr() { return *m_uhr; }
    SpeicherEinstellungen& einstellungen() { return *m_einstellungen; }
    FluechtigerSpeicher& speicher() { return *m_speicher; }
    FakeStromquelle& akku() { return *m_akku; }
    std::shared_ptr<SpeicherEinstellungen> einstellungenGeteilt() const { return m_einstellungen; }
    std::shared_ptr<FluechtigerSpeicher> speicherGeteilt() const { return m_speicher; }
    std::shared_ptr<FakeStromquelle> akkuGeteilt() const { return m_akku; }

private:
    std::unique_ptr<FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::shared_ptr<SpeicherEinstellungen> m_einstellungen;
    std::shared_ptr<FluechtigerSpeicher> m_speicher;
    std::shared_ptr<FakeStromquelle> m_akku;
};

} // namespace norvana::test
