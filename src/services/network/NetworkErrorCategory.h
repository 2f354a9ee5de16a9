#pragma once

#include <QMetaType>
#include <QString>
#include <optional>

namespace norvana {

// Kinds of transport failure. The names travel to the server in security
// events and the order is the banner's order of precedence.
enum class NetworkErrorCategory { tlsInterception, dnsFailure, timeout, connectionRefused, unknown };

// "tlsInterception", "dnsFailure", ...
QString networkErrorCategoryName(NetworkErrorCategory category);

} // namespace norvana

Q_DECLARE_METATYPE(norvana::NetworkErrorCategory)
Q_DECLARE_METATYPE(std::optional<norvana::NetworkErrorCategory>)
