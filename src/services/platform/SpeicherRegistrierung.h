#pragma once

#include "services/platform/Registrierung.h"

#include <QMap>

namespace norvana {

// The registry in memory: the stand-in where there is no Windows registry,
// and the base of the tests' fake. Key and value names ignore case, as in Windows.
class SpeicherRegistrierung : public Registrierung
{
public:
    enum class Typ { text, binaer, zahl };

    QVariant wert(Bereich bereich, const QString& schluessel, const QString& name) const override;
    std::optional<QString> text(Bereich bereich, const QString& schluessel, const QString& name) const override;
    std::optional<QByteArray> binaer(Bereich bereich, const QString& schluessel, const QString& name) const override;
    void setzeText(Bereich bereich, const QString& schluessel, const QString& name, const QString& daten) override;
    void setzeBinaer(Bereich bereich, const QString& schluessel, const QString& name, const QByteArray& daten) override;
    void entfernen(Bereich bereich, const QString& schluessel, const QString& name) override;

    // A key without values.
    void schluesselAnlegen(Bereich bereich, const QString& schluessel);
    bool hatSchluessel(Bereich bereich, const QString& schluessel) const;
    // A value of any type (a DWORD as zahl).
    void setzeRoh(Bereich bereich, const QString& schluessel, const QString& name, Typ typ, const QVariant& daten);
    std::optional<Typ> typ(Bereich bereich, const QString& schluessel, const QString& name) const;

private:
    struct Wert
    {
        Typ typ;
        QVariant daten;
    };
    using Werte = QMap<QString, Wert>;
    static QString pfad(Bereich bereich, const QString& schluessel);
    const Wert* finden(Bereich bereich, const QString& schluessel, const QString& name) const;

    QMap<QString, Werte> m_schluessel;
};

} // namespace norvana
