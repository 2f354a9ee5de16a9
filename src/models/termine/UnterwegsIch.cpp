#include "models/termine/UnterwegsIch.h"
#include "models/termine/TerminWerte.h"

#include <limits>

namespace norvana {

namespace tw = terminwert;

std::optional<UnterwegsIch> UnterwegsIch::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    UnterwegsIch u;
    const QString antwort = tw::textForm(tw::gegeben(wert, "antwort"));
    if (antwort == QLatin1String("unterwegs") || antwort == QLatin1String("spaeter") || antwort == QLatin1String("kommt_nicht"))
        u.antwort = antwort;
    const std::optional<qint64> eta = tw::lockereGanzzahl(tw::gegeben(wert, "eta_minuten"));
    if (eta && *eta >= 0 && *eta <= std::numeric_limits<int>::max())
        u.etaMinuten = int(*eta);
    u.frageOffen = tw::wahrEinsOderText(tw::gegeben(wert, "frage_offen"));
    u.freigabe = tw::wahrEinsOderText(tw::gegeben(wert, "freigabe"));
    u.laeuft = tw::wahrEinsOderText(tw::gegeben(wert, "laeuft"));
    u.angekommen = tw::wahrEinsOderText(tw::gegeben(wert, "angekommen"));
    return u;
}

UnterwegsIch UnterwegsIch::mit(bool laeuftNeu, std::optional<QString> antwortNeu, std::optional<bool> frageOffenNeu,
                               std::optional<bool> freigabeNeu) const
{
    UnterwegsIch u = *this;
    u.laeuft = laeuftNeu;
    if (antwortNeu)
        u.antwort = std::move(antwortNeu);
    if (frageOffenNeu)
        u.frageOffen = *frageOffenNeu;
    if (freigabeNeu)
        u.freigabe = *freigabeNeu;
    return u;
}

} // namespace norvana
