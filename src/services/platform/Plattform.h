#pragma once

#include "utils/Verzeichnis.h"

#include <QString>
#include <functional>
#include <memory>

namespace norvana {

// The one registry of operating-system facilities. Every interface T declares
//   static std::unique_ptr<T> standard();
// (its implementation for this operating system); tests set fakes instead.
class Plattform
{
public:
    template <typename T>
    static T& hole()
    {
        return verzeichnis().hole<T>();
    }

    template <typename T>
    static void setze(std::shared_ptr<T> dienst)
    {
        verzeichnis().setze<T>(std::move(dienst));
    }

    // Drops every registered facility (between tests).
    static void zuruecksetzen();

    // "windows" on Windows, "linux" elsewhere.
    static QString name();
    // The operating system's version text.
    static QString osVersion();

private:
    static Verzeichnis& verzeichnis();
};

} // namespace norvana
