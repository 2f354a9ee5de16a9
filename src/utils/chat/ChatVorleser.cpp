#include "utils/chat/ChatVorleser.h"

namespace norvana {

bool chatVorleserGelesen(const Json& nachricht)
{
    return json::wahrheit(nachricht, "is_read") == true || json::text(nachricht, "status") == QStringLiteral("read");
}

QString chatVorleserName(const Json& nachricht, const QString& ersatz)
{
    const Json* name = json::feld(nachricht, "sender_name");
    QString text;
    if (name && name->is_string())
        text = json::q(name->get<std::string>());
    else if (name && !name->is_null())
        text = QString::fromStdString(name->dump());
    text = text.trimmed();
    return text.isEmpty() ? ersatz : text;
}

} // namespace norvana
