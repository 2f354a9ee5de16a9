#pragma once

#include "utils/Json.h"
#include "utils/druckkarten/NamensschildFunktion.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace norvana {

// The profile reply as the printed cards and the fee status read it. Names and
// languages are in their text forms (a string, or a number or truth value by
// its JSON text; anything else empty), not trimmed.
struct KontoProfil
{
    QString vorname;
    QString vorname2;
    QString nachname;
    std::optional<QString> name;
    // The entries of "languages"; none when it is no list.
    QStringList sprachen;
    QString muttersprache;
    // Only the JSON boolean true.
    bool beitragBezahlt = false;
    std::optional<int> beitragJahr;
    // A number or a number in a text.
    std::optional<int> zahlungstag;
    // A text as it stands, any other value as compact JSON; none for null.
    std::optional<QString> zahlungsmethode;

    // What the printed cards print of it.
    NamensschildAngaben namensschild() const { return {vorname, vorname2, nachname, sprachen, muttersprache}; }

    // Any object; the envelope's "success" is the caller's.
    static std::optional<KontoProfil> ausJson(const Json& antwort);
};

} // namespace norvana
