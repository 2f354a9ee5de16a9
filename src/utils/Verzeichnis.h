#pragma once

#include <memory>
#include <typeindex>
#include <vector>

namespace norvana {

// One instance per type, found by its type. Where none is set, the first use
// builds one with T::standard(). Entries are dropped newest first, so one
// that holds another it was built with never outlives it.
class Verzeichnis
{
public:
    Verzeichnis() = default;
    Verzeichnis(const Verzeichnis&) = delete;
    Verzeichnis& operator=(const Verzeichnis&) = delete;
    ~Verzeichnis();

    template <typename T>
    T& hole()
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
    T* vorhanden() const
    {
        return static_cast<T*>(suchen(typeid(T)));
    }

    // Replaces the instance of T; null drops it.
    template <typename T>
    void setze(std::shared_ptr<T> inhalt)
    {
        ablegen(typeid(T), std::move(inhalt));
    }

    // Drops every entry, newest first.
    void leeren();

private:
    struct Eintrag
    {
        std::type_index typ;
        std::shared_ptr<void> inhalt;
    };

    void* suchen(std::type_index typ) const;
    void ablegen(std::type_index typ, std::shared_ptr<void> inhalt);

    // In the order of registration; few entries, so a plain search is enough.
    std::vector<Eintrag> m_eintraege;
};

} // namespace norvana
