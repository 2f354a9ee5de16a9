#pragma once

#include <QByteArray>

namespace norvana::standin {

// The signature layer (a one-page PDF) set into page seite of the original: every page, its text
// and its other content stay as they are. Empty when qpdf cannot read either or there is no
// such page.
QByteArray auflegen(const QByteArray& original, int seite, const QByteArray& auflage);

} // namespace norvana::standin
