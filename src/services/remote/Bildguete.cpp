#include "services/remote/Bildguete.h"

namespace norvana {

const Bildguete& Bildguete::automatik()
{
    static const Bildguete q(QStringLiteral("automatik"), 2500, 30, Abbauvorzug::aufloesungHalten);
    return q;
}

const Bildguete& Bildguete::fluessig()
{
    static const Bildguete q(QStringLiteral("fluessig"), 2000, 30, Abbauvorzug::bildrateHalten);
    return q;
}

const Bildguete& Bildguete::scharf()
{
    static const Bildguete q(QStringLiteral("scharf"), 4000, 15, Abbauvorzug::aufloesungHalten);
    return q;
}

const Bildguete& Bildguete::vonName(const std::optional<QString>& name)
{
    if (name) {
        for (const Bildguete* q : {&automatik(), &fluessig(), &scharf()})
            if (q->name == *name)
                return *q;
    }
    return automatik();
}

} // namespace norvana
