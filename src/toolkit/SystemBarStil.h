#pragma once

#include "toolkit/Huelle.h"
#include "toolkit/SystemUiOverlayStyle.h"

namespace norvana {

// Carries the system-bar style for the theme's brightness (desktop windows
// have no system bars; a shell that has them reads it from here).
class SystemBarStil : public Huelle
{
    Q_OBJECT
public:
    explicit SystemBarStil(QWidget* kind, QWidget* parent = nullptr);

    SystemUiOverlayStyle stil() const { return m_stil; }
    void setStil(const SystemUiOverlayStyle& stil);

signals:
    void stilGeaendert();

private:
    SystemUiOverlayStyle m_stil;
};

} // namespace norvana
