#pragma once

#include "models/account/BeitragStand.h"

#include <QWidget>
#include <functional>

namespace norvana {

// The start page's card while a fee is open: amount, months, what is paid,
// reminders sent, and the ways to pay or see the details. Empty otherwise.
class BeitragKarte : public QWidget
{
    Q_OBJECT
public:
    BeitragKarte(BeitragStand stand, std::function<void()> zahlen, std::function<void()> details,
                 QWidget* parent = nullptr);
};

} // namespace norvana
