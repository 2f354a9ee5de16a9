#pragma once

#include "models/anfrage/RadAnfrage.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace norvana {

class AppLocalizations;
struct MitgliedAufgabe;

// The texts and orders that the radiology cards, status block and screen
// show; stateless, from the task, the time and the catalogue.

// The examination's name; an unknown code as it is, none as the empty text.
QString radUntersuchungArt(const AppLocalizations& t, const std::optional<QString>& code);
// The examination with the body region in brackets, when there is one.
QString radUntersuchungMitRegion(const AppLocalizations& t, const RadAnfrage& anfrage);
QString radFrageText(const AppLocalizations& t, const QString& code);
// begleitung: the answer to f2 (accompaniment wanted).
int radFrageNummer(const QString& code, std::optional<bool> begleitung);
// 1 … 6 their day, every other number Sunday.
QString radWochentag(const AppLocalizations& t, int n);
// When staff can come along, or (anfrage) for which times the practices are asked.
std::optional<QString> radZeitSatz(const AppLocalizations& t, const QList<Dienstfenster>& fenster,
                                   bool anfrage = false);
// Weekday, date and time of an appointment; the time may be missing.
QString radTerminZeitText(const AppLocalizations& t, const QDate& tag, const std::optional<QString>& uhrzeit);
std::optional<QString> radZaehlerSatz(const AppLocalizations& t, const RadZaehler& zaehler, const QDateTime& jetzt,
                                      const QString& art);
// Why a task ended without an appointment, or none.
std::optional<QString> radEndeSatz(const AppLocalizations& t, const MitgliedAufgabe& aufgabe);

// Practices by rank, server order within a rank. Limited (the card) puts
// refusals before the waiting ones; otherwise only the appointment leads.
QList<RadPraxis> radOrdnen(const QList<RadPraxis>& praxen, bool begrenzt);

} // namespace norvana
