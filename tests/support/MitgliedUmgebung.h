#pragma once

#include "services/calls/VoiceCallService.h"

#include "ApiTestUmgebung.h"
#include "FakeDateiwahl.h"
#include "FakeFileViewer.h"
#include "FakeRtc.h"
#include "FakeToasts.h"
#include "FakeToene.h"
#include "FakeZwischenablage.h"

#include <memory>

namespace norvana {
class AppLebenszyklus;
class ChatService;
class MitgliedSitzung;
class VoiceCallService;
}

namespace norvana::test {

// What the dashboard and chat tests share on top of ApiTestUmgebung: the
// services they register (the API client, device keys, notices into a fake,
// the live channel, calls on fake media, the chat's own helpers), the app's
// life-cycle state, and the end of a signed-in session. The destructor empties
// the registry (and the platform's when this set anything there), so one per
// test function (init/cleanup).
class MitgliedUmgebung : public ApiTestUmgebung
{
public:
    // Where the live channel's socket points.
    enum class Kanal {
        abgewiesen, // an address that refuses every connection
        lokal,      // the local test server's web-socket
    };
    // The relay servers a call gets.
    enum class Relais {
        keines,
        offen,     // one TURN address
        mitZugang, // one TURN address with user name and password
    };

    MitgliedUmgebung();
    ~MitgliedUmgebung();

    // ApiTestUmgebung::aufbauen(), then api() in the registry.
    bool aufbauen();

    // The dashboard's: device keys and notices (shown in toasts()).
    void dashboardDienste();
    // The live channel in the registry; mitMeldungen hands it the notices.
    std::shared_ptr<ChatService> kanalSetzen(Kanal kanal, bool mitMeldungen);
    // Calls over the registered live channel, on rtc() and toene(); their
    // signals go out over that channel unless weg is given.
    std::shared_ptr<VoiceCallService> anrufeSetzen(Relais relais, Signalweg weg = {});
    // The chat's: language, network information, and fakes of the file
    // viewer, file picker and clipboard.
    void chatDienste();

    FakeToasts& toasts() { return m_toasts; }
    FakeRtcSchicht& rtc() { return *m_rtc; }
    std::shared_ptr<FakeRtcSchicht> rtcGeteilt() const { return m_rtc; }
    FakeToene& toene() { return m_toene; }
    std::shared_ptr<FakeFileViewer> viewer() const { return m_viewer; }
    std::shared_ptr<FakeDateiwahl> dateiwahl() const { return m_wahl; }
    std::shared_ptr<FakeZwischenablage> ablage() const { return m_ablage; }

    // The app's life-cycle state.
    static AppLebenszyklus& leben();
    static void vordergrund();
    static void pausieren();

    // Ends a session the test started: disposed, its work and the ticket
    // cards' step chains ended, nothing under way (ruheAbwarten). False
    // when one of them does not come.
    bool sitzungBeenden(MitgliedSitzung& sitzung);
    // The same without a session.
    bool ruhe();

private:
    FakeToasts m_toasts;
    std::shared_ptr<FakeRtcSchicht> m_rtc = std::make_shared<FakeRtcSchicht>();
    FakeToene m_toene;
    std::shared_ptr<FakeFileViewer> m_viewer;
    std::shared_ptr<FakeDateiwahl> m_wahl;
    std::shared_ptr<FakeZwischenablage> m_ablage;
    bool m_plattform = false;
};

} // namespace norvana::test
