#pragma once

// Only files built with GStreamer's include path include this.

#include "services/platform/rtc/GstSpur.h"

#include <gst/gst.h>
#include <map>
#include <memory>
#include <mutex>

namespace norvana::gst {

// The process's one loudspeaker path: remote audio is mixed here and passes the
// echo probe that the microphone's echo cancellation listens to.
class GstWiedergabe
{
public:
    // sink: a GStreamer sink description ("autoaudiosink", "fakesink sync=true").
    explicit GstWiedergabe(QString sink);
    ~GstWiedergabe();

    // The probe's element name for webrtcdsp.
    static const char* sondenName() { return "nrvecho"; }
    // Starts the path (idempotent); false when the sink cannot run.
    bool laeuft();
    // Plays the track until abmelden; samples are raw audio of any format.
    void anmelden(const std::shared_ptr<GstSpur>& spur);
    void abmelden(GstSpur* spur);

private:
    struct Eingang {
        std::weak_ptr<GstSpur> spur;
        int abnahme = 0;
        GstElement* appsrc = nullptr;
        GstElement* kette = nullptr;
    };

    QString m_sink;
    GstElement* m_pipeline = nullptr;
    GstElement* m_mischer = nullptr;
    bool m_gescheitert = false;
    std::map<GstSpur*, Eingang> m_eingaenge;
};

} // namespace norvana::gst
