#include "services/background/AutostartEintrag.h"
#include "services/background/AutostartWindows.h"

namespace norvana {

AutostartEintrag::AutostartEintrag(QString name, QString pfad) : m_name(std::move(name)), m_pfad(std::move(pfad)) {}

AutostartEintrag::~AutostartEintrag() = default;

std::unique_ptr<AutostartEintrag> AutostartEintrag::fuerDiesesSystem(const QString& name, const QString& pfad)
{
    return std::make_unique<AutostartWindows>(name, pfad);
}

} // namespace norvana
