#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

namespace norvana::zahlbereich {

// Narrowing a number that is out of range is undefined (from a double) or
// silently wrong (between integers); stored and received numbers pass here.

// v when it fits T.
template <typename T, typename V>
std::optional<T> passend(V v)
{
    static_assert(std::is_integral_v<T> && std::is_integral_v<V>);
    if (!std::in_range<T>(v))
        return std::nullopt;
    return static_cast<T>(v);
}

// v truncated toward zero, when it is finite and the result fits T.
template <typename T>
std::optional<T> abgeschnitten(double v)
{
    static_assert(std::is_integral_v<T>);
    if (!std::isfinite(v))
        return std::nullopt;
    const double t = std::trunc(v);
    // max() + 1 is a power of two and exact as a double; max() itself may not be.
    constexpr double obergrenze = double(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
    if (t < double(std::numeric_limits<T>::min()) || t >= obergrenze)
        return std::nullopt;
    return static_cast<T>(t);
}

// v held at the limits of T.
template <typename T, typename V>
T gesaettigt(V v)
{
    static_assert(std::is_integral_v<T> && std::is_integral_v<V>);
    if (std::cmp_less(v, std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (std::cmp_greater(v, std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

// a + b, held at the limits of T instead of overflowing.
template <typename T>
T summeGesaettigt(T a, T b)
{
    static_assert(std::is_integral_v<T>);
    if (b > 0 && a > std::numeric_limits<T>::max() - b)
        return std::numeric_limits<T>::max();
    if constexpr (std::is_signed_v<T>) {
        if (b < 0 && a < std::numeric_limits<T>::min() - b)
            return std::numeric_limits<T>::min();
    }
    return T(a + b);
}

} // namespace norvana::zahlbereich
