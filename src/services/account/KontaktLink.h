#pragma once

#include "models/kontakt/KontaktCodeAusLink.h"

#include <QObject>
#include <QUrl>
#include <memory>
#include <optional>

namespace norvana {

// The one receiver of the links the system hands to the app (in Dienste):
// the task links and the registration's confirmation links take theirs, and a
// contact code found in a link waits in offenerCode until the dashboard takes it.
class KontaktLink : public QObject
{
    Q_OBJECT
public:
    static std::unique_ptr<KontaktLink> standard();
    // Starts listening for links once; a failure leaves the app without them.
    void starten();
    // Every incoming link, in order of arrival.
    void aufnehmen(const QUrl& link);

    const std::optional<KontaktCodeAusLink>& offenerCode() const { return m_offen; }
    // The pending code; none is pending afterwards.
    std::optional<KontaktCodeAusLink> abholen();

    // The code of a contact-code link: the own scheme with the host "code", or
    // an https link to the server's host with the path "/code" or "/code/".
    static std::optional<KontaktCodeAusLink> lesen(const QUrl& link);

signals:
    // Only on a change of offenerCode, a take included.
    void offenerCodeGeaendert();

private:
    void setzen(std::optional<KontaktCodeAusLink> code);

    bool m_abonniert = false;
    std::optional<KontaktCodeAusLink> m_offen;
};

} // namespace norvana
