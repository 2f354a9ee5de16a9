#pragma once

#include <QCoroTask>
#include <QSet>
#include <QString>

namespace norvana {

// Which prepared routes were already shown ("<appointment id>|<sent at>"),
// kept in the preferences. Storage errors are swallowed: a failed read
// counts as nothing seen, a failed write leaves the list as it was.
class AnreiseWegGesehen
{
public:
    static constexpr int hoechstens = 40;

    static QString eintrag(qint64 terminId, const QString& gesendetAm);

    static QCoro::Task<QSet<QString>> laden();
    // Appends the key (moving it to the end when stored before), keeping the newest 40.
    static QCoro::Task<> merken(QString key);
};

} // namespace norvana
