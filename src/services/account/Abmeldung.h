#pragma once

#include <QObject>
#include <memory>

namespace norvana {

class ApiKern;

// What a sign-out leaves of the member on this device. When the tokens are
// cleared it removes the member number from the preferences, the ticket
// downloads, the photos not yet gone and the logger's member number. It keeps
// on purpose the number in the secure store ("approval_mitgliedernummer")
// that the next automatic sign-in needs, and the device's own identity.
class Abmeldung : public QObject
{
    Q_OBJECT
public:
    explicit Abmeldung(ApiKern& api, QObject* parent = nullptr);
    static std::unique_ptr<Abmeldung> standard();

    // Runs on every sign-out; also callable by itself.
    void aufraeumen();

signals:
    void aufgeraeumt();
};

} // namespace norvana
