#pragma once

#include "StandinDaten.h"
#include "StandinHilfen.h"

#include <QObject>
#include <QVariantMap>
#include <QUrl>

#include <functional>
#include <memory>

namespace norvana::standin {

class AnmeldeEndpunkte;
class WizardEndpunkte;
class AnmeldungKontaktEndpunkte;
class AnonymerChatEndpunkte;
class AustrittEndpunkte;
class BenachrichtigungsEndpunkte;
class ChatEndpunkte;
class DatenPruefungEndpunkte;
class AufgabenEndpunkte;
class ErgoEndpunkte;
class HmEndpunkte;
class RadEndpunkte;
class ErreichbarkeitEndpunkte;
class GeraeteEndpunkte;
class KartenEndpunkte;
class KontaktEndpunkte;
class KontoEndpunkte;
class LiveKanal;
class MitarbeiterGegenstelle;
class MitgliedEndpunkte;
class WetterEndpunkte;
class TerminEndpunkte;
class TicketEndpunkte;
class WebChatEndpunkte;
class ErinnerungsEndpunkte;
class UpdateEndpunkte;
class VollmachtEndpunkte;
class PdfWerkzeugEndpunkte;
class SignaturEndpunkte;

// The association's server as the client sees it, on 127.0.0.1. Each endpoint family
// registers its paths here; state lives in StandinDaten.
class StandinServer : public QObject
{
    Q_OBJECT

public:
    struct Optionen
    {
        qint64 freigabeNachMs = 20000; // staff approve a waiting device after this long
        bool anmeldungFehlschlagen = false; // the sign-in request answers HTTP 500 (for the client's error path)
        QString berichtsOrdner;             // when set, every report body is written there, one file each
        QByteArray relaisGeheimnis;         // shared with the local relay; empty: one made at start
        quint16 relaisPort = 3478;          // the local relay's port on 127.0.0.1
        int zusatzAnliegen = 0;             // concerns every member has beyond the four demo ones (long lists)
        qint64 begleitungNachMs = 20000;    // today's companion scans the check-in code after this long,
                                            // the check-out code after this plus 10 s
    };

    using Handler = std::function<Antwort(const Anfrage&)>;

    explicit StandinServer(QObject* parent = nullptr);
    explicit StandinServer(Optionen optionen, QObject* parent = nullptr);
    ~StandinServer() override;

    bool starten(quint16 port = 0);
    quint16 port() const;
    QUrl basis() const;   // https://127.0.0.1:PORT
    QUrl wsBasis() const; // wss://127.0.0.1:PORT

    const Optionen& optionen() const { return m_optionen; }
    void setzeAnmeldungFehlschlagen(bool fehlschlagen) { m_optionen.anmeldungFehlschlagen = fehlschlagen; }
    StandinDaten& daten() { return m_daten; }
    LiveKanal& live() { return *m_live; }
    ChatEndpunkte& chat() { return *m_chat; }
    BenachrichtigungsEndpunkte& push() { return *m_benachrichtigungen; }
    VollmachtEndpunkte& vollmacht() { return *m_vollmacht; }
    TerminEndpunkte& termine() { return *m_termine; }
    SignaturEndpunkte& signaturen() { return *m_signaturen; }
    PdfWerkzeugEndpunkte& pdfWerkzeug() { return *m_pdfWerkzeug; }
    DatenPruefungEndpunkte& datenPruefung() { return *m_datenPruefung; }
    KontaktEndpunkte& kontakt() { return *m_kontakt; }
    AnmeldungKontaktEndpunkte& anmeldungKontakt() { return *m_anmeldungKontakt; }
    // The relay configuration for a peer connection of the given user (relay only).
    QVariantMap relaisKonfiguration(const QString& nutzer) const;
    const test::TestServer& http() const { return *m_http; }

    // Method compares case-insensitively, path exactly.
    void bediene(const QString& methode, const QString& pfad, Handler handler);
    // The session of the request's bearer token, or nullptr.
    StandinDaten::Sitzung* angemeldet(const Anfrage& anfrage);
    void melde(const QString& text);
    // More body for every open stream reply.
    void stromSenden(const QByteArray& daten);

signals:
    // One line for the console.
    void meldung(const QString& text);
    // Every answered request, for the console and for tests that watch the client.
    void beantwortet(const QString& methode, const QString& pfad, int status);

private:
    Antwort protokolliert(const Anfrage& anfrage, const Handler& handler);

    Optionen m_optionen;
    StandinDaten m_daten;
    std::unique_ptr<test::TestServer> m_http;
    std::unique_ptr<GeraeteEndpunkte> m_geraete;
    std::unique_ptr<AnmeldeEndpunkte> m_anmeldung;
    std::unique_ptr<KontoEndpunkte> m_konto;
    std::unique_ptr<ErreichbarkeitEndpunkte> m_erreichbarkeit;
    std::unique_ptr<MitgliedEndpunkte> m_mitglied;
    std::unique_ptr<AustrittEndpunkte> m_austritt;
    std::unique_ptr<WetterEndpunkte> m_wetter;
    std::unique_ptr<AufgabenEndpunkte> m_aufgaben;
    std::unique_ptr<ErgoEndpunkte> m_ergo;
    std::unique_ptr<HmEndpunkte> m_hm;
    std::unique_ptr<RadEndpunkte> m_rad;
    std::unique_ptr<UpdateEndpunkte> m_update;
    std::unique_ptr<BenachrichtigungsEndpunkte> m_benachrichtigungen;
    std::unique_ptr<TerminEndpunkte> m_termine;
    std::unique_ptr<TicketEndpunkte> m_tickets;
    std::unique_ptr<WebChatEndpunkte> m_webChat;
    std::unique_ptr<ErinnerungsEndpunkte> m_erinnerungen;
    std::unique_ptr<ChatEndpunkte> m_chat;
    std::unique_ptr<LiveKanal> m_live;
    std::unique_ptr<AnonymerChatEndpunkte> m_anonym;
    std::unique_ptr<VollmachtEndpunkte> m_vollmacht;
    std::unique_ptr<SignaturEndpunkte> m_signaturen;
    std::unique_ptr<PdfWerkzeugEndpunkte> m_pdfWerkzeug;
    std::unique_ptr<KartenEndpunkte> m_karte;
    std::unique_ptr<WizardEndpunkte> m_wizard;
    std::unique_ptr<DatenPruefungEndpunkte> m_datenPruefung;
    std::unique_ptr<KontaktEndpunkte> m_kontakt;
    std::unique_ptr<AnmeldungKontaktEndpunkte> m_anmeldungKontakt;
};

} // namespace norvana::standin
