#include "AnmeldeEndpunkte.h"
#include "FakeUhr.h"
#include "GeraeteEndpunkte.h"
#include "StandinServer.h"
#include "TestZertifikate.h"
#include "UpdateEndpunkte.h"
#include "VisitenkartenEndpunkte.h"
#include "services/Dienste.h"
#include "services/Programmfassung.h"

#include "services/update/UpdateService.h"
#include "utils/Json.h"

#include <norvana/BuildSettings.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTest>

#include <memory>

using namespace norvana;
using namespace norvana::standin;

namespace {

constexpr int Warten = 10000; // ms for real local I/O, never a behaviour under test
constexpr qint64 Verzug = 20000;

struct Ergebnis
{
    int status = 0;
    Json json;
};

} // namespace

class TestStandin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void registrierung_data();
    void registrierung();
    void pruefungUndNeuregistrierung();
    void anmeldung_data();
    void anmeldung();
    void verzoegerteFreigabe();
    void freigabeLaeuftAb();
    void erneuerung();
    void ohneAnmeldung_data();
    void ohneAnmeldung();
    void fremdeMitgliedernummer();
    void sitzungBeenden();
    void erreichbarkeit_data();
    void erreichbarkeit();
    void updateManifest();
    void versionsverlauf();
    void berichte_data();
    void berichte();
    void visitenkartenCodes();

private:
    void starte(qint64 verzugMs);
    Ergebnis sende(const QByteArray& methode, const QString& pfad, const QByteArray& body = {},
                   const QString& bearer = {}, const QString& geraet = {});
    Ergebnis sendeJson(const QString& pfad, const Json& body, const QString& bearer = {}, const QString& geraet = {});
    QString registriere(const QString& deviceId);
    Ergebnis melde(const QString& nummer, const QString& deviceId, const QString& geraet);

    // The clock outlives the server: pending approvals are timers on it.
    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_nam;
};

void TestStandin::init()
{
    m_uhr = std::make_unique<test::FakeUhr>();
    m_nam = std::make_unique<QNetworkAccessManager>();
    starte(Verzug);
}

void TestStandin::cleanup()
{
    m_nam.reset();
    m_server.reset();
    m_uhr.reset();
}

void TestStandin::starte(qint64 verzugMs)
{
    m_server.reset();
    StandinServer::Optionen optionen;
    optionen.freigabeNachMs = verzugMs;
    m_server = std::make_unique<StandinServer>(optionen);
    QVERIFY(m_server->starten());
}

Ergebnis TestStandin::sende(const QByteArray& methode, const QString& pfad, const QByteArray& body,
                            const QString& bearer, const QString& geraet)
{
    QNetworkRequest req(m_server->basis().resolved(QUrl(pfad)));
    QSslConfiguration konf = QSslConfiguration::defaultConfiguration();
    konf.setCaCertificates({test::TestZertifikate::test().ca});
    req.setSslConfiguration(konf);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    req.setRawHeader("User-Agent", "NORVANA-Mitglied/1.0");
    if (!geraet.isEmpty())
        req.setRawHeader("X-Device-Key", geraet.toLatin1());
    if (!bearer.isEmpty())
        req.setRawHeader("Authorization", "Bearer " + bearer.toLatin1());
    std::unique_ptr<QNetworkReply> reply(methode == "HEAD" ? m_nam->head(req)
                                                           : m_nam->sendCustomRequest(req, methode, body));
    QSignalSpy beendet(reply.get(), &QNetworkReply::finished);
    if (!reply->isFinished() && !beendet.wait(Warten))
        return {};
    Ergebnis e;
    e.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    e.json = json::parsen(reply->readAll()).value_or(Json());
    return e;
}

Ergebnis TestStandin::sendeJson(const QString& pfad, const Json& body, const QString& bearer, const QString& geraet)
{
    return sende("POST", pfad, json::schreiben(body), bearer, geraet);
}

QString TestStandin::registriere(const QString& deviceId)
{
    Json body = Json::object();
    body["device_id"] = json::s(deviceId);
    body["device_name"] = "Arbeitsplatz";
    body["platform"] = "Linux 6.1";
    body["app_version"] = "1.0.0";
    body["device_type"] = "desktop";
    body["os_version"] = "Debian 12";
    const Ergebnis e = sendeJson(QLatin1String(GeraeteEndpunkte::RegistrierPfad), body);
    return json::text(e.json, "device_key").value_or(QString());
}

Ergebnis TestStandin::melde(const QString& nummer, const QString& deviceId, const QString& geraet)
{
    Json body = Json::object();
    body["mitgliedernummer"] = json::s(nummer);
    body["device_id"] = json::s(deviceId);
    return sendeJson(QLatin1String(AnmeldeEndpunkte::AnfragePfad), body, {}, geraet);
}

void TestStandin::registrierung_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("erfolg");

    QTest::newRow("vollständig") << QByteArray(R"json({"device_id":"WIN_0123","device_name":"PC","platform":"Windows 10.0 Build 22631",)json"
                                               R"json("app_version":"1.0.0","device_type":"desktop",)json"
                                               R"json("os_version":"Windows 11 Pro (Build 22631)","battery_level":80})json")
                                 << 200 << true;
    QTest::newRow("nur device_id") << QByteArray(R"({"device_id":"WIN_4567"})") << 200 << true;
    QTest::newRow("ohne device_id") << QByteArray(R"({"device_name":"PC"})") << 400 << false;
    QTest::newRow("device_id als Zahl") << QByteArray(R"({"device_id":17})") << 400 << false;
    QTest::newRow("kein JSON") << QByteArray("device_id=WIN_0123") << 400 << false;
    QTest::newRow("JSON-Liste") << QByteArray(R"(["WIN_0123"])") << 400 << false;
}

void TestStandin::registrierung()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(bool, erfolg);

    const Ergebnis e = sende("POST", QLatin1String(GeraeteEndpunkte::RegistrierPfad), body);
    QCOMPARE(e.status, status);
    QCOMPARE(json::wahrheit(e.json, "success"), std::optional<bool>(erfolg));
    const QString schluessel = json::text(e.json, "device_key").value_or(QString());
    if (erfolg) {
        QCOMPARE(schluessel.size(), 64);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]+$")).match(schluessel).hasMatch());
    } else {
        QVERIFY(schluessel.isEmpty());
        QVERIFY(!json::text(e.json, "message").value_or(QString()).isEmpty());
    }
}

void TestStandin::pruefungUndNeuregistrierung()
{
    const QString alt = registriere(QStringLiteral("WIN_abc"));
    QVERIFY(!alt.isEmpty());

    Json body = Json::object();
    body["device_key"] = json::s(alt);
    body["app_version"] = "1.0.1";
    Ergebnis e = sendeJson(QLatin1String(GeraeteEndpunkte::PruefPfad), body);
    QCOMPARE(e.status, 200);
    QCOMPARE(json::wahrheit(e.json, "success"), std::optional<bool>(true));

    // A key the server does not know: 403 with a JSON body, so the client registers anew.
    body["device_key"] = "0000";
    e = sendeJson(QLatin1String(GeraeteEndpunkte::PruefPfad), body);
    QCOMPARE(e.status, 403);
    QCOMPARE(json::wahrheit(e.json, "success"), std::optional<bool>(false));

    const QString neu = registriere(QStringLiteral("WIN_abc"));
    QVERIFY(!neu.isEmpty());
    QVERIFY(neu != alt);
    body["device_key"] = json::s(alt);
    QCOMPARE(sendeJson(QLatin1String(GeraeteEndpunkte::PruefPfad), body).status, 403);
    body["device_key"] = json::s(neu);
    QCOMPARE(sendeJson(QLatin1String(GeraeteEndpunkte::PruefPfad), body).status, 200);
}

void TestStandin::anmeldung_data()
{
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("erfolg");
    QTest::addColumn<bool>("sofort");
    QTest::addColumn<QString>("name");

    QTest::newRow("sofort freigegeben") << "M10001" << 200 << true << true << "Anna Beispiel";
    QTest::newRow("braucht Freigabe") << "M10002" << 200 << true << false << "Jonas Muster";
    QTest::newRow("unbekannt") << "M99999" << 404 << false << false << "";
    QTest::newRow("leer") << "" << 400 << false << false << "";
}

void TestStandin::anmeldung()
{
    QFETCH(QString, nummer);
    QFETCH(int, status);
    QFETCH(bool, erfolg);
    QFETCH(bool, sofort);
    QFETCH(QString, name);

    const QString geraet = registriere(QStringLiteral("WIN_1"));
    QSignalSpy beantwortet(m_server.get(), &StandinServer::beantwortet);
    const Ergebnis e = melde(nummer, QStringLiteral("WIN_1"), geraet);
    QCOMPARE(e.status, status);
    QCOMPARE(beantwortet.size(), 1);
    QCOMPARE(beantwortet.at(0).at(1).toString(), QLatin1String(AnmeldeEndpunkte::AnfragePfad));
    QCOMPARE(beantwortet.at(0).at(2).toInt(), status);
    QCOMPARE(json::wahrheit(e.json, "success"), std::optional<bool>(erfolg));
    if (!erfolg) {
        QVERIFY(!json::text(e.json, "message").value_or(QString()).isEmpty());
        QVERIFY(!json::feld(e.json, "data"));
        return;
    }

    const Json& daten = e.json.at("data");
    QCOMPARE(json::wahrheit(daten, "auto_approved"), std::optional<bool>(sofort));
    QCOMPARE(json::text(daten, "member_name"), std::optional<QString>(name));
    if (sofort) {
        QVERIFY(!json::text(daten, "token").value_or(QString()).isEmpty());
        QVERIFY(!json::text(daten, "refresh_token").value_or(QString()).isEmpty());
        QVERIFY(!json::feld(daten, "request_token"));
        const Json& user = daten.at("user");
        QCOMPARE(json::text(user, "name"), std::optional<QString>(name));
        QCOMPARE(json::text(user, "mitgliedernummer"), std::optional<QString>(nummer));
        QCOMPARE(json::text(user, "status"), std::optional<QString>(QStringLiteral("active")));
        QVERIFY(json::text(user, "email").value_or(QString()).contains(QLatin1Char('@')));
    } else {
        QVERIFY(!json::text(daten, "request_token").value_or(QString()).isEmpty());
        QCOMPARE(json::text(daten, "expires_at"), std::optional<QString>(QStringLiteral("2026-03-02 10:05:00")));
        QVERIFY(!json::feld(daten, "token"));
        QVERIFY(!json::feld(daten, "user"));
    }
}

void TestStandin::verzoegerteFreigabe()
{
    const QString geraet = registriere(QStringLiteral("WIN_2"));
    const Ergebnis anfrage = melde(QStringLiteral("M10002"), QStringLiteral("WIN_2"), geraet);
    const QString token = json::text(anfrage.json.at("data"), "request_token").value_or(QString());
    QVERIFY(!token.isEmpty());

    Json body = Json::object();
    body["request_token"] = json::s(token);
    const QString pfad = QLatin1String(AnmeldeEndpunkte::FreigabePfad);
    Ergebnis stand = sendeJson(pfad, body);
    QCOMPARE(stand.status, 200);
    QCOMPARE(json::text(stand.json, "status"), std::optional<QString>(QStringLiteral("pending")));

    m_uhr->vorspulen(Verzug - 1);
    stand = sendeJson(pfad, body);
    QCOMPARE(json::text(stand.json, "status"), std::optional<QString>(QStringLiteral("pending")));
    QVERIFY(!json::feld(stand.json, "data"));

    m_uhr->vorspulen(1);
    stand = sendeJson(pfad, body);
    QCOMPARE(stand.status, 200);
    QCOMPARE(json::wahrheit(stand.json, "success"), std::optional<bool>(true));
    QCOMPARE(json::text(stand.json, "status"), std::optional<QString>(QStringLiteral("approved")));
    const Json& daten = stand.json.at("data");
    QCOMPARE(json::text(daten, "status"), std::optional<QString>(QStringLiteral("approved")));
    QCOMPARE(json::text(daten.at("user"), "mitgliedernummer"), std::optional<QString>(QStringLiteral("M10002")));
    QVERIFY(!json::text(daten, "approval_token").value_or(QString()).isEmpty());
    QVERIFY(!json::text(daten, "refresh_token").value_or(QString()).isEmpty());
    const QString zugang = json::text(daten, "token").value_or(QString());
    QVERIFY(!zugang.isEmpty());

    // Polls are not serialised: a second poll after the decision sees the same tokens.
    QCOMPARE(json::text(sendeJson(pfad, body).json.at("data"), "token"), std::optional<QString>(zugang));

    // The token signs the member in; the session names the device it came from.
    const Ergebnis sitzungen = sende("GET", QStringLiteral("/api/auth/my_sessions.php"), {}, zugang);
    QCOMPARE(sitzungen.status, 200);
    QCOMPARE(json::ganzzahl(sitzungen.json, "total_sessions"), std::optional<qint64>(1));
    QCOMPARE(json::text(sitzungen.json.at("sessions").at(0), "device_info"),
             std::optional<QString>(QStringLiteral("Arbeitsplatz")));
    const Ergebnis geraete = sende("GET", QStringLiteral("/api/auth/my_devices.php"), {}, zugang);
    QCOMPARE(geraete.json.at("devices").size(), size_t(1));
    QCOMPARE(json::text(geraete.json.at("devices").at(0), "device_type"),
             std::optional<QString>(QStringLiteral("desktop")));

    // That device is approved now; another one still waits for staff.
    const Ergebnis wieder = melde(QStringLiteral("M10002"), QStringLiteral("WIN_2"), geraet);
    QCOMPARE(json::wahrheit(wieder.json.at("data"), "auto_approved"), std::optional<bool>(true));
    const Ergebnis anderes = melde(QStringLiteral("M10002"), QStringLiteral("WIN_3"), {});
    QCOMPARE(json::wahrheit(anderes.json.at("data"), "auto_approved"), std::optional<bool>(false));
}

void TestStandin::freigabeLaeuftAb()
{
    starte(10 * 60 * 1000); // staff take longer than a request lives
    const Ergebnis anfrage = melde(QStringLiteral("M10002"), QStringLiteral("WIN_4"), {});
    Json body = Json::object();
    body["request_token"] = json::s(json::text(anfrage.json.at("data"), "request_token").value_or(QString()));
    const QString pfad = QLatin1String(AnmeldeEndpunkte::FreigabePfad);

    m_uhr->vorspulen(StandinDaten::FreigabeSekunden * 1000 - 1);
    QCOMPARE(json::text(sendeJson(pfad, body).json, "status"), std::optional<QString>(QStringLiteral("pending")));
    m_uhr->vorspulen(1);
    QCOMPARE(json::text(sendeJson(pfad, body).json, "status"), std::optional<QString>(QStringLiteral("expired")));
    // The late approval finds the request gone.
    m_uhr->vorspulen(10 * 60 * 1000);
    const Ergebnis spaet = sendeJson(pfad, body);
    QCOMPARE(json::text(spaet.json, "status"), std::optional<QString>(QStringLiteral("expired")));
    QVERIFY(!json::feld(spaet.json, "data"));

    body["request_token"] = "unbekannt";
    const Ergebnis fremd = sendeJson(pfad, body);
    QCOMPARE(fremd.status, 404);
    QCOMPARE(json::wahrheit(fremd.json, "success"), std::optional<bool>(false));
    QVERIFY(!json::feld(fremd.json, "status"));
}

void TestStandin::erneuerung()
{
    const Json daten = melde(QStringLiteral("M10001"), QStringLiteral("WIN_5"), {}).json.at("data");
    const QString zugang = json::text(daten, "token").value_or(QString());
    const QString erneuerung = json::text(daten, "refresh_token").value_or(QString());
    const QString pfad = QLatin1String(AnmeldeEndpunkte::ErneuerungPfad);
    const QString sitzungen = QStringLiteral("/api/auth/my_sessions.php");

    // The access token lives an hour; the refresh token goes on working after that.
    m_uhr->vorspulen(StandinDaten::ZugangSekunden * 1000);
    QCOMPARE(sende("GET", sitzungen, {}, zugang).status, 401);

    Json body = Json::object();
    body["refresh_token"] = json::s(erneuerung);
    const Ergebnis e = sendeJson(pfad, body);
    QCOMPARE(e.status, 200);
    QCOMPARE(json::wahrheit(e.json, "success"), std::optional<bool>(true));
    const QString neuerZugang = json::text(e.json, "token").value_or(QString());
    const QString neueErneuerung = json::text(e.json, "refresh_token").value_or(QString());
    QVERIFY(!neuerZugang.isEmpty() && neuerZugang != zugang);
    QVERIFY(!neueErneuerung.isEmpty() && neueErneuerung != erneuerung);
    QCOMPARE(sende("GET", sitzungen, {}, neuerZugang).status, 200);

    // The refresh token turns over: the old one is refused with 401, as the client expects.
    const Ergebnis alt = sendeJson(pfad, body);
    QCOMPARE(alt.status, 401);
    QCOMPARE(json::wahrheit(alt.json, "success"), std::optional<bool>(false));
    QVERIFY(!json::feld(alt.json, "token"));
}

void TestStandin::ohneAnmeldung_data()
{
    QTest::addColumn<QByteArray>("methode");
    QTest::addColumn<QString>("pfad");

    QTest::newRow("account_status") << QByteArray("POST") << "/api/auth/account_status.php";
    QTest::newRow("get_profile") << QByteArray("POST") << "/api/auth/get_profile.php";
    QTest::newRow("my_devices") << QByteArray("GET") << "/api/auth/my_devices.php";
    QTest::newRow("my_sessions") << QByteArray("GET") << "/api/auth/my_sessions.php";
    QTest::newRow("revoke_my_session") << QByteArray("POST") << "/api/auth/revoke_my_session.php";
    QTest::newRow("my_dokumente") << QByteArray("GET") << "/api/auth/my_dokumente.php";
    QTest::newRow("my_verwarnungen") << QByteArray("GET") << "/api/auth/my_verwarnungen.php";
    QTest::newRow("heartbeat") << QByteArray("POST") << "/api/auth/heartbeat.php";
}

void TestStandin::ohneAnmeldung()
{
    QFETCH(QByteArray, methode);
    QFETCH(QString, pfad);

    const QByteArray body = methode == "POST" ? QByteArray(R"({"mitgliedernummer":"M10001","session_id":1})")
                                              : QByteArray();
    for (const QString& bearer : {QString(), QStringLiteral("erfunden")}) {
        const Ergebnis e = sende(methode, pfad, body, bearer);
        QCOMPARE(e.status, 401);
        QCOMPARE(json::wahrheit(e.json, "success"), std::optional<bool>(false));
    }

    const QString zugang =
        json::text(melde(QStringLiteral("M10001"), QStringLiteral("WIN_6"), {}).json.at("data"), "token")
            .value_or(QString());
    const Ergebnis e = sende(methode, pfad, body, zugang);
    QCOMPARE(e.status, 200);
    QCOMPARE(json::wahrheit(e.json, "success"), std::optional<bool>(true));
}

void TestStandin::fremdeMitgliedernummer()
{
    const QString zugang =
        json::text(melde(QStringLiteral("M10001"), QStringLiteral("WIN_7"), {}).json.at("data"), "token")
            .value_or(QString());
    Json body = Json::object();
    body["mitgliedernummer"] = "M10002";
    const Ergebnis fremd = sendeJson(QStringLiteral("/api/auth/get_profile.php"), body, zugang);
    QCOMPARE(fremd.status, 403);
    QVERIFY(!json::feld(fremd.json, "vorname"));

    body["mitgliedernummer"] = "M10001";
    const Ergebnis eigen = sendeJson(QStringLiteral("/api/auth/get_profile.php"), body, zugang);
    QCOMPARE(eigen.status, 200);
    QCOMPARE(json::text(eigen.json, "vorname"), std::optional<QString>(QStringLiteral("Anna")));
    QCOMPARE(json::text(eigen.json.at("data"), "name"), std::optional<QString>(QStringLiteral("Anna Beispiel")));
    QCOMPARE(json::wahrheit(eigen.json, "beitrag_bezahlt"), std::optional<bool>(true));
    QCOMPARE(json::ganzzahl(eigen.json, "beitrag_jahr"), std::optional<qint64>(2026));
}

void TestStandin::sitzungBeenden()
{
    auto zugangVon = [this](const QString& deviceId) {
        return json::text(melde(QStringLiteral("M10001"), deviceId, {}).json.at("data"), "token")
            .value_or(QString());
    };
    const QString eins = zugangVon(QStringLiteral("WIN_8"));
    const QString zwei = zugangVon(QStringLiteral("WIN_9"));
    const QString sitzungen = QStringLiteral("/api/auth/my_sessions.php");
    const Ergebnis liste = sende("GET", sitzungen, {}, eins);
    QCOMPARE(json::ganzzahl(liste.json, "total_sessions"), std::optional<qint64>(2));
    const qint64 zweiteId = json::ganzzahl(liste.json.at("sessions").at(1), "id").value_or(0);

    Json body = Json::object();
    body["session_id"] = zweiteId;
    const QString pfad = QStringLiteral("/api/auth/revoke_my_session.php");
    const Ergebnis e = sendeJson(pfad, body, eins);
    QCOMPARE(e.status, 200);
    QCOMPARE(json::wahrheit(e.json, "success"), std::optional<bool>(true));
    QCOMPARE(sende("GET", sitzungen, {}, zwei).status, 401);
    QCOMPARE(json::ganzzahl(sende("GET", sitzungen, {}, eins).json, "total_sessions"), std::optional<qint64>(1));

    const Ergebnis nochmal = sendeJson(pfad, body, eins);
    QCOMPARE(nochmal.status, 404);
    QCOMPARE(json::wahrheit(nochmal.json, "success"), std::optional<bool>(false));
}

void TestStandin::erreichbarkeit_data()
{
    QTest::addColumn<QByteArray>("methode");
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<int>("status");

    QTest::newRow("Basisadresse") << QByteArray("HEAD") << "/api" << 200;
    QTest::newRow("Basisadresse mit Schrägstrich") << QByteArray("HEAD") << "/api/" << 200;
    QTest::newRow("Latenz") << QByteArray("HEAD") << "/api/auth/heartbeat_app.php" << 200;
    QTest::newRow("unbekannter Pfad") << QByteArray("GET") << "/api/gibt_es_nicht.php" << 404;
    QTest::newRow("falsche Methode") << QByteArray("GET") << "/api/auth/login_request.php" << 404;
}

void TestStandin::erreichbarkeit()
{
    QFETCH(QByteArray, methode);
    QFETCH(QString, pfad);
    QFETCH(int, status);

    const Ergebnis e = sende(methode, pfad);
    QCOMPARE(e.status, status);
    if (status == 404)
        QCOMPARE(json::wahrheit(e.json, "success"), std::optional<bool>(false));
}

void TestStandin::updateManifest()
{
    // The version the client was built as: a client run against the stand-in sees no update.
    const Ergebnis e = sende("GET", QLatin1String(UpdateEndpunkte::ManifestPfad));
    QCOMPARE(e.status, 200);
    QCOMPARE(json::text(e.json, "version"), std::optional<QString>(QString::fromLatin1(build::appVersion)));
    const auto nummer = json::ganzzahl(e.json, "build_number");
    QVERIFY(nummer);
    QVERIFY(json::text(e.json, "download_url").value_or(QString()).startsWith(QLatin1String("https://")));
    Dienste::hole<Programmfassung>().setzen(QString::fromLatin1(build::appVersion));
    QCOMPARE(UpdateService::currentBuildNumber(), int(*nummer));
    QVERIFY(!UpdateService::_isNewerVersion(*json::text(e.json, "version"), *nummer));
    Dienste::hole<Programmfassung>().setzen(QStringLiteral("unknown"));
}

void TestStandin::versionsverlauf()
{
    const Ergebnis e = sende("GET", QLatin1String(UpdateEndpunkte::VerlaufPfad));
    QCOMPARE(e.status, 200);
    const Json* versionen = json::feld(e.json, "versions");
    QVERIFY(versionen && versionen->is_array() && versionen->size() == 1);
    const Json& v = versionen->at(0);
    QCOMPARE(json::text(v, "version"), std::optional<QString>(QString::fromLatin1(build::appVersion)));
    QVERIFY(QDate::fromString(json::text(v, "release_date").value_or(QString()), Qt::ISODate).isValid());
    QCOMPARE(json::text(v.at("changes").at(0), "category"), std::optional<QString>(QStringLiteral("Features")));
}

void TestStandin::berichte_data()
{
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");

    QTest::newRow("Protokoll") << "/api/logs/store.php" << QByteArray(R"({"logs":[]})") << 200;
    QTest::newRow("Start-Protokoll") << "/api/logs/mitglieder_windows.php" << QByteArray(R"({"v":1})") << 200;
    QTest::newRow("Start-Protokoll Sandbox") << "/api/logs/mitglieder_flatpack.php" << QByteArray(R"({"v":1})") << 200;
    QTest::newRow("Diagnose") << "/api/diagnostic/log.php" << QByteArray(R"({"v":1})") << 200;
    QTest::newRow("Sicherheit") << "/api/security/tls_failure_test.php" << QByteArray(R"({"events":[]})") << 200;
    QTest::newRow("Akku") << "/api/telemetry/battery_usage_test.php" << QByteArray(R"({"segments":[]})") << 200;
    QTest::newRow("leer") << "/api/logs/store.php" << QByteArray() << 400;
}

void TestStandin::berichte()
{
    QFETCH(QString, pfad);
    QFETCH(QByteArray, body);
    QFETCH(int, status);

    QSignalSpy meldungen(m_server.get(), &StandinServer::meldung);
    const Ergebnis e = sende("POST", pfad, body);
    QCOMPARE(e.status, status);
    QCOMPARE(json::wahrheit(e.json, "success"), std::optional<bool>(status == 200));
    // The console learns how much arrived, never what.
    QCOMPARE(meldungen.size(), status == 200 ? 1 : 0);
    for (const QList<QVariant>& m : meldungen)
        QVERIFY(!m.value(0).toString().contains(QString::fromUtf8(body)));
}

void TestStandin::visitenkartenCodes()
{
    const QString pfad = QString::fromLatin1(VisitenkartenEndpunkte::CodesPfad);
    const Json bitte{{"sprache", "en"}, {"saison", "fruehling"}};
    QCOMPARE(sendeJson(pfad, bitte).status, 401);
    const QString zugang =
        json::text(melde(QStringLiteral("M10001"), QStringLiteral("WIN_9"), {}).json.at("data"), "token")
            .value_or(QString());

    const Ergebnis e = sendeJson(pfad, bitte, zugang);
    QCOMPARE(e.status, 200);
    QCOMPARE(json::wahrheit(e.json, "success"), std::optional<bool>(true));
    const Json* codes = json::feld(e.json, "codes");
    QVERIFY(codes && codes->is_array());
    QCOMPARE(codes->size(), std::size_t(10));
    static const QRegularExpression sechs(QStringLiteral("^[1-9][0-9]{5}$"));
    for (const Json& c : *codes)
        QVERIFY2(sechs.match(json::text(c).value_or(QString())).hasMatch(), c.dump().c_str());

    QCOMPARE(sendeJson(pfad, Json{{"sprache", "en"}, {"saison", "ostern"}}, zugang).status, 400);

    // The console's switch: the day's 30 sheets are used up.
    VisitenkartenEndpunkte::setzeTageslimit(true);
    const Ergebnis voll = sendeJson(pfad, bitte, zugang);
    VisitenkartenEndpunkte::setzeTageslimit(false);
    QCOMPARE(voll.status, 429);
    QCOMPARE(sendeJson(pfad, bitte, zugang).status, 200);
}

QTEST_GUILESS_MAIN(TestStandin)
#include "test_standin.moc"
