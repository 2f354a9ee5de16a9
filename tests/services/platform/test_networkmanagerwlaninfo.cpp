// The NetworkManager reader against a NetworkManager played by the test on a
// private bus (as the system bus of this process).
#include "Abwarten.h"
#include "LogMitschrift.h"
#include "services/Dienste.h"
#include "services/network/NetworkDetailsService.h"
#include "services/platform/NetworkManagerWlanInfo_linux.h"
#include "services/platform/Plattform.h"
#include "services/platform/WlanInfo.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QProcess>
#include <QTest>

using namespace norvana;

namespace {
const QString kDienst = QStringLiteral("org.freedesktop.NetworkManager");
}

class NmWurzel : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager")
public:
    explicit NmWurzel(QObject* o) : QDBusAbstractAdaptor(o) {}
    QList<QDBusObjectPath> geraete;

public slots:
    QList<QDBusObjectPath> GetDevices() { return geraete; }
};

class NmGeraet : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.Device")
    Q_PROPERTY(uint DeviceType READ deviceType)
public:
    NmGeraet(QObject* o, uint art) : QDBusAbstractAdaptor(o), m_art(art) {}
    uint deviceType() const { return m_art; }

private:
    uint m_art;
};

class NmFunk : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.Device.Wireless")
    Q_PROPERTY(QDBusObjectPath ActiveAccessPoint READ activeAccessPoint)
public:
    NmFunk(QObject* o, QString punkt) : QDBusAbstractAdaptor(o), m_punkt(std::move(punkt)) {}
    QDBusObjectPath activeAccessPoint() const { return QDBusObjectPath(m_punkt); }

private:
    QString m_punkt;
};

class NmZugangspunkt : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.AccessPoint")
    Q_PROPERTY(QByteArray Ssid READ ssid)
    Q_PROPERTY(QString HwAddress READ hwAddress)
public:
    NmZugangspunkt(QObject* o, QByteArray ssid, QString adresse)
        : QDBusAbstractAdaptor(o), m_ssid(std::move(ssid)), m_adresse(std::move(adresse))
    {
    }
    QByteArray ssid() const { return m_ssid; }
    QString hwAddress() const { return m_adresse; }

private:
    QByteArray m_ssid;
    QString m_adresse;
};

class TestNetworkManagerWlanInfo : public QObject
{
    Q_OBJECT

    QProcess m_bus;
    QString m_adresse;
    std::unique_ptr<QDBusConnection> m_nm;
    QList<QObject*> m_objekte;
    QStringList m_pfade;

    // One object of the played NetworkManager.
    QObject* objekt(const QString& pfad)
    {
        auto* o = new QObject;
        m_objekte << o;
        m_pfade << pfad;
        return o;
    }
    void veroeffentlichen()
    {
        for (int i = 0; i < m_objekte.size(); ++i)
            QVERIFY(m_nm->registerObject(m_pfade[i], m_objekte[i], QDBusConnection::ExportAdaptors));
        QVERIFY(m_nm->registerService(kDienst));
    }
    void geraet(NmWurzel* wurzel, const QString& pfad, uint art, const QString& punkt = {})
    {
        QObject* g = objekt(pfad);
        new NmGeraet(g, art);
        if (art == 2)
            new NmFunk(g, punkt);
        wurzel->geraete << QDBusObjectPath(pfad);
    }
    NmWurzel* wurzel() { return new NmWurzel(objekt(QStringLiteral("/org/freedesktop/NetworkManager"))); }

private slots:
    void initTestCase()
    {
        m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                    QStringLiteral("--print-address=1")});
        if (!m_bus.waitForStarted(5000))
            QSKIP("no dbus-daemon");
        QVERIFY(test::bisWahr([&] { return m_bus.canReadLine(); }));
        m_adresse = QString::fromUtf8(m_bus.readLine()).trimmed();
        QVERIFY(!m_adresse.isEmpty());
        // Before the first use of the system bus in this process.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_adresse.toUtf8());
        QVERIFY(QDBusConnection::systemBus().isConnected());
    }

    void init()
    {
        m_nm = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(m_adresse, QStringLiteral("nm-%1").arg(QTest::currentDataTag())));
        QVERIFY(m_nm->isConnected());
    }

    void cleanup()
    {
        m_nm->unregisterService(kDienst);
        for (const QString& p : m_pfade)
            m_nm->unregisterObject(p);
        qDeleteAll(m_objekte);
        m_objekte.clear();
        m_pfade.clear();
        QDBusConnection::disconnectFromBus(m_nm->name());
        m_nm.reset();
        Plattform::zuruecksetzen();
    }

    void cleanupTestCase()
    {
        Dienste::zuruecksetzen();
        m_bus.kill();
        m_bus.waitForFinished(5000);
    }

    void lesen_data()
    {
        QTest::addColumn<QString>("lage");
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<QString>("bssid");
        QTest::newRow("Wi-Fi after the cable") << "wlan" << "Café Eck" << "AA:BB:CC:DD:EE:FF";
        QTest::newRow("Wi-Fi not connected") << "getrennt" << "" << "";
        QTest::newRow("cable only") << "kabel" << "" << "";
        QTest::newRow("no NetworkManager") << "ohne" << "" << "";
    }

    void lesen()
    {
        QFETCH(QString, lage);
        QFETCH(QString, ssid);
        QFETCH(QString, bssid);
        if (lage != "ohne") {
            NmWurzel* w = wurzel();
            geraet(w, QStringLiteral("/org/freedesktop/NetworkManager/Devices/1"), 1);
            if (lage != "kabel")
                geraet(w, QStringLiteral("/org/freedesktop/NetworkManager/Devices/2"), 2,
                       lage == "wlan" ? QStringLiteral("/org/freedesktop/NetworkManager/AccessPoint/7")
                                      : QStringLiteral("/"));
            if (lage == "wlan")
                new NmZugangspunkt(objekt(QStringLiteral("/org/freedesktop/NetworkManager/AccessPoint/7")),
                                   QByteArray("Café Eck"), QStringLiteral("AA:BB:CC:DD:EE:FF"));
            veroeffentlichen();
        }
        NetworkManagerWlanInfo nm;
        QVERIFY(test::abwarten(nm.darfLesen()));
        QCOMPARE(test::abwarten(nm.ssid()), ssid);
        QCOMPARE(test::abwarten(nm.bssid()), bssid);
    }

    // The program's own reader, through the details service.
    void standardUeberDetails()
    {
        NmWurzel* w = wurzel();
        geraet(w, QStringLiteral("/org/freedesktop/NetworkManager/Devices/3"), 2,
               QStringLiteral("/org/freedesktop/NetworkManager/AccessPoint/9"));
        new NmZugangspunkt(objekt(QStringLiteral("/org/freedesktop/NetworkManager/AccessPoint/9")),
                           QByteArray(" \"Vereinsheim\" "), QStringLiteral("00:00:00:00:00:00"));
        veroeffentlichen();
        const NetworkDetails d = test::abwarten(Dienste::hole<NetworkDetailsService>().collectIfGranted());
        QCOMPARE(d.ssid, QStringLiteral("Vereinsheim"));
        QVERIFY(!d.bssid);
        QVERIFY(!d.denied);
    }

    // An access point that went away between the two questions.
    void fehlerImLog()
    {
        NmWurzel* w = wurzel();
        geraet(w, QStringLiteral("/org/freedesktop/NetworkManager/Devices/4"), 2,
               QStringLiteral("/org/freedesktop/NetworkManager/AccessPoint/404"));
        veroeffentlichen();
        test::LogMitschrift log;
        const NetworkDetails d = test::abwarten(Dienste::hole<NetworkDetailsService>().collectIfGranted());
        QVERIFY(!d.ssid);
        QVERIFY(!d.bssid);
        const QStringList zeilen = log.zeilen();
        QCOMPARE(zeilen.size(), 2);
        QVERIFY2(zeilen[0].startsWith(QStringLiteral("[D] [SECURITY] SSID read failed: NetworkManager: org.freedesktop.DBus.Error.")),
                 qPrintable(zeilen[0]));
        QVERIFY(zeilen[1].startsWith(QStringLiteral("[D] [SECURITY] BSSID read failed: NetworkManager: ")));
    }
};

QTEST_MAIN(TestNetworkManagerWlanInfo)
#include "test_networkmanagerwlaninfo.moc"
