#include "models/tickets/AnliegenKette.h"
#include "models/tickets/AnliegenWerte.h"

#include <algorithm>

namespace norvana {

int AnliegenKette::voll() const
{
    return static_cast<int>(std::count_if(schritte.begin(), schritte.end(), [](const AnliegenSchritt& s) { return s.erreicht; }));
}

std::optional<AnliegenSchritt> AnliegenKette::jetztSchritt() const
{
    for (const AnliegenSchritt& s : schritte)
        if (s.nr == jetzt)
            return s;
    return std::nullopt;
}

bool AnliegenKette::fertig() const
{
    return !schritte.empty() && jetzt == 0;
}

AnliegenKette AnliegenKette::ausJson(const Json& objekt)
{
    using namespace anliegen;
    AnliegenKette k;
    k.kategorieId = zahl(feld(objekt, "category_id"));
    for (const Json& eintrag : kartenListe(feld(objekt, "schritte")))
        if (auto s = AnliegenSchritt::ausJson(eintrag))
            k.schritte.push_back(std::move(*s));
    std::stable_sort(k.schritte.begin(), k.schritte.end(),
                     [](const AnliegenSchritt& a, const AnliegenSchritt& b) { return a.nr < b.nr; });
    k.jetzt = zahl(feld(objekt, "jetzt"));
    k.werJetzt = anliegenWerVon(feld(objekt, "wer_jetzt"));
    for (const Json& eintrag : kartenListe(feld(objekt, "dienstzeit")))
        if (auto f = Dienstfenster::ausJson(eintrag))
            k.dienstzeit.push_back(std::move(*f));
    k.naechstesFenster = zeit(feld(objekt, "naechstes_fenster"));
    return k;
}

} // namespace norvana
