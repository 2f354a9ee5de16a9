#include "services/remote_input/X11Eingabe.h"

#include <algorithm>
#include <cmath>

namespace norvana::x11eingabe {

QPoint punkt(double x, double y, const QRect& bereich)
{
    x = std::clamp(x, 0.0, 1.0);
    y = std::clamp(y, 0.0, 1.0);
    return {bereich.x() + int(std::round(x * std::max(0, bereich.width() - 1))),
            bereich.y() + int(std::round(y * std::max(0, bereich.height() - 1)))};
}

int knopf(int button)
{
    switch (button) {
    case 1:
        return 2;
    case 2:
        return 3;
    default:
        return 1;
    }
}

std::vector<std::pair<int, int>> rad(double dx, double dy)
{
    // The same amount as on Windows (three times the value, at most 32760), in
    // notches of 120; a non-zero value turns at least one notch.
    const auto rasten = [](double wert) {
        const double menge = std::min(std::abs(wert) * 3.0, 32760.0);
        return std::max(1, int(std::round(menge / 120.0)));
    };
    std::vector<std::pair<int, int>> klicks;
    if (dy != 0)
        klicks.emplace_back(dy > 0 ? 5 : 4, rasten(dy));
    if (dx != 0)
        klicks.emplace_back(dx > 0 ? 7 : 6, rasten(dx));
    return klicks;
}

const QHash<int, quint32>& hidToKeysym()
{
    static const QHash<int, quint32> tabelle = [] {
        QHash<int, quint32> t;
        for (int u = 4; u <= 29; ++u)
            t.insert(u, quint32('a' + u - 4));
        for (int u = 30; u <= 38; ++u)
            t.insert(u, quint32('1' + u - 30));
        for (int u = 58; u <= 69; ++u)
            t.insert(u, quint32(0xffbe + u - 58));
        for (int u = 89; u <= 97; ++u)
            t.insert(u, quint32(0xffb1 + u - 89));
        const std::pair<int, quint32> einzeln[] = {
            {39, '0'},     {40, 0xff0d},  {41, 0xff1b},  {42, 0xff08},  {43, 0xff09},  {44, ' '},
            {45, '-'},     {46, '='},     {47, '['},     {48, ']'},     {49, '\\'},    {51, ';'},
            {52, '\''},    {53, '`'},     {54, ','},     {55, '.'},     {56, '/'},     {57, 0xffe5},
            {70, 0xff61},  {71, 0xff14},  {72, 0xff13},  {73, 0xff63},  {74, 0xff50},  {75, 0xff55},
            {76, 0xffff},  {77, 0xff57},  {78, 0xff56},  {79, 0xff53},  {80, 0xff51},  {81, 0xff54},
            {82, 0xff52},  {83, 0xff7f},  {84, 0xffaf},  {85, 0xffaa},  {86, 0xffad},  {87, 0xffab},
            {88, 0xff8d},  {98, 0xffb0},  {99, 0xffae},  {224, 0xffe3}, {225, 0xffe1}, {226, 0xffe9},
            {227, 0xffeb}, {228, 0xffe4}, {229, 0xffe2}, {230, 0xffea}, {231, 0xffec},
        };
        for (const auto& [u, ks] : einzeln)
            t.insert(u, ks);
        return t;
    }();
    return tabelle;
}

std::optional<quint32> tastenKeysym(int hid)
{
    const quint32 seite = quint32(hid) >> 16;
    if (seite != 0 && seite != 7)
        return std::nullopt;
    const auto it = hidToKeysym().constFind(int(quint32(hid) & 0xFFFF));
    if (it == hidToKeysym().constEnd())
        return std::nullopt;
    return *it;
}

quint32 zeichenKeysym(char32_t zeichen)
{
    // Latin-1's printable characters are their own keysyms; the rest use the Unicode range.
    if ((zeichen >= 0x20 && zeichen <= 0x7e) || (zeichen >= 0xa0 && zeichen <= 0xff))
        return quint32(zeichen);
    return 0x01000000u | quint32(zeichen);
}

} // namespace norvana::x11eingabe
