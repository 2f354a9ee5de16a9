#include "services/platform/rtc/GstWiedergabe.h"
#include "services/platform/rtc/GstHilfen.h"

#include <QMetaObject>
#include <gst/app/gstappsrc.h>

namespace norvana::gst {

// One start of the path: decided on the Qt thread once audio has passed the
// probe, or failed by an error of the pipeline (also later, while it plays).
class WiedergabeAnlauf : public QObject
{
    Q_OBJECT
public:
    enum class Stand { laeuft, bereit, gescheitert };
    Stand stand = Stand::laeuft;

    void entscheiden(bool ok)
    {
        if (stand == Stand::gescheitert || (ok && stand == Stand::bereit))
            return;
        stand = ok ? Stand::bereit : Stand::gescheitert;
        emit entschieden();
    }

signals:
    void entschieden();
};

namespace {

struct WiedergabeTraeger
{
    std::shared_ptr<WiedergabeAnlauf> anlauf;
};

// Streaming threads: hand over, touch nothing here.
void aufQtEntscheiden(const std::shared_ptr<WiedergabeAnlauf>& a, bool ok)
{
    QMetaObject::invokeMethod(
        a.get(), [a, ok] { a->entscheiden(ok); }, Qt::QueuedConnection);
}

GstBusSyncReply wiedergabeMeldung(GstBus*, GstMessage* m, gpointer daten)
{
    if (GST_MESSAGE_TYPE(m) == GST_MESSAGE_ERROR)
        aufQtEntscheiden(static_cast<WiedergabeTraeger*>(daten)->anlauf, false);
    // Nobody reads this bus: a message left on it stays until the path ends.
    gst_message_unref(m);
    return GST_BUS_DROP;
}

} // namespace

GstWiedergabe::GstWiedergabe(QString sink, QString quelle) : m_sink(std::move(sink)), m_quelle(std::move(quelle)) {}

GstWiedergabe::~GstWiedergabe()
{
    // A caller still waiting for this path ends at its time-out.
    abbauen();
}

bool GstWiedergabe::anlaufen()
{
    if (m_pipeline)
        return true;
    starten();
    const QString beschreibung =
        QStringLiteral("audiomixer name=mix ! audioconvert ! audioresample ! audio/x-raw,rate=48000 ! "
                       "webrtcechoprobe name=%1 ! audioconvert ! audioresample ! %2 %3 ! mix.")
            .arg(QString::fromLatin1(sondenName()), m_sink, m_quelle);
    GError* fehler = nullptr;
    GstElement* p = gst_parse_launch(beschreibung.toUtf8().constData(), &fehler);
    if (!p || fehler) {
        g_clear_error(&fehler);
        if (p)
            gst_object_unref(p);
        return false;
    }
    auto anlauf =
        std::shared_ptr<WiedergabeAnlauf>(new WiedergabeAnlauf, [](WiedergabeAnlauf* a) { a->deleteLater(); });
    GstBus* bus = gst_element_get_bus(p);
    gst_bus_set_sync_handler(bus, wiedergabeMeldung, new WiedergabeTraeger{anlauf},
                             [](gpointer d) { delete static_cast<WiedergabeTraeger*>(d); });
    gst_object_unref(bus);
    // The probe registers itself once audio has passed; the echo canceller looks it up by name.
    GstElement* sonde = gst_bin_get_by_name(GST_BIN(p), sondenName());
    GstPad* aus = gst_element_get_static_pad(sonde, "src");
    gst_pad_add_probe(
        aus, GST_PAD_PROBE_TYPE_BUFFER,
        [](GstPad*, GstPadProbeInfo*, gpointer d) {
            aufQtEntscheiden(static_cast<WiedergabeTraeger*>(d)->anlauf, true);
            return GST_PAD_PROBE_REMOVE;
        },
        new WiedergabeTraeger{anlauf}, [](gpointer d) { delete static_cast<WiedergabeTraeger*>(d); });
    gst_object_unref(aus);
    gst_object_unref(sonde);
    if (gst_element_set_state(p, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        gst_element_set_state(p, GST_STATE_NULL);
        gst_object_unref(p);
        return false;
    }
    m_pipeline = p;
    m_mischer = gst_bin_get_by_name(GST_BIN(p), "mix");
    gst_object_unref(m_mischer); // the pipeline keeps it
    m_anlauf = anlauf;
    // An error ends this attempt only: the next caller starts another.
    QObject::connect(anlauf.get(), &WiedergabeAnlauf::entschieden, &m_wache, [this, a = anlauf.get()] {
        if (a == m_anlauf.get() && a->stand == WiedergabeAnlauf::Stand::gescheitert)
            abbauen();
    });
    for (const auto& w : std::exchange(m_wartend, {}))
        if (auto s = w.lock())
            verdrahten(s);
    return true;
}

QCoro::Task<bool> GstWiedergabe::bereit()
{
    if (!anlaufen())
        co_return false;
    // Only the attempt from here on: this object may go while the caller waits.
    const auto a = m_anlauf;
    if (a->stand == WiedergabeAnlauf::Stand::laeuft) {
        auto t = signalOderFrist(a.get(), &WiedergabeAnlauf::entschieden, anlaufMs);
        co_await t;
    }
    co_return a->stand == WiedergabeAnlauf::Stand::bereit;
}

void GstWiedergabe::anmelden(const std::shared_ptr<GstSpur>& spur)
{
    if (!spur || m_eingaenge.count(spur.get()))
        return;
    // Without a path the track waits for the next attempt.
    if (!anlaufen()) {
        m_wartend.push_back(spur);
        return;
    }
    verdrahten(spur);
}

void GstWiedergabe::verdrahten(const std::shared_ptr<GstSpur>& spur)
{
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
    std::erase_if(m_wartend, [spur](const std::weak_ptr<GstSpur>& w) {
        auto s = w.lock();
        return !s || s.get() == spur;
    });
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

void GstWiedergabe::abbauen()
{
    for (auto& [p, e] : m_eingaenge) {
        if (auto s = e.spur.lock()) {
            s->abbestellen(e.abnahme);
            m_wartend.push_back(s);
        }
        gst_object_unref(e.appsrc);
    }
    m_eingaenge.clear();
    if (m_pipeline) {
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_pipeline);
    }
    m_pipeline = nullptr;
    m_mischer = nullptr;
    m_anlauf.reset();
}

} // namespace norvana::gst

#include "GstWiedergabe.moc"
