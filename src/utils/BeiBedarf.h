#pragma once

#include <functional>
#include <utility>

namespace norvana {

// A facility taken at its first use, not when its user is made: the media layer
// (Qt Multimedia, GStreamer, PulseAudio) costs megabytes a session never needs
// without a call. A plain pointer converts to one that is there from the start.
template <typename T>
class BeiBedarf
{
public:
    BeiBedarf(T* fest) : m_zeiger(fest) {}
    explicit BeiBedarf(std::function<T*()> holen) : m_holen(std::move(holen)) {}

    T* get()
    {
        if (!m_zeiger && m_holen)
            m_zeiger = std::exchange(m_holen, {})();
        return m_zeiger;
    }
    T* operator->() { return get(); }
    // Whether it has been taken yet.
    bool geholt() const { return m_zeiger != nullptr; }

private:
    T* m_zeiger = nullptr;
    std::function<T*()> m_holen;
};

} // namespace norvana
