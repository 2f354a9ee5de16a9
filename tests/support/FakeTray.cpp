#include "FakeTray.h"
#include "utils/Fehler.h"

namespace norvana::test {

void FakeTray::setIcon(const QString& pfad)
{
    if (iconWirft)
        throw Fehler(QStringLiteral("unsupported icon format"));
    icon = pfad;
}

void FakeTray::klicken(Qt::MouseButton taste)
{
    emit symbolGedrueckt(taste);
    emit symbolLosgelassen(taste);
}

} // namespace norvana::test
