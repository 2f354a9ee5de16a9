#pragma once

#include "services/platform/InstallerUebergabe.h"
#include "utils/Fehler.h"

#include <QList>
#include <optional>

namespace norvana::test {

// Records every hand-off instead of starting anything.
class FakeInstallerUebergabe final : public InstallerUebergabe
{
public:
    struct Start
    {
        QString installer;
        QStringList argumente;
    };

    QString downloadOrdner() override
    {
        if (ordner.isEmpty())
            throw Fehler(QStringLiteral("No temporary folder"));
        return ordner;
    }
    QString systemTempOrdner() override { return systemOrdner; }
    bool kannInstallieren() const override { return kann; }
    void starten(const QString& installer, const QStringList& argumente) override
    {
        starts << Start{installer, argumente};
        if (startFehler)
            throw Fehler(*startFehler);
    }

    QString ordner;
    QString systemOrdner = QStringLiteral("C:\\Temp");
    bool kann = true;
    std::optional<QString> startFehler;
    QList<Start> starts;
};

} // namespace norvana::test
