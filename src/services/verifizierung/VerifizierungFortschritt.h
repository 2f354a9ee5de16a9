#pragma once

#include "utils/Json.h"

#include <QString>
#include <functional>
#include <optional>

namespace norvana {

struct VerifizierungListe;

// How far the member is with the five verification stages; stage 4 does not
// count when it is skipped (no payment for the member).
struct VerifizierungFortschritt
{
    int anzahlStufen = 0;
    int anzahlErledigt = 0;
    // The lowest counted stage that is neither filled in nor checked.
    std::optional<int> ersteOffeneStufe;

    bool operator==(const VerifizierungFortschritt&) const = default;

    static VerifizierungFortschritt berechnen(const std::function<QString(int)>& statusVon, bool stufe4Entfaellt);
    // From the verification list's data (or the reply itself when it has none):
    // the stored financial situation decides, not a selection in a form.
    static VerifizierungFortschritt ausJson(const Json& daten);
    static VerifizierungFortschritt aus(const VerifizierungListe& liste);
    // The first entry of the stage list whose "stufe" is the number n; "offen" without one.
    static QString statusAus(const Json& stufen, int n);
};

} // namespace norvana
