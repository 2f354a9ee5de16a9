#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace norvana::test {

// Walks the accessibility tree of a window as a screen reader does: every control
// that takes focus and can be seen has a name, and the name is a text of the
// window's language (the catalogue's, placeholders filled in), a number or a
// proper name, never a text of another language. One line per fault; the
// language is the current catalogue's unless given.
QStringList namensFehler(QWidget* fenster, const QString& sprache = {});

// For QVERIFY: true without a fault; the faults go to the test's log.
bool allesBenannt(QWidget* fenster, const QString& sprache = {});

} // namespace norvana::test
