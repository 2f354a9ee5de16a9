#pragma once

#include <QString>
#include <QVariant>

namespace norvana {

// The native location service behind the channel "de.norvanaev.mitglied/ghidare".
// The desktop has none: its side answers false to "melden" and "beenden" and
// does nothing else.
class OrtKanal
{
public:
    static inline const QString name = QStringLiteral("de.norvanaev.mitglied/ghidare");

    // Takes the channel unless something (a test's recorder) already holds it.
    static void einrichten();
    static QVariant desktop(const QString& methode, const QVariant& argument);
};

} // namespace norvana
