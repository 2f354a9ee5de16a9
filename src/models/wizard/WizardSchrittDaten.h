#pragma once

#include "models/wizard/WizardStep.h"

#include <QDate>
#include <QString>
#include <variant>

namespace norvana {

// The draft's data keys: the step writers below send them, WizardEntwurfDaten reads them back.
namespace wizardFeld {
inline constexpr char vorname[] = "vorname";
inline constexpr char vorname2[] = "vorname2";
inline constexpr char vorname3[] = "vorname3";
inline constexpr char nachname[] = "nachname";
inline constexpr char geburtsname[] = "geburtsname";
inline constexpr char geburtsdatum[] = "geburtsdatum";
inline constexpr char geburtsort[] = "geburtsort";
inline constexpr char elternVorname[] = "parent_hint_vorname";
inline constexpr char elternNachname[] = "parent_hint_nachname";
inline constexpr char elternTelefon[] = "parent_hint_telefon";
inline constexpr char elternBeziehung[] = "parent_hint_relation";
inline constexpr char geschlecht[] = "geschlecht";
inline constexpr char familienstand[] = "familienstand";
inline constexpr char staatsangehoerigkeit[] = "staatsangehoerigkeit";
inline constexpr char aufenthaltsstatus[] = "aufenthaltsstatus";
inline constexpr char muttersprache[] = "muttersprache";
inline constexpr char strasse[] = "strasse";
inline constexpr char hausnummer[] = "hausnummer";
inline constexpr char plz[] = "plz";
inline constexpr char ort[] = "ort";
inline constexpr char land[] = "land";
inline constexpr char telefonMobil[] = "telefon_mobil";
inline constexpr char telefonFix[] = "telefon_fix";
inline constexpr char email[] = "email";
inline constexpr char mitgliedsart[] = "mitgliedsart";
inline constexpr char finanzielleSituation[] = "finanzielle_situation";
inline constexpr char zahlungsmethode[] = "zahlungsmethode";
inline constexpr char zahlungstag[] = "zahlungstag";
inline constexpr char beginnOption[] = "mitgliedschaftsbeginn_option";
inline constexpr char beginnDatum[] = "mitgliedschaftsbeginn_datum";
inline constexpr char satzungGelesen[] = "satzung_read";
inline constexpr char datenschutzGelesen[] = "datenschutz_read";
inline constexpr char widerrufsbelehrungGelesen[] = "widerrufsbelehrung_read";
inline constexpr char scrolledToEnd[] = "scrolled_to_end";
inline constexpr char acceptedAtLocal[] = "accepted_at_local";
} // namespace wizardFeld

// What each step screen saves, as its own record; felder() is the step's
// request data, in the order of the screen's fields.
struct WizardIntroDaten
{
    static WizardStep schritt() { return WizardStep::introDone; }
    WizardEingaben felder() const { return {}; }
};

struct WizardStufe1aDaten
{
    QString vorname;
    QString vorname2;
    QString vorname3;
    QString nachname;
    QString geburtsname;
    static WizardStep schritt() { return WizardStep::stufe1a; }
    WizardEingaben felder() const;
};

struct WizardStufe1bDaten
{
    QDate geburtsdatum;
    QString geburtsort;
    static WizardStep schritt() { return WizardStep::stufe1b; }
    WizardEingaben felder() const;
};

// The guardian of a minor.
struct WizardStufe1b1Daten
{
    QString vorname;
    QString nachname;
    QString telefon;
    QString beziehung;
    static WizardStep schritt() { return WizardStep::stufe1b1; }
    WizardEingaben felder() const;
};

struct WizardStufe1cDaten
{
    QString geschlecht;
    QString familienstand;
    static WizardStep schritt() { return WizardStep::stufe1c; }
    WizardEingaben felder() const;
};

struct WizardStufe1dDaten
{
    QString staatsangehoerigkeit;
    QString aufenthaltsstatus;
    QString muttersprache;
    static WizardStep schritt() { return WizardStep::stufe1d; }
    WizardEingaben felder() const;
};

struct WizardStufe1eDaten
{
    QString strasse;
    QString hausnummer;
    QString plz;
    QString ort;
    QString land;
    static WizardStep schritt() { return WizardStep::stufe1e; }
    WizardEingaben felder() const;
};

// The phones as they go out (normalised where they could be); an empty landline is none.
struct WizardStufe1fDaten
{
    QString telefonMobil;
    QString telefonFix;
    QString email;
    static WizardStep schritt() { return WizardStep::stufe1f; }
    WizardEingaben felder() const;
};

struct WizardStufe2Daten
{
    QString mitgliedsart;
    static WizardStep schritt() { return WizardStep::stufe2; }
    WizardEingaben felder() const;
};

struct WizardStufe3Daten
{
    QString finanzielleSituation;
    static WizardStep schritt() { return WizardStep::stufe3; }
    WizardEingaben felder() const;
};

struct WizardStufe4Daten
{
    QString zahlungsmethode;
    int zahlungstag = 0;
    static WizardStep schritt() { return WizardStep::stufe4; }
    WizardEingaben felder() const;
};

// The start date as sent ("yyyy-MM-dd"), empty for an option without one.
struct WizardStufe5Daten
{
    QString option;
    QString datum;
    static WizardStep schritt() { return WizardStep::stufe5; }
    WizardEingaben felder() const;
};

// One of the three documents (steps 6 to 8), accepted.
struct WizardDokumentDaten
{
    WizardStep step = WizardStep::stufe6;
    bool scrolledToEnd = false;
    QString acceptedAtLocal;
    WizardStep schritt() const { return step; }
    WizardEingaben felder() const;
    // The accepted flag's data key of a document step; empty for any other step.
    static QString gelesenFeld(WizardStep step);
};

using WizardSchrittDaten =
    std::variant<WizardIntroDaten, WizardStufe1aDaten, WizardStufe1bDaten, WizardStufe1b1Daten, WizardStufe1cDaten,
                 WizardStufe1dDaten, WizardStufe1eDaten, WizardStufe1fDaten, WizardStufe2Daten, WizardStufe3Daten,
                 WizardStufe4Daten, WizardStufe5Daten, WizardDokumentDaten>;

WizardStep wizardSchritt(const WizardSchrittDaten& daten);
WizardEingaben wizardFelder(const WizardSchrittDaten& daten);

} // namespace norvana
