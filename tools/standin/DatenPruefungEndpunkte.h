#pragma once

#include "StandinHilfen.h"

#include <QDateTime>
#include <QMap>

namespace norvana::standin {

class StandinServer;

// The data checks staff start: "/api/daten_pruefung/mitglied.php" with the
// actions "offen", "liste", "antworten", "code_erneut" and "code_pruefen".
// A check asks five things in turn (name, citizenship from a long list, the
// address, marital status, e-mail address with a code sent to a new one) and
// closes with a summary of what changed. The second demo member has one open
// from the start; the console's "datacheck" starts one for any member. Codes
// are printed on the console.
class DatenPruefungEndpunkte
{
public:
    static constexpr const char* Pfad = "/api/daten_pruefung/mitglied.php";
    static constexpr int WartenSekunden = 60;

    explicit DatenPruefungEndpunkte(StandinServer& server);

    // A new check for the member (an open one starts again).
    void starten(const QString& mitglied);

private:
    struct Lauf
    {
        int id = 0;
        int schritt = 0;
        bool begonnen = false;
        bool fertig = false;
        // the step's value as it stands now, by step id
        QMap<QString, Json> werte;
        Json aenderungen = Json::array();
        // an outstanding code: for which value, the code, when it was sent
        std::optional<Json> neueEmail;
        QString code;
        QDateTime gesendet;
    };

    Antwort bearbeiten(const Anfrage& anfrage);
    Antwort antworten(Lauf& lauf, const Json& koerper);
    Antwort codeErneut(Lauf& lauf);
    Antwort codePruefen(Lauf& lauf, const Json& koerper);
    Json anfrageJson(const Lauf& lauf) const;
    Json schrittJson(const Lauf& lauf) const;
    Json ergebnis(bool ok, const Lauf* lauf, const Json& extra = Json::object()) const;
    void codeSenden(Lauf& lauf);
    void weiter(Lauf& lauf);

    StandinServer& m_server;
    QMap<QString, Lauf> m_laeufe;
    int m_naechsteId = 40;
};

} // namespace norvana::standin
