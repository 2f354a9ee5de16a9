#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace norvana {

// Values of the Windows registry. Elsewhere an in-memory stand-in that starts empty.
class Registrierung
{
public:
    enum class Bereich { lokaleMaschine, aktuellerBenutzer };

    virtual ~Registrierung() = default;
    // The value name under schluessel ("SOFTWARE\\Microsoft\\SQMClient"); invalid when missing.
    virtual QVariant wert(Bereich bereich, const QString& schluessel, const QString& name) const = 0;

    // Strict access for values the app keeps itself. Each throws Fehler when
    // the registry answers with an error; a missing key or value is none.
    // Each opens its key with only the access it needs and closes it again.

    // A string value (REG_SZ or REG_EXPAND_SZ, not expanded); none when missing or of another type.
    virtual std::optional<QString> text(Bereich bereich, const QString& schluessel, const QString& name) const = 0;
    // The bytes of a value of any type; none when missing.
    virtual std::optional<QByteArray> binaer(Bereich bereich, const QString& schluessel, const QString& name) const = 0;
    // Write a REG_SZ or REG_BINARY value; a missing key is created.
    virtual void setzeText(Bereich bereich, const QString& schluessel, const QString& name, const QString& daten) = 0;
    virtual void setzeBinaer(Bereich bereich, const QString& schluessel, const QString& name, const QByteArray& daten) = 0;
    // Deletes the value where it exists.
    virtual void entfernen(Bereich bereich, const QString& schluessel, const QString& name) = 0;

    static std::unique_ptr<Registrierung> standard();
};

} // namespace norvana
