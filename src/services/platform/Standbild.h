#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

namespace norvana {

// The camera for one still picture. The implementation lives with the widgets;
// its standard() is defined there.
class Standbild
{
public:
    virtual ~Standbild() = default;
    static std::unique_ptr<Standbild> standard();

    // Takes one picture (JPEG quality 0 to 100) into a file of its own and
    // answers its path; none when there is no camera, it failed or the member
    // cancelled.
    virtual QCoro::Task<std::optional<QString>> aufnehmen(int qualitaet) = 0;
};

} // namespace norvana
