#pragma once

#include "StandinHilfen.h"

#include <QHash>
#include <QList>

namespace norvana::standin {

class StandinServer;

// The member's concerns: the ticket list, comments (the server's internal
// staff notes among them), attachments to upload and download, each
// concern's step chain with the service hours, and the question how the
// association is to help. Every member starts with the same four demo
// concerns; ticket 1042 is the one the ticket poll reports as answered.
class TicketEndpunkte
{
public:
    explicit TicketEndpunkte(StandinServer& server);
    ~TicketEndpunkte();

    static constexpr qint64 kBeantwortet = 1042;

private:
    struct Anhang
    {
        qint64 id = 0;
        QString name;
        QByteArray daten;
        QDateTime hochgeladen;
    };
    struct Vorgang
    {
        Json ticket;
        QList<Json> kommentare;
        QList<Anhang> anhaenge;
        Json frage = Json::object(); // "hat_frage" … ; empty: none
        Json wunsch;                 // the member's answer, null until given
    };
    struct Akte
    {
        QList<Vorgang> vorgaenge;
    };

    Antwort liste(const Anfrage& anfrage);
    Antwort kommentare(const Anfrage& anfrage);
    Antwort kommentieren(const Anfrage& anfrage);
    Antwort hochladen(const Anfrage& anfrage);
    Antwort herunterladen(const Anfrage& anfrage);
    Antwort schritte(const Anfrage& anfrage);
    Antwort frageLesen(const Anfrage& anfrage);
    Antwort frageAntworten(const Anfrage& anfrage);

    // The member's file, made on first use.
    Akte& akte(const QString& mitglied);
    Vorgang* vorgang(const QString& mitglied, qint64 ticketId);
    Json frageAntwort(const Vorgang& v) const;
    Json anhangJson(qint64 ticketId, const Anhang& a) const;
    Akte demoAkte(const QString& mitglied);

    StandinServer& m_server;
    QHash<QString, Akte> m_akten;
    qint64 m_naechsteId = 5000;
};

} // namespace norvana::standin
