#include "TestMetatypen.h"
#include "Abwarten.h"
#include "FakeWlanInfo.h"
#include "LogMitschrift.h"
#include "services/Dienste.h"
#include "services/network/NetworkDetailsService.h"
#include "services/platform/Plattform.h"
#include "services/platform/WlanInfo.h"

#include <QTest>

using namespace norvana;

class TestNetworkDetailsService : public QObject
{
    Q_OBJECT

    std::shared_ptr<test::FakeWlanInfo> m_wlan;

    static NetworkDetails lesen() { return test::abwarten(Dienste::hole<NetworkDetailsService>().collectIfGranted()); }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void init()
    {
        m_wlan = std::make_shared<test::FakeWlanInfo>();
        Plattform::setze<WlanInfo>(m_wlan);
    }

    void cleanup() { Plattform::zuruecksetzen(); }

    void netzname_data()
    {
        QTest::addColumn<QString>("roh");
        QTest::addColumn<std::optional<QString>>("name");
        QTest::newRow("in quotes") << "\"Heimnetz\"" << std::optional<QString>("Heimnetz");
        QTest::newRow("blanks around") << "  Büro 5G  " << std::optional<QString>("Büro 5G");
        QTest::newRow("quotes inside") << "Café \"Eck\"" << std::optional<QString>("Café Eck");
        QTest::newRow("empty") << "" << std::optional<QString>();
        QTest::newRow("only quotes and blanks") << " \"\" " << std::optional<QString>();
        QTest::newRow("unknown ssid") << "<unknown ssid>" << std::optional<QString>();
        QTest::newRow("unknown ssid in quotes") << "\"<unknown ssid>\"" << std::optional<QString>();
    }

    void netzname()
    {
        QFETCH(QString, roh);
        QFETCH(std::optional<QString>, name);
        m_wlan->name = roh;
        QCOMPARE(lesen().ssid, name);
    }

    void zugangspunkt_data()
    {
        QTest::addColumn<QString>("roh");
        QTest::addColumn<std::optional<QString>>("adresse");
        QTest::newRow("address") << " AA:BB:CC:00:11:22\n" << std::optional<QString>("AA:BB:CC:00:11:22");
        QTest::newRow("zeros") << "00:00:00:00:00:00" << std::optional<QString>();
        QTest::newRow("empty") << "" << std::optional<QString>();
    }

    void zugangspunkt()
    {
        QFETCH(QString, roh);
        QFETCH(std::optional<QString>, adresse);
        m_wlan->adresse = roh;
        QCOMPARE(lesen().bssid, adresse);
    }

    void mitBerechtigung()
    {
        m_wlan->name = QStringLiteral("\"Vereinsheim\"");
        m_wlan->adresse = QStringLiteral("aa:bb:cc:dd:ee:ff");
        const NetworkDetails d = lesen();
        QCOMPARE(d.ssid, QStringLiteral("Vereinsheim"));
        QCOMPARE(d.bssid, QStringLiteral("aa:bb:cc:dd:ee:ff"));
        QVERIFY(!d.denied);
        QVERIFY(test::abwarten(Dienste::hole<NetworkDetailsService>().ssidBerechtigt()));
    }

    void ohneBerechtigung()
    {
        m_wlan->darf = false;
        m_wlan->name = QStringLiteral("Vereinsheim");
        const NetworkDetails d = lesen();
        QVERIFY(d.denied);
        QVERIFY(!d.ssid);
        QVERIFY(!d.bssid);
        QCOMPARE(m_wlan->gelesen, 0);
    }

    void kabel()
    {
        const NetworkDetails d = lesen();
        QVERIFY(!d.ssid);
        QVERIFY(!d.bssid);
        QVERIFY(!d.denied);
    }

    void nachErlaubnisGelesen()
    {
        m_wlan->darf = false;
        m_wlan->name = QStringLiteral("Vereinsheim");
        const NetworkDetails d = test::abwarten(Dienste::hole<NetworkDetailsService>().requestSsidAccess());
        QCOMPARE(d.ssid, QStringLiteral("Vereinsheim"));
        QVERIFY(!d.denied);
    }

    void lesefehlerLeiseImLog_data()
    {
        QTest::addColumn<bool>("nameWirft");
        QTest::addColumn<bool>("adresseWirft");
        QTest::addColumn<QStringList>("zeilen");
        QTest::newRow("name") << true << false << QStringList{"[D] [SECURITY] SSID read failed: wlan device gone"};
        QTest::newRow("address") << false << true << QStringList{"[D] [SECURITY] BSSID read failed: no access point"};
        QTest::newRow("both") << true << true
                              << QStringList{"[D] [SECURITY] SSID read failed: wlan device gone",
                                             "[D] [SECURITY] BSSID read failed: no access point"};
    }

    void lesefehlerLeiseImLog()
    {
        QFETCH(bool, nameWirft);
        QFETCH(bool, adresseWirft);
        QFETCH(QStringList, zeilen);
        m_wlan->name = QStringLiteral("Vereinsheim");
        m_wlan->adresse = QStringLiteral("aa:bb:cc:dd:ee:ff");
        m_wlan->nameWirft = nameWirft;
        m_wlan->adresseWirft = adresseWirft;
        test::LogMitschrift log;
        const NetworkDetails d = lesen();
        QCOMPARE(d.ssid.has_value(), !nameWirft);
        QCOMPARE(d.bssid.has_value(), !adresseWirft);
        QVERIFY(!d.denied);
        QCOMPARE(log.zeilen(), zeilen);
    }

    // This computer's own Wi-Fi reader answers without failing (no Wi-Fi
    // where no NetworkManager runs).
    void eigenesSystem()
    {
        Plattform::zuruecksetzen();
        const NetworkDetails d = lesen();
        QVERIFY(!d.denied);
    }
};

QTEST_MAIN(TestNetworkDetailsService)
#include "test_networkdetailsservice.moc"
