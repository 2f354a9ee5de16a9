#pragma once

#include "StandinHilfen.h"

#include <QDate>
#include <QDateTime>
#include <QList>

namespace norvana::standin {

// The demo member's appointments as staff made them: yesterday one without a
// companion (the attendance question is open), today one with a companion
// whose check-in is ready (TerminCheckinEndpunkte plays the companion),
// tomorrow one with a companion (meeting point, reminders, check-in ready, the
// route question open), one next week the member has confirmed, one of the
// member's daughter, and two long over. Answers change them as the server would.
class TerminDemo
{
public:
    TerminDemo();

    // In date order; filter "upcoming" (not ended) or "past", or the days from..to.
    Json liste(const QString& filter, const QDate& von, const QDate& bis) const;
    // What waits for the member (the badge): a reply to an appointment still to
    // come, or the on-my-way question of one not over; never a checked-out one.
    int offeneAntworten() const;
    // Checked out, or closed by the server.
    static bool abgeschlossen(const Json& termin);
    // The member is there: the companion is no longer on the way, and the question is over.
    void angekommen(qint64 id);
    // The meeting point the member chose ("termin_ort", "abholung", "bahnhof", "haltestelle",
    // "anderer"), with its place and pin: the one record the calendar, the travel question and
    // the route read.
    void treffpunktSetzen(qint64 id, const QString& art);
    // The route's meeting line from that record.
    static QString treffenText(const Json& termin);
    // The appointment, nullptr for an unknown id.
    Json* termin(qint64 id);
    // The first ergotherapy appointment a practice offered, waiting for the
    // member's answer (once; later calls change nothing).
    void ergoTerminAnlegen(const QDateTime& beginn, const QString& praxis, const QString& ort);

    // Earlier today, without a companion: the attendance question is open.
    static constexpr qint64 heuteAllein = 308;
    static constexpr qint64 mitBegleitung = 301;
    static constexpr qint64 naechsteWoche = 302;
    static constexpr qint64 gestern = 303;
    static constexpr qint64 ergotherapie = 304;
    static constexpr qint64 heuteBegleitet = 305;
    static constexpr qint64 vorigeWoche = 306;
    static constexpr qint64 letzterMonat = 307;
    // The member's daughter's appointment, two days ahead.
    static constexpr qint64 kindTermin = 309;
    static constexpr qint64 kindUserId = 1007;

private:
    QList<Json> m_termine;
};

} // namespace norvana::standin
