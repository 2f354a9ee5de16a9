#pragma once

#include "models/datenpruefung/DatenPruefung.h"
#include "services/network/HttpAntwort.h"
#include "utils/Json.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <memory>
#include <utility>
#include <variant>

namespace norvana {

class ApiKern;
class DeviceKeyService;
class HttpClient;

// A new value: a text, or an address as its fields (name, text) in the input's order.
using DatenPruefungWert = std::variant<QString, QList<std::pair<QString, QString>>>;

// The client of the data checks that staff start on the server. Its own pinned
// client; token, refresh and device key come from ApiService and
// DeviceKeyService at every request. No call throws and nothing is logged:
// the replies carry links, codes and personal data. The program's one
// instance: Dienste::hole<DatenPruefungService>().
class DatenPruefungService : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds zeitLimit{30000};

    static std::unique_ptr<DatenPruefungService> standard();
    // geraete: none sends no device key; client: default a pinned client with
    // its default time-outs.
    explicit DatenPruefungService(ApiKern* api, DeviceKeyService* geraete = nullptr,
                                  std::unique_ptr<HttpClient> client = nullptr, QObject* parent = nullptr);
    ~DatenPruefungService() override;

    // "Content-Type", "User-Agent", then "Authorization" with a token and
    // "X-Device-Key" with a key; built anew for each request.
    HttpKopfzeilen _headers() const;

    struct Gesendet
    {
        Json daten; // the reply object; empty for anything else
        int status = 0;
    };
    // One action; after a 401 with a refresh token and a successful refresh
    // once more. Transport errors and the time-out reach the caller.
    QCoro::Task<Gesendet> _senden(Json body);
    // Never throws: a failed request gives the failure result.
    QCoro::Task<DatenPruefungErgebnis> _schreiben(Json body);

    QCoro::Task<DatenPruefungOffen> offenStand();
    QCoro::Task<std::optional<DatenPruefungAnfrage>> offen();
    // None when the list could not be read.
    QCoro::Task<std::optional<QList<DatenPruefungWahl>>> liste(QString art);
    // ja: the shown value is right (no value is sent); else wert is the new one.
    QCoro::Task<DatenPruefungErgebnis> antworten(qint64 anfrageId, bool ja, QString schritt,
                                                 DatenPruefungWert wert = QString());
    QCoro::Task<DatenPruefungErgebnis> codeErneut(qint64 anfrageId, QString schritt);
    QCoro::Task<DatenPruefungErgebnis> codePruefen(qint64 anfrageId, QString code, QString schritt);

private:
    QCoro::Task<HttpAntwort> einmal(QByteArray body);

    QPointer<ApiKern> m_api;
    QPointer<DeviceKeyService> m_geraete;
    std::shared_ptr<HttpClient> m_client;
};

} // namespace norvana
