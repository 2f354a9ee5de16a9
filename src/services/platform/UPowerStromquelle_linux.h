#pragma once

#include "services/platform/Stromquelle.h"
#include "services/platform/SysfsStromquelle.h"

#include <QVariant>

namespace norvana {

// UPower's display device over the system bus; falls back to the kernel's
// power-supply files wherever UPower does not answer.
class UPowerStromquelle final : public Stromquelle
{
    Q_OBJECT
public:
    UPowerStromquelle();

    QCoro::Task<AkkuZustand> zustand() override;
    QCoro::Task<std::optional<int>> ladestand() override;
    void beobachten() override;

    static AkkuZustand ausUPower(uint state);

private slots:
    // Old-style slot: QDBusConnection::connect only takes slot names.
    void eigenschaftenGeaendert(const QString& schnittstelle, const QVariantMap& geaendert, const QStringList& ungueltig);

private:
    QCoro::Task<std::optional<QVariant>> eigenschaft(QString name);

    SysfsStromquelle m_ersatz;
    bool m_beobachtet = false;
};

} // namespace norvana
