#pragma once

// What the files of GstVerbindung share; not for other users. Only files built with
// GStreamer's include path include this.

#include "services/platform/rtc/GstHilfen.h"
#include "services/platform/rtc/GstSpur.h"
#include "services/platform/rtc/RtcVerbindung.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <gst/app/gstappsrc.h>
#include <gst/webrtc/webrtc.h>

namespace norvana::gst {

inline bool hatEigenschaft(gpointer objekt, const char* name)
{
    return g_object_class_find_property(G_OBJECT_GET_CLASS(objekt), name) != nullptr;
}

inline QString sdpText(GstWebRTCSessionDescription* b)
{
    if (!b || !b->sdp)
        return {};
    gchar* t = gst_sdp_message_as_text(b->sdp);
    QString r = QString::fromUtf8(t);
    g_free(t);
    return r;
}

inline QString typText(GstWebRTCSDPType t)
{
    gchar* s = const_cast<gchar*>(gst_webrtc_sdp_type_to_string(t));
    return QString::fromUtf8(s);
}

inline std::optional<SitzungsBeschreibung> beschreibungLesen(GstElement* webrtc, const char* eigenschaft)
{
    GstWebRTCSessionDescription* b = nullptr;
    g_object_get(webrtc, eigenschaft, &b, nullptr);
    if (!b)
        return std::nullopt;
    SitzungsBeschreibung r{sdpText(b), typText(b->type)};
    gst_webrtc_session_description_free(b);
    return r;
}

// Pins the caps of a sender's RTP and carries its limits.
class GstSender final : public RtcSender
{
public:
    GstSender(std::shared_ptr<MedienSpur> spur, GstElement* kette, QString art) : m_art(std::move(art))
    {
        m_appsrc = gst_bin_get_by_name(GST_BIN(kette), "ein");
        m_encoder = gst_bin_get_by_name(GST_BIN(kette), "enc");
        m_rate = gst_bin_get_by_name(GST_BIN(kette), "rate");
        m_nutzlast = gst_bin_get_by_name(GST_BIN(kette), "nutz");
        // Counts what leaves the encoder: the frames encoded. The streaming
        // thread can still be in the probe while the sender goes, so the probe
        // holds its own share of the counter.
        m_ausgang = gst_element_get_static_pad(m_encoder, "src");
        m_probe = gst_pad_add_probe(
            m_ausgang, GST_PAD_PROBE_TYPE_BUFFER,
            [](GstPad*, GstPadProbeInfo* info, gpointer d) {
                auto& z = **static_cast<std::shared_ptr<Zaehler>*>(d);
                ++z.kodiert;
                if (!GST_BUFFER_FLAG_IS_SET(GST_PAD_PROBE_INFO_BUFFER(info), GST_BUFFER_FLAG_DELTA_UNIT))
                    ++z.schluessel;
                return GST_PAD_PROBE_OK;
            },
            new std::shared_ptr<Zaehler>(m_zaehler),
            [](gpointer d) { delete static_cast<std::shared_ptr<Zaehler>*>(d); });
        anschliessen(std::move(spur));
        SenderKodierung k;
        m_parameter.encodings.append(k);
    }

    ~GstSender() override
    {
        abloesen();
        if (m_ausgang) {
            if (m_probe)
                gst_pad_remove_probe(m_ausgang, m_probe);
            gst_object_unref(m_ausgang);
        }
        for (GstElement* e : {m_appsrc, m_encoder, m_rate, m_nutzlast})
            if (e)
                gst_object_unref(e);
    }

    std::shared_ptr<MedienSpur> spur() const override { return m_spur; }
    SenderParameter parameter() const override { return m_parameter; }

    QCoro::Task<void> parameterSetzen(SenderParameter p) override
    {
        if (p.encodings.size() > 1)
            throw RtcFehler(QStringLiteral("InvalidModificationError"), QStringLiteral("one encoding per sender"));
        if (!p.encodings.isEmpty()) {
            const SenderKodierung& k = p.encodings.first();
            m_an = k.active;
            if (k.maxBitrate && *k.maxBitrate > 0) {
                if (m_art == QLatin1String("video") && hatEigenschaft(m_encoder, "target-bitrate"))
                    g_object_set(m_encoder, "target-bitrate", gint(std::min<qint64>(*k.maxBitrate, G_MAXINT)), nullptr);
                else if (hatEigenschaft(m_encoder, "bitrate"))
                    g_object_set(m_encoder, "bitrate", gint(std::clamp<qint64>(*k.maxBitrate, 4000, 650000)), nullptr);
            }
            if (k.maxFramerate && *k.maxFramerate > 0 && m_rate && hatEigenschaft(m_rate, "max-rate"))
                g_object_set(m_rate, "max-rate", gint(std::max(1.0, *k.maxFramerate)), nullptr);
        }
        if (p.degradationPreference && m_art == QLatin1String("video")) {
            const bool aufloesung = *p.degradationPreference == Abbauvorzug::aufloesungHalten;
            if (hatEigenschaft(m_encoder, "resize-allowed"))
                g_object_set(m_encoder, "resize-allowed", gboolean(!aufloesung), nullptr);
            if (hatEigenschaft(m_encoder, "drop-frame"))
                g_object_set(m_encoder, "drop-frame", gint(aufloesung ? 30 : 0), nullptr);
        }
        m_parameter = std::move(p);
        co_return;
    }

    QCoro::Task<void> spurErsetzen(std::shared_ptr<MedienSpur> spur) override
    {
        if (spur && spur->art() != m_art)
            throw RtcFehler(QStringLiteral("TypeError"), QStringLiteral("track kind differs"));
        if (spur && !std::dynamic_pointer_cast<GstSpur>(spur))
            throw RtcFehler(QStringLiteral("TypeError"), QStringLiteral("not a track of this platform"));
        abloesen();
        anschliessen(std::move(spur));
        co_return;
    }

    const QString& art() const { return m_art; }
    // Stops taking samples from the track.
    void abloesen()
    {
        if (auto alt = m_quelle.lock())
            alt->abbestellen(m_abnahme);
        m_quelle.reset();
    }
    std::uint64_t kodiert() const { return m_zaehler->kodiert; }
    std::uint64_t schluesselbilder() const { return m_zaehler->schluessel; }
    GstElement* encoder() const { return m_encoder; }
    GstElement* nutzlast() const { return m_nutzlast; }
    std::uint64_t erfasst() const
    {
        auto s = std::dynamic_pointer_cast<GstSpur>(m_spur);
        return s ? s->geliefert() : 0;
    }

private:
    void anschliessen(std::shared_ptr<MedienSpur> spur)
    {
        m_spur = std::move(spur);
        auto gs = std::dynamic_pointer_cast<GstSpur>(m_spur);
        if (!gs)
            return;
        GstElement* appsrc = m_appsrc;
        std::atomic<bool>* an = &m_an;
        m_abnahme = gs->abnehmen([appsrc, an](GstSample* s) {
            if (!*an)
                return;
            // The capture's clock is not this pipeline's: appsrc stamps anew.
            GstBuffer* b = gst_buffer_copy(gst_sample_get_buffer(s));
            GST_BUFFER_PTS(b) = GST_CLOCK_TIME_NONE;
            GST_BUFFER_DTS(b) = GST_CLOCK_TIME_NONE;
            GstSample* neu = gst_sample_new(b, gst_sample_get_caps(s), nullptr, nullptr);
            gst_app_src_push_sample(GST_APP_SRC(appsrc), neu);
            gst_sample_unref(neu);
            gst_buffer_unref(b);
        });
        m_quelle = gs;
    }

    QString m_art;
    GstElement* m_appsrc = nullptr;
    GstElement* m_encoder = nullptr;
    GstElement* m_rate = nullptr;
    GstElement* m_nutzlast = nullptr;
    std::shared_ptr<MedienSpur> m_spur;
    std::weak_ptr<GstSpur> m_quelle;
    int m_abnahme = 0;
    std::atomic<bool> m_an{true};
    struct Zaehler
    {
        std::atomic<std::uint64_t> kodiert{0};
        std::atomic<std::uint64_t> schluessel{0};
    };
    std::shared_ptr<Zaehler> m_zaehler = std::make_shared<Zaehler>();
    GstPad* m_ausgang = nullptr;
    gulong m_probe = 0;
    SenderParameter m_parameter;
};

} // namespace norvana::gst
