#pragma once

#include "services/platform/rtc/MedienStrom.h"
#include "services/platform/rtc/RtcTypen.h"
#include "services/platform/rtc/RtcVerbindung.h"
#include "services/platform/rtc/VideoDarsteller.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace norvana {

// The real-time media platform: peer connections, capture and renderers.
// Reached through Plattform::hole<RtcSchicht>().
class RtcSchicht : public QObject
{
    Q_OBJECT
public:
    ~RtcSchicht() override = default;

    // konfiguration: "iceServers" (list of maps with "urls", "username",
    // "credential"), "iceTransportPolicy" ("relay" or "all"), "bundlePolicy",
    // "rtcpMuxPolicy", "sdpSemantics". Connections are restricted to relay
    // candidates. Throws RtcFehler when the platform lacks a part.
    virtual QCoro::Task<std::shared_ptr<RtcVerbindung>> verbindungErstellen(QVariantMap konfiguration) = 0;

    // Microphone and camera. vorgaben: "audio" (false, true or a map with
    // "echoCancellation", "noiseSuppression", "autoGainControl", "deviceId"),
    // "video" (false, true or a map with "deviceId", "facingMode", "width",
    // "height", "frameRate" as numbers or {"ideal"/"exact": n}). Fails with
    // RtcFehler "NotAllowedError", "NotFoundError", "NotReadableError" or
    // "OverconstrainedError".
    virtual QCoro::Task<std::shared_ptr<MedienStrom>> medienHolen(QVariantMap vorgaben) = 0;

    // The screens that can be captured, in the desktop's order.
    virtual QCoro::Task<QList<BildschirmQuelle>> bildschirmQuellen() = 0;
    // Display capture. vorgaben: "video" with "deviceId" = {"exact": source id}
    // (missing: the first screen) and "mandatory" = {"frameRate": n}; "audio" = false.
    virtual QCoro::Task<std::shared_ptr<MedienStrom>> bildschirmHolen(QVariantMap vorgaben) = 0;

    virtual QCoro::Task<QList<MedienGeraet>> geraete() = 0;
    // Moves a camera track to the next camera. True when another camera took over.
    virtual QCoro::Task<bool> kameraWechseln(std::shared_ptr<MedienSpur> spur) = 0;

    virtual std::unique_ptr<VideoDarsteller> darstellerErstellen() = 0;

    // Names of the parts a call needs that this machine lacks (empty: all there).
    virtual QStringList fehlendeBausteine() const = 0;

    static std::unique_ptr<RtcSchicht> standard();
};

} // namespace norvana
