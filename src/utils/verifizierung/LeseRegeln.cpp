#include "utils/verifizierung/LeseRegeln.h"

#include <cmath>
#include <limits>

namespace norvana::lesen {

QString textForm(const Json& j)
{
    if (j.is_null())
        return {};
    if (j.is_string())
        return json::q(j.get<std::string>());
    return json::q(j.dump());
}

std::optional<QString> text(const Json* j)
{
    if (!j || j->is_null())
        return std::nullopt;
    QString t = textForm(*j);
    if (t.trimmed().isEmpty())
        return std::nullopt;
    return t;
}

std::optional<QString> text(const Json& objekt, const char* key)
{
    return text(json::feld(objekt, key));
}

namespace {

std::optional<qint64> ganzzahlAusText(const QString& roh)
{
    const QString t = roh.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    if (i == t.size())
        return std::nullopt;
    for (int k = i; k < t.size(); ++k)
        if (t[k] < u'0' || t[k] > u'9')
            return std::nullopt;
    bool ok = false;
    const qint64 wert = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return wert;
}

} // namespace

std::optional<qint64> zahlOderNull(const Json* j)
{
    if (!j)
        return std::nullopt;
    // Unsigned ones above qint64 included: none, never a wrapped one.
    if (j->is_number_integer())
        return json::ganzzahl(*j);
    if (j->is_number_float()) {
        const double d = std::trunc(j->get<double>());
        // Outside this range the number has no whole-number form here.
        if (!std::isfinite(d) || d < -9.2e18 || d > 9.2e18)
            return std::nullopt;
        return static_cast<qint64>(d);
    }
    return ganzzahlAusText(textForm(*j));
}

std::optional<qint64> zahlOderNull(const Json& objekt, const char* key)
{
    return zahlOderNull(json::feld(objekt, key));
}

qint64 zahl(const Json* j)
{
    return zahlOderNull(j).value_or(0);
}
qint64 zahl(const Json& objekt, const char* key)
{
    return zahl(json::feld(objekt, key));
}

QMap<QString, QString> texte(const Json* j)
{
    QMap<QString, QString> aus;
    if (!j || !j->is_object())
        return aus;
    for (const auto& [key, wert] : j->items()) {
        if (auto t = text(&wert))
            aus.insert(json::q(key), *t);
    }
    return aus;
}

QMap<QString, QString> texte(const Json& objekt, const char* key)
{
    return texte(json::feld(objekt, key));
}

bool flag(const Json* j)
{
    return j && j->is_boolean() && j->get<bool>();
}
bool flag(const Json& objekt, const char* key)
{
    return flag(json::feld(objekt, key));
}

} // namespace norvana::lesen
