#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace norvana {

// One language of the application.
struct AppLanguage
{
    QString code;       // two letters, lower case ("nb" for Norwegian)
    QString nativeName; // in its own language and script

    // The application asset of its round flag.
    QString flagAsset() const { return QStringLiteral("assets/flags/") + code + QStringLiteral(".svg"); }
};

// The 28 languages of the application in display order.
const QList<AppLanguage>& appLanguages();
// Further names the language search matches: German, English and Romanian
// (Serbian also in Cyrillic). Empty for an unknown code.
const QStringList& suchNamen(const QString& code);
// The entry of a code; nullptr when the code is not one of the 28.
const AppLanguage* appLanguage(const QString& code);

} // namespace norvana
