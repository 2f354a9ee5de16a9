#pragma once

#include "models/anfrage/Anfrageart.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

namespace norvana {

class AnfrageSteuerung;

// The request screens that show now, the newest last: the dashboard and the calendar ask
// which request of a kind is open, so that no second screen of a kind opens. One in the
// registry (Dienste); a controller counts while a screen shows it.
class OffeneAnfragen : public QObject
{
    Q_OBJECT
public:
    static std::unique_ptr<OffeneAnfragen> standard();

    // The task whose request of this kind is open now (the newest one when
    // several are), or none.
    std::optional<qint64> aufgabe(Anfrageart art) const;

    void eintragen(AnfrageSteuerung* steuerung);
    void austragen(AnfrageSteuerung* steuerung);

private:
    QList<QPointer<AnfrageSteuerung>> m_offene;
};

} // namespace norvana
