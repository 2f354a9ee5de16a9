#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// May the practices also get the member's referral?
struct RadUe
{
    // "offen", "ja", "nein" or "keine_antwort".
    QString zustand;

    static std::optional<RadUe> ausJson(const Json& wert);
    bool offen() const { return zustand == QLatin1String("offen"); }
};

// The radiology request inside a task object. Stands in for the full request
// record until the staff requests are built: it reads only what the task list
// and the task record decide by.
struct RadAnfrage
{
    QString schritt = QStringLiteral("f1");
    std::optional<RadUe> ue;

    // Never none: reads the whole task object.
    static RadAnfrage ausJson(const Json& aufgabe);
    std::optional<QString> frage() const;
    // The referral question is asked again.
    bool nachfrage() const;
};

} // namespace norvana
