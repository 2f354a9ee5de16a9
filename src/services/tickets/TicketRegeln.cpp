#include "services/tickets/TicketRegeln.h"

#include "l10n/AppLocalizations.h"
#include "utils/FarbRolle.h"

namespace norvana {

namespace {

QColor rolle(QColor AppColors::*r)
{
    return FarbRolle(r).farbe();
}

} // namespace

QString ticketStatusText(const QString& s, const AppLocalizations& t)
{
    if (s == QLatin1String("open"))
        return t.ticketStatusOpen();
    if (s == QLatin1String("in_progress"))
        return t.ticketStatusInProgress();
    if (s == QLatin1String("waiting_member"))
        return t.ticketStatusWaitingMember();
    if (s == QLatin1String("waiting_staff"))
        return t.ticketStatusWaitingStaff();
    if (s == QLatin1String("waiting_authority"))
        return t.ticketStatusWaitingAuthority();
    if (s == QLatin1String("waiting_documents"))
        return t.ticketStatusWaitingDocuments();
    if (s == QLatin1String("done"))
        return t.ticketStatusDone();
    return s;
}

QColor ticketStatusFarbe(const QString& s)
{
    if (s == QLatin1String("open"))
        return rolle(&AppColors::info);
    if (s == QLatin1String("in_progress"))
        return QColor::fromRgba(0xFF9C27B0);
    if (s == QLatin1String("waiting_member") || s == QLatin1String("waiting_documents"))
        return rolle(&AppColors::warning);
    if (s == QLatin1String("waiting_staff"))
        return QColor::fromRgba(0xFF009688);
    if (s == QLatin1String("waiting_authority"))
        return QColor::fromRgba(0xFF3F51B5);
    if (s == QLatin1String("done"))
        return rolle(&AppColors::success);
    return rolle(&AppColors::textSecondary);
}

QString ticketPrioritaetText(const QString& p, const AppLocalizations& t)
{
    if (p == QLatin1String("high"))
        return t.ticketPriorityHigh();
    if (p == QLatin1String("medium"))
        return t.ticketPriorityMedium();
    if (p == QLatin1String("low"))
        return t.ticketPriorityLow();
    return p;
}

QColor ticketPrioritaetFarbe(const QString& p)
{
    if (p == QLatin1String("high"))
        return rolle(&AppColors::error);
    if (p == QLatin1String("medium"))
        return rolle(&AppColors::warning);
    if (p == QLatin1String("low"))
        return rolle(&AppColors::success);
    return rolle(&AppColors::textSecondary);
}

bool ticketRolleIstPersonal(const QString& r)
{
    return r == QLatin1String("vorsitzer") || r == QLatin1String("schatzmeister") || r == QLatin1String("kassierer")
           || r == QLatin1String("mitgliedergrunder");
}

} // namespace norvana
