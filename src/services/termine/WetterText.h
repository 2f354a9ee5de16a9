#pragma once

#include "models/termine/WetterLage.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace norvana {

class AppLocalizations;

// What the weather card says, as pure functions of the records and of the
// time passed in (the card passes the local time at which it was built).

// The word for a WMO weather code; an absent code counts as 3 (overcast).
QString wetterZustand(const AppLocalizations& t, std::optional<int> code, bool tag);
// The nearest whole degree with "°", a true minus sign for negatives; "–" when absent.
QString wetterGrad(std::optional<double> temperatur);
// The daylight flag; without one, day from 07:00 to 16:59.
bool wetterIstTag(std::optional<bool> tag, const QDateTime& zeit);
// From 18:00 on, the card looks at tomorrow.
bool wetterAbend(const QDateTime& zeit);
// The hours of the hour strip: in the evening tomorrow's odd hours from 07:00,
// else every second entry from the first; at most n.
QList<WetterStunde> wetterStundenZeile(const WetterLage& lage, const QDateTime& jetzt, int n);
// It rains from 0.1 mm or from 50 per cent on.
bool _regnet(const WetterStunde& stunde);
// One or two sentences about the rest of today (or tomorrow in the evening);
// times by the locale's hour-and-minute pattern. None when there is nothing to say.
std::optional<QString> wetterSatz(const AppLocalizations& t, const WetterLage& lage, const QDateTime& jetzt,
                                  const QString& locale);
// The name of a warning group; the groups compare exactly.
QString wetterWarnName(const AppLocalizations& t, const QString& gruppe);

} // namespace norvana
