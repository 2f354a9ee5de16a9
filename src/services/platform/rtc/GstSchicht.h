#pragma once

// Only files built with GStreamer's include path include this.

#include "services/platform/rtc/GstWiedergabe.h"
#include "services/platform/rtc/RtcSchicht.h"

#include <memory>

namespace norvana::gst {

// The operating system's capture elements (GstQuellen_<os>.cpp).
struct Quellen {
    // A source description for the microphone or camera; device may be empty.
    static QString mikrofon(const QString& geraet);
    static QString kamera(const QString& geraet);
    // The screen with the id from bildschirme() (empty: the first).
    static QString bildschirm(const QString& id);
    static QList<BildschirmQuelle> bildschirme();
    // Devices of the kinds "audioinput", "audiooutput", "videoinput".
    static QList<MedienGeraet> geraete();
    static QString lautsprecher();
};

// The media layer on GStreamer webrtcbin.
class GstSchicht final : public RtcSchicht
{
public:
    struct Optionen {
        // Tests only: "iceTransportPolicy" = "all" is honoured.
        bool nurRelay = true;
        // Tests only: live test sources stand in for microphone, camera and screens,
        // and the loudspeaker is a clocked fakesink.
        bool testQuellen = false;
        // Tests only: the ICE agent uses just these addresses (libnice skips loopback on its own).
        QStringList lokaleAdressen;
    };

    GstSchicht();
    explicit GstSchicht(Optionen optionen);
    ~GstSchicht() override;

    QCoro::Task<std::shared_ptr<RtcVerbindung>> verbindungErstellen(QVariantMap konfiguration) override;
    QCoro::Task<std::shared_ptr<MedienStrom>> medienHolen(QVariantMap vorgaben) override;
    QCoro::Task<QList<BildschirmQuelle>> bildschirmQuellen() override;
    QCoro::Task<std::shared_ptr<MedienStrom>> bildschirmHolen(QVariantMap vorgaben) override;
    QCoro::Task<QList<MedienGeraet>> geraete() override;
    QCoro::Task<bool> kameraWechseln(std::shared_ptr<MedienSpur> spur) override;
    std::unique_ptr<VideoDarsteller> darstellerErstellen() override;
    QStringList fehlendeBausteine() const override;

private:
    // test: the test tone or picture instead of the device; sonde: the loudspeaker path's
    // echo probe has seen audio.
    QString mikrofonKette(const QVariant& vorgabe, bool echo, bool sonde, bool test) const;
    QString kameraKette(const QVariant& vorgabe, bool test) const;
    // Development builds only: a capture that failed without any device of its kind
    // (and without a device asked for) takes the test source instead.
    bool ersatzQuelle(const QVariant& vorgabe, const QString& art) const;
    // Starts the track's capture; true when the test source stood in.
    QCoro::Task<bool> aufnehmen(std::shared_ptr<GstSpur> spur, QVariant vorgabe, bool echo);

    Optionen m_optionen;
    std::shared_ptr<GstWiedergabe> m_wiedergabe;
    // The echo probe serves one canceller at a time: the live microphone that holds it.
    std::weak_ptr<MedienSpur> m_echoSpur;
};

} // namespace norvana::gst
