#pragma once

#include "models/account/BeitragStand.h"

#include <QString>
#include <QStringList>

namespace norvana {

class AppLocalizations;

// The locale every fee text formats with: "de", "pt_BR".
QString beitragSprache(const AppLocalizations& t);
// 25,00 € in German, €25.00 in English: the language's currency pattern.
QString beitragEuro(const AppLocalizations& t, double betrag);
// "März 2025" ("yMMMM") or "März" ("MMMM").
QString beitragMonat(const AppLocalizations& t, const BeitragMonat& monat, bool mitJahr = true);
// "März 2025" abbreviated ("yMMM").
QString beitragMonatKurz(const AppLocalizations& t, const BeitragMonat& monat);
// One month, two joined, or the first and the last of three and more.
QString beitragMonateText(const AppLocalizations& t, const QList<BeitragMonat>& monate);
// The known channels once each, in the order app, SMS, mail.
QString beitragWegeText(const AppLocalizations& t, const QStringList& wege);
// "Erinnert am 1.3. und 14.3. · SMS"; the list is not empty.
QString beitragErinnertText(const AppLocalizations& t, const QList<BeitragErinnerung>& erinnerungen);
// The amount to paste into a banking form: "1234,50" in every language.
QString beitragKopierBetrag(double betrag);

} // namespace norvana
