#pragma once

#include "models/termine/AnreiseLink.h"
#include "models/termine/Termin.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <optional>

namespace norvana {

class TerminService;

// The route staff prepared for an appointment: another mode of travel asked
// for, and the appointment fetched for the travel map. Owns both requests on
// their way, so that the view only shows where they stand.
class AnreiseWegSteuerung : public QObject
{
    Q_OBJECT
public:
    // service: none means the program's appointment client.
    AnreiseWegSteuerung(AnreiseWegHinweis hinweis, AnreiseLinkWeg weg, TerminService* service = nullptr,
                        QObject* parent = nullptr);

    const AnreiseWegHinweis& hinweis() const { return m_hinweis; }
    const AnreiseLinkWeg& weg() const { return m_weg; }
    // The mode being calculated, if any.
    const std::optional<QString>& rechnet() const { return m_rechnet; }
    bool fehler() const { return m_fehler; }
    // The server no longer lets the mode change.
    bool gesperrt() const { return m_gesperrt; }
    bool karteLaedt() const { return m_karteLaedt; }
    bool wechselnErlaubt() const;
    int laufend() const { return m_laufend; }

    // Nothing while a mode is calculated or for the current one.
    QCoro::Task<> wechseln(QString wort);
    void wechselnLosschicken(QString wort);
    // Fetches the appointment; karteBereit follows, or fehler is set.
    QCoro::Task<> karte();
    void karteLosschicken();

signals:
    void geaendert();
    // Another route came: the view folds its journey rows back.
    void neuerWeg();
    void karteBereit(const Termin& termin);

private:
    TerminService* dienst() const;

    QPointer<TerminService> m_service;
    bool m_eigenerDienst;
    AnreiseWegHinweis m_hinweis;
    AnreiseLinkWeg m_weg;
    std::optional<QString> m_rechnet;
    bool m_fehler = false;
    bool m_gesperrt = false;
    bool m_karteLaedt = false;
    int m_laufend = 0;
};

} // namespace norvana
