#pragma once

#include "toolkit/Icon.h"

namespace norvana {

// An icon that is decoration only: screen readers pass over it (the text
// beside it says what it shows).
class WetterZierIcon : public Icon
{
    Q_OBJECT
public:
    explicit WetterZierIcon(const QString& name, double groesse = 24, FarbRolle farbe = {}, QWidget* parent = nullptr);
};

} // namespace norvana
