#include "services/notifications/TicketNotificationService.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/background/Energiepolitik.h"
#include "services/network/EigenerAbruf.h"
#include "services/network/HttpClient.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/NetworkSource.h"
#include "services/network/ServerAdresse.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/telemetry/BatteryUsageService.h"
#include "utils/Fehler.h"
#include "utils/Json.h"
#include "utils/Zahlbereich.h"
#include "utils/Zeitgeber.h"

#include <QDebug>
#include <QPointer>
#include <chrono>
#include <exception>

namespace norvana {

using namespace std::chrono_literals;

namespace {

void konsole(const QString& zeile)
{
    qDebug().noquote() << zeile;
}

} // namespace

std::unique_ptr<TicketNotificationService> TicketNotificationService::standard()
{
    return std::make_unique<TicketNotificationService>(&Dienste::hole<ApiService>(), &Dienste::hole<DeviceKeyService>(),
                                                       &Dienste::hole<BatteryUsageService>());
}

TicketNotificationService::TicketNotificationService(ApiKern* api, DeviceKeyService* geraete,
                                                     BatteryUsageService* akku, std::unique_ptr<HttpClient> client,
                                                     QObject* parent)
    : QObject(parent), m_api(api), m_geraete(geraete), m_akku(akku), m_client(std::move(client))
{
    if (!m_client)
        m_client = HttpClientFactory::createPinnedHttpClient();
}

TicketNotificationService::~TicketNotificationService()
{
    m_timer.reset();
    m_client->close();
}

qint64 TicketNotificationService::periode() const
{
    return m_timer ? m_timer->intervall() : 0;
}

QCoro::Task<> TicketNotificationService::start(MitgliedQuelle wer)
{
    if (m_laeuft)
        co_return;
    QPointer<TicketNotificationService> self(this);
    m_wer = std::move(wer);
    m_laeuft = true;
    // The background poll reads the stored number; the foreground asks the source each time.
    const std::optional<QString> nummer = m_wer ? m_wer() : std::nullopt;
    schluessel::currentMitgliedernummer.schreiben(Plattform::hole<Einstellungen>(), nummer.value_or(QString()));

    auto abfrage = _pollNotifications();
    co_await abfrage;
    if (!self || !m_laeuft)
        co_return;

    // Taken once: a later change of the energy policy waits for the next start.
    m_timer = std::make_unique<Zeitgeber>();
    m_timer->setIntervall(Energiepolitik::intervall(kBasisMs));
    connect(m_timer.get(), &Zeitgeber::timeout, this, [this] {
        auto abfrage = _pollNotifications();
        Q_UNUSED(abfrage);
    });
    m_timer->start();
}

void TicketNotificationService::stop()
{
    m_timer.reset();
    m_laeuft = false;
    m_wer = nullptr;
    konsole(QStringLiteral("[TICKET_NOTIF] Foreground polling stopped"));
}

QCoro::Task<> TicketNotificationService::_pollNotifications()
{
    konsole(QStringLiteral("[TICKET_NOTIF] Polling for notifications..."));
    const std::optional<QString> nummer = m_wer ? m_wer() : std::nullopt;
    if (!nummer) {
        konsole(QStringLiteral("[TICKET_NOTIF] No mitgliedernummer, skipping"));
        co_return;
    }
    const std::optional<QString> token = m_api ? m_api->token() : std::nullopt;
    if (!token) {
        konsole(QStringLiteral("[TICKET_NOTIF] No token, skipping poll"));
        co_return;
    }
    QPointer<TicketNotificationService> self(this);
    if (m_akku)
        m_akku->noteNetworkRequest(NetworkSource::ticketPoll);
    const HttpKopfzeilen kopf =
        eigenerAbruf::kopfzeilen({.userAgent = QByteArrayLiteral("NORVANA-Mitglieder-Android/1.0"),
                                  .token = token,
                                  .geraeteSchluessel = m_geraete ? m_geraete->deviceKey() : std::nullopt,
                                  .schluesselAuchLeer = true});
    const Json body{{"mitgliedernummer", nummer->toStdString()}};
    try {
        auto senden = m_client->post(ServerAdresse::endpunkt(QStringLiteral("/api/tickets/poll_notifications_member.php")),
                                     kopf, QByteArray::fromStdString(body.dump()), 10s);
        const HttpAntwort antwort = co_await senden;
        if (!self)
            co_return;
        const eigenerAbruf::Antwort gelesen = eigenerAbruf::lesen(antwort);
        if (!gelesen.statusOk)
            co_return;
        if (!gelesen.json)
            throw std::runtime_error("the reply is no readable JSON");
        const Json& j = *gelesen.json;
        if (!j.is_object() || j.value("success", Json()) != true)
            co_return;
        const Json liste = j.value("notifications", Json::array());
        if (!liste.is_array())
            throw std::runtime_error("\"notifications\" is not a list");
        const Json zahl = j.value("count", Json(0));
        const std::optional<qint64> gross = json::ganzzahl(zahl);
        const std::optional<int> anzahl = gross ? zahlbereich::passend<int>(*gross) : std::nullopt;
        if (!anzahl)
            throw std::runtime_error("\"count\" is not an integer");
        if (*anzahl > 0) {
            konsole(QStringLiteral("[TICKET_NOTIF] Found ") + QString::number(*anzahl)
                    + QStringLiteral(" new notifications"));
            emit notificationStream(*anzahl);
        }
    } catch (...) {
        if (!self)
            co_return;
        konsole(QStringLiteral("[TICKET_NOTIF] Poll error: ") + fehlerText(std::current_exception()));
    }
}

} // namespace norvana
