#include "models/termine/AnreiseArt.h"

namespace norvana {

int AnreiseArt::nummer() const { return int(m_wert) + 1; }

QString AnreiseArt::art() const
{
    switch (m_wert) {
    case oepnv:
        return QStringLiteral("oepnv");
    case fuss:
        return QStringLiteral("fuss");
    case auto_:
        return QStringLiteral("auto");
    }
    return QString();
}

std::optional<AnreiseArt> AnreiseArt::ausWort(const QString& wort)
{
    for (const Wert w : {oepnv, fuss, auto_})
        if (AnreiseArt(w).art() == wort)
            return AnreiseArt(w);
    return std::nullopt;
}

std::optional<AnreiseArt> AnreiseArt::ausNummer(const Json* wert)
{
    if (!wert || !wert->is_number())
        return std::nullopt;
    const double n = wert->get<double>();
    for (const Wert w : {oepnv, fuss, auto_})
        if (double(AnreiseArt(w).nummer()) == n)
            return AnreiseArt(w);
    return std::nullopt;
}

AnreiseFehler anreiseFehler(const Json* wert)
{
    if (!wert || !wert->is_string())
        return AnreiseFehler::sonst;
    const std::string& g = wert->get_ref<const std::string&>();
    if (g == "start_unbekannt")
        return AnreiseFehler::startUnbekannt;
    if (g == "ziel_unbekannt")
        return AnreiseFehler::zielUnbekannt;
    if (g == "kein_weg")
        return AnreiseFehler::keinWeg;
    if (g == "fahrplan_aus")
        return AnreiseFehler::fahrplanAus;
    if (g == "keine_fahrt")
        return AnreiseFehler::keineFahrt;
    return AnreiseFehler::sonst;
}

} // namespace norvana
