#include "models/befreiung/BefreiungSchritt.h"
#include "models/befreiung/BefreiungTerminTag.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;

class TestBefreiungTerminTag : public QObject
{
    Q_OBJECT

private slots:
    void ausAntwort_data()
    {
        QTest::addColumn<QString>("antwort");
        // "none", or the days as "yyyy-MM-dd=time,time" joined by ";".
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("two days in server order")
            << R"({"success":true,"tage":[{"datum":"2026-04-08","zeiten":["9:30","11:00"]},{"datum":"2026-04-07","zeiten":["14:00"]}]})"
            << "2026-04-08=9:30,11:00;2026-04-07=14:00";
        QTest::newRow("empty list") << R"({"success":true,"tage":[]})"
                                    << "";
        QTest::newRow("refused") << R"({"success":false,"tage":[]})"
                                 << "none";
        QTest::newRow("no list") << R"({"success":true,"tage":{}})"
                                 << "none";
        QTest::newRow("no success key still reads") << R"({"tage":[{"datum":"2026-04-07"}]})"
                                                    << "2026-04-07=";
        QTest::newRow("day without times stays")
            << R"({"success":true,"tage":[{"datum":"2026-04-07","zeiten":null},{"datum":"2026-04-08","zeiten":["8:00"]}]})"
            << "2026-04-07=;2026-04-08=8:00";
        QTest::newRow("time part behind the date") << R"({"tage":[{"datum":"2026-04-07T10:00:00","zeiten":[]}]})"
                                                   << "2026-04-07=";
        QTest::newRow("short or missing date and no object dropped")
            << R"({"tage":[{"datum":"2026-04"},{"zeiten":["9:00"]},"2026-04-09",7,{"datum":"2026-04-10","zeiten":["9:00"]}]})"
            << "2026-04-10=9:00";
        QTest::newRow("numbers become their decimal text")
            << R"({"tage":[{"datum":"2026-04-07","zeiten":[930,"09:30 Uhr"]}]})"
            << "2026-04-07=930,09:30 Uhr";
        QTest::newRow("no object") << R"([1,2])"
                                   << "none";
    }
    void ausAntwort()
    {
        QFETCH(QString, antwort);
        QFETCH(QString, erwartet);
        const std::optional<QList<BefreiungTerminTag>> tage =
            BefreiungTerminTag::ausAntwort(Json::parse(antwort.toStdString()));
        if (erwartet == QLatin1String("none")) {
            QVERIFY(!tage);
            return;
        }
        QVERIFY(tage);
        QStringList teile;
        for (const BefreiungTerminTag& t : *tage)
            teile << t.datum.toString(Qt::ISODate) + QLatin1Char('=') + t.zeiten.join(QLatin1Char(','));
        QCOMPARE(teile.join(QLatin1Char(';')), erwartet);
    }

    void tagKurz_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QString>("text");
        QTest::newRow("German") << "de" << QStringLiteral("Di.\n07.04");
        QTest::newRow("English") << "en" << QStringLiteral("Tue\n07.04");
    }
    void tagKurz()
    {
        QFETCH(QString, sprache);
        QFETCH(QString, text);
        QCOMPARE(befreiungTagKurz(QDate(2026, 4, 7), sprache), text);
        QCOMPARE(befreiungTagText(QDate(2026, 4, 7), QStringLiteral("de")), QStringLiteral("Dienstag, 07.04."));
    }
};

QTEST_MAIN(TestBefreiungTerminTag)
#include "test_befreiungtermintag.moc"
