#include "services/webchat/WebChatErgebnis.h"

namespace norvana {

QString webChatErgebnisName(WebChatErgebnis e)
{
    switch (e) {
    case WebChatErgebnis::bestaetigt: return QStringLiteral("bestaetigt");
    case WebChatErgebnis::abgelehnt: return QStringLiteral("abgelehnt");
    case WebChatErgebnis::falsch: return QStringLiteral("falsch");
    case WebChatErgebnis::abgelaufen: return QStringLiteral("abgelaufen");
    case WebChatErgebnis::fehler: return QStringLiteral("fehler");
    }
    return {};
}

QString webChatErgebnisText(WebChatErgebnis e)
{
    return QStringLiteral("WebChatErgebnis.") + webChatErgebnisName(e);
}

} // namespace norvana
