#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

namespace norvana {

// Keeps a waiting call offer in the preference store and hands it to the
// native ring screen of the ring plug-in (none on the desktop: anbieten
// answers false there, after the offer was stored). Preference-store errors
// reach the caller.
class AnrufKlingel
{
public:
    // The ring screen's texts, written by the dashboard in the member's language.
    struct Texte {
        QString ablehnen;
        QString annehmen;
        QString titel;
    };

    virtual ~AnrufKlingel() = default;

    static std::unique_ptr<AnrufKlingel> standard();

    // Stores the offer, then asks for the ring screen; true when it is shown.
    virtual QCoro::Task<bool> anbieten(QString anruferId, QString anrufer, qint64 gespraech, QString angebot,
                                       QString angebotTyp, bool video);
    // Writes the seven waiting-call keys, the time of storing last.
    virtual QCoro::Task<> merken(QString anruferId, QString anrufer, qint64 gespraech, QString angebot,
                                 QString angebotTyp, bool video);
    // Reloads the store first (another part of the process may have written
    // it); a missing text is its German default.
    virtual QCoro::Task<Texte> texte();
    // Hides the ring screen and forgets the waiting call.
    virtual QCoro::Task<> abraeumen();
    // Forgets the waiting call.
    virtual QCoro::Task<> vergessen();
};

} // namespace norvana
