#pragma once
// Value types of no header of ours that several tests put into data tables or signal spies,
// declared once. A grouped program's unit includes this first (TestGruppe.h), so no source of
// any batch can use the type before its declaration, whichever sources share the batch. Our own
// types are declared beside them, in their headers, never in a test.

#include <QMetaType>
#include <QString>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QString>)
