#pragma once

#include "toolkit/Huelle.h"

namespace norvana {

// Shows the notice that the clipboard was cleared; the notice is filled in with the clipboard guard.
class ZwischenablageMelder : public Huelle
{
    Q_OBJECT
public:
    explicit ZwischenablageMelder(QWidget* kind, QWidget* parent = nullptr);
};

} // namespace norvana
