#include "services/platform/rtc/GstSpur.h"
#include "services/platform/rtc/GstHilfen.h"
#include "services/platform/rtc/RtcTypen.h"

#include <QCoroSignal>
#include <QMetaObject>
#include <QPointer>
#include <cstring>
#include <gst/app/gstappsink.h>

namespace norvana::gst {

namespace {

// Black picture or silence in the sample's own format.
GstSample* ruhig(GstSample* sample)
{
    GstBuffer* quelle = gst_sample_get_buffer(sample);
    GstCaps* caps = gst_sample_get_caps(sample);
    if (!quelle || !caps)
        return gst_sample_ref(sample);
    GstBuffer* neu = gst_buffer_new_allocate(nullptr, gst_buffer_get_size(quelle), nullptr);
    gst_buffer_copy_into(neu, quelle, GST_BUFFER_COPY_METADATA, 0, -1);
    GstMapInfo karte;
    if (gst_buffer_map(neu, &karte, GST_MAP_WRITE)) {
        const GstStructure* s = gst_caps_get_structure(caps, 0);
        const char* format = gst_structure_get_string(s, "format");
        int b = 0, h = 0;
        gst_structure_get_int(s, "width", &b);
        gst_structure_get_int(s, "height", &h);
        if (format && std::strcmp(format, "I420") == 0 && b > 0 && h > 0 &&
            karte.size >= gsize(b) * gsize(h)) {
            std::memset(karte.data, 16, gsize(b) * gsize(h));
            std::memset(karte.data + gsize(b) * gsize(h), 128, karte.size - gsize(b) * gsize(h));
        } else {
            std::memset(karte.data, 0, karte.size);
        }
        gst_buffer_unmap(neu, &karte);
    }
    GstSample* r = gst_sample_new(neu, caps, gst_sample_get_segment(sample), nullptr);
    gst_buffer_unref(neu);
    return r;
}

// Hands the outcome of starting a capture to the Qt thread.
class Anlauf : public QObject
{
    Q_OBJECT
public:
    std::atomic<bool> gemeldet{false};
    // On the Qt thread, before ergebnis: an empty name is a sample.
    bool angekommen = false;
    QString name;
    QString text;
signals:
    void ergebnis();
};

struct AnlaufTraeger {
    std::shared_ptr<Anlauf> anlauf;
    GstSpur* spur;
};

void melden(const std::shared_ptr<Anlauf>& a, const QString& name, const QString& text)
{
    if (a->gemeldet.exchange(true))
        return;
    QMetaObject::invokeMethod(
        a.get(),
        [a, name, text] {
            a->angekommen = true;
            a->name = name;
            a->text = text;
            emit a->ergebnis();
        },
        Qt::QueuedConnection);
}

GstFlowReturn neuesSample(GstAppSink* sink, gpointer daten)
{
    auto* t = static_cast<AnlaufTraeger*>(daten);
    GstSample* sample = gst_app_sink_pull_sample(sink);
    if (!sample)
        return GST_FLOW_EOS;
    t->spur->liefern(sample);
    gst_sample_unref(sample);
    melden(t->anlauf, QString(), QString());
    return GST_FLOW_OK;
}

GstBusSyncReply busMeldung(GstBus*, GstMessage* m, gpointer daten)
{
    auto* t = static_cast<AnlaufTraeger*>(daten);
    if (GST_MESSAGE_TYPE(m) == GST_MESSAGE_ERROR) {
        GError* fehler = nullptr;
        gchar* info = nullptr;
        gst_message_parse_error(m, &fehler, &info);
        const QString name = fehlerName(fehler);
        const QString text = QString::fromUtf8(fehler ? fehler->message : "capture failed");
        g_clear_error(&fehler);
        g_free(info);
        const bool schonGelaufen = t->anlauf->gemeldet;
        melden(t->anlauf, name, text);
        if (schonGelaufen) {
            // After the start: the source is gone for good.
            QPointer<QObject> spur(t->spur);
            QMetaObject::invokeMethod(
                t->anlauf.get(), [spur] {
                    if (auto* s = qobject_cast<MedienSpur*>(spur.data()))
                        s->stummSetzen(true);
                },
                Qt::QueuedConnection);
        }
    }
    gst_message_unref(m);
    return GST_BUS_DROP;
}

} // namespace

GstSpur::GstSpur(QString art, QString bezeichnung, QString id)
    : MedienSpur(std::move(art), std::move(bezeichnung), std::move(id))
{
    connect(this, &MedienSpur::aktivGeaendert, this, [this](bool aktiv) { m_sendet = aktiv; });
    connect(this, &MedienSpur::geendet, this, [this] { stoppen(); });
}

GstSpur::~GstSpur()
{
    stoppen();
}

int GstSpur::abnehmen(Abnehmer abnehmer)
{
    std::lock_guard lock(m_mutex);
    const int n = m_naechster++;
    m_abnehmer.emplace(n, std::move(abnehmer));
    return n;
}

void GstSpur::abbestellen(int nummer)
{
    std::lock_guard lock(m_mutex);
    m_abnehmer.erase(nummer);
}

void GstSpur::liefern(GstSample* sample)
{
    ++m_geliefert;
    GstSample* raus = m_sendet ? gst_sample_ref(sample) : ruhig(sample);
    {
        std::lock_guard lock(m_mutex);
        for (auto& [n, abnehmer] : m_abnehmer)
            abnehmer(raus);
    }
    gst_sample_unref(raus);
}

QCoro::Task<void> GstSpur::aufnehmen(const QString& beschreibung, int bis)
{
    starten();
    GError* fehler = nullptr;
    GstElement* pipeline = gst_parse_launch(beschreibung.toUtf8().constData(), &fehler);
    if (!pipeline || fehler) {
        const QString name = fehlerName(fehler);
        const QString text = QString::fromUtf8(fehler ? fehler->message : "capture pipeline");
        g_clear_error(&fehler);
        if (pipeline)
            gst_object_unref(pipeline);
        throw RtcFehler(name == QLatin1String("NotReadableError") ? QStringLiteral("NotSupportedError") : name, text);
    }
    auto* traeger = new AnlaufTraeger{std::shared_ptr<Anlauf>(new Anlauf, [](Anlauf* a) { a->deleteLater(); }), this};
    auto anlauf = traeger->anlauf;
    GstBus* bus = gst_element_get_bus(pipeline);
    gst_bus_set_sync_handler(bus, busMeldung, traeger, nullptr);
    gst_object_unref(bus);
    GstElement* aus = gst_bin_get_by_name(GST_BIN(pipeline), "aus");
    GstAppSinkCallbacks rueckrufe{};
    rueckrufe.new_sample = neuesSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(aus), &rueckrufe, traeger,
                               [](gpointer d) { delete static_cast<AnlaufTraeger*>(d); });
    gst_object_unref(aus);

    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE && !anlauf->gemeldet)
        melden(anlauf, QStringLiteral("NotReadableError"), QStringLiteral("capture did not start"));
    auto warte = signalOderFrist(anlauf.get(), &Anlauf::ergebnis, bis);
    co_await warte;
    if (!anlauf->angekommen || !anlauf->name.isEmpty()) {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        if (!anlauf->angekommen)
            throw RtcFehler(QStringLiteral("NotReadableError"), QStringLiteral("the source delivers nothing"));
        throw RtcFehler(anlauf->name, anlauf->text);
    }
    // A restart (another camera) replaces the running capture.
    stoppen();
    m_pipeline = pipeline;
}

void GstSpur::stoppen()
{
    if (!m_pipeline)
        return;
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    gst_object_unref(m_pipeline);
    m_pipeline = nullptr;
}

} // namespace norvana::gst

#include "GstSpur.moc"
