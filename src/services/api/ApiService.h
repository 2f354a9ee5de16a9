#pragma once

#include "basis/LogVersand.h"
#include "services/Dienste.h"
#include "services/api/ApiKern.h"

#include <memory>

namespace norvana {

class AnfrageBeobachter;
class ApiAnfragen;
class ApiAufgaben;
class ApiBefreiung;
class ApiBerichte;
class ApiChat;
class ApiKonto;
class ApiMitglied;
class ApiWerkzeuge;
class ApiVollmacht;
class VerbindungsBeobachter;

// The REST client the features use: the shared core (tokens, headers, reply
// handling) and one object per endpoint family over it. A caller includes
// the header of the family it uses. The logger uploads through it.
class ApiService : public ApiKern, public LogVersand
{
    Q_OBJECT
public:
    static std::unique_ptr<ApiService> standard();
    // Tests make their own; the arguments are the core's.
    explicit ApiService(std::unique_ptr<HttpClient> inner = nullptr, CircuitBreaker* breaker = nullptr,
                        DeviceKeyService* devices = nullptr, AnfrageBeobachter* zaehler = nullptr,
                        VerbindungsBeobachter* netz = nullptr, QObject* parent = nullptr);
    ~ApiService() override;

    ApiKonto& konto() { return *m_konto; }
    ApiMitglied& mitglied() { return *m_mitglied; }
    ApiAufgaben& aufgaben() { return *m_aufgaben; }
    ApiAnfragen& anfragen() { return *m_anfragen; }
    ApiChat& chat() { return *m_chat; }
    ApiWerkzeuge& werkzeuge() { return *m_werkzeuge; }
    ApiBerichte& berichte() { return *m_berichte; }
    ApiVollmacht& vollmacht() { return *m_vollmacht; }
    ApiBefreiung& befreiung() { return *m_befreiung; }

    // The logger's upload: the report family's pushLogs.
    QCoro::Task<LogVersand::Ergebnis> pushLogs(QString deviceId, Json logs, QString machineName,
                                               QString mitgliedernummer, QString platform) override;

private:
    std::unique_ptr<ApiKonto> m_konto;
    std::unique_ptr<ApiMitglied> m_mitglied;
    std::unique_ptr<ApiAufgaben> m_aufgaben;
    std::unique_ptr<ApiAnfragen> m_anfragen;
    std::unique_ptr<ApiChat> m_chat;
    std::unique_ptr<ApiWerkzeuge> m_werkzeuge;
    std::unique_ptr<ApiBerichte> m_berichte;
    std::unique_ptr<ApiVollmacht> m_vollmacht;
    std::unique_ptr<ApiBefreiung> m_befreiung;
};

} // namespace norvana
