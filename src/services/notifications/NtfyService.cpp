#include "services/notifications/NtfyService.h"
#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/api/ApiService.h"
#include "services/network/HttpClient.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/NetworkSource.h"
#include "services/network/Rueckzug.h"
#include "services/network/ServerAdresse.h"
#include "services/telemetry/BatteryUsageService.h"
#include "utils/Fehler.h"
#include "utils/KonsolenZeile.h"
#include "utils/Zeitgeber.h"

#include <QDebug>
#include <QPointer>
#include <QStringDecoder>
#include <algorithm>
#include <chrono>
#include <exception>

namespace norvana {

namespace {

const QString kTag = QStringLiteral("NTFY");

bool hatTag(const Json& ereignis, const char* tag)
{
    if (!ereignis.is_object())
        return false;
    auto it = ereignis.find("tags");
    if (it == ereignis.end() || !it->is_array())
        return false;
    return std::any_of(it->begin(), it->end(), [tag](const Json& t) { return t.is_string() && t == tag; });
}

// A present value that is no text is a broken event; absent or null takes the default.
QString textFeld(const Json& ereignis, const char* name, const QString& standard)
{
    auto it = ereignis.find(name);
    if (it == ereignis.end() || it->is_null())
        return standard;
    if (!it->is_string())
        throw std::runtime_error(std::string("\"") + name + "\" is not a text");
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

std::unique_ptr<NtfyService> NtfyService::standard()
{
    return std::make_unique<NtfyService>(&Dienste::hole<ApiService>(), &Dienste::hole<NotificationService>(),
                                         &Dienste::hole<BatteryUsageService>(), &Dienste::hole<LoggerService>());
}

NtfyService::NtfyService(ApiKern* api, NotificationService* meldungen, BatteryUsageService* akku, LoggerService* log,
                         ClientFabrik clients, QObject* parent)
    : QObject(parent), m_api(api), m_meldungen(meldungen), m_akku(akku), m_log(log), m_clients(std::move(clients))
{
    if (!m_clients)
        m_clients = [] { return HttpClientFactory::createPinnedHttpClient(); };
}

NtfyService::~NtfyService()
{
    m_laeuft = false;
    m_wiederTimer.reset();
    verbindungSchliessen();
}

void NtfyService::konsole(const QString& zeile) const
{
    qDebug().noquote() << zeile;
}

QString NtfyService::topic(const QString& mitgliedernummer)
{
    return QStringLiteral("norvana_") + mitgliedernummer.toLower();
}

qint64 NtfyService::_reconnectDelay(int versuche)
{
    const int n = std::clamp(versuche, 0, 6);
    return std::min<qint64>(5000LL << n, 300000);
}

bool NtfyService::hatAlleinFrageTag(const Json& e) { return hatTag(e, "allein_frage"); }
bool NtfyService::hatDatenPruefungTag(const Json& e) { return hatTag(e, "daten_pruefung"); }
bool NtfyService::hatErgoAnfrageTag(const Json& e) { return hatTag(e, "ergo_anfrage"); }
bool NtfyService::hatRadAnfrageTag(const Json& e) { return hatTag(e, "rad_anfrage"); }
bool NtfyService::hatHmFolgeTag(const Json& e) { return hatTag(e, "hm_folge"); }
bool NtfyService::hatWebChatTag(const Json& e) { return hatTag(e, "web_chat"); }

std::optional<bool> NtfyService::anreiseTag(const Json& e)
{
    if (hatTag(e, "anreise_weg"))
        return true;
    if (hatTag(e, "anreise_frage"))
        return false;
    return std::nullopt;
}

void NtfyService::start(MitgliedQuelle wer)
{
    const std::optional<QString> nummer = wer ? wer() : std::nullopt;
    if (m_laeuft && m_wer && m_wer() == nummer)
        return;
    stop();
    m_wer = std::move(wer);
    m_laeuft = true;
    if (m_log)
        m_log->info(kTag, QStringLiteral("NtfyService: Starting for ") + nummer.value_or(QString()));
    auto ablauf = _fetchTokenAndConnect();
    Q_UNUSED(ablauf);
}

void NtfyService::stop()
{
    m_laeuft = false;
    m_wiederTimer.reset();
    m_versuche = 0;
    verbindungSchliessen();
    if (m_wer && m_log)
        m_log->info(kTag, QStringLiteral("NtfyService: Stopped"));
}

void NtfyService::verbindungSchliessen()
{
    ++m_verbindung;
    if (m_stabilTimer)
        m_stabilTimer->stop();
    if (m_client) {
        m_client->close();
        m_client.reset();
    }
}

QCoro::Task<> NtfyService::_fetchTokenAndConnect()
{
    if (!m_laeuft)
        co_return;
    QPointer<NtfyService> self(this);
    // Without the member's token there is nothing to ask with; the stream is
    // opened all the same, as with a refused request.
    const std::optional<QString> zugang = m_api ? m_api->token() : std::nullopt;
    if (!zugang || zugang->isEmpty()) {
        konsole(QStringLiteral("[NTFY] No access token, push token not requested"));
        auto verbinden = _connect();
        co_await verbinden;
        co_return;
    }
    // Its own client, kept until the request has ended.
    std::shared_ptr<HttpClient> client = m_clients();
    try {
        HttpKopfzeilen kopf;
        kopf.append(qMakePair(QByteArray("Authorization"), "Bearer " + zugang->toUtf8()));
        auto holen = client->get(ServerAdresse::endpunkt(QStringLiteral("/api/auth/ntfy_token.php")), kopf);
        const HttpAntwort antwort = co_await holen;
        if (!self)
            co_return;
        if (antwort.status == 200) {
            const std::optional<Json> j = json::parsen(antwort.body);
            if (!j)
                throw std::runtime_error("the token reply is no readable JSON");
            const Json* token = json::feld(*j, "ntfy_token");
            if (json::wahrheit(*j, "success") == true && token && !token->is_null()) {
                if (!token->is_string())
                    throw std::runtime_error("\"ntfy_token\" is not a text");
                m_pushToken = QString::fromStdString(token->get<std::string>());
                konsole(QStringLiteral("[NTFY] Token received"));
            }
        }
    } catch (...) {
        if (!self)
            co_return;
        konsole(QStringLiteral("[NTFY] Token fetch error: ") + fehlerText(std::current_exception()));
    }
    if (!self)
        co_return;
    // Not held through the stream that follows.
    client.reset();
    if (!m_laeuft)
        co_return;
    // Whether or not a push token is now held: a stream without one is sent
    // without its header, and the back-off after a refusal asks again first.
    auto verbinden = _connect();
    co_await verbinden;
}

QCoro::Task<> NtfyService::_connect()
{
    const std::optional<QString> nummer = m_wer ? m_wer() : std::nullopt;
    if (!m_laeuft || !nummer)
        co_return;
    QPointer<NtfyService> self(this);
    const QString thema = topic(*nummer);
    konsole(QStringLiteral("[NTFY] Connecting to ") + thema + QStringLiteral("..."));

    std::shared_ptr<HttpClient> client = m_clients();
    m_client = client;
    const quint64 nr = ++m_verbindung;
    if (m_akku)
        m_akku->noteNetworkRequest(NetworkSource::ntfy);

    HttpAnfrage anfrage;
    anfrage.url = ServerAdresse::endpunkt(QStringLiteral("/ntfy/") + thema + QStringLiteral("/json"));
    anfrage.headers.append(qMakePair(QByteArray("Accept"), QByteArray("application/x-ndjson")));
    // An endless stream: no body limit and no deadline, its silence is watched by the stream itself.
    anfrage.maxKoerper = HttpAnfrage::ohneGrenze;
    anfrage.stilleLimit = std::chrono::milliseconds::zero();
    anfrage.frist = std::chrono::milliseconds::zero();
    if (m_pushToken)
        anfrage.headers.append(qMakePair(QByteArray("Authorization"), "Bearer " + m_pushToken->toUtf8()));

    // Only the current connection may act on what happens to it.
    auto aktuell = [&] { return self && nr == m_verbindung; };
    std::unique_ptr<HttpAntwortStrom> strom;
    try {
        auto oeffnen = client->oeffnen(std::move(anfrage));
        strom = co_await oeffnen;
    } catch (...) {
        if (!aktuell())
            co_return;
        konsole(QStringLiteral("[NTFY] Connection error: ") + fehlerText(std::current_exception()));
        _scheduleReconnect();
        co_return;
    }
    if (!aktuell())
        co_return;

    const int status = strom->status();
    if (status == 401 || status == 403) {
        konsole(QStringLiteral("[NTFY] Auth failed (") + QString::number(status)
                + QStringLiteral("), refetching token..."));
        m_pushToken.reset();
        _scheduleReconnect();
        co_return;
    }
    if (status != 200) {
        konsole(QStringLiteral("[NTFY] HTTP ") + QString::number(status) + QStringLiteral(", reconnecting..."));
        _scheduleReconnect();
        co_return;
    }

    konsole(QStringLiteral("[NTFY] Connected to ") + thema);
    // The wait starts over only once the stream has stayed open a while.
    if (!m_stabilTimer) {
        m_stabilTimer = std::make_unique<Zeitgeber>();
        m_stabilTimer->setEinmalig(true);
        connect(m_stabilTimer.get(), &Zeitgeber::timeout, this, [this] { m_versuche = 0; });
    }
    m_stabilTimer->start(rueckzug::stabilNachMs);
    // The start of a line whose end has not arrived yet; never more than
    // maxZeileBytes, and each chunk is scanned once.
    QByteArray rest;
    try {
        while (true) {
            // The server's keep-alive events: silence for two periods is a dead stream.
            auto lesen = strom->stueck(std::chrono::milliseconds(stilleGrenzeMs));
            std::optional<QByteArray> stueck = co_await lesen;
            if (!aktuell())
                co_return;
            if (!stueck)
                break;
            const QByteArray& neu = *stueck;
            qsizetype von = 0;
            while (von < neu.size()) {
                const qsizetype ende = neu.indexOf('\n', von);
                const qsizetype laenge = (ende < 0 ? neu.size() : ende) - von;
                if (rest.size() + laenge > maxZeileBytes)
                    throw std::runtime_error("a line longer than 64 KiB");
                if (ende < 0) {
                    rest.append(neu.constData() + von, laenge);
                    break;
                }
                QByteArray zeile = std::move(rest);
                rest = QByteArray();
                zeile.append(neu.constData() + von, laenge);
                von = ende + 1;
                QStringDecoder utf8(QStringDecoder::Utf8);
                const QString text = utf8.decode(zeile);
                if (utf8.hasError())
                    throw std::runtime_error("malformed UTF-8 in the stream");
                if (!text.trimmed().isEmpty())
                    _handleMessage(text);
                if (!aktuell())
                    co_return;
            }
        }
    } catch (...) {
        if (!aktuell())
            co_return;
        konsole(QStringLiteral("[NTFY] Stream error: ") + fehlerText(std::current_exception()));
        _scheduleReconnect();
        co_return;
    }
    konsole(QStringLiteral("[NTFY] Stream closed"));
    _scheduleReconnect();
}

void NtfyService::_scheduleReconnect()
{
    verbindungSchliessen();
    if (!m_laeuft)
        return;
    if (m_wiederTimer) {
        konsole(QStringLiteral("[NTFY] Reconnect already scheduled - skipping"));
        return;
    }
    const qint64 warten = _reconnectDelay(m_versuche);
    ++m_versuche;
    konsole(QStringLiteral("[NTFY] Reconnecting in ") + QString::number(warten / 1000) + QStringLiteral("s (attempt ")
            + QString::number(m_versuche) + QStringLiteral(")..."));
    m_wiederTimer = std::make_unique<Zeitgeber>();
    m_wiederTimer->setEinmalig(true);
    connect(m_wiederTimer.get(), &Zeitgeber::timeout, this, [this] {
        m_wiederTimer.release()->deleteLater();
        if (!m_laeuft)
            return;
        if (!m_pushToken) {
            auto ablauf = _fetchTokenAndConnect();
            Q_UNUSED(ablauf);
        } else {
            auto ablauf = _connect();
            Q_UNUSED(ablauf);
        }
    });
    m_wiederTimer->start(warten);
}

void NtfyService::_handleMessage(const QString& zeile)
{
    try {
        const std::optional<Json> gelesen = json::parsen(zeile.toUtf8());
        if (!gelesen)
            throw std::runtime_error("the line is no readable JSON");
        const Json& ereignis = *gelesen;
        if (!ereignis.is_object() || ereignis.value("event", Json()) != "message")
            return;
        if (m_akku)
            m_akku->notePushWakeup();
        const QString titel = textFeld(ereignis, "title", QStringLiteral("Benachrichtigung"));
        const QString text = textFeld(ereignis, "message", QString());
        konsole(konsolenZeile(QStringLiteral("[NTFY] Notification: "), titel + QStringLiteral(" - ") + text));
        if (m_log)
            m_log->info(kTag, QStringLiteral("NtfyService: Benachrichtigung erhalten (Titel %1 Z., Text %2 Z.)")
                                  .arg(titel.size())
                                  .arg(text.size()));

        // Toasts are started, not awaited; the signal follows at once.
        if (hatAlleinFrageTag(ereignis)) {
            auto t = m_meldungen->showTerminFrage(text, titel);
            m_meldungen->alleinFrageSignal().ausloesen();
        } else if (auto weg = anreiseTag(ereignis)) {
            auto t = m_meldungen->showAnreise(text, titel, *weg);
            m_meldungen->anreiseSignal().ausloesen();
        } else if (hatDatenPruefungTag(ereignis)) {
            auto t = m_meldungen->showDatenPruefung(text, titel);
            m_meldungen->datenPruefungSignal().ausloesen();
        } else if (hatErgoAnfrageTag(ereignis)) {
            auto t = m_meldungen->show(text, titel);
            m_meldungen->ergoAnfrageSignal().ausloesen();
        } else if (hatRadAnfrageTag(ereignis)) {
            auto t = m_meldungen->show(text, titel);
            m_meldungen->radAnfrageSignal().ausloesen();
        } else if (hatHmFolgeTag(ereignis)) {
            auto t = m_meldungen->show(text, titel);
            m_meldungen->hmFolgeSignal().ausloesen();
        } else {
            auto t = m_meldungen->show(text, titel);
        }
        if (hatWebChatTag(ereignis))
            webChatSignal.ausloesen();
    } catch (...) {
        konsole(QStringLiteral("[NTFY] Parse error: ") + fehlerText(std::current_exception()));
    }
}

} // namespace norvana
