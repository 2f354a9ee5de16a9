#pragma once

#include <QWidget>

namespace norvana {

// The registration wizard. Stand-in until the registration issue builds it.
class WizardScreen : public QWidget
{
    Q_OBJECT
public:
    explicit WizardScreen(QWidget* parent = nullptr);
};

} // namespace norvana
