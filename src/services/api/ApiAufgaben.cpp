// Task and staff-request endpoints of the REST client.

#include "services/api/ApiAufgaben.h"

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

// One action endpoint: where it is, how its warnings read, what a failure answers.
struct ApiAufgaben::AktionsZiel
{
    QString pfad;
    QString logPraefix;
    QString logTag;
    QString fehlerMeldung;
};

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

} // namespace

QCoro::Task<Json> ApiAufgaben::_postAktion(const AktionsZiel& ziel, Json body)
{
    const QString name = json::text(body, "action").value_or(QString());
    try {
        auto t = m_kern._post(ziel.pfad, std::move(body), aktionsZeitLimit);
        const HttpAntwort antwort = co_await t;
        std::optional<Json> j = json::parsen(ApiKern::_antwortText(antwort).toUtf8());
        if (!j)
            throw FormatFehler(QStringLiteral("reply is not JSON (HTTP %1)").arg(antwort.status));
        if (!j->is_object())
            co_return fehlschlag(QStringLiteral("Unerwartete Antwort"));
        co_return std::move(*j);
    } catch (...) {
        // Only the type: the error's text may carry what the member entered.
        Dienste::hole<LoggerService>().warning(ziel.logTag, ziel.logPraefix + name + QStringLiteral("): ")
                                                           + fehlerTypName(std::current_exception()));
    }
    co_return fehlschlag(ziel.fehlerMeldung);
}

QCoro::Task<Json> ApiAufgaben::_postAufgabe(Json body)
{
    static const AktionsZiel ziel{aufgabePfad, QStringLiteral("Aufgabe ("), QStringLiteral("AUFGABE"),
                                  QStringLiteral("Aufgabe failed")};
    auto t = _postAktion(ziel, std::move(body));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::_postErgo(Json body)
{
    static const AktionsZiel ziel{QStringLiteral("/api/ergo_anfrage/mitglied.php"), QStringLiteral("Ergo-Anfrage ("),
                                  QStringLiteral("ERGO"), QStringLiteral("Ergo-Anfrage failed")};
    auto t = _postAktion(ziel, std::move(body));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::_postRad(Json body)
{
    static const AktionsZiel ziel{QStringLiteral("/api/rad_anfrage/mitglied.php"),
                                  QStringLiteral("Radiologie-Anfrage ("), QStringLiteral("RAD"),
                                  QStringLiteral("Radiologie-Anfrage failed")};
    auto t = _postAktion(ziel, std::move(body));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::_postHm(Json body)
{
    static const AktionsZiel ziel{hmPfad, QStringLiteral("Folgeverordnung ("), QStringLiteral("HMF"),
                                  QStringLiteral("Folgeverordnung failed")};
    auto t = _postAktion(ziel, std::move(body));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::_postKkVollmacht(Json body)
{
    static const AktionsZiel ziel{QStringLiteral("/api/member/kk_vollmacht_anfrage.php"),
                                  QStringLiteral("KK-Vollmacht ("), QStringLiteral("KK_VOLLMACHT"),
                                  QStringLiteral("KK-Vollmacht failed")};
    auto t = _postAktion(ziel, std::move(body));
    co_return co_await t;
}

// ---- task endpoint ----------------------------------------------------------

QCoro::Task<Json> ApiAufgaben::aufgabenListe()
{
    auto t = _postAufgabe(aktion("liste"));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::aufgabeLaden(qint64 id)
{
    auto t = _postAufgabe(aktion("get", id));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::aufgabeAntwort(qint64 id, QString antwort)
{
    Json body = aktion("antwort", id);
    body["antwort"] = json::s(antwort);
    auto t = _postAufgabe(std::move(body));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::aufgabeArbeitgeberSuche(QString q)
{
    Json body = aktion("arbeitgeber_suche");
    body["q"] = json::s(q);
    auto t = _postAufgabe(std::move(body));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::aufgabeFilialen()
{
    auto t = _postAufgabe(aktion("filialen"));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::aufgabePorto()
{
    auto t = _postAufgabe(aktion("porto"));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::aufgabeFrageAntwort(qint64 id, bool krank)
{
    Json body = aktion("au_frage_antwort", id);
    body["krank"] = krank;
    auto t = _postAufgabe(std::move(body));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::aufgabeFrageArt(qint64 id, QString art)
{
    Json body = aktion("au_frage_art", id);
    body["art"] = json::s(art);
    auto t = _postAufgabe(std::move(body));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::aufgabeSchritt(qint64 id, QString schritt, Json felder, std::optional<int> distanzM)
{
    Json body = felderMit(felder, "schritt", id);
    body["schritt"] = json::s(schritt);
    if (distanzM)
        body["distanz_m"] = *distanzM;
    auto t = _postAufgabe(std::move(body));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::aufgabeWegWechseln(qint64 id)
{
    Json body = aktion("weg_wechseln", id);
    body["weg"] = "personal";
    auto t = _postAufgabe(std::move(body));
    co_return co_await t;
}

// ---- request endpoints ------------------------------------------------------

QCoro::Task<Json> ApiAufgaben::ergoListe()
{
    auto t = _postErgo(aktion("liste"));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::ergoLaden(qint64 id)
{
    auto t = _postErgo(aktion("get", id));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::ergoAntwort(qint64 id, QString schritt, Json felder)
{
    Json body = felderMit(felder, "antwort", id);
    body["schritt"] = json::s(schritt);
    auto t = _postErgo(std::move(body));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::ergoVoKopieWiderrufen(qint64 id)
{
    auto t = _postErgo(aktion("vo_kopie_widerrufen", id));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::radListe()
{
    auto t = _postRad(aktion("liste"));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::radLaden(qint64 id)
{
    auto t = _postRad(aktion("get", id));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::radAntwort(qint64 id, QString schritt, Json felder)
{
    Json body = felderMit(felder, "antwort", id);
    body["schritt"] = json::s(schritt);
    auto t = _postRad(std::move(body));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::hmListe()
{
    auto t = _postHm(aktion("liste"));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::hmLaden(qint64 id)
{
    auto t = _postHm(aktion("get", id));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::hmAntwort(qint64 id, QString schritt, Json felder)
{
    Json body = felderMit(felder, "antwort", id);
    body["schritt"] = json::s(schritt);
    auto t = _postHm(std::move(body));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::kkVollmachtOffen()
{
    auto t = _postKkVollmacht(aktion("offen"));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::kkVollmachtSpeichern(qint64 id, int schritt, Json felder)
{
    Json body = felderMit(felder, "speichern", id);
    body["schritt"] = schritt;
    auto t = _postKkVollmacht(std::move(body));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::kkVollmachtGelesen(qint64 id, int seiten)
{
    Json body = aktion("gelesen", id);
    body["seiten"] = seiten;
    auto t = _postKkVollmacht(std::move(body));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::kkVollmachtAbschliessen(qint64 id)
{
    auto t = _postKkVollmacht(aktion("abschliessen", id));
    co_return co_await t;
}

QCoro::Task<Json> ApiAufgaben::kkVollmachtAblehnen(qint64 id, QStringList gruende, QString grund)
{
    Json body = aktion("ablehnen", id);
    if (!gruende.isEmpty())
        body["gruende"] = textListe(gruende);
    const QString frei = grund.trimmed();
    if (!frei.isEmpty())
        body["grund"] = json::s(frei);
    auto t = _postKkVollmacht(std::move(body));
    co_return co_await t;
}

// ---- uploads and downloads --------------------------------------------------

QCoro::Task<bool> ApiAufgaben::aufgabeFoto(qint64 id, QString schritt, QString pfad)
{
    try {
        QList<QPair<QString, QString>> felder{{QStringLiteral("action"), QStringLiteral("foto")},
                                              {QStringLiteral("id"), QString::number(id)},
                                              {QStringLiteral("schritt"), schritt}};
        QList<ApiKern::DateiTeil> dateien{{QStringLiteral("datei"), pfad}};
        auto t = m_kern._multipartPost(aufgabePfad, std::move(felder), std::move(dateien), fotoZeitLimit);
        const HttpAntwort antwort = co_await t;
        const std::optional<Json> j = json::parsen(ApiKern::_antwortText(antwort).toUtf8());
        if (!j)
            throw FormatFehler(QStringLiteral("reply is not JSON (HTTP %1)").arg(antwort.status));
        co_return j->is_object() && json::wahrheit(*j, "success") == true;
    } catch (...) {
        Dienste::hole<LoggerService>().warning(QStringLiteral("AUFGABE"), QStringLiteral("Aufgabe-Foto (") + schritt
                                                                         + QStringLiteral("): ")
                                                                         + fehlerTypName(std::current_exception()));
    }
    co_return false;
}

QCoro::Task<Json> ApiAufgaben::hmRezept(qint64 id, QString pfad)
{
    HttpAntwort antwort;
    try {
        QList<QPair<QString, QString>> felder{{QStringLiteral("action"), QStringLiteral("rezept")},
                                              {QStringLiteral("id"), QString::number(id)}};
        QList<ApiKern::DateiTeil> dateien{{QStringLiteral("datei"), pfad}};
        auto t = m_kern._multipartPost(hmPfad, std::move(felder), std::move(dateien), rezeptZeitLimit);
        antwort = co_await t;
    } catch (...) {
        Dienste::hole<LoggerService>().warning(QStringLiteral("HMF"), QStringLiteral("Folgeverordnung (rezept): ")
                                                                     + fehlerTypName(std::current_exception()));
        co_return fehlschlag(QStringLiteral("Folgeverordnung failed"));
    }
    std::optional<Json> objekt;
    try {
        objekt = ApiKern::_jsonObjekt(ApiKern::_antwortText(antwort));
    } catch (...) {
        // Not readable text: no reply object.
    }
    if (objekt)
        co_return *objekt;
    co_return Json{{"success", false},
                   {"fehler", antwort.status == 413 ? "datei_zu_gross" : "serverfehler"},
                   {"message", "Unerwartete Antwort"}};
}

QCoro::Task<std::optional<QByteArray>> ApiAufgaben::kkVollmachtPdfLaden(qint64 id, QString fassung)
{
    const QString pfad =
        mitAbfrage(basisPfad() + QStringLiteral("/member/kk_vollmacht_anfrage_pdf.php"),
                   {{QStringLiteral("id"), QString::number(id)}, {QStringLiteral("fassung"), fassung}});
    const QString praefix = QStringLiteral("KK-Vollmacht-PDF ") + QString::number(id) + QStringLiteral(" (") + fassung
                            + QStringLiteral("): ");
    try {
        auto t = m_kern._get(pfad, std::chrono::milliseconds(ApiKern::pdfZeitLimit));
        const HttpAntwort antwort = co_await t;
        if (ApiKern::_istPdf(antwort.status, antwort.body))
            co_return antwort.body;
        Dienste::hole<LoggerService>().warning(QStringLiteral("KK_VOLLMACHT"),
                                          praefix + QStringLiteral("HTTP ") + QString::number(antwort.status));
        co_return std::nullopt;
    } catch (...) {
        Dienste::hole<LoggerService>().error(QStringLiteral("KK_VOLLMACHT"),
                                        praefix + LoggerService::fehlerFuerLog(std::current_exception()));
    }
    co_return std::nullopt;
}


// ---- typed results ------------------------------------------------------------

namespace {

const Json& aufgabeWertIn(const Json& antwort)
{
    static const Json keins;
    const Json* a = json::feld(antwort, "aufgabe");
    return a ? *a : keins;
}

} // namespace

QCoro::Task<ApiErgebnis<MitgliedAufgabe>> ApiAufgaben::aufgabe(qint64 id)
{
    auto t = aufgabeLaden(id);
    const Json antwort = co_await t;
    co_return ApiKern::_lesen<MitgliedAufgabe>(antwort, "aufgabe");
}

QCoro::Task<ApiErgebnis<AufgabeRueckmeldung>> ApiAufgaben::aufgabeBeantworten(qint64 id, QString antwort)
{
    auto t = aufgabeAntwort(id, std::move(antwort));
    const Json reply = co_await t;
    co_return ApiKern::_lesenGanz<AufgabeRueckmeldung>(reply);
}

QCoro::Task<ApiErgebnis<AufgabeRueckmeldung>> ApiAufgaben::frageBeantworten(qint64 id, bool krank)
{
    auto t = aufgabeFrageAntwort(id, krank);
    const Json reply = co_await t;
    co_return ApiKern::_lesenGanz<AufgabeRueckmeldung>(reply);
}

QCoro::Task<ApiErgebnis<AufgabeRueckmeldung>> ApiAufgaben::frageArtWaehlen(qint64 id, QString art)
{
    auto t = aufgabeFrageArt(id, std::move(art));
    const Json reply = co_await t;
    co_return ApiKern::_lesenGanz<AufgabeRueckmeldung>(reply);
}

QCoro::Task<ApiErgebnis<AufgabeRueckmeldung>> ApiAufgaben::schrittSenden(qint64 id, QString schritt,
                                                                         AufgabeEingaben felder,
                                                                         std::optional<int> distanzM)
{
    auto t = aufgabeSchritt(id, std::move(schritt), felder.toJson(), distanzM);
    const Json reply = co_await t;
    co_return ApiKern::_lesenGanz<AufgabeRueckmeldung>(reply);
}

QCoro::Task<ApiErgebnis<AufgabeRueckmeldung>> ApiAufgaben::wegZurueckPersonal(qint64 id)
{
    auto t = aufgabeWegWechseln(id);
    const Json reply = co_await t;
    co_return ApiKern::_lesenGanz<AufgabeRueckmeldung>(reply);
}

QCoro::Task<ApiErgebnis<FirmenSuche>> ApiAufgaben::arbeitgeberSuchen(QString q)
{
    auto t = aufgabeArbeitgeberSuche(std::move(q));
    const Json reply = co_await t;
    co_return ApiKern::_lesenGanz<FirmenSuche>(reply);
}

QCoro::Task<QList<PostFiliale>> ApiAufgaben::filialen()
{
    auto t = aufgabeFilialen();
    const Json reply = co_await t;
    co_return PostFiliale::ausAntwort(reply);
}

QCoro::Task<std::optional<PortoHeute>> ApiAufgaben::portoHeute()
{
    auto t = aufgabePorto();
    const Json reply = co_await t;
    co_return PortoHeute::ausJson(reply);
}

QCoro::Task<std::optional<MitgliedAufgabe>> ApiAufgaben::ergoAufgabe(qint64 id)
{
    auto t = ergoLaden(id);
    const Json reply = co_await t;
    co_return MitgliedAufgabe::ausErgo(aufgabeWertIn(reply));
}

QCoro::Task<std::optional<MitgliedAufgabe>> ApiAufgaben::radAufgabe(qint64 id)
{
    auto t = radLaden(id);
    const Json reply = co_await t;
    co_return MitgliedAufgabe::ausRad(aufgabeWertIn(reply));
}

QCoro::Task<std::optional<MitgliedAufgabe>> ApiAufgaben::hmAufgabe(qint64 id)
{
    auto t = hmLaden(id);
    const Json reply = co_await t;
    co_return MitgliedAufgabe::ausHm(aufgabeWertIn(reply));
}

QCoro::Task<std::optional<AufgabenListe>> ApiAufgaben::ergoAufgaben()
{
    auto t = ergoListe();
    const Json reply = co_await t;
    co_return AufgabenListe::ausErgoAntwort(reply);
}

QCoro::Task<std::optional<AufgabenListe>> ApiAufgaben::radAufgaben()
{
    auto t = radListe();
    const Json reply = co_await t;
    co_return AufgabenListe::ausRadAntwort(reply);
}

QCoro::Task<std::optional<AufgabenListe>> ApiAufgaben::hmAufgaben()
{
    auto t = hmListe();
    const Json reply = co_await t;
    co_return AufgabenListe::ausHmAntwort(reply);
}

} // namespace norvana
