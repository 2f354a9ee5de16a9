#pragma once

#include "StandinHilfen.h"

#include <QSet>

namespace norvana::standin {

class StandinServer;
class TerminDemo;

// /api/termin_checkin/mitglied.php: the check-in state ("lesen") and short-lived
// check-in and check-out codes ("code") of appointments with a companion.
// For today's demo appointment it plays the companion: a while after the first
// check-in code it scans it (bereit → laeuft), a while after the first
// check-out code it scans that one too (laeuft → fertig); it prints both delays.
class TerminCheckinEndpunkte
{
public:
    TerminCheckinEndpunkte(StandinServer& server, TerminDemo& demo);

    static constexpr int gueltigSekunden = 120;
    // The check-out scan comes this long after the check-in scan's delay
    // (StandinServer::Optionen::begleitungNachMs), and not before the appointment's end.
    static constexpr qint64 checkoutSpaeterMs = 10000;

private:
    Antwort bedienen(const Anfrage& anfrage);
    void begleiten(qint64 terminId, const QString& art);
    void scannen(qint64 terminId, const QString& art);

    StandinServer& m_server;
    TerminDemo& m_demo;
    // "305-checkin", "305-checkout": scans already on their way.
    QSet<QString> m_geplant;
};

} // namespace norvana::standin
