#pragma once

// Only files built with GStreamer's include path include this.

#include "services/platform/rtc/GstSpur.h"

#include <QCoroTask>
#include <QObject>
#include <gst/gst.h>
#include <map>
#include <memory>
#include <vector>

namespace norvana::gst {

class WiedergabeAnlauf;

// The process's one loudspeaker path: remote audio is mixed here and passes the
// echo probe that the microphone's echo cancellation listens to.
class GstWiedergabe
{
public:
    // What keeps the mixer running between calls.
    static constexpr const char* stille = "audiotestsrc is-live=true wave=silence ! audio/x-raw,rate=48000,channels=1";
    // How long a caller waits for audio to pass the probe.
    static constexpr qint64 anlaufMs = 4000;

    // sink: a GStreamer sink description ("autoaudiosink", "fakesink sync=true").
    // quelle: the mixer's silent input (tests hold it back).
    explicit GstWiedergabe(QString sink, QString quelle = QString::fromLatin1(stille));
    ~GstWiedergabe();

    // The probe's element name for webrtcdsp.
    static const char* sondenName() { return "nrvecho"; }
    // Starts the path without waiting (idempotent); a path that failed starts afresh.
    // False when this attempt failed at once (the description or its start).
    bool anlaufen();
    // Starts the path and waits until audio has passed the probe. False after a
    // failure, or when anlaufMs pass first: the path runs on and a later caller
    // waits again.
    QCoro::Task<bool> bereit();
    // Plays the track until abmelden; samples are raw audio of any format.
    void anmelden(const std::shared_ptr<GstSpur>& spur);
    void abmelden(GstSpur* spur);
    // Tests look inside.
    GstElement* pipeline() const { return m_pipeline; }

private:
    struct Eingang {
        std::weak_ptr<GstSpur> spur;
        int abnahme = 0;
        GstElement* appsrc = nullptr;
        GstElement* kette = nullptr;
    };

    void verdrahten(const std::shared_ptr<GstSpur>& spur);
    // Drops a failed attempt; its tracks wait for the next one.
    void abbauen();

    QString m_sink;
    QString m_quelle;
    GstElement* m_pipeline = nullptr;
    GstElement* m_mischer = nullptr;
    std::shared_ptr<WiedergabeAnlauf> m_anlauf;
    std::map<GstSpur*, Eingang> m_eingaenge;
    // Tracks registered while no attempt ran.
    std::vector<std::weak_ptr<GstSpur>> m_wartend;
    // Context of the connections to the attempt: gone with the path.
    QObject m_wache;
};

} // namespace norvana::gst
