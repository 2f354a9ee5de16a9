#include "Bildschirmfoto.h"
#include "l10n/AppLocalizations.h"
#include "models/termine/Termin.h"
#include "models/termine/UnterwegsStand.h"
#include "toolkit/Animation.h"
#include "toolkit/Icon.h"
#include "toolkit/MaterialIcons.h"
#include "utils/StartFarben.h"
#include "widgets/termine/TerminPille.h"
#include "widgets/termine/TreffpunktUhr.h"
#include "widgets/termine/UnterwegsBand.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;

namespace {

const QDateTime kTreffen(QDate(2026, 3, 2), QTime(10, 0));

// Meeting at the station, 30 minutes before the appointment.
Termin terminMitTreffen(const QString& art = QStringLiteral("bahnhof"))
{
    Termin t;
    t.id = 7;
    t.terminDate = kTreffen.addSecs(30 * 60);
    t.treffpunktArt = art;
    t.treffpunktMinutenVorher = 30;
    return t;
}

UnterwegsStand unterwegs(int eta, std::optional<QString> art = std::nullopt,
                         std::optional<QString> linie = std::nullopt)
{
    UnterwegsStand s;
    s.etaMinuten = eta;
    s.art = std::move(art);
    s.linie = std::move(linie);
    return s;
}

QString labelText(QWidget* w, const char* name)
{
    auto* l = w->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<none>");
}

} // namespace

class TestTerminAnsichten : public QObject
{
    Q_OBJECT
    const AppLocalizations* t = nullptr;

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        t = &AppLocalizations::get();
    }
    void cleanup() { test::themaSetzen(false); }

    void statusPille_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("farben");
        QTest::newRow("confirmed") << "confirmed" << t->statusConfirmed() << "check_circle" << 0;
        QTest::newRow("declined") << "declined" << t->statusDeclined() << "cancel" << 1;
        QTest::newRow("rescheduling") << "rescheduling" << t->statusRescheduling() << "schedule" << 2;
        QTest::newRow("pending") << "pending" << t->statusPending() << "hourglass_empty" << 3;
        QTest::newRow("keine") << QString() << t->statusPending() << "hourglass_empty" << 3;
    }
    void statusPille()
    {
        QFETCH(QString, antwort);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QFETCH(int, farben);
        for (const bool dunkel : {false, true}) {
            test::themaSetzen(dunkel);
            const StartFarben& f = StartFarben::von();
            const QList<QPair<QColor, QColor>> erwartet{{f.okText, f.okFill},
                                                        {f.danger, f.neutralFill},
                                                        {f.neutralText, f.neutralFill},
                                                        {f.warnText, f.warnFill}};
            TerminStatusPille pille(antwort.isNull() ? std::nullopt : std::optional<QString>(antwort));
            QCOMPARE(pille.text(), text);
            QCOMPARE(pille.icon(), icon);
            QVERIFY(MaterialIcons::bekannt(pille.icon()));
            QCOMPARE(pille.vorder(), erwartet[farben].first);
            QCOMPARE(pille.hinter(), erwartet[farben].second);
        }
    }

    void pilleKuerztDenText()
    {
        TerminPille pille(QStringLiteral("Ein sehr langer Text in einer Pille"), QStringLiteral("schedule"),
                          &StartFarben::okText, &StartFarben::okFill);
        pille.resize(pille.minimumSizeHint());
        QVERIFY(pille.minimumSizeHint().width() < pille.sizeHint().width());
        const QImage bild = pille.grab().toImage();
        // The fully rounded end leaves the corner free.
        QVERIFY(bild.pixelColor(0, 0) != StartFarben::von().okFill);
        QCOMPARE(bild.pixelColor(bild.width() / 2, 1).rgb(), StartFarben::von().okFill.rgb());
    }

    void bandErsteZeile_data()
    {
        QTest::addColumn<int>("eta");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("linie");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::newRow("eta 0") << 0 << "bus"
                               << "M41" << QStringLiteral("Begleitung gleich da · ca. 1 Min.") << "directions_bus";
        QTest::newRow("eta 5") << 5 << "auto" << QString() << t->unterwegsNah(5) << "directions_car";
        QTest::newRow("Bus mit Linie") << 12 << "bus"
                                       << "M41" << QStringLiteral("Begleitung kommt mit dem Bus M41 · ca. 12 Min.")
                                       << "directions_bus";
        QTest::newRow("Bus ohne Linie") << 12 << "bus" << QString() << t->unterwegsBand(12) << "directions_bus";
        QTest::newRow("Tram") << 9 << "tram"
                              << "M10" << t->unterwegsMitTram(QStringLiteral("M10"), 9) << "tram";
        QTest::newRow("Bahn") << 20 << "bahn"
                              << "S5" << t->unterwegsMitBahn(QStringLiteral("S5"), 20) << "train";
        QTest::newRow("Fuss") << 8 << "fuss" << QString() << t->unterwegsZuFuss(8) << "directions_walk";
        QTest::newRow("Auto") << 8 << "auto" << QString() << t->unterwegsMitAuto(8) << "directions_car";
        QTest::newRow("ohne Art") << 8 << QString() << QString() << t->unterwegsBand(8) << "directions_car";
    }
    void bandErsteZeile()
    {
        QFETCH(int, eta);
        QFETCH(QString, art);
        QFETCH(QString, linie);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        const UnterwegsStand s = unterwegs(eta, art.isEmpty() ? std::nullopt : std::optional<QString>(art),
                                           linie.isEmpty() ? std::nullopt : std::optional<QString>(linie));
        UnterwegsBand band(s);
        QCOMPARE(band.objectName(), QStringLiteral("unterwegs-band"));
        QCOMPARE(labelText(&band, "unterwegs-band-text"), text);
        QCOMPARE(UnterwegsBand::artIcon(s.art), icon);
        QVERIFY(MaterialIcons::bekannt(icon));
        QVERIFY(!band.findChild<QLabel*>(QStringLiteral("unterwegs-band-ankunft")));
        QVERIFY(!band.findChild<QWidget*>(QStringLiteral("unterwegs-band-treffen")));
        QCOMPARE(band.hintergrund(), StartFarben::von().okFill);
    }

    void bandMitAnkunft_data()
    {
        QTest::addColumn<int>("verspaetung");
        QTest::addColumn<QString>("ankunft");
        QTest::addColumn<bool>("warnung");
        QTest::newRow("ohne Angabe") << -1 << QStringLiteral("Ankunft ca. 1 Min. (10:05)") << false;
        QTest::newRow("puenktlich") << 0 << QStringLiteral("Ankunft ca. 1 Min. (10:05) · ") + t->unterwegsPuenktlich()
                                    << false;
        QTest::newRow("zu spaet") << 7 << QStringLiteral("Ankunft ca. 1 Min. (10:05) · ca. 7 Min. zu spät") << true;
    }
    void bandMitAnkunft()
    {
        QFETCH(int, verspaetung);
        QFETCH(QString, ankunft);
        QFETCH(bool, warnung);
        UnterwegsStand s = unterwegs(0, QStringLiteral("fuss"));
        s.ankunftUm = QDateTime(QDate(2026, 3, 2), QTime(10, 5));
        if (verspaetung >= 0)
            s.verspaetungMinuten = verspaetung;
        UnterwegsBand band(s);
        QCOMPARE(labelText(&band, "unterwegs-band-text"), t->unterwegsKopfNah());
        QCOMPARE(labelText(&band, "unterwegs-band-ankunft"), ankunft);
        const StartFarben& f = StartFarben::von();
        QCOMPARE(band.hintergrund(), warnung ? f.warnFill : f.okFill);
        QCOMPARE(band.vordergrund(), warnung ? f.warnText : f.okText);
    }

    void bandTreffen_data()
    {
        QTest::addColumn<QString>("treffArt");
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::newRow("Abholung") << "abholung" << QString() << t->unterwegsAbholung(QStringLiteral("09:40")) << "home";
        QTest::newRow("Adresse") << "bahnhof"
                                 << "Hauptbahnhof, Europaplatz 1"
                                 << QStringLiteral("Treffpunkt: Hauptbahnhof, Europaplatz 1, 09:40 Uhr") << "place";
        QTest::newRow("nur Zeit") << "bahnhof" << QString() << t->unterwegsTreffzeit(QStringLiteral("09:40"))
                                  << "place";
    }
    void bandTreffen()
    {
        QFETCH(QString, treffArt);
        QFETCH(QString, adresse);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        UnterwegsStand s = unterwegs(15, QStringLiteral("auto"));
        s.treffUm = QDateTime(QDate(2026, 3, 2), QTime(9, 40));
        s.treffArt = treffArt;
        if (!adresse.isEmpty())
            s.treffAdresse = adresse;
        UnterwegsBand band(s);
        band.resize(400, band.sizeHint().height());
        band.show();
        QCoreApplication::processEvents();
        QVERIFY(band.findChild<QWidget*>(QStringLiteral("unterwegs-band-treffen")));
        QCOMPARE(labelText(&band, "unterwegs-band-treffen-text"), text);
        auto* i = band.findChild<Icon*>(QStringLiteral("unterwegs-band-treffen-icon"));
        QVERIFY(i);
        QCOMPARE(i->name(), icon);
    }

    void bandKuerztTreffenAufDreiZeilen()
    {
        UnterwegsStand s = unterwegs(15, QStringLiteral("auto"));
        s.treffUm = QDateTime(QDate(2026, 3, 2), QTime(9, 40));
        s.treffAdresse = QStringLiteral("Sehr lange Adresse ").repeated(20);
        UnterwegsBand band(s);
        band.resize(260, 300);
        band.show();
        QCoreApplication::processEvents();
        auto* l = band.findChild<QLabel*>(QStringLiteral("unterwegs-band-treffen-text"));
        QVERIFY(l);
        QVERIFY(l->text().endsWith(QChar(0x2026)));
        QVERIFY(l->heightForWidth(l->width()) <= 3 * QFontMetrics(l->font()).lineSpacing() + 2);
    }

    void uhr_data()
    {
        QTest::addColumn<qint64>("sekundenVorher");
        QTest::addColumn<bool>("ring");
        QTest::addColumn<qint64>("minuten");
        QTest::addColumn<int>("spanne");
        QTest::newRow("60 Min. vorher") << qint64(3600) << true << qint64(60) << -int(std::lround(0.02 * 360 * 16));
        QTest::newRow("30 Min. vorher") << qint64(1800) << true << qint64(30) << -180 * 16;
        QTest::newRow("Treffzeit") << qint64(0) << true << qint64(0) << -360 * 16;
        QTest::newRow("118 s danach") << qint64(-118) << true << qint64(0) << -360 * 16;
        QTest::newRow("61 Min. vorher") << qint64(3660) << false << qint64(0) << 0;
        QTest::newRow("2 Min. danach") << qint64(-120) << false << qint64(0) << 0;
    }
    void uhr()
    {
        QFETCH(qint64, sekundenVorher);
        QFETCH(bool, ring);
        QFETCH(qint64, minuten);
        QFETCH(int, spanne);
        TreffpunktUhr uhr(terminMitTreffen(), kTreffen.addSecs(-sekundenVorher), 64);
        QCOMPARE(uhr.size(), QSize(64, 64));
        QCOMPARE(uhr.zeigtRing(), ring);
        if (!ring) {
            QCOMPARE(uhr.icon(), QStringLiteral("train"));
            return;
        }
        QCOMPARE(*uhr.minuten(), minuten);
        QCOMPARE(uhr.ring().spannWinkel(), spanne);
        QCOMPARE(uhr.ring().startWinkel(), 90 * 16);
        // Clockwise from the top: 3 o'clock is arc from a quarter on, 9 o'clock from three quarters on.
        const QImage bild = uhr.grab().toImage();
        const StartFarben& f = StartFarben::von();
        const int mitte = 32;
        const int strich = int(0.09 * 64 / 2) + 1;
        QCOMPARE(bild.pixelColor(mitte, strich).rgb(), f.okText.rgb());
        QCOMPARE(bild.pixelColor(64 - strich, mitte).rgb(), (spanne <= -90 * 16 ? f.okText : f.muted).rgb());
        QCOMPARE(bild.pixelColor(strich, mitte).rgb(), (spanne <= -270 * 16 ? f.okText : f.muted).rgb());
    }

    void uhrIcons_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("icon");
        QTest::newRow("termin_ort") << "termin_ort"
                                    << "place";
        QTest::newRow("abholung") << "abholung"
                                  << "home";
        QTest::newRow("bahnhof") << "bahnhof"
                                 << "train";
        QTest::newRow("haltestelle") << "haltestelle"
                                     << "directions_bus";
        QTest::newRow("anderer") << "anderer"
                                 << "storefront";
        QTest::newRow("keine") << QString() << "help_outline";
    }
    void uhrIcons()
    {
        QFETCH(QString, art);
        QFETCH(QString, icon);
        Termin termin = terminMitTreffen(art);
        if (art.isEmpty())
            termin.treffpunktArt.reset();
        TreffpunktUhr uhr(termin, kTreffen.addDays(-1), 58);
        QVERIFY(!uhr.zeigtRing());
        QCOMPARE(uhr.icon(), icon);
        QVERIFY(MaterialIcons::bekannt(icon));
        QCOMPARE(uhr.size(), QSize(58, 58));
    }

    void ringMaler()
    {
        QCOMPARE(TreffpunktRingMaler::begrenzt(0.0), 0.02);
        QCOMPARE(TreffpunktRingMaler::begrenzt(-1.0), 0.02);
        QCOMPARE(TreffpunktRingMaler::begrenzt(0.5), 0.5);
        QCOMPARE(TreffpunktRingMaler::begrenzt(1.7), 1.0);
        const TreffpunktRingMaler a{0.5, Qt::green, Qt::gray};
        QVERIFY(!a.neuMalen(a));
        QVERIFY(a.neuMalen({0.6, Qt::green, Qt::gray}));
        QVERIFY(a.neuMalen({0.5, Qt::red, Qt::gray}));
        QVERIFY(a.neuMalen({0.5, Qt::green, Qt::white}));
    }

    void galerie_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("hell") << false;
        QTest::newRow("dunkel") << true;
    }
    void galerie()
    {
        QFETCH(bool, dunkel);
        test::themaSetzen(dunkel);
        QWidget seite;
        seite.setAutoFillBackground(true);
        QPalette pal = seite.palette();
        pal.setColor(QPalette::Window, StartFarben::von().card);
        seite.setPalette(pal);
        auto* l = new QVBoxLayout(&seite);
        l->setContentsMargins(16, 16, 16, 16);
        l->setSpacing(12);
        auto* pillen = new QHBoxLayout;
        for (const char* r : {"confirmed", "declined", "rescheduling", "pending"})
            pillen->addWidget(new TerminStatusPille(QString::fromLatin1(r)));
        pillen->addStretch();
        l->addLayout(pillen);
        auto* uhren = new QHBoxLayout;
        for (const qint64 s : {qint64(3600), qint64(2400), qint64(600), qint64(0), qint64(7200)})
            uhren->addWidget(new TreffpunktUhr(terminMitTreffen(), kTreffen.addSecs(-s), 64));
        uhren->addWidget(new TreffpunktUhr(terminMitTreffen(QStringLiteral("abholung")), kTreffen.addDays(-1), 58));
        uhren->addStretch();
        l->addLayout(uhren);
        UnterwegsStand bus = unterwegs(12, QStringLiteral("bus"), QStringLiteral("M41"));
        bus.treffUm = kTreffen;
        bus.treffArt = QStringLiteral("bahnhof");
        bus.treffAdresse = QStringLiteral("Hauptbahnhof, Ausgang Europaplatz, am Taxistand vor dem Blumenladen");
        l->addWidget(new UnterwegsBand(bus));
        UnterwegsStand spaet = unterwegs(18, QStringLiteral("auto"));
        spaet.ankunftUm = kTreffen.addSecs(18 * 60);
        spaet.verspaetungMinuten = 8;
        spaet.treffUm = kTreffen;
        spaet.treffArt = QStringLiteral("abholung");
        l->addWidget(new UnterwegsBand(spaet));
        l->addWidget(new UnterwegsBand(unterwegs(0, QStringLiteral("fuss"))));
        l->addStretch();
        seite.resize(460, seite.sizeHint().height());
        seite.show();
        QCoreApplication::processEvents();
        QVERIFY(test::bildSpeichern(&seite, dunkel ? QStringLiteral("termin_teile_dunkel.png")
                                                   : QStringLiteral("termin_teile_hell.png")));
    }
};

QTEST_MAIN(TestTerminAnsichten)
#include "test_terminansichten.moc"
