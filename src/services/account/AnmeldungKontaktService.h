#pragma once

#include "models/kontakt/AnmeldungKontakt.h"
#include "utils/Json.h"

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

namespace norvana {

class HttpClient;

// The one client of the registration's contact assistant
// ("/api/anmeldung_kontakt/assistent.php"): ask for the confirmation state,
// have codes sent, check a typed code. Anonymous like the wizard (its id, no
// token); nothing throws, a failed call gives httpStatus 0, and log lines
// under "WIZ" name only the kind of what went wrong. Reached through
// Dienste::hole<AnmeldungKontaktService>().
class AnmeldungKontaktService
{
public:
    static constexpr std::chrono::milliseconds zeit{30000};

    static std::unique_ptr<AnmeldungKontaktService> standard();
    AnmeldungKontaktService();

    QCoro::Task<AnmeldungKontaktErgebnis> stand(QString sprache);
    // kanal none: codes on every channel that needs one.
    QCoro::Task<AnmeldungKontaktErgebnis> senden(std::optional<QString> kanal, QString sprache);
    QCoro::Task<AnmeldungKontaktErgebnis> pruefen(QString code, QString kanal, QString sprache);
    // The common call: "action", "anonymous_id", then the extra keys in their order.
    QCoro::Task<AnmeldungKontaktErgebnis> _rufen(QString action, Json extra);

    ~AnmeldungKontaktService();

private:
    HttpClient& client();

    std::unique_ptr<HttpClient> m_client;
};

} // namespace norvana
