#pragma once

#include "models/AnmeldeFreigabe.h"

#include <QCoroTask>
#include <QMetaType>
#include <QWidget>
#include <optional>

class QLabel;
class QSpacerItem;

namespace norvana {

class Icon;
class IconKnopf;
class KelmoNachLinks;
class Tastflaeche;
class FreigabeWarteSteuerung;
class Zeitgeber;

// What the waiting dialog closes with: staff's decision, or the member
// closing it first.
struct FreigabeAusgang
{
    enum class Art { approved, denied, expired, geschlossen };

    Art art = Art::geschlossen;
    // With approved: the grant the sign-in takes over.
    FreigabeUebergabe freigabe;
};

// The dialog that waits while staff decide on a sign-in from a new device:
// it polls every 3 s, counts five minutes down, explains after 15 s why, and
// closes with the outcome (push<FreigabeAusgang>). An approval closes it
// after the success showed for a moment; a denial or an expiry stays on
// screen until the member answers it.
class ApprovalWaitingDialog : public QWidget
{
    Q_OBJECT
public:
    enum class Status { waiting, approved, denied, expired };

    ApprovalWaitingDialog(QString requestToken, QString memberName, QString phone, QWidget* parent = nullptr);
    ~ApprovalWaitingDialog() override;

    Status status() const { return m_status; }
    int remainingSeconds() const { return m_remaining; }
    bool showExplanation() const { return m_showExplanation; }
    // "05:00", "00:59": minutes and seconds, two digits each.
    static QString zeitText(int sekunden);
    // The first word of the trimmed name (empty for an empty name).
    static QString vorname(const QString& name);

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QCoro::Task<> checkStatus();
    void countdownStep();
    void resolve(Status status, std::optional<FreigabeUebergabe> daten = std::nullopt);
    void timerAnhalten();
    void schliessen();
    void beenden(FreigabeAusgang ausgang);
    void anrufen();
    void aktualisieren();

    QString m_requestToken;
    FreigabeWarteSteuerung* m_steuerung = nullptr;
    QString m_memberName;
    QString m_phone;

    Status m_status = Status::waiting;
    int m_remaining = 300;
    bool m_showExplanation = false;
    bool m_gezeigt = false;
    Zeitgeber* m_pollTimer;
    Zeitgeber* m_countdownTimer;
    Zeitgeber* m_explainTimer;
    Zeitgeber* m_uebergabe;
    std::optional<FreigabeUebergabe> m_freigabe;

    QWidget* m_maskottchen;
    KelmoNachLinks* m_figur;
    QWidget* m_blase;
    QLabel* m_gruss;
    QLabel* m_zeile1;
    QLabel* m_zeile2;
    QWidget* m_erklaerung;
    QLabel* m_erklaerungText;
    QWidget* m_countdown;
    Icon* m_uhrIcon;
    QLabel* m_zeit;
    QWidget* m_balken;
    QWidget* m_aktionen;
    Tastflaeche* m_anruf;
    QLabel* m_anrufTitel;
    Tastflaeche* m_erneut;
    QLabel* m_erneutText;
    Tastflaeche* m_zu;
    QLabel* m_zuText;
    QWidget* m_luecke;
    // Between the call card and the next button: 10 after a denial, 8 after an expiry.
    QSpacerItem* m_nachAnruf;
    QSpacerItem* m_vorZu;
    IconKnopf* m_schliessen;
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::FreigabeAusgang)
