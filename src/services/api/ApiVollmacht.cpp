// The power-of-attorney endpoints of the REST client.

#include "services/api/ApiVollmacht.h"

#include "models/vollmacht/KkVollmachtAntwort.h"
#include "services/api/ApiKern.h"
#include "services/api/ApiServiceIntern.h"
#include "utils/FehlerTyp.h"
#include "utils/FormatFehler.h"

namespace norvana {

using namespace apiintern;

namespace {

const QString kkVollmachtPfad = QStringLiteral("/api/member/kk_vollmacht_anfrage.php");
constexpr std::chrono::seconds kkVollmachtZeitLimit{30};

Json kkAktion(const char* name, qint64 id)
{
    return Json{{"action", name}, {"id", id}};
}

} // namespace

ApiVollmacht::ApiVollmacht(ApiKern& kern) : m_kern(kern) {}

QCoro::Task<ApiErgebnis<KkVollmachtAntwort>> ApiVollmacht::_senden(Json body)
{
    const QString name = json::text(body, "action").value_or(QString());
    Json antwort = fehlschlag(QStringLiteral("KK-Vollmacht failed"));
    try {
        auto t = m_kern._post(kkVollmachtPfad, std::move(body), kkVollmachtZeitLimit);
        const HttpAntwort http = co_await t;
        std::optional<Json> j = json::parsen(ApiKern::_antwortText(http).toUtf8());
        if (!j)
            throw FormatFehler(QStringLiteral("reply is not JSON (HTTP %1)").arg(http.status));
        antwort = j->is_object() ? std::move(*j) : fehlschlag(QStringLiteral("Unerwartete Antwort"));
    } catch (...) {
        // Only the type: the error's text may carry what the member entered.
        Dienste::hole<LoggerService>().warning(QStringLiteral("KK_VOLLMACHT"),
                                               QStringLiteral("KK-Vollmacht (") + name + QStringLiteral("): ")
                                                   + fehlerTypName(std::current_exception()));
    }
    co_return ApiKern::_lesenGanz<KkVollmachtAntwort>(antwort);
}

QCoro::Task<ApiErgebnis<KkVollmachtAntwort>> ApiVollmacht::kkVollmachtOffen()
{
    auto t = _senden(Json{{"action", "offen"}});
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<KkVollmachtAntwort>> ApiVollmacht::kkVollmachtSpeichern(qint64 id, int schritt, Json felder)
{
    Json body = felder.is_object() ? std::move(felder) : Json::object();
    body["action"] = "speichern";
    body["id"] = id;
    body["schritt"] = schritt;
    auto t = _senden(std::move(body));
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<KkVollmachtAntwort>> ApiVollmacht::kkVollmachtGelesen(qint64 id, int seiten)
{
    Json body = kkAktion("gelesen", id);
    body["seiten"] = seiten;
    auto t = _senden(std::move(body));
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<KkVollmachtAntwort>> ApiVollmacht::kkVollmachtAbschliessen(qint64 id)
{
    auto t = _senden(kkAktion("abschliessen", id));
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<KkVollmachtAntwort>> ApiVollmacht::kkVollmachtAblehnen(qint64 id, QStringList gruende,
                                                                               QString grund)
{
    Json body = kkAktion("ablehnen", id);
    if (!gruende.isEmpty())
        body["gruende"] = textListe(gruende);
    const QString frei = grund.trimmed();
    if (!frei.isEmpty())
        body["grund"] = json::s(frei);
    auto t = _senden(std::move(body));
    co_return co_await t;
}

QCoro::Task<std::optional<QByteArray>> ApiVollmacht::kkVollmachtPdfLaden(qint64 id, QString fassung)
{
    const QString pfad =
        mitAbfrage(basisPfad() + QStringLiteral("/member/kk_vollmacht_anfrage_pdf.php"),
                   {{QStringLiteral("id"), QString::number(id)}, {QStringLiteral("fassung"), fassung}});
    const QString praefix = QStringLiteral("KK-Vollmacht-PDF ") + QString::number(id) + QStringLiteral(" (") + fassung
                            + QStringLiteral("): ");
    try {
        auto t = m_kern._herunterladen(pfad);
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

} // namespace norvana
