#pragma once

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace norvana {

class Knopf;
class MitgliedDashboardZustand;
class PopupKette;
class TrialWarningBanner;
class UpdatePruefung;

// The member's main window after sign-in: the destinations at the top, the
// deadline banner and the current page in the middle, the actions at the
// bottom. It owns the session state (services, loaders, timers), the
// dashboard's update check and the pop-up chain of its first frame.
class MitgliedDashboard : public QWidget
{
    Q_OBJECT
public:
    // The destinations of the top bar, in their order.
    enum class Ziel { start, termine, tickets, chat, profil };

    MitgliedDashboard(QString name, QString mitgliedernummer, QString email, QString status, QWidget* parent = nullptr);
    // Ends the session the state started.
    ~MitgliedDashboard() override;

    QString name() const { return m_name; }
    QString mitgliedernummer() const { return m_nummer; }
    QString email() const { return m_email; }
    QString status() const { return m_status; }
    MitgliedDashboardZustand& zustand() { return *m_zustand; }
    UpdatePruefung& updatePruefung() { return *m_updatePruefung; }
    PopupKette& popupKette() { return *m_kette; }
    // The deadline banner, or null while it is not part of the window.
    TrialWarningBanner* trialBanner() const;

    void aktualisieren();

    void _zielGewaehlt(Ziel ziel);
    void _ticketsOeffnen();
    QCoro::Task<> _showLiveChatDialog();
    void _showProfileDialog();
    void _showExtrasDialog();
    // Stand in for the member tools until they are built.
    void _openPdfWerkzeug();
    void _openPdfBilder();
    void _openFotoBearbeiten();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ersterFrame();
    void werkzeugPlatzhalter(const QString& titel);

    QString m_name;
    QString m_nummer;
    QString m_email;
    QString m_status;
    MitgliedDashboardZustand* m_zustand;
    UpdatePruefung* m_updatePruefung;
    PopupKette* m_kette;
    bool m_gezeigt = false;
    TrialWarningBanner* m_banner;
    QStackedWidget* m_seiten;
    QWidget* m_startSeite;
    QWidget* m_termineSeite;
    QWidget* m_ticketSeite;
    QLabel* m_aufgaben;
    QLabel* m_anliegen;
    QLabel* m_termine;
    QLabel* m_wetter;
    QLabel* m_beitrag;
    Knopf* m_update;
};

} // namespace norvana
