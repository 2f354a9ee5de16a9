#include "widgets/aufgaben/AufgabeFarben.h"

#include "toolkit/Thema.h"

namespace norvana {

namespace {

QColor argb(QRgb wert)
{
    return QColor::fromRgba(wert);
}

} // namespace

const AufgabeFarben& AufgabeFarben::hell()
{
    static const AufgabeFarben f{
        argb(0xFFF5F6FA), argb(0xFFFFFFFF), argb(0xFF171A1F), argb(0xFF5B6470), argb(0xFFE3E7ED),
        argb(0xFFC2185B), argb(0xFFFCE7F0), argb(0xFF7A1240), argb(0xFF15803D), argb(0xFFDFF5E7),
        argb(0xFFB4530A), argb(0xFFFDF0E1), argb(0xFFB91C1C), argb(0xFFFDE8E8), argb(0xFF2563EB),
        argb(0xFF7A3DB0), argb(0xFFF1E8FA), argb(0xFFEEF1F5),
        {{argb(0x0D1B2333), {0, 8}, 24, 0}, {argb(0x0A1B2333), {0, 1}, 3, 0}},
        false};
    return f;
}

const AufgabeFarben& AufgabeFarben::dunkelSatz()
{
    static const AufgabeFarben f{
        argb(0xFF0F1115), argb(0xFF1A1D23), argb(0xFFE8EBEF), argb(0xFF9AA3AE), argb(0xFF2A2F37),
        argb(0xFFF06EA4), argb(0xFF3A1A29), argb(0xFFFFD0E3), argb(0xFF6FD396), argb(0xFF163323),
        argb(0xFFF5A25D), argb(0xFF3A2716), argb(0xFFF38B8B), argb(0xFF3A1B1B), argb(0xFF7AA7F7),
        argb(0xFFC9A2EE), argb(0xFF2C2338), argb(0xFF262B32),
        {},
        true};
    return f;
}

const AufgabeFarben& AufgabeFarben::von(const QObject*)
{
    return Thema::instanz().brightness() == Brightness::dark ? dunkelSatz() : hell();
}

QColor AufgabeTon::farbe(const AufgabeFarben& f) const
{
    if (const auto* fest = std::get_if<QColor>(&m_wert))
        return *fest;
    if (const auto* rolle = std::get_if<QColor AufgabeFarben::*>(&m_wert))
        return f.**rolle;
    return {};
}

} // namespace norvana
