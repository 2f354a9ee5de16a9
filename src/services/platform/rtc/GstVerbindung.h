#pragma once

// Only files built with GStreamer's include path include this.

#include "services/platform/rtc/GstSpur.h"
#include "services/platform/rtc/GstWiedergabe.h"
#include "services/platform/rtc/RtcVerbindung.h"

#include <QHash>
#include <QStringList>
#include <gst/gst.h>
#include <gst/webrtc/webrtc.h>
#include <mutex>
#include <vector>
#include <memory>

namespace norvana::gst {

struct Empfang;

// A peer connection on one webrtcbin in a pipeline of its own. GStreamer's
// callbacks copy what they report and post it to this object's thread.
class GstVerbindung final : public RtcVerbindung
{
public:
    struct Optionen {
        // Off only in tests: lets "iceTransportPolicy" = "all" through.
        bool nurRelay = true;
        std::shared_ptr<GstWiedergabe> wiedergabe;
        // Tests only: the addresses the ICE agent gathers on.
        QStringList lokaleAdressen;
    };

    // Throws RtcFehler when webrtcbin is missing.
    GstVerbindung(const QVariantMap& konfiguration, Optionen optionen);
    ~GstVerbindung() override;

    QCoro::Task<SitzungsBeschreibung> angebotErstellen() override;
    QCoro::Task<SitzungsBeschreibung> antwortErstellen() override;
    QCoro::Task<void> lokaleBeschreibungSetzen(SitzungsBeschreibung beschreibung) override;
    QCoro::Task<void> entfernteBeschreibungSetzen(SitzungsBeschreibung beschreibung) override;
    QCoro::Task<std::optional<SitzungsBeschreibung>> lokaleBeschreibung() override;
    QCoro::Task<std::optional<SitzungsBeschreibung>> entfernteBeschreibung() override;
    QCoro::Task<void> kandidatHinzufuegen(IceKandidat kandidat) override;
    QCoro::Task<QList<StatistikEintrag>> statistik() override;
    std::shared_ptr<RtcSender> spurHinzufuegen(std::shared_ptr<MedienSpur> spur,
                                               std::shared_ptr<MedienStrom> strom) override;
    QList<std::shared_ptr<RtcSender>> sender() const override;
    std::shared_ptr<RtcDatenkanal> datenkanalErstellen(const QString& bezeichnung,
                                                       const QVariantMap& optionen = {}) override;
    // Offers to receive "audio" or "video" without sending any (a viewer's recvonly section).
    void empfangAnbieten(const QString& art);
    QString verbindungsZustand() const override { return m_verbindung; }
    QString iceZustand() const override { return m_ice; }
    QString sammelZustand() const override { return m_sammeln; }
    QString signalZustand() const override { return m_signal; }
    void schliessen() override;

    GstElement* webrtc() const { return m_webrtc; }
    // The TURN URIs handed to add-turn-server, and whether it took each.
    const QStringList& turnAdressen() const { return m_turn; }
    const QList<bool>& turnAngenommen() const { return m_turnAngenommen; }

    // Called from GStreamer threads.
    void zustandMelden(const char* eigenschaft);
    void kandidatMelden(guint mline, const char* kandidat);
    void padNeu(GstPad* pad);
    void kanalNeu(GstWebRTCDataChannel* kanal);

private:
    void spurMelden(std::shared_ptr<GstSpur> spur, QString stromId);
    QCoro::Task<SitzungsBeschreibung> erstellen(bool angebot);
    QCoro::Task<void> beschreibungSetzen(SitzungsBeschreibung b, bool lokal);
    void nutzlastUebernehmen(const QString& sdp);
    // Adds what webrtcbin does not count itself (kind, frames, media sources).
    void anreichern(QList<StatistikEintrag>& eintraege) const;

    // Writes "a=msid:<stream> <track>" into the m-lines of our senders (webrtcbin 1.22 writes none).
    QString msidEinsetzen(const QString& sdp) const;

    struct Kennung {
        GstWebRTCRTPTransceiver* transceiver = nullptr;
        QString strom;
        QString spur;
    };
    std::vector<Kennung> m_kennungen;

    Optionen m_optionen;
    GstElement* m_pipeline = nullptr;
    GstElement* m_webrtc = nullptr;
    QStringList m_turn;
    QList<bool> m_turnAngenommen;
    QList<std::shared_ptr<RtcSender>> m_sender;
    QHash<QString, std::shared_ptr<MedienStrom>> m_stroeme;
    std::vector<std::unique_ptr<Empfang>> m_empfang;
    mutable std::mutex m_empfangMutex;
    // ssrc -> kind of what arrives, from the caps of webrtcbin's pads.
    QHash<qint64, QString> m_empfangArten;
    QString m_verbindung = QStringLiteral("new");
    QString m_ice = QStringLiteral("new");
    QString m_sammeln = QStringLiteral("new");
    QString m_signal = QStringLiteral("stable");
    bool m_geschlossen = false;
};

} // namespace norvana::gst
