#include "models/wizard/WizardSchrittDaten.h"

namespace norvana {

namespace {

QPair<QString, QVariant> feld(const char* key, QVariant wert)
{
    return {QLatin1String(key), std::move(wert)};
}

} // namespace

WizardEingaben WizardStufe1aDaten::felder() const
{
    return {feld(wizardFeld::vorname, vorname), feld(wizardFeld::vorname2, vorname2),
            feld(wizardFeld::vorname3, vorname3), feld(wizardFeld::nachname, nachname),
            feld(wizardFeld::geburtsname, geburtsname)};
}

WizardEingaben WizardStufe1bDaten::felder() const
{
    return {feld(wizardFeld::geburtsdatum, geburtsdatum.toString(QStringLiteral("yyyy-MM-dd"))),
            feld(wizardFeld::geburtsort, geburtsort)};
}

WizardEingaben WizardStufe1b1Daten::felder() const
{
    return {feld(wizardFeld::elternVorname, vorname), feld(wizardFeld::elternNachname, nachname),
            feld(wizardFeld::elternTelefon, telefon), feld(wizardFeld::elternBeziehung, beziehung)};
}

WizardEingaben WizardStufe1cDaten::felder() const
{
    return {feld(wizardFeld::geschlecht, geschlecht), feld(wizardFeld::familienstand, familienstand)};
}

WizardEingaben WizardStufe1dDaten::felder() const
{
    return {feld(wizardFeld::staatsangehoerigkeit, staatsangehoerigkeit),
            feld(wizardFeld::aufenthaltsstatus, aufenthaltsstatus), feld(wizardFeld::muttersprache, muttersprache)};
}

WizardEingaben WizardStufe1eDaten::felder() const
{
    return {feld(wizardFeld::strasse, strasse), feld(wizardFeld::hausnummer, hausnummer), feld(wizardFeld::plz, plz),
            feld(wizardFeld::ort, ort), feld(wizardFeld::land, land)};
}

WizardEingaben WizardStufe1fDaten::felder() const
{
    return {feld(wizardFeld::telefonMobil, telefonMobil), feld(wizardFeld::telefonFix, telefonFix),
            feld(wizardFeld::email, email)};
}

WizardEingaben WizardStufe2Daten::felder() const
{
    return {feld(wizardFeld::mitgliedsart, mitgliedsart)};
}

WizardEingaben WizardStufe3Daten::felder() const
{
    return {feld(wizardFeld::finanzielleSituation, finanzielleSituation)};
}

WizardEingaben WizardStufe4Daten::felder() const
{
    return {feld(wizardFeld::zahlungsmethode, zahlungsmethode), feld(wizardFeld::zahlungstag, qint64(zahlungstag))};
}

WizardEingaben WizardStufe5Daten::felder() const
{
    return {feld(wizardFeld::beginnOption, option), feld(wizardFeld::beginnDatum, datum)};
}

QString WizardDokumentDaten::gelesenFeld(WizardStep step)
{
    switch (step) {
    case WizardStep::stufe6:
        return QLatin1String(wizardFeld::satzungGelesen);
    case WizardStep::stufe7:
        return QLatin1String(wizardFeld::datenschutzGelesen);
    case WizardStep::stufe8:
        return QLatin1String(wizardFeld::widerrufsbelehrungGelesen);
    default:
        return {};
    }
}

WizardEingaben WizardDokumentDaten::felder() const
{
    return {{gelesenFeld(step), qint64(1)},
            feld(wizardFeld::scrolledToEnd, scrolledToEnd),
            feld(wizardFeld::acceptedAtLocal, acceptedAtLocal)};
}

WizardStep wizardSchritt(const WizardSchrittDaten& daten)
{
    return std::visit([](const auto& d) { return d.schritt(); }, daten);
}

WizardEingaben wizardFelder(const WizardSchrittDaten& daten)
{
    return std::visit([](const auto& d) { return d.felder(); }, daten);
}

} // namespace norvana
