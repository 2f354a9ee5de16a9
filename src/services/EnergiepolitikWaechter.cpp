#include "services/EnergiepolitikWaechter.h"

namespace norvana {

EnergiepolitikWaechter& EnergiepolitikWaechter::instance()
{
    static EnergiepolitikWaechter dienst;
    return dienst;
}

QCoro::Task<> EnergiepolitikWaechter::starten()
{
    co_return; // filled in with the energy policy
}

} // namespace norvana
