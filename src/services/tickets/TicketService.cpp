#include "services/tickets/TicketService.h"
#include "utils/DateiAblage.h"
#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/network/HttpAntwortStrom.h"
#include "services/network/HttpClient.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "services/tickets/Sendung.h"
#include "utils/Fehler.h"
#include "utils/FormatFehler.h"
#include "utils/TypFehler.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <chrono>
#include <exception>

namespace norvana {

namespace {

// The developer's console trace; release builds write none.
void spur(const QString& zeile)
{
#ifndef QT_NO_DEBUG
    qDebug().noquote() << QStringLiteral("[TicketService] ") + zeile;
#else
    Q_UNUSED(zeile)
#endif
}

QString bytesText(const QByteArray& body)
{
    return QString::number(body.size()) + QStringLiteral(" bytes");
}

Json objektAus(const QByteArray& body)
{
    const std::optional<Json> j = json::parsen(body);
    if (!j)
        throw FormatFehler(QStringLiteral("reply is no JSON"));
    if (!j->is_object())
        throw TypFehler(QStringLiteral("reply is a JSON %1, not an object").arg(QString::fromLatin1(j->type_name())));
    return *j;
}

bool erfolg(const Json& j)
{
    return json::wahrheit(j, "success") == true;
}

QString erfolgText(const Json& j)
{
    const Json* f = json::feld(j, "success");
    return f ? json::q(f->dump()) : QStringLiteral("null");
}

QString meldung(const Json& j)
{
    for (const char* key : {"message", "error"})
        if (const Json* f = json::feld(j, key); f && !f->is_null())
            return f->is_string() ? json::q(f->get<std::string>()) : json::q(f->dump());
    return QStringLiteral("null");
}

QByteArray formularName(const QString& name)
{
    QByteArray n = name.toUtf8();
    n.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return n;
}

} // namespace

std::unique_ptr<TicketService> TicketService::standard()
{
    return std::make_unique<TicketService>(&Dienste::hole<ApiService>(), &Dienste::hole<DeviceKeyService>(),
                                           &Dienste::hole<LoggerService>());
}

TicketService::TicketService(ApiKern* api, DeviceKeyService* geraete, LoggerService* log,
                             std::unique_ptr<HttpClient> client)
    : m_api(api), m_geraete(geraete), m_log(log), m_client(std::move(client))
{
    if (!m_client)
        m_client = HttpClientFactory::createPinnedHttpClient();
}

TicketService::~TicketService()
{
    // Running requests end later with an error and find the service gone.
    *m_lebt = false;
    m_client->close();
}

QByteArray TicketService::userAgent()
{
    QString system = QSysInfo::kernelType();
    if (system == QLatin1String("winnt"))
        system = QStringLiteral("windows");
    else if (system == QLatin1String("darwin"))
        system = QStringLiteral("macos");
    return "NORVANA-Mitglieder-" + system.toUtf8() + "/1.0";
}

QByteArray TicketService::geraeteSchluessel() const
{
    const std::optional<QString> schluessel = m_geraete ? m_geraete->deviceKey() : std::nullopt;
    return schluessel.value_or(QString()).toUtf8();
}

HttpKopfzeilen TicketService::kopfzeilen(const QString& token) const
{
    return {
        {"Authorization", "Bearer " + token.toUtf8()},
        {"X-Device-Key", geraeteSchluessel()},
        {"Content-Type", "application/json"},
        {"User-Agent", userAgent()},
    };
}

void TicketService::protokoll(const QString& zeile) const
{
    if (m_log)
        m_log->log(zeile, LogLevel::info);
}

QString TicketService::ablage() const
{
    return m_ablage && m_ablage->isValid() ? m_ablage->path() : QString();
}

void TicketService::ablageLeeren()
{
    // The folder removes itself with everything in it.
    m_ablage.reset();
}

QCoro::Task<std::optional<TicketListResponse>> TicketService::getMyTickets(QString mitgliedernummer)
{
    const Lebt lebt = m_lebt;
    const QString op = QStringLiteral("getMyTickets");
    spur(QStringLiteral("getMyTickets called for user: ") + mitgliedernummer);
    try {
        const std::optional<QString> token = m_api ? m_api->token() : std::nullopt;
        if (!token) {
            protokoll(QStringLiteral("TicketService.getMyTickets: No token"));
            spur(QStringLiteral("ERROR: No token for getMyTickets!"));
            co_return std::nullopt;
        }
        const QUrl adresse = ServerAdresse::endpunkt(QStringLiteral("/api/tickets/list.php"));
        const Json body{{"mitgliedernummer", json::s(mitgliedernummer)}};
        spur(QStringLiteral("Fetching tickets from: ") + adresse.toString());
        spur(QStringLiteral("Request body: ") + json::q(body.dump()));
        HttpAnfrage anfrage;
        anfrage.methode = QByteArrayLiteral("POST");
        anfrage.url = adresse;
        anfrage.headers = kopfzeilen(*token);
        anfrage.body = json::schreiben(body);
        auto senden = sendeGehalten(m_client, std::move(anfrage));
        const HttpAntwort antwort = co_await senden;
        if (!*lebt)
            co_return std::nullopt;
        protokoll(QStringLiteral("TicketService.getMyTickets: %1 - %2").arg(antwort.status).arg(bytesText(antwort.body)));
        spur(QStringLiteral("getMyTickets Response status: ") + QString::number(antwort.status));
        spur(QStringLiteral("getMyTickets Response body: ") + QString::fromUtf8(antwort.body));
        if (antwort.status != 200) {
            spur(QStringLiteral("ERROR: Bad status ") + QString::number(antwort.status));
            co_return std::nullopt;
        }
        const Json j = objektAus(antwort.body);
        const Json* gesamt = json::feld(j, "total");
        spur(QStringLiteral("Parsed data: success=%1, total=%2")
                 .arg(erfolgText(j), gesamt ? json::q(gesamt->dump()) : QStringLiteral("null")));
        if (!erfolg(j)) {
            spur(QStringLiteral("ERROR: ") + meldung(j));
            co_return std::nullopt;
        }
        TicketListResponse liste = TicketListResponse::ausJson(j);
        spur(QStringLiteral("Found %1 tickets").arg(liste.tickets.size()));
        co_return liste;
    } catch (...) {
        if (!*lebt)
            co_return std::nullopt;
        const std::exception_ptr e = std::current_exception();
        protokoll(QStringLiteral("TicketService.%1 error: %2").arg(op, fehlerText(e)));
        spur(QStringLiteral("EXCEPTION in %1: %2").arg(op, fehlerText(e)));
        spur(QStringLiteral("Stack trace: ") + fehlerStapel(e).join(QLatin1Char('\n')));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<TicketCommentsResponse>> TicketService::getComments(QString mitgliedernummer,
                                                                               qint64 ticketId)
{
    const Lebt lebt = m_lebt;
    const QString op = QStringLiteral("getComments");
    spur(QStringLiteral("getComments called for ticket: ") + QString::number(ticketId));
    try {
        const std::optional<QString> token = m_api ? m_api->token() : std::nullopt;
        if (!token) {
            protokoll(QStringLiteral("TicketService.getComments: No token"));
            spur(QStringLiteral("ERROR: No token for getComments!"));
            co_return std::nullopt;
        }
        const QUrl adresse = ServerAdresse::endpunkt(QStringLiteral("/api/tickets/comments/list.php"));
        const Json body{{"mitgliedernummer", json::s(mitgliedernummer)}, {"ticket_id", ticketId}};
        spur(QStringLiteral("POST to: ") + adresse.toString());
        spur(QStringLiteral("Request body: ") + json::q(body.dump()));
        HttpAnfrage anfrage;
        anfrage.methode = QByteArrayLiteral("POST");
        anfrage.url = adresse;
        anfrage.headers = kopfzeilen(*token);
        anfrage.body = json::schreiben(body);
        auto senden = sendeGehalten(m_client, std::move(anfrage));
        const HttpAntwort antwort = co_await senden;
        if (!*lebt)
            co_return std::nullopt;
        protokoll(QStringLiteral("TicketService.getComments: %1 - %2").arg(antwort.status).arg(bytesText(antwort.body)));
        spur(QStringLiteral("getComments Response status: ") + QString::number(antwort.status));
        spur(QStringLiteral("getComments Response body: ") + QString::fromUtf8(antwort.body));
        if (antwort.status != 200) {
            spur(QStringLiteral("ERROR: Bad status ") + QString::number(antwort.status));
            co_return std::nullopt;
        }
        const Json j = objektAus(antwort.body);
        spur(QStringLiteral("Parsed: success=") + erfolgText(j));
        if (!erfolg(j)) {
            spur(QStringLiteral("ERROR: ") + meldung(j));
            co_return std::nullopt;
        }
        TicketCommentsResponse r = TicketCommentsResponse::ausJson(j);
        spur(QStringLiteral("Found %1 comments, %2 attachments").arg(r.comments.size()).arg(r.attachments.size()));
        co_return r;
    } catch (...) {
        if (!*lebt)
            co_return std::nullopt;
        const std::exception_ptr e = std::current_exception();
        protokoll(QStringLiteral("TicketService.%1 error: %2").arg(op, fehlerText(e)));
        spur(QStringLiteral("EXCEPTION in %1: %2").arg(op, fehlerText(e)));
        spur(QStringLiteral("Stack trace: ") + fehlerStapel(e).join(QLatin1Char('\n')));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<TicketComment>> TicketService::addComment(QString comment, QString mitgliedernummer,
                                                                     qint64 ticketId)
{
    const Lebt lebt = m_lebt;
    const QString op = QStringLiteral("addComment");
    spur(QStringLiteral("addComment called for ticket: ") + QString::number(ticketId));
    spur(QStringLiteral("Comment: ") + comment);
    try {
        const std::optional<QString> token = m_api ? m_api->token() : std::nullopt;
        if (!token) {
            protokoll(QStringLiteral("TicketService.addComment: No token"));
            spur(QStringLiteral("ERROR: No token for addComment!"));
            co_return std::nullopt;
        }
        const QUrl adresse = ServerAdresse::endpunkt(QStringLiteral("/api/tickets/comments/add.php"));
        const Json body{{"mitgliedernummer", json::s(mitgliedernummer)},
                        {"ticket_id", ticketId},
                        {"comment", json::s(comment)},
                        {"is_internal", 0}};
        spur(QStringLiteral("POST to: ") + adresse.toString());
        spur(QStringLiteral("Request body: ") + json::q(body.dump()));
        HttpAnfrage anfrage;
        anfrage.methode = QByteArrayLiteral("POST");
        anfrage.url = adresse;
        anfrage.headers = kopfzeilen(*token);
        anfrage.body = json::schreiben(body);
        auto senden = sendeGehalten(m_client, std::move(anfrage));
        const HttpAntwort antwort = co_await senden;
        if (!*lebt)
            co_return std::nullopt;
        protokoll(QStringLiteral("TicketService.addComment: %1 - %2").arg(antwort.status).arg(bytesText(antwort.body)));
        spur(QStringLiteral("addComment Response status: ") + QString::number(antwort.status));
        spur(QStringLiteral("addComment Response body: ") + QString::fromUtf8(antwort.body));
        if (antwort.status != 200 && antwort.status != 201) {
            spur(QStringLiteral("ERROR: Bad status ") + QString::number(antwort.status));
            co_return std::nullopt;
        }
        const Json j = objektAus(antwort.body);
        spur(QStringLiteral("Parsed: success=") + erfolgText(j));
        const Json* kommentar = json::feld(j, "comment");
        if (!erfolg(j) || !kommentar || kommentar->is_null()) {
            spur(QStringLiteral("ERROR: ") + meldung(j));
            co_return std::nullopt;
        }
        TicketComment c = TicketComment::ausJson(*kommentar);
        spur(QStringLiteral("Comment added successfully!"));
        co_return c;
    } catch (...) {
        if (!*lebt)
            co_return std::nullopt;
        const std::exception_ptr e = std::current_exception();
        protokoll(QStringLiteral("TicketService.%1 error: %2").arg(op, fehlerText(e)));
        spur(QStringLiteral("EXCEPTION in %1: %2").arg(op, fehlerText(e)));
        spur(QStringLiteral("Stack trace: ") + fehlerStapel(e).join(QLatin1Char('\n')));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<TicketAttachment>> TicketService::uploadAttachment(QString pfad, QString mitgliedernummer,
                                                                              qint64 ticketId)
{
    const Lebt lebt = m_lebt;
    try {
        const std::optional<QString> token = m_api ? m_api->token() : std::nullopt;
        if (!token) {
            protokoll(QStringLiteral("TicketService.uploadAttachment: No token"));
            co_return std::nullopt;
        }
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadOnly))
            throw Fehler(QStringLiteral("FileSystemException: cannot open file, path = '%1'").arg(pfad));
        const QByteArray inhalt = datei.readAll();

        quint32 zufall[4];
        QRandomGenerator::system()->fillRange(zufall);
        const QByteArray grenze =
            "norvana-" + QByteArray(reinterpret_cast<const char*>(zufall), sizeof zufall).toHex();
        QByteArray body;
        const QList<QPair<QByteArray, QString>> felder{{"mitgliedernummer", mitgliedernummer},
                                                       {"ticket_id", QString::number(ticketId)}};
        for (const auto& [name, wert] : felder) {
            body += "--" + grenze + "\r\n";
            body += "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n";
            body += wert.toUtf8() + "\r\n";
        }
        body += "--" + grenze + "\r\n";
        body += "Content-Disposition: form-data; name=\"file\"; filename=\"" +
                formularName(QFileInfo(pfad).fileName()) + "\"\r\n";
        body += "Content-Type: application/octet-stream\r\n\r\n";
        body += inhalt + "\r\n";
        body += "--" + grenze + "--\r\n";

        HttpAnfrage anfrage;
        anfrage.methode = QByteArrayLiteral("POST");
        anfrage.url = ServerAdresse::endpunkt(QStringLiteral("/api/tickets/attachments/upload.php"));
        anfrage.headers = {
            {"Authorization", "Bearer " + token->toUtf8()},
            {"X-Device-Key", geraeteSchluessel()},
            {"User-Agent", "NORVANA-Mitglieder-Android/1.0"},
            {"Content-Type", "multipart/form-data; boundary=" + grenze},
        };
        anfrage.body = std::move(body);
        auto senden = sendeGehalten(m_client, std::move(anfrage));
        const HttpAntwort antwort = co_await senden;
        if (!*lebt)
            co_return std::nullopt;
        protokoll(QStringLiteral("TicketService.uploadAttachment: ") + QString::number(antwort.status));
        if (antwort.status != 200 && antwort.status != 201)
            co_return std::nullopt;
        const Json j = objektAus(antwort.body);
        const Json* anhang = json::feld(j, "attachment");
        if (!erfolg(j) || !anhang || anhang->is_null())
            co_return std::nullopt;
        co_return TicketAttachment::ausJson(*anhang);
    } catch (...) {
        if (!*lebt)
            co_return std::nullopt;
        protokoll(QStringLiteral("TicketService.uploadAttachment error: ") + fehlerText(std::current_exception()));
    }
    co_return std::nullopt;
}

QString TicketService::dateiName(const QString& name)
{
    // The last part of a path only; then the rule every saved file follows.
    const QString n = name.split(QRegularExpression(QStringLiteral(R"([/\\])"))).last();
    return sichererDateiname(n, QStringLiteral("anhang"));
}

QCoro::Task<std::optional<QString>> TicketService::downloadAttachment(qint64 attachmentId, QString mitgliedernummer,
                                                                       QString fileName)
{
    const Lebt lebt = m_lebt;
    try {
        QUrl adresse = ServerAdresse::endpunkt(QStringLiteral("/api/tickets/attachments/download.php"));
        QUrlQuery abfrage;
        abfrage.addQueryItem(QStringLiteral("mitgliedernummer"), mitgliedernummer);
        abfrage.addQueryItem(QStringLiteral("attachment_id"), QString::number(attachmentId));
        adresse.setQuery(abfrage);
        HttpKopfzeilen kopf;
        if (const std::optional<QString> token = m_api ? m_api->token() : std::nullopt)
            kopf.append({"Authorization", "Bearer " + token->toUtf8()});
        kopf.append({"X-Device-Key", geraeteSchluessel()});
        kopf.append({"User-Agent", userAgent()});
        HttpAnfrage anfrage;
        anfrage.url = adresse;
        anfrage.headers = kopf;
        // A download: a picture's or a PDF's limit by its type, and it may take its time while it moves.
        anfrage.maxKoerper = HttpAnfrage::grenzeNachArt;
        auto holen = sendeGehalten(m_client, std::move(anfrage), std::chrono::milliseconds(kDownloadZeitMs));
        const HttpAntwort antwort = co_await holen;
        if (!*lebt)
            co_return std::nullopt;
        protokoll(QStringLiteral("TicketService.downloadAttachment: ") + QString::number(antwort.status));
        if (antwort.status != 200)
            co_return std::nullopt;

        // One private folder for the program (owner-only, removed at the end),
        // one new folder in it per download.
        if (!m_ablage) {
            m_ablage = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/norvana-anhaenge-XXXXXX"));
            if (!m_ablage->isValid()) {
                const QString grund = m_ablage->errorString();
                m_ablage.reset();
                throw Fehler(QStringLiteral("FileSystemException: cannot create the download folder: ") + grund);
            }
        }
        QTemporaryDir ordner(m_ablage->path() + QStringLiteral("/XXXXXX"));
        if (!ordner.isValid())
            throw Fehler(QStringLiteral("FileSystemException: cannot create a folder: ") + ordner.errorString());
        ordner.setAutoRemove(false);
        QFile::setPermissions(ordner.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString ziel = ordner.path() + QLatin1Char('/') + dateiName(fileName);
        QFile datei(ziel);
        if (!datei.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw Fehler(QStringLiteral("FileSystemException: cannot write file, path = '%1'").arg(ziel));
        datei.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (datei.write(antwort.body) != antwort.body.size() || !datei.flush())
            throw Fehler(QStringLiteral("FileSystemException: cannot write file, path = '%1'").arg(ziel));
        datei.close();
        co_return ziel;
    } catch (...) {
        if (!*lebt)
            co_return std::nullopt;
        protokoll(QStringLiteral("TicketService.downloadAttachment error: ") + fehlerText(std::current_exception()));
    }
    co_return std::nullopt;
}

} // namespace norvana
