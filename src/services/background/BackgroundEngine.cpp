#include "services/background/BackgroundEngine.h"
#include "basis/Startprotokoll.h"
#include "services/Dienste.h"
#include "services/calls/AnrufKlingel.h"
#include "services/calls/SdpText.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/PinnedTrustSet.h"
#include "services/network/ServerAdresse.h"
#include "services/network/WebSocketGrenzen.h"
#include "services/platform/Benachrichtigungen.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/NrvKlingel.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/telemetry/BatteryUsageService.h"
#include "services/telemetry/FehlerWaechter.h"
#include "utils/Fehler.h"
#include "utils/KonsolenZeile.h"
#include "utils/Textrichtung.h"
#include "utils/Uhr.h"

#include <QDebug>
#include <QHash>
#include <QPointer>
#include <QWebSocket>
#include <algorithm>
#include <utility>

#include <norvana/BuildSettings.h>

namespace norvana {

namespace {

const QString kanalChat = QStringLiteral("chat_messages");
const QString kanalDringend = QStringLiteral("urgent_chat_messages");
const QString kanalAnrufe = QStringLiteral("voice_calls");
const QString kanalTickets = QStringLiteral("norvanaev_tickets");
const QString kleinesSymbol = QStringLiteral("@drawable/ic_stat_vereinslogo");

void drucken(const QString& zeile)
{
    qDebug().noquote() << QStringLiteral("[BackgroundService] ") + zeile;
}

// A frame in a console line: its start only.
QString gekuerzt(const QString& text)
{
    return text.size() <= wsGrenzen::maxZeile ? text : text.left(wsGrenzen::maxZeile) + QStringLiteral(" …");
}

QString wahr(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

std::optional<QString> einstellung(const schluessel::Einstellung<QString>& key)
{
    try {
        return key.suchen(Plattform::hole<Einstellungen>());
    } catch (...) {
        return std::nullopt;
    }
}

// A credential from the command map: text or number; empty counts as missing.
std::optional<QString> befehlsText(const QVariant& wert)
{
    if (!wert.isValid() || wert.isNull())
        return std::nullopt;
    const QString text = wert.toString();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// "true or 1"
bool jaOderEins(const Json& frame, const char* key)
{
    return json::wahrheit(frame, key).value_or(false) || json::ganzzahl(frame, key) == 1;
}

// A non-blank "vorschau" of the frame wins over the fallback.
QString benachrichtigungText(const Json& frame, const QString& ersatz)
{
    const std::optional<QString> vorschau = json::text(frame, "vorschau");
    if (vorschau && !vorschau->trimmed().isEmpty())
        return vorschau->trimmed();
    return ersatz;
}

QString anruferName(const Json& frame)
{
    const std::optional<QString> name = json::alsText(frame, "caller_name");
    if (name && !name->trimmed().isEmpty())
        return *name;
    return einstellung(schluessel::l10nUnknown).value_or(QStringLiteral("Unbekannt"));
}

int kuerzen(qint64 zahl)
{
    return int(zahl & 0x7fffffff);
}

} // namespace

BackgroundEngine::BackgroundEngine()
{
    m_wiederverbinden.setEinmalig(true);
    m_bereitFrist.setEinmalig(true);
    m_ping.setEinmalig(false);
    QObject::connect(&m_wiederverbinden, &Zeitgeber::timeout, &m_kontext, [this] { connect(); });
    QObject::connect(&m_ping, &Zeitgeber::timeout, &m_kontext, [this] { pingen(); });
    QObject::connect(&m_bereitFrist, &Zeitgeber::timeout, &m_kontext, [this] {
        verbindungFehlgeschlagen(QStringLiteral("TimeoutException after %1: Future not completed")
                                     .arg(Startprotokoll::dauerText(std::chrono::milliseconds(bereitZeitMs))));
    });
}

BackgroundEngine::~BackgroundEngine()
{
    m_wiederverbinden.stop();
    m_ping.stop();
    m_bereitFrist.stop();
    if (m_socket) {
        closeConnection(m_socket);
        delete std::exchange(m_socket, nullptr);
    }
}

const QList<BenachrichtigungsKanal>& BackgroundEngine::kanaele()
{
    using W = BenachrichtigungsKanal::Wichtigkeit;
    static const QList<BenachrichtigungsKanal> liste{
        {kanalChat, QStringLiteral("Chat Nachrichten"), QStringLiteral("Benachrichtigungen für neue Chat-Nachrichten"),
         W::hoch},
        {kanalDringend, QStringLiteral("Dringende Nachrichten"), QStringLiteral("Wichtige Nachrichten vom Vereinsvorstand"),
         W::maximal},
        {kanalAnrufe, QStringLiteral("Sprachanrufe"), QStringLiteral("Benachrichtigungen für eingehende Anrufe"),
         W::maximal},
        {kanalTickets, QStringLiteral("NORVANA Tickets"), QStringLiteral("Ticket-Updates und Benachrichtigungen"),
         W::hoch},
    };
    return liste;
}

QCoro::Task<> BackgroundEngine::onStart(std::function<void()> dienstBeenden)
{
    m_dienstBeenden = std::move(dienstBeenden);
    FehlerWaechter::einrichten(QStringLiteral("dienst"), true);
    drucken(QStringLiteral("onStart called"));

    QPointer<QObject> lebt(&m_kontext);
    Benachrichtigungen& meldungen = Plattform::hole<Benachrichtigungen>();
    m_meldungen = &meldungen;
    try {
        QList<BenachrichtigungsKanal> liste = kanaele();
        auto einrichten = meldungen.initialisieren(std::move(liste));
        co_await einrichten;
        if (lebt)
            drucken(QStringLiteral("Notifications initialized"));
    } catch (...) {
        // The service still keeps the connection; each notice then fails on its own.
        FehlerWaechter::melden(std::current_exception(), {}, FehlerWaechter::laufzeit());
    }
    if (!lebt)
        co_return;

    m_status.verbunden = einstellung(schluessel::l10nNotifConnected).value_or(QStringLiteral("Verbunden"));
    m_status.wiederverbinden =
        einstellung(schluessel::l10nNotifReconnecting).value_or(QStringLiteral("Verbindung wird wiederhergestellt..."));
    m_status.warteAufAnmeldung =
        einstellung(schluessel::l10nNotifWaitingLogin).value_or(QStringLiteral("Warte auf Anmeldung..."));

    QObject::connect(&Plattform::hole<NrvKlingel>(), &NrvKlingel::entschieden, &m_kontext, [this] {
        auto t = entscheidungVerarbeiten();
        Q_UNUSED(t) // runs on by itself
    });
    m_laeuft = true;
    drucken(QStringLiteral("Service ready - waiting for credentials"));
}

bool BackgroundEngine::onIosBackground()
{
    return true;
}

void BackgroundEngine::setCredentials(const QVariant& daten)
{
    if (!m_laeuft)
        return;
    if (daten.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap karte = daten.toMap();
    const std::optional<QString> token = befehlsText(karte.value(QStringLiteral("token")));
    const std::optional<QString> nummer = befehlsText(karte.value(QStringLiteral("mitgliedernummer")));
    drucken(QStringLiteral("Credentials received: user=%1, connected=%2, connecting=%3")
                .arg(nummer.value_or(QString()), wahr(m_verbunden), wahr(m_verbindet)));
    if (!token || !nummer)
        return;

    const bool tokenNeu = token != m_token;
    const bool nummerNeu = nummer != m_nummer;
    drucken(QStringLiteral("Token changed: %1, User changed: %2").arg(wahr(tokenNeu), wahr(nummerNeu)));
    if ((m_verbunden || m_verbindet) && !tokenNeu && !nummerNeu) {
        drucken(QStringLiteral("Already %1 with same credentials - skipping")
                    .arg(m_verbunden ? QStringLiteral("connected") : QStringLiteral("connecting")));
        return;
    }
    m_token = token;
    m_nummer = nummer;
    if (m_verbunden) {
        drucken(QStringLiteral("Credentials changed - reconnecting..."));
        disconnect();
        m_versuche = 0;
    }
    // A connection being made sends the newest credentials once it is ready.
    if (m_verbunden || m_verbindet)
        return;
    drucken(QStringLiteral("Starting connection..."));
    connect();
}

void BackgroundEngine::clearCredentials()
{
    if (!m_laeuft)
        return;
    drucken(QStringLiteral("Clearing credentials..."));
    m_token.reset();
    m_nummer.reset();
    disconnect();
}

void BackgroundEngine::stopService()
{
    if (!m_laeuft)
        return;
    drucken(QStringLiteral("Stopping service..."));
    disconnect();
    m_laeuft = false;
    if (m_dienstBeenden)
        m_dienstBeenden();
}

QUrl BackgroundEngine::adresse()
{
    return ServerAdresse::liveKanal();
}

void BackgroundEngine::connect()
{
    if (!m_token || !m_nummer) {
        drucken(QStringLiteral("No credentials - cannot connect"));
        return;
    }
    if (m_verbindet) {
        drucken(QStringLiteral("Already connecting - skipping"));
        return;
    }
    // A pending retry would open a second socket beside this one.
    m_wiederverbinden.stop();
    m_verbindet = true;
    ++m_versuche;
    drucken(QStringLiteral("Connecting to WebSocket (attempt %1)...").arg(m_versuche));
    auto zaehlen = BatteryUsageService::noteBackgroundWsReconnect();
    Q_UNUSED(zaehlen) // runs on by itself

    if (m_socket) {
        closeConnection(m_socket);
        socketLoslassen();
    }
    const std::optional<QSslConfiguration> tls = HttpClientFactory::pinnedSslConfiguration();
    if (!tls) {
        verbindungFehlgeschlagen(QStringLiteral("Certificate pinning unavailable: no connection made (")
                                 + PinnedTrustSet::eingebaut().fehler() + QLatin1Char(')'));
        return;
    }

    auto* ws = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, &m_kontext);
    ws->setSslConfiguration(*tls);
    ws->setMaxAllowedIncomingFrameSize(wsGrenzen::maxFrame);
    ws->setMaxAllowedIncomingMessageSize(wsGrenzen::maxNachricht);
    m_socket = ws;
    m_socketBereit = false;
    QObject::connect(ws, &QWebSocket::connected, &m_kontext, [this, ws] {
        if (ws == m_socket)
            bereit();
    });
    const auto fehlerSignal = qOverload<QAbstractSocket::SocketError>(&QWebSocket::error);
    QObject::connect(ws, fehlerSignal, &m_kontext, [this, ws](QAbstractSocket::SocketError) {
        if (ws != m_socket)
            return;
        if (m_socketBereit)
            socketFehler(ws->errorString());
        else
            verbindungFehlgeschlagen(ws->errorString());
    });
    QObject::connect(ws, &QWebSocket::disconnected, &m_kontext, [this, ws] {
        if (ws != m_socket)
            return;
        if (m_socketBereit) {
            geschlossen();
            return;
        }
        // Qt reports a failed connection as closed first and names the error
        // right after: give the error its turn.
        QMetaObject::invokeMethod(
            &m_kontext,
            [this, offen = QPointer<QWebSocket>(ws)] {
                if (offen && offen == m_socket && !m_socketBereit)
                    verbindungFehlgeschlagen(QStringLiteral("WebSocket closed before it was ready"));
            },
            Qt::QueuedConnection);
    });
    QObject::connect(ws, &QWebSocket::textMessageReceived, &m_kontext, [this, ws](const QString& text) {
        if (ws == m_socket)
            nachrichtErhalten(text);
    });
    m_bereitFrist.start(bereitZeitMs);
    ws->open(adresse());
}

void BackgroundEngine::bereit()
{
    m_bereitFrist.stop();
    m_socketBereit = true;
    m_verbunden = true;
    m_verbindet = false;
    m_versuche = 0;
    drucken(QStringLiteral("WebSocket connected!"));
    const Json auth{{"type", "auth"}, {"mitgliedernummer", json::s(*m_nummer)}, {"token", json::s(*m_token)}};
    m_socket->sendTextMessage(QString::fromUtf8(json::schreiben(auth)));
    drucken(QStringLiteral("Auth message sent for user %1").arg(*m_nummer));
    m_ping.stop();
    m_ping.start(pingMs);
}

void BackgroundEngine::pingen()
{
    if (!m_verbunden)
        return;
    qint64 gesendet = -1;
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        gesendet = m_socket->sendTextMessage(QStringLiteral("{\"type\":\"ping\"}"));
    if (gesendet > 0) {
        drucken(QStringLiteral("Ping sent"));
        return;
    }
    const QString grund = m_socket && !m_socket->errorString().isEmpty() ? m_socket->errorString()
                                                                          : QStringLiteral("WebSocket is not open");
    drucken(QStringLiteral("Ping failed: ") + grund);
    m_verbunden = false;
    m_ping.stop();
    closeConnection(m_socket);
    socketLoslassen();
    scheduleReconnect();
}

void BackgroundEngine::verbindungFehlgeschlagen(const QString& fehler)
{
    drucken(QStringLiteral("Connection failed: ") + fehler);
    m_verbunden = false;
    m_verbindet = false;
    m_bereitFrist.stop();
    m_ping.stop();
    closeConnection(m_socket);
    socketLoslassen();
    scheduleReconnect();
}

void BackgroundEngine::socketFehler(const QString& fehler)
{
    drucken(QStringLiteral("WebSocket error: ") + fehler);
    m_verbunden = false;
    m_ping.stop();
    closeConnection(m_socket);
    socketLoslassen();
    scheduleReconnect();
}

void BackgroundEngine::geschlossen()
{
    drucken(QStringLiteral("WebSocket closed"));
    m_verbunden = false;
    m_ping.stop();
    closeConnection(m_socket);
    socketLoslassen();
    scheduleReconnect();
}

qint64 BackgroundEngine::wartezeitSekunden(int versuche)
{
    const int k = std::clamp(versuche, 0, 4);
    return std::min<qint64>(2 * (qint64(1) << k), laengstesWartenS);
}

void BackgroundEngine::scheduleReconnect()
{
    if (!m_token || !m_nummer) {
        drucken(QStringLiteral("No credentials - not reconnecting"));
        return;
    }
    m_wiederverbinden.stop();
    const qint64 sekunden = wartezeitSekunden(m_versuche);
    drucken(QStringLiteral("Reconnecting in %1s...").arg(sekunden));
    m_wiederverbinden.start(sekunden * 1000);
}

void BackgroundEngine::disconnect()
{
    drucken(QStringLiteral("Disconnecting..."));
    m_verbunden = false;
    m_verbindet = false;
    m_ping.stop();
    m_wiederverbinden.stop();
    m_bereitFrist.stop();
    closeConnection(m_socket);
    socketLoslassen();
}

void BackgroundEngine::closeConnection(QWebSocket* socket)
{
    if (!socket)
        return;
    socket->disconnect();
    socket->close(QWebSocketProtocol::CloseCodeNormal);
}

// The closing socket lives on until its close handshake ends (or 10 s).
void BackgroundEngine::socketLoslassen()
{
    m_socketBereit = false;
    QWebSocket* ws = std::exchange(m_socket, nullptr);
    if (!ws)
        return;
    if (ws->state() == QAbstractSocket::UnconnectedState) {
        ws->deleteLater();
        return;
    }
    QObject::connect(ws, &QWebSocket::disconnected, ws, &QObject::deleteLater);
    Zeitgeber::einmal(ws, 10'000, [ws] { ws->abort(); });
}

void BackgroundEngine::nachrichtErhalten(const QString& text)
{
    drucken(konsolenZeile(QStringLiteral("Message received: "), gekuerzt(text)));
    Benachrichtigungen* meldungen = m_meldungen ? m_meldungen : &Plattform::hole<Benachrichtigungen>();
    auto t = nachrichtVerarbeiten(text, meldungen, m_nummer);
    Q_UNUSED(t) // runs on by itself
}

QCoro::Task<> BackgroundEngine::nachrichtVerarbeiten(QString text, Benachrichtigungen* meldungen,
                                                     std::optional<QString> eigeneNummer)
{
    try {
        std::optional<Json> frame = json::parsen(text.toUtf8());
        if (!frame)
            throw Fehler(QStringLiteral("FormatException: frame is not JSON"));
        if (!frame->is_object())
            throw Fehler(QStringLiteral("FormatException: frame is not a JSON object"));
        auto behandeln = _handleWebSocketMessage(std::move(*frame), *meldungen, std::move(eigeneNummer));
        co_await behandeln;
    } catch (...) {
        drucken(QStringLiteral("Error parsing message: ") + fehlerText(std::current_exception()));
    }
}

QCoro::Task<> BackgroundEngine::_handleWebSocketMessage(Json frame, Benachrichtigungen& meldungen,
                                                        std::optional<QString> eigeneNummer)
{
    const QString typ = json::alsText(frame, "type").value_or(QString());
    drucken(QStringLiteral("Handling message type: ") + gekuerzt(typ));

    if (typ == QLatin1String("new_message")) {
        if (eigeneNummer && !eigeneNummer->isEmpty()) {
            const auto absender = json::alsText(frame, "sender_mitgliedernummer");
            const auto absenderId = json::alsText(frame, "sender_id");
            if (absender == *eigeneNummer || absenderId == *eigeneNummer) {
                drucken(QStringLiteral("Skipping notification for own message"));
                co_return;
            }
        }
        auto t = _showChatNotification(std::move(frame), meldungen);
        co_await t;
    } else if (typ == QLatin1String("call_offer")) {
        auto t = _showCallNotification(std::move(frame), meldungen);
        co_await t;
    } else if (typ == QLatin1String("remote_offer")) {
        auto t = _showRemoteNotification(std::move(frame), meldungen);
        co_await t;
    } else if (typ == QLatin1String("call_ended") || typ == QLatin1String("call_rejected")
               || typ == QLatin1String("call_busy")) {
        drucken(QStringLiteral("Anruf weg (%1) — Klingeln abraeumen").arg(typ));
        auto t = Dienste::hole<AnrufKlingel>().abraeumen();
        co_await t;
    } else if (typ == QLatin1String("pong")) {
        drucken(QStringLiteral("Pong received - connection alive"));
    } else if (typ == QLatin1String("system_notification") || typ == QLatin1String("ticket_notification")) {
        drucken(QStringLiteral("Ticket notification received"));
        Benachrichtigung m;
        m.id = meldungsId(frame, "ticket_id");
        m.kanal = kanalTickets;
        m.titel = json::alsText(frame, "title").value_or(QStringLiteral("Ticket Update"));
        m.text = json::alsText(frame, "message").value_or(QStringLiteral("New ticket notification"));
        m.symbol = kleinesSymbol;
        auto t = meldungen.zeigen(std::move(m));
        co_await t;
    } else {
        drucken(QStringLiteral("Unknown message type: ") + gekuerzt(typ));
    }
}

int BackgroundEngine::meldungsId(const Json& frame, const char* key)
{
    const Json* wert = json::feld(frame, key);
    if (!wert || wert->is_null())
        return Uhr::jetzt().time().second();
    if (const auto zahl = json::ganzzahl(*wert))
        return kuerzen(*zahl);
    const QString text = json::text(*wert).value_or(QString::fromStdString(wert->dump()));
    bool ok = false;
    const qint64 zahl = text.toLongLong(&ok);
    if (ok)
        return kuerzen(zahl);
    return kuerzen(qint64(qHash(text, 0)));
}

QCoro::Task<> BackgroundEngine::_showChatNotification(Json frame, Benachrichtigungen& meldungen)
{
    const QString absender = json::alsText(frame, "sender_name").value_or(QStringLiteral("Support"));
    QString text = json::alsText(frame, "message")
                       .value_or(einstellung(schluessel::l10nNotifNewMessageFrom).value_or(QStringLiteral("Neue Nachricht")));
    text = benachrichtigungText(frame, text);

    const bool dringend = jaOderEins(frame, "urgent");
    const bool leise = jaOderEins(frame, "leise");
    const QString rolle = json::alsText(frame, "sender_role").value_or(QString()).toLower();
    const bool vorstand = rolle.contains(QLatin1String("vorsitzer")) || rolle.contains(QLatin1String("schatzmeister"))
        || rolle.contains(QLatin1String("kassierer")) || rolle.contains(QLatin1String("mitgliedergrunder"));
    const bool vollbild = dringend || (vorstand && !leise);
    drucken(QStringLiteral("Chat notification from %1 (urgent: %2)").arg(absender, wahr(vollbild)));

    Benachrichtigung m;
    m.id = meldungsId(frame, "conversation_id");
    m.kanal = vollbild ? kanalDringend : kanalChat;
    m.titel = vollbild ? textrichtung::einfuegen(
                  QStringLiteral("🚨 ") + einstellung(schluessel::l10nNotifUrgentPrefix).value_or(QStringLiteral("DRINGEND"))
                      + QStringLiteral(": "),
                  absender)
                       : absender;
    m.text = text;
    m.payload = QStringLiteral("chat:") + json::alsText(frame, "conversation_id").value_or(QString());
    m.vollbild = vollbild;
    m.langerText = true;
    m.privat = true;
    m.kategorie = Benachrichtigung::Kategorie::nachricht;
    m.symbol = kleinesSymbol;
    auto zeigen = meldungen.zeigen(std::move(m));
    co_await zeigen;
    drucken(QStringLiteral("Chat notification shown (fullScreen: %1)").arg(wahr(vollbild)));
}

QCoro::Task<> BackgroundEngine::_showCallNotification(Json frame, Benachrichtigungen& meldungen)
{
    // The app may have written new texts since this engine started.
    try {
        Plattform::hole<Einstellungen>().neuLaden();
    } catch (...) {
    }
    const QString anrufer = anruferName(frame);
    const QString anruferId = json::alsText(frame, "caller_id").value_or(QString());
    const qint64 gespraech = json::ganzzahlOderText(frame, "conversation_id").value_or(0);
    const QString angebot = json::text(frame, "sdp").value_or(QString());
    const QString angebotTyp = json::text(frame, "sdp_type").value_or(QString());
    drucken(QStringLiteral("Klingeln: %1 (conv %2, SDP %3 Zeichen)").arg(anrufer).arg(gespraech).arg(angebot.size()));

    if (!angebot.isEmpty() && gespraech > 0) {
        const bool video = _offerSendsVideo(angebot);
        bool gezeigt = false;
        try {
            auto anbieten = Dienste::hole<AnrufKlingel>().anbieten(
                anruferId, anrufer, gespraech, angebot,
                angebotTyp.isEmpty() ? QStringLiteral("offer") : angebotTyp, video);
            gezeigt = co_await anbieten;
        } catch (...) {
            // falls back to the plain notification
        }
        if (gezeigt)
            co_return;
        drucken(QStringLiteral("Klingelmeldung abgelehnt — schlichte Meldung"));
    } else if (angebot.isEmpty()) {
        drucken(QStringLiteral("Klingeln OHNE Angebot — nur Meldung"));
    }
    auto schlicht = _schlichteAnrufmeldung(std::move(frame), meldungen);
    co_await schlicht;
}

QCoro::Task<> BackgroundEngine::_schlichteAnrufmeldung(Json frame, Benachrichtigungen& meldungen)
{
    const QString anrufer = anruferName(frame);
    Benachrichtigung m;
    m.id = anrufMeldungsId;
    m.kanal = kanalAnrufe;
    m.titel = einstellung(schluessel::l10nNotifIncomingCall).value_or(QStringLiteral("Eingehender Anruf"));
    m.text = textrichtung::einfuegen(
        {}, anrufer,
        QLatin1Char(' ') + einstellung(schluessel::l10nNotifCallingYou).value_or(QStringLiteral("is calling...")));
    m.payload = QStringLiteral("call:") + json::alsText(frame, "caller_id").value_or(QString());
    m.vollbild = true;
    m.kategorie = Benachrichtigung::Kategorie::anruf;
    m.symbol = kleinesSymbol;
    auto zeigen = meldungen.zeigen(std::move(m));
    co_await zeigen;
}

QCoro::Task<> BackgroundEngine::_showRemoteNotification(Json frame, Benachrichtigungen& meldungen)
{
    const QString name = json::alsText(frame, "controller_name")
                             .value_or(json::alsText(frame, "caller_name")
                                           .value_or(einstellung(schluessel::l10nUnknown).value_or(QStringLiteral("Vorsitzer"))));
    Benachrichtigung m;
    m.id = fernzugriffMeldungsId;
    m.kanal = kanalAnrufe;
    m.titel = QStringLiteral("Fernzugriff");
    m.text = name + QStringLiteral(" möchte auf Ihren Bildschirm zugreifen");
    m.payload = QStringLiteral("remote:") + json::alsText(frame, "conversation_id").value_or(QString());
    m.vollbild = true;
    m.kategorie = Benachrichtigung::Kategorie::anruf;
    m.symbol = kleinesSymbol;
    auto zeigen = meldungen.zeigen(std::move(m));
    co_await zeigen;
    drucken(QStringLiteral("Remote notification shown"));
}

QCoro::Task<> BackgroundEngine::entscheidungVerarbeiten()
{
    QPointer<QObject> lebt(&m_kontext);
    try {
        auto ansehen = Plattform::hole<NrvKlingel>().entscheidungAnsehen();
        const std::optional<KlingelEntscheidung> entscheidung = co_await ansehen;
        if (!lebt || !entscheidung || !entscheidung->istAblehnen())
            co_return;
        drucken(QStringLiteral("Ablehnen fuer Gespraech %1").arg(entscheidung->gespraech));
        if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState) {
            const Json ablehnen{
                {"type", "call_reject"}, {"conversation_id", entscheidung->gespraech}, {"reason", "declined"}};
            m_socket->sendTextMessage(QString::fromUtf8(json::schreiben(ablehnen)));
        }
        auto vergessen = Dienste::hole<AnrufKlingel>().vergessen();
        co_await vergessen;
        auto verbergen = Plattform::hole<NrvKlingel>().verbergen();
        co_await verbergen;
    } catch (...) {
        drucken(QStringLiteral("Ablehnen fehlgeschlagen: ") + fehlerText(std::current_exception()));
    }
}

} // namespace norvana
