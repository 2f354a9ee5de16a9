#pragma once

#include "StandinHilfen.h"

namespace norvana::standin {

class StandinServer;

// The board's power-of-attorney request ("/api/member/kk_vollmacht_anfrage.php")
// for the demo member M10001: one request, already begun and answered up to the
// lifetime question. "offen" hands it out while it is open, "speichern" keeps
// the answers it carries (null removes one) and the larger "schritt",
// "ablehnen" ends it and deletes the answers ("falscher_stand" once ended).
class VollmachtEndpunkte
{
public:
    static constexpr qint64 kDemoId = 7301;
    static inline const QString kDemoMitglied = QStringLiteral("M10001");

    explicit VollmachtEndpunkte(StandinServer& server);

    // The request as stored now (for tests).
    const Json& anfrage() const { return m_anfrage; }
    // The reasons of the last refusal.
    const Json& ablehnung() const { return m_ablehnung; }

private:
    Antwort beantworten(const Anfrage& anfrage);
    bool offen() const;

    StandinServer& m_server;
    Json m_anfrage;
    Json m_ablehnung;
};

} // namespace norvana::standin
