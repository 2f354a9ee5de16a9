#include "AppTexte.h"
#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "utils/SkelettFormat.h"
#include "utils/StartFarben.h"
#include "widgets/Tastflaeche.h"
#include "widgets/wetter/WetterKarte.h"
#include "widgets/wetter/WetterZierIcon.h"

#include <QAccessible>

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using namespace norvana::test;

namespace {

const QDate kHeute(2026, 3, 2);

QDateTime um(int tage, int stunde, int minute = 0)
{
    return QDateTime(kHeute.addDays(tage), QTime(stunde, minute));
}

WetterWarnung warnung(int stufe, std::optional<QDateTime> bis = {}, QString gruppe = QStringLiteral("sturm"))
{
    WetterWarnung w;
    w.stufe = std::clamp(stufe, 1, 4);
    w.gruppe = std::move(gruppe);
    w.bis = bis;
    return w;
}

// A situation with hours from the given hour on, a week of days from tomorrow and the warnings.
WetterAntwort antwort(const QDateTime& ab, int stunden, QList<WetterWarnung> warnungen = {}, int tage = 7)
{
    WetterLage l;
    l.ort = QStringLiteral("Moabit");
    l.stand = um(0, 9, 45);
    l.jetzt.temperatur = 11.4;
    l.jetzt.gefuehlt = 9.6;
    l.jetzt.code = 2;
    l.jetzt.tag = true;
    l.jetzt.wind = 13.6;
    l.jetzt.feuchte = 71.5;
    l.heute.datum = um(0, 0);
    l.heute.min = 5.6;
    l.heute.max = 13;
    l.heute.auf = QStringLiteral("06:48");
    l.heute.unter = QStringLiteral("17:51");
    for (int i = 0; i < stunden; ++i) {
        WetterStunde s;
        s.zeit = ab.addSecs(i * 3600);
        s.temperatur = 8 - i * 0.5;
        s.code = i % 5 == 3 ? 61 : 3;
        s.regen = i % 5 == 3 ? 70 : 10;
        l.stunden << s;
    }
    for (int i = 1; i <= tage; ++i) {
        WetterTag d;
        d.datum = um(i, 0);
        d.code = i == 1 ? 61 : 0;
        d.min = -1.5;
        d.max = 9.5 + i;
        d.regen = i == 1 ? 80 : std::optional<int>();
        d.auf = QStringLiteral("06:4%1").arg(i);
        l.tage << d;
    }
    l.warnungen = std::move(warnungen);
    WetterAntwort a;
    a.ort = l.ort;
    a.lage = std::move(l);
    return a;
}

QList<WetterSpalte*> spalten(const QWidget& karte, const char* reihe)
{
    const QWidget* r = karte.findChild<QWidget*>(QLatin1String(reihe));
    return r ? r->findChildren<WetterSpalte*>() : QList<WetterSpalte*>();
}

QString text(const QWidget& w, const char* name)
{
    const QLabel* l = w.findChild<QLabel*>(QLatin1String(name));
    return l ? l->text() : QStringLiteral("<none>");
}

} // namespace

class TestWetterKarte : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        themaSetzen(false);
    }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void form_data()
    {
        QTest::addColumn<double>("breite");
        QTest::addColumn<int>("stunden");
        QTest::addColumn<int>("tage");
        QTest::addColumn<QString>("stufe");
        QTest::newRow("520: wide") << 520.0 << 8 << 6 << texte().wetterStufeVon4(3);
        QTest::newRow("519.9: narrow") << 519.9 << 6 << 5 << texte().wetterStufe(3);
    }
    void form()
    {
        QFETCH(double, breite);
        QFETCH(int, stunden);
        QFETCH(int, tage);
        QFETCH(QString, stufe);
        FakeUhr uhr(um(0, 10));
        WetterKarte karte(antwort(um(0, 10), 24, {warnung(3), warnung(1), warnung(4)}));
        karte.breiteSetzen(breite);
        QCOMPARE(spalten(karte, "wetter-stunden").size(), stunden);
        QCOMPARE(spalten(karte, "wetter-tage").size(), tage);
        // Of three warnings only the first two, in their order.
        QWidget* erste = karte.findChild<QWidget*>(QStringLiteral("wetter-warnung-0"));
        QVERIFY(erste);
        QVERIFY(karte.findChild<QWidget*>(QStringLiteral("wetter-warnung-1")));
        QVERIFY(!karte.findChild<QWidget*>(QStringLiteral("wetter-warnung-2")));
        QCOMPARE(text(*erste, "wetter-warnung-stufe"), stufe);
        QCOMPARE(text(*erste, "wetter-warnung-titel"), texte().wetterAmtlicheWarnung(texte().wetterWarnSturm()));
        QCOMPARE(static_cast<Tastflaeche*>(erste)->fuellung(), StartFarben::light().wetter.stufe(3).grund);
    }

    void warnFarbe_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("level 4") << QByteArray(R"({"stufe":4})");
        QTest::newRow("level 9, clamped when read") << QByteArray(R"({"stufe":9})");
    }
    void warnFarbe()
    {
        QFETCH(QByteArray, reply);
        FakeUhr uhr(um(0, 10));
        const std::optional<WetterWarnung> w = WetterWarnung::ausJson(*json::parsen(reply));
        QVERIFY(w);
        WetterKarte karte(antwort(um(0, 10), 4, {*w}));
        auto* band = karte.findChild<Tastflaeche*>(QStringLiteral("wetter-warnung-0"));
        QVERIFY(band);
        QCOMPARE(band->fuellung(), StartFarben::light().wetter.stufen[3].grund);
        QCOMPARE(band->rand(), StartFarben::light().wetter.stufen[3].rand);
    }

    void warnEnde_data()
    {
        QTest::addColumn<QDateTime>("bis");
        QTest::addColumn<QString>("ende");
        QTest::newRow("today: the time") << um(0, 18) << QStringLiteral("18:00");
        QTest::newRow("tomorrow: weekday and time")
            << um(1, 18)
            << skelettFormat(um(1, 18), QStringLiteral("de"), QStringLiteral("E")) + QStringLiteral(" 18:00");
    }
    void warnEnde()
    {
        QFETCH(QDateTime, bis);
        QFETCH(QString, ende);
        FakeUhr uhr(um(0, 10));
        WetterKarte karte(antwort(um(0, 10), 4, {warnung(2, bis), warnung(2)}));
        QCOMPARE(text(*karte.findChild<QWidget*>(QStringLiteral("wetter-warnung-0")), "wetter-warnung-bis"),
                 texte().wetterBisUhrzeit(ende));
        QVERIFY(ende.size() > 5 || !ende.contains(QLatin1Char(' ')));
        // Without an end time there is no end text.
        QVERIFY(!karte.findChild<QWidget*>(QStringLiteral("wetter-warnung-1"))
                     ->findChild<QLabel*>(QStringLiteral("wetter-warnung-bis")));
    }

    void stundenleiste_data()
    {
        QTest::addColumn<QDateTime>("jetzt");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("zeile");
        const AppLocalizations& t = texte();
        const QString gefuehlt = t.wetterGefuehlt(QStringLiteral("10\u00b0"));
        QTest::newRow("17:59: now and every second hour")
            << um(0, 17, 59) << t.wetterHeute().toUpper() << QStringList{t.wetterJetzt(), "19", "21", "23", "01", "03"}
            << gefuehlt + QStringLiteral(" \u00b7 ")
                   + t.wetterHeuteSpanne(QStringLiteral("6\u00b0"), QStringLiteral("13\u00b0"));
        QTest::newRow("18:00: tomorrow from 07:00")
            << um(0, 18) << t.startMorgen().toUpper()
            << QStringList{"07", "09", "11", "13", "15", "17"}
            // The lowest strictly between now and 06:00: 05:00, the 13th entry (8 - 12 * 0.5).
            << gefuehlt + QStringLiteral(" \u00b7 ") + t.wetterNachtsBis(QStringLiteral("2\u00b0"));
    }
    void stundenleiste()
    {
        QFETCH(QDateTime, jetzt);
        QFETCH(QString, titel);
        QFETCH(QStringList, labels);
        QFETCH(QString, zeile);
        FakeUhr uhr(jetzt);
        WetterKarte karte(antwort(um(0, 17), 36));
        QCOMPARE(text(karte, "wetter-stunden-titel"), titel);
        QStringList ist;
        for (const WetterSpalte* s : spalten(karte, "wetter-stunden"))
            ist << s->label();
        QCOMPARE(ist, labels);
        QCOMPARE(text(karte, "wetter-zeile"), zeile);
        for (const WetterSpalte* s : spalten(karte, "wetter-stunden")) {
            QVERIFY(!s->zweit());
            QVERIFY(!s->regen());
        }
    }

    void tage()
    {
        FakeUhr uhr(um(0, 10));
        WetterKarte karte(antwort(um(0, 10), 4));
        const QList<WetterSpalte*> s = spalten(karte, "wetter-tage");
        QCOMPARE(s.size(), 5);
        QCOMPARE(s[0]->label(), texte().startMorgen());
        QCOMPARE(s[0]->haupt(), QStringLiteral("11\u00b0"));
        QCOMPARE(s[0]->zweit(), std::optional<QString>(QStringLiteral("\u22122\u00b0")));
        QCOMPARE(s[0]->regen(), std::optional<int>(80));
        QCOMPARE(s[0]->icon(), QStringLiteral("umbrella"));
        QCOMPARE(s[1]->label(), skelettFormat(um(2, 0), QStringLiteral("de"), QStringLiteral("E")));
        QVERIFY(!s[1]->regen());
        QCOMPARE(s[1]->iconFarbe(), StartFarben::light().wetter.sonne);

        // A day list that begins with today: today's weekday, not tomorrow's word.
        WetterAntwort mitHeute = antwort(um(0, 10), 4);
        WetterTag heute = mitHeute.lage->tage.first();
        heute.datum = um(0, 0);
        mitHeute.lage->tage.prepend(heute);
        WetterKarte zweite(mitHeute);
        QCOMPARE(spalten(zweite, "wetter-tage").first()->label(),
                 skelettFormat(um(0, 0), QStringLiteral("de"), QStringLiteral("E")));
    }

    void formen()
    {
        FakeUhr uhr(um(0, 10));
        const AppLocalizations& t = texte();
        {
            WetterKarte laedt(std::nullopt);
            QVERIFY(laedt.findChild<QWidget*>(QStringLiteral("wetter-laedt")));
            QCOMPARE(text(laedt, "wetter-titel"), t.wetterHinweiseTitelKurz());
        }
        WetterAntwort unbekannt = WetterAntwort::ohneWetter(WetterGrund::ortUnbekannt);
        WetterKarte ohneOrt(unbekannt);
        QCOMPARE(text(ohneOrt, "wetter-hinweis"), t.wetterOrtUnbekannt(QString()));
        WetterKarte keinWohnort(WetterAntwort::ohneWetter(WetterGrund::keinWohnort));
        QCOMPARE(text(keinWohnort, "wetter-hinweis"), t.wetterKeinWohnort());
        WetterKarte abruf(WetterAntwort::ohneWetter(WetterGrund::abruf));
        QCOMPARE(text(abruf, "wetter-hinweis"), t.wetterNichtVerfuegbar());

        WetterAntwort leer = antwort(um(0, 10), 0, {}, 0);
        leer.lage->ort.clear();
        WetterKarte karg(leer);
        QCOMPARE(text(karg, "wetter-titel"), t.wetterHinweiseTitelKurz());
        QCOMPARE(text(karg, "wetter-stand"), t.wetterStand(QStringLiteral("09:45")));
        QVERIFY(!karg.findChild<QWidget*>(QStringLiteral("wetter-stunden")));
        QVERIFY(!karg.findChild<QWidget*>(QStringLiteral("wetter-tage")));
        QVERIFY(!karg.findChild<QWidget*>(QStringLiteral("wetter-stunden-titel")));
        QCOMPARE(text(karg, "wetter-jetzt-temp"), QStringLiteral("11\u00b0"));
        QCOMPARE(text(karg, "wetter-zustand"), t.wetterWolkig());
        QCOMPARE(text(karg, "wetter-satz"), t.wetterSatzTrocken());
        QStringList details;
        for (const QLabel* l : karg.findChild<QWidget*>(QStringLiteral("wetter-details"))->findChildren<QLabel*>())
            details << l->text();
        QCOMPARE(details, (QStringList{t.wetterWind(14), t.wetterFeuchte(72),
                                       t.wetterSonne(QStringLiteral("06:48"), QStringLiteral("17:51"))}));
    }

    // Icons are decoration: screen readers pass over them, the columns speak for themselves.
    void symboleVorleserStumm()
    {
        FakeUhr uhr(um(0, 10));
        WetterKarte karte(antwort(um(0, 10), 6, {warnung(2, um(0, 18))}));
        const QList<WetterZierIcon*> icons = karte.findChildren<WetterZierIcon*>();
        QVERIFY(icons.size() >= 4);
        for (WetterZierIcon* i : icons) {
            QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(i);
            QVERIFY(zugang);
            QVERIFY(zugang->state().invisible);
            QVERIFY(zugang->text(QAccessible::Name).isEmpty());
        }
        QVERIFY(karte.findChildren<Icon*>().size() == icons.size());
        const WetterSpalte* erste = spalten(karte, "wetter-stunden").first();
        QCOMPARE(erste->accessibleName(), texte().wetterJetzt() + QStringLiteral(", 11\u00b0"));
    }

    void symbole_data()
    {
        QTest::addColumn<int>("code"); // -1000: absent
        QTest::addColumn<bool>("tag");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QColor>("farbe");
        const WetterFarben& w = StartFarben::light().wetter;
        QTest::newRow("0 by day") << 0 << true << "wb_sunny" << w.sonne;
        QTest::newRow("0 at night") << 0 << false << "bedtime" << w.mond;
        QTest::newRow("2 at night") << 2 << false << "nights_stay" << w.mond;
        QTest::newRow("absent") << -1000 << true << "cloud" << w.wolke;
        QTest::newRow("48") << 48 << true << "foggy" << w.nebel;
        QTest::newRow("55") << 55 << true << "grain" << w.regen;
        QTest::newRow("67") << 67 << true << "severe_cold" << w.schnee;
        QTest::newRow("81") << 81 << true << "umbrella" << w.regen;
        QTest::newRow("85") << 85 << false << "ac_unit" << w.schnee;
        QTest::newRow("96") << 96 << true << "thunderstorm" << w.gewitter;
        QTest::newRow("68") << 68 << true << "cloud" << w.regen;
    }
    void symbole()
    {
        QFETCH(int, code);
        QFETCH(bool, tag);
        QFETCH(QString, icon);
        QFETCH(QColor, farbe);
        const std::optional<int> c = code == -1000 ? std::nullopt : std::optional<int>(code);
        QCOMPARE(WetterKarte::icon(c, tag), icon);
        QCOMPARE(WetterKarte::farbe(c, tag, false), farbe);
        // Day columns always take the sun for clear skies.
        if (code == 0)
            QCOMPARE(WetterKarte::farbe(c, false, true), StartFarben::light().wetter.sonne);
    }

    // Shown in a window, the card takes its form from the width it gets; pictures in both themes.
    void imFenster_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void imFenster()
    {
        QFETCH(bool, dunkel);
        themaSetzen(dunkel);
        FakeUhr uhr(um(0, 10));
        QWidget fenster;
        auto* l = new QVBoxLayout(&fenster);
        l->setContentsMargins(16, 16, 16, 16);
        auto* karte = new WetterKarte(antwort(um(0, 10), 24, {warnung(2, um(0, 18)), warnung(3, um(1, 6))}));
        l->addWidget(karte);
        l->addStretch(1);
        fenster.resize(680, 900);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QVERIFY(karte->breit());
        QCOMPARE(spalten(*karte, "wetter-stunden").size(), 8);
        QVERIFY(bildSpeichern(&fenster, dunkel ? "wetter-karte-dunkel.png" : "wetter-karte-hell.png"));
        fenster.resize(420, 900);
        QVERIFY(QTest::qWaitFor([karte] { return !karte->breit(); }));
        QCOMPARE(spalten(*karte, "wetter-stunden").size(), 6);
        QVERIFY(bildSpeichern(&fenster, dunkel ? "wetter-karte-schmal-dunkel.png" : "wetter-karte-schmal-hell.png"));
        themaSetzen(false);
    }
};

QTEST_MAIN(TestWetterKarte)
#include "test_wetterkarte.moc"
