#pragma once

#include "toolkit/Huelle.h"

namespace norvana {

// The system-bar style for the theme's brightness (no system bars on the desktop: it only carries the style).
class SystemBarStil : public Huelle
{
    Q_OBJECT
public:
    explicit SystemBarStil(QWidget* kind, QWidget* parent = nullptr);
};

} // namespace norvana
