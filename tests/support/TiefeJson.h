#pragma once

#include <QByteArray>

namespace norvana::test {

// JSON nested far deeper than any reader may recurse, between anfang and ende.
inline QByteArray tief(const QByteArray& anfang, const QByteArray& ende)
{
    return anfang + QByteArray(100000, '[') + QByteArray(100000, ']') + ende;
}

} // namespace norvana::test
