#include "models/account/BeitragStand.h"
#include "utils/TypFehler.h"

#include <QTest>

using namespace norvana;

namespace {

BeitragStand standAus(const QByteArray& felder)
{
    const std::optional<Json> j =
        json::parsen(QByteArray(R"({"success":true,"verfuegbar":true)") + (felder.isEmpty() ? "" : ",") + felder + "}");
    const std::optional<BeitragStand> s = BeitragStand::ausJson(*j);
    if (!s)
        qFatal("no fee state");
    return *s;
}

} // namespace

class TestBeitragStand : public QObject
{
    Q_OBJECT
private slots:
    void nurErfolg()
    {
        const BeitragStand s = standAus({});
        QCOMPARE(s, BeitragStand{});
        QCOMPARE(s.beitragProMonat, 25.0);
        QCOMPARE(s.zahlungstag, 1);
        QVERIFY(!s.offen());
        QVERIFY(!s.zahlung);
        QVERIFY(s.erinnerungen.isEmpty());
    }

    void ohneFreigabe_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::newRow("not available") << QByteArray(R"({"success":true,"verfuegbar":false})");
        QTest::newRow("success as 1") << QByteArray(R"({"success":1,"verfuegbar":true})");
        QTest::newRow("failure") << QByteArray(R"({"success":false,"verfuegbar":true})");
    }
    void ohneFreigabe()
    {
        QFETCH(QByteArray, antwort);
        QVERIFY(!BeitragStand::ausJson(*json::parsen(antwort)));
    }

    void zahlen_data()
    {
        QTest::addColumn<QByteArray>("felder");
        QTest::addColumn<double>("offenBetrag");
        QTest::addColumn<int>("zahlungstag");
        QTest::newRow("text 12.5, text 15") << QByteArray(R"("offen_betrag":"12.5","zahlungstag":"15")") << 12.5 << 15;
        QTest::newRow("comma, 31") << QByteArray(R"("offen_betrag":"12,5","zahlungstag":31)") << 0.0 << 28;
        QTest::newRow("0") << QByteArray(R"("zahlungstag":0)") << 0.0 << 1;
        QTest::newRow("14.9") << QByteArray(R"("zahlungstag":14.9)") << 0.0 << 14;
        QTest::newRow("negative") << QByteArray(R"("zahlungstag":-3)") << 0.0 << 1;
    }
    void zahlen()
    {
        QFETCH(QByteArray, felder);
        QFETCH(double, offenBetrag);
        QFETCH(int, zahlungstag);
        const BeitragStand s = standAus(felder);
        QCOMPARE(s.offenBetrag, offenBetrag);
        QCOMPARE(s.zahlungstag, zahlungstag);
    }

    void monate()
    {
        const BeitragStand s = standAus(R"("offen_monate":["2025-01","2025-13","2025-1",202502,"2025-02"])");
        QCOMPARE(s.offenMonate, (QList<BeitragMonat>{{2025, 1}, {2025, 2}}));
    }

    void keineListe_data()
    {
        QTest::addColumn<QByteArray>("felder");
        QTest::newRow("months") << QByteArray(R"("offen_monate":"2025-01")");
        QTest::newRow("reminders") << QByteArray(R"("erinnerungen":{})");
        QTest::newRow("channels") << QByteArray(R"("erinnerungen":[{"sendetag":"2025-03-01","wege":"sms"}])");
        QTest::newRow("messages") << QByteArray(R"("erinnerung_nachrichten":5)");
    }
    void keineListe()
    {
        QFETCH(QByteArray, felder);
        const Json j = *json::parsen(QByteArray(R"({"success":true,"verfuegbar":true,)") + felder + "}");
        QVERIFY_THROWS_EXCEPTION(TypFehler, BeitragStand::ausJson(j));
    }

    void zahlung()
    {
        const BeitragStand s = standAus(R"("zahlung":{"empfaenger":"Verein","iban":" DE12 3456 7890 ","bic":null,)"
                                        R"("verwendungszweck":12345})");
        QVERIFY(s.zahlung);
        QCOMPARE(s.zahlung->iban, QStringLiteral("DE12 3456 7890"));
        QCOMPARE(s.zahlung->ibanOhneLeerzeichen(), QStringLiteral("DE1234567890"));
        QCOMPARE(s.zahlung->bic, QString());
        QCOMPARE(s.zahlung->verwendungszweck, QStringLiteral("12345"));
        QVERIFY(!standAus(R"("zahlung":{"empfaenger":"Verein","iban":"   "})").zahlung);
    }

    void erinnerungen()
    {
        const BeitragStand s =
            standAus(R"("erinnerungen":[{"sendetag":"2025-03-01T09:30:00","stufe":2.7,"wege":["sms","mail"]},)"
                     R"({"sendetag":"kaputt","stufe":1},7,{"sendetag":"2025-03-14","stufe":"x"}])");
        QCOMPARE(s.erinnerungen.size(), 2);
        QCOMPARE(s.erinnerungen[0].sendetag, QDateTime(QDate(2025, 3, 1), QTime(9, 30)));
        QCOMPARE(s.erinnerungen[0].stufe, 2);
        QCOMPARE(s.erinnerungen[0].wege, (QStringList{QStringLiteral("sms"), QStringLiteral("mail")}));
        QCOMPARE(s.erinnerungen[1].sendetag.date(), QDate(2025, 3, 14));
        QCOMPARE(s.erinnerungen[1].stufe, 0);
    }

    void offen_data()
    {
        QTest::addColumn<QByteArray>("felder");
        QTest::addColumn<bool>("offen");
        QTest::newRow("open") << QByteArray(R"("offen_betrag":25,"offen_monate":["2025-01"])") << true;
        QTest::newRow("0.004") << QByteArray(R"("offen_betrag":0.004,"offen_monate":["2025-01"])") << false;
        QTest::newRow("no months") << QByteArray(R"("offen_betrag":50.0)") << false;
    }
    void offen()
    {
        QFETCH(QByteArray, felder);
        QFETCH(bool, offen);
        QCOMPARE(standAus(felder).offen(), offen);
    }

    void befreitBisTag_data()
    {
        QTest::addColumn<QByteArray>("felder");
        QTest::addColumn<QDate>("tag");
        QTest::newRow("February") << QByteArray(R"("monat_jetzt":"befreit","befreit_bis":"2025-02")")
                                  << QDate(2025, 2, 28);
        QTest::newRow("December") << QByteArray(R"("monat_jetzt":"befreit","befreit_bis":"2024-12")")
                                  << QDate(2024, 12, 31);
        QTest::newRow("unlimited") << QByteArray(R"("monat_jetzt":"befreit","befreit_bis":"2025-02",)"
                                                 R"("befreit_unbefristet":true)")
                                   << QDate(2026, 12, 31);
        QTest::newRow("checking") << QByteArray(R"("monat_jetzt":"pruefen","befreit_bis":"2025-02")") << QDate();
    }
    void befreitBisTag()
    {
        QFETCH(QByteArray, felder);
        QFETCH(QDate, tag);
        const BeitragStand s = standAus(felder);
        QCOMPARE(s.befreitBisTag(QDateTime(QDate(2026, 6, 3), QTime(8, 0))).value_or(QDate()), tag);
    }

    void monatJetzt()
    {
        const BeitragStand s = standAus(R"("monat_jetzt":"irgendwas")");
        QVERIFY(!s.monatJetzt);
        QVERIFY(!s.geprueftJetzt());
        QVERIFY(!s.befreitJetzt());
        QVERIFY(standAus(R"("monat_jetzt":"pruefen")").geprueftJetzt());
    }
};

QTEST_MAIN(TestBeitragStand)
#include "test_beitragstand.moc"
