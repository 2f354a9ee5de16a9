#pragma once

#include "models/anfrage/HmFolge.h"

#include <QList>
#include <QString>
#include <optional>

namespace norvana {

class AppLocalizations;
struct MitgliedAufgabe;

// The texts that the remedy follow-up cards, status block and screen share;
// stateless, from the request and the catalogue.

// The therapy's name: the catalogue's for the four known areas, else the server's.
QString hmBereichText(const AppLocalizations& t, const HmFolge& folge);
QString hmKopfText(const AppLocalizations& t, const HmFolge& folge);
std::optional<int> hmFrageNummer(const QString& code);
QString hmFrageText(const AppLocalizations& t, const HmFolge& folge, const QString& code);
// Only for a finished request.
std::optional<QString> hmErgebnisSatz(const AppLocalizations& t, const MitgliedAufgabe& aufgabe);
// The closing sentence of an ended request.
std::optional<QString> hmEndeSatz(const AppLocalizations& t, const MitgliedAufgabe& aufgabe);
// 1 … 6 their day, every other number Sunday.
QString hmWochentag(const AppLocalizations& t, int n);
QString hmTerminZeitText(const AppLocalizations& t, const HmTermin& termin);
std::optional<QString> hmZeitSatz(const AppLocalizations& t, const QList<Dienstfenster>& fenster);
// The error line of a refused upload; none for no code and the stale ones.
std::optional<QString> hmRezeptFehlerText(const AppLocalizations& t, const std::optional<QString>& code, int limitMb);
// The status block has something to tell.
bool hmStandZeigt(const MitgliedAufgabe& aufgabe);

} // namespace norvana
