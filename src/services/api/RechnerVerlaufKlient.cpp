#include "services/api/RechnerVerlaufKlient.h"

#include "services/api/ApiService.h"
#include "services/api/ApiWerkzeuge.h"

namespace norvana {

namespace {

QCoro::Task<RechnerVerlaufAntwort> rechnerVerlaufSenden(ApiService& api, QString aktion, Json daten)
{
    auto t = api.werkzeuge().rechnerVerlaufAktion(std::move(aktion), std::move(daten));
    ApiErgebnis<RechnerVerlaufAntwort> antwort = co_await t;
    if (antwort)
        co_return std::move(antwort).operator*();
    RechnerVerlaufAntwort fehlschlag;
    fehlschlag.meldung = antwort.meldung();
    co_return fehlschlag;
}

} // namespace

QCoro::Task<RechnerVerlaufAntwort> rechnerVerlaufListe(ApiService& api)
{
    return rechnerVerlaufSenden(api, QStringLiteral("list"), Json::object());
}

QCoro::Task<RechnerVerlaufAntwort> rechnerVerlaufHinzu(ApiService& api, QString ausdruck, QString ergebnis)
{
    return rechnerVerlaufSenden(api, QStringLiteral("add"),
                                Json{{"ausdruck", json::s(ausdruck)}, {"ergebnis", json::s(ergebnis)}});
}

QCoro::Task<RechnerVerlaufAntwort> rechnerVerlaufLoeschen(ApiService& api, qint64 id)
{
    return rechnerVerlaufSenden(api, QStringLiteral("delete"), Json{{"id", id}});
}

QCoro::Task<RechnerVerlaufAntwort> rechnerVerlaufLeeren(ApiService& api)
{
    return rechnerVerlaufSenden(api, QStringLiteral("clear"), Json::object());
}

} // namespace norvana
