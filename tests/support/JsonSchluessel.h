#pragma once

#include "utils/Json.h"

#include <QStringList>

namespace norvana::test {

// The names of an object's fields in their order: what a request body carries.
inline QStringList jsonSchluessel(const Json& j)
{
    QStringList k;
    for (const auto& [name, wert] : j.items())
        k << json::q(name);
    return k;
}

} // namespace norvana::test
