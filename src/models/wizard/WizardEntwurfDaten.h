#pragma once

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <optional>
#include <utility>

namespace norvana {

// The saved fields of a registration draft as the step screens read them. A
// text field that is missing or holds no text is empty.
struct WizardEntwurfDaten
{
    WizardEntwurfDaten() = default;
    // From the draft's fields by their data keys (implicit: a draft's map reads as its record).
    WizardEntwurfDaten(const QVariantMap& felder);
    WizardEntwurfDaten(std::initializer_list<std::pair<QString, QVariant>> felder)
        : WizardEntwurfDaten(QVariantMap(felder))
    {
    }

    // 1a
    QString vorname;
    QString vorname2;
    QString vorname3;
    QString nachname;
    QString geburtsname;
    // 1b, the birth date as saved ("yyyy-MM-dd")
    QString geburtsdatum;
    QString geburtsort;
    // 1b1
    QString elternVorname;
    QString elternNachname;
    QString elternTelefon;
    QString elternBeziehung;
    // 1c
    QString geschlecht;
    QString familienstand;
    // 1d
    QString staatsangehoerigkeit;
    QString aufenthaltsstatus;
    QString muttersprache;
    // 1e; the country is none only when it is missing or null, so that an empty one stays empty
    QString strasse;
    QString hausnummer;
    QString plz;
    QString ort;
    std::optional<QString> land;
    // 1f
    QString telefonMobil;
    QString telefonFix;
    QString email;
    // 2 to 5
    QString mitgliedsart;
    std::optional<QString> finanzielleSituation;
    QString zahlungsmethode;
    std::optional<int> zahlungstag;
    std::optional<QString> beginnOption;
    QString beginnDatum;
    // 6 to 8
    bool satzungGelesen = false;
    bool datenschutzGelesen = false;
    bool widerrufsbelehrungGelesen = false;

    // The accepted flag of a document step by its data key.
    bool gelesen(const QString& dataKey) const;

    // A document's flag: true, the number 1 or the text "1".
    static bool akzeptiert(const QVariant& wert);
    // A payment day 1 to 28: a whole number or a text of one.
    static std::optional<int> tagAus(const QVariant& wert);
};

} // namespace norvana
