#include "services/network/ErrorHelpers.h"

#include "basis/LoggerService.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/network/TransportFehler.h"
#include "utils/Fehler.h"
#include "utils/FormatFehler.h"

#include <nlohmann/json.hpp>

namespace norvana {

namespace {

enum class Satz { keinInternet, zeit, server, verbindung, unerwartet };

std::optional<Satz> nachArt(const std::exception& error)
{
    if (const auto* t = dynamic_cast<const TransportFehler*>(&error)) {
        switch (t->art()) {
        case TransportFehler::Art::verbindung:
            return Satz::keinInternet;
        case TransportFehler::Art::protokoll:
            return Satz::server;
        case TransportFehler::Art::tls:
            return Satz::verbindung;
        default:
            return std::nullopt;
        }
    }
    if (dynamic_cast<const ZeitUeberschreitung*>(&error))
        return Satz::zeit;
    if (dynamic_cast<const FormatFehler*>(&error) || dynamic_cast<const nlohmann::json::parse_error*>(&error))
        return Satz::server;
    return std::nullopt;
}

Satz nachText(const QString& text)
{
    const QString t = text.toLower();
    auto enthaelt = [&t](std::initializer_list<const char*> worte) {
        for (const char* w : worte)
            if (t.contains(QLatin1String(w)))
                return true;
        return false;
    };
    if (enthaelt({"socketexception", "no route", "network is unreachable"}))
        return Satz::keinInternet;
    if (enthaelt({"timeout", "timed out"}))
        return Satz::zeit;
    if (enthaelt({"connection refused", "connection reset"}))
        return Satz::server;
    if (enthaelt({"certificate", "handshake"}))
        return Satz::verbindung;
    return Satz::unerwartet;
}

QString satzText(const AppLocalizations& l10n, Satz satz)
{
    switch (satz) {
    case Satz::keinInternet:
        return l10n.errorNoInternet();
    case Satz::zeit:
        return l10n.errorTimeout();
    case Satz::server:
        return l10n.errorServer();
    case Satz::verbindung:
        return l10n.errorConnection();
    case Satz::unerwartet:
        break;
    }
    return l10n.errorUnexpected();
}

} // namespace

QString getUserFriendlyError(const AppLocalizations& l10n, const std::exception& error, const QString& tag)
{
    Dienste::hole<LoggerService>().error(tag, LoggerService::fehlerFuerLog(error));
    const Satz satz = nachArt(error).value_or(nachText(QString::fromUtf8(error.what())));
    return satzText(l10n, satz);
}

QString getUserFriendlyError(const AppLocalizations& l10n, std::exception_ptr error, const QString& tag)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return getUserFriendlyError(l10n, e, tag);
    } catch (...) {
    }
    Dienste::hole<LoggerService>().error(tag, LoggerService::fehlerFuerLog(error));
    return satzText(l10n, nachText(fehlerText(error)));
}

} // namespace norvana
