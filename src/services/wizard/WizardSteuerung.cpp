#include "services/wizard/WizardSteuerung.h"

#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/wizard/WizardService.h"
#include "services/account/MitgliedFelder.h"
#include "utils/Uhr.h"

#include <QPointer>
#include <algorithm>

namespace norvana {

namespace {

std::optional<QDate> wizDatumAus(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QDate d = QDate::fromString(text, Qt::ISODate);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

WizardSteuerung::WizardSteuerung(WizardService& dienst, QObject* parent) : QObject(parent), m_dienst(dienst) {}

void WizardSteuerung::setzen(const std::function<void(Zustand&)>& aenderung)
{
    aenderung(m_z);
    emit geaendert();
}

int WizardSteuerung::_computeAge(QDate geburt)
{
    const QDate heute = Uhr::jetzt().date();
    int alter = heute.year() - geburt.year();
    if (heute.month() < geburt.month() || (heute.month() == geburt.month() && heute.day() < geburt.day()))
        --alter;
    return alter;
}

bool WizardSteuerung::_zahlungswegEntfaellt() const
{
    return zahlungswegEntfaellt(m_z.daten.finanzielleSituation);
}

std::optional<WizardStep> WizardSteuerung::_nextStep(WizardStep step, bool minor, bool ohneZahlung)
{
    using S = WizardStep;
    switch (step) {
    case S::intro:
    case S::introDone:
        return S::stufe1a;
    case S::stufe1a:
        return S::stufe1b;
    case S::stufe1b:
        return minor ? S::stufe1b1 : S::stufe1c;
    case S::stufe1b1:
        return S::stufe1c;
    case S::stufe1c:
        return S::stufe1d;
    case S::stufe1d:
        return S::stufe1e;
    case S::stufe1e:
        return S::stufe1f;
    case S::stufe1f:
        return S::stufe2;
    case S::stufe2:
        return S::stufe3;
    case S::stufe3:
        return ohneZahlung ? S::stufe5 : S::stufe4;
    case S::stufe4:
        return S::stufe5;
    case S::stufe5:
        return S::stufe6;
    case S::stufe6:
        return S::stufe7;
    case S::stufe7:
        return S::stufe8;
    case S::stufe8:
    case S::done:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<WizardStep> WizardSteuerung::_prevStep(WizardStep step, bool minor, bool ohneZahlung)
{
    using S = WizardStep;
    switch (step) {
    case S::intro:
    case S::introDone:
    case S::done:
        return std::nullopt;
    case S::stufe1a:
        return S::intro;
    case S::stufe1b:
        return S::stufe1a;
    case S::stufe1b1:
        return S::stufe1b;
    case S::stufe1c:
        return minor ? S::stufe1b1 : S::stufe1b;
    case S::stufe1d:
        return S::stufe1c;
    case S::stufe1e:
        return S::stufe1d;
    case S::stufe1f:
        return S::stufe1e;
    case S::stufe2:
        return S::stufe1f;
    case S::stufe3:
        return S::stufe2;
    case S::stufe4:
        return S::stufe3;
    case S::stufe5:
        return ohneZahlung ? S::stufe3 : S::stufe4;
    case S::stufe6:
        return S::stufe5;
    case S::stufe7:
        return S::stufe6;
    case S::stufe8:
        return S::stufe7;
    }
    return std::nullopt;
}

QCoro::Task<> WizardSteuerung::_bootstrap()
{
    QPointer<WizardSteuerung> self(this);
    m_z.kontaktCodeAttempts = 0;
    if (m_dienst.isDeviceBlocked()) {
        if (const std::optional<QDateTime> bis = m_dienst.deviceBlockedUntil()) {
            // The block ends on the 16th birthday: until then the applicant is at most 15,
            // also while the block runs into next year.
            m_z.age = std::clamp(Uhr::jetzt().date().year() - bis->date().year() + 16, 0, 15);
        }
        setzen([](Zustand& z) { z.phase = Phase::ageGate; });
        co_return;
    }
    auto starten = m_dienst.start();
    const std::optional<WizardStartResult> gestartet = co_await starten;
    if (!self)
        co_return;
    if (!gestartet) {
        setzen([](Zustand& z) {
            z.errorCode.reset();
            z.errorMessage.reset();
            z.phase = Phase::error;
        });
        co_return;
    }
    auto holen = m_dienst.getState();
    const std::optional<WizardEntwurf> entwurf = co_await holen;
    if (!self)
        co_return;
    m_felder = entwurf ? entwurf->data : QVariantMap();
    WizardEntwurfDaten daten(m_felder);
    std::optional<WizardAgeStatus> status;
    int age = 0;
    if (const std::optional<QDate> geburt = wizDatumAus(daten.geburtsdatum)) {
        const int jahre = _computeAge(*geburt);
        status = jahre >= 18 ? WizardAgeStatus::ok : jahre >= 16 ? WizardAgeStatus::minor : WizardAgeStatus::tooYoung;
        if (*status == WizardAgeStatus::tooYoung)
            age = jahre;
    }
    const WizardStep step =
        gestartet->currentStep == WizardStep::introDone ? WizardStep::stufe1a : gestartet->currentStep;
    setzen([&](Zustand& z) {
        z.daten = std::move(daten);
        z.ageStatus = status;
        z.age = age;
        z.step = step;
        z.phase = status == WizardAgeStatus::tooYoung ? Phase::ageGate : Phase::active;
    });
}

QCoro::Task<> WizardSteuerung::_refreshData()
{
    QPointer<WizardSteuerung> self(this);
    auto holen = m_dienst.getState();
    const std::optional<WizardEntwurf> entwurf = co_await holen;
    if (self && entwurf) {
        m_felder = entwurf->data;
        m_z.daten = WizardEntwurfDaten(m_felder);
    }
}

QCoro::Task<WizardGespeichert> WizardSteuerung::saveStep(WizardSchrittDaten daten)
{
    QPointer<WizardSteuerung> self(this);
    const WizardEingaben felder = wizardFelder(daten);
    auto sichern = m_dienst.saveStep(wizardSchritt(daten), felder);
    WizardGespeichert antwort = co_await sichern;
    if (self && antwort.ok) {
        for (const auto& [key, wert] : felder)
            m_felder.insert(key, wert);
        m_z.daten = WizardEntwurfDaten(m_felder);
    }
    co_return antwort;
}

QCoro::Task<> WizardSteuerung::_introStarten()
{
    QPointer<WizardSteuerung> self(this);
    auto sichern = saveStep(WizardIntroDaten{});
    co_await sichern;
    if (!self)
        co_return;
    auto weiter = _goNext();
    co_await weiter;
}

QCoro::Task<std::optional<WizardCheckAgeResult>> WizardSteuerung::checkAge(QDate geburtsdatum)
{
    m_geprueft = geburtsdatum;
    auto pruefen = m_dienst.checkAge(geburtsdatum);
    std::optional<WizardCheckAgeResult> alter = co_await pruefen;
    co_return alter;
}

QCoro::Task<> WizardSteuerung::_goNext()
{
    QPointer<WizardSteuerung> self(this);
    auto laden = _refreshData();
    co_await laden;
    if (!self)
        co_return;
    const std::optional<WizardStep> naechster = _nextStep(m_z.step, istMinderjaehrig(), _zahlungswegEntfaellt());
    if (!naechster) {
        auto abschliessen = _finalize();
        co_await abschliessen;
        co_return;
    }
    setzen([&](Zustand& z) {
        z.step = *naechster;
        z.showKontaktCode = false;
    });
}

void WizardSteuerung::_goBack()
{
    const std::optional<WizardStep> vorher = _prevStep(m_z.step, istMinderjaehrig(), _zahlungswegEntfaellt());
    m_z.finalizeAfterKontaktCode = false;
    m_z.kontaktCodeAttempts = 0;
    if (!vorher) {
        _leaveWizard();
        return;
    }
    setzen([&](Zustand& z) { z.step = *vorher; });
}

QCoro::Task<> WizardSteuerung::_ageReport(WizardAgeStatus status, std::optional<WizardDuplicateAction> duplicateAction)
{
    QPointer<WizardSteuerung> self(this);
    auto laden = _refreshData();
    co_await laden;
    if (!self)
        co_return;
    // The date just checked: a too-young applicant's date is never saved, so
    // the reloaded draft has none (or an older one).
    if (m_geprueft.isValid())
        m_z.age = _computeAge(m_geprueft);
    else if (const std::optional<QDate> geburt = wizDatumAus(m_z.daten.geburtsdatum))
        m_z.age = _computeAge(*geburt);
    setzen([&](Zustand& z) { z.ageStatus = status; });
    setzen([&](Zustand& z) {
        if (status == WizardAgeStatus::tooYoung) {
            z.phase = Phase::ageGate;
        } else if (duplicateAction) {
            z.duplicateAction = duplicateAction;
            z.phase = Phase::duplicateFound;
        } else {
            z.step = _nextStep(WizardStep::stufe1b, status == WizardAgeStatus::minor, false).value();
        }
    });
}

QCoro::Task<> WizardSteuerung::_zumKontaktCode()
{
    QPointer<WizardSteuerung> self(this);
    auto laden = _refreshData();
    co_await laden;
    if (self)
        setzen([](Zustand& z) { z.showKontaktCode = true; });
}

void WizardSteuerung::_zurueckZu1f()
{
    setzen([](Zustand& z) { z.showKontaktCode = false; });
}

QCoro::Task<> WizardSteuerung::_nachKontaktCode()
{
    if (m_z.finalizeAfterKontaktCode) {
        m_z.finalizeAfterKontaktCode = false;
        auto abschliessen = _finalize();
        co_await abschliessen;
        co_return;
    }
    auto weiter = _goNext();
    co_await weiter;
}

QCoro::Task<> WizardSteuerung::_finalize()
{
    QPointer<WizardSteuerung> self(this);
    const QString sprache = Dienste::hole<LanguageService>().currentCode();
    setzen([](Zustand& z) { z.phase = Phase::loading; });
    auto senden = m_dienst.finalize(sprache);
    WizardFinalizeOutcome ergebnis = co_await senden;
    if (!self)
        co_return;
    setzen([&](Zustand& z) {
        if (ergebnis.result) {
            z.kontaktCodeAttempts = 0;
            z.finalizeResult = ergebnis.result;
            z.phase = Phase::finished;
        } else if (ergebnis.kontaktUnbestaetigt() && z.kontaktCodeAttempts == 0) {
            z.kontaktCodeAttempts = 1;
            z.step = WizardStep::stufe1f;
            z.showKontaktCode = true;
            z.finalizeAfterKontaktCode = true;
            z.umwegGrund = ergebnis.message && !ergebnis.message->isEmpty() ? ergebnis.message : std::nullopt;
            z.phase = Phase::active;
        } else {
            z.errorCode = ergebnis.code;
            z.errorMessage = ergebnis.message;
            z.phase = Phase::error;
        }
    });
}

void WizardSteuerung::_leaveWizard()
{
    m_dienst.suppressAutoResume();
    emit verlassen();
}

void WizardSteuerung::_exitFromFinal()
{
    emit verlassen();
}

} // namespace norvana
