#pragma once

#include "utils/Json.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace norvana {

// The member's exit from the association, as the server reports it: what has
// been declared, until when, and which exits the server still offers.
struct AustrittStand
{
    QString status;
    bool ausgetreten = false;
    std::optional<QString> art;
    std::optional<QString> eingang;
    std::optional<QString> zum;
    std::optional<QString> zugangBis;
    bool zuruecknehmbar = false;
    std::optional<QString> kuendigungHeuteZum;
    std::optional<QString> widerrufMoeglichBis;
    std::optional<bool> widerrufMoeglich;
    bool datenkopieVerfuegbar = false;

    // None unless the value is an object with a non-empty text "status".
    static std::optional<AustrittStand> ausJson(const Json& wert);
    // The farewell a sign-in reply reports: "austritt_modus" true, a non-empty
    // "austritt_token" (not kept) and an exit that took place; none otherwise.
    static std::optional<AustrittStand> ausAnmeldung(const Json& antwort);

    // A string of at least one character, unchanged; none otherwise.
    static std::optional<QString> _text(const Json* wert);
    // "yyyy-MM-dd..." as "dd.MM.yyyy"; anything else as empty text.
    static QString datum(const std::optional<QString>& text);
    // "yyyy-MM-dd HH:mm..." (or with T) as "dd.MM.yyyy, HH:mm"; else as datum.
    static QString datumUhrzeit(const std::optional<QString>& text);
    // The leading date digits as a calendar day; none without a leading ISO date.
    static std::optional<QDate> tag(const std::optional<QString>& text);

    // Calendar days from jetzt's local date to the last day of revocation,
    // never below 0; none without a readable last day.
    std::optional<int> widerrufTageUebrig(const QDateTime& jetzt) const;
    bool kuendigungLaeuft() const;
    bool kuendigenKnopf() const;
};

} // namespace norvana
