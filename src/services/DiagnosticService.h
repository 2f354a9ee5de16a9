#pragma once

#include <QObject>
#include <QString>

namespace norvana {

// Opt-in diagnostics. Stand-in until the diagnostics issue builds it: it only
// remembers what the screens tell it.
class DiagnosticService : public QObject
{
    Q_OBJECT
public:
    static DiagnosticService& instance();

    // Records the last screen and the action "screen:<name>"; no server call.
    void setScreen(const QString& name);
    // Records the user role "mitglied".
    void setUser();

    QString letzterBildschirm() const { return m_bildschirm; }

private:
    QString m_bildschirm;
};

} // namespace norvana
