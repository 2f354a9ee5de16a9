#pragma once

#include <QString>

namespace norvana {

// A text from the server on its way to the screen: cut to a length a label
// can hold (the server may send megabytes), the whole text scrubbed into the
// log under tag.
//
//   m_fehler->setText(serverMeldungZeigen(*meldung, QStringLiteral("LOGIN")));
QString serverMeldungZeigen(const QString& text, const QString& tag);

// The cut alone: at most maxZeichen characters, " …" included.
QString serverMeldungKuerzen(const QString& text);

inline constexpr int serverMeldungMaxZeichen = 300;

} // namespace norvana
