#pragma once

#include "models/termine/AnreiseArt.h"
#include "models/termine/AnreiseWeg.h"
#include "models/termine/Termin.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <optional>

namespace norvana {

class Standort;
class TerminService;

// The route of one appointment: how the member travels (read from and told
// to the server), and the route computed for it. Owns every request on its
// way, so the route box only shows where it stands. The route goes into
// AnreiseWege.
class AnreiseKastenSteuerung : public QObject
{
    Q_OBJECT
public:
    // service, standort: none means the program's own.
    AnreiseKastenSteuerung(Termin termin, QDateTime jetzt, TerminService* service = nullptr,
                           Standort* standort = nullptr, QObject* parent = nullptr);

    // The mode chosen per appointment key since the program started; never stored.
    static QHash<QString, AnreiseArt>& _gemerkt();

    const Termin& termin() const { return m_termin; }
    // Picked up at home: nothing to choose, nothing to ask the server.
    bool abholung() const;
    std::optional<AnreiseArt> art() const { return m_art; }
    bool laedt() const { return m_laedt; }
    const std::optional<AnreiseWeg>& weg() const { return m_weg; }
    const std::optional<AnreiseFehler>& fehler() const { return m_fehler; }
    // The server has no route for this member and appointment: the box hides.
    bool nichts() const { return m_nichts; }
    int laufend() const { return m_laufend; }

    // A newer state of the appointment: computes again when a route is shown
    // and the meeting point or the start moved.
    void setzen(Termin termin, QDateTime jetzt);

    // Reads the stored mode; on the appointment's day computes its route at once.
    QCoro::Task<> lesen();
    // Tells the server and computes; the chosen mode again while its route
    // shows or computes changes nothing.
    QCoro::Task<> waehlen(AnreiseArt art);
    // The newest computation wins, whichever answer comes last.
    QCoro::Task<> rechnen();
    void lesenLosschicken();
    void waehlenLosschicken(AnreiseArt art);
    void rechnenLosschicken();

signals:
    void geaendert();

private:
    TerminService* dienst() const;
    Standort* ort() const;

    QPointer<TerminService> m_service;
    bool m_eigenerDienst;
    Standort* m_standort;
    Termin m_termin;
    QDateTime m_jetzt;
    std::optional<AnreiseArt> m_art;
    bool m_frageOffen = false;
    bool m_laedt = false;
    std::optional<AnreiseWeg> m_weg;
    std::optional<AnreiseFehler> m_fehler;
    bool m_nichts = false;
    int m_lauf = 0;
    int m_laufend = 0;
};

} // namespace norvana
