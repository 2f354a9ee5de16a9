#include "widgets/welcome/SeasonalBackground.h"
#include "utils/Uhr.h"

#include <QVBoxLayout>

namespace norvana {

SeasonalBackground::SeasonalBackground(QWidget* kind, bool behind, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_behind(behind)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(kind);
}

bool SeasonalBackground::isEasterSeason()
{
    return Uhr::jetzt().date().month() == 4;
}

} // namespace norvana
