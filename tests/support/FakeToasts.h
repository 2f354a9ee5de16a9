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

    void zurueckziehen(const QString& gruppe) override
    {
        zurueckgezogen << gruppe;
        rueckzugBei << gezeigt.size();
    }

    // What the desktop would show: a toast of a group replaces that group's
    // earlier one.
    QList<Toast> sichtbar() const
    {
        QList<Toast> liste;
        for (qsizetype i = 0; i < gezeigt.size(); ++i) {
            const Toast& t = gezeigt.at(i);
            for (qsizetype r = 0; r < rueckzugBei.size(); ++r)
                if (rueckzugBei.at(r) == i)
                    liste.removeIf([&](const Toast& frueher) { return frueher.gruppe == zurueckgezogen.at(r); });
            if (!t.gruppe.isEmpty())
                liste.removeIf([&t](const Toast& frueher) { return frueher.gruppe == t.gruppe; });
            liste << t;
        }
        // A withdrawal takes the group's toast shown before it.
        for (qsizetype r = 0; r < rueckzugBei.size(); ++r)
            if (rueckzugBei.at(r) == gezeigt.size())
                liste.removeIf([&](const Toast& frueher) { return frueher.gruppe == zurueckgezogen.at(r); });
        return liste;
    }

    bool wirft = false;
    QList<Toast> gezeigt;
    QStringList appIds;
    QStringList zurueckgezogen;
    // How many toasts had been shown at each withdrawal.
    QList<qsizetype> rueckzugBei;
};

} // namespace norvana::test
