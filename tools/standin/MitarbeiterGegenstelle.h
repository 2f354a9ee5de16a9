#pragma once

#include "utils/Json.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace norvana {
class RtcSchicht;
class RtcVerbindung;
class RtcDatenkanal;
class MedienStrom;
class VideoDarsteller;
class Zeitgeber;
struct IceKandidat;
} // namespace norvana

namespace norvana::standin {

// The staff member's side of calls and remote support, on the client's own media
// layer: a test picture and a test tone go out, and what comes back is counted and
// printed. One call or one remote-support session at a time.
class MitarbeiterGegenstelle : public QObject
{
    Q_OBJECT
public:
    // senden delivers a frame to the member's live connections; melden prints a console line;
    // relais gives the peer connection's configuration (relay only), empty without a relay.
    MitarbeiterGegenstelle(std::function<void(const Json&)> senden, std::function<void(const QString&)> melden,
                           std::function<QVariantMap()> relais, QObject* parent = nullptr);
    ~MitarbeiterGegenstelle() override;

    static constexpr int kKlingelnMs = 2000;
    static constexpr int kBerichtMs = 2000;
    // Candidates kept for an offer still to come.
    static constexpr int kVorOfferHoechstens = 32;

    // Frames of the member's client.
    void rahmen(const Json& frame);

    // Console: ring the member; start remote support; hang up or end whatever runs.
    void anrufen(qint64 gespraech, bool video);
    void fernwartungAnbieten(qint64 gespraech);
    // Harmless input within the shared screen: a move, a click and a key, each pressed and released.
    void eingabeSenden();
    // Holds Shift and the right button down without releasing them: the member's end of the
    // session must release both.
    void festhalten();
    void auflegen();

    bool beschaeftigt() const { return m_art != Art::keine; }

private:
    enum class Art { keine, anrufRein, anrufRaus, fernwartung };

    QCoro::Task<> annehmen(quint64 sitzung, QString sdp, QString typ, bool video);
    QCoro::Task<> anbieten(quint64 sitzung, bool video, bool fernwartung);
    QCoro::Task<> antwortSetzen(quint64 sitzung, QString sdp, QString typ);
    QCoro::Task<std::shared_ptr<RtcVerbindung>> verbindungBauen(quint64 sitzung);
    QCoro::Task<> kandidatenNachreichen(quint64 sitzung);
    QCoro::Task<> berichten(quint64 sitzung);
    void kandidatEingetroffen(const Json& frame);
    void beenden(const QString& grund);

    std::function<void(const Json&)> m_senden;
    std::function<void(const QString&)> m_melden;
    std::function<QVariantMap()> m_relais;
    std::unique_ptr<RtcSchicht> m_schicht;

    Art m_art = Art::keine;
    // Counts every session: a step that finds another one after a wait gives up.
    quint64 m_sitzung = 0;
    qint64 m_gespraech = 0;
    std::shared_ptr<RtcVerbindung> m_verbindung;
    std::shared_ptr<MedienStrom> m_eigen;
    std::shared_ptr<RtcDatenkanal> m_kanal;
    std::unique_ptr<VideoDarsteller> m_darsteller;
    QList<IceKandidat> m_wartend;
    // The member's candidates that came before its offer, with their conversation.
    QList<Json> m_vorOffer;
    bool m_entferntGesetzt = false;
    int m_bilder = 0;
    int m_bilderGemeldet = 0;
    QString m_bildGroesse;
    std::unique_ptr<Zeitgeber> m_bericht;
};

} // namespace norvana::standin
