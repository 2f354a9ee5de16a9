#pragma once

#include "models/chat/LiveEreignisse.h"
#include "models/SendeBefund.h"
#include "services/platform/rtc/RtcTypen.h"
#include "services/remote/RemoteAgentState.h"
#include "utils/BeiBedarf.h"

#include <QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace norvana {

class Bildguete;
class ChatService;
class InputInjector;
class MedienStrom;
class RtcDatenkanal;
class RtcSchicht;
class RtcVerbindung;
class Zeitgeber;

// The relay configuration for one session: {"iceServers": entries}.
using Fernrelaisquelle = std::function<QCoro::Task<QVariantMap>()>;
using Injektorfabrik = std::function<std::shared_ptr<InputInjector>()>;

// Lets a staff member see the member's screen (and, where input can be
// replayed, operate it) once the member has consented. The client always
// answers the controller's offer: one screen picture, the microphone when
// there is one, and a data channel the controller opens for input, picture
// quality and screen choice. Everything runs on the UI thread; a session
// that ends while accept waits is noticed by its session number.
// Reached through Dienste::hole<RemoteAgentService>().
class RemoteAgentService : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 vormerkMs = 90000;
    static constexpr qint64 reglerMs = 2000;
    static constexpr qint64 befundMs = 5000;
    static constexpr double ersteBildrate = 15.0;
    static constexpr double wechselBildrate = 30.0;
    // More input events than a person makes in a second are dropped.
    static constexpr int maxEingabenProSekunde = 200;

    static std::unique_ptr<RemoteAgentService> standard();
    // chat: the live channel (may be null: nothing is sent or received).
    // relais: the relay configuration of each new session.
    // injektoren: one input injector per session (default createInputInjector).
    RemoteAgentService(ChatService* chat, BeiBedarf<RtcSchicht> rtc, Fernrelaisquelle relais,
                       Injektorfabrik injektoren = {}, QObject* parent = nullptr);
    ~RemoteAgentService() override;

    RemoteAgentState state() const { return m_state; }
    // The conversation whose offer is held or served.
    const std::optional<qint64>& konversation() const { return m_konversation; }
    // The shared microphone; none without one.
    const std::shared_ptr<MedienStrom>& mikroStream() const { return m_mikroStream; }
    const std::shared_ptr<MedienStrom>& bildStream() const { return m_bildStream; }
    const QStringList& bildschirme() const { return m_bildschirme; }
    int bildschirmIndex() const { return m_bildschirmIndex; }
    bool bildFrei() const { return m_bildFrei; }
    const Bildguete& bildguete() const { return *m_bildguete; }
    int reglerKbps() const { return m_reglerKbps; }
    bool reglerLaeuft() const;
    int befundZahl() const { return m_befundZahl; }
    int wartendeKandidaten() const { return int(m_queuedIce.size()); }
    bool haeltAngebot() const;

    // Holds an offer while the member decides: its candidates are queued for 90 s.
    void angebotVormerken(const RemoteOfferEvent& offer);
    void vormerkungVerwerfen();
    QCoro::Task<> handleIce(RemoteIceEvent e);
    // true once the answer went out and the session runs.
    QCoro::Task<bool> accept(RemoteOfferEvent offer);
    void decline(const RemoteOfferEvent& offer);
    // Ends the session at once; media and connection are released after it.
    // reason: "member_stop", "controller_end", "disconnect", "error" or "session_end".
    void stop(const QString& reason, bool notifyPeer = true);
    QCoro::Task<bool> bildschirmWaehlen(int index);
    void mikrofonStumm(bool stumm);
    QCoro::Task<bool> bildgueteSetzen(const Bildguete& q);

signals:
    // Every state set, also an unchanged one.
    void stateStream(norvana::RemoteAgentState state);

private:
    friend struct FuzzZugang; // the input reader under the fuzzer
    struct Aufnahme {
        std::shared_ptr<MedienStrom> strom;
        QStringList namen;
    };

    void _setState(RemoteAgentState s);
    bool _veraltet(const QPointer<RemoteAgentService>& self, quint64 sitzung) const;
    void _iceAbonnieren();
    void _subscribeSession();
    void _cleanup();
    static void _abbauen(std::shared_ptr<MedienStrom> bild, std::shared_ptr<RtcDatenkanal> kanal,
                         std::shared_ptr<MedienStrom> mikro, std::shared_ptr<RtcVerbindung> verbindung);
    static void _streamFreigeben(const std::shared_ptr<MedienStrom>& strom);
    QCoro::Task<std::shared_ptr<RtcVerbindung>> _createPeerConnection(std::function<bool()> veraltet);
    void _handlerSetzen(RtcVerbindung* verbindung);
    QCoro::Task<Aufnahme> _captureScreen(std::function<bool()> veraltet);
    QCoro::Task<std::shared_ptr<MedienStrom>> _mikrofonHolen();
    void _tonwegSetzen();
    void _sdpProtokollieren(const QString& label, const QString& sdp);
    // Filled in with the remote input; called with every data-channel message.
    void _handleInput(const QString& text);

    QCoro::Task<bool> _bitrateSetzen(int kbps, int fps, Abbauvorzug degradation);
    void _reglerStarten();
    void _reglerStoppen();
    QCoro::Task<> _regelTakt();
    void _befundUhrStarten();
    QCoro::Task<> _befundLesen();

    ChatService* m_chat;
    BeiBedarf<RtcSchicht> m_rtc;
    Fernrelaisquelle m_relais;
    Injektorfabrik m_injektoren;

    RemoteAgentState m_state = RemoteAgentState::idle;
    std::optional<qint64> m_konversation;
    std::unique_ptr<Zeitgeber> m_vormerkTimer;
    QMetaObject::Connection m_iceSub;
    QMetaObject::Connection m_endeSub;
    QList<IceKandidat> m_queuedIce;
    bool m_remoteDescriptionSet = false;
    std::shared_ptr<RtcVerbindung> m_verbindung;
    std::shared_ptr<MedienStrom> m_bildStream;
    std::shared_ptr<MedienStrom> m_mikroStream;
    std::shared_ptr<RtcDatenkanal> m_kanal;
    std::shared_ptr<InputInjector> m_injector;
    QStringList m_bildschirme;
    int m_bildschirmIndex = 0;
    bool m_bildFrei = true;
    // The input budget: refills at maxEingabenProSekunde, holds at most one second's worth.
    double m_eingabeGuthaben = maxEingabenProSekunde;
    std::optional<qint64> m_eingabeStand;
    bool m_eingabeGedrosselt = false;
    // Counts every cleanup: an accept that finds another number after a wait gives up.
    quint64 m_sitzung = 0;

    const Bildguete* m_bildguete;
    std::unique_ptr<Zeitgeber> m_reglerTimer;
    int m_reglerKbps = 0;
    QList<double> m_rttVerlauf;
    int m_ruheRunden = 0;
    std::unique_ptr<Zeitgeber> m_befundTimer;
    int m_befundZahl = 0;
    std::optional<SendeBefund> m_letzterBefund;
    std::optional<QString> m_letzterBildStand;
};

} // namespace norvana
