#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace norvana::test {

// Resident memory of this process in KiB (client and server both live here); -1 when unknown.
inline qint64 speicherKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmRSS:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace norvana::test
