#pragma once

#include "StandinHilfen.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWebSocket;

namespace norvana::standin {

class MitarbeiterGegenstelle;
class StandinServer;

// The live channel at "/wss/": a client authenticates with its member number
// and access token, joins conversations, and gets believable traffic: staff
// typing and then a greeting some seconds after the sign-in, a ticket notice
// a little later, and a staff answer to every message the member sends on
// the channel.
class LiveKanal
{
public:
    explicit LiveKanal(StandinServer& server);
    ~LiveKanal();

    static constexpr int kTippenNachMs = 5000;
    static constexpr int kBegruessungNachMs = 7000;
    static constexpr int kTicketNachMs = 15000;
    static constexpr int kAntwortNachMs = 4000;
    // The member's support conversation until a chat start assigns one.
    static constexpr qint64 kGespraech = 501;

    // Visitors of the anonymous chat sign in with their guest number alone;
    // this says whether that number belongs to an opened chat.
    using GastPruefung = std::function<bool(const QString& nummer)>;
    void setzeGastPruefung(GastPruefung pruefung) { m_gastPruefung = std::move(pruefung); }
    // The frame to every signed-in connection that joined that conversation.
    void anGespraech(qint64 gespraech, const Json& frame);
    // A message the member sent through the chat interface: the staff member
    // types and answers on every connection of that member; ablegen keeps the
    // answer in the conversation's history.
    void mitarbeiterAntwortet(const QString& mitglied, qint64 gespraech, int nummer,
                              std::function<void(const Json&)> ablegen);

    // The staff console's reach: the member signed in last, on every connection of theirs.
    // False when no member is signed in on the channel.
    bool anMitglied(const Json& frame);
    QString aktivesMitglied() const { return m_aktivesMitglied; }
    // The conversation the member's connection joined last.
    qint64 aktivesGespraech() const;
    // A staff message in the member's conversation; gives its id.
    qint64 mitarbeiterSchreibt(const QString& text);
    // The id of the member's last message on the channel, 0 when none.
    qint64 letzteMitgliedNachricht() const { return m_letzteMitgliedNachricht; }
    MitarbeiterGegenstelle& mitarbeiter() { return *m_mitarbeiter; }

    // A burst of staff messages to the member signed in last: anzahl of them at
    // proSekunde, in turn over the member's conversation and gespraeche - 1
    // others, in steps of kFlutSchrittMs. The log says when it starts and ends.
    // False when no member is signed in or a burst still runs.
    static constexpr int kFlutSchrittMs = 10;
    bool flut(int anzahl, int proSekunde, int gespraeche);
    bool flutLaeuft() const;

private:
    struct Teilnehmer
    {
        QString mitglied;
        qint64 gespraech = kGespraech;
        bool angemeldet = false;
        bool gast = false;
    };

    void verbunden(QWebSocket* ws);
    void empfangen(QWebSocket* ws, const QString& text);
    void anmelden(QWebSocket* ws, const Json& frame);
    void nachricht(QWebSocket* ws, const Json& frame);
    void demoStarten(QWebSocket* ws);
    // frame is made when it is due: it may name a conversation joined meanwhile.
    void spaeter(QWebSocket* ws, int ms, std::function<Json()> frame);
    static void senden(QWebSocket* ws, const Json& frame);
    // Every signed-in connection of the member.
    QList<QWebSocket*> verbindungenVon(const QString& mitglied) const;
    Json mitarbeiterNachricht(qint64 gespraech, const QString& text);

    StandinServer& m_server;
    // Context of every connection: nothing reaches this class once it is gone.
    QObject m_kontext;
    QHash<QWebSocket*, Teilnehmer> m_teilnehmer;
    qint64 m_naechsteNachricht = 9001;
    qint64 m_letzteMitgliedNachricht = 0;
    QString m_aktivesMitglied;
    std::unique_ptr<MitarbeiterGegenstelle> m_mitarbeiter;
    GastPruefung m_gastPruefung;
    struct Flut;
    std::unique_ptr<Flut> m_flut;
};

} // namespace norvana::standin
