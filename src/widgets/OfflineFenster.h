#pragma once

#include "toolkit/Huelle.h"

namespace norvana {

// The offline window over every route while the server cannot be reached; filled in with the offline watcher.
class OfflineFenster : public Huelle
{
    Q_OBJECT
public:
    explicit OfflineFenster(QWidget* kind, QWidget* parent = nullptr);
};

} // namespace norvana
