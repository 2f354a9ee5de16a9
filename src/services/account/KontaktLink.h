#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

namespace norvana {

// The one receiver of the links the system hands to the app.
class KontaktLink : public QObject
{
    Q_OBJECT
public:
    static std::unique_ptr<KontaktLink> standard();
    // Starts listening for links once.
    void starten();
    // Every incoming link: the task links take theirs.
    void aufnehmen(const QUrl& link);

private:
    bool m_abonniert = false;
};

} // namespace norvana
