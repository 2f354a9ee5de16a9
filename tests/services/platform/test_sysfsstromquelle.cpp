#include "TestMetatypen.h"
#include "services/platform/SysfsStromquelle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;

namespace {

// "BAT0:type=Battery,status=Charging,capacity=45;AC:type=Mains,online=1"
void anlegen(const QString& wurzel, const QString& beschreibung)
{
    for (const QString& geraet : beschreibung.split(';', Qt::SkipEmptyParts)) {
        const QString name = geraet.section(':', 0, 0);
        QDir(wurzel).mkpath(name);
        for (const QString& paar : geraet.section(':', 1).split(',')) {
            QFile f(wurzel + '/' + name + '/' + paar.section('=', 0, 0));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(paar.section('=', 1).toUtf8() + "\n");
        }
    }
}

} // namespace

class TestSysfsStromquelle : public QObject
{
    Q_OBJECT
private slots:
    void lesen_data()
    {
        QTest::addColumn<QString>("geraete");
        QTest::addColumn<AkkuZustand>("zustand");
        QTest::addColumn<int>("stand");  // -1: none

        QTest::newRow("charging") << "BAT0:type=Battery,status=Charging,capacity=45;AC:type=Mains,online=1"
                                  << AkkuZustand::laedt << 45;
        QTest::newRow("discharging") << "AC:type=Mains,online=0;BAT0:type=Battery,status=Discharging,capacity=12"
                                     << AkkuZustand::entlaedt << 12;
        QTest::newRow("full") << "BAT1:type=Battery,status=Full,capacity=100" << AkkuZustand::voll << 100;
        QTest::newRow("plugged in, held at a threshold")
            << "ADP1:type=Mains,online=1;BAT0:type=Battery,status=Not charging,capacity=80"
            << AkkuZustand::angeschlossenNichtLadend << 80;
        QTest::newRow("unknown status") << "BAT0:type=Battery,status=Unknown,capacity=60" << AkkuZustand::unbekannt << 60;
        QTest::newRow("desktop without battery") << "AC:type=Mains,online=1" << AkkuZustand::unbekannt << -1;
        QTest::newRow("a mouse's battery is not the computer's")
            << "hidpp_battery_0:type=Battery,scope=Device,status=Discharging,capacity=5" << AkkuZustand::unbekannt << -1;
        QTest::newRow("battery slot empty") << "BAT0:type=Battery,present=0,status=Unknown" << AkkuZustand::unbekannt << -1;
        QTest::newRow("unreadable capacity") << "BAT0:type=Battery,status=Discharging,capacity=x"
                                             << AkkuZustand::entlaedt << -1;
        QTest::newRow("nothing at all") << "" << AkkuZustand::unbekannt << -1;
    }

    void lesen()
    {
        QFETCH(QString, geraete);
        QFETCH(AkkuZustand, zustand);
        QFETCH(int, stand);
        QTemporaryDir dir;
        anlegen(dir.path(), geraete);
        SysfsStromquelle q(dir.path());
        auto tz = q.zustand();
        auto ts = q.ladestand();
        QVERIFY(tz.isReady() && ts.isReady());
        QCOMPARE(q.zustandJetzt(), zustand);
        QCOMPARE(q.ladestandJetzt(), stand < 0 ? std::nullopt : std::optional<int>(stand));
        QVERIFY_THROWS_EXCEPTION(std::exception, q.beobachten());
    }
};

QTEST_GUILESS_MAIN(TestSysfsStromquelle)
#include "test_sysfsstromquelle.moc"
