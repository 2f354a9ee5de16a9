#pragma once

#include <QString>
#include <optional>

namespace norvana {

// The order matters: the calculator picks its error texts by it.
enum class RechnerFehler {
    zuGross,
    klammerOhneAnfang,
    klammerNichtGeschlossen,
    divisionDurchNull,
    unvollstaendig,
    unerwartetesZeichen,
    keineZahl,
    // More brackets inside each other than the parser follows.
    zuTief,
    // A key that would make the input longer than rechnerLaengeMax.
    zuLang,
};

// One evaluation's outcome: either a value or an error (with its character where it has one).
struct RechnerErgebnis
{
    std::optional<double> wert;
    std::optional<RechnerFehler> fehler;
    std::optional<QString> zeichen;
};

// Bracket levels the evaluator follows; deeper input is refused instead of exhausting the stack.
inline constexpr int rechnerKlammerTiefeMax = 200;

RechnerErgebnis rechnerAuswerten(const QString& ausdruck);
// Twelve significant digits, correctly rounded.
double rechnerRunden(double wert);
QString rechnerZeichenNormalisieren(const QString& text);
// German display form: "." groups thousands, "," separates decimals, exponent form outside 1e-6 .. 1e12.
QString rechnerZahlFormat(double wert);
// The display form without thousands dots, as the input takes it after a result.
QString rechnerZahlRoh(double wert);
// The whole-number parts of an expression grouped by thousands.
QString rechnerAusdruckFormat(const QString& ausdruck);

} // namespace norvana
