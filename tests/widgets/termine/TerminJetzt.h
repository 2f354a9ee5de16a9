#pragma once

#include <QDateTime>

namespace norvana::test::termine {

// The fake clock's start that the appointment widget tests count from: Monday 2 March 2026, 10:00.
inline const QDateTime kJetzt(QDate(2026, 3, 2), QTime(10, 0));

} // namespace norvana::test::termine
