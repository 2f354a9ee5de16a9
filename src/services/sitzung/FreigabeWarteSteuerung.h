#pragma once

#include "models/FreigabeStand.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

namespace norvana {

class ApiService;

// The wait for a sign-in approved on another device: asks the server about
// one request token; the waiting dialog shows the answer.
class FreigabeWarteSteuerung : public QObject
{
    Q_OBJECT
public:
    FreigabeWarteSteuerung(ApiService* api, QString requestToken, QObject* parent = nullptr);
    // Over the process's client.
    static FreigabeWarteSteuerung* ausDiensten(QString requestToken, QObject* parent = nullptr);

    // One question to the server: its state of the request, none when the
    // reply could not be read or there is no client.
    QCoro::Task<std::optional<FreigabeStand>> pruefen();

private:
    QPointer<ApiService> m_api;
    QString m_requestToken;
};

} // namespace norvana
