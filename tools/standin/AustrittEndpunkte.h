#pragma once

#include "StandinHilfen.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <optional>

namespace norvana::standin {

class StandinServer;

// The membership's milestones and the member's exit (cancellation within the
// notice period, revocation in the first 14 days, taking a cancellation back)
// under /api/mitgliedschaft/ and /api/austritt/. Every demo member joined ten
// days before the stand-in started, so revoking is still possible.
class AustrittEndpunkte
{
public:
    explicit AustrittEndpunkte(StandinServer& server);

    static constexpr int WiderrufTage = 14;

private:
    struct Austritt
    {
        std::optional<QString> art; // "kuendigung" or "widerruf"
        QDateTime eingang;
        QDate zum;
    };

    const QString* mitglied(const Anfrage& anfrage);
    Json stand(const QString& nummer);
    QDate aufnahme() const;
    QDate widerrufBis() const;
    QDate kuendigungZum() const;
    Antwort mitAustritt(const QString& nummer, Json antwort);

    Antwort fortschritt(const Anfrage& anfrage);
    Antwort status(const Anfrage& anfrage);
    Antwort erklaeren(const Anfrage& anfrage);
    Antwort zuruecknehmen(const Anfrage& anfrage);

    StandinServer& m_server;
    QDate m_start;
    QHash<QString, Austritt> m_austritte;
};

} // namespace norvana::standin
