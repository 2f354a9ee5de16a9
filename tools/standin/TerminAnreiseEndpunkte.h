#pragma once

#include "StandinHilfen.h"

#include <QMap>

namespace norvana::standin {

class StandinServer;
class TerminDemo;

// The travel endpoints under /api/termin_anreise/: the questions staff sent
// as links ("frage.php": a meeting point and a mode for tomorrow's
// accompanied appointment, and a prepared route), the mode of travel per
// appointment ("wahl.php"), computed routes ("weg.php") and the member's
// on-my-way answers ("unterwegs.php").
class TerminAnreiseEndpunkte
{
public:
    TerminAnreiseEndpunkte(StandinServer& server, TerminDemo& demo);

private:
    Antwort frage(const Anfrage& anfrage);
    Json linkFrage() const;
    Json linkWeg(const QString& wie) const;
    Antwort wahl(const Anfrage& anfrage);
    Antwort weg(const Anfrage& anfrage);
    Antwort unterwegs(const Anfrage& anfrage);

    StandinServer& m_server;
    TerminDemo& m_demo;
    QMap<qint64, qint64> m_wie; // appointment id -> chosen mode number
    // The link question of the demo: what the member answered so far.
    std::optional<QString> m_linkTreffpunkt;
    std::optional<QString> m_linkWie;
    QString m_wegWie = QStringLiteral("oepnv");
    QString m_wegGesendet;
};

} // namespace norvana::standin
