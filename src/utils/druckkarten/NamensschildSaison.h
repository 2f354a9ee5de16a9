#pragma once

#include <QColor>
#include <QDateTime>
#include <QMetaType>
#include <QString>

namespace norvana {

// The season of the printed cards, by calendar month. The order is the index
// of every per-season table.
enum class NsSaison { fruehling, sommer, herbst, winter };

// "fruehling", "sommer", "herbst", "winter": sent to the server as they stand.
QString nsSaisonName(NsSaison s);
// "NsSaison." and the name.
QString nsSaisonText(NsSaison s);
// The German word, the same in every language: file name and print hint.
QString nsSaisonWort(NsSaison s);
// The message key of the season's name in the user's language.
QString nsSaisonSchluessel(NsSaison s);
// The strong colour: header band, title text, the card tab's accents.
QColor nsSaisonFarbe(NsSaison s);

// Callers pass local time.
NsSaison nsSaisonAm(const QDateTime& zeit);

struct NsWechsel
{
    int jahr = 0;
    NsSaison jetzt = NsSaison::winter;
    // The change falls on the first day of this month.
    int monat = 0;
    NsSaison naechste = NsSaison::fruehling;
};

NsWechsel nsWechsel(const QDateTime& zeit);

} // namespace norvana

Q_DECLARE_METATYPE(norvana::NsSaison)
