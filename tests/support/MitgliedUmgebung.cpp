#include "MitgliedUmgebung.h"

#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/NotificationService.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/ChatService.h"
#include "services/network/NetworkInfoService.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/platform/Plattform.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "services/telemetry/HeartbeatService.h"
#include "services/tickets/AnliegenSchritteService.h"

namespace norvana::test {

namespace {

// Registered, but owned by the fixture.
template <typename T>
std::shared_ptr<T> mitgliedGeliehen(T& t)
{
    return std::shared_ptr<T>(&t, [](T*) {});
}

} // namespace

MitgliedUmgebung::MitgliedUmgebung() = default;

MitgliedUmgebung::~MitgliedUmgebung()
{
    // The services first: they hold the fakes and the client below.
    Dienste::zuruecksetzen();
    if (m_plattform)
        Plattform::zuruecksetzen();
}

bool MitgliedUmgebung::aufbauen()
{
    if (!ApiTestUmgebung::aufbauen())
        return false;
    Dienste::setze<ApiService>(mitgliedGeliehen(api()));
    return true;
}

void MitgliedUmgebung::dashboardDienste()
{
    Dienste::setze<DeviceKeyService>(mitgliedGeliehen(geraete()));
    m_toasts.gezeigt.clear();
    Dienste::setze<NotificationService>(std::make_shared<NotificationService>(&m_toasts));
}

std::shared_ptr<ChatService> MitgliedUmgebung::kanalSetzen(Kanal kanal, bool mitMeldungen)
{
    auto dienst = std::make_shared<ChatService>(&api(), mitMeldungen ? &Dienste::hole<NotificationService>() : nullptr,
                                                nullptr,
                                                kanal == Kanal::lokal ? server().wsBasis()
                                                                      : QUrl(QStringLiteral("wss://127.0.0.1:9/wss/")));
    Dienste::setze<ChatService>(dienst);
    return dienst;
}

std::shared_ptr<VoiceCallService> MitgliedUmgebung::anrufeSetzen(Relais relais, Signalweg weg)
{
    Relaisquelle quelle = [relais]() -> QCoro::Task<RelaisAuskunft> {
        RelaisAuskunft auskunft;
        QVariantMap server{{QStringLiteral("urls"), QStringLiteral("turn:relay.example:3478")}};
        if (relais == Relais::mitZugang) {
            server.insert(QStringLiteral("username"), QStringLiteral("u"));
            server.insert(QStringLiteral("credential"), QStringLiteral("p"));
        }
        if (relais != Relais::keines)
            auskunft.iceServers = {server};
        co_return auskunft;
    };
    auto* kanal = &Dienste::hole<ChatService>();
    if (!weg)
        weg = VoiceCallService::ueberLiveKanal(kanal);
    auto anrufe = std::make_shared<VoiceCallService>(kanal, m_rtc.get(), &m_toene, std::move(quelle), std::move(weg));
    Dienste::setze<VoiceCallService>(anrufe);
    return anrufe;
}

void MitgliedUmgebung::chatDienste()
{
    Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
    Dienste::setze<NetworkInfoService>(std::make_shared<NetworkInfoService>());
    m_viewer = std::make_shared<FakeFileViewer>();
    Dienste::setze<FileViewer>(m_viewer);
    m_wahl = std::make_shared<FakeDateiwahl>();
    Plattform::setze<Dateiwahl>(m_wahl);
    m_ablage = std::make_shared<FakeZwischenablage>();
    Plattform::setze<Zwischenablage>(m_ablage);
    m_plattform = true;
}

AppLebenszyklus& MitgliedUmgebung::leben()
{
    return Dienste::hole<AppLebenszyklus>();
}

void MitgliedUmgebung::vordergrund()
{
    leben().setAnwendungsZustand(Qt::ApplicationActive);
}

void MitgliedUmgebung::pausieren()
{
    leben().setAnwendungsZustand(Qt::ApplicationSuspended);
}

bool MitgliedUmgebung::sitzungBeenden(MitgliedSitzung& sitzung)
{
    sitzung.dispose();
    return bisWahr([&sitzung] { return sitzung.laufendeArbeiten() == 0; }) && ruhe();
}

bool MitgliedUmgebung::ruhe()
{
    // The cards' step chains and the heartbeat (whose first step is a network
    // probe of its own) start requests after waits that are no request.
    return stillAbwarten([this] {
        const auto* ketten = Dienste::vorhanden<AnliegenSchritteService>();
        const auto* herz = Dienste::vorhanden<HeartbeatService>();
        return (!ketten || (ketten->aktiv() == 0 && ketten->wartend() == 0)) && (!herz || !herz->sendetGerade())
               && laufendeAnfragen() == 0 && server().ruhig();
    });
}

} // namespace norvana::test
