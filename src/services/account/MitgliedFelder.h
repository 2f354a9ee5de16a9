#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace norvana {

class AppLocalizations;

// One vocabulary of stored member-field values for the registration and the
// verification: short lower-case keys, their labels in the app language, the
// fee questions and the phone check. Pure functions; no server, no state.

namespace mitgliedFelder {

// Residence keys with their canonical legal label, in search order.
struct AufenthaltEintrag
{
    const char* schluessel;
    const char* label; // UTF-8
};
extern const AufenthaltEintrag aufenthaltTabelle[15];
// Labels that earlier versions stored instead of a key (lower case, UTF-8).
extern const AufenthaltEintrag aelteLabels[7];
// What a citizenship outside Germany, the EU, the EEA and Switzerland may hold, in display order.
extern const QStringList drittstaatSchluessel;
// The financial situations that apply for a reduced fee.
extern const QStringList ermaessigungsSchluessel;

} // namespace mitgliedFelder

// Why a phone number was refused, in this order.
enum class TelefonFehler {
    leer,            // nothing but white space
    keineNummer,     // no digit at all
    ohneVorwahlNull, // national number with a leading 0, no country code
    ohneVorwahl,     // no country code, no leading 0
    laenge,          // fewer than 7 or more than 15 digits
};

// The result of a phone check; passed exactly when fehler is none.
struct TelefonPruefung
{
    std::optional<QString> nummer; // "+" and the digits, only when passed
    std::optional<TelefonFehler> fehler;
    std::optional<QString> vorschlag; // only for ohneVorwahlNull
    QString ziffern;                  // the digits examined ("00" dropped)

    bool bestanden() const { return !fehler; }

    // The shared results of empty input and input without a digit.
    static const TelefonPruefung leerErgebnis;
    static const TelefonPruefung keineNummerErgebnis;
};

QString zahlungsmethodeAnzeige(const QString& schluessel, const AppLocalizations& l10n);
QString finanzielleSituationAnzeige(const QString& schluessel, const AppLocalizations& l10n);
QString mitgliedsartAnzeige(const std::optional<QString>& schluessel, const AppLocalizations& l10n);
std::optional<QString> aufenthaltSchluessel(const std::optional<QString>& wert);
QString aufenthaltAnzeige(const QString& wert, const AppLocalizations& l10n);
QStringList aufenthaltDrittstaatFuer(const QString& staatsangehoerigkeit);
QString familienstandAnzeige(const QString& schluessel, const AppLocalizations& l10n);
std::optional<QString> geschlechtCode(const std::optional<QString>& wert);
QString geschlechtAnzeige(const QString& wert, const AppLocalizations& l10n);
std::optional<QString> nachweisFuer(const std::optional<QString>& finanz, const AppLocalizations& l10n);
bool istErmaessigungBeantragt(const std::optional<QString>& finanz);
bool istBeitragsfreiMinderjaehrig(const std::optional<QString>& finanz);
// No payment method or payment day is asked for.
bool zahlungswegEntfaellt(const std::optional<QString>& finanz);
// Under 18 today ("yyyy-MM-dd"; anything else is no).
bool istMinderjaehrigAm(const std::optional<QString>& geburtsdatum);
// The member's mailbox at the association: the trimmed member number without its
// first character, "@" and the mail domain; none below 2 characters.
std::optional<QString> vereinsMailAusMitgliedsnummer(const QString& mitgliedsnummer);
TelefonPruefung telefonPruefen(const std::optional<QString>& eingabe);
// The complaint about a checked number, or none; leer is what an empty field gets.
std::optional<QString> telefonMeldung(const TelefonPruefung& pruefung, const AppLocalizations& l10n,
                                      const std::optional<QString>& leer = std::nullopt);

} // namespace norvana
