#include "services/platform/FehlendesPlugin.h"

namespace norvana {

FehlendesPlugin::FehlendesPlugin(const QString& methode, const QString& kanal)
    : Fehler(QStringLiteral("MissingPluginException(No implementation found for method %1 on channel %2)")
                 .arg(methode, kanal))
{
}

} // namespace norvana
