#pragma once

#include "utils/Json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace norvana {

// A reminder of an appointment the server already sent.
struct TerminErinnerung
{
    QString stufe; // "vortag", "morgen", "vorher"
    QDateTime gesendetAm;
    QStringList wege; // never empty; "chat", "sms", "mail"

    // Unusable items are skipped; oldest first.
    static QList<TerminErinnerung> liste(const Json& wert);

    bool operator==(const TerminErinnerung&) const = default;
};

} // namespace norvana
