#pragma once

#include "widgets/welcome/VerlaufsFlaeche.h"

#include <functional>

class QLabel;

namespace norvana {

class WizardAbzeichen;

// Shown when the applicant is younger than 16: the minimum age, the years
// left, the live chat, and back to the start (the host's leave action).
class WizardAgeGateScreen : public VerlaufsFlaeche
{
    Q_OBJECT
public:
    WizardAgeGateScreen(int age, std::function<void()> onLeave, QWidget* parent = nullptr);

    // 16 minus the age, held to 1 … 100.
    static int jahreBis16(int age);
    int age() const { return m_age; }

protected:
    void changeEvent(QEvent* e) override;

private:
    // The texts in the language now set.
    void retranslate();

    int m_age;
    std::function<void()> m_onLeave;
    QWidget* m_erste;
    QWidget* m_zweite;
    QWidget* m_zurueck;
};

} // namespace norvana
