#include "AppTexte.h"
#include "l10n/AppLocalizations.h"
#include "utils/SkelettFormat.h"
#include "services/termine/WetterText.h"

#include <QTest>
#include <QTimeZone>

using namespace norvana;
using test::texte;

namespace {

QDateTime um(int tag, int stunde, int minute = 0)
{
    return QDateTime(QDate(2026, 3, tag), QTime(stunde, minute));
}

WetterStunde stunde(const QDateTime& zeit, std::optional<int> regen = {}, std::optional<double> mm = {},
                    std::optional<int> code = {}, std::optional<double> temp = {})
{
    WetterStunde s;
    s.zeit = zeit;
    s.regen = regen;
    s.mm = mm;
    s.code = code;
    s.temperatur = temp;
    return s;
}

WetterLage lageMit(QList<WetterStunde> stunden, std::optional<int> jetztCode = {})
{
    WetterLage l;
    l.heute.datum = um(2, 0);
    l.jetzt.code = jetztCode;
    l.stunden = std::move(stunden);
    return l;
}

QString zeit(int stunde)
{
    return QStringLiteral("%1:00").arg(stunde, 2, 10, QLatin1Char('0'));
}

} // namespace

class TestWetterText : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppLocalizations::setCurrentLocale(QStringLiteral("de")); }

    void grad_data()
    {
        QTest::addColumn<double>("wert"); // NaN: absent
        QTest::addColumn<QString>("text");
        QTest::newRow("0.4") << 0.4 << QStringLiteral("0\u00b0");
        QTest::newRow("-0.4 without minus") << -0.4 << QStringLiteral("0\u00b0");
        QTest::newRow("-0.5 away from zero") << -0.5 << QStringLiteral("\u22121\u00b0");
        QTest::newRow("2.5 away from zero") << 2.5 << QStringLiteral("3\u00b0");
        QTest::newRow("-12.6") << -12.6 << QStringLiteral("\u221213\u00b0");
        QTest::newRow("absent") << qQNaN() << QStringLiteral("\u2013");
    }
    void grad()
    {
        QFETCH(double, wert);
        QFETCH(QString, text);
        QCOMPARE(wetterGrad(qIsNaN(wert) ? std::nullopt : std::optional<double>(wert)), text);
    }

    void zustand_data()
    {
        QTest::addColumn<int>("code"); // -1000: absent
        QTest::addColumn<bool>("tag");
        QTest::addColumn<QString>("wort");
        QTest::newRow("0 by day") << 0 << true << texte().wetterSonnig();
        QTest::newRow("0 at night") << 0 << false << texte().wetterKlar();
        QTest::newRow("1") << 1 << true << texte().wetterHeiter();
        QTest::newRow("2") << 2 << true << texte().wetterWolkig();
        QTest::newRow("3") << 3 << true << texte().wetterBedeckt();
        QTest::newRow("absent") << -1000 << true << texte().wetterBedeckt();
        QTest::newRow("48") << 48 << true << texte().wetterNebel();
        QTest::newRow("57") << 57 << true << texte().wetterNiesel();
        QTest::newRow("66") << 66 << true << texte().wetterEisregen();
        QTest::newRow("65") << 65 << true << texte().wetterRegen();
        QTest::newRow("68") << 68 << true << texte().wetterBedeckt();
        QTest::newRow("82") << 82 << true << texte().wetterSchauer();
        QTest::newRow("86") << 86 << true << texte().wetterSchnee();
        QTest::newRow("99") << 99 << true << texte().wetterGewitter();
        QTest::newRow("negative") << -2 << true << texte().wetterBedeckt();
    }
    void zustand()
    {
        QFETCH(int, code);
        QFETCH(bool, tag);
        QFETCH(QString, wort);
        QCOMPARE(wetterZustand(texte(), code == -1000 ? std::nullopt : std::optional<int>(code), tag), wort);
    }

    void istTagUndAbend()
    {
        QVERIFY(!wetterIstTag(std::nullopt, um(2, 6, 59)));
        QVERIFY(wetterIstTag(std::nullopt, um(2, 7, 0)));
        QVERIFY(wetterIstTag(std::nullopt, um(2, 16, 59)));
        QVERIFY(!wetterIstTag(std::nullopt, um(2, 17, 0)));
        QVERIFY(wetterIstTag(true, um(2, 23, 0)));
        QVERIFY(!wetterIstTag(false, um(2, 12, 0)));
        QVERIFY(!wetterAbend(um(2, 17, 59)));
        QVERIFY(wetterAbend(um(2, 18, 0)));
    }

    void warnName_data()
    {
        QTest::addColumn<QString>("gruppe");
        QTest::addColumn<QString>("name");
        QTest::newRow("gewitter") << "gewitter" << texte().wetterGewitter();
        QTest::newRow("sturm") << "sturm" << texte().wetterWarnSturm();
        QTest::newRow("glaette") << "glaette" << texte().wetterWarnGlaette();
        QTest::newRow("nebel") << "nebel" << texte().wetterNebel();
        QTest::newRow("tauwetter") << "tauwetter" << texte().wetterWarnTauwetter();
        QTest::newRow("capital S") << "Sturm" << texte().wetterWarnAndere();
        QTest::newRow("andere") << "andere" << texte().wetterWarnAndere();
    }
    void warnName()
    {
        QFETCH(QString, gruppe);
        QFETCH(QString, name);
        QCOMPARE(wetterWarnName(texte(), gruppe), name);
    }

    void regnet_data()
    {
        QTest::addColumn<int>("regen"); // -1: absent
        QTest::addColumn<double>("mm"); // -1: absent
        QTest::addColumn<bool>("nass");
        QTest::newRow("nothing") << -1 << -1.0 << false;
        QTest::newRow("0.1 mm") << -1 << 0.1 << true;
        QTest::newRow("0.09 mm") << 40 << 0.09 << false;
        QTest::newRow("50 %") << 50 << -1.0 << true;
        QTest::newRow("49 %") << 49 << 0.0 << false;
    }
    void regnet()
    {
        QFETCH(int, regen);
        QFETCH(double, mm);
        QFETCH(bool, nass);
        const WetterStunde s = stunde(um(2, 10), regen < 0 ? std::nullopt : std::optional<int>(regen),
                                      mm < 0 ? std::nullopt : std::optional<double>(mm));
        QCOMPARE(_regnet(s), nass);
    }

    void saetze_data()
    {
        const AppLocalizations& t = texte();
        QTest::addColumn<QDateTime>("jetzt");
        QTest::addColumn<QList<WetterStunde>>("stunden");
        QTest::addColumn<int>("jetztCode"); // -1: absent
        QTest::addColumn<QString>("satz");  // "-": none
        QTest::newRow("evening: first rain in list order")
            << um(2, 20) << QList<WetterStunde>{stunde(um(3, 9), 60), stunde(um(3, 11), 0, 0.2)} << -1
            << t.wetterSatzMorgenRegenAb(zeit(9));
        QTest::newRow("evening: dry tomorrow")
            << um(2, 20) << QList<WetterStunde>{stunde(um(3, 9), 10)} << -1 << t.wetterSatzMorgenTrocken();
        QTest::newRow("evening: 0.5 is no frost")
            << um(2, 20) << QList<WetterStunde>{stunde(um(3, 2), {}, {}, {}, 0.5)} << -1 << QStringLiteral("-");
        QTest::newRow("evening: 0.4 is frost") << um(2, 20) << QList<WetterStunde>{stunde(um(3, 2), {}, {}, {}, 0.4)}
                                               << -1 << t.wetterSatzFrost(QStringLiteral("0\u00b0"));
        QTest::newRow("evening: frost not from 08:00 on")
            << um(2, 20) << QList<WetterStunde>{stunde(um(3, 8), {}, {}, {}, -3), stunde(um(2, 20), {}, {}, {}, -2)}
            << -1 << t.wetterSatzMorgenTrocken();
        QTest::newRow("evening: both sentences")
            << um(2, 21) << QList<WetterStunde>{stunde(um(3, 4), {}, {}, {}, -1.6), stunde(um(3, 10), 80)} << -1
            << t.wetterSatzMorgenRegenAb(zeit(10)) + QLatin1Char(' ')
                   + t.wetterSatzFrost(QStringLiteral("\u22122\u00b0"));
        QTest::newRow("evening without hours") << um(2, 20) << QList<WetterStunde>{} << -1 << QStringLiteral("-");
        QTest::newRow("fog until 12:00") << um(
            2, 10, 30) << QList<WetterStunde>{stunde(um(2, 11), {}, {}, 45), stunde(um(2, 12), {}, {}, 3)}
                                         << 45
                                         << t.wetterSatzNebelBis(zeit(12)) + QLatin1Char(' ') + t.wetterSatzTrocken();
        QTest::newRow("no fog now, no fog sentence")
            << um(2, 10, 30) << QList<WetterStunde>{stunde(um(2, 11), {}, {}, 45), stunde(um(2, 12), {}, {}, 3)} << 3
            << t.wetterSatzTrocken();
        QTest::newRow("raining now: neither rain nor dry")
            << um(2, 10, 30) << QList<WetterStunde>{stunde(um(2, 10), 80), stunde(um(2, 14), 90)} << -1
            << QStringLiteral("-");
        QTest::newRow("rain later today")
            << um(2, 10, 30) << QList<WetterStunde>{stunde(um(2, 11), 10), stunde(um(2, 14), 0, 1.2)} << -1
            << t.wetterSatzRegenAb(zeit(14));
        QTest::newRow("17:59 looks at today")
            << um(2, 17, 59) << QList<WetterStunde>{stunde(um(3, 9), 90)} << -1 << t.wetterSatzTrocken();
        QTest::newRow("18:00 looks at tomorrow")
            << um(2, 18) << QList<WetterStunde>{stunde(um(3, 9), 90)} << -1 << t.wetterSatzMorgenRegenAb(zeit(9));
        QTest::newRow("23:00 is no longer today")
            << um(2, 10) << QList<WetterStunde>{stunde(um(2, 23), 90)} << -1 << t.wetterSatzTrocken();
    }
    void saetze()
    {
        QFETCH(QDateTime, jetzt);
        QFETCH(QList<WetterStunde>, stunden);
        QFETCH(int, jetztCode);
        QFETCH(QString, satz);
        const WetterLage l = lageMit(stunden, jetztCode < 0 ? std::nullopt : std::optional<int>(jetztCode));
        QCOMPARE(wetterSatz(texte(), l, jetzt, QStringLiteral("de")).value_or(QStringLiteral("-")), satz);
    }

    void stundenZeile_data()
    {
        QTest::addColumn<QDateTime>("jetzt");
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<QDateTime>>("zeiten");
        QTest::newRow("19:00, n 8") << um(2, 19) << 8 << QList<QDateTime>{um(3, 7), um(3, 9), um(3, 11)};
        QTest::newRow("17:00, every second") << um(2, 17) << 3 << QList<QDateTime>{um(2, 19), um(2, 21), um(2, 23)};
        QTest::newRow("evening, n 2") << um(2, 19) << 2 << QList<QDateTime>{um(3, 7), um(3, 9)};
    }
    void stundenZeile()
    {
        QFETCH(QDateTime, jetzt);
        QFETCH(int, n);
        QFETCH(QList<QDateTime>, zeiten);
        QList<WetterStunde> stunden;
        for (QDateTime z = um(2, 19); z <= um(3, 12); z = z.addSecs(3600))
            stunden << stunde(z);
        QList<QDateTime> ist;
        for (const WetterStunde& s : wetterStundenZeile(lageMit(stunden), jetzt, n))
            ist << s.zeit;
        QCOMPARE(ist, zeiten);
    }

    void skelett_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("skelett");
        QTest::addColumn<QString>("text");
        QTest::newRow("de Hm") << "de"
                               << "Hm"
                               << "14:05";
        QTest::newRow("en Hm, 24 hours") << "en"
                                         << "Hm"
                                         << "14:05";
        QTest::newRow("de E") << "de"
                              << "E"
                              << "Mo";
        QTest::newRow("en E") << "en"
                              << "E"
                              << "Mon";
    }
    // The wall-clock fields as they stand, whatever the zone of the value.
    void skelett()
    {
        QFETCH(QString, locale);
        QFETCH(QString, skelett);
        QFETCH(QString, text);
        QCOMPARE(skelettFormat(QDateTime(QDate(2026, 3, 2), QTime(14, 5)), locale, skelett), text);
        QCOMPARE(skelettFormat(QDateTime(QDate(2026, 3, 2), QTime(14, 5), QTimeZone(-5 * 3600)), locale, skelett),
                 text);
    }
};

QTEST_MAIN(TestWetterText)
#include "test_wettertext.moc"
