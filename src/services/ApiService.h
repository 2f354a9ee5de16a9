#pragma once

#include "services/ApiKern.h"

#include <memory>

namespace norvana {

class ApiAufgaben;
class ApiBerichte;
class ApiChat;
class ApiKonto;
class ApiMitglied;
class ApiWerkzeuge;

// The REST client the features use: the shared core (tokens, headers, reply
// handling) and one object per endpoint family over it. A caller includes
// the header of the family it uses.
class ApiService : public ApiKern
{
    Q_OBJECT
public:
    static ApiService& instance();
    // Tests make their own; the arguments are the core's.
    explicit ApiService(std::unique_ptr<HttpClient> inner = nullptr, CircuitBreaker* breaker = nullptr,
                        DeviceKeyService* devices = nullptr, QObject* parent = nullptr);
    ~ApiService() override;

    ApiKonto& konto() { return *m_konto; }
    ApiMitglied& mitglied() { return *m_mitglied; }
    ApiAufgaben& aufgaben() { return *m_aufgaben; }
    ApiChat& chat() { return *m_chat; }
    ApiWerkzeuge& werkzeuge() { return *m_werkzeuge; }
    ApiBerichte& berichte() { return *m_berichte; }
private:
    std::unique_ptr<ApiKonto> m_konto;
    std::unique_ptr<ApiMitglied> m_mitglied;
    std::unique_ptr<ApiAufgaben> m_aufgaben;
    std::unique_ptr<ApiChat> m_chat;
    std::unique_ptr<ApiWerkzeuge> m_werkzeuge;
    std::unique_ptr<ApiBerichte> m_berichte;
};

} // namespace norvana

