#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace norvana::bench {

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"); 0 where there is none.
inline long statusKb(const char* feld)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith(feld))
            return zeile.mid(qstrlen(feld)).trimmed().split(' ').value(0).toLong();
    return 0;
}

} // namespace norvana::bench
