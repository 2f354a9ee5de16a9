#pragma once

#include "models/wizard/WizardFinalizeResult.h"
#include "models/wizard/WizardStufeStatus.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <optional>

namespace norvana {

class AppLocalizations;
class WizardService;
class Zeitgeber;

// The application status page without its view: follows the board's review
// every 30 s (also while the program is in the background), keeps a copy of
// the draft for the stage sheet, leaves for the start menu and withdraws the
// application. The view shows the state and navigates when told.
class WizardFinalSteuerung : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 pollIntervallMs = 30000;
    static constexpr int stufenAnzahl = 8;

    struct Zustand
    {
        QString accountStatus;
        bool activated = false;
        QList<WizardStufeStatus> stufen;
        QVariantMap draftData;
        bool withdrawing = false;
        bool withdrawn = false;
        bool leaving = false;
        bool correcting = false;
        std::optional<int> expandedStufe;
    };

    // What the status card shows, first match wins.
    enum class KartenFall { abgelehnt, aktiviert, pruefung };

    // One line of the data preview.
    struct VorschauEintrag
    {
        QString label;
        QString wert;
        bool operator==(const VorschauEintrag& o) const { return label == o.label && wert == o.wert; }
    };
    // One line of a staff note; the label may be empty.
    struct NotizZeile
    {
        QString label;
        QString grund;
        bool operator==(const NotizZeile& o) const { return label == o.label && grund == o.grund; }
    };

    WizardFinalSteuerung(WizardService& dienst, WizardFinalizeResult result, QObject* parent = nullptr);

    const Zustand& zustand() const { return m_z; }
    const WizardFinalizeResult& result() const { return m_result; }
    bool pollt() const;

    // The page's start: the status from the result, then polling and the data copy.
    void _start();
    void _kickOffStatusPolling();
    QCoro::Task<> _checkStatus();
    QCoro::Task<> _loadUserData();
    // Stops polling, keeps the wizard from resuming by itself, then verlassen.
    QCoro::Task<> _leaveToMenu();
    // One at a time; failed: speichernFehlgeschlagen, else zurueckgezogen.
    QCoro::Task<> _withdraw();
    // A member's back request: refused until withdrawn or leaving.
    bool zurueckGesperrt() const { return !m_z.withdrawn && !m_z.leaving; }

    void setCorrecting(bool ja);
    // A tap on a row: expands it, or collapses it when it was expanded.
    void umschalten(int stufe);

    QList<WizardStufeStatus> _rejectedStufen() const;
    int _geprueftCount() const;
    KartenFall kartenFall() const;
    bool zeigtVerifizierung() const;
    // The record of stage n, or nullptr.
    const WizardStufeStatus* stufe(int n) const;
    std::optional<QString> _derivedEmailFromMnr() const;

    static QList<NotizZeile> _parseNotiz(const QString& notiz);
    static QList<VorschauEintrag> _previewEntriesFor(int n, const QVariantMap& data,
                                                     const QList<WizardStufeStatus>& stufen,
                                                     const std::optional<QString>& vereinsMail,
                                                     const AppLocalizations& l10n);
    QList<VorschauEintrag> _previewEntriesFor(int n, const AppLocalizations& l10n) const;
    static QString _fmtDateTime(const QDateTime& zeit);
    static QString _fmtBirthdate(const QString& text);
    static QString _mitgliedschaftsbeginnLabel(const QString& option, const AppLocalizations& l10n);
    static QString _stufeTitle(int n, const AppLocalizations& l10n);

signals:
    void geaendert();
    void verlassen();
    void zurueckgezogen();
    void speichernFehlgeschlagen();

private:
    void stoppen();

    WizardService& m_dienst;
    WizardFinalizeResult m_result;
    Zustand m_z;
    Zeitgeber* m_takt = nullptr;
};

} // namespace norvana
