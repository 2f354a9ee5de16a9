#include "services/platform/Registrierung.h"

namespace norvana {

namespace {
class KeineRegistrierung final : public Registrierung
{
public:
    QVariant wert(Bereich, const QString&, const QString&) const override { return {}; }
};
} // namespace

std::unique_ptr<Registrierung> Registrierung::standard()
{
    return std::make_unique<KeineRegistrierung>();
}

} // namespace norvana
