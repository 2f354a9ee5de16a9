#pragma once

// GStreamer plumbing shared by the media layer: only files built with
// GStreamer's include path include this.

#include "services/platform/rtc/RtcTypen.h"
#include "utils/Frist.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <gst/gst.h>
#include <memory>
#include <optional>

namespace norvana::gst {

// Initialises GStreamer once per process (any thread).
void starten();

// Owning handles that drop their reference on the way out.
struct ObjektFrei {
    void operator()(gpointer p) const
    {
        if (p)
            gst_object_unref(p);
    }
};
template <typename T>
using Objekt = std::unique_ptr<T, ObjektFrei>;

struct StrukturFrei {
    void operator()(GstStructure* s) const
    {
        if (s)
            gst_structure_free(s);
    }
};
using Struktur = std::unique_ptr<GstStructure, StrukturFrei>;

// Runs absenden with a fresh promise and waits on the Qt thread for its
// reply; the reply's "error" field becomes RtcFehler("OperationError").
QCoro::Task<Struktur> versprechen(std::function<void(GstPromise*)> absenden, QString schritt);

// Nick of an enum value ("have-local-offer"), or the number.
QString nick(GType typ, int wert);

// The W3C name of a GStreamer error ("NotFoundError", ...).
QString fehlerName(const GError* fehler);

// A TURN entry as the URI add-turn-server takes: "turn(s)://user:pass@host:port?query"
// with user and password percent-encoded. None for anything but turn: and turns:.
std::optional<QString> turnAdresse(const QString& url, const QString& user, const QString& passwort);

// The get-stats reply in W3C names: one record per entry, values the
// platform lacks left out.
QList<StatistikEintrag> statistikAusGst(const GstStructure* antwort);

// One GStreamer value as a QVariant (numbers of any width, texts, booleans, enums as nicks).
QVariant wert(const GValue* v);

} // namespace norvana::gst
