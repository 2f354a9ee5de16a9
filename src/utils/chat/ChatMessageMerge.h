#pragma once

#include "utils/Json.h"

#include <QList>

namespace norvana {

// The list to show after a history load: the loaded list decides which
// messages exist and in which order; a shown message with the same "id"
// (compared unconverted: 5 and "5" differ) takes every loaded key and keeps
// the keys only the window put into it.
QList<Json> chatNachrichtenZusammenfuehren(const QList<Json>& angezeigt, const QList<Json>& geladen);

} // namespace norvana
