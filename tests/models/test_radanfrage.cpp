#include "models/aufgaben/MitgliedAufgabe.h"
#include "models/anfrage/RadAnfrage.h"

#include <QFloat16>
#include <QTest>
#include <QTimeZone>

using namespace norvana;

namespace {

Json radJson(const char* text)
{
    return *json::parsen(QByteArray(text));
}

QString optTextRadanfrage(const std::optional<QString>& t)
{
    return t ? *t : QStringLiteral("<none>");
}

} // namespace

class TestRadAnfrage : public QObject
{
    Q_OBJECT

private slots:
    void fragen_data()
    {
        QTest::addColumn<QByteArray>("aufgabe");
        QTest::addColumn<QString>("schritt");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<bool>("nachfrage");
        QTest::newRow("ohne schritt") << QByteArray("{}") << "f1"
                                      << "f1" << false;
        QTest::newRow("null") << QByteArray(R"({"schritt":null})") << "f1"
                              << "f1" << false;
        QTest::newRow("leer") << QByteArray(R"({"schritt":"  "})") << "f1"
                              << "f1" << false;
        QTest::newRow("start") << QByteArray(R"({"schritt":"start"})") << "start"
                               << "f1" << false;
        QTest::newRow("f3b") << QByteArray(R"({"schritt":"f3b"})") << "f3b"
                             << "f3b" << false;
        QTest::newRow("suche ue offen") << QByteArray(R"({"schritt":"suche","ue":{"zustand":"offen"}})") << "suche"
                                        << "fu" << true;
        QTest::newRow("suche ue ja") << QByteArray(R"({"schritt":"suche","ue":{"zustand":"ja"}})") << "suche"
                                     << "<none>" << false;
        QTest::newRow("fu ohne ue") << QByteArray(R"({"schritt":"fu"})") << "fu"
                                    << "fu" << false;
        QTest::newRow("ue gross") << QByteArray(R"({"schritt":"suche","ue":{"zustand":"OFFEN"}})") << "suche"
                                  << "<none>" << false;
    }
    void fragen()
    {
        QFETCH(QByteArray, aufgabe);
        QFETCH(QString, schritt);
        QFETCH(QString, frage);
        QFETCH(bool, nachfrage);
        const RadAnfrage r = RadAnfrage::ausJson(*json::parsen(aufgabe));
        QCOMPARE(r.schritt, schritt);
        QCOMPARE(optTextRadanfrage(r.frage()), frage);
        QCOMPARE(r.nachfrage(), nachfrage);
    }

    void antwortenOhneAntwortenObjekt()
    {
        RadAnfrage r = RadAnfrage::ausJson(radJson(R"({"suchen":"1","begleitung":false,"schnell":"ja"})"));
        QCOMPARE(r.suchen, std::optional<bool>(true));
        QCOMPARE(r.begleitung, std::optional<bool>(false));
        QCOMPARE(r.schnell, std::optional<bool>(true));
        r = RadAnfrage::ausJson(radJson(R"({"suchen":"1","antworten":{"suchen":"nein","begleitung":"x"}})"));
        QCOMPARE(r.suchen, std::optional<bool>(false));
        QVERIFY(!r.begleitung);
    }

    void auswahl()
    {
        RadAnfrage r = RadAnfrage::ausJson(radJson(
            R"({"antworten":{"begleitung_art":["weg","dolmetschen","weg","taxi"],"tageszeiten":["abends"," vormittags"]}})"));
        QCOMPARE(r.begleitungArt, (QStringList{"dolmetschen", "weg"}));
        QCOMPARE(r.tageszeiten, (QStringList{"vormittags", "abends"}));
        r = RadAnfrage::ausJson(radJson(R"({"begleitung_art":"weg"})"));
        QVERIFY(r.begleitungArt.isEmpty());
    }

    void untersuchung_data()
    {
        QTest::addColumn<QByteArray>("aufgabe");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("region");
        QTest::newRow("MRT") << QByteArray(R"({"untersuchung":{"art":"MRT","region":" Knie links "}})") << "MRT"
                             << "Knie links";
        QTest::newRow("klein") << QByteArray(R"({"untersuchung":{"art":"mrt"}})") << "<none>"
                               << "<none>";
        QTest::newRow("Roentgen") << QByteArray(R"({"untersuchung":{"art":"Roentgen"}})") << "Roentgen"
                                  << "<none>";
        QTest::newRow("kein Objekt") << QByteArray(R"({"untersuchung":"MRT"})") << "<none>"
                                     << "<none>";
    }
    void untersuchung()
    {
        QFETCH(QByteArray, aufgabe);
        QFETCH(QString, art);
        QFETCH(QString, region);
        const RadAnfrage r = RadAnfrage::ausJson(*json::parsen(aufgabe));
        QCOMPARE(optTextRadanfrage(r.art), art);
        QCOMPARE(optTextRadanfrage(r.region), region);
        QCOMPARE(RadAnfrage::untersuchungsArten().size(), 8);
    }

    void zaehler_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("zu viele") << QByteArray(R"({"angefragt":9,"gesamt":6})") << "6/6";
        QTest::newRow("gesamt 0") << QByteArray(R"({"angefragt":"3","gesamt":0})") << "none";
        QTest::newRow("negativ") << QByteArray(R"({"angefragt":-2,"gesamt":5})") << "0/5";
        QTest::newRow("Text") << QByteArray(R"({"angefragt":"3","gesamt":"7"})") << "3/7";
        QTest::newRow("ohne gesamt") << QByteArray(R"({"angefragt":3})") << "none";
    }
    void zaehler()
    {
        QFETCH(QByteArray, wert);
        QFETCH(QString, ergebnis);
        const std::optional<RadZaehler> z = RadZaehler::ausJson(*json::parsen(wert));
        QCOMPARE(z ? QStringLiteral("%1/%2").arg(z->angefragt).arg(z->gesamt) : QStringLiteral("none"), ergebnis);
    }

    void praxen()
    {
        const RadAnfrage r = RadAnfrage::ausJson(radJson(
            R"({"praxen":[{"id":1,"name":"Radiologie Mitte","ort":"Berlin","angefragt_am":"2026-03-02 08:00:00"},
                         {"id":"x","name":"Ohne Nummer"},{"id":3},{"id":"4","name":"Praxis Süd","status":"nicht_moeglich",
                          "angefragt_am":"2026-03-02T09:00:00+02:00"}]})"));
        QCOMPARE(r.praxen.size(), 2);
        QCOMPARE(r.praxen[0].status, QStringLiteral("wartet"));
        QCOMPARE(r.praxen[0].angefragtAm->toUTC(), QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC));
        QCOMPARE(r.praxen[0].angefragtAm->timeSpec(), Qt::LocalTime);
        QCOMPARE(r.praxen[1].id, qint64(4));
        QVERIFY(r.praxen[1].nichtMoeglich());
        QCOMPARE(r.praxen[1].angefragtAm->toUTC(), QDateTime(QDate(2026, 3, 2), QTime(7, 0), Qt::UTC));
    }

    void termin()
    {
        RadAnfrage r = RadAnfrage::ausJson(
            radJson(R"({"termin":{"praxis_name":"Radiologie Nord","datum":"2026-03-05T09:30:00"}})"));
        QVERIFY(r.termin);
        QCOMPARE(r.termin->datum, QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
        QVERIFY(!r.termin->uhrzeit);
        QVERIFY(!r.termin->anschrift());
        r = RadAnfrage::ausJson(radJson(R"({"termin":{"praxis_name":"Radiologie Nord"}})"));
        QVERIFY(!r.termin);
        r = RadAnfrage::ausJson(radJson(
            R"({"termin":{"praxis_id":"7","praxis_name":"Radiologie Nord","datum":"2026-03-05","uhrzeit":"09:30:00",
                          "strasse":"Müllerstr. 1","plz_ort":"13353 Berlin","begleitung":1,"begleitung_art":["weg"]},
                "antworten":{"begleitung_art":["dolmetschen"]}})"));
        QCOMPARE(r.termin->praxisId, std::optional<qint64>(7));
        QCOMPARE(r.termin->uhrzeit, std::optional<QString>(QStringLiteral("09:30")));
        QCOMPARE(r.termin->anschrift(), std::optional<QString>(QStringLiteral("Müllerstr. 1, 13353 Berlin")));
        QCOMPARE(r.termin->begleitung, std::optional<bool>(true));
        QCOMPARE(r.begleitungFuerTermin(), QStringList{"weg"});
    }

    void praxenMitTermin()
    {
        RadAnfrage r = RadAnfrage::ausJson(radJson(
            R"({"praxen":[{"id":1,"name":"A"},{"id":2,"name":"B"}],"termin":{"praxis_name":"C","datum":"2026-03-05"}})"));
        QList<RadPraxis> zeilen = r.praxenMitTermin();
        QCOMPARE(zeilen.size(), 3);
        QCOMPARE(zeilen[0].name, QStringLiteral("C"));
        QCOMPARE(zeilen[0].status, QStringLiteral("termin"));
        QCOMPARE(zeilen[0].id, qint64(0));
        QCOMPARE(zeilen[1].name, QStringLiteral("A"));
        r = RadAnfrage::ausJson(radJson(
            R"({"praxen":[{"id":1,"name":"A","status":"termin"}],"termin":{"praxis_name":"C","datum":"2026-03-05"},
                "begleitung_art":["dolmetschen"]})"));
        QCOMPARE(r.praxenMitTermin().size(), 1);
        QCOMPARE(r.begleitungFuerTermin(), QStringList{"dolmetschen"});
        QVERIFY(RadAnfrage::ausJson(radJson(R"({"praxen":[{"id":1,"name":"A"}]})")).praxenMitTermin().size() == 1);
    }

    void weitereFelder()
    {
        const RadAnfrage r = RadAnfrage::ausJson(radJson(
            R"({"anfrage_nr":" R-17 ","arzt":{"titel":"Dr.","name":"Brandt","praxis":"P"},"ueberweisung":{"ausgestellt_am":"2026-02-27 10:00"},
                "fuer":{"name":"Lina"},"dienstzeit":[{"wochentag":1,"von":"08:00:00","bis":"12:00"},"x",{"wochentag":9,"von":"1","bis":"2"}]})"));
        QCOMPARE(r.anfrageNr, std::optional<QString>(QStringLiteral("R-17")));
        QCOMPARE(r.arzt, std::optional<QString>(QStringLiteral("Dr. Brandt")));
        QCOMPARE(r.ausgestelltAm, std::optional<QDateTime>(QDateTime(QDate(2026, 2, 27), QTime(0, 0))));
        QCOMPARE(r.fuerName, std::optional<QString>(QStringLiteral("Lina")));
        QCOMPARE(r.dienstzeit.size(), 1);
        QCOMPARE(RadAnfrage::_arztName(radJson(R"({"praxis":"Radiologie am See"})")),
                 std::optional<QString>(QStringLiteral("Radiologie am See")));
        QCOMPARE(RadAnfrage::_arztName(Json("  Dr. Weiß ")), std::optional<QString>(QStringLiteral("Dr. Weiß")));
        QCOMPARE(RadAnfrage::_uhr(Json("9:30")), std::optional<QString>(QStringLiteral("9:30")));
        QCOMPARE(RadAnfrage::_uhr(Json("14:05:59")), std::optional<QString>(QStringLiteral("14:05")));
    }

    void leereAnfrage()
    {
        const RadAnfrage r;
        QCOMPARE(r.schritt, QStringLiteral("f1"));
        QVERIFY(r.praxen.isEmpty() && r.dienstzeit.isEmpty() && r.begleitungArt.isEmpty());
        QVERIFY(!r.termin && !r.zaehler && !r.ue && !r.suchen);
    }

    void aufgabeGetter()
    {
        const auto aufgabe = [](const char* text) { return MitgliedAufgabe::ausRad(radJson(text)); };
        std::optional<MitgliedAufgabe> a =
            aufgabe(R"({"id":5,"status":"offen","schritt":"suche","ue":{"zustand":"offen"}})");
        QVERIFY(a);
        QCOMPARE(a->typ, QStringLiteral("radiologie_termin"));
        QVERIFY(a->radUeOffen());
        QVERIFY(a->radNachfrage());
        QVERIFY(a->radFrageOffen());
        QVERIFY(a->radLaeuft());
        a = aufgabe(R"({"id":5,"status":"keine_antwort","schritt":"suche","ue":{"zustand":"offen"}})");
        QVERIFY(a->radOhneAntwort());
        QVERIFY(!a->radUeOffen());
        QVERIFY(!a->radLaeuft());
        QVERIFY(!aufgabe(R"({"id":5,"typ":"ergo_praxis"})"));
    }
};

QTEST_GUILESS_MAIN(TestRadAnfrage)
#include "test_radanfrage.moc"
