#pragma once

#include "models/tickets/AnliegenAntwort.h"
#include "models/tickets/AnliegenFrage.h"
#include "models/tickets/AnliegenWunsch.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <memory>
#include <optional>

namespace norvana {

class ApiKern;
class DeviceKeyService;
class HttpClient;

// Reads the question how the association is to help with a ticket, and
// sends the member's answer. Questions are not kept; reads of one ticket
// made together share one request, and categories known to have no question
// are not asked again.
// The program's one instance: Dienste::hole<AnliegenFrageService>().
class AnliegenFrageService
{
public:
    static constexpr int kLesenMs = 15000;
    static constexpr int kAntwortMs = 20000;

    static std::unique_ptr<AnliegenFrageService> standard();
    // client: default a pinned client with its default time-outs.
    AnliegenFrageService(ApiKern* api, DeviceKeyService* geraete, std::unique_ptr<HttpClient> client = nullptr);
    ~AnliegenFrageService();
    AnliegenFrageService(const AnliegenFrageService&) = delete;
    AnliegenFrageService& operator=(const AnliegenFrageService&) = delete;

    // The question when the ticket has one; nullopt for none or any failure.
    QCoro::Task<std::optional<AnliegenFrage>> stand(qint64 ticketId, std::optional<qint64> kategorieId);
    // antwort.zeitVon/zeitBis are sent only for AnliegenZeitArt::fenster.
    //   antworten(id, {.begleitung = AnliegenBegleitung::mitUns, .zeitArt = AnliegenZeitArt::sofort})
    QCoro::Task<AnliegenAntwort> antworten(qint64 ticketId, AnliegenWunsch antwort);

    bool typOhneFrage(std::optional<qint64> kategorieId) const;

private:
    struct Laufend;

    QCoro::Task<std::optional<AnliegenFrage>> _holen(qint64 ticketId);
    void _merken(const AnliegenFrage& frage);

    ApiKern* m_api;
    DeviceKeyService* m_geraete;
    std::shared_ptr<HttpClient> m_client;
    std::shared_ptr<bool> m_lebt = std::make_shared<bool>(true);
    QHash<qint64, std::shared_ptr<Laufend>> m_laufend;
    QSet<qint64> m_ohneFrage;
};

} // namespace norvana
