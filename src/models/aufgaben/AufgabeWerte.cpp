#include "models/aufgaben/AufgabeWerte.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>
#include <limits>

namespace norvana {

namespace {

// Remainders of the computus are never negative.
int rest(int a, int b)
{
    const int r = a % b;
    return r < 0 ? r + b : r;
}

} // namespace

std::optional<QString> _text(const Json& wert)
{
    if (wert.is_null())
        return std::nullopt;
    QString t = wert.is_string() ? json::q(wert.get<std::string>())
                                 : json::q(wert.dump(-1, ' ', false, Json::error_handler_t::replace));
    t = t.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

std::optional<QString> _text(const Json& map, const char* key)
{
    return _text(json::wert(map, key));
}

std::optional<qint64> _ganz(const Json& wert)
{
    if (const auto g = json::ganzzahl(wert))
        return g;
    if (wert.is_number_float()) {
        const double d = wert.get<double>();
        // Beyond this no double has a fraction, and llround would overflow.
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
            return std::nullopt;
        return qint64(std::llround(d)); // halves away from zero
    }
    if (wert.is_string()) {
        bool ok = false;
        const qint64 g = json::q(wert.get<std::string>()).trimmed().toLongLong(&ok, 10);
        if (ok)
            return g;
    }
    return std::nullopt;
}

std::optional<qint64> _ganz(const Json& map, const char* key)
{
    return _ganz(json::wert(map, key));
}

bool _wahr(const Json& wert)
{
    if (wert.is_boolean())
        return wert.get<bool>();
    if (wert.is_number())
        return wert.get<double>() == 1.0;
    if (wert.is_string()) {
        const std::string& s = wert.get_ref<const std::string&>();
        return s == "1" || s == "true";
    }
    return false;
}

bool _wahr(const Json& map, const char* key)
{
    return _wahr(json::wert(map, key));
}

std::optional<double> _zahl(const Json& wert)
{
    if (wert.is_number())
        return wert.get<double>();
    if (wert.is_string()) {
        bool ok = false;
        const double d = json::q(wert.get<std::string>()).trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

std::optional<double> _zahl(const Json& map, const char* key)
{
    return _zahl(json::wert(map, key));
}

std::optional<AufgabePunkt> _punkt(const Json& map)
{
    const auto lat = _zahl(map, "lat");
    const auto lon = _zahl(map, "lon");
    if (!lat || !lon || (*lat == 0 && *lon == 0))
        return std::nullopt;
    return AufgabePunkt{*lat, *lon};
}

std::optional<QDate> aufgabeDatum(const Json& wert)
{
    const auto t = _text(wert);
    if (!t || t->size() < 10)
        return std::nullopt;
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch m = form.match(t->left(10));
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QDate> aufgabeDatum(const Json& map, const char* key)
{
    return aufgabeDatum(json::wert(map, key));
}

std::optional<QDateTime> aufgabeZeit(const Json& wert)
{
    auto t = _text(wert);
    if (!t)
        return std::nullopt;
    QString s = *t;
    if (!s.contains(QLatin1Char('T'))) {
        const qsizetype blank = s.indexOf(QLatin1Char(' '));
        if (blank >= 0)
            s[blank] = QLatin1Char('T');
    }
    static const QRegularExpression zone(QStringLiteral("(Z|[+-]\\d\\d:?\\d\\d)$"));
    // A server time without a zone is UTC.
    if (!zone.match(s).hasMatch() && s.size() > 10)
        s += QLatin1Char('Z');

    static const QRegularExpression iso(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})"
        "(?:T(\\d{2})(?::(\\d{2})(?::(\\d{2})(?:[.,](\\d+))?)?)?(?:(Z)|([+-])(\\d{2})(?::?(\\d{2}))?))?$"));
    const QRegularExpressionMatch m = iso.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate datum(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!datum.isValid())
        return std::nullopt;
    if (m.captured(4).isEmpty())
        return QDateTime(datum, QTime(0, 0)); // a bare date: local midnight
    const int ms = m.captured(7).isEmpty() ? 0 : (m.captured(7) + QStringLiteral("00")).left(3).toInt();
    const QTime zeit(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    if (!zeit.isValid())
        return std::nullopt;
    QTimeZone zoneVon = QTimeZone::utc();
    if (m.captured(8).isEmpty()) {
        const int sekunden = (m.captured(10).toInt() * 60 + m.captured(11).toInt()) * 60;
        zoneVon = QTimeZone(m.captured(9) == QLatin1String("-") ? -sekunden : sekunden);
        if (!zoneVon.isValid())
            return std::nullopt;
    }
    const QDateTime instant(datum, zeit, zoneVon);
    if (!instant.isValid())
        return std::nullopt;
    return instant.toLocalTime();
}

std::optional<QDateTime> aufgabeZeit(const Json& map, const char* key)
{
    return aufgabeZeit(json::wert(map, key));
}

bool aufgabeCodeIn(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

QDate ostersonntag(int jahr)
{
    // Whole-number arithmetic throughout (anonymous Gregorian computus).
    const int a = rest(jahr, 19);
    const int b = jahr / 100;
    const int c = rest(jahr, 100);
    const int h = rest(19 * a + b - jahr / 400 - (b - (b + 8) / 25 + 1) / 3 + 15, 30);
    const int l = rest(32 + 2 * rest(b, 4) + 2 * (c / 4) - h - rest(c, 4), 7);
    const int m = (a + 11 * h + 22 * l) / 451;
    const int n = h + l - 7 * m + 114;
    return QDate(jahr, n / 31, rest(n, 31) + 1);
}

bool feiertagBayern(const QDate& tag)
{
    static const int fest[][2] = {{1, 1}, {6, 1}, {1, 5}, {15, 8}, {3, 10}, {1, 11}, {25, 12}, {26, 12}};
    for (const auto& f : fest)
        if (tag.day() == f[0] && tag.month() == f[1])
            return true;
    const QDate ostern = ostersonntag(tag.year());
    for (const int abstand : {-2, 1, 39, 50, 60}) {
        const QDate d = ostern.addDays(abstand);
        if (d.month() == tag.month() && d.day() == tag.day())
            return true;
    }
    return false;
}

QDate aufgabeTagFuer(const QDate& tag)
{
    QDate d = tag;
    while (d.isValid() && (d.dayOfWeek() >= 6 || feiertagBayern(d)))
        d = d.addDays(1);
    return d;
}

} // namespace norvana
