#include "utils/FehlerTyp.h"

#include "utils/Stapel.h"

#include <typeinfo>

namespace norvana {

QString fehlerTypName(std::exception_ptr fehler)
{
    QString name;
    try {
        if (!fehler)
            return QStringLiteral("null");
        std::rethrow_exception(fehler);
    } catch (const std::exception& e) {
        name = typName(typeid(e));
    } catch (...) {
        return QStringLiteral("unknown");
    }
    if (name.startsWith(QLatin1String("norvana::")))
        name = name.mid(9);
    return name;
}

} // namespace norvana
