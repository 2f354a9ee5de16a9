#pragma once

#include "utils/Json.h"

#include <QByteArray>
#include <QtGlobal>

namespace norvana::test {

// A test's JSON literal; one that does not parse is a broken test, not a failing one.
inline Json objekt(const QByteArray& text)
{
    const auto j = json::parsen(text);
    if (!j)
        qFatal("test JSON does not parse: %s", text.constData());
    return *j;
}

} // namespace norvana::test
