#include "services/ApiService.h"
#include "services/ApiAufgaben.h"
#include "services/ApiBerichte.h"
#include "services/ApiChat.h"
#include "services/ApiKonto.h"
#include "services/ApiMitglied.h"
#include "services/ApiWerkzeuge.h"
#include "services/HttpClient.h"

namespace norvana {

ApiService& ApiService::instance()
{
    // Lives until the process ends, like its transport and timer.
    static ApiService* dienst = new ApiService;
    return *dienst;
}

ApiService::ApiService(std::unique_ptr<HttpClient> inner, CircuitBreaker* breaker, DeviceKeyService* devices,
                       QObject* parent)
    : ApiKern(std::move(inner), breaker, devices, parent)
{
    m_konto = std::make_unique<ApiKonto>(*this);
    m_chat = std::make_unique<ApiChat>(*this);
    m_mitglied = std::make_unique<ApiMitglied>(*this);
    m_aufgaben = std::make_unique<ApiAufgaben>(*this);
    m_werkzeuge = std::make_unique<ApiWerkzeuge>(*this);
    m_berichte = std::make_unique<ApiBerichte>(*this);
}

ApiService::~ApiService() = default;

} // namespace norvana
