#pragma once

#include <QCoroTask>
#include <QString>

namespace norvana {

// The bridge to a native call window that stays visible over other
// applications (mobile builds). The desktop has none: every operation
// completes at once, with false where it answers.
class AnrufVordergrund
{
public:
    // May the call window show over other applications.
    static QCoro::Task<bool> systemfensterErlaubt();
    // Opens the system setting of that permission; false when that failed.
    static QCoro::Task<bool> systemfensterEinstellung();
    // The running call's values for a shown window.
    static QCoro::Task<> systemfensterStand(QString eigeneSpur, QString fernSpur, int guete, qint64 startMs);
    static QCoro::Task<> zeigen(bool video, QString titel, QString auflegen, QString videoTitel, QString bildWechseln,
                                qint64 startMs, int guete, QString fernSpur, QString eigeneSpur);
    static QCoro::Task<> verbergen();
};

} // namespace norvana
