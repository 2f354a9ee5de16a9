#include "services/api/ApiService.h"
#include "services/geraet/DeviceKeyService.h"
#include "models/account/Erledigt.h"
#include "services/api/ApiAnfragen.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiBefreiung.h"
#include "services/api/ApiBerichte.h"
#include "services/api/ApiChat.h"
#include "services/api/ApiKonto.h"
#include "services/api/ApiMitglied.h"
#include "services/api/ApiVollmacht.h"
#include "services/api/ApiWerkzeuge.h"
#include "services/network/HttpClient.h"
#include "services/network/NetworkResilience.h"
#include "services/network/OfflineWaechter.h"
#include "services/telemetry/BatteryUsageService.h"

namespace norvana {

std::unique_ptr<ApiService> ApiService::standard()
{
    return std::make_unique<ApiService>(nullptr, &Dienste::hole<NetworkResilience>().breaker(),
                                        &Dienste::hole<DeviceKeyService>(), &Dienste::hole<BatteryUsageService>(),
                                        &Dienste::hole<OfflineWaechter>());
}

ApiService::ApiService(std::unique_ptr<HttpClient> inner, CircuitBreaker* breaker, DeviceKeyService* devices,
                       AnfrageBeobachter* zaehler, VerbindungsBeobachter* netz, QObject* parent)
    : ApiKern(std::move(inner), breaker, devices, zaehler, netz, parent)
{
    m_konto = std::make_unique<ApiKonto>(*this);
    m_chat = std::make_unique<ApiChat>(*this);
    m_mitglied = std::make_unique<ApiMitglied>(*this);
    m_aufgaben = std::make_unique<ApiAufgaben>(*this);
    m_anfragen = std::make_unique<ApiAnfragen>(*this);
    m_werkzeuge = std::make_unique<ApiWerkzeuge>(*this);
    m_berichte = std::make_unique<ApiBerichte>(*this);
    m_vollmacht = std::make_unique<ApiVollmacht>(*this);
    m_befreiung = std::make_unique<ApiBefreiung>(*this);
}

ApiService::~ApiService() = default;

QCoro::Task<LogVersand::Ergebnis> ApiService::pushLogs(QString deviceId, Json logs, QString machineName,
                                                       QString mitgliedernummer, QString platform)
{
    auto senden = m_berichte->pushLogs(std::move(deviceId), std::move(logs), std::move(machineName),
                                      std::move(mitgliedernummer), std::move(platform));
    const ApiErgebnis<Erledigt> ergebnis = co_await senden;
    co_return LogVersand::Ergebnis{.gespeichert = ergebnis.ok(), .meldung = ergebnis.meldung()};
}

} // namespace norvana
