#include "models/termine/AlleinAntwort.h"
#include "models/termine/TerminWerte.h"

namespace norvana {

namespace tw = terminwert;

std::optional<QString> AlleinAntwort::_entschieden(const Json* wert)
{
    if (!wert || !wert->is_string())
        return std::nullopt;
    const QString t = json::q(wert->get<std::string>());
    if (t == QLatin1String("wahrgenommen") || t == QLatin1String("nicht_wahrgenommen"))
        return t;
    return std::nullopt;
}

AlleinAntwort AlleinAntwort::ausAntwort(int status, const Json& antwort)
{
    AlleinAntwort a;
    if (status == 200 && tw::nurWahr(tw::gegeben(antwort, "success"))) {
        a.ergebnis = AlleinErgebnis::notiert;
        a.entschieden = _entschieden(tw::gegeben(antwort, "feedback_status"));
        const std::optional<QString> weg = json::text(antwort, "markiert_weg");
        static const QStringList wege{QStringLiteral("app"), QStringLiteral("sms"), QStringLiteral("mail"),
                                      QStringLiteral("link"), QStringLiteral("chat")};
        if (weg && wege.contains(*weg))
            a.markiertWeg = weg;
        a.markiertAm = tw::zeit(tw::gegeben(antwort, "markiert_am"));
        return a;
    }
    if (status == 403 || status == 404) {
        a.ergebnis = AlleinErgebnis::nichtFuerMich;
        return a;
    }
    if (status == 409) {
        const Json* f = tw::gegeben(antwort, "fehler");
        const std::optional<QString> fehler = f ? std::optional<QString>(tw::textForm(f)) : std::nullopt;
        if (fehler == QLatin1String("nicht_gefragt")) {
            a.ergebnis = AlleinErgebnis::nichtFuerMich;
        } else if (fehler == QLatin1String("abgelaufen")) {
            a.ergebnis = AlleinErgebnis::abgelaufen;
        } else {
            a.ergebnis = AlleinErgebnis::schonEntschieden;
            a.entschieden = _entschieden(tw::gegeben(antwort, "feedback_status"));
        }
        return a;
    }
    return a;
}

} // namespace norvana
