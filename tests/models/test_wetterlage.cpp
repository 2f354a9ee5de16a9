#include "models/account/BeitragStand.h"
#include "models/account/BenachrichtigungStand.h"
#include "models/termine/WetterAntwort.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;

namespace {

Json lesen(const char* text)
{
    return *json::parsen(QByteArray(text));
}

} // namespace

class TestWetterLage : public QObject
{
    Q_OBJECT
private slots:
    void antwort_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("verfuegbar");
        QTest::addColumn<WetterGrund>("grund");
        QTest::addColumn<QString>("ort");  // "-": none
        QTest::newRow("weather") << QByteArray(R"({"success":true,"verfuegbar":true,"ort":"Moabit",)"
                                               R"("heute":{"datum":"2026-03-02"}})")
                                 << true << WetterGrund::abruf << "Moabit";
        QTest::newRow("available without today") << QByteArray(R"({"success":true,"verfuegbar":true,"ort":"X"})")
                                                 << false << WetterGrund::abruf << "X";
        QTest::newRow("no today, no place") << QByteArray(R"({"success":true,"verfuegbar":true})") << false
                                            << WetterGrund::abruf << "-";
        QTest::newRow("no home place") << QByteArray(R"({"success":true,"verfuegbar":false,"grund":"kein_wohnort"})")
                                       << false << WetterGrund::keinWohnort << "-";
        QTest::newRow("place unknown")
            << QByteArray(R"({"success":true,"verfuegbar":false,"grund":"ort_unbekannt","ort":"Hinterdorf"})")
            << false << WetterGrund::ortUnbekannt << "Hinterdorf";
        QTest::newRow("available as 1") << QByteArray(R"({"success":true,"verfuegbar":1,"heute":{"datum":"2026-03-02"}})")
                                        << false << WetterGrund::abruf << "-";
        QTest::newRow("failure map") << QByteArray(R"({"success":false,"message":"Wetter failed"})") << false
                                     << WetterGrund::abruf << "-";
        QTest::newRow("place null") << QByteArray(R"({"success":false,"ort":null})") << false << WetterGrund::abruf
                                    << "-";
    }

    void antwort()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, verfuegbar);
        QFETCH(WetterGrund, grund);
        QFETCH(QString, ort);
        const WetterAntwort w = WetterAntwort::ausJson(*json::parsen(reply));
        QCOMPARE(w.verfuegbar(), verfuegbar);
        // Exactly one of situation and reason.
        QCOMPARE(w.grund.has_value(), !verfuegbar);
        if (!verfuegbar)
            QCOMPARE(*w.grund, grund);
        QCOMPARE(w.ort.value_or(QStringLiteral("-")), ort);
    }

    void listenBehaltenOrdnung()
    {
        const std::optional<WetterLage> l = WetterLage::ausJson(lesen(
            R"({"heute":{"datum":"2026-03-02","min":"3.5","max":12,"regen":40.5,"auf":"06:41","unter":18},)"
            R"("jetzt":{"temp":11,"code":2.5,"tag":"1","feuchte":"x"},)"
            R"("stunden":[{"zeit":"2026-03-02T10:00:00","temp":10},{"temp":3},{"zeit":"2026-03-02T11:00:00"},5],)"
            R"("tage":[{"datum":""},{"datum":"2026-03-03","code":61}],)"
            R"("warnungen":[{"stufe":"hoch"},{"stufe":7},{"stufe":0},{"stufe":2.6,"gruppe":"sturm"}]})"));
        QVERIFY(l);
        QCOMPARE(l->heute.min, std::optional<double>(3.5));
        QCOMPARE(l->heute.regen, std::optional<int>(41));
        QCOMPARE(l->heute.auf, std::optional<QString>(QStringLiteral("06:41")));
        QCOMPARE(l->heute.unter, std::optional<QString>());
        QCOMPARE(l->jetzt.code, std::optional<int>(3));
        QCOMPARE(l->jetzt.tag, std::optional<bool>(true));
        QCOMPARE(l->jetzt.feuchte, std::optional<double>());
        QCOMPARE(l->stunden.size(), 2);
        QCOMPARE(l->stunden[0].zeit.time(), QTime(10, 0));
        QCOMPARE(l->stunden[1].zeit.time(), QTime(11, 0));
        QCOMPARE(l->tage.size(), 1);
        QCOMPARE(l->tage[0].code, std::optional<int>(61));
        QCOMPARE(l->warnungen.size(), 3);
        QCOMPARE(l->warnungen[0].stufe, 4);
        QCOMPARE(l->warnungen[0].gruppe, QStringLiteral("andere"));
        QCOMPARE(l->warnungen[1].stufe, 1);
        QCOMPARE(l->warnungen[2].stufe, 3);
        QCOMPARE(l->warnungen[2].gruppe, QStringLiteral("sturm"));
        QCOMPARE(l->ort, QString());
    }

    void wandzeit_data()
    {
        QTest::addColumn<QByteArray>("stand");
        QTest::newRow("Z") << QByteArray("2026-03-02T17:45:00Z");
        QTest::newRow("offset without colon") << QByteArray("2026-03-02T17:45:00+0100");
        QTest::newRow("offset with colon") << QByteArray("2026-03-02T17:45:00-02:00");
        QTest::newRow("no zone") << QByteArray("2026-03-02T17:45:00");
    }

    // The place's clock time, whatever the device's time zone.
    void wandzeit()
    {
        QFETCH(QByteArray, stand);
        const Json reply{{"heute", {{"datum", "2026-03-02"}}}, {"stand", stand.toStdString()},
                         {"warnungen", Json::array({Json{{"stufe", 2}, {"bis", stand.toStdString()}}})}};
        const std::optional<WetterLage> l = WetterLage::ausJson(reply);
        QVERIFY(l);
        QVERIFY(l->stand);
        QCOMPARE(l->stand->time(), QTime(17, 45));
        QCOMPARE(l->stand->date(), QDate(2026, 3, 2));
        QCOMPARE(l->warnungen.value(0).bis.value_or(QDateTime()).time(), QTime(17, 45));
    }

    void hinweise_data()
    {
        QTest::addColumn<QByteArray>("objekt");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QList<bool>>("wahl");   // regen, sturm, schnee, hitze, amtlich, chat, sms, mail
        QTest::addColumn<QStringList>("masken"); // number, address, place; "-": none
        QTest::newRow("empty") << QByteArray("{}") << "offen" << QList<bool>(8, false) << QStringList{"-", "-", "-"};
        QTest::newRow("only JSON true counts")
            << QByteArray(R"({"status":"ja","regen":"true","sturm":1,"schnee":true,"hitze":"1","amtlich":true,)"
                          R"("chat":true,"sms":false,"mail":true})")
            << "ja" << QList<bool>{false, false, true, false, true, true, false, true} << QStringList{"-", "-", "-"};
        QTest::newRow("masks and place") << QByteArray(
            R"({"status":null,"nummer_maske":"0170 •••01","mail_maske":null,"ort":42})")
                                         << "offen" << QList<bool>(8, false) << QStringList{"0170 •••01", "-", "42"};
    }
    void hinweise()
    {
        QFETCH(QByteArray, objekt);
        QFETCH(QString, status);
        QFETCH(QList<bool>, wahl);
        QFETCH(QStringList, masken);
        const WetterHinweise h = WetterHinweise::ausJson(lesen(objekt.constData()));
        QCOMPARE(h.status, status);
        QCOMPARE((QList<bool>{h.regen, h.sturm, h.schnee, h.hitze, h.amtlich, h.chat, h.sms, h.mail}), wahl);
        const QString ohne = QStringLiteral("-");
        QCOMPARE((QStringList{h.nummerMaske.value_or(ohne), h.mailMaske.value_or(ohne), h.ort.value_or(ohne)}), masken);
    }

    // The notification settings carry the preferences only as an object.
    void hinweiseInDenEinstellungen()
    {
        const BenachrichtigungStand mit = BenachrichtigungStand::ausJson(
            lesen(R"({"success":true,"wetter_fragen":true,"wetter_hinweise":{"sturm":true}})"));
        QVERIFY(mit.wetterFragen);
        QVERIFY(mit.wetterHinweise && mit.wetterHinweise->sturm);
        const BenachrichtigungStand ohne =
            BenachrichtigungStand::ausJson(lesen(R"({"success":true,"wetter_fragen":"1","wetter_hinweise":"ja"})"));
        QVERIFY(!ohne.wetterFragen);
        QVERIFY(!ohne.wetterHinweise);
    }

    void beitragFelder()
    {
        const std::optional<BeitragStand> b = BeitragStand::ausJson(lesen(
            R"({"success":true,"verfuegbar":true,"offen_betrag":12.5,"offen_monate":["2026-03",202604],)"
            R"("bezahlt_bis":"2026-02","befreit_bis":"2026-05","befreit_unbefristet":true})"));
        QVERIFY(b);
        QCOMPARE(b->offenMonate, QList<BeitragMonat>({BeitragMonat{2026, 3}}));
        QCOMPARE(b->bezahltBis, std::optional<BeitragMonat>(BeitragMonat{2026, 2}));
        QCOMPARE(b->befreitBis, std::optional<BeitragMonat>(BeitragMonat{2026, 5}));
        QVERIFY(b->befreitUnbefristet);
        const std::optional<BeitragStand> ohne =
            BeitragStand::ausJson(lesen(R"({"success":true,"verfuegbar":true,"befreit_unbefristet":"true"})"));
        QVERIFY(ohne);
        QVERIFY(ohne->offenMonate.isEmpty());
        QVERIFY(!ohne->bezahltBis);
        QVERIFY(!ohne->befreitUnbefristet);
    }
};

QTEST_MAIN(TestWetterLage)
#include "test_wetterlage.moc"
