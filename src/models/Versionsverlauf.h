#pragma once

#include "utils/Json.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace norvana {

// One version of the client's history with its changes by category.
struct Version
{
    struct Gruppe
    {
        QString kategorie;
        QStringList punkte;
    };

    QString version;
    qint64 buildNumber = 0;
    QString releaseDate;
    QString title;
    QList<Gruppe> changes;

    // None when a key is missing or of another type.
    static std::optional<Version> ausJson(const Json& eintrag);
};

// The version history as the server sends it.
struct Versionsverlauf
{
    // None when the server sent no list; then fehler holds its "error" text, if any.
    std::optional<std::vector<Version>> versionen;
    std::optional<QString> fehler;
    std::optional<QString> stand; // last_updated
    // The newest version is the first listed; false when that one could not be read.
    bool neuesteGelesen = false;

    // Throws Fehler naming the field when "versions" is no list or
    // "last_updated" is given and no text. Entries that cannot be read are left out.
    static Versionsverlauf lesen(const Json& antwort);
    // The same, none instead of the throw.
    static std::optional<Versionsverlauf> ausJson(const Json& antwort);
};

} // namespace norvana
