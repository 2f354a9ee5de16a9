#include "models/termine/WetterLage.h"

#include "utils/JsonZahl.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>

namespace norvana {

namespace {

const Json& wlLeer()
{
    static const Json leer;
    return leer;
}

const Json& wlWert(const Json& objekt, const char* key)
{
    const Json* f = json::feld(objekt, key);
    return f ? *f : wlLeer();
}

// The text form of a value: a string as it is, anything else as JSON; "" when missing.
QString wlTextForm(const Json& wert)
{
    if (wert.is_null())
        return QString();
    if (wert.is_string())
        return json::q(wert.get<std::string>());
    return json::q(wert.dump(-1, ' ', false, Json::error_handler_t::replace));
}

Json wlKarte(const Json& wert)
{
    return wert.is_object() ? wert : Json::object();
}

QList<Json> wlListe(const Json& wert)
{
    QList<Json> liste;
    if (wert.is_array())
        for (const Json& e : wert)
            if (e.is_object())
                liste << e;
    return liste;
}

std::optional<double> wlZahl(const Json& wert)
{
    if (wert.is_number())
        return wert.get<double>();
    if (wert.is_null())
        return std::nullopt;
    bool ok = false;
    const double d = wlTextForm(wert).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

std::optional<int> wlGanz(const Json& wert)
{
    if (wert.is_number_integer() || wert.is_number_unsigned()) {
        const std::optional<qint64> n = json::ganzzahl(wert);
        return n ? zahlbereich::passend<int>(*n) : std::nullopt;
    }
    if (wert.is_number_float())
        return zahlbereich::abgeschnitten<int>(std::round(wert.get<double>()));
    if (wert.is_null())
        return std::nullopt;
    bool ok = false;
    const int n = wlTextForm(wert).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

std::optional<bool> wlJa(const Json& wert)
{
    if (wert.is_boolean())
        return wert.get<bool>();
    if (wert == Json(1) || wert == Json("1"))
        return true;
    if (wert == Json(0) || wert == Json("0"))
        return false;
    return std::nullopt;
}

std::optional<QDateTime> wlZeit(const Json& wert)
{
    if (!wert.is_string() || wert.get<std::string>().empty())
        return std::nullopt;
    const QString text = json::q(wert.get<std::string>());
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid()) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid())
            t = d.startOfDay();
    }
    return t.isValid() ? std::optional<QDateTime>(t) : std::nullopt;
}

// The clock time at the place: a time with a zone is moved to the offset it
// was written with, so 18:00 at the place reads 18:00 on every device.
std::optional<QDateTime> wlWandzeit(const Json& wert)
{
    const std::optional<QDateTime> t = wlZeit(wert);
    if (!t)
        return std::nullopt;
    const QString text = json::q(wert.get<std::string>());
    static const QRegularExpression versatzMuster(QStringLiteral("([+-])(\\d{2}):?(\\d{2})$"));
    const QRegularExpressionMatch m = versatzMuster.match(text);
    const bool mitZ = text.endsWith(QLatin1Char('Z')) || text.endsWith(QLatin1Char('z'));
    // A date alone carries no zone either.
    const bool mitZone = mitZ || (m.hasMatch() && text.contains(QLatin1Char('T')));
    if (!mitZone)
        return t;
    qint64 versatz = 0;
    if (m.hasMatch() && !mitZ) {
        versatz = m.captured(2).toInt() * 3600 + m.captured(3).toInt() * 60;
        if (m.captured(1) == QLatin1String("-"))
            versatz = -versatz;
    }
    const QDateTime utc = t->toUTC().addSecs(versatz);
    const QTime zeit(utc.time().hour(), utc.time().minute(), utc.time().second());
    return QDateTime(utc.date(), zeit, Qt::LocalTime);
}

template <typename T>
QList<T> wlEintraege(const Json& wert)
{
    QList<T> alle;
    for (const Json& e : wlListe(wert))
        if (std::optional<T> eintrag = T::ausJson(e))
            alle << std::move(*eintrag);
    return alle;
}

std::optional<QString> wlNurText(const Json& wert)
{
    if (wert.is_string())
        return json::q(wert.get<std::string>());
    return std::nullopt;
}

// The text form of a value; none when missing or null.
std::optional<QString> wlTextOderNichts(const Json& wert)
{
    if (wert.is_null())
        return std::nullopt;
    return wlTextForm(wert);
}

} // namespace

WetterJetzt WetterJetzt::ausJson(const Json& objekt)
{
    WetterJetzt j;
    j.temperatur = wlZahl(wlWert(objekt, "temp"));
    j.gefuehlt = wlZahl(wlWert(objekt, "gefuehlt"));
    j.code = wlGanz(wlWert(objekt, "code"));
    j.tag = wlJa(wlWert(objekt, "tag"));
    j.wind = wlZahl(wlWert(objekt, "wind"));
    j.feuchte = wlZahl(wlWert(objekt, "feuchte"));
    return j;
}

std::optional<WetterTag> WetterTag::ausJson(const Json& objekt)
{
    const std::optional<QDateTime> datum = wlZeit(wlWert(objekt, "datum"));
    if (!datum)
        return std::nullopt;
    WetterTag t;
    t.datum = *datum;
    t.code = wlGanz(wlWert(objekt, "code"));
    t.min = wlZahl(wlWert(objekt, "min"));
    t.max = wlZahl(wlWert(objekt, "max"));
    t.regen = wlGanz(wlWert(objekt, "regen"));
    t.auf = wlNurText(wlWert(objekt, "auf"));
    t.unter = wlNurText(wlWert(objekt, "unter"));
    return t;
}

std::optional<WetterStunde> WetterStunde::ausJson(const Json& objekt)
{
    const std::optional<QDateTime> zeit = wlZeit(wlWert(objekt, "zeit"));
    if (!zeit)
        return std::nullopt;
    WetterStunde s;
    s.zeit = *zeit;
    s.temperatur = wlZahl(wlWert(objekt, "temp"));
    s.code = wlGanz(wlWert(objekt, "code"));
    s.regen = wlGanz(wlWert(objekt, "regen"));
    s.mm = wlZahl(wlWert(objekt, "mm"));
    s.tag = wlJa(wlWert(objekt, "tag"));
    return s;
}

std::optional<WetterWarnung> WetterWarnung::ausJson(const Json& objekt)
{
    const std::optional<int> stufe = wlGanz(wlWert(objekt, "stufe"));
    if (!stufe)
        return std::nullopt;
    WetterWarnung w;
    w.stufe = std::clamp(*stufe, 1, 4);
    const Json& gruppe = wlWert(objekt, "gruppe");
    w.gruppe = json::feld(objekt, "gruppe") ? wlTextForm(gruppe) : QStringLiteral("andere");
    w.bis = wlWandzeit(wlWert(objekt, "bis"));
    return w;
}

std::optional<WetterLage> WetterLage::ausJson(const Json& antwort)
{
    std::optional<WetterTag> heute = WetterTag::ausJson(wlKarte(wlWert(antwort, "heute")));
    if (!heute)
        return std::nullopt;
    WetterLage l;
    l.heute = std::move(*heute);
    l.ort = wlTextForm(wlWert(antwort, "ort"));
    l.stand = wlWandzeit(wlWert(antwort, "stand"));
    l.jetzt = WetterJetzt::ausJson(wlKarte(wlWert(antwort, "jetzt")));
    l.stunden = wlEintraege<WetterStunde>(wlWert(antwort, "stunden"));
    l.tage = wlEintraege<WetterTag>(wlWert(antwort, "tage"));
    l.warnungen = wlEintraege<WetterWarnung>(wlWert(antwort, "warnungen"));
    return l;
}

WetterHinweise WetterHinweise::ausJson(const Json& objekt)
{
    WetterHinweise h;
    if (json::feld(objekt, "status") && !wlWert(objekt, "status").is_null())
        h.status = wlTextForm(wlWert(objekt, "status"));
    const auto wahr = [&objekt](const char* key) { return wlWert(objekt, key) == Json(true); };
    h.regen = wahr("regen");
    h.sturm = wahr("sturm");
    h.schnee = wahr("schnee");
    h.hitze = wahr("hitze");
    h.amtlich = wahr("amtlich");
    h.chat = wahr("chat");
    h.sms = wahr("sms");
    h.mail = wahr("mail");
    h.nummerMaske = wlTextOderNichts(wlWert(objekt, "nummer_maske"));
    h.mailMaske = wlTextOderNichts(wlWert(objekt, "mail_maske"));
    h.ort = wlTextOderNichts(wlWert(objekt, "ort"));
    return h;
}

} // namespace norvana
