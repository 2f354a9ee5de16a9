#pragma once

#include <QString>
#include <QVariant>
#include <memory>

namespace norvana {

// Values of the Windows registry (read only). Elsewhere there are none.
class Registrierung
{
public:
    enum class Bereich { lokaleMaschine, aktuellerBenutzer };

    virtual ~Registrierung() = default;
    // The value name under schluessel ("SOFTWARE\\Microsoft\\SQMClient"); invalid when missing.
    virtual QVariant wert(Bereich bereich, const QString& schluessel, const QString& name) const = 0;

    static std::unique_ptr<Registrierung> standard();
};

} // namespace norvana
