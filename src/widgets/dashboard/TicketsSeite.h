#pragma once

#include "services/tickets/AnliegenBereiche.h"
#include "models/tickets/Ticket.h"
#include "widgets/dashboard/TicketListe.h"

#include <QColor>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

namespace norvana {

class AppLocalizations;
class MitgliedSitzung;

// Page 3 of the dashboard: the member's tickets in three areas with an area
// chooser, your-turn tickets first. It draws the dashboard state and hands
// every choice back to it.
class TicketsSeite : public QWidget
{
    Q_OBJECT
public:
    // oeffnen: a tap on a ticket card (the details); none: the cards take no tap.
    explicit TicketsSeite(MitgliedSitzung* zustand, std::function<void(const Ticket&)> oeffnen = {},
                          QWidget* parent = nullptr);

    static AnliegenBereich bereichVon(const Ticket& ticket);
    static QString bereichName(AnliegenBereich bereich);
    // The area's tickets in list order; in progress, your-turn tickets first.
    static QList<Ticket> imBereich(const QList<Ticket>& tickets, AnliegenBereich bereich);
    static QList<TicketEintrag> eintraege(const QList<Ticket>& tickets, AnliegenBereich bereich,
                                          const AppLocalizations& texte);
    // 05.03.2025, from the date-time's own calendar fields.
    static QString _formatTicketDate(const QDateTime& zeit);
    static QString _getTicketStatusLabel(const QString& status, const AppLocalizations& texte);
    static QColor _getStatusColor(const QString& status);
    static QString prioritaetText(const QString& priority);
    static QColor _getPriorityColor(const QString& priority);

private:
    QWidget* _buildBereichWahl(const AppLocalizations& texte);
    QWidget* _buildTicketsList(const AppLocalizations& texte);
    QWidget* _buildTicketsEmptyState(const AppLocalizations& texte);
    // The failed load with its retry.
    QWidget* _buildTicketsError(const AppLocalizations& texte);

    MitgliedSitzung* m_zustand;
    std::function<void(const Ticket&)> m_oeffnen;
};

} // namespace norvana
