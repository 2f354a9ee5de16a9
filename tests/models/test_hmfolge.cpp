#include "models/anfrage/HmFolge.h"
#include "models/aufgaben/MitgliedAufgabe.h"

#include <QFloat16>
#include <QTest>
#include <QTimeZone>

using namespace norvana;

namespace {

Json hmJson(const QByteArray& text)
{
    const auto j = json::parsen(text);
    if (!j)
        qFatal("test JSON does not parse: %s", text.constData());
    return *j;
}

HmFolge hm(const QByteArray& text)
{
    return HmFolge::ausJson(hmJson(text));
}

QString hmText(const std::optional<QString>& t)
{
    return t.value_or(QStringLiteral("-"));
}
QString hmText(const std::optional<bool>& b)
{
    return b ? (*b ? QStringLiteral("ja") : QStringLiteral("nein")) : QStringLiteral("-");
}
QString hmText(const std::optional<qint64>& z)
{
    return z ? QString::number(*z) : QStringLiteral("-");
}

} // namespace

class TestHmFolge : public QObject
{
    Q_OBJECT

private slots:
    void frage_data()
    {
        QTest::addColumn<QByteArray>("objekt");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("schritt");
        QTest::addColumn<QString>("frage");
        QTest::addColumn<bool>("laeuft");
        QTest::newRow("ohne Status und Schritt") << QByteArray("{}") << "wartet"
                                                 << "f1"
                                                 << "f1" << true;
        QTest::newRow("wartet start") << QByteArray(R"({"status":"wartet","schritt":"start"})") << "wartet"
                                      << "start"
                                      << "f1" << true;
        QTest::newRow("wartet f3b") << QByteArray(R"({"status":"wartet","schritt":"f3b"})") << "wartet"
                                    << "f3b"
                                    << "f3b" << true;
        QTest::newRow("wartet f4") << QByteArray(R"({"status":"wartet","schritt":"f4"})") << "wartet"
                                   << "f4"
                                   << "-" << true;
        QTest::newRow("frage_rezept f5") << QByteArray(R"({"status":"frage_rezept","schritt":"x","frage":"f5"})")
                                         << "frage_rezept"
                                         << "x"
                                         << "f5" << true;
        QTest::newRow("frage_rezept ohne frage") << QByteArray(R"({"status":"frage_rezept"})") << "frage_rezept"
                                                 << "f1"
                                                 << "-" << true;
        QTest::newRow("vorstand") << QByteArray(R"({"status":"vorstand","schritt":"f1"})") << "vorstand"
                                  << "f1"
                                  << "-" << true;
        QTest::newRow("erledigt") << QByteArray(R"({"status":"erledigt"})") << "erledigt"
                                  << "f1"
                                  << "-" << false;
        QTest::newRow("selbst") << QByteArray(R"({"status":" selbst "})") << "selbst"
                                << "f1"
                                << "-" << false;
    }
    void frage()
    {
        QFETCH(QByteArray, objekt);
        const HmFolge h = hm(objekt);
        QTEST(h.status, "status");
        QTEST(h.schritt, "schritt");
        QTEST(hmText(h.frage()), "frage");
        QTEST(h.laeuft(), "laeuft");
    }

    void rest_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<QString>("rest");
        QTest::newRow("negativ") << QByteArray("-3") << "0";
        QTest::newRow("Text") << QByteArray(R"("7")") << "7";
        QTest::newRow("Bruch") << QByteArray("6.6") << "7";
        QTest::newRow("kein Wert") << QByteArray("null") << "-";
        QTest::newRow("Wort") << QByteArray(R"("viele")") << "-";
    }
    void rest()
    {
        QFETCH(QByteArray, wert);
        const HmFolge h = hm(R"({"verordnung":{"rest":)" + wert + "}}");
        QTEST(hmText(h.verordnung.rest), "rest");
    }

    void bereichUndAuswahl()
    {
        const HmFolge h = hm(R"({"bereich":"Krankengymnastik","bereich_kurz":"Physio","fuer":"Mia",
            "arzt":"Dr. Weiß","antworten":{"termin":"Ja","begleitung":0,
            "begleitung_art":["weg"," dolmetschen ","weg","taxi"],"tageszeiten":"abends"}})");
        QCOMPARE(hmText(h.bereich), QStringLiteral("Krankengymnastik"));
        QVERIFY(!h.bereichKurz);
        QVERIFY(!h.fuerName);
        QVERIFY(!h.arztName);
        QCOMPARE(hmText(h.antwortTermin), QStringLiteral("-"));
        QCOMPARE(hmText(h.antwortBegleitung), QStringLiteral("nein"));
        QCOMPARE(h.begleitungArt, QStringList({"dolmetschen", "weg"}));
        QVERIFY(h.tageszeiten.isEmpty());
        const HmFolge k =
            hm(R"({"bereich_kurz":"logo","fuer":{"name":"Mia"},"arzt":{"name":"Dr. Weiß","adresse":"Str. 1"}})");
        QCOMPARE(hmText(k.bereichKurz), QStringLiteral("logo"));
        QCOMPARE(hmText(k.fuerName), QStringLiteral("Mia"));
        QCOMPARE(hmText(k.arztAdresse), QStringLiteral("Str. 1"));
    }

    void termin()
    {
        const HmFolge abgesagt = hm(R"({"termin":{"datum":"2026-03-02","uhrzeit":"09:15:00","status":"abgesagt"}})");
        QVERIFY(!abgesagt.termin);
        const HmFolge h = hm(R"({"termin":{"datum":"2026-03-02","uhrzeit":"09:15:00","dauer":30}})");
        QVERIFY(h.termin);
        QCOMPARE(h.termin->datum, QDate(2026, 3, 2));
        QCOMPARE(hmText(h.termin->uhrzeit), QStringLiteral("09:15"));
        QVERIFY(!h.termin->begleitung);
        QVERIFY(h.termin->begleitungArt.isEmpty());
        QVERIFY(!hm(R"({"termin":{"uhrzeit":"09:15"}})").termin);
    }

    void zeiten()
    {
        const HmFolge h = hm(R"({"angelegt_am":"2026-03-02 08:30:00","beantwortet_am":"2026-03-02T08:30:00+02:00",
            "beendet_am":"2026-03-02","rezept":{"am":"2026-03-03 10:00:00","kanal":"app"}})");
        QCOMPARE(h.angelegtAm->toUTC(), QDateTime(QDate(2026, 3, 2), QTime(8, 30), QTimeZone::utc()));
        QCOMPARE(h.beantwortetAm->toUTC(), QDateTime(QDate(2026, 3, 2), QTime(6, 30), QTimeZone::utc()));
        QCOMPARE(*h.beendetAm, QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
        QCOMPARE(hmText(h.rezeptKanal), QStringLiteral("app"));
        QVERIFY(h.rezeptAm);
    }

    void ergebnis()
    {
        QVERIFY(!hm(R"({"ergebnis":{"alt":3}})").ergebnis);
        QVERIFY(!hm(R"({"ergebnis":{"art":"fortsetzung","alt":10}})").ergebnis->mitZahlen());
        QVERIFY(hm(R"({"ergebnis":{"art":"fortsetzung","alt":10,"neu":"1"}})").ergebnis->mitZahlen());
        QVERIFY(!hm(R"({"ergebnis":{"art":"von_hand","alt":10,"neu":1}})").ergebnis->mitZahlen());
    }

    void dienstzeit()
    {
        QVERIFY(hm(R"({"dienstzeit":[{"wochentag":9,"von":"09:00","bis":"12:00"},"Montag"]})").dienstzeit.isEmpty());
        QVERIFY(hm(R"({"dienstzeit":"Mo-Fr"})").dienstzeit.isEmpty());
        const HmFolge h = hm(R"({"dienstzeit":[{"wochentag":1,"von":"09:00:00","bis":"15:00:00"}]})");
        QCOMPARE(h.dienstzeit.size(), 1);
        QCOMPARE(h.dienstzeit[0].von, QStringLiteral("09:00"));
    }

    void aufgabe()
    {
        const auto a = MitgliedAufgabe::ausHm(hmJson(R"({"id":4,"status":"frage_rezept","frage":"f4"})"));
        QVERIFY(a && a->istHm());
        QVERIFY(a->hmFrageOffen());
        QVERIFY(a->hmLaeuft());
        const auto fertig = MitgliedAufgabe::ausHm(hmJson(R"({"id":5,"typ":"hm_folge","status":"kein_rezept"})"));
        QVERIFY(!fertig->hmFrageOffen());
        QVERIFY(!fertig->hmLaeuft());
        QVERIFY(!MitgliedAufgabe::ausHm(hmJson(R"({"id":6,"typ":"ergo_praxis"})")));
        QVERIFY(!HmFolge::leer().frage());
    }
};

QTEST_GUILESS_MAIN(TestHmFolge)
#include "test_hmfolge.moc"
