#pragma once

namespace norvana {

// Scales font sizes linearly by a factor.
class TextScaler
{
public:
    constexpr TextScaler() = default;
    static constexpr TextScaler linear(double faktor) { return TextScaler(faktor); }
    static constexpr TextScaler noScaling() { return TextScaler(1.0); }

    constexpr double scale(double groesse) const { return groesse * m_faktor; }
    constexpr double faktor() const { return m_faktor; }
    // The same scaler limited to at most maxFaktor.
    constexpr TextScaler clamp(double maxFaktor) const
    {
        return TextScaler(m_faktor > maxFaktor ? maxFaktor : m_faktor);
    }

private:
    constexpr explicit TextScaler(double f) : m_faktor(f) {}
    double m_faktor = 1.0;
};

} // namespace norvana
