#include "JsonSchluessel.h"
#include "Abwarten.h"
#include "FakeDeviceInfoProvider.h"
#include "FakeKonnektivitaet.h"
#include "FakeStromquelle.h"
#include "FakeUhr.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"

#include <QCryptographicHash>
#include <QFloat16>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTest>

#include <norvana/BuildSettings.h>

using namespace norvana;
using test::TestServer;

namespace {

const char* const registrierPfad = "/api/device/register.php";
const char* const pruefPfad = "/api/device/validate.php";

} // namespace

class TestDeviceKeyService : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::shared_ptr<FluechtigerSpeicher> m_speicher;
    std::shared_ptr<test::FakeDeviceInfoProvider> m_geraet;
    std::shared_ptr<test::FakeStromquelle> m_akku;
    std::unique_ptr<DeviceKeyService> m_dienst;
    int m_marke = 0;

    QList<TestServer::Anfrage> an(const char* pfad) const { return m_server->anfragenAn(QString::fromLatin1(pfad)); }
    Json koerper(const TestServer::Anfrage& a) const { return *json::parsen(a.body); }

    // The DEVICE lines logged since the test began.
    QStringList zeilen() const
    {
        QStringList z;
        const auto& alle = Dienste::hole<LoggerService>().eintraege();
        for (qsizetype i = m_marke; i < alle.size(); ++i)
            if (alle[i].tag() == QLatin1String("DEVICE"))
                z << alle[i].toString().section(QLatin1Char(' '), 1);
        return z;
    }

    void registrierungAntwortet(const QByteArray& key)
    {
        const Json antwort{{"success", true}, {"message", "ok"}, {"device_key", key.toStdString()}};
        m_server->antworte("POST", registrierPfad, TestServer::Antwort::json(json::schreiben(antwort)));
    }

    void gespeichert(const QString& key, const QString& id)
    {
        test::abwarten(m_speicher->schreiben(QStringLiteral("device_key"), key));
        test::abwarten(m_speicher->schreiben(QStringLiteral("device_id"), id));
    }

    QString erwarteteId() const
    {
        const auto& g = m_geraet->geraet;
        const QByteArray text = (g.computerName + "|" + g.machineId + "|" + g.userName).toUtf8();
        return "WIN_" + QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex().left(32));
    }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }

    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        m_speicher = std::make_shared<FluechtigerSpeicher>();
        m_geraet = std::make_shared<test::FakeDeviceInfoProvider>();
        m_akku = std::make_shared<test::FakeStromquelle>();
        m_akku->stand = 80;
        m_akku->akkuZustand = AkkuZustand::entlaedt;
        Plattform::setze<SichererSpeicher>(m_speicher);
        Plattform::setze<DeviceInfoProvider>(m_geraet);
        Plattform::setze<Stromquelle>(m_akku);
        Plattform::setze<Konnektivitaet>(std::make_shared<test::FakeKonnektivitaet>());
        m_dienst = std::make_unique<DeviceKeyService>();
        m_marke = int(Dienste::hole<LoggerService>().eintraege().size());
    }

    void cleanup()
    {
        m_dienst.reset();
        m_server.reset();
        m_uhr.reset();
        test::serverAuf({});
        Plattform::zuruecksetzen();
    }

    void ersterStart()
    {
        registrierungAntwortet("schluessel-1");
        QVERIFY(test::abwarten(m_dienst->initialize()));

        const auto anfragen = an(registrierPfad);
        QCOMPARE(anfragen.size(), 1);
        QVERIFY(an(pruefPfad).isEmpty());
        const Json body = koerper(anfragen[0]);
        QCOMPARE(test::jsonSchluessel(body),
                 (QStringList{"device_id", "device_name", "platform", "app_version", "device_type", "os_version",
                              "battery_level", "battery_state", "connection_type", "is_vpn", "text_scale"}));
        const QString id = json::q(body["device_id"].get<std::string>());
        QVERIFY(QRegularExpression(QStringLiteral("^WIN_[0-9a-f]{32}$")).match(id).hasMatch());
        QCOMPARE(id, erwarteteId());
        QCOMPARE(body["device_name"], Json("BUERO-PC"));
        QCOMPARE(body["platform"], Json("Windows 10.0 Build 22631"));
        QCOMPARE(body["app_version"], Json(build::appVersion));
        QCOMPARE(body["device_type"], Json("desktop"));
        QCOMPARE(body["os_version"], Json("Windows 11 Pro (Build 22631)"));
        QCOMPARE(body["battery_level"], Json(80));
        QCOMPARE(body["battery_state"], Json("discharging"));
        QCOMPARE(body["connection_type"], Json("wifi"));
        QVERIFY(body["is_vpn"].is_boolean());
        QCOMPARE(body["text_scale"], Json(1.25));

        // Exactly the two headers of the device requests.
        QCOMPARE(anfragen[0].header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(anfragen[0].header("User-Agent"), QByteArray("NORVANA-Mitglied/1.0"));
        QVERIFY(!kopfNamen(anfragen[0]).contains("x-device-key"));
        QVERIFY(!kopfNamen(anfragen[0]).contains("authorization"));

        QCOMPARE(*m_dienst->deviceKey(), QStringLiteral("schluessel-1"));
        QCOMPARE(*m_dienst->deviceId(), id);
        QCOMPARE(m_speicher->inhalt().value("device_key"), QStringLiteral("schluessel-1"));
        QCOMPARE(m_speicher->inhalt().value("device_id"), id);
        QVERIFY(zeilen().contains("[I] [DEVICE] Device registered successfully"));
    }

    // A registration overwrites the logger's id under "device_id".
    void ueberschreibtLoggerKennung()
    {
        test::abwarten(m_speicher->schreiben(QStringLiteral("device_id"), QStringLiteral("0123456789abcdef0123456789abcdef")));
        registrierungAntwortet("k");
        QVERIFY(test::abwarten(m_dienst->initialize()));
        QCOMPARE(an(registrierPfad).size(), 1);
        QCOMPARE(m_speicher->inhalt().value("device_id"), erwarteteId());
    }

    void schluesselOhneKennung()
    {
        test::abwarten(m_speicher->schreiben(QStringLiteral("device_key"), QStringLiteral("alt")));
        registrierungAntwortet("neu");
        QVERIFY(test::abwarten(m_dienst->initialize()));
        QCOMPARE(an(registrierPfad).size(), 1);
        QVERIFY(an(pruefPfad).isEmpty());
        QCOMPARE(*m_dienst->deviceKey(), QStringLiteral("neu"));
    }

    void osVersion_data()
    {
        QTest::addColumn<int>("build");
        QTest::addColumn<QString>("produkt");
        QTest::addColumn<QString>("osVersion");
        QTest::addColumn<QString>("plattform");
        QTest::newRow("Windows 10") << 19045 << "Windows 10 Pro" << "Windows 10 Pro (Build 19045)" << "Windows 10.0 Build 19045";
        QTest::newRow("last build of 10") << 21999 << "Windows 10 Home" << "Windows 10 Home (Build 21999)" << "Windows 10.0 Build 21999";
        QTest::newRow("first build of 11") << 22000 << "Windows 10 Home" << "Windows 11 Home (Build 22000)" << "Windows 10.0 Build 22000";
        QTest::newRow("every 10") << 22631 << "Windows 10 Enterprise LTSC 2010" << "Windows 11 Enterprise LTSC 2011 (Build 22631)"
                                  << "Windows 10.0 Build 22631";
        QTest::newRow("no product name") << 22631 << "" << " (Build 22631)" << "Windows 10.0 Build 22631";
    }

    void osVersion()
    {
        QFETCH(int, build);
        QFETCH(QString, produkt);
        QFETCH(QString, osVersion);
        QFETCH(QString, plattform);
        m_geraet->geraet.osBuild = build;
        m_geraet->geraet.productName = produkt;
        const auto info = DeviceKeyService::_getDeviceInfo();
        QCOMPARE(info.size(), 4);
        QCOMPARE(info[0], qMakePair(QStringLiteral("device_name"), QStringLiteral("BUERO-PC")));
        QCOMPARE(info[1], qMakePair(QStringLiteral("platform"), plattform));
        QCOMPARE(info[2], qMakePair(QStringLiteral("device_type"), QStringLiteral("desktop")));
        QCOMPARE(info[3], qMakePair(QStringLiteral("os_version"), osVersion));
    }

    // This machine's own data: its system's name in the same field shapes, never "Windows".
    void linuxGeraeteDaten()
    {
#ifndef Q_OS_LINUX
        QSKIP("the Linux device data");
#endif
        const DeviceInfoProvider::Geraet echt = DeviceInfoProvider::standard()->lesen();
        m_geraet->geraet = echt;
        const auto info = DeviceKeyService::_getDeviceInfo();
        const QString erwartet = QStringLiteral("Linux %1.%2 Build %3").arg(echt.osMajor).arg(echt.osMinor).arg(echt.osBuild);
        QCOMPARE(info[1], qMakePair(QStringLiteral("platform"), erwartet));
        QVERIFY(QRegularExpression(QStringLiteral("^Linux \\d+\\.\\d+ Build \\d+$")).match(info[1].second).hasMatch());
        QCOMPARE(info[3], qMakePair(QStringLiteral("os_version"),
                                    QStringLiteral("%1 (Build %2)").arg(QSysInfo::prettyProductName()).arg(echt.osBuild)));
        // A Linux product name keeps its numbers.
        m_geraet->geraet.productName = QStringLiteral("Ubuntu 10.04");
        m_geraet->geraet.osBuild = 30000;
        QCOMPARE(DeviceKeyService::_getDeviceInfo()[3].second, QStringLiteral("Ubuntu 10.04 (Build 30000)"));
    }

    void kennungOhneGeraeteInfo()
    {
        m_geraet->fehlschlagen = true;
        const QString a = DeviceKeyService::_generateDeviceId();
        const QString b = DeviceKeyService::_generateDeviceId();
        const QRegularExpression form(QStringLiteral("^WIN_[0-9a-f]{32}$"));
        QVERIFY(form.match(a).hasMatch());
        QVERIFY(form.match(b).hasMatch());
        QVERIFY(a != b);
        m_geraet->fehlschlagen = false;
        QCOMPARE(DeviceKeyService::_generateDeviceId(), DeviceKeyService::_generateDeviceId());
    }

    void gueltigerSchluessel()
    {
        gespeichert("k1", "WIN_0123");
        m_server->antworte("POST", pruefPfad, TestServer::Antwort::json(R"({"success":true})"));
        QVERIFY(test::abwarten(m_dienst->initialize()));
        QVERIFY(an(registrierPfad).isEmpty());
        const auto anfragen = an(pruefPfad);
        QCOMPARE(anfragen.size(), 1);
        const Json body = koerper(anfragen[0]);
        QCOMPARE(test::jsonSchluessel(body).mid(0, 5),
                 (QStringList{"device_key", "app_version", "device_type", "os_version", "battery_level"}));
        QCOMPARE(body["device_key"], Json("k1"));
        QCOMPARE(*m_dienst->deviceKey(), QStringLiteral("k1"));
    }

    void widerrufenMitJson()
    {
        gespeichert("alt", "WIN_alt");
        m_server->antworte("POST", pruefPfad, TestServer::Antwort::json(R"({"success":false,"message":"revoked"})", 403));
        registrierungAntwortet("neu");
        QVERIFY(test::abwarten(m_dienst->initialize()));
        QVERIFY(zeilen().contains("[W] [DEVICE] Device key revoked, re-registering..."));
        QCOMPARE(an(registrierPfad).size(), 1);
        QCOMPARE(*m_dienst->deviceKey(), QStringLiteral("neu"));
        QCOMPARE(m_speicher->inhalt().value("device_key"), QStringLiteral("neu"));
        QCOMPARE(m_speicher->inhalt().value("device_id"), erwarteteId());
    }

    // The re-registration's result is the result: a failed one leaves no key behind.
    void widerrufenUndAbgelehnt()
    {
        gespeichert("alt", "WIN_alt");
        m_server->antworte("POST", pruefPfad, TestServer::Antwort::json(R"({"success":false})", 403));
        m_server->antworte("POST", registrierPfad, TestServer::Antwort::json(R"({"success":false,"message":"Gesperrt"})"));
        QVERIFY(!test::abwarten(m_dienst->initialize()));
        QVERIFY(zeilen().contains("[W] [DEVICE] Device registration failed: Gesperrt"));
        QVERIFY(!m_dienst->deviceKey());
        QVERIFY(m_speicher->inhalt().isEmpty());
    }

    void widerrufenMitHtml()
    {
        gespeichert("alt", "WIN_alt");
        m_server->antworte("POST", pruefPfad, TestServer::Antwort::json("<html><body>Forbidden</body></html>", 403));
        QVERIFY(test::abwarten(m_dienst->initialize()));
        QVERIFY(an(registrierPfad).isEmpty());
        QCOMPARE(*m_dienst->deviceKey(), QStringLiteral("alt"));
        QCOMPARE(m_speicher->inhalt().value("device_key"), QStringLiteral("alt"));
        QCOMPARE(m_speicher->inhalt().value("device_id"), QStringLiteral("WIN_alt"));
        QVERIFY(zeilen().last().startsWith("[I] [DEVICE] Device key validation error (assuming valid): "));
    }

    void ablehnungOhneMeldung()
    {
        gespeichert("alt", "WIN_alt");
        m_server->antworte("POST", pruefPfad, TestServer::Antwort::json(R"({"success":false})", 500));
        QVERIFY(!test::abwarten(m_dienst->initialize()));
        QCOMPARE(zeilen().last(), QStringLiteral("[W] [DEVICE] Device key validation failed: Unknown error"));
        QCOMPARE(m_speicher->inhalt().value("device_key"), QStringLiteral("alt"));
    }

    void ohneServerGiltDerSchluessel()
    {
        gespeichert("alt", "WIN_alt");
        m_server.reset();
        QVERIFY(test::abwarten(m_dienst->initialize()));
        QCOMPARE(*m_dienst->deviceKey(), QStringLiteral("alt"));
    }

    void registrierungOhneSchluesselInDerAntwort()
    {
        m_server->antworte("POST", registrierPfad, TestServer::Antwort::json(R"({"success":true})"));
        QVERIFY(!test::abwarten(m_dienst->initialize()));
        QVERIFY(zeilen().last().startsWith("[E] [DEVICE] Device registration error: "));
        QVERIFY(!m_dienst->deviceKey());
        QVERIFY(m_speicher->inhalt().isEmpty());
    }

    // A desktop without a battery: one clean reading says so, no pauses, no battery keys.
    void keinAkku()
    {
        m_akku->stand.reset(); // a desktop without battery
        test::Laufend<Json> lauf(m_dienst->_collectExtendedDeviceData());
        QVERIFY(lauf.abwarten());
        QCOMPARE(m_akku->standGelesen, 1);
        QCOMPARE(m_uhr->aktiveTimer(), 0);
        QCOMPARE(test::jsonSchluessel(lauf.wert()), (QStringList{"connection_type", "is_vpn", "text_scale"}));
        QVERIFY(zeilen().contains("[D] [DEVICE] Battery attempt 1: level=-1"));
        QVERIFY(!zeilen().contains("[D] [DEVICE] Battery attempt 2: level=-1"));
        QCOMPARE(zeilen().last(),
                 QStringLiteral("[I] [DEVICE] Extended device data collected: [connection_type, is_vpn, text_scale]"));
    }

    // A reading that fails is tried again after 500 ms; a second that finds no battery ends it.
    void akkuErstFehlerDannKeiner()
    {
        m_akku->standWirft = true;
        test::Laufend<Json> lauf(m_dienst->_collectExtendedDeviceData());
        QCOMPARE(m_akku->standGelesen, 1);
        m_akku->standWirft = false;
        m_akku->stand.reset();
        m_uhr->vorspulen(499);
        QCOMPARE(m_akku->standGelesen, 1);
        m_uhr->vorspulen(1);
        QVERIFY(lauf.abwarten());
        QCOMPARE(m_akku->standGelesen, 2);
        QVERIFY(!lauf.wert().contains("battery_level"));
    }

    void akkuFehler()
    {
        m_akku->standWirft = true;
        test::Laufend<Json> lauf(m_dienst->_collectExtendedDeviceData());
        m_uhr->vorspulen(1000);
        QVERIFY(lauf.abwarten());
        QCOMPARE(m_akku->standGelesen, 3);
        QVERIFY(zeilen().contains("[W] [DEVICE] Battery attempt 1 failed: battery level unavailable"));
        QVERIFY(!lauf.wert().contains("battery_level"));
    }

    void vpnName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("vpn");
        for (const char* n : {"tun0", "utun3", "TAP-Windows", "ppp0", "wg0", "ipsec0", "vpn", "VPN Verbindung"})
            QTest::newRow(n) << n << true;
        for (const char* n : {"eth0", "wlan0", "lo", "mytun0", "Ethernet vpn", "br-wg"})
            QTest::newRow(n) << n << false;
    }

    void vpnName()
    {
        QFETCH(QString, name);
        QFETCH(bool, vpn);
        QCOMPARE(DeviceKeyService::istVpnName(name), vpn);
    }

    void aktualisierenOhneSchluessel()
    {
        test::abwarten(m_dienst->updateExtendedData());
        QVERIFY(m_server->anfragen().isEmpty());
        QCOMPARE(m_akku->standGelesen, 0);
    }

    void aktualisieren()
    {
        registrierungAntwortet("k9");
        QVERIFY(test::abwarten(m_dienst->initialize()));
        m_server->antworte("POST", pruefPfad, TestServer::Antwort::json("<html>egal</html>", 502));
        test::abwarten(m_dienst->updateExtendedData());
        const auto anfragen = an(pruefPfad);
        QCOMPARE(anfragen.size(), 1);
        const Json body = koerper(anfragen[0]);
        QCOMPARE(test::jsonSchluessel(body), (QStringList{"device_key", "battery_level", "battery_state",
                                                          "connection_type", "is_vpn", "text_scale"}));
        QCOMPARE(body["device_key"], Json("k9"));
        QCOMPARE(zeilen().last(), QStringLiteral("[D] [DEVICE] Extended device data updated on server"));
    }
};

QTEST_GUILESS_MAIN(TestDeviceKeyService)
#include "test_devicekeyservice.moc"
