#pragma once

#include "services/platform/rtc/MedienStrom.h"

#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <memory>

namespace norvana {

// Turns the first video track of a stream into pictures for a view. Frames
// are converted off the user-interface thread; bildBereit arrives on it.
class VideoDarsteller : public QObject
{
    Q_OBJECT
public:
    ~VideoDarsteller() override = default;

    virtual QCoro::Task<void> initialisieren() = 0;
    // None detaches. The stream stays its owner's.
    virtual void quelleSetzen(std::shared_ptr<MedienStrom> strom) = 0;
    virtual std::shared_ptr<MedienStrom> quelle() const = 0;
    // The last picture; null before the first one.
    virtual QImage bild() const = 0;
    // Detaches and releases; may throw Fehler.
    virtual void freigeben() = 0;

signals:
    void bildBereit(const QImage& bild);
};

} // namespace norvana
