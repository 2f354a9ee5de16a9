#pragma once

#include "models/wizard/WizardEntwurfDaten.h"
#include "models/wizard/WizardFinalizeResult.h"
#include "models/wizard/WizardSchrittDaten.h"
#include "models/wizard/WizardStep.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace norvana {

class WizardService;

// The registration wizard without its view: opens or resumes the draft, picks
// the page, walks the steps with their skip rules, takes the detour to the
// contact-code confirmation and finalizes. The view shows the state, hands
// the step screens the actions below and leaves when told (verlassen).
class WizardSteuerung : public QObject
{
    Q_OBJECT
public:
    // The host's pages.
    enum class Phase { loading, active, ageGate, duplicateFound, finished, error };

    struct Zustand
    {
        Phase phase = Phase::loading;
        WizardStep step = WizardStep::intro;
        WizardEntwurfDaten daten;
        std::optional<WizardAgeStatus> ageStatus;
        int age = 0;
        std::optional<WizardDuplicateAction> duplicateAction;
        std::optional<WizardFinalizeResult> finalizeResult;
        std::optional<QString> errorCode;
        std::optional<QString> errorMessage;
        // Why finalizing sent the applicant back to the contact codes (the server's words), until shown.
        std::optional<QString> umwegGrund;
        bool showKontaktCode = false;
        bool finalizeAfterKontaktCode = false;
        int kontaktCodeAttempts = 0;
    };

    explicit WizardSteuerung(WizardService& dienst, QObject* parent = nullptr);

    const Zustand& zustand() const { return m_z; }

    // The start; also the error page's retry.
    QCoro::Task<> _bootstrap();
    // Saves a step of the draft; once saved, its fields count for the steps
    // ahead also when the next reload fails.
    QCoro::Task<WizardGespeichert> saveStep(WizardSchrittDaten daten);
    // The intro's start: marks the intro done, then on to 1a whatever the answer.
    QCoro::Task<> _introStarten();
    // Step 1b's age check, before that step is saved; the report after it
    // takes the age from this date.
    QCoro::Task<std::optional<WizardCheckAgeResult>> checkAge(QDate geburtsdatum);
    // The next action of most steps: reload, then on (or finalize after the last).
    QCoro::Task<> _goNext();
    void _goBack();
    // Step 1b's next action.
    QCoro::Task<> _ageReport(WizardAgeStatus status, std::optional<WizardDuplicateAction> duplicateAction);
    QCoro::Task<> _zumKontaktCode();
    QCoro::Task<> _nachKontaktCode();
    void _zurueckZu1f();
    QCoro::Task<> _finalize();
    // Keeps the wizard from resuming by itself, then leaves.
    void _leaveWizard();
    void _exitFromFinal();
    // The view has shown umwegGrund.
    void umwegGrundGezeigt() { m_z.umwegGrund.reset(); }

    static std::optional<WizardStep> _nextStep(WizardStep step, bool minor, bool ohneZahlung);
    static std::optional<WizardStep> _prevStep(WizardStep step, bool minor, bool ohneZahlung);
    // Whole years on today's local date.
    static int _computeAge(QDate geburt);
    bool _zahlungswegEntfaellt() const;
    bool istMinderjaehrig() const { return m_z.ageStatus == WizardAgeStatus::minor; }

signals:
    // The state changed: the view updates.
    void geaendert();
    // The view leaves the wizard route (the navigator's maybe-pop).
    void verlassen();

private:
    QCoro::Task<> _refreshData();
    void setzen(const std::function<void(Zustand&)>& aenderung);

    WizardService& m_dienst;
    Zustand m_z;
    // The draft's fields as last reloaded, with the steps saved since.
    QVariantMap m_felder;
    // The birth date of the last age check.
    QDate m_geprueft;
};

} // namespace norvana
