#pragma once

#include "services/remote_input/InputInjector.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace norvana {

// The records the Windows injector hands to SendInput, built without Windows:
// the platform's 40-byte INPUT layout (64-bit), little-endian, zeroed, time
// stamp and extra information always zero.
namespace windowseingabe {

constexpr int satzGroesse = 40;

constexpr quint32 typMaus = 0;
constexpr quint32 typTaste = 1;

constexpr quint32 mausBewegt = 1;
constexpr quint32 mausLinksDruck = 2;
constexpr quint32 mausLinksLos = 4;
constexpr quint32 mausRechtsDruck = 8;
constexpr quint32 mausRechtsLos = 16;
constexpr quint32 mausMitteDruck = 32;
constexpr quint32 mausMitteLos = 64;
constexpr quint32 mausRad = 2048;
constexpr quint32 mausRadQuer = 4096;
constexpr quint32 mausDesktop = 16384;
constexpr quint32 mausAbsolut = 32768;

constexpr quint32 tasteLos = 2;
constexpr quint32 tasteUnicode = 4;

QByteArray mausSatz(qint32 dx, qint32 dy, quint32 daten, quint32 flags);
QByteArray tastenSatz(quint16 vk, quint16 scan, quint32 flags);

// HID usage (keyboard page) to virtual-key code; built once on first use.
const QHash<int, quint16>& hidToVk();

std::vector<QByteArray> bewegung(double x, double y, const Zielbereich& ziel);
std::vector<QByteArray> knopf(int button, bool down);
std::vector<QByteArray> rad(double dx, double dy);
std::vector<QByteArray> taste(const std::optional<QString>& ch, bool down, int hid);

// Remembers which keys and buttons the sent records hold down, so that they
// can be let go when the session ends.
class Haltung
{
public:
    void merken(const QByteArray& satz);
    // The release records for everything still held; forgets them.
    std::vector<QByteArray> loesen();
    bool leer() const { return m_gehalten.empty(); }

private:
    std::map<quint64, QByteArray> m_gehalten;
};

} // namespace windowseingabe
} // namespace norvana
