#pragma once

#include "utils/Verzeichnis.h"

namespace norvana {

// The one registry of the program's services, like `Plattform` for the
// operating-system facilities. Every service T declares
//   static std::unique_ptr<T> standard();
// which builds the program's instance and hands it its collaborators (taken
// from this registry); tests set their own instances or fakes instead.
// Services are dropped in the reverse order of their registration.
class Dienste
{
public:
    template <typename T>
    static T& hole()
    {
        return verzeichnis().hole<T>();
    }

    // The registered instance, or null when none was made yet.
    template <typename T>
    static T* vorhanden()
    {
        return verzeichnis().vorhanden<T>();
    }

    // Replaces the instance of T; null drops it.
    template <typename T>
    static void setze(std::shared_ptr<T> dienst)
    {
        verzeichnis().setze<T>(std::move(dienst));
    }

    // Drops every registered service, newest first (between tests and at exit).
    static void zuruecksetzen() { verzeichnis().leeren(); }

private:
    static Verzeichnis& verzeichnis();
};

} // namespace norvana
