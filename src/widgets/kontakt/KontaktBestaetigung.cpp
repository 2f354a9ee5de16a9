#include "widgets/kontakt/KontaktBestaetigung.h"

namespace norvana {

KontaktBestaetigung::KontaktBestaetigung(ApiService* api, std::function<void()> nachAenderung, bool nurWennFaellig,
                                         std::optional<QString> code, QWidget* parent)
    : QWidget(parent), m_api(api), m_nachAenderung(std::move(nachAenderung)), m_nurWennFaellig(nurWennFaellig),
      m_code(std::move(code))
{
    setObjectName(QStringLiteral("kontakt-bestaetigung"));
}

void KontaktBestaetigung::bestaetigt()
{
    if (m_nachAenderung)
        m_nachAenderung();
}

} // namespace norvana
