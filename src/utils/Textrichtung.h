#pragma once

#include <QString>

namespace norvana::textrichtung {

// Direction marks that code may add; the catalogue holds none.
inline constexpr char16_t rlm = u'\u200f'; // right-to-left mark
inline constexpr char16_t fsi = u'\u2068'; // first strong isolate
inline constexpr char16_t lri = u'\u2066'; // left-to-right isolate
inline constexpr char16_t pdi = u'\u2069'; // pop directional isolate

// True when the first strong character of the text (outside isolates) is right to left.
bool rechtsNachLinks(const QString& text);

// A name or number joined to a translated text: vorne + teil + hinten. Where the
// translated text runs right to left, the inserted part stands in an isolate, so
// a Latin name or a number cannot turn the line, and a line that would begin with
// it begins with a right-to-left mark, because some notification servers take the
// direction from the first strong character and know no isolates. Left-to-right
// texts are joined unchanged.
QString einfuegen(const QString& vorne, const QString& teil, const QString& hinten = {});

// A text the member wrote, shown in a right-to-left window: a phone number in it ("+49 151
// 1234567", "0151 1234567") stands in an isolate, so that its groups keep their order.
QString nummernIsolieren(const QString& text);

} // namespace norvana::textrichtung
