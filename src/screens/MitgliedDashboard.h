#pragma once

#include <QWidget>

class QLabel;

namespace norvana {

class MitgliedDashboardZustand;

// The member's main window after sign-in. A plain host until the dashboard's
// window and pages are built: it owns the session state (services, loaders,
// timers) and shows what it holds in a few lines.
class MitgliedDashboard : public QWidget
{
    Q_OBJECT
public:
    MitgliedDashboard(QString name, QString mitgliedernummer, QString email, QString status, QWidget* parent = nullptr);
    // Ends the session the state started.
    ~MitgliedDashboard() override;

    QString name() const { return m_name; }
    QString mitgliedernummer() const { return m_nummer; }
    QString email() const { return m_email; }
    QString status() const { return m_status; }
    MitgliedDashboardZustand& zustand() { return *m_zustand; }

    void aktualisieren();

protected:
    void changeEvent(QEvent* event) override;

private:
    QString m_name;
    QString m_nummer;
    QString m_email;
    QString m_status;
    MitgliedDashboardZustand* m_zustand;
    QLabel* m_aufgaben;
    QLabel* m_anliegen;
    QLabel* m_termine;
    QLabel* m_wetter;
    QLabel* m_beitrag;
};

} // namespace norvana
