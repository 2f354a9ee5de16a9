#pragma once
// Value types that several tests put into data tables or signal spies, declared once: test
// sources compiled as one unit must not declare the same type twice.

#include "services/platform/AppLebenszyklus.h"
#include "services/platform/Stromquelle.h"
#include "utils/Json.h"
#include "utils/druckkarten/NamensschildSaison.h"

#include <QMetaType>
#include <QString>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(norvana::Json)
Q_DECLARE_METATYPE(norvana::Hauptfensterzustand)
Q_DECLARE_METATYPE(norvana::AkkuZustand)
Q_DECLARE_METATYPE(norvana::NsSaison)
