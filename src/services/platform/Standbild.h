#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

class QWidget;

namespace norvana {

// The camera for one still picture. The implementation lives with the widgets;
// its standard() is defined there.
class Standbild
{
public:
    virtual ~Standbild() = default;
    static std::unique_ptr<Standbild> standard();

    // One picture the member took and confirmed over kontext (or picked from a
    // file instead), as a JPEG of the quality (0 to 100) in the program's photo
    // folder (FotoAblage); the caller deletes it once it is used. None when
    // there is no picture: no camera, a failure, or the member cancelled.
    virtual QCoro::Task<std::optional<QString>> aufnehmen(QWidget* kontext, int qualitaet) = 0;
};

} // namespace norvana
