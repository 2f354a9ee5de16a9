#pragma once

#include <QColor>
#include <QString>

namespace norvana {

class AppLocalizations;

// Label and colour of a ticket's status and priority, the same on the
// dashboard's list and on the details page. Unknown values show as they
// come, in the secondary text colour. Colours are those of the theme now.
QString ticketStatusText(const QString& status, const AppLocalizations& texte);
QColor ticketStatusFarbe(const QString& status);
QString ticketPrioritaetText(const QString& priority, const AppLocalizations& texte);
QColor ticketPrioritaetFarbe(const QString& priority);

// Whether a comment's author role is one of the association's staff roles
// (exact, lower case); every other comment is the member's.
bool ticketRolleIstPersonal(const QString& rolle);

} // namespace norvana
