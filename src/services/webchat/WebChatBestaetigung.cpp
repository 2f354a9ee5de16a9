#include "services/webchat/WebChatBestaetigung.h"

#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/api/ApiChat.h"
#include "services/api/ApiService.h"
#include "utils/Fehler.h"
#include "utils/FehlerTyp.h"
#include "utils/FormatFehler.h"
#include "utils/Frist.h"
#include "utils/Uhr.h"

namespace norvana {

namespace {

const QString tag = QStringLiteral("WEBCHAT");

LoggerService& logger()
{
    return Dienste::hole<LoggerService>();
}

// The operation within the time limit; a time-out is raised like any other failure.
QCoro::Task<HttpAntwort> begrenzt(QCoro::Task<HttpAntwort> aufgabe)
{
    auto frist = mitFrist(std::move(aufgabe), WebChatBestaetigung::kFristMs);
    std::optional<HttpAntwort> antwort = co_await frist;
    if (!antwort)
        throw ZeitUeberschreitung(QStringLiteral("TimeoutException after 0:00:15.000000: Future not completed"));
    co_return std::move(*antwort);
}

} // namespace

std::unique_ptr<WebChatBestaetigung> WebChatBestaetigung::standard()
{
    return std::make_unique<WebChatBestaetigung>();
}

WebChatBestaetigung::WebChatBestaetigung(Uhrzeit uhr, Abholen abholen, Senden senden)
    : m_uhr(std::move(uhr)), m_abholen(std::move(abholen)), m_senden(std::move(senden))
{
    if (!m_uhr)
        m_uhr = [] { return Uhr::jetzt(); };
    if (!m_abholen)
        m_abholen = [] { return Dienste::hole<ApiService>().chat().webChatOffen(); };
    if (!m_senden)
        m_senden = [](qint64 id, std::optional<int> zahl) {
            return Dienste::hole<ApiService>().chat().webChatAntworten(id, zahl);
        };
}

QCoro::Task<> WebChatBestaetigung::pruefen(bool sofort, Anzeigen anzeigen)
{
    if (m_laeuft) {
        if (sofort)
            m_sofortOffen = true;
        co_return;
    }
    const QDateTime jetzt = m_uhr();
    if (!sofort && m_letztePruefung && m_letztePruefung->msecsTo(jetzt) < kDrosselMs)
        co_return;
    m_laeuft = true;
    m_sofortOffen = false;
    m_letztePruefung = jetzt;
    const std::weak_ptr<int> lebt = m_lebt;
    bool gezeigt = false;
    try {
        auto holen = _abholen();
        const std::optional<WebChatAnfrage> anfrage = co_await holen;
        if (anfrage && !lebt.expired()) {
            gezeigt = true;
            auto zeigen = anzeigen(*anfrage);
            co_await zeigen;
        }
    } catch (...) {
        if (!lebt.expired())
            m_laeuft = false;
        throw;
    }
    if (lebt.expired())
        co_return;
    m_laeuft = false;
    if (m_sofortOffen && !gezeigt) {
        m_sofortOffen = false;
        auto nochmal = pruefen(true, std::move(anzeigen));
        co_await nochmal;
    }
}

QCoro::Task<std::optional<WebChatAnfrage>> WebChatBestaetigung::_abholen()
{
    try {
        auto holen = begrenzt(m_abholen());
        const HttpAntwort antwort = co_await holen;
        if (antwort.status != 200) {
            logger().warning(tag, QStringLiteral("WebChat: Abfrage HTTP %1").arg(antwort.status));
            co_return std::nullopt;
        }
        const std::optional<Json> body = json::parsen(antwort.body);
        if (!body)
            throw FormatFehler(QStringLiteral("Unexpected character"));
        co_return WebChatAnfrage::ausAntwort(*body);
    } catch (...) {
        // The error's text may carry the reply; only its kind is logged.
        logger().warning(tag, QStringLiteral("WebChat: Abfrage fehlgeschlagen (%1)")
                                  .arg(fehlerTypName(std::current_exception())));
    }
    co_return std::nullopt;
}

QCoro::Task<WebChatErgebnis> WebChatBestaetigung::antworten(WebChatAnfrage anfrage, std::optional<int> zahl)
{
    std::optional<HttpAntwort> antwort;
    std::exception_ptr fehler;
    try {
        auto senden = begrenzt(m_senden(anfrage.id, zahl));
        antwort = co_await senden;
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler || !antwort) {
        logger().warning(tag, QStringLiteral("WebChat: Antwort fehlgeschlagen (%1)").arg(fehlerTypName(fehler)));
        co_return WebChatErgebnis::fehler;
    }
    const WebChatErgebnis ergebnis = ergebnisAus(antwort->status, json::parsen(antwort->body));
    logger().info(tag, QStringLiteral("WebChat: Antwort %1 (HTTP %2)")
                           .arg(webChatErgebnisName(ergebnis))
                           .arg(antwort->status));
    co_return ergebnis;
}

WebChatErgebnis WebChatBestaetigung::ergebnisAus(int httpStatus, const std::optional<Json>& body)
{
    const Json leer = Json::object();
    const Json& b = body && body->is_object() ? *body : leer;
    const std::optional<QString> status = json::text(b, "status");
    if (status == QLatin1String("falsch"))
        return WebChatErgebnis::falsch;
    if (httpStatus == 404 || httpStatus == 410)
        return WebChatErgebnis::abgelaufen;
    if (json::text(b, "grund") == QLatin1String("keine"))
        return WebChatErgebnis::abgelaufen;
    if (httpStatus != 200)
        return WebChatErgebnis::fehler;
    if (json::wahrheit(b, "success") != true)
        return WebChatErgebnis::fehler;
    if (status == QLatin1String("bestaetigt"))
        return WebChatErgebnis::bestaetigt;
    if (status == QLatin1String("abgelehnt"))
        return WebChatErgebnis::abgelehnt;
    return WebChatErgebnis::fehler;
}

} // namespace norvana
