#include "services/platform/SysfsStromquelle.h"
#include "utils/Fehler.h"

#include <QDir>
#include <QFile>

namespace norvana {

SysfsStromquelle::SysfsStromquelle(QString ordner) : m_ordner(std::move(ordner)) {}

QString SysfsStromquelle::lesen(const QString& geraet, const QString& datei) const
{
    QFile f(m_ordner + QLatin1Char('/') + geraet + QLatin1Char('/') + datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.read(256)).trimmed();
}

QStringList SysfsStromquelle::akkus() const
{
    QStringList ergebnis;
    const auto geraete = QDir(m_ordner).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& g : geraete) {
        // Peripheral batteries (mice, headsets) report scope "Device".
        if (lesen(g, QStringLiteral("type")) == QLatin1String("Battery")
            && lesen(g, QStringLiteral("scope")) != QLatin1String("Device")
            && lesen(g, QStringLiteral("present")) != QLatin1String("0"))
            ergebnis << g;
    }
    return ergebnis;
}

bool SysfsStromquelle::netzteilAngeschlossen() const
{
    const auto geraete = QDir(m_ordner).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& g : geraete) {
        const QString typ = lesen(g, QStringLiteral("type"));
        if ((typ == QLatin1String("Mains") || typ == QLatin1String("USB"))
            && lesen(g, QStringLiteral("online")) == QLatin1String("1"))
            return true;
    }
    return false;
}

AkkuZustand SysfsStromquelle::zustandJetzt() const
{
    const QStringList liste = akkus();
    if (liste.isEmpty())
        return AkkuZustand::unbekannt;
    const QString status = lesen(liste.first(), QStringLiteral("status"));
    if (status == QLatin1String("Charging"))
        return AkkuZustand::laedt;
    if (status == QLatin1String("Discharging"))
        return AkkuZustand::entlaedt;
    if (status == QLatin1String("Full"))
        return AkkuZustand::voll;
    if (status == QLatin1String("Not charging"))
        return netzteilAngeschlossen() ? AkkuZustand::angeschlossenNichtLadend : AkkuZustand::entlaedt;
    return AkkuZustand::unbekannt;
}

std::optional<int> SysfsStromquelle::ladestandJetzt() const
{
    const QStringList liste = akkus();
    if (liste.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int wert = lesen(liste.first(), QStringLiteral("capacity")).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return wert;
}

QCoro::Task<AkkuZustand> SysfsStromquelle::zustand()
{
    co_return zustandJetzt();
}

QCoro::Task<std::optional<int>> SysfsStromquelle::ladestand()
{
    co_return ladestandJetzt();
}

void SysfsStromquelle::beobachten()
{
    throw Fehler(QStringLiteral("power-supply files offer no change stream"));
}

} // namespace norvana
