#include "widgets/calls/RemoteTouchOverlay.h"

namespace norvana {

RemoteTouchOverlay::RemoteTouchOverlay(QWidget* kind, QWidget* parent) : Huelle(parent)
{
    setObjectName(QStringLiteral("RemoteTouchOverlay"));
    setKind(kind);
}

} // namespace norvana
