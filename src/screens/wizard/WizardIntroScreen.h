#pragma once

#include "widgets/welcome/VerlaufsFlaeche.h"

#include <QCoroTask>
#include <QList>
#include <functional>

namespace norvana {

class Fortschrittsring;
class IconKnopf;
class Knopf;

// The wizard's first page: the persona tells the association's story in six
// bubbles that come in one after another (0, 3, 7, 12, 17 and 22 s), then the
// start button appears (24 s). Start runs onStart (the wizard marks the intro
// done and goes on) with the button busy; the back control opens the exit sheet.
class WizardIntroScreen : public VerlaufsFlaeche
{
    Q_OBJECT
public:
    static constexpr int kBlasenAb[6] = {0, 3000, 7000, 12000, 17000, 22000};
    static constexpr int kKnopfAb = 24000;

    explicit WizardIntroScreen(std::function<QCoro::Task<>()> onStart, QWidget* parent = nullptr);

    bool busy() const { return m_busy; }
    const QList<QWidget*>& blasen() const { return m_blasen; }
    Knopf* startKnopf() const { return m_start; }

    QCoro::Task<> _start();

    // A bubble's text as rich text: words between "**" bold, the rest escaped.
    static QString fettGesetzt(const QString& text);

protected:
    void changeEvent(QEvent* e) override;

private:
    // The texts in the language now set.
    void retranslate();

    std::function<QCoro::Task<>()> m_onStart;
    bool m_busy = false;
    QList<QWidget*> m_blasen;
    IconKnopf* m_zurueck;
    Knopf* m_start;
    Fortschrittsring* m_ring;
};

} // namespace norvana
