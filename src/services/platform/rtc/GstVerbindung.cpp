#include "services/platform/rtc/GstVerbindung.h"
#include "services/platform/rtc/GstHilfen.h"
#include "services/platform/rtc/GstVerbindungIntern.h"

#include <memory>
#include <QMetaObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSize>
#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>
#include <gst/sdp/sdp.h>
#include <gst/webrtc/webrtc.h>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace norvana::gst {

namespace {

template <typename F>
void aufQt(QObject* ziel, F f)
{
    QMetaObject::invokeMethod(ziel, std::move(f), Qt::QueuedConnection);
}

// libnice's nice_agent_close_async, found in the library webrtcbin already loaded (its headers
// are not needed for one call); null where it is not there.
// The callback is GIO's GAsyncReadyCallback; its result is not read.
using AgentFertig = void (*)(GObject* agent, gpointer ergebnis, gpointer daten);
using AgentSchliessen = void (*)(GObject* agent, AgentFertig fertig, gpointer daten);
AgentSchliessen agentSchliessenFinden()
{
#ifdef Q_OS_WIN
    HMODULE nice = GetModuleHandleA("nice-10.dll");
    return nice ? reinterpret_cast<AgentSchliessen>(GetProcAddress(nice, "nice_agent_close_async")) : nullptr;
#else
    void* nice = dlopen("libnice.so.10", RTLD_LAZY | RTLD_NOLOAD);
    return nice ? reinterpret_cast<AgentSchliessen>(dlsym(nice, "nice_agent_close_async")) : nullptr;
#endif
}

// The agent inside webrtcbin's ICE object (libnice's), with a reference; null when there is none.
GObject* niceAgent(GstElement* webrtc)
{
    if (!g_object_class_find_property(G_OBJECT_GET_CLASS(webrtc), "ice-agent"))
        return nullptr;
    GObject* ice = nullptr;
    g_object_get(webrtc, "ice-agent", &ice, nullptr);
    if (!ice)
        return nullptr;
    GObject* agent = nullptr;
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(ice), "agent"))
        g_object_get(ice, "agent", &agent, nullptr);
    g_object_unref(ice);
    return agent;
}

struct AgentEnde
{
    bool geschlossen = false;
    bool abgelaufen = false;
};

// An agent released with its relay allocations alive makes libnice warn ("We still have alive
// TURN refreshes") and leaves them on the relay until they time out: it is closed first, as
// libnice asks, while the pipeline still runs. libnice reports the end through the calling
// thread's default GLib context: a context of this call's own, so that waiting for it (at most
// two seconds, about one round trip to the relay) runs nothing else of the program.
void iceAgentSchliessen(GstElement* webrtc)
{
    static const AgentSchliessen schliessen = agentSchliessenFinden();
    GObject* agent = schliessen ? niceAgent(webrtc) : nullptr;
    if (!agent)
        return;
    GMainContext* kontext = g_main_context_new();
    g_main_context_push_thread_default(kontext);
    AgentEnde ende;
    schliessen(
        agent, +[](GObject*, gpointer, gpointer daten) { static_cast<AgentEnde*>(daten)->geschlossen = true; }, &ende);
    GSource* uhr = g_timeout_source_new(2000);
    g_source_set_callback(
        uhr,
        +[](gpointer daten) -> gboolean {
            static_cast<AgentEnde*>(daten)->abgelaufen = true;
            return G_SOURCE_REMOVE;
        },
        &ende, nullptr);
    g_source_attach(uhr, kontext);
    while (!ende.geschlossen && !ende.abgelaufen)
        g_main_context_iteration(kontext, TRUE);
    g_source_destroy(uhr);
    g_source_unref(uhr);
    g_main_context_pop_thread_default(kontext);
    // A close that did not end in time still holds this context; it goes with the close.
    g_main_context_unref(kontext);
    g_object_unref(agent);
}

// The attribute of one m-line of a description held by webrtcbin.
QString mlineAttribut(GstElement* webrtc, const char* eigenschaft, guint mline, const char* attribut)
{
    GstWebRTCSessionDescription* b = nullptr;
    g_object_get(webrtc, eigenschaft, &b, nullptr);
    if (!b)
        return {};
    QString r;
    if (b->sdp && mline < gst_sdp_message_medias_len(b->sdp)) {
        const GstSDPMedia* m = gst_sdp_message_get_media(b->sdp, mline);
        if (const gchar* v = gst_sdp_media_get_attribute_val(m, attribut))
            r = QString::fromUtf8(v);
    }
    gst_webrtc_session_description_free(b);
    return r;
}


class GstKanal final : public RtcDatenkanal
{
public:
    explicit GstKanal(GstWebRTCDataChannel* kanal) : m_kanal(kanal)
    {
        gchar* l = nullptr;
        g_object_get(kanal, "label", &l, nullptr);
        m_bezeichnung = QString::fromUtf8(l);
        g_free(l);
        m_zustand = lesen();
        g_signal_connect(kanal, "on-message-string", G_CALLBACK(+[](GstWebRTCDataChannel*, gchar* t, gpointer d) {
                             const QString text = QString::fromUtf8(t);
                             auto* k = static_cast<GstKanal*>(d);
                             aufQt(k, [k, text] { emit k->nachricht(text); });
                         }),
                         this);
        g_signal_connect(kanal, "notify::ready-state", G_CALLBACK(+[](GObject*, GParamSpec*, gpointer d) {
                             auto* k = static_cast<GstKanal*>(d);
                             const QString z = k->lesen();
                             aufQt(k, [k, z] {
                                 if (k->m_zustand == z)
                                     return;
                                 k->m_zustand = z;
                                 emit k->zustandGeaendert(z);
                             });
                         }),
                         this);
    }

    ~GstKanal() override
    {
        g_signal_handlers_disconnect_by_data(m_kanal, this);
        g_object_unref(m_kanal);
    }

    QString bezeichnung() const override { return m_bezeichnung; }
    QString zustand() const override { return m_zustand; }

    void senden(const QString& text) override
    {
        if (lesen() != QLatin1String("open"))
            throw RtcFehler(QStringLiteral("InvalidStateError"), QStringLiteral("data channel not open"));
        g_signal_emit_by_name(m_kanal, "send-string", text.toUtf8().constData());
    }

    void schliessen() override { g_signal_emit_by_name(m_kanal, "close"); }

private:
    QString lesen() const
    {
        GstWebRTCDataChannelState z{};
        g_object_get(m_kanal, "ready-state", &z, nullptr);
        switch (z) {
        case GST_WEBRTC_DATA_CHANNEL_STATE_OPEN:
            return QStringLiteral("open");
        case GST_WEBRTC_DATA_CHANNEL_STATE_CLOSING:
            return QStringLiteral("closing");
        case GST_WEBRTC_DATA_CHANNEL_STATE_CLOSED:
            return QStringLiteral("closed");
        default:
            return QStringLiteral("connecting");
        }
    }

    GstWebRTCDataChannel* m_kanal;
    QString m_bezeichnung;
    QString m_zustand;
};

QString verbindungsText(GstWebRTCPeerConnectionState z)
{
    switch (z) {
    case GST_WEBRTC_PEER_CONNECTION_STATE_CONNECTING: return QStringLiteral("connecting");
    case GST_WEBRTC_PEER_CONNECTION_STATE_CONNECTED: return QStringLiteral("connected");
    case GST_WEBRTC_PEER_CONNECTION_STATE_DISCONNECTED: return QStringLiteral("disconnected");
    case GST_WEBRTC_PEER_CONNECTION_STATE_FAILED: return QStringLiteral("failed");
    case GST_WEBRTC_PEER_CONNECTION_STATE_CLOSED: return QStringLiteral("closed");
    default: return QStringLiteral("new");
    }
}

QString iceText(GstWebRTCICEConnectionState z)
{
    switch (z) {
    case GST_WEBRTC_ICE_CONNECTION_STATE_CHECKING: return QStringLiteral("checking");
    case GST_WEBRTC_ICE_CONNECTION_STATE_CONNECTED: return QStringLiteral("connected");
    case GST_WEBRTC_ICE_CONNECTION_STATE_COMPLETED: return QStringLiteral("completed");
    case GST_WEBRTC_ICE_CONNECTION_STATE_FAILED: return QStringLiteral("failed");
    case GST_WEBRTC_ICE_CONNECTION_STATE_DISCONNECTED: return QStringLiteral("disconnected");
    case GST_WEBRTC_ICE_CONNECTION_STATE_CLOSED: return QStringLiteral("closed");
    default: return QStringLiteral("new");
    }
}

QString sammelText(GstWebRTCICEGatheringState z)
{
    switch (z) {
    case GST_WEBRTC_ICE_GATHERING_STATE_GATHERING: return QStringLiteral("gathering");
    case GST_WEBRTC_ICE_GATHERING_STATE_COMPLETE: return QStringLiteral("complete");
    default: return QStringLiteral("new");
    }
}

QString signalText(GstWebRTCSignalingState z)
{
    switch (z) {
    case GST_WEBRTC_SIGNALING_STATE_CLOSED: return QStringLiteral("closed");
    case GST_WEBRTC_SIGNALING_STATE_HAVE_LOCAL_OFFER: return QStringLiteral("have-local-offer");
    case GST_WEBRTC_SIGNALING_STATE_HAVE_REMOTE_OFFER: return QStringLiteral("have-remote-offer");
    case GST_WEBRTC_SIGNALING_STATE_HAVE_LOCAL_PRANSWER: return QStringLiteral("have-local-pranswer");
    case GST_WEBRTC_SIGNALING_STATE_HAVE_REMOTE_PRANSWER: return QStringLiteral("have-remote-pranswer");
    default: return QStringLiteral("stable");
    }
}

const char* kettenBeschreibung(const QString& art)
{
    if (art == QLatin1String("video"))
        return "appsrc name=ein is-live=true format=time do-timestamp=true ! queue leaky=downstream max-size-buffers=3 ! "
               "videoconvert ! videorate name=rate drop-only=true max-rate=60 ! video/x-raw,format=I420 ! "
               "vp8enc name=enc deadline=1 cpu-used=8 target-bitrate=2500000 keyframe-max-dist=60 "
               "error-resilient=partitions ! rtpvp8pay picture-id-mode=15-bit ! "
               "capsfilter name=nutz caps=application/x-rtp,media=video,encoding-name=VP8,payload=96,clock-rate=90000";
    return "appsrc name=ein is-live=true format=time do-timestamp=true ! queue leaky=downstream max-size-time=200000000 ! "
           "audioconvert ! audioresample ! opusenc name=enc bitrate=64000 ! rtpopuspay ! "
           "capsfilter name=nutz caps=application/x-rtp,media=audio,encoding-name=OPUS,payload=111,clock-rate=48000";
}

} // namespace

// A received media pad: its decoder feeds a remote track.
struct Empfang {
    std::shared_ptr<GstSpur> spur;
};

namespace {

void empfangen(GstElement* decodebin, GstPad* pad, gpointer daten)
{
    auto* e = static_cast<Empfang*>(daten);
    if (!GST_PAD_IS_SRC(pad))
        return;
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    const bool video = g_str_has_prefix(gst_structure_get_name(gst_caps_get_structure(caps, 0)), "video");
    gst_caps_unref(caps);
    const char* kette = video ? "queue ! videoconvert ! video/x-raw,format=I420 ! appsink name=aus sync=false max-buffers=2 drop=true"
                              : "queue ! audioconvert ! audioresample ! audio/x-raw,format=S16LE,rate=48000,channels=1,layout=interleaved ! "
                                "appsink name=aus sync=false max-buffers=10 drop=true";
    GError* fehler = nullptr;
    GstElement* bin = gst_parse_bin_from_description(kette, TRUE, &fehler);
    if (!bin) {
        g_clear_error(&fehler);
        return;
    }
    GstElement* aus = gst_bin_get_by_name(GST_BIN(bin), "aus");
    GstAppSinkCallbacks r{};
    r.new_sample = [](GstAppSink* sink, gpointer d) {
        GstSample* s = gst_app_sink_pull_sample(sink);
        if (!s)
            return GST_FLOW_EOS;
        static_cast<Empfang*>(d)->spur->liefern(s);
        gst_sample_unref(s);
        return GST_FLOW_OK;
    };
    gst_app_sink_set_callbacks(GST_APP_SINK(aus), &r, e, nullptr);
    gst_object_unref(aus);
    GstElement* pipeline = GST_ELEMENT(gst_element_get_parent(decodebin));
    gst_bin_add(GST_BIN(pipeline), bin);
    gst_element_sync_state_with_parent(bin);
    GstPad* ein = gst_element_get_static_pad(bin, "sink");
    gst_pad_link(pad, ein);
    gst_object_unref(ein);
    gst_object_unref(pipeline);
}

} // namespace

GstVerbindung::GstVerbindung(const QVariantMap& konfiguration, Optionen optionen) : m_optionen(std::move(optionen))
{
    starten();
    m_webrtc = gst_element_factory_make("webrtcbin", nullptr);
    if (!m_webrtc)
        throw RtcFehler(QStringLiteral("NotSupportedError"), QStringLiteral("webrtcbin is missing"));
    m_pipeline = gst_pipeline_new(nullptr);
    gst_bin_add(GST_BIN(m_pipeline), m_webrtc);

    // Before READY: the policies decide what the ICE agent gathers.
    const QString bundle = konfiguration.value(QStringLiteral("bundlePolicy"), QStringLiteral("max-bundle")).toString();
    GstWebRTCBundlePolicy b = GST_WEBRTC_BUNDLE_POLICY_MAX_BUNDLE;
    // webrtcbin has no "balanced": the nearest it has keeps media apart too.
    if (bundle == QLatin1String("balanced") || bundle == QLatin1String("max-compat"))
        b = GST_WEBRTC_BUNDLE_POLICY_MAX_COMPAT;
    g_object_set(m_webrtc, "bundle-policy", b, nullptr);
    const QString politik = konfiguration.value(QStringLiteral("iceTransportPolicy"), QStringLiteral("relay")).toString();
    const bool alle = politik == QLatin1String("all") && !m_optionen.nurRelay;
    g_object_set(m_webrtc, "ice-transport-policy",
                 alle ? GST_WEBRTC_ICE_TRANSPORT_POLICY_ALL : GST_WEBRTC_ICE_TRANSPORT_POLICY_RELAY, nullptr);

    for (const QVariant& v : konfiguration.value(QStringLiteral("iceServers")).toList()) {
        const QVariantMap server = v.toMap();
        QStringList urls;
        const QVariant u = server.value(QStringLiteral("urls"));
        if (u.typeId() == QMetaType::QString)
            urls << u.toString();
        else
            urls = u.toStringList();
        for (const QString& url : urls) {
            if (url.startsWith(QLatin1String("stun:"))) {
                g_object_set(m_webrtc, "stun-server", (QStringLiteral("stun://") + url.mid(5)).toUtf8().constData(), nullptr);
                continue;
            }
            const auto adresse = turnAdresse(url, server.value(QStringLiteral("username")).toString(),
                                             server.value(QStringLiteral("credential")).toString());
            if (!adresse)
                continue;
            gboolean ok = FALSE;
            g_signal_emit_by_name(m_webrtc, "add-turn-server", adresse->toUtf8().constData(), &ok);
            m_turn << *adresse;
            m_turnAngenommen << bool(ok);
        }
    }

    if (!m_optionen.lokaleAdressen.isEmpty()) {
        GstWebRTCICE* ice = nullptr;
        g_object_get(m_webrtc, "ice-agent", &ice, nullptr);
        for (const QString& a : std::as_const(m_optionen.lokaleAdressen)) {
            gboolean ok = FALSE;
            if (ice)
                g_signal_emit_by_name(ice, "add-local-ip-address", a.toUtf8().constData(), &ok);
        }
        if (ice)
            gst_object_unref(ice);
    }

    for (const char* e : {"notify::connection-state", "notify::ice-connection-state", "notify::ice-gathering-state",
                          "notify::signaling-state"})
        g_signal_connect(m_webrtc, e, G_CALLBACK(+[](GObject*, GParamSpec* p, gpointer d) {
                             static_cast<GstVerbindung*>(d)->zustandMelden(p->name);
                         }),
                         this);
    g_signal_connect(m_webrtc, "on-ice-candidate", G_CALLBACK(+[](GstElement*, guint mline, gchar* k, gpointer d) {
                         static_cast<GstVerbindung*>(d)->kandidatMelden(mline, k);
                     }),
                     this);
    g_signal_connect(m_webrtc, "pad-added", G_CALLBACK(+[](GstElement*, GstPad* pad, gpointer d) {
                         static_cast<GstVerbindung*>(d)->padNeu(pad);
                     }),
                     this);
    g_signal_connect(m_webrtc, "on-data-channel", G_CALLBACK(+[](GstElement*, GstWebRTCDataChannel* k, gpointer d) {
                         static_cast<GstVerbindung*>(d)->kanalNeu(k);
                     }),
                     this);

    if (gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        schliessen();
        throw RtcFehler(QStringLiteral("OperationError"), QStringLiteral("webrtcbin does not start"));
    }
}

GstVerbindung::~GstVerbindung()
{
    // Nobody listens any more: no closing states.
    m_geschlossen = true;
    schliessen();
}

void GstVerbindung::schliessen()
{
    if (!m_pipeline)
        return;
    g_signal_handlers_disconnect_by_data(m_webrtc, this);
    // Callers may keep their senders: none feeds this pipeline any more.
    for (const auto& s : std::as_const(m_sender))
        static_cast<GstSender*>(s.get())->abloesen();
    m_sender.clear();
    for (auto& k : m_kennungen)
        gst_object_unref(k.transceiver);
    m_kennungen.clear();
    iceAgentSchliessen(m_webrtc);
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    gst_object_unref(m_pipeline);
    m_pipeline = nullptr;
    m_webrtc = nullptr;
    for (auto& e : m_empfang)
        if (m_optionen.wiedergabe)
            m_optionen.wiedergabe->abmelden(e->spur.get());
    for (auto& e : m_empfang)
        e->spur->beenden();
    m_empfang.clear();
    const bool warOffen = !m_geschlossen;
    m_geschlossen = true;
    if (!warOffen)
        return;
    m_signal = m_ice = m_verbindung = QStringLiteral("closed");
    emit signalZustandGeaendert(m_signal);
    emit iceZustandGeaendert(m_ice);
    emit verbindungsZustandGeaendert(m_verbindung);
}

void GstVerbindung::zustandMelden(const char* eigenschaft)
{
    const QByteArray e(eigenschaft);
    QString z;
    int wert = 0;
    g_object_get(m_webrtc, eigenschaft, &wert, nullptr);
    if (e == "connection-state")
        z = verbindungsText(GstWebRTCPeerConnectionState(wert));
    else if (e == "ice-connection-state")
        z = iceText(GstWebRTCICEConnectionState(wert));
    else if (e == "ice-gathering-state")
        z = sammelText(GstWebRTCICEGatheringState(wert));
    else
        z = signalText(GstWebRTCSignalingState(wert));
    QPointer<GstVerbindung> self(this);
    aufQt(this, [self, e, z] {
        if (!self || self->m_geschlossen)
            return;
        if (e == "connection-state") {
            self->m_verbindung = z;
            emit self->verbindungsZustandGeaendert(z);
        } else if (e == "ice-connection-state") {
            self->m_ice = z;
            emit self->iceZustandGeaendert(z);
        } else if (e == "ice-gathering-state") {
            self->m_sammeln = z;
            emit self->sammelZustandGeaendert(z);
            if (z == QLatin1String("complete"))
                emit self->kandidatGefunden(IceKandidat{});
        } else {
            self->m_signal = z;
            emit self->signalZustandGeaendert(z);
        }
    });
}

void GstVerbindung::kandidatMelden(guint mline, const char* kandidat)
{
    IceKandidat k;
    k.candidate = QString::fromUtf8(kandidat);
    k.sdpMLineIndex = int(mline);
    // webrtcbin names only the m-line; the mid stands in the local SDP.
    const QString mid = mlineAttribut(m_webrtc, "local-description", mline, "mid");
    k.sdpMid = mid.isEmpty() ? QString::number(mline) : mid;
    if (k.candidate.isEmpty())
        return;
    QPointer<GstVerbindung> self(this);
    aufQt(this, [self, k] {
        if (self && !self->m_geschlossen)
            emit self->kandidatGefunden(k);
    });
}

void GstVerbindung::padNeu(GstPad* pad)
{
    if (GST_PAD_DIRECTION(pad) != GST_PAD_SRC)
        return;
    guint mline = 0;
    GstWebRTCRTPTransceiver* t = nullptr;
    if (hatEigenschaft(pad, "transceiver"))
        g_object_get(pad, "transceiver", &t, nullptr);
    if (t) {
        g_object_get(t, "mlineindex", &mline, nullptr);
        gst_object_unref(t);
    }
    GstCaps* caps = gst_pad_get_current_caps(pad);
    QString art = QStringLiteral("video");
    guint ssrc = 0;
    bool mitSsrc = false;
    if (caps) {
        const GstStructure* s = gst_caps_get_structure(caps, 0);
        if (const gchar* m = gst_structure_get_string(s, "media"))
            art = QString::fromUtf8(m);
        mitSsrc = gst_structure_get_uint(s, "ssrc", &ssrc);
        gst_caps_unref(caps);
    }
    if (mitSsrc) {
        std::lock_guard lock(m_empfangMutex);
        m_empfangArten.insert(qint64(ssrc), art);
    }
    // "msid:<stream> <track>" groups the remote tracks into streams.
    const QStringList msid = mlineAttribut(m_webrtc, "remote-description", mline, "msid")
                                 .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString stromId = msid.value(0);
    auto spur = std::make_shared<GstSpur>(art, art, msid.value(1));
    spur->moveToThread(thread());
    auto empfang = std::make_unique<Empfang>(Empfang{spur});
    GstElement* decodebin = gst_element_factory_make("decodebin", nullptr);
    g_signal_connect(decodebin, "pad-added", G_CALLBACK(empfangen), empfang.get());
    gst_bin_add(GST_BIN(m_pipeline), decodebin);
    gst_element_sync_state_with_parent(decodebin);
    GstPad* ein = gst_element_get_static_pad(decodebin, "sink");
    gst_pad_link(pad, ein);
    gst_object_unref(ein);
    {
        std::lock_guard lock(m_empfangMutex);
        m_empfang.push_back(std::move(empfang));
    }
    QPointer<GstVerbindung> self(this);
    aufQt(this, [self, spur, stromId] {
        if (self && !self->m_geschlossen)
            self->spurMelden(spur, stromId);
    });
}

void GstVerbindung::spurMelden(std::shared_ptr<GstSpur> spur, QString stromId)
{
    SpurEreignis e;
    e.spur = spur;
    if (!stromId.isEmpty() && stromId != QLatin1String("-")) {
        auto& strom = m_stroeme[stromId];
        if (!strom)
            strom = std::make_shared<MedienStrom>(stromId);
        strom->spurHinzufuegen(spur);
        e.stroeme.append(strom);
    }
    if (spur->art() == QLatin1String("audio") && m_optionen.wiedergabe)
        m_optionen.wiedergabe->anmelden(spur);
    emit spurEingetroffen(e);
}

void GstVerbindung::kanalNeu(GstWebRTCDataChannel* kanal)
{
    // Listen at once, on this thread: a message may follow the channel immediately.
    g_object_ref(kanal);
    auto k = std::make_shared<GstKanal>(kanal);
    k->moveToThread(thread());
    QPointer<GstVerbindung> self(this);
    aufQt(this, [self, k] {
        if (self && !self->m_geschlossen)
            emit self->datenkanalEingetroffen(k);
    });
}

QCoro::Task<SitzungsBeschreibung> GstVerbindung::erstellen(bool angebot)
{
    if (!m_webrtc)
        throw RtcFehler(QStringLiteral("InvalidStateError"), QStringLiteral("connection closed"));
    GstElement* w = m_webrtc;
    gst_object_ref(w);
    const char* signal = angebot ? "create-offer" : "create-answer";
    auto antwort = versprechen([w, signal](GstPromise* p) { g_signal_emit_by_name(w, signal, nullptr, p); },
                               QString::fromLatin1(signal));
    std::optional<Struktur> r;
    try {
        r = co_await antwort;
    } catch (...) {
        gst_object_unref(w);
        throw;
    }
    gst_object_unref(w);
    GstWebRTCSessionDescription* b = nullptr;
    if (!*r || !gst_structure_get(r->get(), angebot ? "offer" : "answer", GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &b,
                                   nullptr) || !b)
        throw RtcFehler(QStringLiteral("OperationError"), QString::fromLatin1(signal) + QStringLiteral(" gave nothing"));
    SitzungsBeschreibung s{msidEinsetzen(sdpText(b)), typText(b->type)};
    gst_webrtc_session_description_free(b);
    co_return s;
}

QCoro::Task<SitzungsBeschreibung> GstVerbindung::angebotErstellen()
{
    auto t = erstellen(true);
    co_return co_await t;
}

QCoro::Task<SitzungsBeschreibung> GstVerbindung::antwortErstellen()
{
    auto t = erstellen(false);
    co_return co_await t;
}

QCoro::Task<void> GstVerbindung::beschreibungSetzen(SitzungsBeschreibung b, bool lokal)
{
    if (!m_webrtc)
        throw RtcFehler(QStringLiteral("InvalidStateError"), QStringLiteral("connection closed"));
    GstWebRTCSDPType typ;
    if (b.type == QLatin1String("offer"))
        typ = GST_WEBRTC_SDP_TYPE_OFFER;
    else if (b.type == QLatin1String("answer"))
        typ = GST_WEBRTC_SDP_TYPE_ANSWER;
    else if (b.type == QLatin1String("pranswer"))
        typ = GST_WEBRTC_SDP_TYPE_PRANSWER;
    else if (b.type == QLatin1String("rollback"))
        typ = GST_WEBRTC_SDP_TYPE_ROLLBACK;
    else
        throw RtcFehler(QStringLiteral("TypeError"), QStringLiteral("unknown description type ") + b.type);
    GstSDPMessage* sdp = nullptr;
    gst_sdp_message_new(&sdp);
    const QByteArray text = b.sdp.toUtf8();
    if (gst_sdp_message_parse_buffer(reinterpret_cast<const guint8*>(text.constData()), guint(text.size()), sdp) !=
        GST_SDP_OK) {
        gst_sdp_message_free(sdp);
        throw RtcFehler(QStringLiteral("OperationError"), QStringLiteral("SDP does not parse"));
    }
    if (!lokal && typ == GST_WEBRTC_SDP_TYPE_OFFER)
        nutzlastUebernehmen(b.sdp);
    GstWebRTCSessionDescription* beschreibung = gst_webrtc_session_description_new(typ, sdp);
    GstElement* w = m_webrtc;
    gst_object_ref(w);
    const char* signal = lokal ? "set-local-description" : "set-remote-description";
    auto antwort = versprechen(
        [w, signal, beschreibung](GstPromise* p) {
            g_signal_emit_by_name(w, signal, beschreibung, p);
            gst_webrtc_session_description_free(beschreibung);
        },
        QString::fromLatin1(signal));
    try {
        auto r = co_await antwort;
    } catch (...) {
        gst_object_unref(w);
        throw;
    }
    gst_object_unref(w);
}

void GstVerbindung::nutzlastUebernehmen(const QString& sdp)
{
    // Answering: our payload types follow the offer's.
    static const QRegularExpression rtpmap(QStringLiteral("^a=rtpmap:(\\d+) (VP8|opus)/"),
                                           QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    int vp8 = -1, opus = -1;
    for (auto it = rtpmap.globalMatch(sdp); it.hasNext();) {
        const auto m = it.next();
        const bool istVp8 = m.captured(2).compare(QLatin1String("VP8"), Qt::CaseInsensitive) == 0;
        int& ziel = istVp8 ? vp8 : opus;
        if (ziel < 0)
            ziel = m.captured(1).toInt();
    }
    for (const auto& s : std::as_const(m_sender)) {
        auto* g = static_cast<GstSender*>(s.get());
        const int pt = g->art() == QLatin1String("video") ? vp8 : opus;
        if (pt < 0 || !g->nutzlast())
            continue;
        GstCaps* alt = nullptr;
        g_object_get(g->nutzlast(), "caps", &alt, nullptr);
        GstCaps* neu = gst_caps_copy(alt);
        gst_caps_set_simple(neu, "payload", G_TYPE_INT, pt, nullptr);
        g_object_set(g->nutzlast(), "caps", neu, nullptr);
        gst_caps_unref(neu);
        gst_caps_unref(alt);
    }
}

QCoro::Task<void> GstVerbindung::lokaleBeschreibungSetzen(SitzungsBeschreibung b)
{
    auto t = beschreibungSetzen(std::move(b), true);
    co_await t;
}

QCoro::Task<void> GstVerbindung::entfernteBeschreibungSetzen(SitzungsBeschreibung b)
{
    auto t = beschreibungSetzen(std::move(b), false);
    co_await t;
}

QCoro::Task<std::optional<SitzungsBeschreibung>> GstVerbindung::lokaleBeschreibung()
{
    if (!m_webrtc)
        throw RtcFehler(QStringLiteral("InvalidStateError"), QStringLiteral("connection closed"));
    co_return beschreibungLesen(m_webrtc, "local-description");
}

QCoro::Task<std::optional<SitzungsBeschreibung>> GstVerbindung::entfernteBeschreibung()
{
    if (!m_webrtc)
        throw RtcFehler(QStringLiteral("InvalidStateError"), QStringLiteral("connection closed"));
    co_return beschreibungLesen(m_webrtc, "remote-description");
}

QCoro::Task<void> GstVerbindung::kandidatHinzufuegen(IceKandidat k)
{
    if (!m_webrtc)
        throw RtcFehler(QStringLiteral("InvalidStateError"), QStringLiteral("connection closed"));
    if (k.candidate.isEmpty())
        co_return;
    int mline = k.sdpMLineIndex.value_or(-1);
    if (mline < 0 && k.sdpMid) {
        // Find the m-line by its mid.
        GstWebRTCSessionDescription* b = nullptr;
        g_object_get(m_webrtc, "remote-description", &b, nullptr);
        if (b) {
            for (guint i = 0; i < gst_sdp_message_medias_len(b->sdp); ++i)
                if (QString::fromUtf8(gst_sdp_media_get_attribute_val(gst_sdp_message_get_media(b->sdp, i), "mid")) ==
                    *k.sdpMid)
                    mline = int(i);
            gst_webrtc_session_description_free(b);
        }
    }
    if (mline < 0)
        throw RtcFehler(QStringLiteral("OperationError"), QStringLiteral("candidate without m-line"));
    QString text = k.candidate;
    if (!text.startsWith(QLatin1String("candidate:")) && !text.startsWith(QLatin1String("a=candidate:")))
        throw RtcFehler(QStringLiteral("OperationError"), QStringLiteral("not a candidate: ") + text);
    g_signal_emit_by_name(m_webrtc, "add-ice-candidate", guint(mline), text.toUtf8().constData());
    co_return;
}

std::shared_ptr<RtcSender> GstVerbindung::spurHinzufuegen(std::shared_ptr<MedienSpur> spur,
                                                         std::shared_ptr<MedienStrom> strom)
{
    if (!m_pipeline)
        throw RtcFehler(QStringLiteral("InvalidStateError"), QStringLiteral("connection closed"));
    if (!std::dynamic_pointer_cast<GstSpur>(spur))
        throw RtcFehler(QStringLiteral("TypeError"), QStringLiteral("not a track of this platform"));
    GError* fehler = nullptr;
    GstElement* kette = gst_parse_bin_from_description(kettenBeschreibung(spur->art()), TRUE, &fehler);
    if (!kette || fehler) {
        const QString text = QString::fromUtf8(fehler ? fehler->message : "sender");
        g_clear_error(&fehler);
        throw RtcFehler(QStringLiteral("NotSupportedError"), text);
    }
    gst_bin_add(GST_BIN(m_pipeline), kette);
    GstPad* ziel = gst_element_request_pad_simple(m_webrtc, "sink_%u");
    if (strom && hatEigenschaft(ziel, "msid"))
        g_object_set(ziel, "msid", strom->id().toUtf8().constData(), nullptr);
    Kennung kennung{nullptr, strom ? strom->id() : QStringLiteral("-"), spur->id()};
    if (hatEigenschaft(ziel, "transceiver"))
        g_object_get(ziel, "transceiver", &kennung.transceiver, nullptr);
    if (kennung.transceiver)
        m_kennungen.push_back(kennung);
    GstPad* quelle = gst_element_get_static_pad(kette, "src");
    const bool verbunden = gst_pad_link(quelle, ziel) == GST_PAD_LINK_OK;
    gst_object_unref(quelle);
    gst_object_unref(ziel);
    if (!verbunden)
        throw RtcFehler(QStringLiteral("OperationError"), QStringLiteral("sender does not link"));
    gst_element_sync_state_with_parent(kette);
    const QString art = spur->art();
    auto s = std::make_shared<GstSender>(std::move(spur), kette, art);
    m_sender.append(s);
    return s;
}

void GstVerbindung::empfangAnbieten(const QString& art)
{
    if (!m_webrtc)
        throw RtcFehler(QStringLiteral("InvalidStateError"), QStringLiteral("connection closed"));
    GstCaps* caps = gst_caps_from_string(
        art == QLatin1String("video")
            ? "application/x-rtp,media=video,encoding-name=VP8,payload=96,clock-rate=90000"
            : "application/x-rtp,media=audio,encoding-name=OPUS,payload=111,clock-rate=48000,encoding-params=(string)2");
    GstWebRTCRTPTransceiver* t = nullptr;
    g_signal_emit_by_name(m_webrtc, "add-transceiver", GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_RECVONLY, caps, &t);
    gst_caps_unref(caps);
    if (!t)
        throw RtcFehler(QStringLiteral("OperationError"), QStringLiteral("no receiving section for ") + art);
    gst_object_unref(t);
}

QList<std::shared_ptr<RtcSender>> GstVerbindung::sender() const
{
    return m_sender;
}

std::shared_ptr<RtcDatenkanal> GstVerbindung::datenkanalErstellen(const QString& bezeichnung, const QVariantMap& optionen)
{
    if (!m_webrtc)
        throw RtcFehler(QStringLiteral("InvalidStateError"), QStringLiteral("connection closed"));
    GstStructure* o = gst_structure_new_empty("data-channel-options");
    if (optionen.contains(QStringLiteral("ordered")))
        gst_structure_set(o, "ordered", G_TYPE_BOOLEAN, gboolean(optionen.value(QStringLiteral("ordered")).toBool()), nullptr);
    if (optionen.contains(QStringLiteral("maxRetransmits")))
        gst_structure_set(o, "max-retransmits", G_TYPE_INT, optionen.value(QStringLiteral("maxRetransmits")).toInt(), nullptr);
    if (optionen.contains(QStringLiteral("maxPacketLifeTime")))
        gst_structure_set(o, "max-packet-lifetime", G_TYPE_INT, optionen.value(QStringLiteral("maxPacketLifeTime")).toInt(),
                          nullptr);
    if (optionen.contains(QStringLiteral("protocol")))
        gst_structure_set(o, "protocol", G_TYPE_STRING, optionen.value(QStringLiteral("protocol")).toString().toUtf8().constData(),
                          nullptr);
    GstWebRTCDataChannel* kanal = nullptr;
    g_signal_emit_by_name(m_webrtc, "create-data-channel", bezeichnung.toUtf8().constData(), o, &kanal);
    gst_structure_free(o);
    if (!kanal)
        throw RtcFehler(QStringLiteral("OperationError"), QStringLiteral("no data channel"));
    return std::make_shared<GstKanal>(kanal);
}

} // namespace norvana::gst

namespace norvana::gst {

QString GstVerbindung::msidEinsetzen(const QString& sdp) const
{
    QStringList zeilen = sdp.split(QStringLiteral("\r\n"));
    // The m-lines with their first line, in order.
    QList<int> anfang;
    QStringList arten;
    for (int i = 0; i < zeilen.size(); ++i)
        if (zeilen[i].startsWith(QLatin1String("m="))) {
            anfang << i;
            arten << zeilen[i].mid(2).section(QLatin1Char(' '), 0, 0);
        }
    QList<bool> vergeben(anfang.size(), false);
    QList<QPair<int, QString>> einfuegen;
    for (const Kennung& k : m_kennungen) {
        guint mline = G_MAXUINT;
        g_object_get(k.transceiver, "mlineindex", &mline, nullptr);
        int index = mline < guint(anfang.size()) ? int(mline) : -1;
        if (index < 0) {
            // Not yet tied to an m-line: webrtcbin lays out new ones in transceiver order.
            for (int j = 0; j < anfang.size() && index < 0; ++j)
                if (!vergeben[j] && arten[j] != QLatin1String("application"))
                    index = j;
        }
        if (index < 0 || vergeben[index])
            continue;
        vergeben[index] = true;
        einfuegen.append({index, QStringLiteral("a=msid:%1 %2").arg(k.strom, k.spur)});
    }
    // From the back, so that earlier positions stay valid.
    std::sort(einfuegen.begin(), einfuegen.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [index, zeile] : einfuegen) {
        const int ende = index + 1 < anfang.size() ? anfang[index + 1] : int(zeilen.size());
        bool schon = false;
        for (int i = anfang[index]; i < ende; ++i)
            schon = schon || zeilen[i].startsWith(QLatin1String("a=msid:"));
        if (schon)
            continue;
        // After the mid, or at the end of the section (before a trailing empty line).
        int ziel = ende;
        for (int i = anfang[index]; i < ende; ++i)
            if (zeilen[i].startsWith(QLatin1String("a=mid:")))
                ziel = i + 1;
        if (ziel == ende && ende == zeilen.size() && !zeilen.isEmpty() && zeilen.last().isEmpty())
            ziel = ende - 1;
        zeilen.insert(ziel, zeile);
    }
    return zeilen.join(QStringLiteral("\r\n"));
}

} // namespace norvana::gst
