#include "services/platform/ProzessEnde.h"

#include <QCoreApplication>

namespace norvana {

namespace {
class EreignisschleifeBeenden final : public ProzessEnde
{
public:
    void beenden(int exitCode) override { QCoreApplication::exit(exitCode); }
};
} // namespace

std::unique_ptr<ProzessEnde> ProzessEnde::standard()
{
    return std::make_unique<EreignisschleifeBeenden>();
}

} // namespace norvana
