#include "models/anfrage/ErgoAnfrage.h"
#include "models/aufgaben/MitgliedAufgabe.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;

namespace {

Json ergoJson(const QByteArray& text)
{
    const auto j = json::parsen(text);
    if (!j)
        qFatal("test JSON does not parse: %s", text.constData());
    return *j;
}

ErgoAnfrage ergo(const QByteArray& text) { return ErgoAnfrage::ausJson(ergoJson(text)); }

QString ergoText(const std::optional<QString>& t) { return t.value_or(QStringLiteral("-")); }
QString ergoText(const std::optional<bool>& b) { return b ? (*b ? QStringLiteral("ja") : QStringLiteral("nein")) : QStringLiteral("-"); }

} // namespace

class TestErgoAnfrage : public QObject
{
    Q_OBJECT

private slots:
    void frage_data()
    {
        QTest::addColumn<QByteArray>("objekt");
        QTest::addColumn<QString>("schritt");
        QTest::addColumn<QString>("frage");
        QTest::newRow("ohne Schritt") << QByteArray("{}") << "f1" << "f1";
        QTest::newRow("leerer Schritt") << QByteArray(R"({"schritt": "  "})") << "f1" << "f1";
        QTest::newRow("start") << QByteArray(R"({"schritt": "start"})") << "start" << "f1";
        QTest::newRow("unbekannt") << QByteArray(R"({"schritt": "x9"})") << "x9" << "-";
        QTest::newRow("f3b") << QByteArray(R"({"schritt": "f3b"})") << "f3b" << "f3b";
        QTest::newRow("Termin ohne Schritt") << QByteArray(R"({"schritt": "f2", "termin": {"praxis": "A"}})") << "f2" << "f2";
        QTest::newRow("Termin t1 schlaegt f3b")
            << QByteArray(R"({"schritt": "f3b", "termin": {"schritt": "t1"}})") << "f3b" << "t1";
        QTest::newRow("Termin anrufen") << QByteArray(R"({"schritt": "f3b", "termin": {"schritt": "anrufen"}})") << "f3b" << "-";
        QTest::newRow("v schlaegt Termin") << QByteArray(R"({"schritt": "v", "termin": {"schritt": "t1"}})") << "v" << "v";
    }
    void frage()
    {
        QFETCH(QByteArray, objekt);
        QFETCH(QString, schritt);
        QFETCH(QString, frage);
        const ErgoAnfrage e = ergo(objekt);
        QCOMPARE(e.schritt, schritt);
        QCOMPARE(ergoText(e.frage()), frage);
    }

    void auswahlInErlaubterFolge()
    {
        const ErgoAnfrage e = ergo(R"({"antworten": {"begleitung_art": ["weg", " dolmetschen ", "weg", "taxi"],
                                      "tageszeiten": ["abends", "vormittags"]}})");
        QCOMPARE(e.begleitungArt, QStringList({"dolmetschen", "weg"}));
        QCOMPARE(e.tageszeiten, QStringList({"vormittags", "abends"}));
        QVERIFY(ergo(R"({"begleitung_art": "weg"})").begleitungArt.isEmpty());
        // Without an answers object the answers stand in the task itself.
        QCOMPARE(ergo(R"({"tageszeiten": ["nachmittags"]})").tageszeiten, QStringList({"nachmittags"}));
    }

    void jaNein_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Ja gross") << QByteArray(R"("Ja")") << "-";
        QTest::newRow("ja") << QByteArray(R"("ja")") << "ja";
        QTest::newRow("1") << QByteArray("1") << "ja";
        QTest::newRow("\"1\"") << QByteArray(R"("1")") << "ja";
        QTest::newRow("true") << QByteArray("true") << "ja";
        QTest::newRow("\"true\"") << QByteArray(R"("true")") << "ja";
        QTest::newRow("0") << QByteArray("0") << "nein";
        QTest::newRow("nein") << QByteArray(R"("nein")") << "nein";
        QTest::newRow("false") << QByteArray("false") << "nein";
        QTest::newRow("blank ja") << QByteArray(R"(" ja")") << "-";
        QTest::newRow("2") << QByteArray("2") << "-";
        QTest::newRow("null") << QByteArray("null") << "-";
    }
    void jaNein()
    {
        QFETCH(QByteArray, wert);
        QFETCH(QString, erwartet);
        const ErgoAnfrage e = ergo("{\"suchen\": " + wert + ", \"antworten\": 5}");
        QCOMPARE(ergoText(e.suchen), erwartet);
    }

    void zaehler()
    {
        const auto z = ergo(R"({"zaehler": {"angefragt": 12, "gesamt": 8}})").zaehler;
        QVERIFY(z);
        QCOMPARE(z->angefragt, 8);
        QCOMPARE(z->gesamt, 8);
        QVERIFY(!ergo(R"({"zaehler": {"angefragt": 0, "gesamt": 0}})").zaehler);
        QVERIFY(!ergo(R"({"zaehler": {"gesamt": 3}})").zaehler);
        QCOMPARE(ergo(R"({"zaehler": {"angefragt": -2, "gesamt": 3}})").zaehler->angefragt, 0);
    }

    void momentOhneZoneIstUtc()
    {
        const auto p = ergo(R"({"praxen": [{"id": 1, "name": "A", "angefragt_am": "2025-03-04 08:15:00"}]})").praxen;
        QCOMPARE(p.size(), 1);
        QVERIFY(p[0].angefragtAm);
        QCOMPARE(p[0].angefragtAm->toUTC(), QDateTime(QDate(2025, 3, 4), QTime(8, 15), Qt::UTC));
        QCOMPARE(p[0].angefragtAm->timeSpec(), Qt::LocalTime);
        const auto v = ergo(R"({"vo_kopie": {"antwort": "ja", "am": "2025-03-04"}})").voKopie;
        QCOMPARE(*v->am, QDateTime(QDate(2025, 3, 4), QTime(0, 0)));
    }

    void uhrzeit_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("mit Sekunden") << QByteArray(R"("09:30:00")") << "09:30";
        QTest::newRow("kurz") << QByteArray(R"("9:30")") << "9:30";
        QTest::newRow("fehlt") << QByteArray("null") << "-";
    }
    void uhrzeit()
    {
        QFETCH(QByteArray, wert);
        QFETCH(QString, erwartet);
        const auto p = ergo("{\"praxen\": [{\"id\": 1, \"name\": \"A\", \"termin_uhrzeit\": " + wert + "}]}").praxen;
        QCOMPARE(ergoText(p.value(0).terminUhrzeit), erwartet);
        const auto t = ergo("{\"termin\": {\"schritt\": \"t1\", \"uhrzeit\": " + wert + "}}").termin;
        QCOMPARE(ergoText(t->uhrzeit), erwartet);
    }

    void praxen()
    {
        const auto e = ergo(R"({"praxen": [{"id": 1}, {"id": 2, "name": "B"}, "x", {"name": "C"},
                                           {"id": "3", "name": "D", "status": "nimmt", "begleitung": "ja"}]})");
        QCOMPARE(e.praxen.size(), 2);
        QCOMPARE(e.praxen[0].status, QStringLiteral("wartet"));
        QVERIFY(!e.praxen[0].begleitung);
        QCOMPARE(e.praxen[1].id, 3);
        QVERIFY(e.praxen[1].begleitung);
        QVERIFY(ergo(R"({"praxen": {"id": 1, "name": "A"}})").praxen.isEmpty());
    }

    void praxenMitAbschluss()
    {
        const auto e = ergo(R"({"praxen": [{"id": 1, "name": "A"}, {"id": 2, "name": "B", "status": "keine_neuen"}],
                               "abschluss": {"praxis_id": 7, "praxis_name": "Praxis Sieben", "termin_datum": "2025-04-01",
                                             "termin_uhrzeit": "10:00:00", "begleitung": true}})");
        const auto liste = e.praxenMitAbschluss();
        QCOMPARE(liste.size(), 3);
        QCOMPARE(liste[0].id, 7);
        QCOMPARE(liste[0].name, QStringLiteral("Praxis Sieben"));
        QCOMPARE(liste[0].status, QStringLiteral("nimmt"));
        QCOMPARE(*liste[0].terminUhrzeit, QStringLiteral("10:00"));
        QVERIFY(liste[0].begleitung);
        QCOMPARE(liste[1].id, 1);
        QVERIFY(liste[2].abgewiesen());
        // A practice that already takes the member keeps the list as it is.
        const auto schon = ergo(R"({"praxen": [{"id": 1, "name": "A", "status": "nimmt"}],
                                    "abschluss": {"praxis_id": 7, "praxis_name": "S"}})");
        QCOMPARE(schon.praxenMitAbschluss().size(), 1);
        QVERIFY(!ergo(R"({"abschluss": {"praxis_id": 7}})").abschluss);
    }

    void tageNoch_data()
    {
        QTest::addColumn<QDateTime>("jetzt");
        QTest::addColumn<qint64>("tage");
        const QDate frist(2025, 3, 30); // the day the clocks go forward in Europe
        QTest::newRow("Fristtag frueh") << QDateTime(frist, QTime(0, 5)) << qint64(0);
        QTest::newRow("Fristtag spaet") << QDateTime(frist, QTime(23, 55)) << qint64(0);
        QTest::newRow("Tag davor") << QDateTime(frist.addDays(-1), QTime(23, 59)) << qint64(1);
        QTest::newRow("Tag danach") << QDateTime(frist.addDays(1), QTime(0, 1)) << qint64(-1);
        QTest::newRow("Woche davor") << QDateTime(frist.addDays(-7), QTime(12, 0)) << qint64(7);
    }
    void tageNoch()
    {
        QFETCH(QDateTime, jetzt);
        QFETCH(qint64, tage);
        const auto e = ergo(R"({"frist_bis": "2025-03-30", "frist_tage": 99})");
        QCOMPARE(e.tageNoch(jetzt.date()), tage);
    }

    void tageNochOhneFrist()
    {
        QCOMPARE(ergo(R"({"frist_tage": "4"})").tageNoch(QDate(2025, 1, 1)), 4);
        QVERIFY(!ergo("{}").tageNoch(QDate(2025, 1, 1)));
    }

    void uebrigeFelder()
    {
        const auto e = ergo(R"({"schritt": "f2", "arzt": {"titel": "Dr.", "name": "Berg", "praxis": "P"},
            "fuer": {"name": " Mia "}, "frist_aktiv": "0",
            "dienstzeit": [{"wochentag": 1, "von": "09:00:00", "bis": "13:00"}, {"wochentag": 9, "von": "1", "bis": "2"}, 4],
            "termin": {"schritt": "t1", "datum": "2025-03-04", "wochentag": 5, "tageszeiten": ["abends"],
                       "begleitung": "telefon", "kalender_termin_id": 44},
            "vo_kopie": {"antwort": "vielleicht", "widerrufen_am": "2025-03-05T10:00:00Z"}})");
        QCOMPARE(ergoText(e.arzt), QStringLiteral("Dr. Berg"));
        QCOMPARE(ergoText(ergo(R"({"arzt": {"praxis": "P"}})").arzt), QStringLiteral("P"));
        QCOMPARE(ergoText(ergo(R"({"arzt": " Dr. Kuhn "})").arzt), QStringLiteral("Dr. Kuhn"));
        QCOMPARE(ergoText(e.fuerName), QStringLiteral("Mia"));
        QCOMPARE(ergoText(e.fristAktiv), QStringLiteral("nein"));
        QCOMPARE(e.dienstzeit.size(), 1);
        QCOMPARE(e.dienstzeit[0].von, QStringLiteral("09:00"));
        QCOMPARE(*e.termin->tag(), 2); // the date's Tuesday wins over the weekday sent
        QCOMPARE(e.termin->tageszeiten, QStringList({"abends"}));
        QCOMPARE(*e.termin->kalenderTerminId, 44);
        QVERIFY(!e.voKopie->antwort);
        QVERIFY(!e.voKopie->gilt());
        QVERIFY(!e.voKopie->widerrufen());
    }

    void leereAnfrage()
    {
        const ErgoAnfrage e;
        QCOMPARE(e.schritt, QStringLiteral("f1"));
        QVERIFY(e.praxen.isEmpty() && e.dienstzeit.isEmpty() && !e.termin && !e.zaehler);
    }

    void ausDerAufgabe()
    {
        const auto a = MitgliedAufgabe::ausJson(ergoJson(R"({"id": 5, "typ": "ergo_praxis", "status": "offen",
            "schritt": "f3b", "termin": {"schritt": "t1"}})"));
        QVERIFY(a && a->ergo);
        QCOMPARE(ergoText(a->ergoFrage()), QStringLiteral("t1"));
    }
};

QTEST_APPLESS_MAIN(TestErgoAnfrage)
#include "test_ergoanfrage.moc"
