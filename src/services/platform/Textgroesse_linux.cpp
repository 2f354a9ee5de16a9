#include "services/platform/Textgroesse.h"

#ifdef NORVANA_HAVE_QTDBUS
#include "services/platform/PortalTextgroesse_linux.h"
#endif

namespace norvana {

namespace {
// Without D-Bus no desktop setting can be read: 100 %.
class FesteTextgroesse final : public Textgroesse
{
public:
    void beobachten() override {}
};
} // namespace

std::unique_ptr<Textgroesse> Textgroesse::standard()
{
#ifdef NORVANA_HAVE_QTDBUS
    return std::make_unique<PortalTextgroesse>();
#else
    return std::make_unique<FesteTextgroesse>();
#endif
}

} // namespace norvana
