#include "services/platform/rtc/GstVerbindung.h"
#include "services/platform/rtc/GstHilfen.h"
#include "services/platform/rtc/GstVerbindungIntern.h"

#include <QHash>
#include <QSize>
#include <gst/webrtc/webrtc.h>

namespace norvana::gst {

QCoro::Task<QList<StatistikEintrag>> GstVerbindung::statistik()
{
    if (!m_webrtc)
        throw RtcFehler(QStringLiteral("InvalidStateError"), QStringLiteral("connection closed"));
    GstElement* w = m_webrtc;
    gst_object_ref(w);
    auto antwort = versprechen([w](GstPromise* p) { g_signal_emit_by_name(w, "get-stats", nullptr, p); },
                               QStringLiteral("get-stats"));
    QPointer<GstVerbindung> self(this);
    std::optional<Struktur> r;
    try {
        r = co_await antwort;
    } catch (...) {
        gst_object_unref(w);
        throw;
    }
    gst_object_unref(w);
    // Closed or gone while webrtcbin counted.
    if (!self || !m_webrtc)
        throw RtcFehler(QStringLiteral("InvalidStateError"), QStringLiteral("connection closed"));
    QList<StatistikEintrag> eintraege = statistikAusGst(r->get());
    anreichern(eintraege);
    co_return eintraege;
}

namespace {

// ssrc -> media kind, from the "a=ssrc:" lines of a description's m-lines.
void ssrcArten(const std::optional<SitzungsBeschreibung>& b, QHash<qint64, QString>& arten)
{
    if (!b)
        return;
    QString art;
    for (const QString& z : b->sdp.split(QStringLiteral("\r\n"))) {
        if (z.startsWith(QLatin1String("m=")))
            art = z.mid(2).section(QLatin1Char(' '), 0, 0);
        else if (z.startsWith(QLatin1String("a=ssrc:")))
            arten.insert(z.mid(7).section(QLatin1Char(' '), 0, 0).toLongLong(), art);
    }
}

qint64 ssrcVon(GstElement* nutzlast)
{
    if (!nutzlast)
        return -1;
    GstPad* pad = gst_element_get_static_pad(nutzlast, "src");
    GstCaps* caps = gst_pad_get_current_caps(pad);
    gst_object_unref(pad);
    if (!caps)
        return -1;
    guint ssrc = 0;
    const bool da = gst_structure_get_uint(gst_caps_get_structure(caps, 0), "ssrc", &ssrc);
    gst_caps_unref(caps);
    return da ? qint64(ssrc) : -1;
}

QSize bildGroesse(GstElement* element, const char* padName)
{
    if (!element)
        return {};
    GstPad* pad = gst_element_get_static_pad(element, padName);
    GstCaps* caps = pad ? gst_pad_get_current_caps(pad) : nullptr;
    if (pad)
        gst_object_unref(pad);
    if (!caps)
        return {};
    int b = 0, h = 0;
    const GstStructure* s = gst_caps_get_structure(caps, 0);
    gst_structure_get_int(s, "width", &b);
    gst_structure_get_int(s, "height", &h);
    gst_caps_unref(caps);
    return {b, h};
}

// Packets lost per ssrc as the RTP sessions count them (webrtcbin reports them only
// for streams whose jitter buffer it finds).
QHash<qint64, qint64> verlorenNachSsrc(GstElement* webrtc)
{
    QHash<qint64, qint64> r;
    GstElement* rtpbin = nullptr;
    GstIterator* it = gst_bin_iterate_recurse(GST_BIN(webrtc));
    GValue v = G_VALUE_INIT;
    while (!rtpbin && gst_iterator_next(it, &v) == GST_ITERATOR_OK) {
        auto* e = GST_ELEMENT(g_value_get_object(&v));
        GstElementFactory* f = gst_element_get_factory(e);
        if (f && g_str_equal(GST_OBJECT_NAME(f), "rtpbin"))
            rtpbin = GST_ELEMENT(gst_object_ref(e));
        g_value_reset(&v);
    }
    g_value_unset(&v);
    gst_iterator_free(it);
    if (!rtpbin)
        return r;
    for (guint sitzung = 0; sitzung < 8; ++sitzung) {
        GObject* rtp = nullptr;
        g_signal_emit_by_name(rtpbin, "get-session", sitzung, &rtp);
        if (!rtp)
            continue;
        GstStructure* stats = nullptr;
        g_object_get(rtp, "stats", &stats, nullptr);
        g_object_unref(rtp);
        if (!stats)
            continue;
        const GValue* quellen = gst_structure_get_value(stats, "source-stats");
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        if (quellen && G_VALUE_TYPE(quellen) == g_value_array_get_type()) {
            auto* liste = static_cast<GValueArray*>(g_value_get_boxed(quellen));
            for (guint i = 0; liste && i < liste->n_values; ++i) {
                const GstStructure* q = gst_value_get_structure(g_value_array_get_nth(liste, i));
                guint ssrc = 0;
                gint verloren = 0;
                gboolean intern = TRUE;
                gst_structure_get_boolean(q, "internal", &intern);
                if (!intern && gst_structure_get_uint(q, "ssrc", &ssrc)
                    && gst_structure_get_int(q, "packets-lost", &verloren))
                    r.insert(qint64(ssrc), qint64(verloren));
            }
        }
        G_GNUC_END_IGNORE_DEPRECATIONS
        gst_structure_free(stats);
    }
    gst_object_unref(rtpbin);
    return r;
}

} // namespace

void GstVerbindung::anreichern(QList<StatistikEintrag>& eintraege) const
{
    bool ohneVerlust = false;
    for (const auto& e : std::as_const(eintraege))
        ohneVerlust =
            ohneVerlust || (e.type == QLatin1String("inbound-rtp") && !e.werte.contains(QStringLiteral("packetsLost")));
    if (ohneVerlust) {
        const auto verloren = verlorenNachSsrc(m_webrtc);
        for (auto& e : eintraege) {
            const qint64 ssrc = e.werte.value(QStringLiteral("ssrc"), -1).toLongLong();
            if (e.type == QLatin1String("inbound-rtp") && !e.werte.contains(QStringLiteral("packetsLost"))
                && verloren.contains(ssrc))
                e.werte.insert(QStringLiteral("packetsLost"), std::max<qint64>(0, verloren.value(ssrc)));
        }
    }

    // webrtcbin's own "kind" follows the transport, not the stream: take it from the SDP.
    QHash<qint64, QString> arten;
    ssrcArten(beschreibungLesen(m_webrtc, "local-description"), arten);
    ssrcArten(beschreibungLesen(m_webrtc, "remote-description"), arten);
    {
        std::lock_guard lock(m_empfangMutex);
        for (auto it = m_empfangArten.begin(); it != m_empfangArten.end(); ++it)
            arten.insert(it.key(), it.value());
    }
    for (auto& e : eintraege) {
        if (!e.type.endsWith(QLatin1String("-rtp")))
            continue;
        const qint64 ssrc = e.werte.value(QStringLiteral("ssrc"), -1).toLongLong();
        if (arten.contains(ssrc))
            e.werte.insert(QStringLiteral("kind"), arten.value(ssrc));
    }

    // What the encoder and the capture counted, on the sender's outbound entry and its media source.
    int n = 0;
    for (const auto& s : m_sender) {
        const auto* g = static_cast<const GstSender*>(s.get());
        const qint64 ssrc = ssrcVon(g->nutzlast());
        const QString quelle = QStringLiteral("media-source-%1").arg(n++);
        StatistikEintrag q{quelle, QStringLiteral("media-source"), {}};
        q.werte.insert(QStringLiteral("kind"), g->art());
        if (g->spur())
            q.werte.insert(QStringLiteral("trackIdentifier"), g->spur()->id());
        if (g->art() == QLatin1String("video")) {
            q.werte.insert(QStringLiteral("frames"), qint64(g->erfasst()));
            if (const QSize z = bildGroesse(g->encoder(), "sink"); z.isValid() && !z.isEmpty()) {
                q.werte.insert(QStringLiteral("width"), qint64(z.width()));
                q.werte.insert(QStringLiteral("height"), qint64(z.height()));
            }
        }
        eintraege.append(q);
        for (auto& e : eintraege) {
            if (e.type != QLatin1String("outbound-rtp") || e.werte.value(QStringLiteral("ssrc")).toLongLong() != ssrc)
                continue;
            e.werte.insert(QStringLiteral("kind"), g->art());
            e.werte.insert(QStringLiteral("mediaSourceId"), quelle);
            gchar* name = gst_object_get_name(GST_OBJECT(gst_element_get_factory(g->encoder())));
            e.werte.insert(QStringLiteral("encoderImplementation"), QString::fromUtf8(name));
            g_free(name);
            if (g->art() == QLatin1String("video")) {
                e.werte.insert(QStringLiteral("framesEncoded"), qint64(g->kodiert()));
                e.werte.insert(QStringLiteral("keyFramesEncoded"), qint64(g->schluesselbilder()));
                if (const QSize z = bildGroesse(g->encoder(), "sink"); z.isValid() && !z.isEmpty()) {
                    e.werte.insert(QStringLiteral("frameWidth"), qint64(z.width()));
                    e.werte.insert(QStringLiteral("frameHeight"), qint64(z.height()));
                }
                gint ziel = 0;
                g_object_get(g->encoder(), "target-bitrate", &ziel, nullptr);
                e.werte.insert(QStringLiteral("targetBitrate"), qint64(ziel));
            }
        }
    }

    // webrtcbin names the selected pair of each transport but counts nothing on it:
    // its bytes are those of the RTP streams on that transport, its round trip RTCP's.
    const bool verbunden = m_ice == QLatin1String("connected") || m_ice == QLatin1String("completed");
    for (const auto& t : QList<StatistikEintrag>(eintraege)) {
        if (t.type != QLatin1String("transport"))
            continue;
        const QString paarId = t.werte.value(QStringLiteral("selectedCandidatePairId")).toString();
        qint64 empfangen = 0, gesendet = 0;
        std::optional<double> rtt;
        for (const auto& e : std::as_const(eintraege)) {
            if (e.werte.value(QStringLiteral("transportId")).toString() != t.id)
                continue;
            if (e.type == QLatin1String("inbound-rtp"))
                empfangen += e.werte.value(QStringLiteral("bytesReceived")).toLongLong();
            else if (e.type == QLatin1String("outbound-rtp"))
                gesendet += e.werte.value(QStringLiteral("bytesSent")).toLongLong();
            else if (e.type == QLatin1String("remote-inbound-rtp") && e.werte.contains(QStringLiteral("roundTripTime")))
                rtt = std::max(rtt.value_or(0.0), e.werte.value(QStringLiteral("roundTripTime")).toDouble());
        }
        for (auto& p : eintraege) {
            if (p.type != QLatin1String("candidate-pair") || p.id != paarId)
                continue;
            p.werte.insert(QStringLiteral("transportId"), t.id);
            p.werte.insert(QStringLiteral("nominated"), true);
            p.werte.insert(QStringLiteral("state"),
                           verbunden ? QStringLiteral("succeeded") : QStringLiteral("in-progress"));
            p.werte.insert(QStringLiteral("bytesReceived"), empfangen);
            p.werte.insert(QStringLiteral("bytesSent"), gesendet);
            if (rtt)
                p.werte.insert(QStringLiteral("currentRoundTripTime"), *rtt);
        }
    }
}

} // namespace norvana::gst
