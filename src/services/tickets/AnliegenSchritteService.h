#pragma once

#include "models/tickets/AnliegenKette.h"
#include "services/network/HttpAnfrage.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <coroutine>
#include <deque>
#include <list>
#include <memory>
#include <optional>

namespace norvana {

class ApiKern;
class DeviceKeyService;
class HttpClient;

// Loads the step chain of a ticket and keeps it in memory. The ticket list
// asks for every ticket it shows, so requests for one ticket are shared, at
// most three run at once (the rest wait in arrival order), categories known
// to have no chain are not asked again, and 400 chains are kept.
// The program's one instance: Dienste::hole<AnliegenSchritteService>().
class AnliegenSchritteService
{
public:
    static constexpr int kSpeicherGrenze = 400;
    static constexpr int kPlaetze = 3;
    static constexpr int kZeitMs = 15000;

    static std::unique_ptr<AnliegenSchritteService> standard();
    // client: default a pinned client with its default time-outs.
    AnliegenSchritteService(ApiKern* api, DeviceKeyService* geraete, std::unique_ptr<HttpClient> client = nullptr);
    ~AnliegenSchritteService();
    AnliegenSchritteService(const AnliegenSchritteService&) = delete;
    AnliegenSchritteService& operator=(const AnliegenSchritteService&) = delete;

    // The chain when it has steps; nullopt for none or any failure.
    // frisch: ask the server even when a chain is kept.
    QCoro::Task<std::optional<AnliegenKette>> kette(qint64 ticketId, std::optional<qint64> kategorieId,
                                                    bool frisch = false);
    // The kept chain (also one without steps), without a request.
    std::optional<AnliegenKette> ausSpeicher(qint64 ticketId) const;
    void vergessen(qint64 ticketId);
    bool typOhneKette(std::optional<qint64> kategorieId) const;

    // The headers of the concern requests (the question service's too).
    static HttpKopfzeilen _headers(const ApiKern* api, const DeviceKeyService* geraete);

    // Requests holding a slot now, and fetches waiting for one (tests).
    int aktiv() const { return m_aktiv; }
    int wartend() const { return static_cast<int>(m_wartende.size()); }

private:
    struct Laufend;
    struct Platz;

    QCoro::Task<std::optional<AnliegenKette>> _holen(qint64 ticketId);
    QCoro::Task<std::optional<AnliegenKette>> _anfragen(qint64 ticketId);
    void _merken(qint64 ticketId, const AnliegenKette& kette);
    void _freiGeben();

    ApiKern* m_api;
    DeviceKeyService* m_geraete;
    std::shared_ptr<HttpClient> m_client;
    std::shared_ptr<bool> m_lebt = std::make_shared<bool>(true);
    QHash<qint64, AnliegenKette> m_ketten;
    std::list<qint64> m_reihenfolge; // cached ticket ids, first inserted first
    QHash<qint64, std::shared_ptr<Laufend>> m_laufend;
    QSet<qint64> m_ohneKette;
    int m_aktiv = 0;
    std::deque<std::coroutine_handle<>> m_wartende;
};

} // namespace norvana
