#include "services/remote_input/WindowsEingabe.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace norvana::windowseingabe {

namespace {

void schreiben32(QByteArray& satz, int offset, quint32 wert)
{
    qToLittleEndian<quint32>(wert, satz.data() + offset);
}

void schreiben16(QByteArray& satz, int offset, quint16 wert)
{
    qToLittleEndian<quint16>(wert, satz.data() + offset);
}

quint32 lesen32(const QByteArray& satz, int offset)
{
    return qFromLittleEndian<quint32>(satz.constData() + offset);
}

quint16 lesen16(const QByteArray& satz, int offset)
{
    return qFromLittleEndian<quint16>(satz.constData() + offset);
}

// std::round rounds halves away from zero.
qint32 gerundet(double wert, double min, double max)
{
    return qint32(std::round(std::clamp(wert, min, max)));
}

qint32 radMenge(double wert)
{
    return gerundet(wert * 3.0, -32760.0, 32760.0);
}

} // namespace

QByteArray mausSatz(qint32 dx, qint32 dy, quint32 daten, quint32 flags)
{
    QByteArray satz(satzGroesse, '\0');
    schreiben32(satz, 0, typMaus);
    schreiben32(satz, 8, quint32(dx));
    schreiben32(satz, 12, quint32(dy));
    schreiben32(satz, 16, daten);
    schreiben32(satz, 20, flags);
    return satz;
}

QByteArray tastenSatz(quint16 vk, quint16 scan, quint32 flags)
{
    QByteArray satz(satzGroesse, '\0');
    schreiben32(satz, 0, typTaste);
    schreiben16(satz, 8, vk);
    schreiben16(satz, 10, scan);
    schreiben32(satz, 12, flags);
    return satz;
}

const QHash<int, quint16>& hidToVk()
{
    static const QHash<int, quint16> tabelle = [] {
        QHash<int, quint16> t;
        for (int u = 4; u <= 29; ++u)
            t.insert(u, quint16(u + 61));
        for (int u = 30; u <= 38; ++u)
            t.insert(u, quint16(u + 19));
        for (int u = 58; u <= 69; ++u)
            t.insert(u, quint16(u + 54));
        for (int u = 89; u <= 97; ++u)
            t.insert(u, quint16(u + 8));
        const std::pair<int, quint16> einzeln[] = {
            {39, 48},   {40, 13},   {41, 27},   {42, 8},    {43, 9},    {44, 32},   {45, 189},
            {46, 187},  {47, 219},  {48, 221},  {49, 220},  {51, 186},  {52, 222},  {53, 192},
            {54, 188},  {55, 190},  {56, 191},  {57, 20},   {70, 44},   {71, 145},  {72, 19},
            {73, 45},   {74, 36},   {75, 33},   {76, 46},   {77, 35},   {78, 34},   {79, 39},
            {80, 37},   {81, 40},   {82, 38},   {83, 144},  {84, 111},  {85, 106},  {86, 109},
            {87, 107},  {88, 13},   {98, 96},   {99, 110},  {224, 162}, {225, 160}, {226, 164},
            {227, 91},  {228, 163}, {229, 161}, {230, 165}, {231, 92},
        };
        for (const auto& [u, vk] : einzeln)
            t.insert(u, vk);
        return t;
    }();
    return tabelle;
}

std::vector<QByteArray> bewegung(double x, double y, const Zielbereich& ziel)
{
    x = std::clamp(x, 0.0, 1.0);
    y = std::clamp(y, 0.0, 1.0);
    const QRect& b = ziel.bildschirm;
    const QRect& d = ziel.desktop;
    if (ziel.primaer || b.isEmpty() || d.width() < 2 || d.height() < 2)
        return {mausSatz(gerundet(x * 65535.0, 0, 65535), gerundet(y * 65535.0, 0, 65535), 0,
                         mausBewegt | mausAbsolut)};
    // Another screen: its pixel on the virtual desktop, which then spans 0..65535.
    const double px = b.x() + x * (b.width() - 1) - d.x();
    const double py = b.y() + y * (b.height() - 1) - d.y();
    return {mausSatz(gerundet(px * 65535.0 / (d.width() - 1), 0, 65535),
                     gerundet(py * 65535.0 / (d.height() - 1), 0, 65535), 0,
                     mausBewegt | mausAbsolut | mausDesktop)};
}

std::vector<QByteArray> knopf(int button, bool down)
{
    quint32 flag = 0;
    switch (button) {
    case 1:
        flag = down ? mausMitteDruck : mausMitteLos;
        break;
    case 2:
        flag = down ? mausRechtsDruck : mausRechtsLos;
        break;
    default:
        flag = down ? mausLinksDruck : mausLinksLos;
        break;
    }
    return {mausSatz(0, 0, 0, flag)};
}

std::vector<QByteArray> rad(double dx, double dy)
{
    std::vector<QByteArray> saetze;
    // A positive amount scrolls up on Windows, a positive dy means down.
    if (dy != 0)
        saetze.push_back(mausSatz(0, 0, quint32(radMenge(-dy)), mausRad));
    if (dx != 0)
        saetze.push_back(mausSatz(0, 0, quint32(radMenge(dx)), mausRadQuer));
    return saetze;
}

std::vector<QByteArray> taste(const std::optional<QString>& ch, bool down, int hid)
{
    const quint32 seite = quint32(hid) >> 16;
    const int nutzung = int(quint32(hid) & 0xFFFF);
    if (seite == 0 || seite == 7) {
        const auto it = hidToVk().constFind(nutzung);
        if (it != hidToVk().constEnd())
            return {tastenSatz(*it, 0, down ? 0 : tasteLos)};
    }
    if (!ch || ch->isEmpty())
        return {};
    // One record per UTF-16 unit of the first character: both halves of a
    // surrogate pair, or the character would not arrive.
    const quint32 flags = tasteUnicode | (down ? 0 : tasteLos);
    std::vector<QByteArray> saetze{tastenSatz(0, ch->at(0).unicode(), flags)};
    if (ch->at(0).isHighSurrogate() && ch->size() > 1 && ch->at(1).isLowSurrogate())
        saetze.push_back(tastenSatz(0, ch->at(1).unicode(), flags));
    return saetze;
}

void Haltung::merken(const QByteArray& satz)
{
    if (satz.size() != satzGroesse)
        return;
    if (lesen32(satz, 0) == typTaste) {
        const quint32 flags = lesen32(satz, 12);
        const quint64 schluessel = (quint64(1) << 48) | (quint64(flags & tasteUnicode) << 32)
                                   | (quint64(lesen16(satz, 8)) << 16) | lesen16(satz, 10);
        if (flags & tasteLos)
            m_gehalten.erase(schluessel);
        else
            m_gehalten[schluessel] = tastenSatz(lesen16(satz, 8), lesen16(satz, 10), flags | tasteLos);
        return;
    }
    const quint32 flags = lesen32(satz, 20);
    for (const quint32 druck : {mausLinksDruck, mausRechtsDruck, mausMitteDruck}) {
        const quint32 los = druck << 1;
        if (flags & druck)
            m_gehalten[druck] = mausSatz(0, 0, 0, los);
        else if (flags & los)
            m_gehalten.erase(druck);
    }
}

std::vector<QByteArray> Haltung::loesen()
{
    std::vector<QByteArray> saetze;
    for (auto& [schluessel, satz] : m_gehalten)
        saetze.push_back(satz);
    m_gehalten.clear();
    return saetze;
}

} // namespace norvana::windowseingabe
