#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <array>

namespace norvana {

class AppLocalizations;

// The member's ready-made chat replies; the declared order breaks ties.
enum class SchnellantwortMitglied { ja, nein, danke, nichtVerstanden, bitteAnrufen };

inline constexpr std::array<SchnellantwortMitglied, 5> alleSchnellantwortenMitglied{
    SchnellantwortMitglied::ja, SchnellantwortMitglied::nein, SchnellantwortMitglied::danke,
    SchnellantwortMitglied::nichtVerstanden, SchnellantwortMitglied::bitteAnrufen};

// "danke": the key in the stored usage table.
QString schnellantwortName(SchnellantwortMitglied a);
// "SchnellantwortMitglied.danke".
QString schnellantwortTextform(SchnellantwortMitglied a);
QString schnellantwortText(SchnellantwortMitglied a, const AppLocalizations& l10n);

// The chip label: blanks folded, at most 30 characters, cut at a late blank with "…".
QString schnellantwortMitgliedKurz(const QString& text);
// The input with the reply after one blank; the reply alone when the input is blank.
QString schnellantwortMitgliedEingefuegt(const QString& eingabe, const QString& antwort);

} // namespace norvana

Q_DECLARE_METATYPE(norvana::SchnellantwortMitglied)
