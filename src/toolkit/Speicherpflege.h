#pragma once

#include <QtGlobal>

class QObject;

namespace norvana::speicherpflege {

// After a heavy screen closes: its deferred deletes, its exit animation and the
// first paint of the screen below are done by then.
inline constexpr qint64 ruheMs = 1000;

// Once schwer (a screen that holds many pictures or long lists) is destroyed,
// the heap's free pages go back to the system ruheMs later; closes within that
// time give one return.
void nachEnde(QObject* schwer);
// The same for something that has just closed.
void bald();

} // namespace norvana::speicherpflege
