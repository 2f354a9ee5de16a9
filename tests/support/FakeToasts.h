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

    // What the desktop would show: a toast of a group replaces that group's
    // earlier one.
    QList<Toast> sichtbar() const
    {
        QList<Toast> liste;
        for (const Toast& t : gezeigt) {
            if (!t.gruppe.isEmpty())
                liste.removeIf([&t](const Toast& frueher) { return frueher.gruppe == t.gruppe; });
            liste << t;
        }
        return liste;
    }

    bool wirft = false;
    QList<Toast> gezeigt;
    QStringList appIds;
};

} // namespace norvana::test
