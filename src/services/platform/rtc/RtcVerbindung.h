#pragma once

#include "services/platform/rtc/MedienStrom.h"
#include "services/platform/rtc/RtcTypen.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace norvana {

// Sends one local track; its limits and its track can change during the call.
class RtcSender : public QObject
{
    Q_OBJECT
public:
    ~RtcSender() override = default;

    // None after the track was replaced by none.
    virtual std::shared_ptr<MedienSpur> spur() const = 0;
    virtual SenderParameter parameter() const = 0;
    // Throws RtcFehler ("InvalidModificationError", "OperationError") when the
    // platform cannot apply them; the limits in force then stay.
    virtual QCoro::Task<void> parameterSetzen(SenderParameter parameter) = 0;
    // Swaps the track without renegotiation; none sends nothing.
    virtual QCoro::Task<void> spurErsetzen(std::shared_ptr<MedienSpur> spur) = 0;
};

// A data channel. Messages are texts.
class RtcDatenkanal : public QObject
{
    Q_OBJECT
public:
    ~RtcDatenkanal() override = default;

    virtual QString bezeichnung() const = 0;
    // "connecting", "open", "closing" or "closed".
    virtual QString zustand() const = 0;
    // Throws RtcFehler("InvalidStateError") unless open.
    virtual void senden(const QString& text) = 0;
    virtual void schliessen() = 0;

signals:
    void nachricht(const QString& text);
    void zustandGeaendert(const QString& zustand);
};

// A remote track and the streams it belongs to (grouped by the SDP's msid).
struct SpurEreignis {
    std::shared_ptr<MedienSpur> spur;
    QList<std::shared_ptr<MedienStrom>> stroeme;
};

// One peer connection. Every signal arrives on the thread the connection was
// created on, in the order the platform reports the events. State texts are
// those of the W3C WebRTC standard.
class RtcVerbindung : public QObject
{
    Q_OBJECT
public:
    ~RtcVerbindung() override = default;

    virtual QCoro::Task<SitzungsBeschreibung> angebotErstellen() = 0;
    virtual QCoro::Task<SitzungsBeschreibung> antwortErstellen() = 0;
    virtual QCoro::Task<void> lokaleBeschreibungSetzen(SitzungsBeschreibung beschreibung) = 0;
    virtual QCoro::Task<void> entfernteBeschreibungSetzen(SitzungsBeschreibung beschreibung) = 0;
    // None before one was set.
    virtual QCoro::Task<std::optional<SitzungsBeschreibung>> lokaleBeschreibung() = 0;
    virtual QCoro::Task<std::optional<SitzungsBeschreibung>> entfernteBeschreibung() = 0;
    // An empty candidate text (end of candidates) is accepted and ignored.
    virtual QCoro::Task<void> kandidatHinzufuegen(IceKandidat kandidat) = 0;
    // The statistics report, one record per entry, with W3C types and field
    // names; a value the platform lacks is left out.
    virtual QCoro::Task<QList<StatistikEintrag>> statistik() = 0;

    // Sends the track as part of the stream (its id becomes the msid).
    virtual std::shared_ptr<RtcSender> spurHinzufuegen(std::shared_ptr<MedienSpur> spur,
                                                       std::shared_ptr<MedienStrom> strom) = 0;
    virtual QList<std::shared_ptr<RtcSender>> sender() const = 0;
    // Create before the first offer, so that no renegotiation is needed.
    virtual std::shared_ptr<RtcDatenkanal> datenkanalErstellen(const QString& bezeichnung,
                                                               const QVariantMap& optionen = {}) = 0;

    virtual QString verbindungsZustand() const = 0;
    virtual QString iceZustand() const = 0;
    virtual QString sammelZustand() const = 0;
    virtual QString signalZustand() const = 0;

    // Ends the connection; no signal follows except the states "closed".
    virtual void schliessen() = 0;

signals:
    // A local candidate; an empty text marks the end of gathering.
    void kandidatGefunden(const norvana::IceKandidat& kandidat);
    // "new", "gathering", "complete".
    void sammelZustandGeaendert(const QString& zustand);
    // "new", "checking", "connected", "completed", "failed", "disconnected", "closed".
    void iceZustandGeaendert(const QString& zustand);
    // "new", "connecting", "connected", "disconnected", "failed", "closed".
    void verbindungsZustandGeaendert(const QString& zustand);
    // "stable", "have-local-offer", "have-remote-offer", "have-local-pranswer", "have-remote-pranswer", "closed".
    void signalZustandGeaendert(const QString& zustand);
    void spurEingetroffen(const norvana::SpurEreignis& ereignis);
    // A channel the remote side opened.
    void datenkanalEingetroffen(std::shared_ptr<norvana::RtcDatenkanal> kanal);
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::SpurEreignis)
