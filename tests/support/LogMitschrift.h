#pragma once

#include <QStringList>

namespace norvana::test {

// The app logger's entries made while it lives, as "[I] [ENERGIE] message".
class LogMitschrift
{
public:
    LogMitschrift();
    ~LogMitschrift();

    QStringList zeilen() const;

private:
    qsizetype m_anfang = 0;
};

} // namespace norvana::test
