#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// The member's exit from the association, as the server reports it. Only
// the fields the farewell page and the sign-in read are kept so far.
struct AustrittStand
{
    QString status;
    bool ausgetreten = false;
    std::optional<QString> art;
    std::optional<QString> eingang;
    std::optional<QString> zum;
    std::optional<QString> zugangBis;
    std::optional<bool> zuruecknehmbar;
    std::optional<QString> kuendigungHeuteZum;
    std::optional<QString> widerrufMoeglichBis;
    std::optional<bool> widerrufMoeglich;
    bool datenkopieVerfuegbar = false;

    // None unless the value is an object with a non-null "status".
    static std::optional<AustrittStand> ausJson(const Json& wert);
    // The farewell a sign-in reply reports: "austritt_modus" true, a non-empty
    // "austritt_token" (not kept) and an exit that took place; none otherwise.
    static std::optional<AustrittStand> ausAnmeldung(const Json& antwort);
    // "yyyy-MM-dd..." as "dd.MM.yyyy"; anything else as empty text.
    static QString datum(const std::optional<QString>& text);
};

} // namespace norvana
