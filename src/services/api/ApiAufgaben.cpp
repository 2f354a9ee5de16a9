// Task and staff-request endpoints of the REST client.

#include "services/api/ApiAufgaben.h"

#include "models/anfrage/AnfrageAntwort.h"
#include "models/aufgaben/AufgabeRueckmeldung.h"
#include "models/aufgaben/AufgabenListe.h"
#include "models/aufgaben/PortoHeute.h"
#include "models/aufgaben/PostFiliale.h"
#include "services/api/ApiKern.h"

#include "services/Dienste.h"
#include "services/api/ApiServiceIntern.h"
#include "utils/FehlerTyp.h"
#include "utils/FormatFehler.h"

namespace norvana {

ApiAufgaben::ApiAufgaben(ApiKern& kern) : m_kern(kern) {}

using namespace apiintern;

namespace {

constexpr std::chrono::seconds aktionsZeitLimit{30};
constexpr std::chrono::seconds fotoZeitLimit{90};
constexpr std::chrono::seconds rezeptZeitLimit{120};
const QString aufgabePfad = QStringLiteral("/api/mitglied_aufgabe/member.php");
const QString hmPfad = QStringLiteral("/api/hm_folge/mitglied.php");

Json aktion(const char* name)
{
    return Json{{"action", name}};
}

Json aktion(const char* name, qint64 id)
{
    return Json{{"action", name}, {"id", id}};
}

// The caller's fields first; action, id and schritt keep their place when
// the fields already hold them.
Json felderMit(const Json& felder, const char* name, qint64 id)
{
    Json body = felder.is_object() ? felder : Json::object();
    body["action"] = name;
    body["id"] = id;
    return body;
}

// The task endpoint's one transport: the reply object, or the failure map.
QCoro::Task<Json> aufgabePost(ApiKern& kern, Json body)
{
    const QString name = json::text(body, "action").value_or(QString());
    try {
        auto t = kern._post(aufgabePfad, std::move(body), aktionsZeitLimit);
        const HttpAntwort antwort = co_await t;
        std::optional<Json> j = json::parsen(ApiKern::_antwortText(antwort).toUtf8());
        if (!j)
            throw FormatFehler(QStringLiteral("reply is not JSON (HTTP %1)").arg(antwort.status));
        if (!j->is_object())
            co_return fehlschlag(QStringLiteral("Unerwartete Antwort"));
        co_return std::move(*j);
    } catch (...) {
        // Only the type: the error's text may carry what the member entered.
        Dienste::hole<LoggerService>().warning(QStringLiteral("AUFGABE"),
                                               QStringLiteral("Aufgabe (") + name + QStringLiteral("): ")
                                                   + fehlerTypName(std::current_exception()));
    }
    co_return fehlschlag(QStringLiteral("Aufgabe failed"));
}

template <typename T>
QCoro::Task<ApiErgebnis<T>> aufgabeGanz(ApiKern& kern, Json body)
{
    auto t = aufgabePost(kern, std::move(body));
    const Json reply = co_await t;
    co_return ApiKern::_lesenGanz<T>(reply);
}

} // namespace

// ---- task endpoint ----------------------------------------------------------

QCoro::Task<ApiErgebnis<AufgabenListe>> ApiAufgaben::aufgabenListe()
{
    auto t = aufgabePost(m_kern, aktion("liste"));
    const Json antwort = co_await t;
    const QString meldung = json::alsText(antwort, "message").value_or(QString());
    if (json::wahrheit(antwort, "success") != true)
        co_return ApiErgebnis<AufgabenListe>::fehlschlag(ApiFehlerArt::abgelehnt, meldung);
    std::optional<AufgabenListe> liste = AufgabenListe::ausAntwort(antwort);
    if (!liste)
        co_return ApiErgebnis<AufgabenListe>::fehlschlag(ApiFehlerArt::falscherTyp, meldung);
    co_return ApiErgebnis<AufgabenListe>::gut(std::move(*liste), meldung);
}

// ---- uploads and downloads --------------------------------------------------

namespace {

void fotoWarnung(const QString& schritt, std::exception_ptr fehler)
{
    Dienste::hole<LoggerService>().warning(QStringLiteral("AUFGABE"), QStringLiteral("Aufgabe-Foto (") + schritt
                                                                          + QStringLiteral("): ")
                                                                          + fehlerTypName(fehler));
}

} // namespace

QCoro::Task<ApiAufgaben::FotoGesendet> ApiAufgaben::aufgabeFotoSenden(qint64 id, QString schritt, QString pfad)
{
    FotoGesendet ergebnis = FotoGesendet::nein;
    try {
        QList<QPair<QString, QString>> felder{{QStringLiteral("action"), QStringLiteral("foto")},
                                              {QStringLiteral("id"), QString::number(id)},
                                              {QStringLiteral("schritt"), schritt}};
        QList<ApiKern::DateiTeil> dateien{{QStringLiteral("datei"), pfad, fotoGrenze}};
        auto t = m_kern._multipartPost(aufgabePfad, std::move(felder), std::move(dateien), fotoZeitLimit);
        const HttpAntwort antwort = co_await t;
        const std::optional<Json> j = json::parsen(ApiKern::_antwortText(antwort).toUtf8());
        if (!j)
            throw FormatFehler(QStringLiteral("reply is not JSON (HTTP %1)").arg(antwort.status));
        co_return j->is_object() && json::wahrheit(*j, "success") == true ? FotoGesendet::ja : FotoGesendet::nein;
    } catch (const DateiZuGross&) {
        ergebnis = FotoGesendet::zuGross;
        fotoWarnung(schritt, std::current_exception());
    } catch (...) {
        fotoWarnung(schritt, std::current_exception());
    }
    co_return ergebnis;
}

QCoro::Task<ApiErgebnis<AnfrageAntwort>> ApiAufgaben::hmRezept(qint64 id, QString pfad)
{
    using E = ApiErgebnis<AnfrageAntwort>;
    // What the server answers for a file it refuses, and for a reply that is no object.
    auto abgelehnt = [](const char* fehler, std::optional<qint64> mb, const char* meldung) {
        AnfrageAntwort a;
        a.fehler = QString::fromLatin1(fehler);
        a.mb = mb;
        return E::gut(std::move(a), QString::fromLatin1(meldung));
    };
    HttpAntwort antwort;
    try {
        QList<QPair<QString, QString>> felder{{QStringLiteral("action"), QStringLiteral("rezept")},
                                              {QStringLiteral("id"), QString::number(id)}};
        QList<ApiKern::DateiTeil> dateien{{QStringLiteral("datei"), pfad, rezeptGrenze}};
        auto t = m_kern._multipartPost(hmPfad, std::move(felder), std::move(dateien), rezeptZeitLimit);
        antwort = co_await t;
    } catch (const DateiZuGross& e) {
        Dienste::hole<LoggerService>().warning(QStringLiteral("HMF"), QStringLiteral("Folgeverordnung (rezept): ")
                                                                          + fehlerTypName(std::current_exception()));
        co_return abgelehnt("datei_zu_gross", e.grenze() / (1024 * 1024), "Folgeverordnung failed");
    } catch (...) {
        Dienste::hole<LoggerService>().warning(QStringLiteral("HMF"), QStringLiteral("Folgeverordnung (rezept): ")
                                                                     + fehlerTypName(std::current_exception()));
        co_return E::fehlschlag(ApiFehlerArt::abgelehnt, QStringLiteral("Folgeverordnung failed"));
    }
    std::optional<Json> objekt;
    try {
        objekt = ApiKern::_jsonObjekt(ApiKern::_antwortText(antwort));
    } catch (...) {
        // Not readable text: no reply object.
    }
    if (!objekt)
        co_return abgelehnt(antwort.status == 413 ? "datei_zu_gross" : "serverfehler", std::nullopt,
                            "Unerwartete Antwort");
    std::optional<AnfrageAntwort> a = AnfrageAntwort::ausJson(*objekt, Anfrageart::hm);
    co_return E::gut(std::move(*a), json::alsText(*objekt, "message").value_or(QString()));
}

// ---- typed results ------------------------------------------------------------

QCoro::Task<ApiErgebnis<MitgliedAufgabe>> ApiAufgaben::aufgabe(qint64 id)
{
    auto t = aufgabePost(m_kern, aktion("get", id));
    const Json antwort = co_await t;
    co_return ApiKern::_lesen<MitgliedAufgabe>(antwort, "aufgabe");
}

QCoro::Task<ApiErgebnis<AufgabeRueckmeldung>> ApiAufgaben::aufgabeBeantworten(qint64 id, QString antwort)
{
    Json body = aktion("antwort", id);
    body["antwort"] = json::s(antwort);
    auto t = aufgabeGanz<AufgabeRueckmeldung>(m_kern, std::move(body));
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<AufgabeRueckmeldung>> ApiAufgaben::frageBeantworten(qint64 id, bool krank)
{
    Json body = aktion("au_frage_antwort", id);
    body["krank"] = krank;
    auto t = aufgabeGanz<AufgabeRueckmeldung>(m_kern, std::move(body));
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<AufgabeRueckmeldung>> ApiAufgaben::frageArtWaehlen(qint64 id, QString art)
{
    Json body = aktion("au_frage_art", id);
    body["art"] = json::s(art);
    auto t = aufgabeGanz<AufgabeRueckmeldung>(m_kern, std::move(body));
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<AufgabeRueckmeldung>> ApiAufgaben::schrittSenden(qint64 id, QString schritt,
                                                                         AufgabeEingaben felder,
                                                                         std::optional<int> distanzM)
{
    Json body = felderMit(felder.toJson(), "schritt", id);
    body["schritt"] = json::s(schritt);
    if (distanzM)
        body["distanz_m"] = *distanzM;
    auto t = aufgabeGanz<AufgabeRueckmeldung>(m_kern, std::move(body));
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<AufgabeRueckmeldung>> ApiAufgaben::wegZurueckPersonal(qint64 id)
{
    Json body = aktion("weg_wechseln", id);
    body["weg"] = "personal";
    auto t = aufgabeGanz<AufgabeRueckmeldung>(m_kern, std::move(body));
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<FirmenSuche>> ApiAufgaben::arbeitgeberSuchen(QString q)
{
    Json body = aktion("arbeitgeber_suche");
    body["q"] = json::s(q);
    auto t = aufgabeGanz<FirmenSuche>(m_kern, std::move(body));
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<PostFilialen>> ApiAufgaben::filialen()
{
    auto t = aufgabePost(m_kern, aktion("filialen"));
    const Json reply = co_await t;
    co_return ApiKern::_lesen<PostFilialen>(reply, "filialen");
}

QCoro::Task<ApiErgebnis<PortoHeute>> ApiAufgaben::portoHeute()
{
    auto t = aufgabeGanz<PortoHeute>(m_kern, aktion("porto"));
    co_return co_await t;
}

} // namespace norvana
