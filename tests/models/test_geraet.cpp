#include "models/account/Geraet.h"

#include <QTest>

using namespace norvana;

class TestGeraet : public QObject
{
    Q_OBJECT
private slots:
    void lesen_data()
    {
        QTest::addColumn<QByteArray>("eintrag");
        // "name|typ|system|breite×hoehe×faktor|skala|zuletzt|flags" ("-" for none;
        // flags: v vpn, a up to date, e encrypted, f firewall, r rooted), or empty for a refusal.
        QTest::addColumn<QString>("felder");
        QTest::newRow("full")
            << QByteArray(R"({"device_name":"Annas Laptop","device_type":"desktop","os_version":"Debian 12",)"
                          R"("platform":"linux","screen_width_dp":1536,"screen_height_dp":864,)"
                          R"("device_pixel_ratio":1.25,"text_scale":1.2,"last_validated":"2025-03-01 14:05:09",)"
                          R"("is_vpn":1,"os_up_to_date":true,"disk_encrypted":1,"firewall_active":true,"is_rooted":0})")
            << "Annas Laptop|desktop|Debian 12|1536×864×1.25|1.2|2025-03-01 14:05:09|vaef";
        QTest::newRow("empty object") << QByteArray("{}") << "-|-|-|-×-×-|-|-|";
        QTest::newRow("platform when no os_version") << QByteArray(R"({"platform":"android"})")
                                                      << "-|-|android|-×-×-|-|-|";
        QTest::newRow("updated_at when not validated") << QByteArray(R"({"updated_at":"2025-01-02"})")
                                                        << "-|-|-|-×-×-|-|2025-01-02|";
        QTest::newRow("null is not given")
            << QByteArray(R"({"device_name":null,"os_version":null,"platform":"linux","last_validated":null,)"
                          R"("updated_at":"u"})")
            << "-|-|linux|-×-×-|-|u|";
        // The server mixes numbers and texts; both are shown as written.
        QTest::newRow("numbers and flags as text")
            << QByteArray(R"({"device_name":7,"screen_width_dp":"x","screen_height_dp":true,"text_scale":"groß",)"
                          R"("is_vpn":"1","os_up_to_date":"true","is_rooted":1.0})")
            << "7|-|-|x×true×-|groß|-|r";
        QTest::newRow("flags false and 2") << QByteArray(R"({"is_vpn":false,"firewall_active":2,"disk_encrypted":0})")
                                          << "-|-|-|-×-×-|-|-|";
        QTest::newRow("array") << QByteArray(R"([{"device_name":"x"}])") << "";
        QTest::newRow("text") << QByteArray(R"("kaputt")") << "";
        QTest::newRow("null") << QByteArray("null") << "";
    }

    void lesen()
    {
        QFETCH(QByteArray, eintrag);
        QFETCH(QString, felder);
        const std::optional<Geraet> g = Geraet::ausJson(*json::parsen(eintrag));
        QCOMPARE(g.has_value(), !felder.isEmpty());
        if (!g)
            return;
        const QString keins = QStringLiteral("-");
        QString flags;
        if (g->vpn)
            flags += 'v';
        if (g->aktuell)
            flags += 'a';
        if (g->verschluesselt)
            flags += 'e';
        if (g->firewall)
            flags += 'f';
        if (g->gerootet)
            flags += 'r';
        const QString text = QStringList{g->name.value_or(keins), g->typ.value_or(keins), g->system.value_or(keins),
                                         g->breite.value_or(keins) + u'×' + g->hoehe.value_or(keins) + u'×' +
                                             g->pixelFaktor.value_or(keins),
                                         g->schriftSkala.value_or(keins), g->zuletzt.value_or(keins), flags}
                                 .join('|');
        QCOMPARE(text, felder);
    }

    void werte_data()
    {
        QTest::addColumn<QByteArray>("eintrag");
        QTest::addColumn<QString>("akku");
        QTest::addColumn<QString>("speicher");
        QTest::addColumn<QString>("rest");
        QTest::newRow("all given")
            << QByteArray(R"({"battery_level":80,"battery_state":"charging","disk_total_gb":512,)"
                          R"("disk_free_gb":123.4,"smart_status":"OK","app_version":"1.5.0","connection_type":"wifi"})")
            << "80/charging" << "123.4/512" << "OK|1.5.0|wifi";
        QTest::newRow("none") << QByteArray("{}") << "-/-" << "-/-" << "-|-|-";
        QTest::newRow("empty texts stay") << QByteArray(R"({"app_version":"","smart_status":""})") << "-/-" << "-/-"
                                          << "||-";
        QTest::newRow("level as text, free only") << QByteArray(R"({"battery_level":"55","disk_free_gb":1})")
                                                  << "55/-" << "1/-" << "-|-|-";
    }

    void werte()
    {
        QFETCH(QByteArray, eintrag);
        QFETCH(QString, akku);
        QFETCH(QString, speicher);
        QFETCH(QString, rest);
        const std::optional<Geraet> g = Geraet::ausJson(*json::parsen(eintrag));
        QVERIFY(g);
        const QString keins = QStringLiteral("-");
        QCOMPARE(g->akku.value_or(keins) + '/' + g->akkuZustand.value_or(keins), akku);
        QCOMPARE(g->platteFrei.value_or(keins) + '/' + g->platteGesamt.value_or(keins), speicher);
        QCOMPARE(g->platteZustand.value_or(keins) + '|' + g->version.value_or(keins) + '|' +
                     g->verbindung.value_or(keins),
                 rest);
    }
};

QTEST_MAIN(TestGeraet)
#include "test_geraet.moc"
