#pragma once

#include "models/vollmacht/KkVollmachtAnfrage.h"

#include <QCoroTask>
#include <QDateTime>
#include <functional>
#include <optional>

class QObject;

namespace norvana {

class ApiService;
class KkVollmachtAblehnung;
class KkVollmachtSteuerung;
class SignaturAnfragen;

// The server side of the power-of-attorney screens: the open request and the
// controllers they show, made over the REST client. A small value; the screens
// keep a copy.
class KkVollmachtDienst
{
public:
    using UhrFn = std::function<QDateTime()>;

    // Not explicit: callers hand the screens the REST client as they always did.
    KkVollmachtDienst(ApiService* api) : m_api(api) {}

    // The board's open request, when the member still has to act on it.
    QCoro::Task<std::optional<KkVollmachtAnfrage>> offeneAnfrage() const;
    KkVollmachtSteuerung* steuerung(KkVollmachtAnfrage anfrage, UhrFn uhr, QObject* parent) const;
    KkVollmachtAblehnung* ablehnung(qint64 id, QObject* parent) const;
    // The signature requests, opening on the wanted one. Unowned: the signature screen takes it.
    SignaturAnfragen* signaturAnfragen(std::optional<qint64> gewuenscht, bool schonGelesen) const;

private:
    ApiService* m_api;
};

} // namespace norvana
