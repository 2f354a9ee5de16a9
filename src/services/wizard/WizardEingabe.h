#pragma once

#include <QString>
#include <optional>

namespace norvana {

class AppLocalizations;

// Why a field of the registration's personal data was refused.
enum class WizardFeldFehler {
    erforderlich,  // empty (trimmed)
    zuKurz,        // fewer than 2 characters
    nurBuchstaben, // a character outside the field's pattern
    telefon,       // not 5 to 20 of the phone characters
    strasse,       // a character outside the street pattern
    hausnummer,    // not like 12, 12a, 12/3 or 12-14b
    plz,           // not 4 to 10 digits
};

// Names: letters of any script (each with the marks that follow it, as in
// "राहुल" or "José" typed with a combining accent), white space, hyphen,
// apostrophe, full stop; checked in composed form (NFC). An empty optional
// name passes.
std::optional<WizardFeldFehler> wizardNamePruefen(const QString& text, bool pflicht = true);
// Places: a name's characters, comma and slash as well.
std::optional<WizardFeldFehler> wizardOrtPruefen(const QString& text);
// Citizenship and mother tongue as free text: also comma, slash and brackets.
std::optional<WizardFeldFehler> wizardHerkunftPruefen(const QString& text);
// The postal address: street (letters, digits, white space, - ' . /), house
// number, postcode; town and country take a place's characters and brackets.
std::optional<WizardFeldFehler> wizardStrassePruefen(const QString& text);
std::optional<WizardFeldFehler> wizardHausnummerPruefen(const QString& text);
std::optional<WizardFeldFehler> wizardPlzPruefen(const QString& text);
std::optional<WizardFeldFehler> wizardWohnortPruefen(const QString& text);
// A name or place as it is sent: trimmed, in composed form (NFC).
QString wizardNameText(const QString& text);
// The guardian's phone: 5 to 20 of "+", digits, white space, "-", "/", "(", ")".
std::optional<WizardFeldFehler> wizardElternTelefonPruefen(const QString& text);
// The phone text with everything outside those characters dropped.
QString wizardTelefonFiltern(const QString& text);

QString wizardFeldMeldung(WizardFeldFehler fehler, const AppLocalizations& l10n);

} // namespace norvana
