#pragma once

#include "StandinDaten.h"
#include "StandinHilfen.h"

#include <QHash>

namespace norvana::standin {

class StandinServer;

// The membership record under /api/member/: the verification stages with the
// personal data and what stages 3 to 5 store, the fee with its payment day.
class MitgliedEndpunkte
{
public:
    explicit MitgliedEndpunkte(StandinServer& server);

private:
    Antwort verifizierung(const Anfrage& anfrage);
    Antwort beitrag(const Anfrage& anfrage);
    // The verification's first stage: stored, then it waits for staff.
    Antwort persoenlicheDaten(const Anfrage& anfrage);
    // Stages 3 to 5: stored in the personal data, then each waits for staff.
    Antwort finanzielleSituation(const Anfrage& anfrage);
    Antwort zahlungsdaten(const Anfrage& anfrage);
    Antwort mitgliedschaftsbeginn(const Anfrage& anfrage);
    StandinDaten::Mitglied* mitgliedVon(const Anfrage& anfrage);
    Antwort stufeGespeichert(StandinDaten::Mitglied& m, int stufe, const QString& was);
    static Json beitragKonto(const QString& mitglied);
    Json beitragStand(const QString& mitglied) const;

    StandinServer& m_server;
    QHash<QString, int> m_zahlungstag; // member -> payment day, 1 until changed
};

} // namespace norvana::standin
