#include "services/sitzung/FreigabeWarteSteuerung.h"

#include "services/Dienste.h"
#include "services/api/ApiKonto.h"
#include "services/api/ApiService.h"

namespace norvana {

FreigabeWarteSteuerung::FreigabeWarteSteuerung(ApiService* api, QString requestToken, QObject* parent)
    : QObject(parent), m_api(api), m_requestToken(std::move(requestToken))
{
}

FreigabeWarteSteuerung* FreigabeWarteSteuerung::ausDiensten(QString requestToken, QObject* parent)
{
    return new FreigabeWarteSteuerung(&Dienste::hole<ApiService>(), std::move(requestToken), parent);
}

QCoro::Task<std::optional<FreigabeStand>> FreigabeWarteSteuerung::pruefen()
{
    if (!m_api)
        co_return std::nullopt;
    auto pruefen = m_api->konto().freigabeStand(m_requestToken);
    ApiErgebnis<FreigabeStand> stand = co_await pruefen;
    co_return std::move(stand).wert();
}

} // namespace norvana
