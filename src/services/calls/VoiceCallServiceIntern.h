#pragma once

// What the files of VoiceCallService share; not for other users.

#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "utils/Fehler.h"

#include <optional>

namespace norvana::anrufintern {

inline const QString tag = QStringLiteral("CALL");

inline LoggerService& log()
{
    return Dienste::hole<LoggerService>();
}

inline QString ja(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

inline QString konv(const std::optional<qint64>& id)
{
    return id ? QString::number(*id) : QStringLiteral("null");
}

inline QString jetztFehler()
{
    return fehlerText(std::current_exception());
}

} // namespace norvana::anrufintern
