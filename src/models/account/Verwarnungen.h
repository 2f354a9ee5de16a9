#pragma once

#include "utils/Json.h"

#include <QList>
#include <QString>
#include <optional>

namespace norvana {

// One formal warning the association issued to the member.
struct Verwarnung
{
    QString typ;
    std::optional<QString> datum;
    QString grund;
    QString beschreibung;
    QString createdByName;
};

// The warnings reply: the list and its counts, or the server's refusal.
struct Verwarnungen
{
    bool erfolg = false;
    std::optional<QString> meldung;
    QList<Verwarnung> warnings;
    qint64 total = 0;
    qint64 ermahnung = 0;
    qint64 abmahnung = 0;
    qint64 letzte = 0;

    // Any object; the payload is "data", or the reply itself without it.
    static std::optional<Verwarnungen> ausJson(const Json& antwort);
};

} // namespace norvana
