#include "widgets/calls/AnrufDesktop.h"

#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/platform/FensterManager.h"
#include "services/platform/Plattform.h"
#include "utils/Fehler.h"

namespace norvana {

namespace {

const QString tag = QStringLiteral("CALL");
bool g_obenGehalten = false;

LoggerService& log()
{
    return Dienste::hole<LoggerService>();
}

QString jetztFehler()
{
    return fehlerText(std::current_exception());
}

} // namespace

QCoro::Task<> AnrufDesktop::klingelnAn()
{
    FensterManager& fenster = Plattform::hole<FensterManager>();
    if (!g_obenGehalten) {
        try {
            fenster.setImmerOben(true);
            g_obenGehalten = true;
        } catch (...) {
            log().warning(tag, QStringLiteral("AnrufDesktop: nicht oben zu halten: ") + jetztFehler());
        }
    }
    try {
        fenster.zeigen();
    } catch (...) {
        log().warning(tag, QStringLiteral("AnrufDesktop: Fenster nicht sichtbar: ") + jetztFehler());
    }
    try {
        fenster.fokussieren();
    } catch (...) {
        log().debug(tag, QStringLiteral("AnrufDesktop: Fokus verweigert (Windows): ") + jetztFehler());
    }
    co_return;
}

QCoro::Task<> AnrufDesktop::klingelnAus()
{
    if (!g_obenGehalten)
        co_return;
    g_obenGehalten = false;
    try {
        Plattform::hole<FensterManager>().setImmerOben(false);
    } catch (...) {
        log().warning(tag, QStringLiteral("AnrufDesktop: Vordergrund nicht freigegeben: ") + jetztFehler());
    }
}

bool AnrufDesktop::obenGehalten()
{
    return g_obenGehalten;
}

void AnrufDesktop::zuruecksetzen()
{
    g_obenGehalten = false;
}

} // namespace norvana
