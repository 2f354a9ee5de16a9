#pragma once

#include <QString>
#include <memory>

namespace norvana {

// One desktop toast: two lines, title above body, no image, no launch action.
struct Toast {
    QString tag;
    QString titel;
    QString text;
    QString payload;
    // Toasts of one non-empty group replace each other: one visible, the newest.
    QString gruppe;
};

// The desktop's toast facility. zeigen() hands the toast off and returns at
// once; what the facility answers later is not awaited. Throws Fehler when
// the toast cannot even be handed off.
class Toasts
{
public:
    virtual ~Toasts() = default;

    // appId: the application id toasts appear under (a setting).
    virtual void zeigen(const Toast& toast, const QString& appId) = 0;
    // Takes the group's last toast off the desktop (a call that no longer
    // rings); a desktop that cannot leaves it.
    virtual void zurueckziehen(const QString& gruppe) { (void)gruppe; }

    static std::unique_ptr<Toasts> standard();
};

} // namespace norvana
