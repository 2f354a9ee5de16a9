#pragma once

#include <memory>
#include <typeindex>

namespace norvana {

// The one registry of the program's services, built like `Plattform` for the
// operating-system facilities. Every service T declares
//   static std::unique_ptr<T> standard();
// which builds the program's instance and hands it its collaborators (taken
// from this registry); tests set their own instances or fakes instead.
// Services are dropped in the reverse order of their registration, so one
// that holds another outlives it never.
class Dienste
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

    // The registered instance, or null when none was made yet.
    template <typename T>
    static T* vorhanden()
    {
        return static_cast<T*>(suchen(typeid(T)));
    }

    // Replaces the instance of T; null drops it.
    template <typename T>
    static void setze(std::shared_ptr<T> dienst)
    {
        ablegen(typeid(T), std::move(dienst));
    }

    // Drops every registered service, newest first (between tests and at exit).
    static void zuruecksetzen();

private:
    static void* suchen(std::type_index typ);
    static void ablegen(std::type_index typ, std::shared_ptr<void> dienst);
};

} // namespace norvana
