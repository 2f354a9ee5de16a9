#include "services/network/NetworkErrorClassifier.h"
#include "services/network/TransportFehler.h"
#include "utils/Fehler.h"

#include <QString>
#include <initializer_list>

namespace norvana {

namespace {

enum class Sorte { tls, socket, zeit, protokoll, andere };

struct Befund {
    Sorte sorte = Sorte::andere;
    QString text; // lower-cased text form
};

Befund befund(const std::exception& e)
{
    Befund b;
    b.text = QString::fromUtf8(e.what()).toLower();
    if (const auto* t = dynamic_cast<const TransportFehler*>(&e)) {
        switch (t->art()) {
        case TransportFehler::Art::tls: b.sorte = Sorte::tls; break;
        case TransportFehler::Art::verbindung: b.sorte = Sorte::socket; break;
        case TransportFehler::Art::protokoll: b.sorte = Sorte::protokoll; break;
        default: break;
        }
    } else if (dynamic_cast<const ZeitUeberschreitung*>(&e)) {
        b.sorte = Sorte::zeit;
    }
    return b;
}

Befund befund(std::exception_ptr e)
{
    try {
        if (e)
            std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return befund(ex);
    } catch (...) {
    }
    return {};
}

bool enthaelt(const QString& text, std::initializer_list<const char*> teile)
{
    for (const char* t : teile)
        if (text.contains(QLatin1String(t)))
            return true;
    return false;
}

bool systemisch(const Befund& b)
{
    if (b.sorte == Sorte::tls)
        return true;
    return enthaelt(b.text, {"certificate_verify_failed", "self signed", "self-signed", "handshake",
                             "failed host lookup", "no address associated"});
}

bool voruebergehend(const Befund& b)
{
    if (systemisch(b))
        return false;
    if (b.sorte == Sorte::zeit || b.sorte == Sorte::socket || b.sorte == Sorte::protokoll)
        return true;
    return enthaelt(b.text, {"timeout", "timed out", "connection refused", "connection reset", "connection closed",
                             "network is unreachable", "broken pipe"});
}

NetworkErrorCategory kategorie(const Befund& b)
{
    if (b.sorte == Sorte::tls)
        return NetworkErrorCategory::tlsInterception;
    if (enthaelt(b.text, {"certificate_verify_failed", "handshake"}))
        return NetworkErrorCategory::tlsInterception;
    if (enthaelt(b.text, {"failed host lookup", "no address associated"}))
        return NetworkErrorCategory::dnsFailure;
    if (enthaelt(b.text, {"timeout", "timed out"}))
        return NetworkErrorCategory::timeout;
    if (enthaelt(b.text, {"connection refused", "connection reset", "network is unreachable"}))
        return NetworkErrorCategory::connectionRefused;
    return NetworkErrorCategory::unknown;
}

} // namespace

bool NetworkErrorClassifier::isSystemic(std::exception_ptr error) { return systemisch(befund(error)); }
bool NetworkErrorClassifier::isTransient(std::exception_ptr error) { return voruebergehend(befund(error)); }
NetworkErrorCategory NetworkErrorClassifier::categorize(std::exception_ptr error) { return kategorie(befund(error)); }

bool NetworkErrorClassifier::isSystemic(const std::exception& error) { return systemisch(befund(error)); }
bool NetworkErrorClassifier::isTransient(const std::exception& error) { return voruebergehend(befund(error)); }
NetworkErrorCategory NetworkErrorClassifier::categorize(const std::exception& error) { return kategorie(befund(error)); }

bool NetworkErrorClassifier::istAufgegeben(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const TransportFehler& t) {
        return t.art() == TransportFehler::Art::aufgegeben;
    } catch (...) {
    }
    return false;
}

QString networkErrorCategoryName(NetworkErrorCategory category)
{
    switch (category) {
    case NetworkErrorCategory::tlsInterception: return QStringLiteral("tlsInterception");
    case NetworkErrorCategory::dnsFailure: return QStringLiteral("dnsFailure");
    case NetworkErrorCategory::timeout: return QStringLiteral("timeout");
    case NetworkErrorCategory::connectionRefused: return QStringLiteral("connectionRefused");
    case NetworkErrorCategory::unknown: break;
    }
    return QStringLiteral("unknown");
}

} // namespace norvana
