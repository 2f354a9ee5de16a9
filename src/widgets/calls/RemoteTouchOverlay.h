#pragma once

#include "toolkit/Huelle.h"

namespace norvana {

// Draws the member's own touches while remote support runs; filled in with remote support.
class RemoteTouchOverlay : public Huelle
{
    Q_OBJECT
public:
    explicit RemoteTouchOverlay(QWidget* kind, QWidget* parent = nullptr);
};

} // namespace norvana
