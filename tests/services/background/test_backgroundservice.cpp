#include "services/background/BackgroundService.h"

#include <QTest>

using namespace norvana;

namespace {
QStringList g_zeilen;
void sammeln(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_zeilen << text;
}
} // namespace

class TestBackgroundService : public QObject
{
    Q_OBJECT
private slots:
    void desktopTutNichts()
    {
        auto alt = qInstallMessageHandler(sammeln);
        BackgroundService::initializeService();
        BackgroundService::setCredentials("token", "M12345");
        BackgroundService::clearCredentials();
        BackgroundService::stopService();
        qInstallMessageHandler(alt);
        QCOMPARE(g_zeilen, QStringList{"[BackgroundService] Skipping on windows - not supported"});
        QVERIFY(!BackgroundService::isServiceRunning());
    }
};

QTEST_GUILESS_MAIN(TestBackgroundService)
#include "test_backgroundservice.moc"
