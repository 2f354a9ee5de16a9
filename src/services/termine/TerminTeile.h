#pragma once

#include "utils/Kalendertage.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace norvana {

class AppLocalizations;
struct Termin;
struct TerminErinnerung;

// The shared rules and texts of the appointment, check-in and travel views.
// The views take the current time from terminJetzt() once and hand it down;
// nothing here reads the clock apart from terminJetzt itself.

// The clock of the appointment views: the house clock (Uhr), so that tests
// drive it with their fake clock.
extern const std::function<QDateTime()> terminUhr;
QDateTime terminJetzt();

// Minutes from von to bis, rounded up: 1..60 s give 1, 61 s give 2, 0 to
// -59 s give 0 (whole seconds, truncated towards zero).
qint64 minutenBis(const QDateTime& von, const QDateTime& bis);
// "HH:mm", 24-hour clock, in every locale.
QString uhrzeit(const QDateTime& zeit);
// Start " – " end.
QString zeitspanne(const Termin& termin);
// Full weekday, day and full month name in the app's locale ("MMMMEEEEd").
QString datumLang(const AppLocalizations& t, const QDateTime& tag);
// "Heute", "Morgen · <date>", else the long date with a capital.
QString tagUeberschrift(const AppLocalizations& t, const QDateTime& tag, const QDateTime& jetzt);
// The same-day countdown; none on any other day.
std::optional<QString> bisZumTermin(const AppLocalizations& t, const Termin& termin, const QDateTime& jetzt);

bool terminOffen(const Termin& termin, const QDateTime& jetzt);
bool treffpunktFrageZeigen(const Termin& termin, const QDateTime& jetzt);
bool treffenHeuteNochVor(const Termin& termin, const QDateTime& jetzt);

// The word of a meeting kind, with a small letter; 5 and every unknown number
// give "another place".
QString treffpunktOption(const AppLocalizations& t, int nummer);
struct TreffpunktWorte
{
    std::optional<QString> detail;
    QString ort; // may be empty
};
TreffpunktWorte treffpunktWorte(const AppLocalizations& t, const Termin& termin);
// stage · date ("MEd"), time · channels; hyphens in the channels do not break.
QString erinnerungZeile(const AppLocalizations& t, const TerminErinnerung& erinnerung);

} // namespace norvana
