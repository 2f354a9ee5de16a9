#include "StandinServer.h"

#include "AnmeldeEndpunkte.h"
#include "AnonymerChatEndpunkte.h"
#include "AnrufEndpunkte.h"
#include "AufgabenEndpunkte.h"
#include "AustrittEndpunkte.h"
#include "BenachrichtigungsEndpunkte.h"
#include "BerichtsEndpunkte.h"
#include "ChatEndpunkte.h"
#include "ErgoEndpunkte.h"
#include "HmEndpunkte.h"
#include "RadEndpunkte.h"
#include "ErinnerungsEndpunkte.h"
#include "ErreichbarkeitEndpunkte.h"
#include "RechnerEndpunkte.h"
#include "VisitenkartenEndpunkte.h"
#include "GeraeteEndpunkte.h"
#include "DatenPruefungEndpunkte.h"
#include "HilfeEndpunkte.h"
#include "KontaktEndpunkte.h"
#include "KartenEndpunkte.h"
#include "KontoEndpunkte.h"
#include "LiveKanal.h"
#include "MitgliedEndpunkte.h"
#include "PdfWerkzeugEndpunkte.h"
#include "TerminEndpunkte.h"
#include "TicketEndpunkte.h"
#include "TestServer.h"
#include "UpdateEndpunkte.h"
#include "SignaturEndpunkte.h"
#include "StaatsangehoerigkeitEndpunkte.h"
#include "VollmachtEndpunkte.h"
#include "WebChatEndpunkte.h"
#include "WetterEndpunkte.h"
#include "WizardEndpunkte.h"
#include "AnmeldungKontaktEndpunkte.h"

namespace norvana::standin {

StandinServer::StandinServer(QObject* parent) : StandinServer(Optionen{}, parent) {}

StandinServer::StandinServer(Optionen optionen, QObject* parent)
    : QObject(parent)
    , m_optionen(optionen)
    , m_http(std::make_unique<test::TestServer>())
{
    // Made anew at each start unless the relay's secret is given: none lives in the source.
    if (m_optionen.relaisGeheimnis.isEmpty())
        m_optionen.relaisGeheimnis = zufallsToken().toLatin1();
    m_http->setzeStandard([this](const Anfrage& anfrage) {
        return protokolliert(anfrage, [](const Anfrage&) {
            return fehlerAntwort(404, QStringLiteral("Nicht gefunden."));
        });
    });
    m_geraete = std::make_unique<GeraeteEndpunkte>(*this);
    m_anmeldung = std::make_unique<AnmeldeEndpunkte>(*this);
    m_konto = std::make_unique<KontoEndpunkte>(*this);
    m_erreichbarkeit = std::make_unique<ErreichbarkeitEndpunkte>(*this);
    m_mitglied = std::make_unique<MitgliedEndpunkte>(*this);
    m_austritt = std::make_unique<AustrittEndpunkte>(*this);
    m_wetter = std::make_unique<WetterEndpunkte>(*this);
    m_aufgaben = std::make_unique<AufgabenEndpunkte>(*this);
    m_ergo = std::make_unique<ErgoEndpunkte>(*this);
    m_hm = std::make_unique<HmEndpunkte>(*this);
    m_rad = std::make_unique<RadEndpunkte>(*this);
    m_update = std::make_unique<UpdateEndpunkte>(*this);
    m_benachrichtigungen = std::make_unique<BenachrichtigungsEndpunkte>(*this);
    m_termine = std::make_unique<TerminEndpunkte>(*this);
    m_tickets = std::make_unique<TicketEndpunkte>(*this);
    m_webChat = std::make_unique<WebChatEndpunkte>(*this);
    m_erinnerungen = std::make_unique<ErinnerungsEndpunkte>(*this);
    m_chat = std::make_unique<ChatEndpunkte>(*this);
    m_live = std::make_unique<LiveKanal>(*this);
    m_anonym = std::make_unique<AnonymerChatEndpunkte>(*this, *m_live);
    m_vollmacht = std::make_unique<VollmachtEndpunkte>(*this);
    m_signaturen = std::make_unique<SignaturEndpunkte>(*this);
    m_karte = std::make_unique<KartenEndpunkte>(*this);
    m_wizard = std::make_unique<WizardEndpunkte>(*this);
    m_anmeldungKontakt = std::make_unique<AnmeldungKontaktEndpunkte>(*this, *m_wizard);
    m_pdfWerkzeug = std::make_unique<PdfWerkzeugEndpunkte>(*this);
    m_datenPruefung = std::make_unique<DatenPruefungEndpunkte>(*this);
    m_kontakt = std::make_unique<KontaktEndpunkte>(*this);
    HilfeEndpunkte::anbieten(*this);
    BerichtsEndpunkte::anbieten(*this);
    AnrufEndpunkte::anbieten(*this);
    RechnerEndpunkte::anbieten(*this);
    StaatsangehoerigkeitEndpunkte::anbieten(*this);
    VisitenkartenEndpunkte::anbieten(*this);
}

// Out of line: the families are incomplete types in the header.
StandinServer::~StandinServer() = default;

QVariantMap StandinServer::relaisKonfiguration(const QString& nutzer) const
{
    const AnrufEndpunkte::Zugang z = AnrufEndpunkte::zugangFuer(*this, nutzer);
    QVariantList server;
    for (const QString& uri : z.uris)
        if (!uri.startsWith(QLatin1String("stun:")))
            server.append(QVariantMap{{QStringLiteral("urls"), uri},
                                      {QStringLiteral("username"), z.name},
                                      {QStringLiteral("credential"), z.passwort}});
    return {{QStringLiteral("iceServers"), server},
            {QStringLiteral("iceTransportPolicy"), QStringLiteral("relay")},
            {QStringLiteral("bundlePolicy"), QStringLiteral("max-bundle")},
            {QStringLiteral("rtcpMuxPolicy"), QStringLiteral("require")}};
}

bool StandinServer::starten(quint16 port)
{
    return m_http->starten(port);
}

quint16 StandinServer::port() const
{
    return m_http->port();
}

QUrl StandinServer::basis() const
{
    return m_http->basis();
}

QUrl StandinServer::wsBasis() const
{
    return m_http->wsBasis();
}

void StandinServer::bediene(const QString& methode, const QString& pfad, Handler handler)
{
    m_http->antworteMit(methode, pfad, [this, handler = std::move(handler)](const Anfrage& anfrage) {
        return protokolliert(anfrage, handler);
    });
}

void StandinServer::stromSenden(const QByteArray& daten)
{
    m_http->stromSenden(daten);
}

StandinDaten::Sitzung* StandinServer::angemeldet(const Anfrage& anfrage)
{
    return m_daten.sitzungMitZugang(bearerToken(anfrage));
}

void StandinServer::melde(const QString& text)
{
    emit meldung(text);
}

Antwort StandinServer::protokolliert(const Anfrage& anfrage, const Handler& handler)
{
    Antwort antwort = handler(anfrage);
    emit beantwortet(anfrage.methode, anfrage.pfad, antwort.status);
    return antwort;
}

} // namespace norvana::standin
