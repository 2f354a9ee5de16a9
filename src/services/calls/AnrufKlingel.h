#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

namespace norvana {

// Hands a waiting call to the native ring screen. Stand-in: on the desktop
// no ring screen is offered (anbieten answers false) and nothing is stored.
class AnrufKlingel
{
public:
    virtual ~AnrufKlingel() = default;

    static std::unique_ptr<AnrufKlingel> standard();

    // true when the ring screen is shown.
    virtual QCoro::Task<bool> anbieten(QString anruferId, QString anrufer, qint64 gespraech, QString angebot,
                                       QString angebotTyp, bool video);
    // Hides the ring screen and forgets the waiting call.
    virtual QCoro::Task<> abraeumen();
    // Forgets the waiting call.
    virtual QCoro::Task<> vergessen();
};

} // namespace norvana
