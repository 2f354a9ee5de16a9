#include "services/remote/RemoteAgentService.h"

#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/remote/Bildguete.h"
#include "services/remote_input/InputInjector.h"
#include "utils/Json.h"
#include "utils/Uhr.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace norvana {

namespace {

const QString eingabeTag = QStringLiteral("REMOTE");

// A field of the wrong type: the frame is dropped with a warning.
struct Feldfehler {
    QString text;
};

// Whole numbers as the controller means them: truncated toward zero, held
// inside the type's range (JSON has no NaN, but it has 1e300).
qint64 ganz(double wert)
{
    constexpr double grenze = 9.0e18;
    return qint64(std::trunc(std::clamp(wert, -grenze, grenze)));
}

double zahl(const Json& o, const char* feld)
{
    const Json* v = json::feld(o, feld);
    if (!v || !v->is_number())
        throw Feldfehler{QStringLiteral("\"%1\" is not a number").arg(QLatin1String(feld))};
    return v->get<double>();
}

double zahlOderNull(const Json& o, const char* feld)
{
    if (!json::feld(o, feld))
        return 0;
    return zahl(o, feld);
}

std::optional<QString> textOderNichts(const Json& o, const char* feld)
{
    const Json* v = json::feld(o, feld);
    if (!v || v->is_null())
        return std::nullopt;
    if (!v->is_string())
        throw Feldfehler{QStringLiteral("\"%1\" is not a text").arg(QLatin1String(feld))};
    return json::q(v->get<std::string>());
}

// "g" of a quality frame, turned into text when present.
std::optional<QString> alsText(const Json* v)
{
    if (!v)
        return std::nullopt;
    if (v->is_string())
        return json::q(v->get<std::string>());
    if (v->is_number())
        return QString::number(v->get<double>());
    if (v->is_boolean())
        return v->get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    // Null, a list or an object names no preset.
    return std::nullopt;
}

bool gedrueckt(const Json& o)
{
    return json::wahrheit(o, "down") == true;
}

} // namespace

void RemoteAgentService::_handleInput(const QString& text)
{
    LoggerService& log = Dienste::hole<LoggerService>();
    const std::optional<Json> frame = json::parsen(text.toUtf8());
    if (!frame) {
        log.warning(eingabeTag, QStringLiteral("RemoteAgent: bad input frame: not JSON"));
        return;
    }
    if (!frame->is_object()) {
        log.warning(eingabeTag, QStringLiteral("RemoteAgent: bad input frame: not an object"));
        return;
    }
    const Json& o = *frame;
    const QString art = json::text(o, "t").value_or(QString());

    // Picture quality and screen choice work even where input cannot be replayed.
    if (art == QLatin1String("q")) {
        auto guete = bildgueteSetzen(Bildguete::vonName(alsText(json::feld(o, "g"))));
        return;
    }
    if (art == QLatin1String("s")) {
        const Json* i = json::feld(o, "i");
        if (i && i->is_number()) {
            const qint64 index = ganz(i->get<double>());
            if (index >= std::numeric_limits<int>::min() && index <= std::numeric_limits<int>::max()) {
                auto wechsel = bildschirmWaehlen(int(index));
            }
        }
        return;
    }

    // Input only for a running session, and only where it can be replayed: a
    // frame after stop, or before the connection is up, moves nothing.
    const std::shared_ptr<InputInjector> injektor = m_injector;
    if (m_state != RemoteAgentState::active || !injektor || !injektor->spieltAb())
        return;

    // A release always passes: dropping it would leave a button or key held.
    const bool loslassen = (art == QLatin1String("b") || art == QLatin1String("k"))
                           && !gedrueckt(o);
    const qint64 jetzt = Uhr::monoton();
    const qint64 seit = m_eingabeStand ? std::max<qint64>(0, jetzt - *m_eingabeStand) : 0;
    m_eingabeStand = jetzt;
    m_eingabeGuthaben = std::min<double>(maxEingabenProSekunde,
                                         m_eingabeGuthaben + double(seit) * maxEingabenProSekunde / 1000.0);
    if (m_eingabeGuthaben < 1.0 && !loslassen) {
        if (!m_eingabeGedrosselt)
            log.warning(eingabeTag, QStringLiteral("RemoteAgent: more than %1 input events a second, dropping the rest")
                                 .arg(maxEingabenProSekunde));
        m_eingabeGedrosselt = true;
        return;
    }
    m_eingabeGuthaben = std::max(0.0, m_eingabeGuthaben - 1.0);
    if (m_eingabeGuthaben >= 1.0)
        m_eingabeGedrosselt = false;

    try {
        if (art == QLatin1String("m")) {
            const double x = zahl(o, "x");
            const double y = zahl(o, "y");
            // The fractions belong to the screen that is shared now.
            injektor->zielSetzen(zielbereich(m_bildschirme.value(m_bildschirmIndex), m_bildschirmIndex));
            auto t = injektor->mouseMove(x, y);
        } else if (art == QLatin1String("b")) {
            const qint64 knopf = ganz(zahl(o, "b"));
            const bool down = gedrueckt(o);
            // Left, middle, right; any other is no click at all.
            if (knopf < 0 || knopf > 2)
                throw Feldfehler{QStringLiteral("unknown mouse button %1").arg(knopf)};
            auto t = injektor->mouseButton(int(knopf), down);
        } else if (art == QLatin1String("w")) {
            const double dx = zahlOderNull(o, "dx");
            const double dy = zahlOderNull(o, "dy");
            auto t = injektor->mouseWheel(dx, dy);
        } else if (art == QLatin1String("g")) {
            const QString a = textOderNichts(o, "a").value_or(QString());
            auto t = injektor->namedAction(a);
        } else if (art == QLatin1String("k")) {
            // The usage page may stand in the upper 16 bits: the low 32 bits as they are.
            const int hid = int(quint32(quint64(ganz(zahl(o, "hid"))) & 0xFFFFFFFFu));
            const std::optional<QString> ch = textOderNichts(o, "ch");
            const bool down = gedrueckt(o);
            auto t = injektor->keyEvent(ch, down, hid);
        }
    } catch (const Feldfehler& f) {
        log.warning(eingabeTag, QStringLiteral("RemoteAgent: bad input frame: ") + f.text);
    }
}

} // namespace norvana
