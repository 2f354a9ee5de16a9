#pragma once

#include <QFlags>
#include <memory>

class QUrl;

namespace norvana {

// Hands an address to the application the system has for it (browser, mail
// program, telephone app). Only https is allowed by default: a file or
// custom-scheme address from a link would otherwise start whatever the system
// associates with it.
class AdressOeffner
{
public:
    enum class Art { web = 0x1, mail = 0x2, telefon = 0x4 };
    Q_DECLARE_FLAGS(Arten, Art)

    virtual ~AdressOeffner() = default;

    // https always; mailto and tel only where the caller allows them. Anything
    // else is refused and logged. False when refused or the system did not take it.
    bool oeffnen(const QUrl& adresse, Arten erlaubt = Art::web);
    // Whether oeffnen would hand the address on.
    static bool zulaessig(const QUrl& adresse, Arten erlaubt);

    static std::unique_ptr<AdressOeffner> standard();

protected:
    // The hand-off itself, after the check.
    virtual bool starten(const QUrl& adresse) = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AdressOeffner::Arten)

} // namespace norvana
