#include "models/tickets/AnliegenKette.h"
#include "models/tickets/AnliegenWerte.h"

#include <QTest>

using namespace norvana;

namespace {

Json liesAnliegenkette(const QByteArray& text)
{
    return json::parsen(text).value_or(Json());
}

} // namespace

class TestAnliegenKette : public QObject
{
    Q_OBJECT
private slots:
    void zahl_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<qint64>("zahl");
        QTest::newRow("ganz") << QByteArray("3") << qint64(3);
        QTest::newRow("2.5") << QByteArray("2.5") << qint64(3);
        QTest::newRow("-2.5") << QByteArray("-2.5") << qint64(-3);
        QTest::newRow("2.4") << QByteArray("2.4") << qint64(2);
        QTest::newRow("Text 2") << QByteArray("\" 2 \"") << qint64(2);
        QTest::newRow("Text 2.5") << QByteArray("\"2.5\"") << qint64(3);
        QTest::newRow("Text kaputt") << QByteArray("\"zwei\"") << qint64(0);
        QTest::newRow("true") << QByteArray("true") << qint64(0);
        QTest::newRow("null") << QByteArray("null") << qint64(0);
    }
    void zahl()
    {
        QFETCH(QByteArray, wert);
        QFETCH(qint64, zahl);
        QCOMPARE(anliegen::zahl(liesAnliegenkette(wert)), zahl);
    }

    void zeit_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<QDateTime>("zeit");
        QTest::newRow("Datum") << QByteArray("\"2026-03-02\"") << QDateTime(QDate(2026, 3, 2), QTime(0, 0));
        QTest::newRow("mit Blank") << QByteArray("\" 2026-03-02 09:30 \"") << QDateTime(QDate(2026, 3, 2), QTime(9, 30));
        QTest::newRow("Sekunden und Bruch") << QByteArray("\"2026-03-02T09:30:15.25\"")
                                            << QDateTime(QDate(2026, 3, 2), QTime(9, 30, 15, 250));
        QTest::newRow("Z") << QByteArray("\"2026-03-02T09:30:00Z\"") << QDateTime(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC);
        QTest::newRow("Versatz") << QByteArray("\"2026-03-02T10:30:00+01:00\"")
                                 << QDateTime(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC);
        QTest::newRow("kein Datum") << QByteArray("\"morgen\"") << QDateTime();
        QTest::newRow("Monat 13") << QByteArray("\"2026-13-02\"") << QDateTime();
        QTest::newRow("Zahl") << QByteArray("1700000000") << QDateTime();
        QTest::newRow("null") << QByteArray("null") << QDateTime();
    }
    void zeit()
    {
        QFETCH(QByteArray, wert);
        QFETCH(QDateTime, zeit);
        const std::optional<QDateTime> z = anliegen::zeit(liesAnliegenkette(wert));
        QCOMPARE(z.has_value(), zeit.isValid());
        if (z) {
            QCOMPARE(*z, zeit);
            QCOMPARE(z->timeSpec(), zeit.timeSpec());
        }
    }

    void jaNein_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<bool>("ja");
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("Text 1") << QByteArray("\"1\"") << true;
        QTest::newRow("Text true") << QByteArray("\"true\"") << true;
        QTest::newRow("Text ja") << QByteArray("\"ja\"") << false;
        QTest::newRow("2") << QByteArray("2") << false;
        QTest::newRow("null") << QByteArray("null") << false;
    }
    void jaNein()
    {
        QFETCH(QByteArray, wert);
        QFETCH(bool, ja);
        QCOMPARE(anliegen::jaNein(liesAnliegenkette(wert)), ja);
    }

    void farbe_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<quint32>("farbe");
        QTest::newRow("#1e88e5") << QByteArray("\"#1e88e5\"") << 0xFF1E88E5u;
        QTest::newRow("1E88E5") << QByteArray("\" 1E88E5 \"") << 0xFF1E88E5u;
        QTest::newRow("#FFF") << QByteArray("\"#FFF\"") << 0xFF9E9E9Eu;
        QTest::newRow("blue") << QByteArray("\"blue\"") << 0xFF9E9E9Eu;
        QTest::newRow("keine Hexziffern") << QByteArray("\"#12345g\"") << 0xFF9E9E9Eu;
        QTest::newRow("acht Stellen") << QByteArray("\"#801e88e5\"") << 0xFF9E9E9Eu;
        QTest::newRow("fehlt") << QByteArray("null") << 0xFF9E9E9Eu;
    }
    void farbe()
    {
        QFETCH(QByteArray, wert);
        QFETCH(quint32, farbe);
        QCOMPARE(quint32(anliegenFarbe(liesAnliegenkette(wert))), farbe);
    }

    void fenster_data()
    {
        QTest::addColumn<QByteArray>("wert");
        // "tag von bis", empty when the window is dropped
        QTest::addColumn<QString>("fenster");
        QTest::newRow("Sekunden fallen weg") << QByteArray(R"({"wochentag":1,"von":"08:30:00","bis":"12:00"})")
                                             << "1 08:30 12:00";
        QTest::newRow("8:30 bleibt") << QByteArray(R"({"wochentag":"2","von":"8:30","bis":"12:00"})") << "2 8:30 12:00";
        QTest::newRow("Tag 0") << QByteArray(R"({"wochentag":0,"von":"08:00","bis":"12:00"})") << "";
        QTest::newRow("Tag 8") << QByteArray(R"({"wochentag":8,"von":"08:00","bis":"12:00"})") << "";
        QTest::newRow("ohne bis") << QByteArray(R"({"wochentag":3,"von":"08:00"})") << "";
        QTest::newRow("bis null als Text") << QByteArray(R"({"wochentag":3,"von":"08:00","bis":"null"})") << "";
    }
    void fenster()
    {
        QFETCH(QByteArray, wert);
        QFETCH(QString, fenster);
        const std::optional<Dienstfenster> f = Dienstfenster::ausJson(liesAnliegenkette(wert));
        QCOMPARE(f ? QStringLiteral("%1 %2 %3").arg(f->wochentag).arg(f->von, f->bis) : QString(), fenster);
    }

    void kette()
    {
        const AnliegenKette k = AnliegenKette::ausJson(liesAnliegenkette(
            R"({"success":true,"category_id":"3","jetzt":2,"wer_jetzt":"mitglied","naechstes_fenster":"2026-03-03T09:00:00",)"
            R"("schritte":[{"nr":3,"schluessel":"c","wer":"stelle"},{"nr":1,"schluessel":"a","erreicht":1,"farbe":"#43a047",)"
            R"("erreicht_am":"2026-02-20 10:00:00","zeit_bekannt":"true"},{"nr":"2","schluessel":"b","erreicht":true},)"
            R"({"nr":0,"schluessel":"null"},{"nr":4},{"nr":4.6,"schluessel":" "},"kein Objekt"],)"
            R"("dienstzeit":[{"wochentag":5,"von":"09:00","bis":"13:00"},{"wochentag":9,"von":"09:00","bis":"13:00"},)"
            R"({"wochentag":1,"von":"09:00","bis":"16:00","nur_mit_begleitung":1}]})"));
        QCOMPARE(k.kategorieId, 3);
        QCOMPARE(k.schritte.size(), size_t(3));
        QCOMPARE(k.schritte[0].nr, 1);
        QCOMPARE(k.schritte[1].nr, 2);
        QCOMPARE(k.schritte[2].nr, 3);
        QCOMPARE(k.schritte[0].farbe, QRgb(0xFF43A047));
        QVERIFY(k.schritte[0].zeitBekannt);
        QCOMPARE(k.schritte[0].erreichtAm, std::optional<QDateTime>(QDateTime(QDate(2026, 2, 20), QTime(10, 0))));
        QCOMPARE(k.schritte[2].wer, AnliegenWer::stelle);
        QCOMPARE(k.voll(), 2);
        QCOMPARE(k.jetztSchritt()->schluessel, QString("b"));
        QCOMPARE(k.werJetzt, AnliegenWer::mitglied);
        QVERIFY(!k.fertig());
        QCOMPARE(k.dienstzeit.size(), size_t(2));
        QCOMPARE(k.dienstzeit[0].wochentag, 5);
        QVERIFY(k.dienstzeit[1].nurMitBegleitung);
        QCOMPARE(k.naechstesFenster, std::optional<QDateTime>(QDateTime(QDate(2026, 3, 3), QTime(9, 0))));
    }

    void jetzt_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<bool>("fertig");
        QTest::addColumn<bool>("schritt");
        const QByteArray schritte = R"("schritte":[{"nr":1,"schluessel":"a"},{"nr":2,"schluessel":"b"}])";
        QTest::newRow("jetzt 0 mit Schritten") << QByteArray("{\"jetzt\":0," + schritte + "}") << true << false;
        QTest::newRow("jetzt ohne Schritt") << QByteArray("{\"jetzt\":7," + schritte + "}") << false << false;
        QTest::newRow("ohne Schritte") << QByteArray(R"({"jetzt":0,"schritte":[]})") << false << false;
        QTest::newRow("Schritte kein Array") << QByteArray(R"({"schritte":{"nr":1}})") << false << false;
    }
    void jetzt()
    {
        QFETCH(QByteArray, wert);
        QFETCH(bool, fertig);
        QFETCH(bool, schritt);
        const AnliegenKette k = AnliegenKette::ausJson(liesAnliegenkette(wert));
        QCOMPARE(k.fertig(), fertig);
        QCOMPARE(k.jetztSchritt().has_value(), schritt);
    }

    void wer_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<int>("wer");
        QTest::newRow("wir") << QByteArray("\"wir\"") << int(AnliegenWer::wir);
        QTest::newRow("fertig") << QByteArray("\"fertig\"") << int(AnliegenWer::fertig);
        QTest::newRow("mit Blank") << QByteArray("\" wir\"") << int(AnliegenWer::unbekannt);
        QTest::newRow("groß") << QByteArray("\"Mitglied\"") << int(AnliegenWer::unbekannt);
        QTest::newRow("fehlt") << QByteArray("null") << int(AnliegenWer::unbekannt);
    }
    void wer()
    {
        QFETCH(QByteArray, wert);
        QFETCH(int, wer);
        QCOMPARE(int(anliegenWerVon(liesAnliegenkette(wert))), wer);
    }
};

QTEST_GUILESS_MAIN(TestAnliegenKette)
#include "test_anliegenkette.moc"
