#pragma once

#include "utils/Json.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <optional>

namespace norvana {

// Outcome of the member's answer whether an unaccompanied appointment took place.
enum class AlleinErgebnis {
    notiert,
    schonEntschieden,
    nichtFuerMich,
    abgelaufen,
    fehler,
};

struct AlleinAntwort
{
    AlleinErgebnis ergebnis = AlleinErgebnis::fehler;
    std::optional<QString> entschieden; // "wahrgenommen" or "nicht_wahrgenommen"
    std::optional<QString> markiertWeg; // "app", "sms", "mail", "link" or "chat"
    std::optional<QDateTime> markiertAm;

    static AlleinAntwort ausAntwort(int status, const Json& antwort);
    static std::optional<QString> _entschieden(const Json* wert);
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::AlleinErgebnis)
