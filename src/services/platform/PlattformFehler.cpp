#include "services/platform/PlattformFehler.h"

namespace norvana {

PlattformFehler::PlattformFehler(QString code, std::optional<QString> nachricht, QVariant details,
                                 std::optional<QString> nativerStapel)
    : Fehler(QStringLiteral("PlatformException(%1, %2)").arg(code, nachricht.value_or(QString()))),
      m_code(std::move(code)),
      m_nachricht(std::move(nachricht)),
      m_details(std::move(details)),
      m_nativerStapel(std::move(nativerStapel))
{
}

} // namespace norvana
