#pragma once

#include "services/platform/Toasts.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <optional>

namespace norvana {

// Toasts of one group replace each other on a desktop that numbers its
// toasts: each is sent with the number of the group's last one, which the
// desktop's answer gives. While an answer is awaited only the newest toast of
// that group waits, so a burst holds at most one toast per group; the groups
// remembered are bounded too.
class ToastGruppen
{
public:
    // Hands a toast to the desktop, to replace the one numbered ersetzt (0:
    // none). fertig gets the new toast's number, or nullopt on failure; it
    // may be called later, from the event loop.
    using Senden = std::function<void(const Toast& toast, const QString& appId, uint ersetzt,
                                      std::function<void(std::optional<uint>)> fertig)>;

    // Groups remembered at most; the longest idle one is forgotten first (its
    // next toast then appears beside the old one).
    static constexpr int maxGruppen = 64;

    // Takes the toast numbered nummer off the desktop.
    using Schliessen = std::function<void(uint nummer)>;

    explicit ToastGruppen(Senden senden, Schliessen schliessen = {})
        : m_senden(std::move(senden)), m_schliessen(std::move(schliessen))
    {
    }

    // Only for toasts with a group.
    void zeigen(const Toast& toast, const QString& appId);
    // Closes the group's last toast; one whose number is still awaited is
    // closed when it comes, and a toast waiting behind it is dropped.
    void zurueckziehen(const QString& name);

    // Toasts held back while an answer is awaited.
    int wartende() const;
    int gruppen() const { return int(m_gruppen.size()); }

private:
    struct Wartend
    {
        Toast toast;
        QString appId;
    };
    struct Gruppe
    {
        uint nummer = 0;
        bool unterwegs = false;
        // Withdrawn while its number was awaited.
        bool zurueckgezogen = false;
        std::optional<Wartend> wartend;
    };

    Gruppe& gruppe(const QString& name);
    void senden(const QString& name, const Toast& toast, const QString& appId);
    void beantwortet(const QString& name, std::optional<uint> nummer);

    Senden m_senden;
    Schliessen m_schliessen;
    QHash<QString, Gruppe> m_gruppen;
    QStringList m_folge; // least recently used first
};

} // namespace norvana
