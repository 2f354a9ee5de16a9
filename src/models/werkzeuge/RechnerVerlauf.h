#pragma once

#include "utils/Json.h"

#include <QList>
#include <QString>
#include <optional>

namespace norvana {

// One stored calculation: the expression as typed and its result in display form.
struct RechnerEintrag
{
    qint64 id = 0;
    QString ausdruck;
    QString ergebnis;

    static std::optional<RechnerEintrag> ausJson(const Json& j);
};

// A reply of the history endpoint: success, the message of a failure and, for "list", the entries.
struct RechnerVerlaufAntwort
{
    bool erfolg = false;
    QString meldung;
    QList<RechnerEintrag> eintraege;

    static RechnerVerlaufAntwort ausJson(const Json& j);
};

} // namespace norvana
