#pragma once

#include <QString>

namespace norvana {

// The calculator's input as typed: "," as decimal comma, no thousands dots.
struct RechnerStand
{
    QString text;
    // The text is a result just computed (or taken over) and not yet edited.
    bool nachErgebnis = false;

    static RechnerStand mitErgebnis(double wert);

    RechnerStand ziffer(QChar d) const;
    RechnerStand komma() const;
    RechnerStand rechenzeichen(QChar o) const;
    RechnerStand prozent() const;
    RechnerStand klammer() const;
    RechnerStand klammerAuf() const;
    RechnerStand klammerZu() const;
    RechnerStand vorzeichen() const;
    RechnerStand rueck() const;

    int offeneKlammern() const;

    bool operator==(const RechnerStand&) const = default;
};

// The most characters the input holds: a key that would make it longer is refused. Above the
// evaluator's bracket depth, so that its own message stays reachable.
inline constexpr int rechnerLaengeMax = 256;

// The next state for one key ("0".."9", ",", ".", "+", "-", "×", "÷", "%", "()", "(", ")", "±", "⌫", "AC");
// any other key, and one refused by rechnerZuLang, leaves the state as it is.
RechnerStand rechnerTaste(const RechnerStand& stand, const QString& taste);
// Whether the key would make the input longer than rechnerLaengeMax.
bool rechnerZuLang(const RechnerStand& stand, const QString& taste);

} // namespace norvana
