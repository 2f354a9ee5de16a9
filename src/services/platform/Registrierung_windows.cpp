#include "services/platform/Registrierung.h"

#include <QSettings>

namespace norvana {

namespace {
// The 64-bit view, also from a 32-bit build.
class WindowsRegistrierung final : public Registrierung
{
public:
    QVariant wert(Bereich bereich, const QString& schluessel, const QString& name) const override
    {
        const QString wurzel = bereich == Bereich::lokaleMaschine ? QStringLiteral("HKEY_LOCAL_MACHINE\\")
                                                                  : QStringLiteral("HKEY_CURRENT_USER\\");
        QSettings reg(wurzel + schluessel, QSettings::Registry64Format);
        return reg.value(name);
    }
};
} // namespace

std::unique_ptr<Registrierung> Registrierung::standard()
{
    return std::make_unique<WindowsRegistrierung>();
}

} // namespace norvana
