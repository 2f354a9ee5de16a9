#pragma once

#include "models/wizard/WizardSchrittDaten.h"
#include "services/wizard/WizardSteuerung.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace norvana {

class TextFeld;
class WizardStepShell;
class WizardWahlZeile;

// What the personal-data steps share: the step frame with the step label and
// the persona's prompt, the form on a card, text fields with their limit and
// counter, and the 4 s error snack bar. The frame's next runs _submit().
class WizardFormSeite : public QWidget
{
    Q_OBJECT
public:
    using Aktion = std::function<void()>;

    WizardFormSeite(const QString& key, const QString& titel, const QString& prompt, Aktion onBack,
                    QWidget* parent = nullptr);
    ~WizardFormSeite() override;

    // The wizard whose draft the page saves; without one nothing is saved.
    void setSteuerung(WizardSteuerung* steuerung) { m_steuerung = steuerung; }
    WizardSteuerung* steuerung() const { return m_steuerung; }

    WizardStepShell* shell() const { return m_shell; }
    bool busy() const { return m_busy; }

protected:
    QVBoxLayout* formular() const { return m_formular; }
    TextFeld* textFeld(const QString& key, const QString& label, const QString& hilfe, int max, const QString& wert);
    QWidget* ueberschrift(const QString& text);
    // Choice rows keyed prefix + "-" + value; a tap marks the row and reports its value.
    QList<WizardWahlZeile*> wahlZeilen(const QString& prefix, const QList<QPair<QString, QString>>& werteUndLabels,
                                       const std::optional<QString>& gewaehlt,
                                       std::function<void(const QString&)> waehlen);
    // The 4 s error bar above the next button; feld names the choice it is about.
    void fehlerZeigen(const QString& text, const QString& feld = {});
    void setBusy(bool busy);
    // Saves the step while busy, with the save-failed bar on failure. False as
    // well when the page went meanwhile: the caller checks that it still exists.
    QCoro::Task<bool> speichern(WizardSchrittDaten daten);
    virtual QCoro::Task<> _submit() = 0;

private:
    WizardStepShell* m_shell;
    QVBoxLayout* m_formular;
    bool m_busy = false;
    QPointer<WizardSteuerung> m_steuerung;
};

} // namespace norvana
