#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// One contact channel as the confirmation service reports it; an absent
// entry reads as all false and empty.
struct KontaktKanalStatus
{
    bool faellig = false;
    bool codeOffen = false;
    bool vorhanden = false;
    // A landline: "sms_moeglich" is false (only the phone channel has it).
    bool festnetz = false;
    QString wert;
    std::optional<QString> bestaetigtAm;

    static KontaktKanalStatus ausJson(const Json* j);
};

// The reply of the contact-confirmation status request.
struct KontaktStatus
{
    KontaktKanalStatus email;
    KontaktKanalStatus telefon;

    const KontaktKanalStatus& kanal(const QString& name) const
    {
        return name == QLatin1String("email") ? email : telefon;
    }
    bool etwasFaellig() const { return email.faellig || telefon.faellig; }

    // None unless "success" is true.
    static std::optional<KontaktStatus> ausJson(const Json& antwort);
};

} // namespace norvana
