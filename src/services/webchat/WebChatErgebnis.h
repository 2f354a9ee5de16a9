#pragma once

#include <QString>

namespace norvana {

// How a web-chat confirmation ended.
enum class WebChatErgebnis {
    bestaetigt, // confirmed
    abgelehnt,  // the member said it is not them
    falsch,     // a wrong number was picked
    abgelaufen, // the server no longer knows the request
    fehler,     // no usable answer
};

// "bestaetigt" …
QString webChatErgebnisName(WebChatErgebnis e);
// "WebChatErgebnis.bestaetigt" …
QString webChatErgebnisText(WebChatErgebnis e);

} // namespace norvana
