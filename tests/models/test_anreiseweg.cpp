#include "models/termine/AnreiseWeg.h"
#include "utils/Fehler.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;

namespace {

Json awObjekt(const QByteArray& text)
{
    const auto j = json::parsen(text);
    if (!j)
        qFatal("test JSON does not parse: %s", text.constData());
    return *j;
}

QString awPunkte(const QList<GeoPunkt>& punkte)
{
    QStringList t;
    for (const GeoPunkt& p : punkte)
        t << QStringLiteral("%1/%2").arg(p.lat).arg(p.lon);
    return t.join(QLatin1Char(' '));
}

} // namespace

class TestAnreiseWeg : public QObject
{
    Q_OBJECT

private slots:
    // "-": no route; "Fehler": the parse throws; else the route's points (lat/lon).
    void weg_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("short point skipped") << QByteArray(R"({"art": "fuss", "punkte": [[13.4, 52.5], [13.41]]})") << "52.5/13.4";
        QTest::newRow("points of the segments") << QByteArray(R"({"art": "oepnv", "fahrt": {"abschnitte": [
            {"ab": "2025-03-04 08:15", "an": "2025-03-04 08:30", "punkte": [[1, 2], [3, 4]]},
            {"ab": "2025-03-04 08:35", "punkte": [[9, 9]]},
            {"ab": "2025-03-04 08:35", "an": "2025-03-04T08:50:00", "punkte": [[5, 6], [7, 8]]}]}})")
                                                << "2/1 4/3 6/5 8/7";
        QTest::newRow("own points win") << QByteArray(R"({"art": "oepnv", "punkte": [[1, 2]], "fahrt": {"abschnitte": [
            {"ab": "2025-03-04 08:15", "an": "2025-03-04 08:30", "punkte": [[3, 4]]}]}})")
                                        << "2/1";
        QTest::newRow("capital mode") << QByteArray(R"({"art": "Auto"})") << "-";
        QTest::newRow("no mode") << QByteArray(R"({"punkte": []})") << "-";
        QTest::newRow("not an object") << QByteArray(R"(["auto"])") << "-";
        QTest::newRow("metres as text") << QByteArray(R"({"art": "auto", "meter": "1200"})") << "Fehler";
        QTest::newRow("steps as object") << QByteArray(R"({"art": "auto", "schritte": {}})") << "Fehler";
        QTest::newRow("points as text") << QByteArray(R"({"art": "auto", "punkte": "1,2"})") << "Fehler";
        QTest::newRow("delay as text") << QByteArray(R"({"art": "oepnv", "fahrt": {"abschnitte": [
            {"ab": "2025-03-04 08:15", "an": "2025-03-04 08:30", "verspaetung": "2"}]}})")
                                       << "Fehler";
        QTest::newRow("stops as object") << QByteArray(R"({"art": "oepnv", "fahrt": {"abschnitte": [
            {"ab": "2025-03-04 08:15", "an": "2025-03-04 08:30", "halte": {}}]}})")
                                         << "Fehler";
        QTest::newRow("pick-up ignores the rest") << QByteArray(R"({"art": "auto", "abholung": true, "meter": "x", "punkte": [[1, 2]]})") << "";
    }

    void weg()
    {
        QFETCH(QByteArray, wert);
        QFETCH(QString, erwartet);
        QString ist;
        try {
            const std::optional<AnreiseWeg> w = AnreiseWeg::ausJson(awObjekt(wert));
            ist = w ? awPunkte(w->punkte) : QStringLiteral("-");
        } catch (const Fehler& f) {
            QVERIFY2(f.text().startsWith(QLatin1String("FormatException")), qPrintable(f.text()));
            ist = QStringLiteral("Fehler");
        }
        QCOMPARE(ist, erwartet);
    }

    void felder()
    {
        const auto w = AnreiseWeg::ausJson(awObjekt(R"({"art": "oepnv", "start": "standort", "abfahrt": "2025-03-04 08:15:00",
            "ankunft": "2025-03-04T09:00:00", "ankunft_soll": null, "zu_spaet": 1, "meter": 1200.5, "sekunden": 3600.9, "verkehr": true,
            "ziel": {"name": "  Praxis  ", "lat": 52.5, "lon": 13.4},
            "schritte": [{"text": "  "}, {"text": " Links ", "meter": 20, "zeichen": 3}, {"text": "Weiter"}],
            "fahrt": {"umstiege": 2, "abschnitte": [{"ab": "2025-03-04 08:15", "an": "2025-03-04 08:30", "art": "tram", "linie": " 4 ",
                "von": " Markt ", "von_gleis": " ", "minuten": 15, "von_punkt": "egal", "halte": [{"name": "A", "lat": "x"}]},
                {"ab": "2025-03-04 08:35", "an": "2025-03-04 08:50"}]}})"));
        QVERIFY(w);
        QCOMPARE(w->art, AnreiseArt::oepnv);
        QVERIFY(!w->abholung && w->vomStandort && !w->zuSpaet && w->verkehr);
        QCOMPARE(w->abfahrt, std::optional(QDateTime(QDate(2025, 3, 4), QTime(8, 15))));
        QCOMPARE(w->abfahrt->timeSpec(), Qt::LocalTime);
        QCOMPARE(w->ankunft, std::optional(QDateTime(QDate(2025, 3, 4), QTime(9, 0))));
        QCOMPARE(w->ankunftSoll, std::nullopt);
        QCOMPARE(w->meter, std::optional(1200.5));
        QCOMPARE(w->sekunden, std::optional(qint64(3600)));
        QCOMPARE(w->zielName, std::optional(QStringLiteral("Praxis")));
        QCOMPARE(w->ziel, std::optional(GeoPunkt{52.5, 13.4}));
        QCOMPARE(w->schritte.size(), 2);
        QCOMPARE(w->schritte[0].text, QStringLiteral("Links"));
        QCOMPARE(w->schritte[0].zeichen, 3);
        QCOMPARE(w->schritte[1].meter, 0.0);
        QCOMPARE(w->schritte[1].zeichen, 0);
        QCOMPARE(w->umstiege, 2);
        QCOMPARE(w->abschnitte.size(), 2);
        const AnreiseAbschnitt& a = w->abschnitte[0];
        QCOMPARE(a.art, QStringLiteral("tram"));
        QCOMPARE(a.linie, std::optional(QStringLiteral("4")));
        QCOMPARE(a.von, QStringLiteral(" Markt "));
        QCOMPARE(a.vonGleis, std::nullopt);
        QCOMPARE(a.minuten, 15);
        QCOMPARE(w->abschnitte[1].art, QStringLiteral("bus"));
        QVERIFY(!w->abschnitte[1].zuFuss());
        QCOMPARE(w->hier, std::nullopt);
    }

    void abholung()
    {
        const auto w = AnreiseWeg::ausJson(awObjekt(R"({"art": "auto", "abholung": true})"));
        QVERIFY(w);
        QVERIFY(w->abholung);
        QCOMPARE(w->art, AnreiseArt::auto_);
        QVERIFY(w->punkte.isEmpty() && w->schritte.isEmpty() && w->abschnitte.isEmpty());
        QVERIFY(!w->meter && !w->abfahrt && !w->ziel);
    }

    void start_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<bool>("mitHier");
        QTest::addColumn<QString>("start"); // "-": none
        QTest::newRow("from here, no points") << QByteArray(R"({"art": "fuss", "start": "standort"})") << true << "50/10";
        QTest::newRow("from here, with points") << QByteArray(R"({"art": "fuss", "start": "standort", "punkte": [[13.4, 52.5]]})") << true << "52.5/13.4";
        QTest::newRow("from home, no points") << QByteArray(R"({"art": "fuss", "start": "adresse"})") << true << "-";
        QTest::newRow("from here, no position") << QByteArray(R"({"art": "fuss", "start": "standort"})") << false << "-";
    }

    void start()
    {
        QFETCH(QByteArray, wert);
        QFETCH(bool, mitHier);
        QFETCH(QString, start);
        const AnreiseWeg roh = *AnreiseWeg::ausJson(awObjekt(wert));
        const AnreiseWeg w = roh.mitHier(mitHier ? std::optional(GeoPunkt{50, 10}) : std::nullopt);
        QCOMPARE(w.punkte, roh.punkte);
        QCOMPARE(w.vomStandort, roh.vomStandort);
        const std::optional<GeoPunkt> s = w.start();
        QCOMPARE(s ? awPunkte({*s}) : QStringLiteral("-"), start);
    }

    void art_data()
    {
        QTest::addColumn<QByteArray>("nummer");
        QTest::addColumn<QString>("art"); // "-": none
        QTest::newRow("1") << QByteArray("1") << "oepnv";
        QTest::newRow("2") << QByteArray("2") << "fuss";
        QTest::newRow("3.0") << QByteArray("3.0") << "auto";
        QTest::newRow("2.5") << QByteArray("2.5") << "-";
        QTest::newRow("text 2") << QByteArray(R"("2")") << "-";
        QTest::newRow("4") << QByteArray("4") << "-";
        QTest::newRow("null") << QByteArray("null") << "-";
    }

    void art()
    {
        QFETCH(QByteArray, nummer);
        QFETCH(QString, art);
        const Json n = awObjekt(nummer);
        const std::optional<AnreiseArt> a = AnreiseArt::ausNummer(n.is_null() ? nullptr : &n);
        QCOMPARE(a ? a->art() : QStringLiteral("-"), art);
        if (a) {
            QCOMPARE(AnreiseArt::ausWort(art), a);
            QCOMPARE(AnreiseArt::ausWort(art)->nummer(), a->nummer());
        }
        QCOMPARE(AnreiseArt::ausNummer(nullptr), std::nullopt);
        QCOMPARE(AnreiseArt::ausWort(QStringLiteral(" fuss")), std::nullopt);
    }

    void fehler_data()
    {
        QTest::addColumn<QByteArray>("grund");
        QTest::addColumn<AnreiseFehler>("fehler");
        QTest::newRow("start_unbekannt") << QByteArray(R"("start_unbekannt")") << AnreiseFehler::startUnbekannt;
        QTest::newRow("ziel_unbekannt") << QByteArray(R"("ziel_unbekannt")") << AnreiseFehler::zielUnbekannt;
        QTest::newRow("kein_weg") << QByteArray(R"("kein_weg")") << AnreiseFehler::keinWeg;
        QTest::newRow("fahrplan_aus") << QByteArray(R"("fahrplan_aus")") << AnreiseFehler::fahrplanAus;
        QTest::newRow("keine_fahrt") << QByteArray(R"("keine_fahrt")") << AnreiseFehler::keineFahrt;
        QTest::newRow("capitals") << QByteArray(R"("FAHRPLAN_AUS")") << AnreiseFehler::sonst;
        QTest::newRow("number 7") << QByteArray("7") << AnreiseFehler::sonst;
        QTest::newRow("null") << QByteArray("null") << AnreiseFehler::sonst;
    }

    void fehler()
    {
        QFETCH(QByteArray, grund);
        QFETCH(AnreiseFehler, fehler);
        const Json g = awObjekt(grund);
        QCOMPARE(anreiseFehler(&g), fehler);
    }

    void frage()
    {
        const auto f = AnreiseFrage::ausJson(awObjekt(R"({"offen": true, "nummer": 2.9, "weg_gesendet": true})"));
        QVERIFY(f && f->offen);
        QCOMPARE(f->nummer, std::optional(qint64(2)));
        QCOMPARE(AnreiseFrage::ausJson(awObjekt(R"({"offen": 1, "nummer": "2"})"))->nummer, std::nullopt);
        QVERIFY(!AnreiseFrage::ausJson(awObjekt(R"({"offen": 1})"))->offen);
        QVERIFY(!AnreiseFrage::ausJson(awObjekt("2")));
    }
};

QTEST_GUILESS_MAIN(TestAnreiseWeg)
#include "test_anreiseweg.moc"
