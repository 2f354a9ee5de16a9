#pragma once

#include <QString>
#include <QVariant>
#include <functional>

namespace norvana {

// Named channels on which the native side calls into the application
// ("de.norvanaev.mitglied/zwischenablage"). A handler answers a method call
// with a value or throws.
class Methodenkanal
{
public:
    using Handler = std::function<QVariant(const QString& methode, const QVariant& argument)>;

    // An empty handler removes the channel's handler.
    static void setzen(const QString& kanal, Handler handler);
    static bool belegt(const QString& kanal);
    // Runs the channel's handler; FehlendesPlugin when there is none.
    static QVariant aufrufen(const QString& kanal, const QString& methode, const QVariant& argument = {});
};

} // namespace norvana
