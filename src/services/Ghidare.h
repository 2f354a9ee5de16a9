#pragma once

#include <QObject>
#include <memory>

namespace norvana {

// A notifier without state that the arrival box listens to; it never notifies.
class Ghidare : public QObject
{
    Q_OBJECT
public:
    static std::unique_ptr<Ghidare> standard() { return std::make_unique<Ghidare>(); }

signals:
    void geaendert();
};

} // namespace norvana
