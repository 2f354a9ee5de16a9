#pragma once

#include <QString>
#include <memory>

namespace norvana {

// The per-user autostart entry of this program: the application's name (the
// name of the entry) and the full path of its executable.
class AutostartEintrag
{
public:
    AutostartEintrag(QString name, QString pfad);
    virtual ~AutostartEintrag();

    const QString& name() const { return m_name; }
    const QString& pfad() const { return m_pfad; }

    // Each throws Fehler when the system refuses.
    virtual bool istAn() = 0;
    virtual void einschalten() = 0;
    virtual void ausschalten() = 0;

    // The entry for this system (kept in the registry; outside Windows that is the in-memory one).
    static std::unique_ptr<AutostartEintrag> fuerDiesesSystem(const QString& name, const QString& pfad);

private:
    QString m_name;
    QString m_pfad;
};

} // namespace norvana
