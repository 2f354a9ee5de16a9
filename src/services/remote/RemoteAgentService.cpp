#include "services/remote/RemoteAgentService.h"

#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/SecureScreen.h"
#include "services/api/ApiService.h"
#include "services/chat/ChatService.h"
#include "services/platform/Plattform.h"
#include "services/platform/rtc/MedienStrom.h"
#include "services/platform/rtc/RtcSchicht.h"
#include "services/platform/rtc/RtcVerbindung.h"
#include "services/remote/Bildguete.h"
#include "services/remote/Fernrelais.h"
#include "services/remote_input/InputInjector.h"
#include "utils/Fehler.h"
#include "utils/Zeitgeber.h"
#include "utils/calls/sdp_kurz.h"

#include <algorithm>
#include <utility>

namespace norvana {

namespace {

const QString tag = QStringLiteral("REMOTE");

LoggerService& log()
{
    return Dienste::hole<LoggerService>();
}

QString jetztFehler()
{
    return fehlerText(std::current_exception());
}

QString ja(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

QVariantMap bildschirmVorgaben(const std::optional<QString>& quelle, double bildrate)
{
    QVariantMap video{{QStringLiteral("mandatory"), QVariantMap{{QStringLiteral("frameRate"), bildrate}}}};
    if (quelle)
        video.insert(QStringLiteral("deviceId"), QVariantMap{{QStringLiteral("exact"), *quelle}});
    return QVariantMap{{QStringLiteral("video"), video}, {QStringLiteral("audio"), false}};
}

std::shared_ptr<RtcSender> videoSender(const RtcVerbindung& verbindung)
{
    for (const auto& s : verbindung.sender())
        if (s->spur() && s->spur()->art() == QLatin1String("video"))
            return s;
    return nullptr;
}

// Holds the relay cache until the fetch is over.
QCoro::Task<QVariantMap> relaisHolen(std::shared_ptr<Fernrelais> relais)
{
    auto t = relais->_getIceServers();
    QVariantMap konfiguration = co_await t;
    co_return konfiguration;
}

} // namespace

std::unique_ptr<RemoteAgentService> RemoteAgentService::standard()
{
    // One cache for every session of the process.
    auto relais = std::make_shared<Fernrelais>(&Dienste::hole<ApiService>());
    Fernrelaisquelle quelle = [relais] { return relaisHolen(relais); };
    // The media layer only at the first remote-support offer.
    return std::make_unique<RemoteAgentService>(&Dienste::hole<ChatService>(),
                                                BeiBedarf<RtcSchicht>([] { return &Plattform::hole<RtcSchicht>(); }),
                                                std::move(quelle));
}

RemoteAgentService::RemoteAgentService(ChatService* chat, BeiBedarf<RtcSchicht> rtc, Fernrelaisquelle relais,
                                       Injektorfabrik injektoren, QObject* parent)
    : QObject(parent), m_chat(chat), m_rtc(std::move(rtc)), m_relais(std::move(relais)),
      m_injektoren(std::move(injektoren)), m_vormerkTimer(std::make_unique<Zeitgeber>()),
      m_bildguete(&Bildguete::automatik()), m_reglerTimer(std::make_unique<Zeitgeber>()),
      m_befundTimer(std::make_unique<Zeitgeber>())
{
    if (!m_injektoren)
        m_injektoren = [] { return createInputInjector(); };
    m_vormerkTimer->setEinmalig(true);
    connect(m_vormerkTimer.get(), &Zeitgeber::timeout, this, [this] {
        if (m_state == RemoteAgentState::idle)
            vormerkungVerwerfen();
    });
    connect(m_reglerTimer.get(), &Zeitgeber::timeout, this, [this] {
        auto t = _regelTakt();
        Q_UNUSED(t);
    });
    connect(m_befundTimer.get(), &Zeitgeber::timeout, this, [this] {
        auto t = _befundLesen();
        Q_UNUSED(t);
    });
}

RemoteAgentService::~RemoteAgentService()
{
    if (m_state != RemoteAgentState::idle)
        _cleanup();
}

bool RemoteAgentService::reglerLaeuft() const
{
    return m_reglerTimer->isActive();
}

bool RemoteAgentService::haeltAngebot() const
{
    return m_vormerkTimer->isActive();
}

void RemoteAgentService::_setState(RemoteAgentState s)
{
    m_state = s;
    emit stateStream(s);
}

bool RemoteAgentService::_veraltet(const QPointer<RemoteAgentService>& self, quint64 sitzung) const
{
    return !self || sitzung != m_sitzung;
}

void RemoteAgentService::_iceAbonnieren()
{
    if (!m_chat)
        return;
    m_iceSub = connect(m_chat, &ChatService::remoteIceStream, this, [this](const RemoteIceEvent& e) {
        if (!m_konversation || e.conversationId != *m_konversation)
            return;
        auto t = handleIce(e);
        Q_UNUSED(t);
    });
}

void RemoteAgentService::angebotVormerken(const RemoteOfferEvent& offer)
{
    if (m_state != RemoteAgentState::idle)
        return;
    m_vormerkTimer->stop();
    disconnect(m_iceSub);
    m_iceSub = {};
    m_konversation = offer.conversationId;
    m_queuedIce.clear();
    _iceAbonnieren();
    m_vormerkTimer->start(vormerkMs);
    log().info(tag, QStringLiteral("RemoteAgent: sammle ICE ab Angebot (conv %1)").arg(offer.conversationId));
}

void RemoteAgentService::vormerkungVerwerfen()
{
    m_vormerkTimer->stop();
    disconnect(m_iceSub);
    m_iceSub = {};
    m_queuedIce.clear();
    if (m_state == RemoteAgentState::idle)
        m_konversation.reset();
}

QCoro::Task<> RemoteAgentService::handleIce(RemoteIceEvent e)
{
    if (!m_konversation || *m_konversation != e.conversationId)
        co_return;
    IceKandidat kandidat{e.candidate, e.sdpMid, e.sdpMlineIndex};
    if (!m_verbindung || !m_remoteDescriptionSet) {
        m_queuedIce.append(std::move(kandidat));
        co_return;
    }
    auto verbindung = m_verbindung;
    try {
        auto hinzufuegen = verbindung->kandidatHinzufuegen(std::move(kandidat));
        co_await hinzufuegen;
    } catch (...) {
        log().warning(tag, QStringLiteral("RemoteAgent: addCandidate failed: ") + jetztFehler());
    }
}

QCoro::Task<bool> RemoteAgentService::accept(RemoteOfferEvent offer)
{
    if (m_state != RemoteAgentState::idle)
        co_return false;
    m_vormerkTimer->stop();
    if (!m_iceSub)
        angebotVormerken(offer);
    const qint64 gespraech = offer.conversationId;
    m_konversation = gespraech;
    _setState(RemoteAgentState::connecting);

    QPointer<RemoteAgentService> self(this);
    const quint64 sitzung = m_sitzung;
    const auto veraltet = [this, self, sitzung] { return _veraltet(self, sitzung); };
    // Whatever this accept made after the session ended is released here; the rest went with the stop.
    const auto abgebrochen = [self] {
        if (self)
            log().info(tag, QStringLiteral("RemoteAgent: accept abgebrochen — Sitzung wurde beendet"));
        return false;
    };

    try {
        if (m_chat)
            m_chat->joinConversation(gespraech);
        m_bildFrei = SecureScreen::setSecure(false);
        if (!m_bildFrei)
            log().error(tag, QStringLiteral(
                                 "RemoteAgent: FLAG_SECURE liess sich NICHT aufheben — das geteilte Bild bleibt schwarz"));

        std::shared_ptr<InputInjector> injektor = m_injektoren();
        if (!injektor)
            injektor = std::make_shared<NoopInputInjector>();
        m_injector = injektor;
        auto vorbereiten = injektor->prepare();
        co_await vorbereiten;
        if (veraltet())
            co_return abgebrochen();

        auto aufbau = _createPeerConnection(veraltet);
        std::shared_ptr<RtcVerbindung> verbindung = co_await aufbau;
        if (veraltet()) {
            _abbauen(nullptr, nullptr, nullptr, verbindung);
            co_return abgebrochen();
        }
        m_verbindung = verbindung;
        _handlerSetzen(verbindung.get());

        auto aufnehmen = _captureScreen(veraltet);
        Aufnahme aufnahme = co_await aufnehmen;
        if (veraltet()) {
            _streamFreigeben(aufnahme.strom);
            co_return abgebrochen();
        }
        m_bildschirme = aufnahme.namen;
        m_bildStream = aufnahme.strom;
        for (const auto& spur : m_bildStream->audioSpuren())
            verbindung->spurHinzufuegen(spur, m_bildStream);
        for (const auto& spur : m_bildStream->videoSpuren())
            verbindung->spurHinzufuegen(spur, m_bildStream);

        auto mikrofon = _mikrofonHolen();
        std::shared_ptr<MedienStrom> mikro = co_await mikrofon;
        if (veraltet()) {
            _streamFreigeben(mikro);
            co_return abgebrochen();
        }
        if (mikro) {
            m_mikroStream = mikro;
            // Picture and sound share one stream id.
            for (const auto& spur : mikro->spuren())
                verbindung->spurHinzufuegen(spur, m_bildStream);
            try {
                _tonwegSetzen();
            } catch (...) {
                log().warning(tag, QStringLiteral("RemoteAgent: Tonweg nicht setzbar: ") + jetztFehler());
            }
        }

        _sdpProtokollieren(QStringLiteral("Angebot"), offer.sdp);
        auto entfernt = verbindung->entfernteBeschreibungSetzen(SitzungsBeschreibung{offer.sdp, offer.sdpType});
        co_await entfernt;
        if (veraltet())
            co_return abgebrochen();
        m_remoteDescriptionSet = true;
        // Later candidates go straight to the connection; these keep their order.
        const QList<IceKandidat> wartend = std::exchange(m_queuedIce, {});
        for (const IceKandidat& k : wartend) {
            try {
                auto hinzufuegen = verbindung->kandidatHinzufuegen(k);
                co_await hinzufuegen;
            } catch (...) {
            }
            if (veraltet())
                co_return abgebrochen();
        }

        auto erstellen = verbindung->antwortErstellen();
        const SitzungsBeschreibung antwort = co_await erstellen;
        if (veraltet())
            co_return abgebrochen();
        auto lokal = verbindung->lokaleBeschreibungSetzen(antwort);
        co_await lokal;
        if (veraltet())
            co_return abgebrochen();
        _sdpProtokollieren(QStringLiteral("Antwort"), antwort.sdp);

        const bool steuerung = m_injector && m_injector->spieltAb();
        if (m_chat)
            m_chat->sendRemoteAnswer(gespraech, antwort.sdp, antwort.type, m_bildFrei, m_bildschirme, steuerung);

        auto guete = bildgueteSetzen(*m_bildguete);
        co_await guete;
        if (veraltet())
            co_return abgebrochen();
        _befundUhrStarten();
        _subscribeSession();
        log().info(tag, QStringLiteral("RemoteAgent: answered offer, sharing screen (control=%1)").arg(ja(steuerung)));
        co_return true;
    } catch (...) {
        // A session that ended meanwhile is not this accept's to stop: a newer one may run.
        if (veraltet())
            co_return abgebrochen();
        log().error(tag, QStringLiteral("RemoteAgent: accept failed: ") + jetztFehler());
        stop(QStringLiteral("error"));
        co_return false;
    }
}

void RemoteAgentService::_subscribeSession()
{
    if (!m_iceSub)
        _iceAbonnieren();
    if (!m_chat)
        return;
    m_endeSub = connect(m_chat, &ChatService::remoteEndedStream, this, [this](const RemoteEndedEvent& e) {
        if (m_konversation && e.conversationId == *m_konversation)
            stop(QStringLiteral("controller_end"), false);
    });
}

QCoro::Task<std::shared_ptr<RtcVerbindung>> RemoteAgentService::_createPeerConnection(std::function<bool()> veraltet)
{
    QVariantMap konfiguration;
    if (m_relais) {
        auto holen = m_relais();
        konfiguration = co_await holen;
    }
    if (veraltet())
        co_return std::shared_ptr<RtcVerbindung>();
    if (konfiguration.value(QStringLiteral("iceServers")).toList().isEmpty())
        throw Fehler(QStringLiteral("TURN_UNAVAILABLE"));
    konfiguration.insert(QStringLiteral("sdpSemantics"), QStringLiteral("unified-plan"));
    konfiguration.insert(QStringLiteral("iceTransportPolicy"), QStringLiteral("relay"));
    konfiguration.insert(QStringLiteral("bundlePolicy"), QStringLiteral("max-bundle"));
    konfiguration.insert(QStringLiteral("rtcpMuxPolicy"), QStringLiteral("require"));
    auto erstellen = m_rtc->verbindungErstellen(konfiguration);
    std::shared_ptr<RtcVerbindung> verbindung = co_await erstellen;
    co_return verbindung;
}

void RemoteAgentService::_handlerSetzen(RtcVerbindung* verbindung)
{
    // Events of a connection that is no longer the session's are ignored.
    connect(verbindung, &RtcVerbindung::kandidatGefunden, this, [this, verbindung](const IceKandidat& k) {
        if (m_verbindung.get() != verbindung || k.candidate.isEmpty() || !m_konversation)
            return;
        if (m_chat)
            m_chat->sendRemoteIce(*m_konversation, k.candidate, k.sdpMid.value_or(QString()),
                                  k.sdpMLineIndex.value_or(0));
    });
    connect(verbindung, &RtcVerbindung::verbindungsZustandGeaendert, this, [this, verbindung](const QString& z) {
        if (m_verbindung.get() != verbindung)
            return;
        log().info(tag, QStringLiteral("RemoteAgent: PC state ") + z);
        if (z == QLatin1String("connected"))
            _setState(RemoteAgentState::active);
        else if (z == QLatin1String("failed") || z == QLatin1String("closed") || z == QLatin1String("disconnected"))
            stop(QStringLiteral("disconnect"), false);
    });
    connect(verbindung, &RtcVerbindung::datenkanalEingetroffen, this,
            [this, verbindung](std::shared_ptr<RtcDatenkanal> kanal) {
                if (m_verbindung.get() != verbindung || !kanal)
                    return;
                m_kanal = kanal;
                RtcDatenkanal* k = kanal.get();
                connect(k, &RtcDatenkanal::nachricht, this, [this, k](const QString& text) {
                    if (m_kanal.get() == k)
                        _handleInput(text);
                });
                // No key or button stays held once the controller's channel is gone.
                connect(k, &RtcDatenkanal::zustandGeaendert, this, [this, k](const QString& z) {
                    if (m_kanal.get() == k && z == QLatin1String("closed") && m_injector)
                        m_injector->loslassen();
                });
                log().info(tag, QStringLiteral("RemoteAgent: input data channel received (%1)").arg(k->bezeichnung()));
            });
}

QCoro::Task<RemoteAgentService::Aufnahme> RemoteAgentService::_captureScreen(std::function<bool()> veraltet)
{
    Aufnahme aufnahme;
    try {
        auto lesen = m_rtc->bildschirmQuellen();
        const QList<BildschirmQuelle> quellen = co_await lesen;
        for (const auto& q : quellen)
            aufnahme.namen << q.name;
        if (veraltet())
            co_return aufnahme;
        if (!quellen.isEmpty()) {
            log().info(tag, QStringLiteral("RemoteAgent: Aufnahme — %1 Bildschirm(e), gewaehlt 1: „%2\"")
                                .arg(quellen.size())
                                .arg(quellen.first().name));
            auto holen = m_rtc->bildschirmHolen(bildschirmVorgaben(quellen.first().id, ersteBildrate));
            aufnahme.strom = co_await holen;
            co_return aufnahme;
        }
    } catch (...) {
        log().warning(tag, QStringLiteral("RemoteAgent: desktopCapturer failed (%1), using default getDisplayMedia")
                               .arg(jetztFehler()));
    }
    if (veraltet())
        co_return aufnahme;
    // A failure here ends the accept.
    auto holen = m_rtc->bildschirmHolen(bildschirmVorgaben(std::nullopt, ersteBildrate));
    aufnahme.strom = co_await holen;
    co_return aufnahme;
}

QCoro::Task<std::shared_ptr<MedienStrom>> RemoteAgentService::_mikrofonHolen()
{
    try {
        auto holen = m_rtc->medienHolen(QVariantMap{{QStringLiteral("audio"),
                                                     QVariantMap{{QStringLiteral("echoCancellation"), true},
                                                                 {QStringLiteral("noiseSuppression"), true},
                                                                 {QStringLiteral("autoGainControl"), true}}},
                                                    {QStringLiteral("video"), false}});
        std::shared_ptr<MedienStrom> strom = co_await holen;
        co_return strom;
    } catch (...) {
        log().warning(tag, QStringLiteral("RemoteAgent: kein Mikrofon (%1) — Sitzung laeuft ohne Ton").arg(jetztFehler()));
        co_return std::shared_ptr<MedienStrom>();
    }
}

void RemoteAgentService::_tonwegSetzen()
{
    // The desktop keeps its audio route.
    log().info(tag, QStringLiteral("RemoteAgent: Tonweg gesetzt (Kopfhoerer bevorzugt)"));
}

void RemoteAgentService::_sdpProtokollieren(const QString& label, const QString& sdp)
{
    for (const QString& zeile : sdpVideoKurz(sdp))
        log().info(tag, QStringLiteral("RemoteAgent: SDP %1 — %2").arg(label, zeile));
}

void RemoteAgentService::decline(const RemoteOfferEvent& offer)
{
    vormerkungVerwerfen();
    if (m_chat)
        m_chat->sendRemoteReject(offer.conversationId, QStringLiteral("declined"));
    log().info(tag, QStringLiteral("RemoteAgent: declined offer from ") + offer.controllerId);
}

void RemoteAgentService::stop(const QString& reason, bool notifyPeer)
{
    if (m_state == RemoteAgentState::idle)
        return;
    if (notifyPeer && m_konversation && m_chat)
        m_chat->sendRemoteEnd(*m_konversation);
    log().info(tag, QStringLiteral("RemoteAgent: stopping session (%1)").arg(reason));
    _cleanup();
    _setState(RemoteAgentState::idle);
}

void RemoteAgentService::_cleanup()
{
    ++m_sitzung;
    _reglerStoppen();
    m_befundTimer->stop();
    if (m_letzterBefund) {
        log().info(tag, QStringLiteral("RemoteAgent: Bild am Ende — ") + m_letzterBefund->protokoll());
        m_letzterBefund.reset();
    }
    m_vormerkTimer->stop();
    SecureScreen::setSecure(true);
    disconnect(m_iceSub);
    disconnect(m_endeSub);
    m_iceSub = {};
    m_endeSub = {};

    // Taken out first, so that the release's own events find the session gone.
    auto kanal = std::exchange(m_kanal, nullptr);
    auto bild = std::exchange(m_bildStream, nullptr);
    auto mikro = std::exchange(m_mikroStream, nullptr);
    auto verbindung = std::exchange(m_verbindung, nullptr);
    auto injektor = std::exchange(m_injector, nullptr);
    if (verbindung)
        disconnect(verbindung.get(), nullptr, this, nullptr);
    if (kanal)
        disconnect(kanal.get(), nullptr, this, nullptr);
    if (injektor)
        injektor->loslassen();
    m_bildschirme.clear();
    m_bildschirmIndex = 0;
    m_remoteDescriptionSet = false;
    m_queuedIce.clear();
    m_konversation.reset();
    _abbauen(std::move(bild), std::move(kanal), std::move(mikro), std::move(verbindung));
}

void RemoteAgentService::_abbauen(std::shared_ptr<MedienStrom> bild, std::shared_ptr<RtcDatenkanal> kanal,
                                  std::shared_ptr<MedienStrom> mikro, std::shared_ptr<RtcVerbindung> verbindung)
{
    // Each step on its own: one that fails does not keep the others.
    const auto schritt = [](const QString& name, const std::function<void()>& tun) {
        try {
            tun();
        } catch (...) {
            log().warning(tag, QStringLiteral("RemoteAgent: Abbau %1 schlug fehl: %2").arg(name, jetztFehler()));
        }
    };
    if (kanal)
        schritt(QStringLiteral("Eingabekanal"), [&] { kanal->schliessen(); });
    for (const auto& strom : {bild, mikro}) {
        if (!strom)
            continue;
        for (const auto& spur : strom->audioSpuren() + strom->videoSpuren())
            schritt(QStringLiteral("Spur"), [&] { spur->beenden(); });
        schritt(QStringLiteral("Stream"), [&] { strom->freigeben(); });
    }
    if (verbindung)
        schritt(QStringLiteral("Verbindung"), [&] { verbindung->schliessen(); });
}

void RemoteAgentService::_streamFreigeben(const std::shared_ptr<MedienStrom>& strom)
{
    _abbauen(strom, nullptr, nullptr, nullptr);
}

QCoro::Task<bool> RemoteAgentService::bildschirmWaehlen(int index)
{
    if (index < 0 || index >= m_bildschirme.size())
        co_return false;
    if (index == m_bildschirmIndex)
        co_return true;
    if (!m_verbindung)
        co_return false;
    const std::shared_ptr<RtcVerbindung> verbindung = m_verbindung;
    QPointer<RemoteAgentService> self(this);
    std::shared_ptr<MedienStrom> neu;
    bool uebernommen = false;
    try {
        auto lesen = m_rtc->bildschirmQuellen();
        const QList<BildschirmQuelle> quellen = co_await lesen;
        if (!self || index >= quellen.size())
            co_return false;
        const BildschirmQuelle quelle = quellen.at(index);
        auto holen = m_rtc->bildschirmHolen(bildschirmVorgaben(quelle.id, wechselBildrate));
        neu = co_await holen;
        if (!self) {
            _streamFreigeben(neu);
            co_return false;
        }
        const auto spuren = neu ? neu->videoSpuren() : QList<std::shared_ptr<MedienSpur>>{};
        const std::shared_ptr<RtcSender> sender = videoSender(*verbindung);
        if (spuren.isEmpty() || !sender) {
            _streamFreigeben(neu);
            co_return false;
        }
        auto ersetzen = sender->spurErsetzen(spuren.first());
        co_await ersetzen;
        if (!self || m_verbindung != verbindung) {
            // Captured for a session that ended meanwhile: never adopted.
            _streamFreigeben(neu);
            co_return false;
        }
        auto alt = std::exchange(m_bildStream, neu);
        uebernommen = true;
        m_bildschirmIndex = index;
        _streamFreigeben(alt);
        const Bildguete& q = *m_bildguete;
        auto grenzen = _bitrateSetzen(q.istAutomatik() ? m_reglerKbps : q.kbps, q.fps, q.degradation);
        co_await grenzen;
        if (self)
            log().info(tag, QStringLiteral("RemoteAgent: Bildschirm ") + quelle.name);
        co_return true;
    } catch (...) {
        log().warning(tag, QStringLiteral("RemoteAgent: Bildschirmwechsel fehlgeschlagen: ") + jetztFehler());
        if (!uebernommen)
            _streamFreigeben(neu);
        co_return false;
    }
}

void RemoteAgentService::mikrofonStumm(bool stumm)
{
    if (!m_mikroStream)
        return;
    for (const auto& spur : m_mikroStream->audioSpuren())
        spur->aktivSetzen(!stumm);
}

} // namespace norvana
