#pragma once

#include "StandinHilfen.h"

#include <QDateTime>
#include <QHash>
#include <QString>

namespace norvana::standin {

class StandinServer;

// The public registration below "/api/public/wizard/": drafts in memory by
// their anonymous id, the age check (with a member number for the draft and
// a duplicate check by surname), finalize (refused while the contact
// assistant has a channel unconfirmed), withdraw and the status probe with
// the eight stages of a finalized application. From 20 s after finalizing
// the board's review shows: five stages approved, two waiting for the second
// approval and the financial situation rejected with a note until it is
// saved again.
class WizardEndpunkte
{
public:
    static constexpr const char* Basis = "/api/public/wizard/";
    static constexpr int kErsteNummer = 20001;
    static constexpr qint64 kPruefungNachMs = 20000;

    explicit WizardEndpunkte(StandinServer& server);

    // The saved fields of the draft of that id (an empty object when there is none).
    Json daten(const QString& id) const;

    // Surnames that the duplicate check knows, in lower case, with the server's advice.
    static QString duplikatFuer(const QString& nachname);

private:
    struct Entwurf
    {
        QString schritt = QStringLiteral("intro");
        Json daten = Json::object();
        QString mitgliedernummer;
        bool minderjaehrig = false;
        qint64 userId = 0;
        QString status;
        // Finalized: the board's review begins a while after this.
        QDateTime eingereicht;
        // Steps saved again after finalizing (corrections), with their time.
        QHash<QString, QDateTime> korrigiert;
    };

    Antwort start(const Anfrage& a);
    Antwort getState(const Anfrage& a);
    Antwort saveStep(const Anfrage& a);
    Antwort checkAge(const Anfrage& a);
    Antwort finalize(const Anfrage& a);
    Antwort withdraw(const Anfrage& a);
    Antwort checkStatus(const Anfrage& a);
    // The draft of the body's "anonymous_id", or nullptr.
    Entwurf* entwurf(const Anfrage& a, QString* id = nullptr);
    QString nummerFuer(Entwurf& e);

    StandinServer& m_server;
    QHash<QString, Entwurf> m_entwuerfe;
    int m_naechsteNummer = kErsteNummer;
    qint64 m_naechsterNutzer = 9001;
};

} // namespace norvana::standin
