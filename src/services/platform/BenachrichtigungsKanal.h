#pragma once

#include <QString>

namespace norvana {

// One channel of system notifications (what a member can silence on its own).
struct BenachrichtigungsKanal {
    // Importance and priority go together.
    enum class Wichtigkeit { hoch, maximal };

    QString id;
    QString name;
    QString beschreibung;
    Wichtigkeit wichtigkeit = Wichtigkeit::hoch;

    bool operator==(const BenachrichtigungsKanal&) const = default;
};

} // namespace norvana
