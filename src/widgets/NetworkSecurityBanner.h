#pragma once

#include "toolkit/Huelle.h"

namespace norvana {

// The short coloured banner after a network-security event; filled in with the banner.
class NetworkSecurityBanner : public Huelle
{
    Q_OBJECT
public:
    explicit NetworkSecurityBanner(QWidget* kind, QWidget* parent = nullptr);
};

} // namespace norvana
