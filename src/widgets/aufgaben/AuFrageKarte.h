#pragma once

#include "models/aufgaben/MitgliedAufgabe.h"
#include "services/aufgaben/au/AuFrageSteuerung.h"
#include "widgets/aufgaben/AufgabeTeile.h"

#include <QCoroTask>
#include <functional>
#include <optional>

namespace norvana {

class AppLocalizations;

// The answer the short question after a doctor's visit got, in a few words.
QString auFrageStandWort(const AppLocalizations& texte, const MitgliedAufgabe& aufgabe);
// "Sie waren beim Termin bei … am …, …."; empty without an appointment.
QString auFrageTerminSatz(const AppLocalizations& texte, const std::optional<AufgabeTermin>& termin);

// The error box under a question whose answer did not go through.
class AufgabeVerbotFehler : public AufgabeBlock
{
    Q_OBJECT
public:
    explicit AufgabeVerbotFehler(const QString& text, QWidget* parent = nullptr);
    QString text() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void faerben() override;

private:
    QLabel* m_text;
};

// An open short question in the task list: yes and no answer it right here,
// a tap elsewhere opens the question without an answer.
class AuFrageKarte : public AufgabeKarte
{
    Q_OBJECT
public:
    // onErgebnis gets the question screen's result once it closed; fabrik
    // makes the question's controller.
    using Ergebnis = std::function<QCoro::Task<>(std::optional<bool>)>;
    AuFrageKarte(MitgliedAufgabe aufgabe, AuFrageSteuerung::Fabrik fabrik, Ergebnis onErgebnis,
                 QWidget* parent = nullptr);

private:
    QCoro::Task<> _auf(std::optional<bool> vor);

    MitgliedAufgabe m_aufgabe;
    AuFrageSteuerung::Fabrik m_fabrik;
    Ergebnis m_onErgebnis;
};

} // namespace norvana
