#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// The member record a sign-in reply carries: what the dashboard opens with.
struct AnmeldeMitglied
{
    QString name;
    QString nummer;
    QString email;
    QString status = QStringLiteral("active");

    // None unless an object with text "name" and "mitgliedernummer"; "email"
    // and "status", when present and not null, must be text too.
    static std::optional<AnmeldeMitglied> ausJson(const Json& wert);
    Json toJson() const;

    bool operator==(const AnmeldeMitglied&) const = default;
};

} // namespace norvana
