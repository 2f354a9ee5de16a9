#pragma once

#include "services/network/HttpBeobachter.h"
#include "services/network/OfflineZustand.h"
#include "services/platform/AppLebenszyklus.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <exception>
#include <functional>
#include <memory>

namespace norvana {

class Zeitgeber;

// The app-wide answer to "can the server be reached": online, offline or
// reconnected (shown for a moment before online). It never polls: a failed
// request, the breaker opening, a change of connections or the return to the
// foreground ask for a check (a HEAD of the API base address). Two failed
// checks 2 s apart make it offline; then it retries on a 5 s countdown per
// attempt. Views listen to geaendert() and read the state.
class OfflineWaechter : public QObject, public VerbindungsBeobachter
{
    Q_OBJECT
public:
    // One check: true when the server answered.
    using Probe = std::function<QCoro::Task<bool>()>;

    static constexpr int taktSekunden = 5;
    static constexpr qint64 verdachtPauseMs = 2000;
    static constexpr qint64 probeGrenzeMs = 4000;
    static constexpr qint64 wiederVerbundenMs = 1500;
    static constexpr qint64 keinNetzMs = 1000;

    static std::unique_ptr<OfflineWaechter> standard();

    // Once: the probe target (the API base address). Runs no check.
    void start(QUrl ziel);
    // Asks for a check (a request failed with a network error, the breaker opened).
    void verdacht();
    // A network error (istNetzfehler) raises the suspicion.
    void anfrageGescheitert(std::exception_ptr fehler) override;
    // The operating system's connections ("wifi", "none", ...).
    void konnektivitaet(const QStringList& ergebnisse);
    // The notice's button: an attempt while offline, otherwise a check.
    void jetztVersuchen();
    void didChangeAppLifecycleState(AppLebenszustand zustand);

    // A failed request that should raise a suspicion: socket errors, other
    // failures of the HTTP client and time-outs; never TLS or certificate
    // failures (an intercepting network answers; the banner speaks for it).
    static bool istNetzfehler(std::exception_ptr fehler);
    // A TLS or pinning failure, or an error naming a certificate or a handshake.
    static bool istAbfang(std::exception_ptr fehler);
    // HEAD of ziel with 3 s time-outs, no redirects: true for any HTTP answer,
    // and true for a TLS or pinning failure too (a network that intercepts is
    // there); such a failure is told by abfangErkannt().
    static QCoro::Task<bool> serverProbe(QUrl ziel);

    OfflineZustand zustand() const { return m_zustand; }
    int sekunden() const { return m_sekunden; }
    int versuch() const { return m_versuch; }
    bool versuchtGerade() const { return m_versuchtGerade; }
    bool verdachtLaeuft() const { return m_verdachtLaeuft; }
    bool gestartet() const { return m_gestartet; }
    bool imHintergrund() const { return m_imHintergrund; }
    QUrl ziel() const { return m_ziel; }

    // Tests: a check of their own instead of serverProbe (set before start).
    void setzeProbe(Probe probe) { m_probe = std::move(probe); }

signals:
    // After every change that a view shows.
    void geaendert();
    // A check met an intercepted or unverifiable secure connection.
    void abfangErkannt();

private:
    OfflineWaechter();

    QCoro::Task<bool> _probiere();
    QCoro::Task<> verdachtPruefen(quint64 lauf);
    void _versuche();
    QCoro::Task<> versuchLaufen(quint64 lauf);
    void _geheOffline();
    void _starteTakt();
    void takt();
    void _verbunden();
    void wiederOnline();
    void keinNetzAbgelaufen();

    bool m_gestartet = false;
    bool m_imHintergrund = false;
    // The app has been in the foreground since start.
    bool m_warVorne = false;
    OfflineZustand m_zustand = OfflineZustand::online;
    int m_sekunden = taktSekunden;
    int m_versuch = 1;
    bool m_versuchtGerade = false;
    bool m_verdachtLaeuft = false;
    Probe m_probe;
    QUrl m_ziel;
    Zeitgeber* m_taktTimer;
    Zeitgeber* m_onlineTimer;
    Zeitgeber* m_keinNetzTimer;
    // Checks still running from before a reset leave the state alone.
    quint64 m_lauf = 0;
};

} // namespace norvana
