#include "services/account/AnmeldungKontaktService.h"

#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/wizard/WizardService.h"
#include "services/network/EigenerAbruf.h"
#include "services/network/HttpClient.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "services/network/TransportFehler.h"
#include "services/platform/SichererSpeicher.h"
#include "utils/Fehler.h"

namespace norvana {

namespace {

const QString kontaktTag = QStringLiteral("WIZ");

// The type of what was caught: never its message, which may hold a server's words.
QString _kontaktTypName(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const TransportFehler&) {
        return QStringLiteral("TransportFehler");
    } catch (const ZeitUeberschreitung&) {
        return QStringLiteral("ZeitUeberschreitung");
    } catch (const SpeicherFehler&) {
        return QStringLiteral("SpeicherFehler");
    } catch (const Fehler&) {
        return QStringLiteral("Fehler");
    } catch (const std::exception&) {
        return QStringLiteral("std::exception");
    } catch (...) {
    }
    return QStringLiteral("unbekannt");
}

void _kontaktLog(const QString& text)
{
    if (LoggerService* log = Dienste::vorhanden<LoggerService>())
        log->error(kontaktTag, text);
}

} // namespace

AnmeldungKontaktService::AnmeldungKontaktService() = default;
AnmeldungKontaktService::~AnmeldungKontaktService() = default;

std::unique_ptr<AnmeldungKontaktService> AnmeldungKontaktService::standard()
{
    return std::make_unique<AnmeldungKontaktService>();
}

HttpClient& AnmeldungKontaktService::client()
{
    if (!m_client)
        m_client = HttpClientFactory::createPinnedHttpClient();
    return *m_client;
}

QCoro::Task<AnmeldungKontaktErgebnis> AnmeldungKontaktService::stand(QString sprache)
{
    auto t = _rufen(QStringLiteral("stand"), Json{{"sprache", json::s(sprache)}});
    AnmeldungKontaktErgebnis e = co_await t;
    co_return e;
}

QCoro::Task<AnmeldungKontaktErgebnis> AnmeldungKontaktService::senden(std::optional<QString> kanal, QString sprache)
{
    Json extra{{"sprache", json::s(sprache)}};
    if (kanal)
        extra["kanal"] = json::s(*kanal);
    auto t = _rufen(QStringLiteral("senden"), std::move(extra));
    AnmeldungKontaktErgebnis e = co_await t;
    co_return e;
}

QCoro::Task<AnmeldungKontaktErgebnis> AnmeldungKontaktService::pruefen(QString code, QString kanal, QString sprache)
{
    auto t = _rufen(QStringLiteral("pruefen"),
                    Json{{"sprache", json::s(sprache)}, {"kanal", json::s(kanal)}, {"code", json::s(code)}});
    AnmeldungKontaktErgebnis e = co_await t;
    co_return e;
}

QCoro::Task<AnmeldungKontaktErgebnis> AnmeldungKontaktService::_rufen(QString action, Json extra)
{
    try {
        auto holen = Dienste::hole<WizardService>().ensureId();
        const QString id = co_await holen;
        Json body = Json::object();
        body["action"] = json::s(action);
        body["anonymous_id"] = json::s(id);
        if (extra.is_object())
            for (auto it = extra.begin(); it != extra.end(); ++it)
                body[it.key()] = it.value();
        eigenerAbruf::Kopf k{.userAgent = QByteArrayLiteral("NORVANA-Mitglied/1.0")};
        if (DeviceKeyService* geraete = Dienste::vorhanden<DeviceKeyService>())
            k.geraeteSchluessel = geraete->deviceKey();
        const QUrl url = ServerAdresse::endpunkt(QStringLiteral("/api/anmeldung_kontakt/assistent.php"));
        auto senden = client().post(url, eigenerAbruf::kopfzeilen(k), json::schreiben(body), zeit);
        const HttpAntwort antwort = co_await senden;
        std::optional<Json> objekt = json::parsen(antwort.body);
        if (objekt && !objekt->is_object())
            objekt.reset();
        AnmeldungKontaktErgebnis e = AnmeldungKontaktErgebnis::ausAntwort(antwort.status, objekt);
        const bool fehlt = (antwort.status == 404 || antwort.status == 405) && !e.kontakt && !e.fehler;
        if (antwort.status >= 500 || fehlt)
            _kontaktLog(QStringLiteral("anmeldung_kontakt.%1 HTTP %2 (%3)")
                            .arg(action)
                            .arg(antwort.status)
                            .arg(e.fehler.value_or(QStringLiteral("-"))));
        co_return e;
    } catch (...) {
        _kontaktLog(QStringLiteral("anmeldung_kontakt.%1: %2").arg(action, _kontaktTypName(std::current_exception())));
    }
    co_return AnmeldungKontaktErgebnis::fehlschlag();
}

} // namespace norvana
