// Staff-request endpoints of the REST client.

#include "services/api/ApiAnfragen.h"

#include "models/anfrage/AnfrageAntwort.h"
#include "models/aufgaben/AufgabeRueckmeldung.h"
#include "models/aufgaben/AufgabenListe.h"
#include "services/api/ApiKern.h"
#include "services/api/ApiServiceIntern.h"
#include "utils/FehlerTyp.h"
#include "utils/FormatFehler.h"

#include <chrono>

namespace norvana {

namespace {

constexpr std::chrono::seconds anfrageZeitLimit{30};

// Where a kind's endpoint is and how its warnings and failures read.
struct AnfrageZiel
{
    QString pfad;
    QString logPraefix;
    QString logTag;
    QString fehlerMeldung;
};

const AnfrageZiel& anfrageZiel(Anfrageart art)
{
    static const AnfrageZiel ergo{QStringLiteral("/api/ergo_anfrage/mitglied.php"), QStringLiteral("Ergo-Anfrage ("),
                                  QStringLiteral("ERGO"), QStringLiteral("Ergo-Anfrage failed")};
    static const AnfrageZiel rad{QStringLiteral("/api/rad_anfrage/mitglied.php"),
                                 QStringLiteral("Radiologie-Anfrage ("), QStringLiteral("RAD"),
                                 QStringLiteral("Radiologie-Anfrage failed")};
    static const AnfrageZiel hm{QStringLiteral("/api/hm_folge/mitglied.php"), QStringLiteral("Folgeverordnung ("),
                                QStringLiteral("HMF"), QStringLiteral("Folgeverordnung failed")};
    switch (art) {
    case Anfrageart::ergo:
        return ergo;
    case Anfrageart::rad:
        return rad;
    case Anfrageart::hm:
        break;
    }
    return hm;
}

Json anfrageKoerper(const char* name, qint64 id)
{
    return Json{{"action", name}, {"id", id}};
}

QCoro::Task<Json> anfragePost(ApiKern& kern, Anfrageart art, Json body)
{
    const AnfrageZiel& ziel = anfrageZiel(art);
    const QString name = json::text(body, "action").value_or(QString());
    try {
        auto t = kern._post(ziel.pfad, std::move(body), anfrageZeitLimit);
        const HttpAntwort antwort = co_await t;
        std::optional<Json> j = json::parsen(ApiKern::_antwortText(antwort).toUtf8());
        if (!j)
            throw FormatFehler(QStringLiteral("reply is not JSON (HTTP %1)").arg(antwort.status));
        if (!j->is_object())
            co_return apiintern::fehlschlag(QStringLiteral("Unerwartete Antwort"));
        co_return std::move(*j);
    } catch (...) {
        // Only the type: the error's text may carry what the member entered.
        Dienste::hole<LoggerService>().warning(ziel.logTag, ziel.logPraefix + name + QStringLiteral("): ")
                                                                + fehlerTypName(std::current_exception()));
    }
    co_return apiintern::fehlschlag(ziel.fehlerMeldung);
}

QCoro::Task<ApiErgebnis<AnfrageAntwort>> anfrageAktion(ApiKern& kern, Anfrageart art, Json body)
{
    auto t = anfragePost(kern, art, std::move(body));
    const Json antwort = co_await t;
    const QString meldung = json::alsText(antwort, "message").value_or(QString());
    std::optional<AnfrageAntwort> a = AnfrageAntwort::ausJson(antwort, art);
    if (!a)
        co_return ApiErgebnis<AnfrageAntwort>::fehlschlag(ApiFehlerArt::falscherTyp, meldung);
    co_return ApiErgebnis<AnfrageAntwort>::gut(std::move(*a), meldung);
}

} // namespace

ApiAnfragen::ApiAnfragen(ApiKern& kern) : m_kern(kern) {}

QCoro::Task<ApiErgebnis<AufgabenListe>> ApiAnfragen::liste(Anfrageart art)
{
    auto t = anfragePost(m_kern, art, Json{{"action", "liste"}});
    const Json antwort = co_await t;
    const QString meldung = json::alsText(antwort, "message").value_or(QString());
    std::optional<AufgabenListe> liste = anfrageListe(art, antwort);
    if (liste)
        co_return ApiErgebnis<AufgabenListe>::gut(std::move(*liste), meldung);
    const bool nein = json::wahrheit(antwort, "success") != true;
    co_return ApiErgebnis<AufgabenListe>::fehlschlag(nein ? ApiFehlerArt::abgelehnt : ApiFehlerArt::falscherTyp,
                                                     meldung);
}

QCoro::Task<ApiErgebnis<AnfrageAntwort>> ApiAnfragen::laden(Anfrageart art, qint64 id)
{
    auto t = anfrageAktion(m_kern, art, anfrageKoerper("get", id));
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<AnfrageAntwort>> ApiAnfragen::antworten(Anfrageart art, qint64 id, QString schritt,
                                                                AufgabeEingaben felder)
{
    // The fields first; action, id and schritt keep their place when they hold them.
    Json body = felder.toJson().is_object() ? felder.toJson() : Json::object();
    body["action"] = "antwort";
    body["id"] = id;
    body["schritt"] = json::s(schritt);
    auto t = anfrageAktion(m_kern, art, std::move(body));
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<AnfrageAntwort>> ApiAnfragen::voKopieWiderrufen(qint64 id)
{
    auto t = anfrageAktion(m_kern, Anfrageart::ergo, anfrageKoerper("vo_kopie_widerrufen", id));
    co_return co_await t;
}

} // namespace norvana
