#include "VisitenkartenEndpunkte.h"
#include "StandinServer.h"

#include <QRandomGenerator>
#include <atomic>

namespace norvana::standin {

namespace {

std::atomic<bool> limitErreicht{false};

} // namespace

void VisitenkartenEndpunkte::setzeTageslimit(bool erreicht)
{
    limitErreicht = erreicht;
}

bool VisitenkartenEndpunkte::tageslimit()
{
    return limitErreicht;
}

void VisitenkartenEndpunkte::anbieten(StandinServer& server)
{
    server.bediene(QStringLiteral("POST"), QLatin1String(CodesPfad), [&server](const Anfrage& a) {
        if (!server.angemeldet(a))
            return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
        const std::optional<Json> koerper = jsonKoerper(a);
        const QString saison = koerper ? json::text(*koerper, "saison").value_or(QString()) : QString();
        const QString sprache = koerper ? json::text(*koerper, "sprache").value_or(QString()) : QString();
        static const QStringList saisons{QStringLiteral("fruehling"), QStringLiteral("sommer"),
                                         QStringLiteral("herbst"), QStringLiteral("winter")};
        if (!saisons.contains(saison) || sprache.isEmpty())
            return fehlerAntwort(400, QStringLiteral("Saison oder Sprache fehlt."));
        if (limitErreicht)
            return fehlerAntwort(429, QStringLiteral("Heute wurden schon 30 Bögen erstellt."));
        Json codes = Json::array();
        for (int i = 0; i < 10; ++i)
            codes.push_back(json::s(QString::number(QRandomGenerator::global()->bounded(100000, 1000000))));
        return jsonAntwort(Json{{"success", true}, {"codes", std::move(codes)}});
    });
}

} // namespace norvana::standin
