#pragma once

// Only files built with GStreamer's include path include this.

#include "services/platform/rtc/MedienStrom.h"

#include <QCoroTask>
#include <atomic>
#include <functional>
#include <gst/gst.h>
#include <map>
#include <mutex>

namespace norvana::gst {

// A track whose samples come from GStreamer: a capture pipeline of its own
// (ending in an appsink named "aus") or a remote stream of a connection.
// Samples go to every taker on the streaming thread; a disabled track hands
// out black pictures or silence of the same format.
class GstSpur : public MedienSpur
{
public:
    using Abnehmer = std::function<void(GstSample*)>;

    GstSpur(QString art, QString bezeichnung, QString id = {});
    ~GstSpur() override;

    int abnehmen(Abnehmer abnehmer);
    void abbestellen(int nummer);
    // Any thread.
    void liefern(GstSample* sample);
    std::uint64_t geliefert() const { return m_geliefert; }

    // Parses and starts the capture; fails with the W3C name of the first
    // error, or NotReadableError when no sample arrives within bis ms of the program clock.
    QCoro::Task<void> aufnehmen(const QString& beschreibung, int bis = 8000);

private:
    void stoppen();

    std::mutex m_mutex;
    std::map<int, Abnehmer> m_abnehmer;
    int m_naechster = 1;
    std::atomic<bool> m_sendet{true};
    std::atomic<std::uint64_t> m_geliefert{0};
    GstElement* m_pipeline = nullptr;
};

} // namespace norvana::gst
