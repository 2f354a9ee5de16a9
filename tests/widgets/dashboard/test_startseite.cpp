#include "AppTexte.h"
#include "FakeUhr.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/account/BeitragText.h"
#include "utils/StartFarben.h"
#include "widgets/dashboard/StartSeite.h"

#include <QImage>
#include <QLabel>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {
BeitragStand beitrag(double offen, QList<BeitragMonat> monate)
{
    BeitragStand b;
    b.offenBetrag = offen;
    b.offenMonate = std::move(monate);
    b.bezahltBis = BeitragMonat{2026, 2};
    return b;
}

StartDaten daten(const QString& status)
{
    StartDaten d;
    d.name = QStringLiteral("Erika Muster");
    d.mitgliedernummer = QStringLiteral("M-1");
    d.status = status;
    d.gruss = texte().goodDay();
    d.beitragJahr = 2026;
    return d;
}
} // namespace

class TestStartSeite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { AppLocalizations::setCurrentLocale(QStringLiteral("de")); }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void gruss_data()
    {
        QTest::addColumn<QTime>("zeit");
        QTest::addColumn<QString>("gruss");
        QTest::newRow("05:59") << QTime(5, 59) << texte().goodNight();
        QTest::newRow("06:00") << QTime(6, 0) << texte().goodMorning();
        QTest::newRow("10:59") << QTime(10, 59) << texte().goodMorning();
        QTest::newRow("11:00") << QTime(11, 0) << texte().goodDay();
        QTest::newRow("17:59") << QTime(17, 59) << texte().goodDay();
        QTest::newRow("18:00") << QTime(18, 0) << texte().goodEvening();
        QTest::newRow("21:59") << QTime(21, 59) << texte().goodEvening();
        QTest::newRow("22:00") << QTime(22, 0) << texte().goodNight();
    }
    void gruss()
    {
        QFETCH(QTime, zeit);
        QFETCH(QString, gruss);
        FakeUhr uhr(QDateTime(QDate(2026, 3, 2), zeit));
        QCOMPARE(StartSeite::_getGreeting(), gruss);
    }

    void vorname_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("vorname");
        QTest::newRow("Komma") << "   Erika,   Muster " << "Erika";
        QTest::newRow("Bindestrich") << "Anna-Lena Berg" << "Anna-Lena";
        QTest::newRow("Tab") << "Jan\tOtt" << "Jan";
        QTest::newRow("leer") << "   " << "";
    }
    void vorname()
    {
        QFETCH(QString, name);
        QFETCH(QString, vorname);
        QCOMPARE(StartSeite::vornameAus(name), vorname);
    }

    void grussZeile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("zeile");
        const QString g = texte().goodDay();
        QTest::newRow("aktiv") << "Erika Muster" << "active" << g + ", Erika";
        QTest::newRow("neu") << "Erika Muster" << "neu" << texte().startWillkommen("Erika");
        QTest::newRow("ohne Namen") << "  " << "active" << g;
        QTest::newRow("neu ohne Namen") << "  " << "neu" << g;
    }
    void grussZeile()
    {
        QFETCH(QString, name);
        QFETCH(QString, status);
        QFETCH(QString, zeile);
        QCOMPARE(StartSeite::grussZeile(texte().goodDay(), name, status), zeile);
    }

    void grussKomma_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QString>("komma");
        QTest::newRow("de") << "de"
                            << ", ";
        QTest::newRow("el") << "el"
                            << ", ";
        QTest::newRow("ar") << "ar" << QStringLiteral("، ");
    }
    void grussKomma()
    {
        QFETCH(QString, sprache);
        QFETCH(QString, komma);
        AppLocalizations::setCurrentLocale(sprache);
        const QString gruss = texte().goodDay();
        const QString zeile = StartSeite::grussZeile(gruss, QStringLiteral("Erika Muster"), "active");
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QCOMPARE(zeile, gruss + komma + "Erika");
    }

    void beitragSichtbar_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("offen");
        QTest::addColumn<bool>("mitMonaten");
        QTest::addColumn<bool>("offenePille");
        QTest::addColumn<bool>("pille");
        QTest::newRow("offen") << "active" << 12.5 << true << true << true;
        QTest::newRow("0.004") << "active" << 0.004 << true << false << true;
        QTest::newRow("ohne Monate") << "active" << 12.5 << false << false << true;
        QTest::newRow("neu") << "neu" << 12.5 << true << false << false;
    }
    void beitragSichtbar()
    {
        QFETCH(QString, status);
        QFETCH(double, offen);
        QFETCH(bool, mitMonaten);
        QFETCH(bool, offenePille);
        QFETCH(bool, pille);
        StartDaten d = daten(status);
        d.beitrag = beitrag(offen, mitMonaten ? QList<BeitragMonat>{{2026, 3}} : QList<BeitragMonat>());
        StartSeite seite(d);
        auto* p = seite.findChild<QWidget*>(QStringLiteral("start-beitrag-pille"));
        QCOMPARE(p != nullptr, pille);
        QCOMPARE(seite.findChild<QWidget*>(QStringLiteral("beitrag-karte-offen")) != nullptr, offenePille);
        if (p)
            QCOMPARE(p->accessibleName() == texte().beitragPilleOffen(beitragEuro(texte(), 12.5)), offenePille);
        if (status == QLatin1String("neu")) {
            QVERIFY(seite.findChild<QWidget*>(QStringLiteral("start-nummer-pille")));
            QCOMPARE(seite.findChild<QWidget*>(QStringLiteral("start-status-pille"))->accessibleName(),
                     texte().startKontoNichtVerifiziert());
        }
    }

    void bezahltErstNachDemLaden()
    {
        StartDaten d = daten(QStringLiteral("aktiv"));
        QVERIFY(!StartSeite(d).findChild<QWidget*>(QStringLiteral("start-bezahlt-pille")));
        d.beitragBezahlt = true;
        StartSeite seite(d);
        QCOMPARE(seite.findChild<QWidget*>(QStringLiteral("start-bezahlt-pille"))->accessibleName(),
                 texte().startBeitragBezahlt(QStringLiteral("2026")));
    }

    void fortschritt()
    {
        StartDaten d = daten(QStringLiteral("neu"));
        d.verifizierung = VerifizierungFortschritt{5, 2, 3};
        StartSeite seite(d);
        auto* balken = seite.findChild<StartFortschritt*>(QStringLiteral("start-fortschritt"));
        QVERIFY(balken);
        const StartFarben& f = StartFarben::von(&seite);
        QCOMPARE(balken->segmentFarben(),
                 (QList<QColor>{f.progress, f.progress, f.warnIcon, f.progressTrack, f.progressTrack}));
        QCOMPARE(seite.findChild<QLabel*>(QStringLiteral("start-noch-schritte"))->text(),
                 texte().startNochSchritte(3, 5));
        QCOMPARE(seite.findChild<QLabel*>(QStringLiteral("start-naechster-schritt"))->text(), texte().stufe3_name());
        QVERIFY(seite.findChild<QWidget*>(QStringLiteral("start-frist")));
    }

    // Right to left the done steps stand on the right, where the line begins.
    void fortschrittGespiegelt_data()
    {
        QTest::addColumn<int>("richtung");
        QTest::newRow("left to right") << int(Qt::LeftToRight);
        QTest::newRow("right to left") << int(Qt::RightToLeft);
    }
    void fortschrittGespiegelt()
    {
        QFETCH(int, richtung);
        StartFortschritt balken(5, 2);
        balken.setLayoutDirection(Qt::LayoutDirection(richtung));
        balken.resize(200, 8);
        QImage bild(balken.size(), QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        balken.render(&bild, {}, {}, QWidget::DrawChildren);
        const QList<QColor> farben = balken.segmentFarben();
        // The middle of segment i, counted from the leading edge.
        const double breite = (200 - 4.0 * 4) / 5;
        for (int i = 0; i < 5; ++i) {
            const int x = int(i * (breite + 4) + breite / 2);
            const int spalte = richtung == Qt::RightToLeft ? 199 - x : x;
            QCOMPARE(bild.pixelColor(spalte, 4).rgb(), farben.at(i).rgb());
        }
    }

    void alleStufenFertig()
    {
        StartDaten d = daten(QStringLiteral("neu"));
        d.verifizierung = VerifizierungFortschritt{5, 5, std::nullopt};
        StartSeite seite(d);
        QVERIFY(!seite.findChild<QWidget*>(QStringLiteral("start-frist")));
        QVERIFY(!seite.findChild<QWidget*>(QStringLiteral("start-weiter-verifizierung")));
    }

    void fristOhneDatum()
    {
        FakeUhr uhr(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        StartDaten d = daten(QStringLiteral("neu"));
        d.daysRemaining = 12;
        StartSeite seite(d);
        QCOMPARE(seite.findChild<QLabel*>(QStringLiteral("start-frist"))->text(),
                 texte().startBisAbschliessen(12, QStringLiteral("14. März 2026")));
    }

    void befreitBis_data()
    {
        QTest::addColumn<QString>("monatJetzt");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<bool>("unbefristet");
        QTest::addColumn<QDate>("tag");
        QTest::newRow("bis Februar") << "befreit" << "2025-02" << false << QDate(2025, 2, 28);
        QTest::newRow("bis Dezember") << "befreit" << "2024-12" << false << QDate(2024, 12, 31);
        QTest::newRow("unbefristet") << "befreit" << "2025-02" << true << QDate(2026, 12, 31);
        QTest::newRow("ohne Ende") << "befreit" << QString() << false << QDate(2026, 12, 31);
        QTest::newRow("in Pruefung") << "pruefen" << "2025-02" << false << QDate();
    }
    void befreitBis()
    {
        QFETCH(QString, monatJetzt);
        QFETCH(QString, bis);
        QFETCH(bool, unbefristet);
        QFETCH(QDate, tag);
        BeitragStand b;
        b.monatJetzt = monatJetzt;
        b.befreitUnbefristet = unbefristet;
        if (!bis.isEmpty()) {
            const Json wert = json::s(bis);
            b.befreitBis = BeitragStand::_ym(&wert);
        }
        const std::optional<QDate> ende = b.befreitBisTag(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        QCOMPARE(ende.value_or(QDate()), tag);
    }

    void befreitePille()
    {
        FakeUhr uhr(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        StartDaten d = daten(QStringLiteral("active"));
        BeitragStand b;
        b.monatJetzt = QStringLiteral("befreit");
        b.befreitMonate = 3;
        b.bezahltBis = BeitragMonat{2026, 2};
        b.befreitBis = BeitragMonat{2026, 5};
        d.beitrag = b;
        StartSeite seite(d);
        QCOMPARE(seite.findChild<QWidget*>(QStringLiteral("start-beitrag-pille"))->accessibleName(),
                 texte().beitragPilleBefreit(QStringLiteral("31.5.2026")));
    }

    void datumUndKarten()
    {
        FakeUhr uhr(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        StartDaten d = daten(QStringLiteral("active"));
        {
            StartSeite seite(d);
            QCOMPARE(seite.findChild<QLabel*>(QStringLiteral("start-datum"))->text(), QStringLiteral("Montag, 2. März"));
            // Without an answer the weather card shows that it loads.
            QVERIFY(seite.findChild<QWidget*>(QStringLiteral("wetter-karte"))
                        ->findChild<QWidget*>(QStringLiteral("wetter-laedt")));
        }
        d.wetter = WetterAntwort::ohneWetter(WetterGrund::keinWohnort);
        auto* aufgabe = new QWidget;
        aufgabe->setObjectName(QStringLiteral("aufgabe"));
        d.aufgabeKarte = aufgabe;
        StartSeite seite(d);
        QCOMPARE(seite.findChild<QLabel*>(QStringLiteral("wetter-hinweis"))->text(), texte().wetterKeinWohnort());
        QCOMPARE(seite.findChild<QWidget*>(QStringLiteral("aufgabe")), aufgabe);
    }

    // The page carries the weather card over the typed situation: place, now and today's span.
    void wetterKarte()
    {
        FakeUhr uhr(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        StartDaten d = daten(QStringLiteral("active"));
        d.wetter = WetterAntwort::ausJson(*json::parsen(
            R"({"success":true,"verfuegbar":true,"ort":"Moabit","jetzt":{"temp":11.4},)"
            R"("heute":{"datum":"2026-03-02","min":5.6,"max":13}})"));
        StartSeite seite(d);
        QCOMPARE(seite.findChild<QLabel*>(QStringLiteral("wetter-titel"))->text(),
                 texte().wetterTitel(QStringLiteral("Moabit")));
        QCOMPARE(seite.findChild<QLabel*>(QStringLiteral("wetter-jetzt-temp"))->text(), QStringLiteral("11\u00b0"));
        QCOMPARE(seite.findChild<QLabel*>(QStringLiteral("wetter-zeile"))->text(),
                 texte().wetterHeuteSpanne(QStringLiteral("6\u00b0"), QStringLiteral("13\u00b0")));
        d.wetter = WetterAntwort::ausJson(*json::parsen(
            R"({"success":true,"verfuegbar":false,"grund":"ort_unbekannt","ort":"Hinterdorf"})"));
        StartSeite ohne(d);
        QCOMPARE(ohne.findChild<QLabel*>(QStringLiteral("wetter-hinweis"))->text(),
                 texte().wetterOrtUnbekannt(QStringLiteral("Hinterdorf")));
    }
};

QTEST_MAIN(TestStartSeite)
#include "test_startseite.moc"
