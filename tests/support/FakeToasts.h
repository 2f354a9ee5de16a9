#pragma once

#include "services/platform/Toasts.h"
#include "utils/Fehler.h"

#include <QList>

namespace norvana::test {

// Records every toast and the application id it was handed with.
class FakeToasts final : public Toasts
{
public:
    void zeigen(const Toast& toast, const QString& appId) override
    {
        if (wirft)
            throw Fehler(QStringLiteral("toast refused"));
        gezeigt << toast;
        appIds << appId;
    }

    bool wirft = false;
    QList<Toast> gezeigt;
    QStringList appIds;
};

} // namespace norvana::test
