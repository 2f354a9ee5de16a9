#pragma once

// Small helpers shared by the endpoint files of ApiService; not for other users.

#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/network/ServerAdresse.h"
#include "utils/Json.h"

#include <QUrl>
#include <QUrlQuery>
#include <exception>
#include <initializer_list>
#include <utility>

namespace norvana::apiintern {

// An empty text means "none" for tokens and keys.
inline std::optional<QString> ohneLeer(std::optional<QString> wert)
{
    if (wert && wert->isEmpty())
        return std::nullopt;
    return wert;
}

inline Json fehlschlag(const QString& meldung)
{
    return Json{{"success", false}, {"message", json::s(meldung)}};
}

// The API base path ("/api"); endpoints the server documents relative to
// the base address start with it.
inline QString basisPfad()
{
    return ServerAdresse::apiBasis().path();
}

// pfad + "?" + the pairs, every key and value percent-encoded ("+", "&",
// "#" and "=" included), so no value can add or change a parameter.
inline QString mitAbfrage(const QString& pfad, std::initializer_list<std::pair<QString, QString>> paare)
{
    QUrlQuery abfrage;
    for (const auto& [schluessel, wert] : paare)
        abfrage.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(schluessel)),
                             QString::fromLatin1(QUrl::toPercentEncoding(wert)));
    return pfad + QLatin1Char('?') + abfrage.toString(QUrl::FullyEncoded);
}

// Level error under "API": what failed, where, and the scrubbed error text.
inline void fehlerLoggen(const QString& meldung, const QString& pfad, std::exception_ptr fehler)
{
    Dienste::hole<LoggerService>().error(QStringLiteral("API"), QStringLiteral("%1 (%2): %3")
                                                              .arg(meldung, pfad, LoggerService::fehlerFuerLog(fehler)));
}

// A reply value as text: a string as it is, any other value but null as JSON.
inline std::optional<QString> wertAlsText(const Json& objekt, const char* key)
{
    const Json* wert = json::feld(objekt, key);
    if (!wert || wert->is_null())
        return std::nullopt;
    if (wert->is_string())
        return json::q(wert->get<std::string>());
    return json::q(wert->dump(-1, ' ', false, Json::error_handler_t::replace));
}

inline Json textListe(const QStringList& liste)
{
    Json j = Json::array();
    for (const QString& t : liste)
        j.push_back(json::s(t));
    return j;
}

} // namespace norvana::apiintern
