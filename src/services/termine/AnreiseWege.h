#pragma once

#include "models/termine/AnreiseWeg.h"

#include <QObject>
#include <QString>
#include <optional>

namespace norvana {

struct Termin;

// The last computed route of one appointment; tells its listeners on every write.
class AnreiseWegEintrag : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    const std::optional<AnreiseWeg>& wert() const { return m_wert; }
    // Counts every write: a route written anew is a new route, even with the same points.
    quint64 fassung() const { return m_fassung; }
    void setzen(std::optional<AnreiseWeg> weg);

signals:
    void geaendert();

private:
    std::optional<AnreiseWeg> m_wert;
    quint64 m_fassung = 0;
};

// The route box writes here and the appointment map reads; kept for the
// process's lifetime only, one entry per appointment key.
class AnreiseWege
{
public:
    // Created empty on first use.
    static AnreiseWegEintrag& fuer(const Termin& termin);
    static AnreiseWegEintrag& fuer(const QString& terminSchluessel);
};

} // namespace norvana
