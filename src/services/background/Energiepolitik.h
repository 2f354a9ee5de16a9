#pragma once

#include <QString>
#include <QtGlobal>
#include <chrono>
#include <optional>

namespace norvana {

// How much periodic work is saved; only its name appears (in log lines).
enum class Energiestufe { normal, grosszuegig, sparsam, streng };

// How far periodic work is stretched, from charging state, battery level and
// mobile data. Immutable.
class Energiepolitik
{
public:
    // Initial, charger and unremarkable policies.
    static Energiepolitik ausgangszustand();
    static Energiepolitik amLadegeraet();
    static Energiepolitik unauffaellig();

    // ladestand in percent, or nullopt when unknown.
    static Energiepolitik ausZustand(std::optional<int> ladestand, bool laedt, bool mobilfunk);

    Energiestufe stufe() const { return m_stufe; }
    double faktor() const { return m_faktor; }
    const QString& grund() const { return m_grund; }

    // The base period stretched by the factor: whole seconds and at least 1 s,
    // unless the factor is exactly 1.0 (then the base unchanged).
    std::chrono::milliseconds intervall(std::chrono::milliseconds basis) const;
    // The same with the watcher's current policy, for services that take it
    // once when they start their timer.
    static qint64 intervall(qint64 basisMs);

    // "Energiepolitik(sparsam, ×2.0, Akku 45 %)"
    QString text() const;
    static QString stufenName(Energiestufe stufe);

    bool operator==(const Energiepolitik& o) const = default;

private:
    Energiepolitik(Energiestufe stufe, double faktor, QString grund);

    Energiestufe m_stufe;
    double m_faktor;
    QString m_grund;
};

} // namespace norvana
