#include "FakeUhr.h"
#include "models/termine/AlleinAntwort.h"
#include "models/termine/CheckinCode.h"
#include "models/termine/CheckinStand.h"
#include "utils/Uhr.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;

namespace {

Json ciObjekt(const QByteArray& text)
{
    const auto j = json::parsen(text);
    if (!j)
        qFatal("test JSON does not parse: %s", text.constData());
    return *j;
}

const QDateTime ciJetzt(QDate(2026, 5, 4), QTime(10, 0));

} // namespace

class TestCheckin : public QObject
{
    Q_OBJECT

private slots:
    void stand_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<QString>("erwartet"); // "phase offen dauer", "-": none
        QTest::newRow("ready") << QByteArray(R"({"phase": "bereit"})") << "bereit 1 -";
        QTest::newRow("unknown phase") << QByteArray(R"({"phase": "pause"})") << "-";
        QTest::newRow("not an object") << QByteArray(R"("bereit")") << "-";
        QTest::newRow("sent duration") << QByteArray(R"({"phase": "fertig", "dauer_minuten": "30"})") << "fertig 0 30";
        QTest::newRow("negative duration") << QByteArray(R"({"phase": "fertig", "dauer_minuten": -1})") << "fertig 0 -";
        QTest::newRow("45 minutes 59")
            << QByteArray(R"({"phase": "fertig", "checkin_am": "2026-05-04 10:00:00", "checkout_am": " 2026-05-04T10:45:59 "})")
            << "fertig 0 45";
        QTest::newRow("out before in")
            << QByteArray(R"({"phase": "auto_geschlossen", "checkin_am": "2026-05-04 10:00:00", "checkout_am": "2026-05-04 09:59:00"})")
            << "auto_geschlossen 0 -";
        QTest::newRow("running, bad out")
            << QByteArray(R"({"phase": "laeuft", "checkin_am": "2026-05-04 10:00:00", "checkout_am": "bald", "kanal_ein": "fax"})")
            << "laeuft 1 -";
    }

    void stand()
    {
        QFETCH(QByteArray, wert);
        QFETCH(QString, erwartet);
        const std::optional<CheckinStand> s = CheckinStand::ausJson(ciObjekt(wert));
        const QString ist = s ? QStringLiteral("%1 %2 %3").arg(s->phase).arg(int(s->offen())).arg(s->dauer() ? QString::number(*s->dauer()) : QStringLiteral("-"))
                              : QStringLiteral("-");
        QCOMPARE(ist, erwartet);
    }

    void begleiter_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("mitKomma");
        QTest::newRow("name and role") << QByteArray(R"({"name": " Eva ", "funktion": " Lotsin "})") << "Eva · Lotsin" << "Eva, Lotsin";
        QTest::newRow("empty role") << QByteArray(R"({"name": "Eva", "funktion": ""})") << "Eva" << "Eva";
        QTest::newRow("blank name") << QByteArray(R"({"name": "   ", "funktion": "Lotsin"})") << "-" << "-";
        QTest::newRow("no object") << QByteArray(R"(["Eva"])") << "-" << "-";
    }

    void begleiter()
    {
        QFETCH(QByteArray, wert);
        QFETCH(QString, zeile);
        QFETCH(QString, mitKomma);
        const auto b = CheckinBegleiter::ausJson(ciObjekt(wert));
        QCOMPARE(b ? b->zeile() : QStringLiteral("-"), zeile);
        QCOMPARE(b ? b->mitKomma() : QStringLiteral("-"), mitKomma);
        // Inside a state too.
        Json stand = ciObjekt(R"({"phase": "laeuft"})");
        stand["begleiter_ende"] = ciObjekt(wert);
        QCOMPARE(CheckinStand::ausJson(stand)->begleiterEnde.has_value(), b.has_value());
    }

    void code_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("sekunden"); // 0: no code
        const QByteArray gut = R"("qr": "NORVANA-CI:abc", "code": "123456")";
        QTest::newRow("90 s") << "{" + gut + R"(, "gueltig_sekunden": 90})" << 90;
        QTest::newRow("\"90\" s") << "{" + gut + R"(, "gueltig_sekunden": "90"})" << 90;
        QTest::newRow("0 s") << "{" + gut + R"(, "gueltig_sekunden": 0})" << 0;
        QTest::newRow("until 120 s after now") << "{" + gut + R"(, "gueltig_bis": "2026-05-04 10:02:00"})" << 120;
        QTest::newRow("fraction falls back to until")
            << "{" + gut + R"(, "gueltig_sekunden": 90.5, "gueltig_bis": "2026-05-04T10:00:30.9"})" << 30;
        QTest::newRow("until in the past") << "{" + gut + R"(, "gueltig_bis": "2026-05-04 09:59:00"})" << 0;
        QTest::newRow("neither") << "{" + gut + "}" << 0;
        QTest::newRow("no prefix") << QByteArray(R"({"qr": "CI:abc", "code": "123456", "gueltig_sekunden": 90})") << 0;
        QTest::newRow("five digits") << QByteArray(R"({"qr": "NORVANA-CI:a", "code": "12345", "gueltig_sekunden": 90})") << 0;
        QTest::newRow("seven digits") << QByteArray(R"({"qr": "NORVANA-CI:a", "code": "1234567", "gueltig_sekunden": 90})") << 0;
        QTest::newRow("a letter") << QByteArray(R"({"qr": "NORVANA-CI:a", "code": "12a456", "gueltig_sekunden": 90})") << 0;
        QTest::newRow("other digits") << QByteArray(R"({"qr": "NORVANA-CI:a", "code": "١٢٣٤٥٦", "gueltig_sekunden": 90})") << 0;
        QTest::newRow("code as number") << QByteArray(R"({"qr": "NORVANA-CI:a", "code": 123456, "gueltig_sekunden": 90})") << 90;
    }

    void code()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(int, sekunden);
        test::FakeUhr uhr(ciJetzt);
        const auto c = CheckinCode::ausJson(ciObjekt(antwort), QStringLiteral("checkin"), Uhr::jetzt());
        QCOMPARE(c ? c->gueltigSekunden : 0, sekunden);
        if (!c)
            return;
        QCOMPARE(c->art, QStringLiteral("checkin"));
        QCOMPARE(c->ablauf, ciJetzt.addSecs(sekunden));
        QCOMPARE(c->ziffernGruppiert(), QStringLiteral("123 456"));
        QCOMPARE(c->restSekunden(Uhr::jetzt()), sekunden);
        QVERIFY(!c->abgelaufenUm(Uhr::jetzt()));
        uhr.vorspulen(qint64(sekunden) * 1000 - 1);
        QCOMPARE(c->restSekunden(uhr.jetztZeit()), 0);
        uhr.setzeZeit(uhr.jetztZeit().addMSecs(-500));
        QVERIFY(!c->abgelaufenUm(uhr.jetztZeit()));
        uhr.setzeZeit(c->ablauf);
        QVERIFY(c->abgelaufenUm(uhr.jetztZeit()));
        uhr.setzeZeit(c->ablauf.addSecs(1));
        QVERIFY(c->abgelaufenUm(uhr.jetztZeit()));
        QCOMPARE(c->restSekunden(uhr.jetztZeit()), 0);
    }

    void gruppiert()
    {
        CheckinCode c;
        c.code = QStringLiteral("12345");
        QCOMPARE(c.ziffernGruppiert(), QStringLiteral("12345"));
    }

    void allein_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<AlleinErgebnis>("ergebnis");
        QTest::addColumn<QString>("entschieden");
        QTest::addColumn<QString>("weg");
        QTest::newRow("noted") << 200
                               << QByteArray(R"({"success": true, "feedback_status": "wahrgenommen", "markiert_weg": "app", "markiert_am": "2026-05-04 11:00:00"})")
                               << AlleinErgebnis::notiert << "wahrgenommen" << "app";
        QTest::newRow("noted, other channel") << 200 << QByteArray(R"({"success": true, "feedback_status": "offen", "markiert_weg": "fax"})")
                                              << AlleinErgebnis::notiert << "-" << "-";
        QTest::newRow("200 without success") << 200 << QByteArray(R"({"success": false, "feedback_status": "wahrgenommen"})")
                                             << AlleinErgebnis::fehler << "-" << "-";
        QTest::newRow("success as 1") << 200 << QByteArray(R"({"success": 1})") << AlleinErgebnis::fehler << "-" << "-";
        QTest::newRow("403") << 403 << QByteArray("{}") << AlleinErgebnis::nichtFuerMich << "-" << "-";
        QTest::newRow("404") << 404 << QByteArray("{}") << AlleinErgebnis::nichtFuerMich << "-" << "-";
        QTest::newRow("409 not asked") << 409 << QByteArray(R"({"fehler": "nicht_gefragt"})") << AlleinErgebnis::nichtFuerMich << "-" << "-";
        QTest::newRow("409 expired") << 409 << QByteArray(R"({"fehler": "abgelaufen", "feedback_status": "wahrgenommen"})")
                                     << AlleinErgebnis::abgelaufen << "-" << "-";
        QTest::newRow("409 decided") << 409 << QByteArray(R"({"fehler": "schon", "feedback_status": "nicht_wahrgenommen"})")
                                     << AlleinErgebnis::schonEntschieden << "nicht_wahrgenommen" << "-";
        QTest::newRow("500") << 500 << QByteArray(R"({"success": true})") << AlleinErgebnis::fehler << "-" << "-";
    }

    void allein()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        QFETCH(AlleinErgebnis, ergebnis);
        QFETCH(QString, entschieden);
        QFETCH(QString, weg);
        const AlleinAntwort a = AlleinAntwort::ausAntwort(status, ciObjekt(antwort));
        QCOMPARE(a.ergebnis, ergebnis);
        QCOMPARE(a.entschieden.value_or(QStringLiteral("-")), entschieden);
        QCOMPARE(a.markiertWeg.value_or(QStringLiteral("-")), weg);
        QCOMPARE(a.markiertAm.has_value(), QTest::currentDataTag() == QLatin1String("noted"));
    }
};

QTEST_GUILESS_MAIN(TestCheckin)
#include "test_checkin.moc"
