#pragma once

#include "models/termine/CheckinCode.h"
#include "models/termine/CheckinStand.h"
#include "models/termine/Termin.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

namespace norvana {

class TerminService;

// The check-in of one accompanied appointment: the last state the server
// gave and a valid code of the kind that state calls for. Made and owned by
// the start area; an open code page only borrows it. Every change is told
// through geaendert (never after dispose).
class CheckinSteuerung : public QObject
{
    Q_OBJECT
public:
    // Gets the event text: "checkin" or "checkout".
    using Rueckruf = std::function<void(const QString&)>;

    CheckinSteuerung(TerminService* service, Termin termin, std::optional<CheckinStand> stand, Rueckruf bereich,
                     QObject* parent = nullptr);
    ~CheckinSteuerung() override;

    const Termin& termin() const { return m_termin; }
    void terminSetzen(Termin termin) { m_termin = std::move(termin); }
    const std::optional<CheckinStand>& stand() const { return m_stand; }
    const std::optional<CheckinCode>& code() const { return m_code; }
    bool disabled() const { return m_disabled; }
    bool busy() const { return m_busy; }
    const std::optional<QDateTime>& retryZeit() const { return m_retry; }
    bool disposed() const { return m_disposed; }
    QString schluessel() const { return m_termin.schluessel(); }

    // "checkin" for bereit, "checkout" for laeuft, none otherwise.
    std::optional<QString> codeArt() const;
    static std::optional<QString> codeArtFuer(const std::optional<CheckinStand>& stand);
    bool sichtbar() const;
    // bereit 1, laeuft 2, fertig and auto_geschlossen 3, anything else 0.
    static int _rang(const std::optional<CheckinStand>& stand);
    // A held code of the wanted kind that has not expired at jetzt.
    std::optional<CheckinCode> gueltigerCode(const QDateTime& jetzt, const std::optional<QString>& art) const;

    QCoro::Task<> lesen();
    QCoro::Task<> codeSicherstellen(QDateTime jetzt);
    void _uebernehmen(std::optional<CheckinStand> stand);

    // Set by an open code page; an empty function clears it.
    void seitenRueckrufSetzen(Rueckruf rueckruf) { m_seite = std::move(rueckruf); }
    bool seiteOffen() const { return bool(m_seite); }

    // Tells the listeners, unless disposed.
    void _melden();
    void dispose();

signals:
    void geaendert();

private:
    QPointer<TerminService> m_service;
    Termin m_termin;
    std::optional<CheckinStand> m_stand;
    std::optional<CheckinCode> m_code;
    bool m_disabled = false;
    bool m_busy = false;
    std::optional<QDateTime> m_retry;
    bool m_disposed = false;
    Rueckruf m_seite;
    Rueckruf m_bereich;
};

} // namespace norvana
