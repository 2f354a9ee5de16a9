#include "services/platform/Methodenkanal.h"
#include "services/platform/FehlendesPlugin.h"

#include <QHash>

namespace norvana {

namespace {
QHash<QString, Methodenkanal::Handler>& handler()
{
    static QHash<QString, Methodenkanal::Handler> h;
    return h;
}
} // namespace

void Methodenkanal::setzen(const QString& kanal, Handler h)
{
    if (h)
        handler().insert(kanal, std::move(h));
    else
        handler().remove(kanal);
}

bool Methodenkanal::belegt(const QString& kanal)
{
    return handler().contains(kanal);
}

QVariant Methodenkanal::aufrufen(const QString& kanal, const QString& methode, const QVariant& argument)
{
    const auto it = handler().constFind(kanal);
    if (it == handler().constEnd())
        throw FehlendesPlugin(methode, kanal);
    // A copy: the handler may replace itself while it runs.
    const Handler h = it.value();
    return h(methode, argument);
}

} // namespace norvana
