#pragma once

#include "utils/Json.h"

#include <QDate>
#include <QString>
#include <optional>

namespace norvana {

// The exemption application inside a task object. Stands in for the full
// application record until the exemption application is built: it reads only
// what the task record and the task list show or decide by.
struct BefreiungAntrag
{
    // The booked hand-in appointment.
    struct Termin
    {
        QDate datum;
        std::optional<QString> zeit;
    };

    std::optional<qint64> jahr;
    std::optional<QString> kasse; // the health insurer's name
    std::optional<Termin> termin;

    // Never none: reads the whole task object.
    static BefreiungAntrag ausJson(const Json& aufgabe);
    QString kasseName() const { return kasse.value_or(QString()); }
};

} // namespace norvana
