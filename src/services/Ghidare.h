#pragma once

#include <QObject>

namespace norvana {

// A notifier without state that the arrival box listens to; it never notifies.
class Ghidare : public QObject
{
    Q_OBJECT
public:
    static Ghidare& instanz();

signals:
    void geaendert();

private:
    Ghidare() = default;
};

} // namespace norvana
