#include "models/tickets/AnliegenWerte.h"

#include <QRegularExpression>
#include <cmath>

namespace norvana::anliegen {

namespace {

const Json& leer()
{
    static const Json nichts;
    return nichts;
}

std::optional<qint64> gerundet(double wert)
{
    if (!std::isfinite(wert) || std::fabs(wert) >= 9.2e18)
        return std::nullopt;
    return static_cast<qint64>(std::llround(wert));
}

} // namespace

const Json& feld(const Json& objekt, const char* key)
{
    if (!objekt.is_object())
        return leer();
    const auto it = objekt.find(key);
    return it == objekt.end() ? leer() : *it;
}

QString textForm(const Json& wert)
{
    if (wert.is_null())
        return {};
    if (wert.is_string())
        return json::q(wert.get<std::string>());
    if (wert.is_boolean())
        return wert.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return json::q(wert.dump());
}

qint64 zahl(const Json& wert)
{
    // Beyond qint64 as bad as any other value, not wrapped.
    if (wert.is_number_integer())
        return json::ganzzahl(wert).value_or(0);
    if (wert.is_number_float())
        return gerundet(wert.get<double>()).value_or(0);
    if (wert.is_string()) {
        const QString t = json::q(wert.get<std::string>()).trimmed();
        bool ok = false;
        const qint64 ganz = t.toLongLong(&ok);
        if (ok)
            return ganz;
        const double reell = t.toDouble(&ok);
        if (ok)
            return gerundet(reell).value_or(0);
    }
    return 0;
}

std::optional<QDateTime> zeit(const Json& wert)
{
    if (!wert.is_string())
        return std::nullopt;
    static const QRegularExpression form(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?(Z|[+-]\d{2}(?::?\d{2})?)?$)"));
    const QRegularExpressionMatch m = form.match(json::q(wert.get<std::string>()).trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate datum(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    int ms = 0;
    if (m.hasCaptured(7))
        ms = (m.captured(7) + QStringLiteral("00")).left(3).toInt();
    const QTime uhr(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    if (!datum.isValid() || !uhr.isValid())
        return std::nullopt;
    const QString zone = m.captured(8);
    if (zone.isEmpty())
        return QDateTime(datum, uhr);
    int versatz = 0;
    if (zone != QLatin1String("Z")) {
        const QString ziffern = zone.mid(1).remove(QLatin1Char(':'));
        versatz = ziffern.left(2).toInt() * 3600 + ziffern.mid(2).toInt() * 60;
        if (zone.startsWith(QLatin1Char('-')))
            versatz = -versatz;
    }
    return QDateTime(datum, uhr, Qt::OffsetFromUTC, versatz).toUTC();
}

bool jaNein(const Json& wert)
{
    if (wert.is_boolean())
        return wert.get<bool>();
    if (wert.is_number())
        return wert.get<double>() == 1.0;
    if (wert.is_string()) {
        const std::string& t = wert.get_ref<const std::string&>();
        return t == "1" || t == "true";
    }
    return false;
}

QString text(const Json& wert)
{
    return textForm(wert).trimmed();
}

Json karte(const Json& wert)
{
    return wert.is_object() ? wert : Json::object();
}

std::vector<Json> kartenListe(const Json& wert)
{
    std::vector<Json> liste;
    if (!wert.is_array())
        return liste;
    for (const Json& eintrag : wert)
        if (eintrag.is_object())
            liste.push_back(eintrag);
    return liste;
}

} // namespace norvana::anliegen

namespace norvana {

QRgb anliegenFarbe(const Json& wert)
{
    constexpr QRgb grau = 0xFF9E9E9E;
    QString t = anliegen::text(wert);
    const qsizetype raute = t.indexOf(QLatin1Char('#'));
    if (raute >= 0)
        t.remove(raute, 1);
    if (t.size() != 6)
        return grau;
    for (const QChar c : t)
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return grau;
    return 0xFF000000u | t.toUInt(nullptr, 16);
}

} // namespace norvana
