#pragma once

#include "utils/Json.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace norvana {

// The companion who checked the member in or out.
struct CheckinBegleiter
{
    QString name; // trimmed, never empty
    std::optional<QString> funktion;

    static std::optional<CheckinBegleiter> ausJson(const Json& wert);
    // "Name · Role", or the name alone.
    QString zeile() const;
    // "Name, Role", or the name alone.
    QString mitKomma() const;

    bool operator==(const CheckinBegleiter&) const = default;
};

// The check-in state of one accompanied appointment.
struct CheckinStand
{
    QString phase; // "bereit", "laeuft", "fertig", "auto_geschlossen"
    std::optional<QDateTime> checkinAm;
    std::optional<QDateTime> checkoutAm;
    std::optional<int> dauerMinuten;
    std::optional<CheckinBegleiter> begleiter;
    std::optional<CheckinBegleiter> begleiterEnde;

    static std::optional<CheckinStand> ausJson(const Json& wert);

    bool offen() const;
    // The sent duration, else the whole minutes from check-in to check-out.
    std::optional<int> dauer() const;

    // "app", "sms" or "code"; none for anything else.
    static std::optional<QString> _kanal(const Json* wert);
    // Trimmed text form as ISO 8601 (local without zone); none when empty or unparsable.
    static std::optional<QDateTime> _zeit(const Json* wert);

    bool operator==(const CheckinStand&) const = default;
};

} // namespace norvana
