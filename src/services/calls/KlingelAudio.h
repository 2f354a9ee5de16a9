#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace norvana {

// Audio back end of the ring tones.
class KlingelAudio : public QObject
{
    Q_OBJECT
public:
    // Names the app for the audio back end and prepares ring-tone playback.
    static QCoro::Task<> ensureInitialized();
};

} // namespace norvana
