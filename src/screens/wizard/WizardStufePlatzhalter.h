#pragma once

#include "models/wizard/WizardStep.h"

#include <QCoroTask>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace norvana {

class TextFeld;
class WizardStepShell;

// A registration step whose form is not built yet: the step frame with the
// step's title, a short note and, for a few steps, one field, so that the
// sequence can be walked. Next saves the step with the note's demo values and
// calls the host's next action only after the save succeeded; a failed save
// shows the 4 s snack bar.
class WizardStufePlatzhalter : public QWidget
{
    Q_OBJECT
public:
    using Aktion = std::function<void()>;

    WizardStufePlatzhalter(const QString& key, int stufe, const QString& titel, WizardStep step, QVariantMap data,
                           Aktion onNext, Aktion onBack, QWidget* parent = nullptr);

    WizardStepShell* shell() const { return m_shell; }
    WizardStep step() const { return m_step; }
    const QVariantMap& data() const { return m_data; }

protected:
    // One field under the note, prefilled from the draft's key or with vorgabe.
    TextFeld* feld(const QString& key, const QString& label, const QString& datenKey, const QString& vorgabe);
    // What the step saves.
    virtual WizardEingaben eingaben() const { return m_demo; }
    // The next action: save, then the host's next.
    virtual QCoro::Task<> weiter();
    QCoro::Task<bool> speichern(WizardEingaben eingaben);
    void fehlerZeigen(const QString& text);

    WizardEingaben m_demo;
    Aktion m_onNext;
    QVariantMap m_data;

private:
    WizardStep m_step;
    WizardStepShell* m_shell;
    QVBoxLayout* m_formular;
};

} // namespace norvana
