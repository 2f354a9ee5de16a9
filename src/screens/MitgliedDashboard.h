#pragma once

#include <QWidget>

namespace norvana {

// The member's main window after sign-in. Stand-in until the dashboard is built:
// it only says who is signed in.
class MitgliedDashboard : public QWidget
{
    Q_OBJECT
public:
    MitgliedDashboard(QString name, QString mitgliedernummer, QString email, QString status, QWidget* parent = nullptr);
    // Ends the push subscription and the ticket poll it started.
    ~MitgliedDashboard() override;

    QString name() const { return m_name; }
    QString mitgliedernummer() const { return m_nummer; }
    QString email() const { return m_email; }
    QString status() const { return m_status; }

private:
    QString m_name;
    QString m_nummer;
    QString m_email;
    QString m_status;
};

} // namespace norvana
