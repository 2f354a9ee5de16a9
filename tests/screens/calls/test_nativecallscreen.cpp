#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "Fenster.h"

#include "l10n/AppLocalizations.h"
#include "screens/calls/NativeCallScreen.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "widgets/calls/AnrufTeile.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace norvana;

namespace {

NativeCallScreen::Felder klingeln(int* abgelehnt, int* angenommen)
{
    NativeCallScreen::Felder f;
    f.callerName = QStringLiteral("Frau Berg");
    f.isIncoming = true;
    f.onReject = [abgelehnt] { ++*abgelehnt; };
    f.onAccept = [angenommen] { ++*angenommen; };
    return f;
}

QString text(const NativeCallScreen& s, const char* schluessel)
{
    auto* l = s.findChild<QLabel*>(QLatin1String(schluessel));
    return l ? l->text() : QStringLiteral("<none>");
}

} // namespace

class TestNativeCallScreen : public QObject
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

    void symboleBekannt_data()
    {
        QTest::addColumn<QString>("symbol");
        // Every symbol of the call screens, bars and rows.
        for (const char* s : {"signal_cellular_alt", "network_cell", "signal_cellular_alt_1_bar",
                              "signal_cellular_connected_no_internet_0_bar", "cameraswitch", "videocam_off",
                              "videocam", "open_in_full", "picture_in_picture", "ring_volume", "call", "call_made",
                              "call_end", "mic", "mic_off", "person", "volume_up", "volume_down"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }

    void symboleBekannt()
    {
        QFETCH(QString, symbol);
        QVERIFY(MaterialIcons::bekannt(symbol));
    }

    void countdownLehntAmSechzigstenTickAb()
    {
        test::FakeUhr uhr;
        int abgelehnt = 0;
        int angenommen = 0;
        NativeCallScreen s(klingeln(&abgelehnt, &angenommen));
        QVERIFY(s.klingelAnsicht());
        QCOMPARE(text(s, "anruf-countdown"), AppLocalizations::get().autoRejectIn(60));
        QCOMPARE(text(s, "anruf-countdown"), QStringLiteral("Auto-ablehnen in 60 Sekunden"));
        uhr.vorspulen(59000);
        QCOMPARE(abgelehnt, 0);
        QCOMPARE(s.secondsLeft(), 1);
        QCOMPARE(text(s, "anruf-countdown"), AppLocalizations::get().autoRejectIn(1));
        uhr.vorspulen(1000);
        QCOMPARE(abgelehnt, 1);
        QVERIFY(!s.countdownLaeuft());
        uhr.vorspulen(10000);
        QCOMPARE(abgelehnt, 1);
        QCOMPARE(angenommen, 0);
    }

    void knoepfeDerKlingelansicht()
    {
        test::FakeUhr uhr;
        int abgelehnt = 0;
        int angenommen = 0;
        NativeCallScreen s(klingeln(&abgelehnt, &angenommen));
        s.resize(420, 760);
        s.show();
        test::Fenster f(&s);
        QVERIFY(f.klicken(QStringLiteral("anruf-annehmen")));
        QVERIFY(f.klicken(QStringLiteral("anruf-ablehnen")));
        QCOMPARE(angenommen, 1);
        QCOMPARE(abgelehnt, 1);
        QCOMPARE(text(s, "anruf-annehmen-text"), QStringLiteral("Annehmen"));
        QCOMPARE(text(s, "anruf-titel"), QStringLiteral("Eingehender Anruf"));
    }

    // Buttons without their callback do nothing, also at the end of the countdown.
    void ohneRueckrufe()
    {
        test::FakeUhr uhr;
        NativeCallScreen::Felder felder;
        felder.isIncoming = true;
        NativeCallScreen s(felder);
        s.resize(420, 760);
        s.show();
        test::Fenster f(&s);
        QVERIFY(f.klicken(QStringLiteral("anruf-annehmen")));
        uhr.vorspulen(61000);
        QVERIFY(!s.countdownLaeuft());
    }

    void aktiveAnsicht_data()
    {
        QTest::addColumn<bool>("isIncoming");
        QTest::addColumn<bool>("isConnected");
        QTest::addColumn<bool>("klingelAnsicht");
        QTest::newRow("incoming") << true << false << true;
        QTest::newRow("accepted") << true << true << false;
        QTest::newRow("outgoing") << false << false << false;
        QTest::newRow("outgoing connected") << false << true << false;
    }

    // Only a call that is coming in and not yet accepted counts down.
    void aktiveAnsicht()
    {
        QFETCH(bool, isIncoming);
        QFETCH(bool, isConnected);
        QFETCH(bool, klingelAnsicht);
        test::FakeUhr uhr;
        int abgelehnt = 0;
        NativeCallScreen::Felder felder;
        felder.isIncoming = isIncoming;
        felder.isConnected = isConnected;
        felder.onReject = [&abgelehnt] { ++abgelehnt; };
        NativeCallScreen s(felder);
        QCOMPARE(s.klingelAnsicht(), klingelAnsicht);
        QCOMPARE(s.countdownLaeuft(), klingelAnsicht);
        QCOMPARE(s.findChild<QWidget*>(QStringLiteral("anruf-guete")) != nullptr, !klingelAnsicht);
        uhr.vorspulen(60000);
        QCOMPARE(abgelehnt, klingelAnsicht ? 1 : 0);
    }

    void dauer_data()
    {
        QTest::addColumn<qint64>("sekunden");
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QString>("video");
        QTest::newRow("zero") << qint64(0) << "00:00" << "00:00";
        QTest::newRow("59 s") << qint64(59) << "00:59" << "00:59";
        QTest::newRow("one hour less a second") << qint64(3599) << "59:59" << "59:59";
        QTest::newRow("one hour") << qint64(3600) << "60:00" << "01:00:00";
        QTest::newRow("3,725 s") << qint64(3725) << "62:05" << "01:02:05";
        QTest::newRow("1 h 15 min 3 s") << qint64(4503) << "75:03" << "01:15:03";
        QTest::newRow("over 100 hours") << qint64(360005) << "6000:05" << "100:00:05";
    }

    void dauer()
    {
        QFETCH(qint64, sekunden);
        QFETCH(QString, sprache);
        QFETCH(QString, video);
        QCOMPARE(NativeCallScreen::_formatDuration(sekunden), sprache);
        QCOMPARE(anrufDauerText(sekunden), video);
        NativeCallScreen::Felder felder;
        felder.isConnected = true;
        felder.callDuration = sekunden;
        NativeCallScreen s(felder);
        QCOMPARE(text(s, "anruf-dauer"), sprache);
    }

    void ohneDauerKeineZeile()
    {
        NativeCallScreen::Felder felder;
        felder.isConnected = true;
        NativeCallScreen s(felder);
        QVERIFY(!s.findChild<QLabel*>(QStringLiteral("anruf-dauer")));
    }

    void guete_data()
    {
        QTest::addColumn<QString>("wort");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("farbe");
        const AppLocalizations& l = AppLocalizations::get();
        QTest::newRow("none") << "<none>" << l.connectionGood() << QColor(0xFF2196F3);
        QTest::newRow("good") << "good" << l.connectionGood() << QColor(0xFF2196F3);
        QTest::newRow("excellent") << "excellent" << l.connectionExcellent() << QColor(0xFF4CAF50);
        QTest::newRow("poor") << "poor" << l.connectionWeak() << QColor(0xFFFF9800);
        QTest::newRow("disconnected") << "disconnected" << l.connectionLost() << QColor(0xFFF44336);
        QTest::newRow("unknown word") << "splendid" << l.unknownValue() << QColor(0xFF9E9E9E);
        QTest::newRow("other case") << "Good" << l.unknownValue() << QColor(0xFF9E9E9E);
    }

    void guete()
    {
        QFETCH(QString, wort);
        QFETCH(QString, text);
        QFETCH(QColor, farbe);
        NativeCallScreen::Felder felder;
        felder.isConnected = true;
        if (wort != u"<none>")
            felder.networkQuality = wort;
        NativeCallScreen s(felder);
        QCOMPARE(::text(s, "anruf-guete-text"), text);
        const NativeCallScreen::Guete g = NativeCallScreen::_guete(felder.networkQuality, AppLocalizations::get());
        QCOMPARE(g.farbe, farbe);
        QCOMPARE(g.text, text);
    }

    void steuerungen_data()
    {
        QTest::addColumn<bool>("stumm");
        QTest::addColumn<bool>("lautsprecher");
        QTest::newRow("plain") << false << false;
        QTest::newRow("muted, speaker on") << true << true;
    }

    void steuerungen()
    {
        QFETCH(bool, stumm);
        QFETCH(bool, lautsprecher);
        int mik = 0;
        int laut = 0;
        int aufgelegt = 0;
        NativeCallScreen::Felder felder;
        felder.isConnected = true;
        felder.isMuted = stumm;
        felder.isSpeakerOn = lautsprecher;
        felder.onToggleMute = [&mik] { ++mik; };
        felder.onToggleSpeaker = [&laut] { ++laut; };
        felder.onHangUp = [&aufgelegt] { ++aufgelegt; };
        NativeCallScreen s(felder);
        s.resize(420, 760);
        s.show();
        const AppLocalizations& l = AppLocalizations::get();
        QCOMPARE(text(s, "anruf-mikrofon-text"), stumm ? l.micMuted() : l.micOn());
        QCOMPARE(text(s, "anruf-lautsprecher-text"), lautsprecher ? l.speakerOn() : l.speakerOff());
        auto* mikKnopf = s.findChild<Rundknopf*>(QStringLiteral("anruf-mikrofon"));
        QCOMPARE(mikKnopf->symbol(), stumm ? QStringLiteral("mic_off") : QStringLiteral("mic"));
        // Active means blue: the microphone while it is on, the speaker while it is on.
        QCOMPARE(mikKnopf->fuellung() == QColor(0xFF4A90D9), !stumm);
        QCOMPARE(s.findChild<Rundknopf*>(QStringLiteral("anruf-lautsprecher"))->fuellung() == QColor(0xFF4A90D9),
                 lautsprecher);
        test::Fenster f(&s);
        QVERIFY(f.klicken(QStringLiteral("anruf-mikrofon")));
        QVERIFY(f.klicken(QStringLiteral("anruf-lautsprecher")));
        QVERIFY(f.klicken(QStringLiteral("anruf-auflegen")));
        QCOMPARE(mik, 1);
        QCOMPARE(laut, 1);
        QCOMPARE(aufgelegt, 1);
    }

    // A low window scrolls instead of clipping the hang-up button.
    void niedrigesFensterRollt()
    {
        NativeCallScreen::Felder felder;
        felder.isConnected = true;
        felder.callDuration = 12;
        NativeCallScreen s(felder);
        s.resize(420, 300);
        s.show();
        QCoreApplication::processEvents();
        auto* rolle = s.findChild<QScrollArea*>(QStringLiteral("anruf-scroll"));
        QVERIFY(rolle->verticalScrollBar()->maximum() > 0);
        s.resize(420, 900);
        QCoreApplication::processEvents();
        QCOMPARE(rolle->widget()->height(), rolle->viewport()->height());
    }

    void bilder()
    {
        test::FakeUhr uhr;
        int n = 0;
        NativeCallScreen::Felder ring = klingeln(&n, &n);
        ring.isVideo = true;
        Navigator nav;
        nav.resize(480, 820);
        nav.setRoot(new NativeCallScreen(ring));
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        uhr.vorspulen(3000);
        QCoreApplication::processEvents();
        QVERIFY(test::bildSpeichern(&nav, QStringLiteral("anruf-klingeln.png")));

        NativeCallScreen::Felder aktiv;
        aktiv.callerName = QStringLiteral("Frau Berg");
        aktiv.isIncoming = true;
        aktiv.isConnected = true;
        aktiv.callDuration = 3725;
        aktiv.isSpeakerOn = true;
        aktiv.networkQuality = QStringLiteral("poor");
        nav.setRoot(new NativeCallScreen(aktiv));
        QCoreApplication::processEvents();
        QVERIFY(test::bildSpeichern(&nav, QStringLiteral("anruf-aktiv.png")));
    }
};

QTEST_MAIN(TestNativeCallScreen)
#include "test_nativecallscreen.moc"
