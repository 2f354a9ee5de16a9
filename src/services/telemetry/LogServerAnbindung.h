#pragma once

#include "basis/LogAnbindung.h"

#include <memory>

namespace norvana {

class HttpClient;

// The logger's way to the program: the device id in the secure store
// (schluessel::deviceId), the member number in the preferences, uploads to
// the log endpoint on a pinned client of its own with the device key.
class LogServerAnbindung final : public LogAnbindung
{
public:
    LogServerAnbindung();
    ~LogServerAnbindung() override;

    QCoro::Task<std::optional<QString>> geraeteIdLesen() override;
    QCoro::Task<> geraeteIdSpeichern(QString id) override;
    std::optional<QString> gemerkteMitgliedernummer() override;
    QCoro::Task<bool> hochladen(QByteArray body, qsizetype anzahl, AnfrageBeobachter* zaehler) override;
    qint64 uploadIntervall(qint64 basisMs) override;
    QString betriebssystem() override;

private:
    HttpClient& client();

    std::unique_ptr<HttpClient> m_client;
};

} // namespace norvana
