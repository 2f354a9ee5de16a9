#pragma once

#include <QString>
#include <QStringView>
#include <initializer_list>

namespace norvana {

// Which case a select message shows for a value.
class Auswahlregel
{
public:
    // Index of the case equal to the value, else of the case equal to the
    // part after the value's last full stop ("Stufe.2" -> "2"), else -1 for "other".
    static int fall(const QString& value, std::initializer_list<QStringView> cases);
};

} // namespace norvana
