#include "services/verifizierung/VerifizierungFortschritt.h"

#include <QDate>
#include <QTest>

using namespace norvana;

namespace {

QString form(const VerifizierungFortschritt& f)
{
    return QStringLiteral("%1/%2 %3")
        .arg(f.anzahlErledigt)
        .arg(f.anzahlStufen)
        .arg(f.ersteOffeneStufe ? QString::number(*f.ersteOffeneStufe) : QStringLiteral("-"));
}

} // namespace

class TestVerifizierungFortschritt : public QObject
{
    Q_OBJECT

private slots:
    void ausJson_data()
    {
        const QString minderjaehrig = QDate::currentDate().addYears(-15).toString(Qt::ISODate);
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<QString>("fortschritt");
        QTest::newRow("empty list") << QByteArray(R"({"stufen":[]})") << "0/5 1";
        QTest::newRow("no list at all") << QByteArray(R"({})") << "0/5 1";
        QTest::newRow("a minor: stage 4 skipped")
            << QByteArray(R"({"stufen":[],"personal_data":{"geburtsdatum":")" + minderjaehrig.toUtf8() + R"("}})")
            << "0/4 1";
        QTest::newRow("stored pension: stage 4 skipped")
            << QByteArray(R"({"stufen":[],"personal_data":{"finanzielle_situation":"rente"}})") << "0/4 1";
        QTest::newRow("two entries: the first counts")
            << QByteArray(R"({"stufen":[{"stufe":1,"status":"offen"},{"stufe":1,"status":"geprueft"}]})") << "0/5 1";
        QTest::newRow("neu is not done") << QByteArray(R"({"stufen":[{"stufe":1,"status":"neu"}]})") << "0/5 1";
        QTest::newRow("stufe as text matches nothing")
            << QByteArray(R"({"stufen":[{"stufe":1,"status":"geprueft"},{"stufe":"2","status":"geprueft"}]})")
            << "1/5 2";
        QTest::newRow("filled in counts")
            << QByteArray(R"({"stufen":[{"stufe":1,"status":"ausgefuellt"},{"stufe":2,"status":"abgelehnt"}]})")
            << "1/5 2";
        QTest::newRow("minor with stage 3 filled in: four stages")
            << QByteArray(R"({"stufen":[{"stufe":1,"status":"geprueft"},{"stufe":2,"status":"geprueft"},)"
                          R"({"stufe":3,"status":"ausgefuellt"}],"personal_data":{"geburtsdatum":")"
                          + minderjaehrig.toUtf8() + R"("}})")
            << "3/4 5";
        QTest::newRow("all five checked") << QByteArray(
            R"({"stufen":[{"stufe":5,"status":"geprueft"},{"stufe":4,"status":"geprueft"},)"
            R"({"stufe":3,"status":"geprueft"},{"stufe":2,"status":"geprueft"},{"stufe":1,"status":"geprueft"},)"
            R"({"stufe":6,"status":"offen"},"kein Objekt"]})")
                                          << "5/5 -";
        QTest::newRow("personal data not an object") << QByteArray(R"({"stufen":[],"personal_data":[]})") << "0/5 1";
    }
    void ausJson()
    {
        QFETCH(QByteArray, daten);
        QFETCH(QString, fortschritt);
        const std::optional<Json> j = json::parsen(daten);
        QVERIFY(j);
        QCOMPARE(form(VerifizierungFortschritt::ausJson(*j)), fortschritt);
    }

    void berechnenNimmtDieAuswahl()
    {
        // An unsaved choice of the form skips stage 4 at once; the stored data decides for ausJson.
        auto status = [](int n) { return n <= 3 ? QStringLiteral("ausgefuellt") : QStringLiteral("offen"); };
        QCOMPARE(form(VerifizierungFortschritt::berechnen(status, true)), QStringLiteral("3/4 5"));
        QCOMPARE(form(VerifizierungFortschritt::berechnen(status, false)), QStringLiteral("3/5 4"));
    }
};

QTEST_GUILESS_MAIN(TestVerifizierungFortschritt)
#include "test_verifizierungfortschritt.moc"
