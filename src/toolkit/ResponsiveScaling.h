#pragma once

#include "toolkit/Huelle.h"

namespace norvana {

// Applies the app's text scaling to everything below it; filled in with the scaling helpers.
class ResponsiveScaling : public Huelle
{
    Q_OBJECT
public:
    explicit ResponsiveScaling(QWidget* kind, QWidget* parent = nullptr);
};

} // namespace norvana
