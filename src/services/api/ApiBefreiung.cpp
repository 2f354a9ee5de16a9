// The exemption application's endpoints of the REST client.

#include "services/api/ApiBefreiung.h"

#include "models/befreiung/BefreiungIban.h"
#include "models/befreiung/BefreiungRueckmeldung.h"
#include "services/api/ApiKern.h"

#include "services/Dienste.h"
#include "services/api/ApiServiceIntern.h"
#include "utils/FehlerTyp.h"
#include "utils/FormatFehler.h"

#include <chrono>

namespace norvana {

using namespace apiintern;

namespace {

constexpr std::chrono::seconds befrZeitLimit{30};
const QString befrPfad = QStringLiteral("/api/mitglied_aufgabe/member.php");

Json befrAktion(const char* name)
{
    return Json{{"action", name}};
}

Json befrAktion(const char* name, qint64 id)
{
    return Json{{"action", name}, {"id", id}};
}

// The action's reply object; a failed call or a reply that is no object
// gives the failure map.
QCoro::Task<Json> befrPost(ApiKern& kern, Json body)
{
    const QString name = json::text(body, "action").value_or(QString());
    try {
        auto t = kern._post(befrPfad, std::move(body), befrZeitLimit);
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
                                               QStringLiteral("Befreiung (") + name + QStringLiteral("): ")
                                                   + fehlerTypName(std::current_exception()));
    }
    co_return fehlschlag(QStringLiteral("Befreiung failed"));
}

} // namespace

ApiBefreiung::ApiBefreiung(ApiKern& kern) : m_kern(kern) {}

QCoro::Task<ApiBefreiung::Antwort> ApiBefreiung::_aktion(Json body)
{
    auto t = befrPost(m_kern, std::move(body));
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<BefreiungRueckmeldung>(antwort);
}

QCoro::Task<ApiBefreiung::Antwort> ApiBefreiung::laden(qint64 id)
{
    auto t = _aktion(befrAktion("get", id));
    co_return co_await t;
}

QCoro::Task<ApiBefreiung::Antwort> ApiBefreiung::schritt(qint64 id, QString schritt, Json daten)
{
    Json body = befrAktion("befreiung_schritt", id);
    body["schritt"] = json::s(schritt);
    body["daten"] = daten.is_object() ? daten : Json::object();
    auto t = _aktion(std::move(body));
    co_return co_await t;
}

QCoro::Task<ApiBefreiung::Antwort> ApiBefreiung::antwort(qint64 id, QString antwort, std::optional<int> monat)
{
    Json body = befrAktion("befreiung_antwort", id);
    body["antwort"] = json::s(antwort);
    if (monat)
        body["monat"] = *monat;
    auto t = _aktion(std::move(body));
    co_return co_await t;
}

QCoro::Task<ApiBefreiung::Antwort> ApiBefreiung::weg(qint64 id, QString weg)
{
    Json body = befrAktion("befreiung_weg", id);
    body["weg"] = json::s(weg);
    auto t = _aktion(std::move(body));
    co_return co_await t;
}

QCoro::Task<ApiBefreiung::Antwort> ApiBefreiung::wegSchritt(qint64 id, QString schritt, Json felder,
                                                            std::optional<int> distanzM)
{
    Json body = felder.is_object() ? felder : Json::object();
    body["action"] = "schritt";
    body["id"] = id;
    body["schritt"] = json::s(schritt);
    if (distanzM)
        body["distanz_m"] = *distanzM;
    auto t = _aktion(std::move(body));
    co_return co_await t;
}

QCoro::Task<ApiBefreiung::Antwort> ApiBefreiung::selbstGedruckt(qint64 id)
{
    auto t = _aktion(befrAktion("befreiung_selbst_gedruckt", id));
    co_return co_await t;
}

QCoro::Task<ApiBefreiung::Antwort> ApiBefreiung::druck(qint64 id, QString wahl)
{
    Json body = befrAktion("befreiung_druck", id);
    body["wahl"] = json::s(wahl);
    auto t = _aktion(std::move(body));
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<BefreiungTerminTage>> ApiBefreiung::terminZeiten(qint64 id)
{
    auto t = befrPost(m_kern, befrAktion("befreiung_termin_zeiten", id));
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<BefreiungTerminTage>(antwort);
}

QCoro::Task<ApiBefreiung::Antwort> ApiBefreiung::termin(qint64 id, QString datum, QString zeit)
{
    Json body = befrAktion("befreiung_termin", id);
    body["datum"] = json::s(datum);
    body["zeit"] = json::s(zeit);
    auto t = _aktion(std::move(body));
    co_return co_await t;
}

QCoro::Task<ApiBefreiung::Antwort> ApiBefreiung::terminNein(qint64 id)
{
    auto t = _aktion(befrAktion("befreiung_termin_nein", id));
    co_return co_await t;
}

QCoro::Task<ApiBefreiung::Antwort> ApiBefreiung::codeAnfordern(qint64 id)
{
    auto t = _aktion(befrAktion("befreiung_code_anfordern", id));
    co_return co_await t;
}

QCoro::Task<ApiBefreiung::Antwort> ApiBefreiung::unterschreiben(qint64 id, QString code, QString unterschrift)
{
    Json body = befrAktion("befreiung_unterschreiben", id);
    body["code"] = json::s(code);
    body["unterschrift"] = json::s(unterschrift);
    body["gelesen"] = true;
    auto t = _aktion(std::move(body));
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<BefreiungIbanAuskunft>> ApiBefreiung::ibanPruefen(QString iban)
{
    Json body = befrAktion("befreiung_iban_pruefen");
    body["iban"] = json::s(iban);
    auto t = befrPost(m_kern, std::move(body));
    const Json antwort = co_await t;
    co_return ApiKern::_lesenGanz<BefreiungIbanAuskunft>(antwort);
}

QCoro::Task<BefreiungPdfDatei> ApiBefreiung::pdfAbruf(qint64 id, QString fassung)
{
    const QString pfad =
        mitAbfrage(basisPfad() + QStringLiteral("/mitglied_aufgabe/befreiung_pdf.php"),
                   {{QStringLiteral("id"), QString::number(id)}, {QStringLiteral("fassung"), fassung}});
    const QString praefix = QStringLiteral("Befreiung-PDF (") + fassung + QStringLiteral("): ");
    try {
        auto t = m_kern._herunterladen(pfad);
        const HttpAntwort antwort = co_await t;
        if (ApiKern::_istPdf(antwort.status, antwort.body))
            co_return BefreiungPdfDatei{antwort.body, std::nullopt};
        Dienste::hole<LoggerService>().warning(QStringLiteral("AUFGABE"),
                                               praefix + QStringLiteral("HTTP ") + QString::number(antwort.status));
        // UTF-8 whatever the header says.
        const std::optional<Json> j = json::parsen(antwort.body);
        if (j && j->is_object())
            co_return BefreiungPdfDatei{std::nullopt, json::text(*j, "fehler")};
        co_return BefreiungPdfDatei{};
    } catch (...) {
        Dienste::hole<LoggerService>().warning(QStringLiteral("AUFGABE"),
                                               praefix + fehlerTypName(std::current_exception()));
    }
    co_return BefreiungPdfDatei{};
}

QCoro::Task<std::optional<QByteArray>> ApiBefreiung::pdf(qint64 id, QString fassung)
{
    auto t = pdfAbruf(id, fassung);
    const BefreiungPdfDatei ergebnis = co_await t;
    co_return ergebnis.bytes;
}

} // namespace norvana
