#pragma once

#include "services/platform/SpeicherRegistrierung.h"

#include <QSet>
#include <QStringList>
#include <functional>

namespace norvana::test {

// The registry in memory, with keys that refuse access and a log of every
// access ("setzeBinaer HKCU\<key> <name>").
class FakeRegistrierung final : public SpeicherRegistrierung
{
public:
    enum class Zugriff { lesen, schreiben };

    std::optional<QString> text(Bereich bereich, const QString& schluessel, const QString& name) const override;
    std::optional<QByteArray> binaer(Bereich bereich, const QString& schluessel, const QString& name) const override;
    void setzeText(Bereich bereich, const QString& schluessel, const QString& name, const QString& daten) override;
    void setzeBinaer(Bereich bereich, const QString& schluessel, const QString& name, const QByteArray& daten) override;
    void entfernen(Bereich bereich, const QString& schluessel, const QString& name) override;

    // Every access of this kind to the key throws Fehler from now on (writing includes deleting).
    void sperren(const QString& schluessel, Zugriff zugriff);
    // Runs before every write, while the change is being applied.
    std::function<void()> beimSchreiben;

    mutable QStringList zugriffe;

private:
    void pruefen(const char* vorgang, Bereich bereich, const QString& schluessel, const QString& name,
                 Zugriff zugriff) const;
    QSet<QString> m_gesperrt;
};

} // namespace norvana::test
