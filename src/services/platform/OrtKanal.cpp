#include "services/platform/OrtKanal.h"
#include "services/platform/Methodenkanal.h"

namespace norvana {

void OrtKanal::einrichten()
{
    if (!Methodenkanal::belegt(name))
        Methodenkanal::setzen(name, &OrtKanal::desktop);
}

QVariant OrtKanal::desktop(const QString&, const QVariant&)
{
    return false;
}

} // namespace norvana
