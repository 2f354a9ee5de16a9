#include "models/aufgaben/AufgabeWerte.h"

#include <QTest>
#include <ctime>

using namespace norvana;

namespace {

Json wert(const char* text) { return *json::parsen(QByteArray(text)); }

QString oderKeins(const std::optional<QString>& t) { return t.value_or(QStringLiteral("-")); }

QString oderKeins(const std::optional<qint64>& g) { return g ? QString::number(*g) : QStringLiteral("-"); }

QString oderKeins(const std::optional<double>& z) { return z ? QString::number(*z) : QStringLiteral("-"); }

QDate tag(const char* iso) { return QDate::fromString(QLatin1String(iso), Qt::ISODate); }

} // namespace

class TestAufgabeWerte : public QObject
{
    Q_OBJECT

private slots:
    // Server times are UTC and shown in local time: pin the zone.
    void initTestCase()
    {
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }

    void leser_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ganz");
        QTest::addColumn<bool>("wahr");
        QTest::addColumn<QString>("zahl");
        auto zeile = [](const char* name, const char* w, const char* t, const char* g, bool wa, const char* z) {
            QTest::newRow(name) << QByteArray(w) << QString::fromUtf8(t) << QString::fromUtf8(g) << wa
                                << QString::fromUtf8(z);
        };
        zeile("none", "null", "-", "-", false, "-");
        zeile("true", "true", "true", "-", true, "-");
        zeile("false", "false", "false", "-", false, "-");
        zeile("integer 7", "7", "7", "7", false, "7");
        zeile("integer 1", "1", "1", "1", true, "1");
        zeile("1.0", "1.0", "1.0", "1", true, "1");
        zeile("integer 2", "2", "2", "2", false, "2");
        zeile("2.5 rounds up", "2.5", "2.5", "3", false, "2.5");
        zeile("-2.5 rounds away from zero", "-2.5", "-2.5", "-3", false, "-2.5");
        zeile("17.4 rounds down", "17.4", "17.4", "17", false, "17.4");
        zeile("text 42 with blanks", "\" 42 \"", "42", "42", false, "42");
        zeile("text -5", "\"-5\"", "-5", "-5", false, "-5");
        zeile("text 4.2", "\"4.2\"", "4.2", "-", false, "4.2");
        zeile("text 1", "\"1\"", "1", "1", true, "1");
        zeile("text true", "\"true\"", "true", "-", true, "-");
        zeile("text TRUE", "\"TRUE\"", "TRUE", "-", false, "-");
        zeile("text yes", "\"yes\"", "yes", "-", false, "-");
        zeile("text ja", "\"ja\"", "ja", "-", false, "-");
        zeile("text with blanks", "\"  Bäckerei Huber \\n\"", "Bäckerei Huber", "-", false, "-");
        zeile("empty text", "\"\"", "-", "-", false, "-");
        zeile("text of blanks", "\"   \"", "-", "-", false, "-");
        zeile("list", "[1]", "[1]", "-", false, "-");
    }
    void leser()
    {
        QFETCH(QByteArray, wert);
        QFETCH(QString, text);
        QFETCH(QString, ganz);
        QFETCH(bool, wahr);
        QFETCH(QString, zahl);
        const Json w = *json::parsen(wert);
        QCOMPARE(oderKeins(_text(w)), text);
        QCOMPARE(oderKeins(_ganz(w)), ganz);
        QCOMPARE(_wahr(w), wahr);
        QCOMPARE(oderKeins(_zahl(w)), zahl);
    }

    void schluessel()
    {
        const Json m = wert(R"({"a":" x ","n":null})");
        QCOMPARE(_text(m, "a"), std::optional<QString>(QStringLiteral("x")));
        QVERIFY(!_text(m, "n"));
        QVERIFY(!_text(m, "fehlt"));
        QVERIFY(!_ganz(wert("[1]"), "a"));
        QVERIFY(!_wahr(m, "fehlt"));
    }

    void punkt_data()
    {
        QTest::addColumn<QByteArray>("map");
        QTest::addColumn<QString>("punkt");
        QTest::newRow("both 0") << QByteArray(R"({"lat":0,"lon":0})") << "-";
        QTest::newRow("both 0 as texts") << QByteArray(R"({"lat":"0","lon":"0.0"})") << "-";
        QTest::newRow("lat 0 only") << QByteArray(R"({"lat":0,"lon":10.5})") << "0,10.5";
        QTest::newRow("texts") << QByteArray(R"({"lat":" 48.137 ","lon":"11.575"})") << "48.137,11.575";
        QTest::newRow("lon missing") << QByteArray(R"({"lat":48.1})") << "-";
        QTest::newRow("lon not a number") << QByteArray(R"({"lat":48.1,"lon":"Ost"})") << "-";
        QTest::newRow("no map") << QByteArray("[48.1,11.5]") << "-";
    }
    void punkt()
    {
        QFETCH(QByteArray, map);
        QFETCH(QString, punkt);
        const auto p = _punkt(*json::parsen(map));
        QCOMPARE(p ? QStringLiteral("%1,%2").arg(p->lat).arg(p->lon) : QStringLiteral("-"), punkt);
    }

    void datum_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<QDate>("datum");
        QTest::newRow("zone is not applied") << QByteArray(R"("2025-03-07T23:30:00Z")") << QDate(2025, 3, 7);
        QTest::newRow("date") << QByteArray(R"("2025-03-07")") << QDate(2025, 3, 7);
        QTest::newRow("with a blank and time") << QByteArray(R"(" 2025-12-31 08:00:00")") << QDate(2025, 12, 31);
        QTest::newRow("short form") << QByteArray(R"("2025-3-7")") << QDate();
        QTest::newRow("no such day") << QByteArray(R"("2025-02-30")") << QDate();
        QTest::newRow("German form") << QByteArray(R"("07.03.2025")") << QDate();
        QTest::newRow("number") << QByteArray("20250307") << QDate();
        QTest::newRow("none") << QByteArray("null") << QDate();
    }
    void datum()
    {
        QFETCH(QByteArray, wert);
        QFETCH(QDate, datum);
        QCOMPARE(aufgabeDatum(*json::parsen(wert)).value_or(QDate()), datum);
    }

    void zeit_data()
    {
        QTest::addColumn<QByteArray>("wert");
        // The instant in UTC, and in local time; empty for none.
        QTest::addColumn<QString>("utc");
        QTest::addColumn<QString>("lokal");
        auto zeile = [](const char* name, const char* w, const char* u, const char* l) {
            QTest::newRow(name) << QByteArray(w) << QString::fromLatin1(u) << QString::fromLatin1(l);
        };
        zeile("server time is UTC", R"("2025-03-07 08:15:00")", "2025-03-07 08:15:00.000", "2025-03-07 09:15:00.000");
        zeile("summer time", R"("2025-07-01 12:00:00")", "2025-07-01 12:00:00.000", "2025-07-01 14:00:00.000");
        zeile("Z", R"("2025-03-07T08:15:00Z")", "2025-03-07 08:15:00.000", "2025-03-07 09:15:00.000");
        zeile("offset with colon", R"("2025-03-07T08:15:00+01:00")", "2025-03-07 07:15:00.000",
              "2025-03-07 08:15:00.000");
        zeile("offset without colon", R"("2025-03-07T08:15:00-0230")", "2025-03-07 10:45:00.000",
              "2025-03-07 11:45:00.000");
        zeile("offset of hours alone", R"("2025-03-07T08:15:00+01")", "", "");
        zeile("fraction", R"("2025-03-07T08:15:00.25Z")", "2025-03-07 08:15:00.250", "2025-03-07 09:15:00.250");
        zeile("minutes only", R"("2025-03-07 08:15")", "2025-03-07 08:15:00.000", "2025-03-07 09:15:00.000");
        zeile("bare date is local midnight", R"("2025-03-07")", "2025-03-06 23:00:00.000",
              "2025-03-07 00:00:00.000");
        zeile("no such hour", R"("2025-03-07 25:00:00")", "", "");
        zeile("not a time", R"("gestern")", "", "");
        zeile("none", "null", "", "");
    }
    void zeit()
    {
        QFETCH(QByteArray, wert);
        QFETCH(QString, utc);
        QFETCH(QString, lokal);
        const auto z = aufgabeZeit(*json::parsen(wert));
        QCOMPARE(z.has_value(), !utc.isEmpty());
        if (!z)
            return;
        const QString form = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
        QCOMPARE(z->toUTC().toString(form), utc);
        QCOMPARE(z->timeSpec(), Qt::LocalTime);
        QCOMPARE(z->toString(form), lokal);
    }

    void ostern_data()
    {
        QTest::addColumn<int>("jahr");
        QTest::addColumn<QDate>("sonntag");
        QTest::newRow("2024") << 2024 << QDate(2024, 3, 31);
        QTest::newRow("2025") << 2025 << QDate(2025, 4, 20);
        QTest::newRow("2019, late") << 2019 << QDate(2019, 4, 21);
        QTest::newRow("2038, latest") << 2038 << QDate(2038, 4, 25);
        QTest::newRow("2285, earliest") << 2285 << QDate(2285, 3, 22);
        QTest::newRow("1700") << 1700 << QDate(1700, 4, 11);
    }
    void ostern()
    {
        QFETCH(int, jahr);
        QFETCH(QDate, sonntag);
        QCOMPARE(ostersonntag(jahr), sonntag);
    }

    void feiertag_data()
    {
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<bool>("frei");
        auto zeile = [](const char* iso, bool frei) { QTest::newRow(iso) << tag(iso) << frei; };
        for (const char* fest : {"2025-01-01", "2025-01-06", "2025-05-01", "2025-08-15", "2025-10-03", "2025-11-01",
                                 "2025-12-25", "2025-12-26"})
            zeile(fest, true);
        zeile("2025-04-18", true); // Good Friday
        zeile("2025-04-20", false); // Easter Sunday is no entry of its own
        zeile("2025-04-21", true);
        zeile("2025-05-29", true); // Ascension
        zeile("2025-06-08", false); // Whit Sunday
        zeile("2025-06-09", true);
        zeile("2025-06-19", true); // Corpus Christi
        zeile("2024-03-29", true);
        zeile("2024-05-30", true);
        zeile("2025-12-24", false);
        zeile("2025-12-31", false);
        zeile("2025-04-17", false);
    }
    void feiertag()
    {
        QFETCH(QDate, tag);
        QFETCH(bool, frei);
        QCOMPARE(feiertagBayern(tag), frei);
    }

    void werktag_data()
    {
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QDate>("werktag");
        auto zeile = [](const char* name, const char* von, const char* bis) {
            QTest::newRow(name) << tag(von) << tag(bis);
        };
        zeile("Thursday before Easter", "2025-04-17", "2025-04-17");
        zeile("Good Friday to Tuesday", "2025-04-18", "2025-04-22");
        zeile("Saturday to Monday", "2025-05-31", "2025-06-02");
        zeile("Christmas Eve on a Wednesday", "2025-12-24", "2025-12-24");
        zeile("Christmas to the Monday after", "2025-12-25", "2025-12-29");
        zeile("New Year's Eve to itself", "2026-12-31", "2026-12-31");
        zeile("over the year's end", "2022-12-31", "2023-01-02");
    }
    void werktag()
    {
        QFETCH(QDate, tag);
        QFETCH(QDate, werktag);
        QCOMPARE(aufgabeTagFuer(tag), werktag);
    }
};

QTEST_GUILESS_MAIN(TestAufgabeWerte)
#include "test_aufgabewerte.moc"
