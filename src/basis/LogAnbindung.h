#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>

namespace norvana {

class AnfrageBeobachter;

// What the logger needs from the program around it: where its device id is
// kept, the member number of the last sign-in, and the way of its uploads to
// the server. The program's is LogServerAnbindung (services/telemetry); the
// logger itself stays free of services.
class LogAnbindung
{
public:
    virtual ~LogAnbindung() = default;

    // The stored device id, none when none is stored; throws when the store fails.
    virtual QCoro::Task<std::optional<QString>> geraeteIdLesen() = 0;
    virtual QCoro::Task<> geraeteIdSpeichern(QString id) = 0;
    // The member number kept from the last sign-in; throws when the preferences cannot be read.
    virtual std::optional<QString> gemerkteMitgliedernummer() = 0;
    // Posts one upload body of anzahl entries, counted with zaehler when given;
    // true on HTTP 200. Never throws.
    virtual QCoro::Task<bool> hochladen(QByteArray body, qsizetype anzahl, AnfrageBeobachter* zaehler) = 0;
    // The upload period for a base period, as the energy policy stretches it.
    virtual qint64 uploadIntervall(qint64 basisMs) = 0;
    // The system's version, for the manual push's platform field.
    virtual QString betriebssystem() = 0;
};

} // namespace norvana
