#include "services/platform/rtc/GstWiedergabe.h"
#include "services/platform/rtc/GstHilfen.h"

#include <future>
#include <gst/app/gstappsrc.h>

namespace norvana::gst {

GstWiedergabe::GstWiedergabe(QString sink) : m_sink(std::move(sink)) {}

GstWiedergabe::~GstWiedergabe()
{
    for (auto& [p, e] : m_eingaenge)
    {
        if (auto s = e.spur.lock())
            s->abbestellen(e.abnahme);
        gst_object_unref(e.appsrc);
    }
    if (m_pipeline) {
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_pipeline);
    }
}

bool GstWiedergabe::laeuft()
{
    if (m_pipeline)
        return true;
    if (m_gescheitert)
        return false;
    starten();
    // The silent source keeps the mixer running between calls.
    const QString beschreibung =
        QStringLiteral("audiomixer name=mix ! audioconvert ! audioresample ! audio/x-raw,rate=48000 ! "
                       "webrtcechoprobe name=%1 ! audioconvert ! audioresample ! %2 "
                       "audiotestsrc is-live=true wave=silence ! audio/x-raw,rate=48000,channels=1 ! mix.")
            .arg(QString::fromLatin1(sondenName()), m_sink);
    GError* fehler = nullptr;
    GstElement* p = gst_parse_launch(beschreibung.toUtf8().constData(), &fehler);
    if (!p || fehler) {
        g_clear_error(&fehler);
        if (p)
            gst_object_unref(p);
        m_gescheitert = true;
        return false;
    }
    // The probe registers itself once audio has passed; the echo canceller looks it up by name.
    auto durch = std::make_shared<std::promise<void>>();
    auto erst = durch->get_future();
    GstElement* sonde = gst_bin_get_by_name(GST_BIN(p), sondenName());
    GstPad* aus = gst_element_get_static_pad(sonde, "src");
    gst_pad_add_probe(
        aus, GST_PAD_PROBE_TYPE_BUFFER,
        [](GstPad*, GstPadProbeInfo*, gpointer d) {
            (*static_cast<std::shared_ptr<std::promise<void>>*>(d))->set_value();
            return GST_PAD_PROBE_REMOVE;
        },
        new std::shared_ptr<std::promise<void>>(durch),
        [](gpointer d) { delete static_cast<std::shared_ptr<std::promise<void>>*>(d); });
    gst_object_unref(aus);
    gst_object_unref(sonde);
    if (gst_element_set_state(p, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        gst_element_set_state(p, GST_STATE_NULL);
        gst_object_unref(p);
        m_gescheitert = true;
        return false;
    }
    // Once per process, some ten milliseconds: the first buffer of the silent source.
    if (erst.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
        gst_element_set_state(p, GST_STATE_NULL);
        gst_object_unref(p);
        m_gescheitert = true;
        return false;
    }
    m_pipeline = p;
    m_mischer = gst_bin_get_by_name(GST_BIN(p), "mix");
    gst_object_unref(m_mischer); // the pipeline keeps it
    return true;
}

void GstWiedergabe::anmelden(const std::shared_ptr<GstSpur>& spur)
{
    if (!spur || m_eingaenge.count(spur.get()) || !laeuft())
        return;
    GError* fehler = nullptr;
    GstElement* kette = gst_parse_bin_from_description(
        "appsrc name=ein is-live=true format=time do-timestamp=true ! queue leaky=downstream max-size-time=200000000 ! "
        "audioconvert ! audioresample",
        TRUE, &fehler);
    if (!kette || fehler) {
        g_clear_error(&fehler);
        return;
    }
    gst_bin_add(GST_BIN(m_pipeline), kette);
    GstPad* quelle = gst_element_get_static_pad(kette, "src");
    GstPad* ziel = gst_element_request_pad_simple(m_mischer, "sink_%u");
    gst_pad_link(quelle, ziel);
    gst_object_unref(quelle);
    gst_object_unref(ziel);
    gst_element_sync_state_with_parent(kette);
    Eingang e;
    e.spur = spur;
    e.kette = kette;
    e.appsrc = gst_bin_get_by_name(GST_BIN(kette), "ein");
    gst_object_unref(e.appsrc);
    GstElement* appsrc = e.appsrc;
    gst_object_ref(appsrc);
    e.abnahme = spur->abnehmen([appsrc](GstSample* s) {
        GstBuffer* b = gst_buffer_copy(gst_sample_get_buffer(s));
        GST_BUFFER_PTS(b) = GST_CLOCK_TIME_NONE;
        GST_BUFFER_DTS(b) = GST_CLOCK_TIME_NONE;
        GstSample* neu = gst_sample_new(b, gst_sample_get_caps(s), nullptr, nullptr);
        gst_app_src_push_sample(GST_APP_SRC(appsrc), neu);
        gst_sample_unref(neu);
        gst_buffer_unref(b);
    });
    m_eingaenge.emplace(spur.get(), e);
}

void GstWiedergabe::abmelden(GstSpur* spur)
{
    auto it = m_eingaenge.find(spur);
    if (it == m_eingaenge.end())
        return;
    if (auto s = it->second.spur.lock())
        s->abbestellen(it->second.abnahme);
    GstElement* kette = it->second.kette;
    GstPad* quelle = gst_element_get_static_pad(kette, "src");
    if (GstPad* ziel = gst_pad_get_peer(quelle)) {
        gst_pad_unlink(quelle, ziel);
        gst_element_release_request_pad(m_mischer, ziel);
        gst_object_unref(ziel);
    }
    gst_object_unref(quelle);
    gst_element_set_state(kette, GST_STATE_NULL);
    gst_bin_remove(GST_BIN(m_pipeline), kette);
    gst_object_unref(it->second.appsrc);
    m_eingaenge.erase(it);
}

} // namespace norvana::gst
