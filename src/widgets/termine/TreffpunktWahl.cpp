#include "widgets/termine/TreffpunktWahl.h"

namespace norvana {

QCoro::Task<> treffpunktWaehlen(QWidget* kontext, Termin termin, std::function<void()> neuLaden)
{
    Q_UNUSED(kontext);
    Q_UNUSED(termin);
    Q_UNUSED(neuLaden);
    co_return;
}

} // namespace norvana
