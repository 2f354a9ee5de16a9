#include "services/platform/rtc/GstHilfen.h"

#include <QCoroSignal>
#include <QMetaObject>
#include <QUrl>
#include <mutex>

namespace norvana::gst {

void starten()
{
    static std::once_flag einmal;
    std::call_once(einmal, [] { gst_init(nullptr, nullptr); });
}

namespace {

// Carries a promise's reply to the Qt thread; deleted there.
class Antwort : public QObject
{
    Q_OBJECT
public:
    GstStructure* inhalt = nullptr;
    bool unterbrochen = false;
    ~Antwort() override
    {
        if (inhalt)
            gst_structure_free(inhalt);
    }

signals:
    void fertig();
};

struct Traeger {
    std::shared_ptr<Antwort> antwort;
};

void beantwortet(GstPromise* promise, gpointer daten)
{
    auto antwort = static_cast<Traeger*>(daten)->antwort;
    GstStructure* kopie = nullptr;
    bool unterbrochen = true;
    if (gst_promise_wait(promise) == GST_PROMISE_RESULT_REPLIED) {
        unterbrochen = false;
        if (const GstStructure* r = gst_promise_get_reply(promise))
            kopie = gst_structure_copy(r);
    }
    // Streaming or webrtcbin thread: hand over, touch nothing here.
    QMetaObject::invokeMethod(
        antwort.get(),
        [antwort, kopie, unterbrochen] {
            antwort->inhalt = kopie;
            antwort->unterbrochen = unterbrochen;
            emit antwort->fertig();
        },
        Qt::QueuedConnection);
}

QString camel(const char* feld)
{
    QString r;
    bool gross = false;
    for (const char* c = feld; *c; ++c) {
        if (*c == '-' || *c == '_') {
            gross = true;
            continue;
        }
        r.append(gross ? QChar::fromLatin1(*c).toUpper() : QChar::fromLatin1(*c));
        gross = false;
    }
    return r;
}

} // namespace

QCoro::Task<Struktur> versprechen(std::function<void(GstPromise*)> absenden, QString schritt)
{
    std::shared_ptr<Antwort> antwort(new Antwort, [](Antwort* a) { a->deleteLater(); });
    auto* traeger = new Traeger{antwort};
    GstPromise* promise = gst_promise_new_with_change_func(
        beantwortet, traeger, [](gpointer d) { delete static_cast<Traeger*>(d); });
    auto warte = qCoro(antwort.get(), &Antwort::fertig);
    absenden(promise);
    gst_promise_unref(promise);
    co_await warte;
    if (antwort->unterbrochen)
        throw RtcFehler(QStringLiteral("OperationError"), schritt + QStringLiteral(" was interrupted"));
    Struktur r(antwort->inhalt);
    antwort->inhalt = nullptr;
    if (r && gst_structure_has_field(r.get(), "error")) {
        GError* fehler = nullptr;
        gst_structure_get(r.get(), "error", G_TYPE_ERROR, &fehler, nullptr);
        const QString text = fehler ? QString::fromUtf8(fehler->message) : QStringLiteral("unknown");
        if (fehler)
            g_error_free(fehler);
        throw RtcFehler(QStringLiteral("OperationError"), schritt + QStringLiteral(": ") + text);
    }
    co_return r;
}

QString nick(GType typ, int wert)
{
    auto* klasse = static_cast<GEnumClass*>(g_type_class_ref(typ));
    const GEnumValue* v = klasse ? g_enum_get_value(klasse, wert) : nullptr;
    const QString r = v ? QString::fromUtf8(v->value_nick) : QString::number(wert);
    if (klasse)
        g_type_class_unref(klasse);
    return r;
}

QString fehlerName(const GError* fehler)
{
    if (!fehler)
        return QStringLiteral("NotReadableError");
    if (fehler->domain == GST_RESOURCE_ERROR) {
        switch (fehler->code) {
        case GST_RESOURCE_ERROR_NOT_FOUND:
            return QStringLiteral("NotFoundError");
        case GST_RESOURCE_ERROR_NOT_AUTHORIZED:
            return QStringLiteral("NotAllowedError");
        case GST_RESOURCE_ERROR_SETTINGS:
            return QStringLiteral("OverconstrainedError");
        default:
            return QStringLiteral("NotReadableError");
        }
    }
    if (fehler->domain == GST_CORE_ERROR && fehler->code == GST_CORE_ERROR_MISSING_PLUGIN)
        return QStringLiteral("NotSupportedError");
    if (fehler->domain == GST_STREAM_ERROR && fehler->code == GST_STREAM_ERROR_FORMAT)
        return QStringLiteral("OverconstrainedError");
    return QStringLiteral("NotReadableError");
}

std::optional<QString> turnAdresse(const QString& url, const QString& user, const QString& passwort)
{
    QString schema;
    if (url.startsWith(QLatin1String("turn:")))
        schema = QStringLiteral("turn");
    else if (url.startsWith(QLatin1String("turns:")))
        schema = QStringLiteral("turns");
    else
        return std::nullopt;
    QString rest = url.mid(schema.size() + 1);
    // "turn://host" is accepted as well as the W3C "turn:host".
    if (rest.startsWith(QLatin1String("//")))
        rest = rest.mid(2);
    // Credentials in the URL itself are replaced by the entry's.
    if (const int at = rest.lastIndexOf(QLatin1Char('@'), rest.indexOf(QLatin1Char('?'))); at >= 0)
        rest = rest.mid(at + 1);
    if (rest.isEmpty())
        return std::nullopt;
    const auto kodiert = [](const QString& t) { return QString::fromLatin1(QUrl::toPercentEncoding(t)); };
    return schema + QStringLiteral("://") + kodiert(user) + QLatin1Char(':') + kodiert(passwort) + QLatin1Char('@') +
           rest;
}

QVariant wert(const GValue* v)
{
    const GType typ = G_VALUE_TYPE(v);
    switch (G_TYPE_FUNDAMENTAL(typ)) {
    case G_TYPE_BOOLEAN:
        return bool(g_value_get_boolean(v));
    case G_TYPE_INT:
        return qint64(g_value_get_int(v));
    case G_TYPE_UINT:
        return qint64(g_value_get_uint(v));
    case G_TYPE_LONG:
        return qint64(g_value_get_long(v));
    case G_TYPE_ULONG:
        return qint64(g_value_get_ulong(v));
    case G_TYPE_INT64:
        return qint64(g_value_get_int64(v));
    case G_TYPE_UINT64:
        return qint64(g_value_get_uint64(v));
    case G_TYPE_FLOAT:
        return double(g_value_get_float(v));
    case G_TYPE_DOUBLE:
        return g_value_get_double(v);
    case G_TYPE_STRING:
        return QString::fromUtf8(g_value_get_string(v));
    case G_TYPE_ENUM:
        return nick(typ, g_value_get_enum(v));
    default:
        return {};
    }
}

namespace {

QString w3cKandidatenTyp(const QString& t)
{
    // GStreamer says "server-reflexive"/"peer-reflexive", W3C "srflx"/"prflx".
    if (t == QLatin1String("server-reflexive") || t == QLatin1String("srflx"))
        return QStringLiteral("srflx");
    if (t == QLatin1String("peer-reflexive") || t == QLatin1String("prflx"))
        return QStringLiteral("prflx");
    if (t == QLatin1String("relayed") || t == QLatin1String("relay"))
        return QStringLiteral("relay");
    return t;
}

} // namespace

QList<StatistikEintrag> statistikAusGst(const GstStructure* antwort)
{
    QList<StatistikEintrag> r;
    if (!antwort)
        return r;
    const int n = gst_structure_n_fields(antwort);
    for (int i = 0; i < n; ++i) {
        const char* name = gst_structure_nth_field_name(antwort, i);
        const GValue* v = gst_structure_get_value(antwort, name);
        if (!v || G_VALUE_TYPE(v) != GST_TYPE_STRUCTURE)
            continue;
        const GstStructure* s = gst_value_get_structure(v);
        StatistikEintrag e;
        e.id = QString::fromUtf8(name);
        e.type = QString::fromUtf8(gst_structure_get_name(s));
        const int m = gst_structure_n_fields(s);
        for (int j = 0; j < m; ++j) {
            const char* feld = gst_structure_nth_field_name(s, j);
            const QString w3c = camel(feld);
            if (w3c == QLatin1String("type"))
                continue;
            if (w3c == QLatin1String("id")) {
                const QVariant id = wert(gst_structure_get_value(s, feld));
                if (!id.toString().isEmpty())
                    e.id = id.toString();
                continue;
            }
            QVariant x = wert(gst_structure_get_value(s, feld));
            if (!x.isValid())
                continue;
            if (w3c == QLatin1String("candidateType"))
                x = w3cKandidatenTyp(x.toString());
            e.werte.insert(w3c, x);
        }
        r.append(std::move(e));
    }
    return r;
}

} // namespace norvana::gst

#include "GstHilfen.moc"
