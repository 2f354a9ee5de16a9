#include "services/platform/Akku.h"

#include <QDir>
#include <QFile>

namespace norvana {

namespace {

// The kernel's power-supply files: the first supply of type "Battery".
class LinuxAkku final : public Akku
{
public:
    QCoro::Task<int> ladestand() override
    {
        const QString ordner = batterie();
        if (ordner.isEmpty())
            co_return -1;
        bool ok = false;
        const int wert = lies(ordner + QStringLiteral("/capacity")).toInt(&ok);
        co_return ok ? wert : -1;
    }

    QCoro::Task<Zustand> zustand() override
    {
        const QString ordner = batterie();
        if (ordner.isEmpty())
            co_return Zustand::unknown;
        const QString s = lies(ordner + QStringLiteral("/status"));
        if (s == QLatin1String("Full"))
            co_return Zustand::full;
        if (s == QLatin1String("Charging"))
            co_return Zustand::charging;
        if (s == QLatin1String("Not charging"))
            co_return Zustand::connectedNotCharging;
        if (s == QLatin1String("Discharging"))
            co_return Zustand::discharging;
        co_return Zustand::unknown;
    }

private:
    static QString lies(const QString& pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
    }

    static QString batterie()
    {
        const QString wurzel = QStringLiteral("/sys/class/power_supply");
        for (const QString& name : QDir(wurzel).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString ordner = wurzel + QLatin1Char('/') + name;
            if (lies(ordner + QStringLiteral("/type")) == QLatin1String("Battery"))
                return ordner;
        }
        return {};
    }
};

} // namespace

std::unique_ptr<Akku> Akku::standard()
{
    return std::make_unique<LinuxAkku>();
}

} // namespace norvana
