#pragma once

#include "StandinHilfen.h"

#include <QHash>

namespace norvana::standin {

class StandinServer;
class WizardEndpunkte;

// The registration's contact assistant: the state of the e-mail address and
// the mobile number of a draft, six-digit codes (printed on the console with
// their link, as the association's mail and text messages would carry them),
// the check of a typed code, and the confirmation link that confirms alone.
class AnmeldungKontaktEndpunkte
{
public:
    static constexpr const char* AssistentPfad = "/api/anmeldung_kontakt/assistent.php";
    static constexpr const char* LinkPfad = "/api/anmeldung_kontakt/l.php";
    static constexpr int kSperreSekunden = 60;
    static constexpr int kVersuche = 5;

    AnmeldungKontaktEndpunkte(StandinServer& server, WizardEndpunkte& wizard);

    // The last code sent for the draft's channel (tests read it instead of the console).
    QString letzterCode(const QString& id, const QString& kanal) const;
    QString letztesToken(const QString& id, const QString& kanal) const;
    // The channels of the draft that still wait for their code ("telefon", "email"), as finalizing checks them.
    QStringList unbestaetigt(const QString& id) const;

private:
    struct Kanal
    {
        QString code;
        QString token;
        bool bestaetigt = false;
        qint64 gesendetMs = 0; // 0: never
        int versuche = kVersuche;
    };
    struct Stand
    {
        Kanal email;
        Kanal telefon;
    };

    Antwort assistent(const Anfrage& a);
    Antwort link(const Anfrage& a);
    Json kontakt(const QString& id);
    int warten(const Kanal& k) const;
    void senden(const QString& id, const QString& name, Kanal& k);
    Kanal* kanal(Stand& s, const QString& name);

    StandinServer& m_server;
    WizardEndpunkte& m_wizard;
    QHash<QString, Stand> m_staende;
};

} // namespace norvana::standin
