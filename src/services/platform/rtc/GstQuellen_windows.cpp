#include "services/platform/rtc/GstSchicht.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <gst/gst.h>

namespace norvana::gst {

namespace {

bool schlicht(const QString& geraet)
{
    static const QRegularExpression muster(QStringLiteral("^[A-Za-z0-9._:/\\\\{}#&?@+-]+$"));
    return muster.match(geraet).hasMatch();
}

QString mitGeraet(const char* element, const char* eigenschaft, const QString& geraet)
{
    QString r = QString::fromLatin1(element);
    if (geraet.isEmpty() || geraet == QLatin1String("default"))
        return r;
    const QString name = schlicht(geraet) ? geraet : QStringLiteral("missing");
    return r + QLatin1Char(' ') + QString::fromLatin1(eigenschaft) + QStringLiteral("=\"") + name + QLatin1Char('"');
}

} // namespace

QString Quellen::mikrofon(const QString& geraet)
{
    return mitGeraet("wasapisrc low-latency=true", "device", geraet);
}

QString Quellen::kamera(const QString& geraet)
{
    return mitGeraet("mfvideosrc", "device-path", geraet);
}

QString Quellen::lautsprecher()
{
    return QStringLiteral("wasapisink low-latency=true");
}

QList<BildschirmQuelle> Quellen::bildschirme()
{
    QList<BildschirmQuelle> r;
    if (!qGuiApp)
        return r;
    const auto schirme = QGuiApplication::screens();
    for (int i = 0; i < schirme.size(); ++i)
        r.append({QStringLiteral("screen:%1").arg(i), schirme[i]->name()});
    return r;
}

QString Quellen::bildschirm(const QString& id)
{
    int index = 0;
    if (!id.isEmpty()) {
        bool ok = false;
        index = id.startsWith(QLatin1String("screen:")) ? id.mid(7).toInt(&ok) : -1;
        if (!ok || index < 0 || !qGuiApp || index >= QGuiApplication::screens().size())
            return {};
    }
    return QStringLiteral("d3d11screencapturesrc show-cursor=true monitor-index=%1 ! d3d11download").arg(index);
}

QList<MedienGeraet> Quellen::geraete()
{
    QList<MedienGeraet> r;
    GstDeviceMonitor* monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, "Audio/Source", nullptr);
    gst_device_monitor_add_filter(monitor, "Audio/Sink", nullptr);
    gst_device_monitor_add_filter(monitor, "Video/Source", nullptr);
    GList* liste = gst_device_monitor_get_devices(monitor);
    for (GList* l = liste; l; l = l->next) {
        GstDevice* d = GST_DEVICE(l->data);
        gchar* klasse = gst_device_get_device_class(d);
        gchar* name = gst_device_get_display_name(d);
        GstStructure* p = gst_device_get_properties(d);
        const QString k = QString::fromUtf8(klasse);
        MedienGeraet g;
        g.kind = k.contains(QLatin1String("Video")) ? QStringLiteral("videoinput")
                 : k.contains(QLatin1String("Sink")) ? QStringLiteral("audiooutput")
                                                     : QStringLiteral("audioinput");
        g.label = QString::fromUtf8(name);
        const gchar* pfad = p ? gst_structure_get_string(p, "device.id") : nullptr;
        if (!pfad && p)
            pfad = gst_structure_get_string(p, "device.path");
        g.deviceId = pfad ? QString::fromUtf8(pfad) : g.label;
        r.append(g);
        if (p)
            gst_structure_free(p);
        g_free(klasse);
        g_free(name);
    }
    g_list_free_full(liste, gst_object_unref);
    gst_object_unref(monitor);
    return r;
}

} // namespace norvana::gst
