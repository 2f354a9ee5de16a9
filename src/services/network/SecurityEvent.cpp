#include "services/network/SecurityEvent.h"
#include "utils/Fehler.h"
#include "utils/Zahlbereich.h"

#include <algorithm>

namespace norvana {

namespace {

void optionalSchreiben(Json& j, const char* key, const std::optional<QString>& wert)
{
    if (wert)
        j[key] = json::s(*wert);
}

QString zweistellig(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString pflichtText(const Json& j, const char* key)
{
    const std::optional<QString> t = json::text(j, key);
    if (!t)
        throw Fehler(QStringLiteral("TypeError: %1 is not a text").arg(QLatin1String(key)));
    return *t;
}

} // namespace

QString SecurityEvent::coalescingKey() const
{
    return host + QLatin1Char('|') + networkErrorCategoryName(category) + QLatin1Char('|')
        + presentedFingerprint.value_or(QString());
}

Json SecurityEvent::toJson() const
{
    Json j = Json::object();
    j["failed_at"] = json::s(_format(firstSeen));
    j["first_seen"] = json::s(_format(firstSeen));
    j["last_seen"] = json::s(_format(lastSeen));
    j["occurrence_count"] = occurrenceCount;
    j["host"] = json::s(host);
    j["error_category"] = json::s(networkErrorCategoryName(category));
    optionalSchreiben(j, "error_message", errorMessage);
    optionalSchreiben(j, "presented_subject", presentedSubject);
    optionalSchreiben(j, "presented_issuer", presentedIssuer);
    optionalSchreiben(j, "presented_fingerprint", presentedFingerprint);
    optionalSchreiben(j, "network_type", networkType);
    optionalSchreiben(j, "network_ssid", networkSsid);
    optionalSchreiben(j, "network_bssid", networkBssid);
    j["network_ssid_denied"] = networkSsidDenied;
    return j;
}

SecurityEvent SecurityEvent::ausJson(const Json& j)
{
    if (!j.is_object())
        throw Fehler(QStringLiteral("TypeError: security event is not an object"));
    SecurityEvent e;
    e.host = pflichtText(j, "host");
    e.category = _categoryFromName(json::text(j, "error_category"));
    e.firstSeen = _parseUtc(pflichtText(j, "first_seen"));
    e.lastSeen = _parseUtc(pflichtText(j, "last_seen"));
    // A count is a lower bound: one too large for the field is held at its top, as a merge is.
    e.occurrenceCount =
        zahlbereich::gesaettigt<int>(std::max<qint64>(1, json::ganzzahl(j, "occurrence_count").value_or(1)));
    e.errorMessage = json::text(j, "error_message");
    e.presentedSubject = json::text(j, "presented_subject");
    e.presentedIssuer = json::text(j, "presented_issuer");
    e.presentedFingerprint = json::text(j, "presented_fingerprint");
    e.networkType = json::text(j, "network_type");
    e.networkSsid = json::text(j, "network_ssid");
    e.networkBssid = json::text(j, "network_bssid");
    e.networkSsidDenied = json::wahrheit(j, "network_ssid_denied") == true;
    return e;
}

QString SecurityEvent::_format(const QDateTime& zeit)
{
    const QDateTime utc = zeit.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    return QString::number(d.year()) + QLatin1Char('-') + zweistellig(d.month()) + QLatin1Char('-')
        + zweistellig(d.day()) + QLatin1Char(' ') + zweistellig(t.hour()) + QLatin1Char(':') + zweistellig(t.minute())
        + QLatin1Char(':') + zweistellig(t.second());
}

QDateTime SecurityEvent::_parseUtc(const QString& text)
{
    QString iso = text;
    if (!iso.contains(QLatin1Char('T'))) {
        const qsizetype blank = iso.indexOf(QLatin1Char(' '));
        if (blank >= 0)
            iso[blank] = QLatin1Char('T');
    }
    iso += QLatin1Char('Z');
    const QDateTime zeit = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!zeit.isValid())
        throw Fehler(QStringLiteral("FormatException: Invalid date format ") + text);
    return zeit.toUTC();
}

NetworkErrorCategory SecurityEvent::_categoryFromName(const std::optional<QString>& name)
{
    if (name) {
        for (auto k : {NetworkErrorCategory::tlsInterception, NetworkErrorCategory::dnsFailure,
                       NetworkErrorCategory::timeout, NetworkErrorCategory::connectionRefused})
            if (networkErrorCategoryName(k) == *name)
                return k;
    }
    return NetworkErrorCategory::unknown;
}

} // namespace norvana
