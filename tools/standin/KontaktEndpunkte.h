#pragma once

#include "StandinHilfen.h"

#include <QDateTime>
#include <QMap>

namespace norvana::standin {

class StandinServer;

// The confirmation of a member's e-mail address and mobile number
// ("/api/member/kontakt_bestaetigen.php": "status", "code_anfordern",
// "code_pruefen"). The first demo member's e-mail address is due; codes are
// printed on the console. The console's "contacts due" makes both due again.
class KontaktEndpunkte
{
public:
    static constexpr const char* Pfad = "/api/member/kontakt_bestaetigen.php";
    static constexpr int WartenSekunden = 120;

    explicit KontaktEndpunkte(StandinServer& server);

    void allesFaellig(const QString& mitglied);

private:
    struct Kanal
    {
        bool faellig = false;
        QString wert;
        QString bestaetigtAm;
        QString code;
        QString neu;
        QDateTime gesendet;
    };
    struct Stand
    {
        Kanal email;
        Kanal telefon;
        Kanal& kanal(const QString& name) { return name == QLatin1String("email") ? email : telefon; }
    };

    Antwort bearbeiten(const Anfrage& anfrage);
    Stand& stand(const QString& mitglied);
    static Json kanalJson(const Kanal& k, bool telefon);

    StandinServer& m_server;
    QMap<QString, Stand> m_staende;
};

} // namespace norvana::standin
