#pragma once

#include "services/network/HttpAntwort.h"
#include "services/webchat/WebChatAnfrage.h"
#include "services/webchat/WebChatErgebnis.h"

#include <QCoroTask>
#include <QDateTime>
#include <functional>
#include <memory>
#include <optional>

namespace norvana {

// Asks the member to confirm a chat that someone started on the
// association's web site as them: fetches the open request, lets a dialog
// show it and hands the member's pick back. One check at a time, at most one
// unforced check every 30 s; a forced check that comes while one runs is
// remembered once. The program's one: Dienste::hole<WebChatBestaetigung>().
class WebChatBestaetigung
{
public:
    static constexpr qint64 kDrosselMs = 30000;
    static constexpr qint64 kFristMs = 15000;

    using Uhrzeit = std::function<QDateTime()>;
    using Abholen = std::function<QCoro::Task<HttpAntwort>()>;
    using Senden = std::function<QCoro::Task<HttpAntwort>(qint64 id, std::optional<int> zahl)>;
    // Shows the request; completes when its dialog has closed.
    using Anzeigen = std::function<QCoro::Task<>(WebChatAnfrage)>;

    static std::unique_ptr<WebChatBestaetigung> standard();
    // Empty operations: the program clock and the REST client's web-chat calls.
    explicit WebChatBestaetigung(Uhrzeit uhr = {}, Abholen abholen = {}, Senden senden = {});

    QCoro::Task<> pruefen(bool sofort, Anzeigen anzeigen);
    // zahl: the picked number; none when the member says it is not them.
    QCoro::Task<WebChatErgebnis> antworten(WebChatAnfrage anfrage, std::optional<int> zahl);

    // body: the decoded reply, none when it could not be read.
    static WebChatErgebnis ergebnisAus(int httpStatus, const std::optional<Json>& body);

    bool laeuft() const { return m_laeuft; }

private:
    QCoro::Task<std::optional<WebChatAnfrage>> _abholen();

    Uhrzeit m_uhr;
    Abholen m_abholen;
    Senden m_senden;
    bool m_laeuft = false;
    // The check can outlive its owner while a dialog is open: it then touches nothing.
    std::shared_ptr<int> m_lebt = std::make_shared<int>(0);
    bool m_sofortOffen = false;
    std::optional<QDateTime> m_letztePruefung;
};

} // namespace norvana
