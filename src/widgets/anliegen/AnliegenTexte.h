#pragma once

#include "models/tickets/AnliegenKette.h"
#include "models/tickets/AnliegenWunsch.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace norvana {

class AppLocalizations;

// The texts of the concern views, taken from the catalogue.
QString anliegenSchrittTitel(const AppLocalizations& t, const AnliegenSchritt& schritt);
// "Schritt 2 von 5: …", "Alles erledigt", or empty for a chain without steps.
QString anliegenKetteSatz(const AppLocalizations& t, const AnliegenKette& kette);
QString anliegenAmZugSatz(const AppLocalizations& t, AnliegenWer wer);
QString anliegenSchrittZeit(const AppLocalizations& t, const AnliegenSchritt& schritt);

QString anliegenZeitArtText(const AppLocalizations& t, AnliegenZeitArt art);
// "Bitte kommen Sie mit · Übersetzung, Mich begleiten"
QString anliegenWunschSatz(const AppLocalizations& t, const AnliegenWunsch& wunsch);
// "09:00 – 11:30" for a chosen window, else the time kind's text.
QString anliegenWunschZeit(const AppLocalizations& t, const AnliegenWunsch& wunsch);

// The half-hour steps from von to bis ("HH:MM"), bis included when it falls
// on a step; the single von when bis is not after it.
QStringList anliegenHalbeStunden(const QString& von, const QString& bis);

// "dd.MM.yyyy, HH:mm" in local time; times read with a zone are held in UTC.
QString anliegenZeitpunkt(const QDateTime& zeit);

} // namespace norvana
