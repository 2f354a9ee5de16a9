#pragma once

#include <QWidget>

namespace norvana {

// The registration wizard. Stand-in until the wizard is built.
class WizardScreen : public QWidget
{
    Q_OBJECT
public:
    explicit WizardScreen(QWidget* parent = nullptr);
};

} // namespace norvana
