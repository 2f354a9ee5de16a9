#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <typeindex>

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
        void* p = suchen(typeid(T));
        if (!p) {
            std::shared_ptr<T> neu(T::standard());
            p = neu.get();
            ablegen(typeid(T), std::move(neu));
        }
        return *static_cast<T*>(p);
    }

    template <typename T>
    static void setze(std::shared_ptr<T> dienst)
    {
        ablegen(typeid(T), std::move(dienst));
    }

    // Drops every registered facility (between tests).
    static void zuruecksetzen();

    // "windows" on Windows, "linux" elsewhere.
    static QString name();
    // The operating system's version text.
    static QString osVersion();

private:
    static void* suchen(std::type_index typ);
    static void ablegen(std::type_index typ, std::shared_ptr<void> dienst);
};

} // namespace norvana
