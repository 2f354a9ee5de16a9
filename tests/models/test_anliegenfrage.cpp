#include "models/tickets/AnliegenFrage.h"

#include <QTest>

using namespace norvana;

namespace {

Json lies(const QByteArray& text)
{
    return json::parsen(text).value_or(Json());
}

QStringList namen(const std::vector<AnliegenZeitArt>& arten)
{
    QStringList liste;
    for (AnliegenZeitArt a : arten)
        liste << anliegenZeitArtText(a);
    return liste;
}

} // namespace

class TestAnliegenFrage : public QObject
{
    Q_OBJECT
private slots:
    void zeitArten_data()
    {
        QTest::addColumn<QByteArray>("arten");
        QTest::addColumn<QStringList>("allein");
        QTest::addColumn<QStringList>("mitUns");
        const QStringList alle{"sofort", "egal", "vormittag", "nachmittag", "fenster"};
        const QStringList begleitet{"sofort", "egal", "fenster"};
        QTest::newRow("Server-Reihenfolge, Unbekanntes fällt weg")
            << QByteArray(R"({"allein":["nachmittag"," sofort ","später",""],"mit_uns":[]})")
            << QStringList{"nachmittag", "sofort"} << begleitet;
        QTest::newRow("Wiederholung bleibt") << QByteArray(R"({"allein":["egal","egal"],"mit_uns":["fenster"]})")
                                             << QStringList{"egal", "egal"} << QStringList{"fenster"};
        QTest::newRow("nur Unbekanntes") << QByteArray(R"({"allein":["bald"],"mit_uns":"sofort"})") << alle << begleitet;
        QTest::newRow("kein Objekt") << QByteArray(R"(["sofort"])") << alle << begleitet;
        QTest::newRow("fehlt") << QByteArray("null") << alle << begleitet;
    }
    void zeitArten()
    {
        QFETCH(QByteArray, arten);
        QFETCH(QStringList, allein);
        QFETCH(QStringList, mitUns);
        Json j = lies(R"({"hat_frage":true})");
        j["zeit_arten"] = lies(arten);
        const AnliegenFrage f = AnliegenFrage::ausJson(j);
        QCOMPARE(namen(f.arten(AnliegenBegleitung::allein)), allein);
        QCOMPARE(namen(f.arten(AnliegenBegleitung::mitUns)), mitUns);
    }

    void fensterRahmen_data()
    {
        QTest::addColumn<QByteArray>("frage");
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::newRow("fehlt und mit Sekunden") << QByteArray(R"({"fenster_bis":"18:30:00"})") << "14:00" << "18:30";
        QTest::newRow("9:00 ist keine Uhrzeit") << QByteArray(R"({"fenster_von":"9:00","fenster_bis":null})") << "14:00"
                                                << "17:00";
        QTest::newRow("beide gegeben") << QByteArray(R"({"fenster_von":" 13:00 ","fenster_bis":"16:00"})") << "13:00"
                                       << "16:00";
    }
    void fensterRahmen()
    {
        QFETCH(QByteArray, frage);
        QFETCH(QString, von);
        QFETCH(QString, bis);
        const AnliegenFrage f = AnliegenFrage::ausJson(lies(frage));
        QCOMPARE(f.fensterVon, von);
        QCOMPARE(f.fensterBis, bis);
    }

    void wunsch_data()
    {
        QTest::addColumn<QByteArray>("wunsch");
        // "begleitung zeitArt von bis uebersetzung begleiter", empty for no answer
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Fenster") << QByteArray(R"({"begleitung":"mit_uns","zeit_art":"fenster","zeit_von":"14:30:00",)"
                                               R"("zeit_bis":"16:00","uebersetzung":1,"begleiter":"true","weg":"app"})")
                                 << "mit_uns fenster 14:30 16:00 1 1";
        QTest::newRow("Zeiten nur als HH:MM") << QByteArray(R"({"begleitung":" allein ","zeit_art":"sofort","zeit_von":"9:00"})")
                                              << "allein sofort   0 0";
        QTest::newRow("unbekannte Zeitart") << QByteArray(R"({"begleitung":"allein","zeit_art":"später"})") << "";
        QTest::newRow("unbekannte Begleitung") << QByteArray(R"({"begleitung":"freunde","zeit_art":"egal"})") << "";
        QTest::newRow("kein Objekt") << QByteArray("\"allein\"") << "";
    }
    void wunsch()
    {
        QFETCH(QByteArray, wunsch);
        QFETCH(QString, erwartet);
        Json j = lies(R"({"hat_frage":true})");
        j["wunsch"] = lies(wunsch);
        const AnliegenFrage f = AnliegenFrage::ausJson(j);
        QString text;
        if (f.wunsch)
            text = QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(anliegenBegleitungText(f.wunsch->begleitung), anliegenZeitArtText(f.wunsch->zeitArt),
                            f.wunsch->zeitVon, f.wunsch->zeitBis)
                       .arg(int(f.wunsch->uebersetzung))
                       .arg(int(f.wunsch->begleiter));
        QCOMPARE(text, erwartet);
    }

    void felder()
    {
        const AnliegenFrage f = AnliegenFrage::ausJson(lies(
            R"({"success":true,"ticket_id":1038,"category_id":4.0,"hat_frage":"1","offen":true,"darf_antworten":0,)"
            R"("dienstzeit":[{"wochentag":2,"von":"09:00:00","bis":"16:00:00"},{"wochentag":0,"von":"x","bis":"y"}]})"));
        QCOMPARE(f.kategorieId, 4);
        QVERIFY(f.hatFrage);
        QVERIFY(f.offen);
        QVERIFY(!f.darfAntworten);
        QVERIFY(!f.wunsch);
        QCOMPARE(f.dienstzeit.size(), size_t(1));
        QCOMPARE(f.dienstzeit[0].von, QString("09:00"));
        // A record made without the reader offers the short list.
        QCOMPARE(namen(AnliegenFrage{}.arten(AnliegenBegleitung::allein)), (QStringList{"sofort", "egal"}));
    }
};

QTEST_GUILESS_MAIN(TestAnliegenFrage)
#include "test_anliegenfrage.moc"
