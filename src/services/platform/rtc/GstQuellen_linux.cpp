#include "services/platform/rtc/GstSchicht.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <gst/gst.h>

namespace norvana::gst {

namespace {

// Device names end up in a pipeline description: only plain names pass.
bool schlicht(const QString& geraet)
{
    static const QRegularExpression muster(QStringLiteral("^[A-Za-z0-9._:/@+-]+$"));
    return muster.match(geraet).hasMatch();
}

QString mitGeraet(const char* element, const char* eigenschaft, const QString& geraet)
{
    QString r = QString::fromLatin1(element);
    if (geraet.isEmpty() || geraet == QLatin1String("default"))
        return r;
    // An impossible name is a device that does not exist.
    const QString name = schlicht(geraet) ? geraet : QStringLiteral("/dev/null/missing");
    return r + QLatin1Char(' ') + QString::fromLatin1(eigenschaft) + QStringLiteral("=\"") + name + QLatin1Char('"');
}

bool wayland()
{
    return qGuiApp && QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QString eigenschaftText(GstStructure* s, std::initializer_list<const char*> namen)
{
    for (const char* n : namen)
        if (const gchar* v = s ? gst_structure_get_string(s, n) : nullptr)
            return QString::fromUtf8(v);
    return {};
}

} // namespace

QString Quellen::mikrofon(const QString& geraet)
{
    return mitGeraet("pulsesrc", "device", geraet);
}

QString Quellen::kamera(const QString& geraet)
{
    return mitGeraet("v4l2src", "device", geraet);
}

QString Quellen::lautsprecher()
{
    return QStringLiteral("autoaudiosink");
}

QList<BildschirmQuelle> Quellen::bildschirme()
{
    QList<BildschirmQuelle> r;
    if (!qGuiApp)
        return r;
    const auto schirme = QGuiApplication::screens();
    for (int i = 0; i < schirme.size(); ++i)
        r.append({QStringLiteral("screen:%1").arg(i), schirme[i]->name().isEmpty() ? QStringLiteral("Bildschirm %1").arg(i + 1)
                                                                                  : schirme[i]->name()});
    return r;
}

QString Quellen::bildschirm(const QString& id)
{
    if (wayland())
        // Only the desktop portal's screen-cast session names the PipeWire node of a
        // screen; a bare pipewiresrc would take any node, a camera too. Not built yet.
        return {};
    if (!qGuiApp)
        return {};
    const auto schirme = QGuiApplication::screens();
    int index = 0;
    if (!id.isEmpty()) {
        bool ok = false;
        index = id.startsWith(QLatin1String("screen:")) ? id.mid(7).toInt(&ok) : -1;
        if (!ok || index < 0 || index >= schirme.size())
            return {};
    }
    if (schirme.isEmpty())
        return {};
    // ximagesrc counts device pixels.
    const QScreen* s = schirme[index];
    const qreal f = s->devicePixelRatio();
    const QRect g = s->geometry();
    const int x = int(g.x() * f), y = int(g.y() * f);
    return QStringLiteral("ximagesrc use-damage=false show-pointer=true startx=%1 starty=%2 endx=%3 endy=%4")
        .arg(x)
        .arg(y)
        .arg(x + int(g.width() * f) - 1)
        .arg(y + int(g.height() * f) - 1);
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
        MedienGeraet g;
        const QString k = QString::fromUtf8(klasse);
        g.kind = k.contains(QLatin1String("Video")) ? QStringLiteral("videoinput")
                 : k.contains(QLatin1String("Sink")) ? QStringLiteral("audiooutput")
                                                     : QStringLiteral("audioinput");
        g.label = QString::fromUtf8(name);
        g.deviceId = eigenschaftText(p, {"api.v4l2.path", "device.path", "node.name", "device.name"});
        if (g.deviceId.isEmpty())
            g.deviceId = g.label;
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
