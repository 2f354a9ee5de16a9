#pragma once
// Value types of no header of ours that several tests put into data tables or signal spies,
// declared once: test sources compiled as one unit must not declare the same type twice. Our
// own types are declared beside them, in their headers.

#include <QMetaType>
#include <QString>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QString>)
