#pragma once

#include <QString>

namespace norvana {

// What the member chose on the native ring screen.
struct KlingelEntscheidung {
    QString aktion;
    qint64 gespraech = 0;

    bool istAblehnen() const { return aktion == QLatin1String("ablehnen"); }
};

} // namespace norvana
