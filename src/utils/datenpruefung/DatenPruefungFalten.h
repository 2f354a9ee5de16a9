#pragma once

#include <QString>
#include <QStringView>

namespace norvana {

// The data check's search form of a text: lower-cased, combining accents
// dropped and the common Latin, Greek and Cyrillic letters with accents
// folded to their base ("ß" to "ss", "ς" to "σ"). Deliberately not a Unicode
// normalisation: the fold table is what members' typing is matched against.
QString datenPruefungFalten(QStringView text);

// True when the folded text, or any of its words, starts with the folded
// query. Words are split at white space, hyphens, slashes, parentheses,
// commas and full stops.
bool datenPruefungTextPasst(QStringView text, QStringView gefalteteSuche);

// Whether the text holds a letter of a right-to-left script (Hebrew, Arabic
// and their presentation forms).
bool hatRtlSchrift(QStringView text);

} // namespace norvana
