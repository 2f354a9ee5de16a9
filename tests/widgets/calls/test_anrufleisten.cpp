#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "Fenster.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "utils/AppColors.h"
#include "widgets/calls/AnrufTeile.h"
#include "widgets/calls/CallingOverlay.h"
#include "widgets/calls/InCallOverlay.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTest>

using namespace norvana;

namespace {

QList<double> gerundet(const QList<double>& werte)
{
    QList<double> r;
    for (double w : werte)
        r << std::round(w * 100) / 100;
    return r;
}

// The colour of the bars as drawn: the middle of the lowest pixel row of bar i.
QColor balkenFarbe(QWidget* balken, int i)
{
    const QImage bild = balken->grab().toImage();
    const double dpr = bild.devicePixelRatio();
    const int x = int((i * 6 + 3) * dpr);
    return bild.pixelColor(x, bild.height() - 2);
}

} // namespace

class TestAnrufLeisten : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
    }

    void init() { test::themaSetzen(false); }

    void pegelNachEinemTakt()
    {
        test::FakeUhr uhr;
        InCallOverlay leiste({.name = QStringLiteral("Frau Berg"), .duration = 65});
        QCOMPARE(gerundet(leiste.balkenHoehen()), QList<double>({6, 10, 14, 10, 6}));
        uhr.vorspulen(149);
        QCOMPARE(gerundet(leiste.balkenHoehen()), QList<double>({6, 10, 14, 10, 6}));
        uhr.vorspulen(1);
        QCOMPARE(gerundet(leiste.levels()), QList<double>({0.35, 0.59, 0.44, 0.77, 0.53}));
        QCOMPARE(gerundet(leiste.balkenHoehen()), QList<double>({7, 11.8, 8.8, 15.4, 10.6}));
        uhr.vorspulen(1500);
        QCOMPARE(gerundet(leiste.balkenHoehen()), QList<double>({7, 11.8, 8.8, 15.4, 10.6}));
    }

    void stumm_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<QColor>("farbe");
        QTest::newRow("light") << false << QColor(0xFFEF9A9A);
        QTest::newRow("dark") << true << QColor(0xFF6B2F33);
    }

    // Muted: five 4 px bars in the muted red, whatever the timer does.
    void stumm()
    {
        QFETCH(bool, dunkel);
        QFETCH(QColor, farbe);
        test::themaSetzen(dunkel);
        QCOMPARE((dunkel ? AppColors::dark() : AppColors::light()).errorBorder, farbe);
        test::FakeUhr uhr;
        InCallOverlay leiste({.name = QStringLiteral("Frau Berg"), .isMuted = true});
        leiste.resize(360, 56);
        leiste.show();
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(leiste.balkenHoehen(), QList<double>(5, 4));
            uhr.vorspulen(150);
        }
        QCOMPARE(gerundet(leiste.levels()), QList<double>({0.3, 0.5, 0.7, 0.5, 0.3}));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(balkenFarbe(leiste.balken(), i), farbe);
        // Unmuted again, the next tick moves the bars.
        InCallOverlay::Felder f = leiste.felder();
        f.isMuted = false;
        leiste.setzen(f);
        uhr.vorspulen(150);
        QCOMPARE(gerundet(leiste.balkenHoehen()), QList<double>({7, 11.8, 8.8, 15.4, 10.6}));
    }

    void knoepfe_data()
    {
        QTest::addColumn<bool>("stumm");
        QTest::addColumn<bool>("lautsprecher");
        QTest::newRow("plain") << false << false;
        QTest::newRow("muted, speaker on") << true << true;
    }

    void knoepfe()
    {
        QFETCH(bool, stumm);
        QFETCH(bool, lautsprecher);
        test::FakeUhr uhr;
        int mik = 0;
        int laut = 0;
        int ende = 0;
        InCallOverlay leiste({.name = QStringLiteral("Frau Berg"),
                              .duration = 3725,
                              .isMuted = stumm,
                              .isSpeakerOn = lautsprecher,
                              .onToggleMute = [&mik] { ++mik; },
                              .onToggleSpeaker = [&laut] { ++laut; },
                              .onEndCall = [&ende] { ++ende; }});
        leiste.resize(360, 56);
        leiste.show();
        const AppLocalizations& l = AppLocalizations::get();
        QCOMPARE(leiste.findChild<QLabel*>(QStringLiteral("in-call-dauer"))->text(), QStringLiteral("01:02:05"));
        QCOMPARE(leiste.mikrofon()->toolTip(), stumm ? l.unmute() : l.mute());
        QCOMPARE(leiste.mikrofon()->symbol(), stumm ? QStringLiteral("mic_off") : QStringLiteral("mic"));
        QCOMPARE(leiste.lautsprecher()->toolTip(), lautsprecher ? l.speakerOn() : l.speakerOff());
        QCOMPARE(leiste.lautsprecher()->symbol(), lautsprecher ? QStringLiteral("volume_up") : QStringLiteral("volume_down"));
        QCOMPARE(leiste.auflegen()->toolTip(), l.hangUp());
        QVERIFY(test::Fenster::klicken(leiste.mikrofon()));
        QVERIFY(test::Fenster::klicken(leiste.lautsprecher()));
        QVERIFY(test::Fenster::klicken(leiste.auflegen()));
        QCOMPARE(mik, 1);
        QCOMPARE(laut, 1);
        QCOMPARE(ende, 1);
    }

    // The level timer ends with the bar.
    void timerEndetMitLeiste()
    {
        test::FakeUhr uhr;
        const int vorher = uhr.aktiveTimer();
        {
            InCallOverlay leiste({.name = QStringLiteral("x")});
            QCOMPARE(uhr.aktiveTimer(), vorher + 1);
        }
        QCOMPARE(uhr.aktiveTimer(), vorher);
    }

    void calling()
    {
        int abgebrochen = 0;
        CallingOverlay leiste(QStringLiteral("Support"), [&abgebrochen] { ++abgebrochen; });
        leiste.resize(360, 56);
        leiste.show();
        test::Fenster f(&leiste);
        QVERIFY(f.mitText(QStringLiteral("Anrufen...")));
        QVERIFY(f.mitText(QStringLiteral("Support")));
        QCOMPARE(leiste.abbrechen()->toolTip(), AppLocalizations::get().cancel());
        QVERIFY(f.klicken(leiste.abbrechen()));
        QCOMPARE(abgebrochen, 1);
    }

    void bilder()
    {
        test::FakeUhr uhr;
        QWidget rahmen;
        rahmen.setObjectName(QStringLiteral("rahmen"));
        rahmen.setAttribute(Qt::WA_StyledBackground);
        rahmen.setStyleSheet(QStringLiteral("#rahmen{background:white;}"));
        auto* spalte = new QVBoxLayout(&rahmen);
        spalte->addWidget(new CallingOverlay(QStringLiteral("Support"), [] {}));
        spalte->addWidget(new InCallOverlay({.name = QStringLiteral("Frau Berg"), .duration = 125}));
        spalte->addWidget(new InCallOverlay({.name = QStringLiteral("Frau Berg"), .duration = 3725, .isMuted = true,
                                             .isSpeakerOn = true}));
        rahmen.resize(380, 200);
        rahmen.show();
        uhr.vorspulen(150);
        QCoreApplication::processEvents();
        QVERIFY(test::bildSpeichern(&rahmen, QStringLiteral("anruf-leisten.png")));
    }
};

QTEST_MAIN(TestAnrufLeisten)
#include "test_anrufleisten.moc"
