#include "utils/Stapel.h"

namespace norvana {

QString typName(const std::type_info& typ)
{
    return QString::fromLatin1(typ.name());
}

QStringList aktuellerStapel(int)
{
    // No symbol reader is linked on Windows; reports go without a stack.
    return {};
}

std::vector<void*> stapelAdressen(int)
{
    return {};
}

QStringList stapelText(const std::vector<void*>&)
{
    return {};
}

} // namespace norvana
