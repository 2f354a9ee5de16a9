#pragma once

#include "services/platform/Stromquelle.h"

#include <QString>

namespace norvana {

// Reads the kernel's power-supply files (/sys/class/power_supply). Offers no
// change stream: the kernel files cannot be watched.
class SysfsStromquelle final : public Stromquelle
{
    Q_OBJECT
public:
    explicit SysfsStromquelle(QString ordner = QStringLiteral("/sys/class/power_supply"));

    QCoro::Task<AkkuZustand> zustand() override;
    QCoro::Task<std::optional<int>> ladestand() override;
    void beobachten() override;

    // The same readings without waiting.
    AkkuZustand zustandJetzt() const;
    std::optional<int> ladestandJetzt() const;

private:
    QStringList akkus() const;
    bool netzteilAngeschlossen() const;
    QString lesen(const QString& geraet, const QString& datei) const;

    QString m_ordner;
};

} // namespace norvana
