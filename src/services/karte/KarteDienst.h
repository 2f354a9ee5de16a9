#pragma once

#include "services/karte/GeteilteZukunft.h"
#include "services/network/HttpAnfrage.h"
#include "services/network/HttpAntwort.h"
#include "utils/Geodaesie.h"
#include "utils/Json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

namespace norvana {

class ApiKern;
class HttpClient;
class KartenStil;
class PmtilesArchiv;

// Everything the appointment maps draw from: the map archive (named by the
// server, read piecewise), the light and dark style, the position of an
// address and a route between two points. Its own pinned client (no breaker,
// no log); the token and its refresh come from ApiService. Every result is
// one shared future per key, so several maps cost one request; failures are
// forgotten or kept as the rules of each call say. The program's one
// instance: Dienste::hole<KarteDienst>().
class KarteDienst : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds zeitLimit{15000};
    static constexpr std::chrono::seconds pause{120};

    static std::unique_ptr<KarteDienst> standard();
    // client: default a pinned client with its default time-outs.
    explicit KarteDienst(ApiKern* api, std::unique_ptr<HttpClient> client = nullptr, QObject* parent = nullptr);
    ~KarteDienst() override;

    // None during the pause after a failure, without a request.
    QCoro::Task<std::optional<QString>> karteDatei();
    // The opened archive, or null.
    QCoro::Task<std::shared_ptr<PmtilesArchiv>> kachelQuelle();
    // Throws when the layer list cannot be had; that failure stays.
    QCoro::Task<std::shared_ptr<const KartenStil>> thema(bool dunkel);
    QCoro::Task<std::optional<GeoPunkt>> adresse(QString text);
    // Two or more points, or none.
    QCoro::Task<std::optional<QList<GeoPunkt>>> route(GeoPunkt von, GeoPunkt nach);

    // The first hit of kind "adresse", else "poi", else "strasse" whose
    // "lat" and "lon" both read as decimal numbers.
    static std::optional<GeoPunkt> besterTreffer(const Json& treffer);
    // "52.520000,13.405000"
    static QString _punkt(GeoPunkt p);
    // Words joined by one blank, at most 8 of them and 100 characters; none under 3.
    static std::optional<QString> _suchtext(const QString& text);

    // "User-Agent", then "Authorization" with a token; anew for each request.
    HttpKopfzeilen _kopf() const;
    std::shared_ptr<HttpClient> clientGeteilt() const { return m_client; }
    ApiKern* api() const;
    // A client for the archive's range reads (one per opening): the service's
    // client with the two headers and one refresh on 401 under the API, no
    // time limit of its own.
    std::unique_ptr<HttpClient> kachelClient();

private:
    QCoro::Task<HttpAntwort> _holen(QUrl url);
    QCoro::Task<std::optional<QString>> _dateiHolen();
    QCoro::Task<> dateiLauf(GeteilteZukunft<std::optional<QString>> zukunft);
    QCoro::Task<> quelleLauf(QString datei, GeteilteZukunft<std::shared_ptr<PmtilesArchiv>> zukunft);
    QCoro::Task<std::shared_ptr<PmtilesArchiv>> _quelleOeffnen(QString datei);
    QCoro::Task<> adresseLauf(QString q, GeteilteZukunft<std::optional<GeoPunkt>> zukunft);
    QCoro::Task<> routeLauf(QString schluessel, GeoPunkt von, GeoPunkt nach, QString art,
                            GeteilteZukunft<std::optional<QList<GeoPunkt>>> zukunft);
    void pausieren();

    QPointer<ApiKern> m_api;
    std::shared_ptr<HttpClient> m_client;
    std::optional<GeteilteZukunft<std::optional<QString>>> m_datei;
    std::optional<QDateTime> m_pauseBis;
    std::optional<GeteilteZukunft<std::shared_ptr<PmtilesArchiv>>> m_quelle;
    QHash<bool, GeteilteZukunft<std::shared_ptr<const KartenStil>>> m_stile;
    QHash<QString, GeteilteZukunft<std::optional<GeoPunkt>>> m_adressen;
    QHash<QString, GeteilteZukunft<std::optional<QList<GeoPunkt>>>> m_routen;
};

} // namespace norvana
