// Member tools, preferences and report endpoints of the REST client.

#include "services/api/ApiWerkzeuge.h"

#include "models/account/BenachrichtigungStand.h"
#include "models/account/Erledigt.h"
#include "models/Rueckmeldung.h"
#include "models/Versionsverlauf.h"
#include "models/werkzeuge/RechnerVerlauf.h"
#include "models/signatur/SignaturAnfrage.h"
#include "models/termine/WetterAntwort.h"
#include "services/api/ApiKern.h"

#include "services/Dienste.h"
#include "services/api/ApiServiceIntern.h"
#include "services/api/VisitenkarteCodesFehler.h"
#include "services/network/HttpClient.h"
#include "services/network/ResilientHttpClient.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"
#include "utils/FormatFehler.h"

#include <QRegularExpression>

namespace norvana {

ApiWerkzeuge::ApiWerkzeuge(ApiKern& kern) : m_kern(kern) {}

using namespace apiintern;

namespace {

const QString signaturPfad = QStringLiteral("/api/member/signatur_manage.php");
const QString benachrichtigungPfad = QStringLiteral("/api/member/benachrichtigung.php");
const QString pdfWerkTag = QStringLiteral("PDFWERK");
constexpr std::chrono::seconds pdfWerkZeitLimit{120};
constexpr std::chrono::seconds rechnerZeitLimit{20};
constexpr std::chrono::seconds wetterZeitLimit{30};
constexpr std::chrono::seconds berichtZeitLimit{15};

const char* jaNein(bool wert)
{
    return wert ? "ja" : "nein";
}

// The text form of a code from the server: a string as it is, an integer in
// decimal; anything else cannot be a code.
std::optional<QString> codeText(const Json& wert)
{
    if (wert.is_string())
        return json::q(wert.get<std::string>());
    if (wert.is_number_integer())
        return json::q(wert.dump());
    return std::nullopt;
}

bool kopfEnthaelt(const HttpAntwort& antwort, const char* name, QByteArrayView teil)
{
    return antwort.header(name).toLower().contains(teil);
}

} // namespace

// ---- signature requests -----------------------------------------------------

QCoro::Task<ApiWerkzeuge::SignaturAntwort> ApiWerkzeuge::_signaturAntwort(Json body)
{
    try {
        auto t = m_kern._post(signaturPfad, std::move(body));
        const HttpAntwort antwort = co_await t;
        std::optional<Json> j = json::parsen(ApiKern::_antwortText(antwort).toUtf8());
        if (!j)
            throw FormatFehler(QStringLiteral("reply is not JSON (HTTP %1)").arg(antwort.status));
        if (!j->is_object())
            co_return SignaturAntwort{std::nullopt, QStringLiteral("Unerwartete Antwort")};
        co_return SignaturAntwort{std::move(*j), QString()};
    } catch (...) {
        fehlerLoggen(QStringLiteral("Signatur failed"), signaturPfad, std::current_exception());
    }
    co_return SignaturAntwort{std::nullopt, QStringLiteral("Signatur failed")};
}

namespace {

Json tanBody(qint64 signaturId)
{
    return Json{{"action", "tan_anfordern"}, {"signatur_id", signaturId}};
}

Json signierBody(const std::optional<QString>& deviceHostname, qint64 signaturId, const QString& signatureSvg,
                 const QString& signedAtLocal, const QString& tan)
{
    Json body{{"action", "signieren"},
              {"signatur_id", signaturId},
              {"signature_svg", json::s(signatureSvg)},
              {"tan", json::s(tan)},
              {"signed_at_local", json::s(signedAtLocal)}};
    if (deviceHostname)
        body["device_hostname"] = json::s(*deviceHostname);
    return body;
}

Json ablehnBody(qint64 signaturId, const QString& grund)
{
    return Json{{"action", "ablehnen"}, {"signatur_id", signaturId}, {"grund", json::s(grund)}};
}

} // namespace

// Without a reply object the records carry no meldung: the failure texts
// above are for the log, not for the member.
QCoro::Task<SignaturListe> ApiWerkzeuge::signaturListe()
{
    auto t = _signaturAntwort(Json{{"action", "list"}});
    const SignaturAntwort a = co_await t;
    co_return a.objekt ? SignaturListe::ausJson(*a.objekt) : SignaturListe{};
}

QCoro::Task<SignaturRueckmeldung> ApiWerkzeuge::signaturTanAnfrage(qint64 signaturId)
{
    auto t = _signaturAntwort(tanBody(signaturId));
    const SignaturAntwort a = co_await t;
    co_return a.objekt ? SignaturRueckmeldung::ausJson(*a.objekt) : SignaturRueckmeldung{};
}

QCoro::Task<SignaturRueckmeldung> ApiWerkzeuge::signaturSignierung(std::optional<QString> deviceHostname,
                                                                   qint64 signaturId, QString signatureSvg,
                                                                   QString signedAtLocal, QString tan)
{
    auto t = _signaturAntwort(signierBody(deviceHostname, signaturId, signatureSvg, signedAtLocal, tan));
    const SignaturAntwort a = co_await t;
    co_return a.objekt ? SignaturRueckmeldung::ausJson(*a.objekt) : SignaturRueckmeldung{};
}

QCoro::Task<SignaturRueckmeldung> ApiWerkzeuge::signaturAblehnung(qint64 signaturId, QString grund)
{
    auto t = _signaturAntwort(ablehnBody(signaturId, grund));
    const SignaturAntwort a = co_await t;
    co_return a.objekt ? SignaturRueckmeldung::ausJson(*a.objekt) : SignaturRueckmeldung{};
}

QCoro::Task<std::optional<QByteArray>> ApiWerkzeuge::signaturPdfLaden(qint64 signaturId, QString which)
{
    const QString pfad =
        mitAbfrage(basisPfad() + QStringLiteral("/member/signatur_pdf.php"),
                   {{QStringLiteral("id"), QString::number(signaturId)}, {QStringLiteral("which"), which}});
    const QString praefix = QStringLiteral("Signatur-PDF ") + QString::number(signaturId) + QStringLiteral(" (") + which
                            + QStringLiteral("): ");
    try {
        auto t = m_kern._herunterladen(pfad);
        const HttpAntwort antwort = co_await t;
        if (antwort.status == 200 && !kopfEnthaelt(antwort, "Content-Type", "json"))
            co_return antwort.body;
        Dienste::hole<LoggerService>().warning(QStringLiteral("SIGNATUR"),
                                          praefix + QStringLiteral("HTTP ") + QString::number(antwort.status));
        co_return std::nullopt;
    } catch (...) {
        Dienste::hole<LoggerService>().error(QStringLiteral("SIGNATUR"),
                                        praefix + LoggerService::fehlerFuerLog(std::current_exception()));
    }
    co_return std::nullopt;
}

QCoro::Task<ApiWerkzeuge::PdfWerkzeugErgebnis> ApiWerkzeuge::pdfWerkzeugUnterschreiben(bool mitDatum, QString pdfPfad,
                                                                                   int seite, QString signaturSvg,
                                                                                   double breite, double hoehe,
                                                                                   double x, double y)
{
    const auto bruch = [](double wert) { return QString::number(wert, 'f', 6); };
    HttpAntwort antwort;
    try {
        QList<QPair<QString, QString>> felder{
            {QStringLiteral("unterschrift_svg"), signaturSvg},
            {QStringLiteral("seite"), QString::number(seite)},
            {QStringLiteral("x"), bruch(x)},
            {QStringLiteral("y"), bruch(y)},
            {QStringLiteral("b"), bruch(breite)},
            {QStringLiteral("h"), bruch(hoehe)},
            {QStringLiteral("mit_datum"), mitDatum ? QStringLiteral("1") : QStringLiteral("0")}};
        QList<ApiKern::DateiTeil> dateien{{QStringLiteral("datei"), pdfPfad}};
        auto t = m_kern._multipartPost(QStringLiteral("/api/member/pdf_werkzeug.php"), std::move(felder),
                                       std::move(dateien), pdfWerkZeitLimit);
        antwort = co_await t;
    } catch (...) {
        Dienste::hole<LoggerService>().error(pdfWerkTag, QStringLiteral("PDF-Werkzeug: ")
                                                        + LoggerService::fehlerFuerLog(std::current_exception()));
        co_return PdfWerkzeugErgebnis{};
    }
    if (antwort.status == 200 && kopfEnthaelt(antwort, "Content-Type", "pdf"))
        co_return PdfWerkzeugErgebnis{std::nullopt, antwort.body};

    std::optional<QString> meldung;
    try {
        if (const std::optional<Json> objekt = ApiKern::_jsonObjekt(ApiKern::_antwortText(antwort)))
            meldung = wertAlsText(*objekt, "message");
    } catch (...) {
        // Unreadable text carries no message.
    }
    Dienste::hole<LoggerService>().warning(pdfWerkTag,
        QStringLiteral("PDF-Werkzeug: HTTP ") + QString::number(antwort.status) + QLatin1Char(' ')
            + meldung.value_or(QString()));
    co_return PdfWerkzeugErgebnis{meldung, std::nullopt};
}

// ---- notification preferences -----------------------------------------------

template <typename T>
QCoro::Task<ApiErgebnis<T>> ApiWerkzeuge::_benachrichtigung(Json body)
{
    auto t =
        m_kern._postJsonGewickelt(benachrichtigungPfad, std::move(body), QStringLiteral("Benachrichtigung failed"));
    const Json antwort = co_await t;
    co_return ApiKern::_lesen<T>(antwort, nullptr);
}

QCoro::Task<ApiErgebnis<BenachrichtigungStand>> ApiWerkzeuge::benachrichtigung()
{
    auto t = _benachrichtigung<BenachrichtigungStand>(Json{{"action", "get"}});
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<Erledigt>> ApiWerkzeuge::benachrichtigungSpeichern(std::optional<bool> medikamente,
                                                                           std::optional<bool> termine,
                                                                           std::optional<bool> wetter)
{
    Json body{{"action", "save"}};
    if (termine)
        body["sms_termine"] = jaNein(*termine);
    if (medikamente)
        body["sms_medikamente"] = jaNein(*medikamente);
    if (wetter)
        body["sms_wetter"] = jaNein(*wetter);
    auto t = _benachrichtigung<Erledigt>(std::move(body));
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<Erledigt>> ApiWerkzeuge::benachrichtigungSpaeter()
{
    auto t = _benachrichtigung<Erledigt>(Json{{"action", "spaeter"}});
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<Erledigt>> ApiWerkzeuge::wetterHinweiseSpeichern(WetterHinweise h)
{
    const Json body{{"action", "save_wetter"}, {"status", jaNein(h.ja)}, {"regen", h.regen}, {"sturm", h.sturm},
                    {"schnee", h.schnee},      {"hitze", h.hitze},       {"amtlich", h.amtlich}, {"chat", h.chat},
                    {"sms", h.sms},            {"mail", h.mail},         {"sprache", json::s(h.sprache)}};
    auto t = _benachrichtigung<Erledigt>(body);
    co_return co_await t;
}

QCoro::Task<ApiErgebnis<Erledigt>> ApiWerkzeuge::wetterHinweiseSpaeter()
{
    auto t = _benachrichtigung<Erledigt>(Json{{"action", "wetter_spaeter"}});
    co_return co_await t;
}

// ---- calculator, business cards, weather ------------------------------------

QCoro::Task<ApiErgebnis<RechnerVerlaufAntwort>> ApiWerkzeuge::rechnerVerlaufAktion(QString action, Json weitere)
{
    Json body{{"action", json::s(action)}};
    if (weitere.is_object())
        for (auto it = weitere.begin(); it != weitere.end(); ++it)
            body[it.key()] = it.value();
    HttpAntwort antwort;
    try {
        auto t = m_kern._post(QStringLiteral("/api/admin/rechner_verlauf.php"), std::move(body), rechnerZeitLimit);
        antwort = co_await t;
    } catch (...) {
        Dienste::hole<LoggerService>().warning(QStringLiteral("RECHNER"),
                                          QStringLiteral("Rechner-Verlauf (") + action + QStringLiteral("): ")
                                              + LoggerService::fehlerFuerLog(std::current_exception()));
        co_return ApiErgebnis<RechnerVerlaufAntwort>::fehlschlag(ApiFehlerArt::abgelehnt,
                                                                 QStringLiteral("Server nicht erreichbar"));
    }
    std::optional<Json> j;
    try {
        j = json::parsen(ApiKern::_antwortText(antwort).toUtf8());
    } catch (...) {
        // Text in no readable character set is no JSON either.
    }
    if (!j)
        co_return ApiErgebnis<RechnerVerlaufAntwort>::fehlschlag(ApiFehlerArt::abgelehnt,
                                                                 QStringLiteral("Ungültige Serverantwort"));
    if (!j->is_object())
        co_return ApiErgebnis<RechnerVerlaufAntwort>::fehlschlag(ApiFehlerArt::abgelehnt,
                                                                 QStringLiteral("Unerwartete Antwort"));
    co_return ApiKern::_lesenGanz<RechnerVerlaufAntwort>(*j);
}

QCoro::Task<QStringList> ApiWerkzeuge::visitenkarteCodes(QString saison, QString sprache)
{
    auto t = m_kern._post(QStringLiteral("/api/member/visitenkarte_codes.php"),
                   Json{{"sprache", json::s(sprache)}, {"saison", json::s(saison)}});
    const HttpAntwort antwort = co_await t;
    if (antwort.status == 429)
        throw VisitenkarteCodesFehler::zuVieleAnfragen();

    std::optional<Json> objekt;
    try {
        objekt = ApiKern::_jsonObjekt(ApiKern::_antwortText(antwort));
    } catch (...) {
        // Counts as no reply object.
    }
    if (antwort.status == 200 && objekt && json::wahrheit(*objekt, "success") == true) {
        static const QRegularExpression sechsZiffern(QStringLiteral("^[1-9][0-9]{5}$"));
        const Json* codes = json::feld(*objekt, "codes");
        QStringList ergebnis;
        if (codes && codes->is_array() && codes->size() == 10) {
            for (const Json& code : *codes) {
                const std::optional<QString> text = codeText(code);
                if (!text || !sechsZiffern.match(*text).hasMatch())
                    break;
                ergebnis << *text;
            }
        }
        if (ergebnis.size() == 10)
            co_return ergebnis;
    }
    throw VisitenkarteCodesFehler(false, objekt ? wertAlsText(*objekt, "message") : std::nullopt);
}

QCoro::Task<ApiErgebnis<WetterAntwort>> ApiWerkzeuge::wetter()
{
    auto t = m_kern._postJsonGewickelt(QStringLiteral("/api/member/wetter.php"), Json{{"action", "get"}},
                                       QStringLiteral("Wetter failed"), wetterZeitLimit);
    const Json antwort = co_await t;
    co_return ApiKern::_lesen<WetterAntwort>(antwort, nullptr);
}

// ---- reports ------------------------------------------------------------------

QCoro::Task<ApiErgebnis<Rueckmeldung>> ApiWerkzeuge::fehlerBerichtSenden(QString description)
{
    const QString pfad = QStringLiteral("/api/public/bug_report.php");
    try {
        auto lesen = Plattform::hole<SichererSpeicher>().lesen(schluessel::approvalMitgliedernummer.name());
        const std::optional<QString> mitgliedernummer = co_await lesen;
        Json body{{"description", json::s(description)}};
        if (mitgliedernummer && !mitgliedernummer->isEmpty())
            body["mitgliedernummer"] = json::s(*mitgliedernummer);
        // A report may come from someone not signed in: neither token nor device key.
        const HttpKopfzeilen kopf{{"Content-Type", "application/json"}, {"User-Agent", "NORVANA-Mitglied/1.0"}};
        auto senden =
            m_kern.m_client->post(ServerAdresse::endpunkt(pfad), kopf, json::schreiben(body), berichtZeitLimit);
        const HttpAntwort antwort = co_await senden;
        const Json objekt = ApiKern::_objektAusAntwort(antwort);
        co_return ApiKern::_lesenGanz<Rueckmeldung>(objekt);
    } catch (...) {
        fehlerLoggen(QStringLiteral("Could not send report"), pfad, std::current_exception());
    }
    co_return ApiErgebnis<Rueckmeldung>::fehlschlag(ApiFehlerArt::abgelehnt, QStringLiteral("Could not send report"));
}

QCoro::Task<ApiErgebnis<Versionsverlauf>> ApiWerkzeuge::versionsverlauf()
{
    const QString pfad = QStringLiteral("/api/changelog_mitglieder.php");
    Json antwort;
    try {
        auto t = m_kern._get(pfad);
        const HttpAntwort http = co_await t;
        antwort = http.status == 200
                      ? ApiKern::_objektAusAntwort(http)
                      : Json{{"success", false}, {"error", "Failed to load changelog: " + std::to_string(http.status)}};
    } catch (...) {
        fehlerLoggen(QStringLiteral("Failed to load changelog"), pfad, std::current_exception());
        antwort = Json{{"success", false}, {"error", "Failed to load changelog"}};
    }
    try {
        co_return ApiErgebnis<Versionsverlauf>::gut(Versionsverlauf::lesen(antwort));
    } catch (const Fehler& f) {
        co_return ApiErgebnis<Versionsverlauf>::fehlschlag(ApiFehlerArt::falscherTyp, f.text());
    }
}

} // namespace norvana
