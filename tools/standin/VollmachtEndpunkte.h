#pragma once

#include "StandinHilfen.h"

namespace norvana::standin {

class StandinServer;

// The board's power-of-attorney request ("/api/member/kk_vollmacht_anfrage.php")
// for the demo member M10001: one request, already begun and answered up to the
// lifetime question. "offen" hands it out while it is open, "speichern" keeps
// the answers it carries (null removes one) and the larger "schritt",
// "abschliessen" makes the form with its signature request, "gelesen" notes
// the pages read, "ablehnen" ends it and deletes the answers ("falscher_stand"
// once ended). The form comes in both versions from the PDF address.
class VollmachtEndpunkte
{
public:
    static constexpr qint64 kDemoId = 7301;
    static constexpr qint64 kDemoSignaturId = 8801;
    static constexpr int kDemoSeiten = 3;
    static inline const QString kDemoMitglied = QStringLiteral("M10001");

    explicit VollmachtEndpunkte(StandinServer& server);

    // The request as stored now (for tests).
    const Json& anfrage() const { return m_anfrage; }
    // The reasons of the last refusal.
    const Json& ablehnung() const { return m_ablehnung; }

    // The pages of the last "gelesen".
    int gelesenSeiten() const { return m_gelesenSeiten; }

private:
    Antwort beantworten(const Anfrage& anfrage);
    Antwort formular(const Anfrage& anfrage);
    bool offen() const;

    StandinServer& m_server;
    Json m_anfrage;
    Json m_ablehnung;
    int m_gelesenSeiten = 0;
};

} // namespace norvana::standin
