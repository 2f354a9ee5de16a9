#include "services/api/ApiKern.h"

#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiServiceIntern.h"
#include "services/api/MultipartKoerper.h"
#include "services/background/BackgroundService.h"
#include "services/network/HttpAntwortStrom.h"
#include "services/network/HttpClient.h"
#include "services/network/ResilientHttpClient.h"
#include "services/network/ServerAdresse.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"
#include "utils/FormatFehler.h"
#include "utils/TypFehler.h"
#include "utils/Zeitgeber.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <coroutine>
#include <vector>

namespace norvana {

namespace {

const QString tokenSchluessel = schluessel::accessToken.name();
const QString erneuerungSchluessel = schluessel::refreshToken.name();
const QByteArray userAgent = QByteArrayLiteral("NORVANA-Mitglied/1.0");
const QString logTag = QStringLiteral("API");

Json kernFehlschlag(const QString& meldung)
{
    return Json{{"success", false}, {"message", json::s(meldung)}};
}

// The charset parameter of a Content-Type value, lower-cased; empty when none.
QByteArray zeichensatz(const QByteArray& inhaltstyp)
{
    const QList<QByteArray> teile = inhaltstyp.split(';');
    for (qsizetype i = 1; i < teile.size(); ++i) {
        const QByteArray teil = teile[i].trimmed();
        const qsizetype gleich = teil.indexOf('=');
        if (gleich < 0 || teil.left(gleich).trimmed().toLower() != "charset")
            continue;
        QByteArray wert = teil.mid(gleich + 1).trimmed();
        if (wert.size() >= 2 && wert.startsWith('"') && wert.endsWith('"'))
            wert = wert.mid(1, wert.size() - 2);
        return wert.toLower();
    }
    return {};
}

// Quoted names in multipart part headers: no quote or line break may end them early.
QByteArray formularName(const QString& name)
{
    QByteArray b = name.toUtf8();
    b.replace("\r\n", "%0D%0A").replace('\r', "%0D%0A").replace('\n', "%0D%0A").replace('"', "%22");
    return b;
}

bool nurAscii(const QByteArray& b)
{
    for (char c : b)
        if (static_cast<unsigned char>(c) > 0x7f)
            return false;
    return true;
}

} // namespace

// The pending answer of the refresh that is running; every caller awaits it.
struct ApiKern::LaufenderRefresh
{
    bool fertig = false;
    bool ergebnis = false;
    std::exception_ptr fehler;
    std::vector<std::coroutine_handle<>> wartende;

    void beenden(bool wert, std::exception_ptr f)
    {
        ergebnis = wert;
        fehler = f;
        fertig = true;
        const auto alle = std::move(wartende);
        wartende.clear();
        for (auto h : alle)
            h.resume();
    }

    struct Warten
    {
        std::shared_ptr<LaufenderRefresh> z;
        bool await_ready() const noexcept { return z->fertig; }
        void await_suspend(std::coroutine_handle<> h) { z->wartende.push_back(h); }
        bool await_resume() const
        {
            if (z->fehler)
                std::rethrow_exception(z->fehler);
            return z->ergebnis;
        }
    };
};

ApiKern::ApiKern(std::unique_ptr<HttpClient> inner, CircuitBreaker* breaker, DeviceKeyService* devices,
                 AnfrageBeobachter* zaehler, VerbindungsBeobachter* netz, QObject* parent)
    : QObject(parent), m_client(std::make_unique<ResilientHttpClient>(std::move(inner), breaker, zaehler, netz)),
      m_devices(devices ? devices : &Dienste::hole<DeviceKeyService>())
{
}

ApiKern::~ApiKern() = default;

// ---- tokens -------------------------------------------------------------------

QCoro::Task<bool> ApiKern::initialize()
{
    auto geraet = m_devices->initialize();
    const bool geprueft = co_await geraet;
    if (!geprueft)
        co_return false;

    auto laden = loadTokens();
    co_await laden;
    auto erneuern = refreshAccessToken();
    (void)co_await erneuern;
    if (m_token || m_refreshToken)
        _startTokenRefreshTimer();
    co_return true;
}

QCoro::Task<> ApiKern::loadTokens()
{
    SichererSpeicher& speicher = Plattform::hole<SichererSpeicher>();
    auto zugang = speicher.lesen(tokenSchluessel);
    const std::optional<QString> gelesenerZugang = co_await zugang;
    m_token = apiintern::ohneLeer(gelesenerZugang);
    auto erneuerung = speicher.lesen(erneuerungSchluessel);
    const std::optional<QString> geleseneErneuerung = co_await erneuerung;
    m_refreshToken = apiintern::ohneLeer(geleseneErneuerung);
}

QCoro::Task<> ApiKern::saveTokens(QString accessToken, QString refreshToken, QString mitgliedernummer)
{
    SichererSpeicher& speicher = Plattform::hole<SichererSpeicher>();
    auto zugang = speicher.schreiben(tokenSchluessel, accessToken);
    co_await zugang;
    if (refreshToken.isEmpty()) {
        // No refresh token: an older stored one must not come back at the next start.
        auto weg = speicher.loeschen(erneuerungSchluessel);
        co_await weg;
    } else {
        auto erneuerung = speicher.schreiben(erneuerungSchluessel, refreshToken);
        co_await erneuerung;
    }
    BackgroundService::setCredentials(accessToken, mitgliedernummer);
    m_token = apiintern::ohneLeer(accessToken);
    m_refreshToken = apiintern::ohneLeer(refreshToken);
    _startTokenRefreshTimer();
}

QCoro::Task<> ApiKern::clearTokens()
{
    // The tokens are forgotten in memory even when the store fails: they were
    // refused, and sending them again helps nobody.
    std::exception_ptr fehler;
    SichererSpeicher& speicher = Plattform::hole<SichererSpeicher>();
    const QString schluesselListe[] = {tokenSchluessel, erneuerungSchluessel};
    for (const QString& schluessel : schluesselListe) {
        try {
            auto weg = speicher.loeschen(schluessel);
            co_await weg;
        } catch (...) {
            if (!fehler)
                fehler = std::current_exception();
        }
    }
    BackgroundService::clearCredentials();
    if (m_refreshTimer) {
        m_refreshTimer->stop();
        m_refreshTimer->deleteLater();
        m_refreshTimer = nullptr;
    }
    m_token.reset();
    m_refreshToken.reset();
    emit tokensGeloescht();
    if (fehler)
        std::rethrow_exception(fehler);
}

QCoro::Task<bool> ApiKern::refreshAccessToken()
{
    if (m_laufenderRefresh) {
        LaufenderRefresh::Warten warten{m_laufenderRefresh};
        co_return co_await warten;
    }
    if (!m_refreshToken)
        co_return false;

    auto laufend = std::make_shared<LaufenderRefresh>();
    m_laufenderRefresh = laufend;
    bool ergebnis = false;
    std::exception_ptr fehler;
    try {
        auto refresh = _performRefresh();
        ergebnis = co_await refresh;
    } catch (...) {
        fehler = std::current_exception();
    }
    if (m_laufenderRefresh == laufend)
        m_laufenderRefresh.reset();
    laufend->beenden(ergebnis, fehler);
    if (fehler)
        std::rethrow_exception(fehler);
    co_return ergebnis;
}

QCoro::Task<bool> ApiKern::_performRefresh()
{
    // Never sends an empty refresh token.
    const std::optional<QString> benutzt = m_refreshToken;
    if (!benutzt)
        co_return false;
    try {
        HttpKopfzeilen kopf{{"Content-Type", "application/json"}, {"User-Agent", userAgent}};
        if (const auto key = apiintern::ohneLeer(m_devices->deviceKey()))
            kopf.append({"X-Device-Key", key->toUtf8()});
        const Json body{{"refresh_token", json::s(*benutzt)}};

        auto senden = m_client->post(ServerAdresse::endpunkt(QStringLiteral("/api/auth/refresh.php")), kopf,
                                     json::schreiben(body));
        const HttpAntwort antwort = co_await senden;
        // Signed out or signed in anew meanwhile: this answer is about tokens
        // that are no longer ours, so it neither stores nor deletes anything.
        if (m_refreshToken != benutzt)
            co_return false;

        if (antwort.status == 200) {
            const Json j = _objektAusAntwort(antwort);
            const auto neu = json::text(j, "token");
            if (json::wahrheit(j, "success") != true || !neu)
                co_return false;
            SichererSpeicher& speicher = Plattform::hole<SichererSpeicher>();
            m_token = apiintern::ohneLeer(*neu);
            auto zugang = speicher.schreiben(tokenSchluessel, *neu);
            co_await zugang;
            const auto erneuerung = apiintern::ohneLeer(json::text(j, "refresh_token"));
            if (erneuerung) {
                m_refreshToken = erneuerung;
                auto schreiben = speicher.schreiben(erneuerungSchluessel, *erneuerung);
                co_await schreiben;
            }
            co_return true;
        }
        if (antwort.status == 401 || antwort.status == 403) {
            auto weg = clearTokens();
            co_await weg;
        }
    } catch (...) {
        // The refresh tells its callers by its answer alone.
    }
    co_return false;
}

QCoro::Task<bool> ApiKern::refreshLaufenLassen()
{
    auto t = refreshAccessToken();
    co_return co_await t;
}

void ApiKern::_startTokenRefreshTimer()
{
    if (m_refreshTimer) {
        m_refreshTimer->stop();
        m_refreshTimer->deleteLater();
    }
    m_refreshTimer = new Zeitgeber(this);
    m_refreshTimer->setIntervall(std::chrono::milliseconds(refreshPeriode).count());
    connect(m_refreshTimer, &Zeitgeber::timeout, this, [this] {
        // The answer is not needed; the task runs on by itself.
        refreshLaufenLassen();
    });
    m_refreshTimer->start();
}

bool ApiKern::refreshTimerLaeuft() const
{
    return m_refreshTimer && m_refreshTimer->isActive();
}

// ---- shared request helpers -------------------------------------------------

HttpKopfzeilen ApiKern::_headers() const
{
    HttpKopfzeilen kopf{{"Content-Type", "application/json"}, {"User-Agent", userAgent}};
    if (const auto key = apiintern::ohneLeer(m_devices->deviceKey()))
        kopf.append({"X-Device-Key", key->toUtf8()});
    if (m_token)
        kopf.append({"Authorization", "Bearer " + m_token->toUtf8()});
    return kopf;
}

HttpKopfzeilen ApiKern::_multipartHeaders() const
{
    HttpKopfzeilen kopf{{"User-Agent", userAgent}};
    if (m_token)
        kopf.append({"Authorization", "Bearer " + m_token->toUtf8()});
    if (const auto key = apiintern::ohneLeer(m_devices->deviceKey()))
        kopf.append({"X-Device-Key", key->toUtf8()});
    return kopf;
}

std::optional<Json> ApiKern::_jsonObjekt(const QString& text)
{
    auto j = json::parsen(text.toUtf8());
    if (j && j->is_object())
        return j;
    return std::nullopt;
}

ApiKern::Umschlag ApiKern::_umschlag(const Json& antwort, const char* datenFeld)
{
    Umschlag u;
    if (!antwort.is_object()) {
        u.fehler = ApiFehlerArt::falscherTyp;
        return u;
    }
    u.meldung = json::alsText(antwort, "message").value_or(QString());
    if (json::wahrheit(antwort, "success") != true) {
        u.fehler = ApiFehlerArt::abgelehnt;
        return u;
    }
    u.daten = datenFeld ? json::feld(antwort, datenFeld) : &antwort;
    if (!u.daten || u.daten->is_null())
        u.fehler = ApiFehlerArt::ohneDaten;
    return u;
}

QString ApiKern::_antwortText(const HttpAntwort& antwort)
{
    const QByteArray typ = antwort.header("Content-Type");
    QByteArray satz = zeichensatz(typ);
    if (satz.isEmpty()) {
        const QByteArray medientyp = typ.split(';').value(0).trimmed().toLower();
        satz = medientyp == "application/json" ? QByteArrayLiteral("utf-8") : QByteArrayLiteral("iso-8859-1");
    }
    QStringDecoder decoder(satz.constData());
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Latin1);
    QString text = decoder.decode(antwort.body);
    if (decoder.hasError())
        throw FormatFehler(QStringLiteral("reply is not valid %1").arg(QString::fromLatin1(satz)));
    return text;
}

Json ApiKern::_objektAusAntwort(const HttpAntwort& antwort)
{
    auto j = json::parsen(_antwortText(antwort).toUtf8());
    if (!j)
        throw FormatFehler(QStringLiteral("reply is not JSON (HTTP %1)").arg(antwort.status));
    if (!j->is_object())
        throw TypFehler(QStringLiteral("reply is a JSON %1, not an object").arg(QString::fromLatin1(j->type_name())));
    return std::move(*j);
}

QCoro::Task<HttpAntwort> ApiKern::_get(QString pfad, std::optional<std::chrono::milliseconds> zeitLimit)
{
    auto senden = m_client->get(ServerAdresse::endpunkt(pfad), _headers(), zeitLimit);
    co_return co_await senden;
}

QCoro::Task<HttpAntwort> ApiKern::_post(QString pfad, Json body, std::optional<std::chrono::milliseconds> zeitLimit)
{
    auto senden = m_client->post(ServerAdresse::endpunkt(pfad), _headers(), json::schreiben(body), zeitLimit);
    co_return co_await senden;
}

QCoro::Task<JsonObjekt> ApiKern::_getJson(QString pfad, std::optional<std::chrono::milliseconds> zeitLimit)
{
    auto senden = _get(pfad, zeitLimit);
    const HttpAntwort antwort = co_await senden;
    co_return JsonObjekt{_objektAusAntwort(antwort)};
}

QCoro::Task<JsonObjekt> ApiKern::_postJson(QString pfad, Json body, std::optional<std::chrono::milliseconds> zeitLimit)
{
    auto senden = _post(pfad, std::move(body), zeitLimit);
    const HttpAntwort antwort = co_await senden;
    co_return JsonObjekt{_objektAusAntwort(antwort)};
}

QCoro::Task<JsonObjekt> ApiKern::_getJsonGewickelt(QString pfad, QString fehlerMeldung,
                                                   std::optional<std::chrono::milliseconds> zeitLimit)
{
    try {
        auto aufruf = _getJson(pfad, zeitLimit);
        co_return co_await aufruf;
    } catch (...) {
        Dienste::hole<LoggerService>().error(logTag, QStringLiteral("%1 (%2): %3")
                                                    .arg(fehlerMeldung, pfad,
                                                         LoggerService::fehlerFuerLog(std::current_exception())));
    }
    co_return JsonObjekt{kernFehlschlag(fehlerMeldung)};
}

QCoro::Task<JsonObjekt> ApiKern::_postJsonGewickelt(QString pfad, Json body, QString fehlerMeldung,
                                                    std::optional<std::chrono::milliseconds> zeitLimit)
{
    try {
        auto aufruf = _postJson(pfad, std::move(body), zeitLimit);
        co_return co_await aufruf;
    } catch (...) {
        Dienste::hole<LoggerService>().error(logTag, QStringLiteral("%1 (%2): %3")
                                                    .arg(fehlerMeldung, pfad,
                                                         LoggerService::fehlerFuerLog(std::current_exception())));
    }
    co_return JsonObjekt{kernFehlschlag(fehlerMeldung)};
}

DateiZuGross::DateiZuGross(qint64 groesse, qint64 grenze)
    : Fehler(QStringLiteral("file of %1 bytes above the limit of %2 bytes").arg(groesse).arg(grenze)),
      m_groesse(groesse), m_grenze(grenze)
{
}

QCoro::Task<HttpAntwort> ApiKern::_multipartPost(QString pfad, QList<QPair<QString, QString>> felder,
                                                    QList<DateiTeil> dateien, std::chrono::milliseconds zeitLimit)
{
    // Measured before anything is opened: a file chosen by mistake may be huge.
    for (const DateiTeil& teil : dateien) {
        const qint64 groesse = QFileInfo(teil.pfad).size();
        if (teil.hoechstens > 0 && groesse > teil.hoechstens)
            throw DateiZuGross(groesse, teil.hoechstens);
    }

    quint32 zufall[4];
    QRandomGenerator::system()->fillRange(zufall);
    const QByteArray grenze =
        "norvana-" + QByteArray(reinterpret_cast<const char*>(zufall), sizeof zufall).toHex();

    auto body = std::make_shared<MultipartKoerper>();
    for (const auto& [name, wert] : felder) {
        const QByteArray inhalt = wert.toUtf8();
        QByteArray teil = "--" + grenze + "\r\n";
        teil += "Content-Disposition: form-data; name=\"" + formularName(name) + "\"\r\n";
        if (!nurAscii(inhalt))
            teil += "Content-Type: text/plain; charset=utf-8\r\n";
        teil += "\r\n" + inhalt + "\r\n";
        body->anfuegen(teil);
    }
    for (const DateiTeil& teil : dateien) {
        body->anfuegen("--" + grenze + "\r\n" + "Content-Disposition: form-data; name=\"" + formularName(teil.feld)
                       + "\"; filename=\"" + formularName(QFileInfo(teil.pfad).fileName()) + "\"\r\n"
                       + "Content-Type: application/octet-stream\r\n\r\n");
        if (!body->datei(teil.pfad))
            throw Fehler(QStringLiteral("FileSystemException: cannot open file, path = '%1'").arg(teil.pfad));
        body->anfuegen("\r\n");
    }
    body->anfuegen("--" + grenze + "--\r\n");
    body->oeffnen();

    HttpAnfrage anfrage;
    anfrage.methode = QByteArrayLiteral("POST");
    anfrage.url = ServerAdresse::endpunkt(pfad);
    anfrage.headers = _multipartHeaders();
    anfrage.headers.append({"Content-Type", "multipart/form-data; boundary=" + grenze});
    anfrage.koerperQuelle = std::move(body);
    // The reply is JSON whatever it calls itself: the JSON limit and its deadline hold.
    anfrage.maxKoerper = HttpAnfrage::grenzeJson;

    // The limit covers sending and the reply's head.
    auto kopf = m_client->kopfHolen(std::move(anfrage), zeitLimit);
    std::unique_ptr<HttpAntwortStrom> strom = co_await kopf;
    auto lesen = strom->koerper();
    QByteArray inhalt = co_await lesen;
    HttpAntwort antwort;
    antwort.status = strom->status();
    antwort.headers = strom->headers();
    antwort.body = std::move(inhalt);
    co_return antwort;
}

QCoro::Task<HttpAntwort> ApiKern::_herunterladen(QString pfad)
{
    HttpAnfrage anfrage;
    anfrage.url = ServerAdresse::endpunkt(pfad);
    anfrage.headers = _headers();
    // A download: after its head it may take as long as it keeps moving.
    anfrage.maxKoerper = HttpAnfrage::grenzePdf;
    auto kopf = m_client->kopfHolen(std::move(anfrage), std::chrono::milliseconds(pdfZeitLimit));
    std::unique_ptr<HttpAntwortStrom> strom = co_await kopf;
    auto lesen = strom->koerper();
    HttpAntwort antwort;
    antwort.body = co_await lesen;
    antwort.status = strom->status();
    antwort.headers = strom->headers();
    co_return antwort;
}

QCoro::Task<std::optional<QByteArray>> ApiKern::_pdfLaden(QString pfad)
{
    auto laden = _herunterladen(std::move(pfad));
    HttpAntwort antwort = co_await laden;
    if (!_istPdf(antwort.status, antwort.body))
        co_return std::nullopt;
    co_return std::move(antwort.body);
}

bool ApiKern::_istPdf(int status, const QByteArray& body)
{
    return status == 200 && body.size() >= 5 && body.startsWith("%PDF");
}

} // namespace norvana
