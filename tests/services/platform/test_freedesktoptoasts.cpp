// The desktop toasts against a notification server played by the test on a
// private session bus.
#include "Abwarten.h"
#include "services/platform/Toasts.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QVariantMap>

using namespace norvana;

namespace {

const QString kMeldungsdienst = QStringLiteral("org.freedesktop.Notifications");

// The desktop's side: numbers each toast, notes every close.
class Meldungsserver : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    explicit Meldungsserver(QObject* o) : QDBusAbstractAdaptor(o) {}

    QStringList texte;
    QList<uint> ersetzt;
    QList<uint> geschlossen;

public slots:
    uint Notify(const QString&, uint replacesId, const QString&, const QString&, const QString& body,
                const QStringList&, const QVariantMap&, int)
    {
        texte << body;
        ersetzt << replacesId;
        return replacesId != 0 ? replacesId : uint(texte.size() + 40);
    }
    void CloseNotification(uint id) { geschlossen << id; }
};

} // namespace

class TestFreedesktopToasts : public QObject
{
    Q_OBJECT

    QProcess m_bus;
    std::unique_ptr<QDBusConnection> m_desktop;
    QObject m_wurzel;
    Meldungsserver* m_server = nullptr;

private slots:
    void initTestCase()
    {
        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!m_bus.waitForStarted(5000))
            QSKIP("no dbus-daemon");
        QVERIFY(test::bisWahr([&] { return m_bus.canReadLine(); }));
        const QString adresse = QString::fromUtf8(m_bus.readLine()).trimmed();
        QVERIFY(!adresse.isEmpty());
        // Before the first use of the session bus in this process.
        qputenv("DBUS_SESSION_BUS_ADDRESS", adresse.toUtf8());
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        m_desktop =
            std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(adresse, QStringLiteral("desktop")));
        QVERIFY(m_desktop->isConnected());
        m_server = new Meldungsserver(&m_wurzel);
        QVERIFY(m_desktop->registerObject(QStringLiteral("/org/freedesktop/Notifications"), &m_wurzel,
                                          QDBusConnection::ExportAdaptors));
        QVERIFY(m_desktop->registerService(kMeldungsdienst));
    }

    void cleanupTestCase()
    {
        if (m_desktop) {
            m_desktop->unregisterService(kMeldungsdienst);
            QDBusConnection::disconnectFromBus(m_desktop->name());
        }
        m_bus.kill();
        m_bus.waitForFinished(5000);
    }

    // A ringing call's toast is withdrawn by the number the desktop gave it;
    // the next call's toast stands on its own; other toasts stay.
    void zurueckziehen()
    {
        auto toasts = Toasts::standard();
        const QString app = QStringLiteral("de.norvana-ev.mitglied");
        toasts->zeigen(Toast{QStringLiteral("t1"), QStringLiteral("Eingehender Anruf"),
                             QStringLiteral("Frau Berger ruft an..."), QString(), QStringLiteral("anruf")},
                       app);
        toasts->zeigen(Toast{QStringLiteral("t2"), QStringLiteral("Neue Nachricht"), QStringLiteral("Hallo"), QString(),
                             QString()},
                       app);
        QVERIFY(test::bisWahr([&] { return m_server->texte.size() == 2; }));
        // The number of the call's toast has come back before the withdrawal.
        QVERIFY(test::warteschlangeAbarbeiten());
        toasts->zurueckziehen(QStringLiteral("anruf"));
        QVERIFY(test::bisWahr([&] { return !m_server->geschlossen.isEmpty(); }));
        QCOMPARE(m_server->geschlossen, QList<uint>{41});

        // Withdrawn before the desktop numbered it: closed once the number comes.
        toasts->zeigen(Toast{QStringLiteral("t3"), QStringLiteral("Eingehender Anruf"),
                             QStringLiteral("Herr Ott ruft an..."), QString(), QStringLiteral("anruf")},
                       app);
        toasts->zurueckziehen(QStringLiteral("anruf"));
        QVERIFY(test::bisWahr([&] { return m_server->geschlossen.size() == 2; }));
        QCOMPARE(m_server->ersetzt.value(2), 0u);
        QCOMPARE(m_server->geschlossen.value(1), 43u);
    }
};

QTEST_GUILESS_MAIN(TestFreedesktopToasts)
#include "test_freedesktoptoasts.moc"
