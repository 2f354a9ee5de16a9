#pragma once

#include "utils/Json.h"

#include <QList>
#include <QMetaType>
#include <optional>

namespace norvana {

// An open confirmation of a web chat: the server's id and the three numbers
// the member chooses from, in the server's order.
struct WebChatAnfrage
{
    qint64 id = 0;
    QList<int> zahlen;

    // The request in {"anfrage": {"id": …, "zahlen": […]}}; none unless the id
    // is above 0 and there are exactly three different numbers from 0 to 999
    // (numbers or decimal texts).
    static std::optional<WebChatAnfrage> ausAntwort(const Json& body);

    bool operator==(const WebChatAnfrage&) const = default;
};

} // namespace norvana

Q_DECLARE_METATYPE(std::optional<norvana::WebChatAnfrage>)
