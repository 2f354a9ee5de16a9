#pragma once

#include "models/tickets/AnliegenKette.h"

#include <QCoroTask>
#include <QWidget>
#include <optional>

namespace norvana {

class AnliegenSchritteService;

// The row of small numbered step circles under a ticket in the list, with
// "reached/all". Shows nothing while there is no chain with steps.
class AnliegenKreise : public QWidget
{
    Q_OBJECT
public:
    // dienst: default the program's chain service.
    AnliegenKreise(qint64 ticketId, std::optional<qint64> kategorieId, double groesse = 10, int abstand = 8,
                   AnliegenSchritteService* dienst = nullptr, QWidget* parent = nullptr);

    // The same row for another ticket.
    void setTicket(qint64 ticketId, std::optional<qint64> kategorieId);
    qint64 ticketId() const { return m_ticketId; }
    const std::optional<AnliegenKette>& kette() const { return m_kette; }

private:
    void _beginnen();
    QCoro::Task<> _laden();
    void _aufbauen();

    qint64 m_ticketId;
    std::optional<qint64> m_kategorieId;
    double m_groesse;
    int m_abstand;
    AnliegenSchritteService* m_dienst;
    std::optional<AnliegenKette> m_kette;
    QWidget* m_inhalt = nullptr;
};

} // namespace norvana
