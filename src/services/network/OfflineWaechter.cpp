#include "services/network/OfflineWaechter.h"
#include "services/Dienste.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/TransportFehler.h"
#include "utils/Fehler.h"
#include "utils/Frist.h"
#include "utils/Zeitgeber.h"

#include <algorithm>

namespace norvana {

namespace {

using namespace std::chrono_literals;

constexpr auto kProbeFrist = 3s;

// An intercepting network or a broken certificate chain is not a lost network.
bool nenntTls(const char* text)
{
    const QString t = QString::fromUtf8(text).toLower();
    return t.contains(QLatin1String("handshake")) || t.contains(QLatin1String("certificate"));
}

} // namespace

std::unique_ptr<OfflineWaechter> OfflineWaechter::standard()
{
    // The constructor is private: only the registry makes one.
    return std::unique_ptr<OfflineWaechter>(new OfflineWaechter);
}

OfflineWaechter::OfflineWaechter()
    : m_taktTimer(new Zeitgeber(this)), m_onlineTimer(new Zeitgeber(this)), m_keinNetzTimer(new Zeitgeber(this))
{
    m_onlineTimer->setEinmalig(true);
    m_keinNetzTimer->setEinmalig(true);
    connect(m_taktTimer, &Zeitgeber::timeout, this, &OfflineWaechter::takt);
    connect(m_onlineTimer, &Zeitgeber::timeout, this, &OfflineWaechter::wiederOnline);
    connect(m_keinNetzTimer, &Zeitgeber::timeout, this, &OfflineWaechter::keinNetzAbgelaufen);
}

void OfflineWaechter::start(QUrl ziel)
{
    if (m_gestartet)
        return;
    m_ziel = ziel;
    if (!m_probe)
        m_probe = [ziel] { return serverProbe(ziel); };
    m_gestartet = true;
    m_warVorne = Dienste::hole<AppLebenszyklus>().zustand() == AppLebenszustand::resumed;
    connect(&Dienste::hole<AppLebenszyklus>(), &AppLebenszyklus::zustandGeaendert, this,
            &OfflineWaechter::didChangeAppLifecycleState, Qt::UniqueConnection);
}

void OfflineWaechter::anfrageGescheitert(std::exception_ptr fehler)
{
    if (istNetzfehler(fehler))
        verdacht();
}

bool OfflineWaechter::istNetzfehler(std::exception_ptr fehler)
{
    if (!fehler)
        return false;
    try {
        std::rethrow_exception(fehler);
    } catch (const TransportFehler& t) {
        // Every failure of the HTTP client below HTTP, aborted requests included.
        return t.art() != TransportFehler::Art::tls && !nenntTls(t.what());
    } catch (const ZeitUeberschreitung& z) {
        return !nenntTls(z.what());
    } catch (...) {
        // Anything else, the open breaker's refusal among them.
    }
    return false;
}

bool OfflineWaechter::istAbfang(std::exception_ptr fehler)
{
    if (!fehler)
        return false;
    try {
        std::rethrow_exception(fehler);
    } catch (const TransportFehler& t) {
        return t.art() == TransportFehler::Art::tls || nenntTls(t.what());
    } catch (const std::exception& e) {
        return nenntTls(e.what());
    } catch (...) {
    }
    return false;
}

QCoro::Task<bool> OfflineWaechter::serverProbe(QUrl ziel)
{
    std::unique_ptr<HttpClient> client = HttpClientFactory::createPinnedHttpClient(kProbeFrist, kProbeFrist);
    bool erreicht = false;
    try {
        HttpAnfrage anfrage;
        anfrage.methode = QByteArrayLiteral("HEAD");
        anfrage.url = ziel;
        anfrage.weiterleitungenFolgen = false;
        auto kopf = client->kopfHolen(std::move(anfrage), kProbeFrist);
        std::unique_ptr<HttpAntwortStrom> strom = co_await kopf;
        // Whatever the status: the server answered.
        erreicht = true;
        try {
            auto rest = strom->koerper(kProbeFrist);
            co_await rest;
        } catch (...) {
            // the head was the answer
        }
    } catch (...) {
        // Someone in the middle answers: the network is there.
        erreicht = istAbfang(std::current_exception());
        if (erreicht)
            emit Dienste::hole<OfflineWaechter>().abfangErkannt();
    }
    client->close();
    co_return erreicht;
}

QCoro::Task<bool> OfflineWaechter::_probiere()
{
    if (!m_probe)
        co_return true;
    bool ok = false;
    try {
        auto lauf = m_probe();
        auto begrenzt = mitFrist(std::move(lauf), probeGrenzeMs);
        const std::optional<bool> antwort = co_await begrenzt;
        ok = antwort.value_or(false);
    } catch (...) {
        ok = false;
    }
    co_return ok;
}

void OfflineWaechter::verdacht()
{
    if (!m_gestartet || !m_probe || m_zustand == OfflineZustand::offline || m_verdachtLaeuft)
        return;
    m_verdachtLaeuft = true;
    verdachtPruefen(m_lauf);
}

QCoro::Task<> OfflineWaechter::verdachtPruefen(quint64 lauf)
{
    // _probiere never throws; the pause cannot fail.
    auto erste = _probiere();
    const bool ersteOk = co_await erste;
    if (lauf != m_lauf)
        co_return;
    if (!ersteOk) {
        auto pause = Zeitgeber::warten(verdachtPauseMs);
        co_await pause;
        if (lauf != m_lauf)
            co_return;
        if (m_gestartet && m_zustand != OfflineZustand::offline) {
            auto zweite = _probiere();
            const bool zweiteOk = co_await zweite;
            if (lauf != m_lauf)
                co_return;
            if (!zweiteOk && m_gestartet)
                _geheOffline();
        }
    }
    m_verdachtLaeuft = false;
}

void OfflineWaechter::_geheOffline()
{
    if (m_zustand == OfflineZustand::offline)
        return;
    m_onlineTimer->stop();
    m_zustand = OfflineZustand::offline;
    m_versuch = 1;
    m_versuchtGerade = false;
    _starteTakt();
    emit geaendert();
}

void OfflineWaechter::_starteTakt()
{
    m_taktTimer->stop();
    m_sekunden = taktSekunden;
    if (!m_imHintergrund)
        m_taktTimer->start(1000);
}

void OfflineWaechter::takt()
{
    if (m_versuchtGerade || m_zustand != OfflineZustand::offline)
        return;
    m_sekunden = std::max(0, m_sekunden - 1);
    emit geaendert();
    if (m_sekunden == 0)
        _versuche();
}

void OfflineWaechter::_versuche()
{
    if (!m_gestartet || m_versuchtGerade || m_zustand != OfflineZustand::offline)
        return;
    m_taktTimer->stop();
    m_versuchtGerade = true;
    emit geaendert();
    versuchLaufen(m_lauf);
}

QCoro::Task<> OfflineWaechter::versuchLaufen(quint64 lauf)
{
    auto probe = _probiere();
    const bool ok = co_await probe;
    if (lauf != m_lauf)
        co_return;
    m_versuchtGerade = false;
    if (!m_gestartet || m_zustand != OfflineZustand::offline)
        co_return;
    if (ok) {
        _verbunden();
        co_return;
    }
    ++m_versuch;
    _starteTakt();
    emit geaendert();
}

void OfflineWaechter::_verbunden()
{
    m_taktTimer->stop();
    m_zustand = OfflineZustand::wiederVerbunden;
    emit geaendert();
    m_onlineTimer->stop();
    m_onlineTimer->start(wiederVerbundenMs);
}

void OfflineWaechter::wiederOnline()
{
    if (m_zustand != OfflineZustand::wiederVerbunden)
        return;
    m_zustand = OfflineZustand::online;
    emit geaendert();
}

void OfflineWaechter::jetztVersuchen()
{
    if (!m_gestartet)
        return;
    if (m_zustand == OfflineZustand::offline)
        _versuche();
    else
        verdacht();
}

void OfflineWaechter::konnektivitaet(const QStringList& ergebnisse)
{
    if (!m_gestartet)
        return;
    const bool keinNetz = !ergebnisse.isEmpty()
        && std::all_of(ergebnisse.begin(), ergebnisse.end(), [](const QString& e) { return e == QLatin1String("none"); });
    if (keinNetz) {
        // The system may report "none" for a moment while it switches networks.
        if (!m_keinNetzTimer->isActive())
            m_keinNetzTimer->start(keinNetzMs);
        return;
    }
    m_keinNetzTimer->stop();
    if (m_zustand == OfflineZustand::offline)
        jetztVersuchen();
}

void OfflineWaechter::keinNetzAbgelaufen()
{
    if (m_gestartet)
        _geheOffline();
}

void OfflineWaechter::didChangeAppLifecycleState(AppLebenszustand zustand)
{
    if (!m_gestartet)
        return;
    switch (zustand) {
    case AppLebenszustand::hidden:
    case AppLebenszustand::paused:
        m_imHintergrund = true;
        // The countdown stops where it is.
        m_taktTimer->stop();
        break;
    case AppLebenszustand::resumed:
        // Only a return from the background is a reason to check: on the
        // desktop a window that merely got the focus back (or was shown for
        // the first time) only comes from inactive.
        // The first showing of the window (hidden until then) is no return
        // either: no check runs at start.
        if (!m_imHintergrund) {
            m_warVorne = true;
            break;
        }
        m_imHintergrund = false;
        if (!m_warVorne) {
            m_warVorne = true;
            if (m_zustand == OfflineZustand::offline && !m_versuchtGerade && !m_taktTimer->isActive())
                m_taktTimer->start(1000);
            break;
        }
        if (m_zustand == OfflineZustand::offline)
            _versuche();
        else
            verdacht();
        break;
    case AppLebenszustand::inactive:
    case AppLebenszustand::detached:
        break;
    }
}

} // namespace norvana
