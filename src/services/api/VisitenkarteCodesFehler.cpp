#include "services/api/VisitenkarteCodesFehler.h"

namespace norvana {

namespace {
QString textForm(bool zuViele, const std::optional<QString>& nachricht)
{
    return QStringLiteral("VisitenkarteCodesFehler(zuViele: ") + (zuViele ? QStringLiteral("true") : QStringLiteral("false"))
           + QStringLiteral(", nachricht: ") + nachricht.value_or(QStringLiteral("null")) + QStringLiteral(")");
}
} // namespace

VisitenkarteCodesFehler::VisitenkarteCodesFehler(bool zuViele, std::optional<QString> nachricht)
    : Fehler(textForm(zuViele, nachricht)), m_zuViele(zuViele), m_nachricht(std::move(nachricht))
{
}

const VisitenkarteCodesFehler& VisitenkarteCodesFehler::zuVieleAnfragen()
{
    static const VisitenkarteCodesFehler fehler(true);
    return fehler;
}

} // namespace norvana
