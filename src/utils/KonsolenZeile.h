#pragma once

#include <norvana/BuildSettings.h>

#include <QString>

namespace norvana {

// A debug-console line about a message the member received: with its
// contents in development builds, without them in any other build, whose
// console a crash helper or another local program may read.
inline QString konsolenZeile(const QString& anfang, const QString& inhalt,
                             bool entwicklung = build::entwicklungsVertrauen)
{
    return anfang + (entwicklung ? inhalt : QStringLiteral("(%1 characters)").arg(inhalt.size()));
}

} // namespace norvana
