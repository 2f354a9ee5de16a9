#include "models/account/MitgliedschaftFortschritt.h"

#include "models/account/MitgliedProfil.h"

namespace norvana {

MitgliedschaftFortschritt MitgliedschaftFortschritt::ausJson(const Json& antwort)
{
    MitgliedschaftFortschritt f;
    const Json* stand = json::feld(antwort, "stand");
    if (json::wahrheit(antwort, "success") != true || !stand || !stand->is_object())
        return f;
    f.antragAbgeschicktAm = MitgliedProfil::textForm(*stand, "antrag_abgeschickt_am");
    f.verifizierungAbgeschlossenAm = MitgliedProfil::textForm(*stand, "verifizierung_abgeschlossen_am");
    f.aufnahmeAm = MitgliedProfil::textForm(*stand, "aufnahme_am");
    return f;
}

} // namespace norvana
