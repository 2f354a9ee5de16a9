#pragma once

// What the files of ChatSteuerung share; not for other users.

#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/chat/ChatSteuerung.h"
#include "utils/Uhr.h"

#include <QTemporaryDir>
#include <coroutine>
#include <deque>
#include <exception>

namespace norvana {

namespace chatsteuerungintern {

inline const QString tag = QStringLiteral("CHAT");
inline const QString callTag = QStringLiteral("CALL");

inline LoggerService& logger()
{
    return Dienste::hole<LoggerService>();
}

inline QString logText(std::exception_ptr e)
{
    return LoggerService::fehlerFuerLog(e);
}

inline QString jetztText()
{
    return Uhr::jetzt().toString(Qt::ISODateWithMs);
}

inline QString wahrText(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace chatsteuerungintern

// One upload at a time, in the order they fell due: a later one waits for the running one.
class ChatSteuerung::UploadReihe
{
public:
    struct Warten
    {
        UploadReihe* reihe;
        bool await_ready() const noexcept { return !reihe->m_belegt; }
        void await_suspend(std::coroutine_handle<> h) { reihe->m_wartende.push_back(h); }
        void await_resume() noexcept { reihe->m_belegt = true; }
    };

    Warten eintreten() { return Warten{this}; }
    // Hands the turn to the next waiting upload.
    void verlassen()
    {
        if (m_wartende.empty()) {
            m_belegt = false;
            return;
        }
        const std::coroutine_handle<> naechste = m_wartende.front();
        m_wartende.pop_front();
        naechste.resume();
    }
    bool belegt() const { return m_belegt; }

private:
    bool m_belegt = false;
    std::deque<std::coroutine_handle<>> m_wartende;
};

// What a send needs after the window has gone.
struct ChatSteuerung::Kontext
{
    QPointer<ChatSteuerung> steuerung;
    // The member's number comes from the session at each request; a send after sign-out finds none.
    QPointer<MitgliedSitzung> sitzung;
    // Made at first use; goes with the window and the last send that still needs its files.
    std::shared_ptr<QTemporaryDir> ordner;
    UploadReihe uploads;
};

} // namespace norvana
