#pragma once
// Server paths and values that several tests answer or look for.

#include <QString>

namespace norvana::test {

inline const QString kPfadAufgaben = QStringLiteral("/api/mitglied_aufgabe/member.php");
// The ticket list, which the dashboard tests answer.
inline const QString kPfadTickets = QStringLiteral("/api/tickets/list.php");
inline const QString kPfadErneuern = QStringLiteral("/api/auth/refresh.php");
inline const QString kPfadWizard = QStringLiteral("/api/public/wizard/");
// A wizard id as the server hands it out: 16 characters.
inline const QString kWizardId16 = QStringLiteral("abcdefghijklmnop");

} // namespace norvana::test
