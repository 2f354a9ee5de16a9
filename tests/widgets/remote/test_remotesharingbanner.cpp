#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeFernsitzung.h"
#include "FakeRtc.h"
#include "services/Dienste.h"
#include "services/remote/RemoteAgentService.h"
#include "services/remote_input/InputInjector.h"
#include "l10n/AppLocalizations.h"
#include "toolkit/Animation.h"
#include "toolkit/AppTheme.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Thema.h"
#include "widgets/remote/RemoteSharingBanner.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace norvana;
using test::FakeFernsitzung;

class TestRemoteSharingBanner : public QObject
{
    Q_OBJECT

    static IconKnopf* mikro(QWidget* b) { return b->findChild<IconKnopf*>(QStringLiteral("fernwartung-mikro")); }
    static QString text(QWidget* b)
    {
        return b->findChild<QLabel*>(QStringLiteral("fernwartung-banner-text"))->text();
    }

private slots:
    void initTestCase()
    {
        Thema::instanz().anwenden(AppTheme::light());
        Animation::setAktiv(false);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void streifen_data()
    {
        QTest::addColumn<int>("stand");
        QTest::addColumn<bool>("mikrofon");
        QTest::addColumn<bool>("sichtbar");
        QTest::addColumn<QString>("farbe");
        QTest::addColumn<bool>("mikroKnopf");
        QTest::newRow("idle") << int(RemoteAgentState::idle) << true << false << QString() << false;
        QTest::newRow("connecting") << int(RemoteAgentState::connecting) << true << true << QStringLiteral("#ef6c00")
                                    << true;
        QTest::newRow("active with microphone") << int(RemoteAgentState::active) << true << true
                                                << QStringLiteral("#c62828") << true;
        QTest::newRow("active without") << int(RemoteAgentState::active) << false << true
                                        << QStringLiteral("#c62828") << false;
    }
    void streifen()
    {
        QFETCH(int, stand);
        QFETCH(bool, mikrofon);
        auto sitzung = std::make_shared<FakeFernsitzung>();
        sitzung->hatMikrofon = mikrofon;
        RemoteSharingBanner banner(sitzung);
        banner.resize(600, 56);
        banner.show();
        sitzung->setzen(RemoteAgentState(stand));
        QTEST(banner.isVisible(), "sichtbar");
        QTEST(banner.hintergrund().isValid() ? banner.hintergrund().name() : QString(), "farbe");
        QTEST(mikro(&banner)->isVisibleTo(&banner), "mikroKnopf");
    }

    // The microphone opens after "connecting" began: the button comes with "active".
    void mikrofonKommtMitAktiv()
    {
        auto sitzung = std::make_shared<FakeFernsitzung>();
        RemoteSharingBanner banner(sitzung);
        banner.show();
        sitzung->setzen(RemoteAgentState::connecting);
        QCOMPARE(text(&banner), AppLocalizations::get().fernwartungVerbindet());
        sitzung->hatMikrofon = true;
        QVERIFY(!mikro(&banner)->isVisibleTo(&banner));
        sitzung->setzen(RemoteAgentState::active);
        QCOMPARE(text(&banner), AppLocalizations::get().fernwartungAktiv());
        QVERIFY(mikro(&banner)->isVisibleTo(&banner));
    }

    void stummSchaltenUndStopp()
    {
        auto sitzung = std::make_shared<FakeFernsitzung>();
        sitzung->hatMikrofon = true;
        sitzung->stand = RemoteAgentState::active;
        RemoteSharingBanner banner(sitzung);
        banner.show();
        const AppLocalizations& t = AppLocalizations::get();
        QCOMPARE(mikro(&banner)->toolTip(), t.fernwartungMikroAus());
        mikro(&banner)->click();
        QCOMPARE(sitzung->stumm, QList<bool>{true});
        QVERIFY(banner.stumm());
        QCOMPARE(mikro(&banner)->toolTip(), t.fernwartungMikroAn());
        QCOMPARE(mikro(&banner)->iconName(), QStringLiteral("mic_off"));
        mikro(&banner)->click();
        QCOMPARE(sitzung->stumm, (QList<bool>{true, false}));

        banner.findChild<QPushButton*>(QStringLiteral("fernwartung-stopp"))->click();
        QCOMPARE(sitzung->gestoppt, QStringList{QStringLiteral("member_stop")});
    }

    // A new session starts unmuted, like the agent's new microphone.
    void endeHebtStummAuf()
    {
        auto sitzung = std::make_shared<FakeFernsitzung>();
        sitzung->hatMikrofon = true;
        sitzung->stand = RemoteAgentState::active;
        RemoteSharingBanner banner(sitzung);
        banner.show();
        mikro(&banner)->click();
        QVERIFY(banner.stumm());
        sitzung->setzen(RemoteAgentState::idle);
        QVERIFY(!banner.stumm());
        QVERIFY(!banner.isVisible());
        sitzung->setzen(RemoteAgentState::connecting);
        QCOMPARE(mikro(&banner)->iconName(), QStringLiteral("mic"));
    }

    // Made before the agent, the banner follows it from the moment it is announced.
    void folgtDemAgentenSobaldEsIhnGibt()
    {
        test::FakeUhr uhr;
        QWidget fenster;
        auto& banner = *new RemoteSharingBanner(&fenster);
        fenster.show();
        QVERIFY(!banner.isVisible());

        test::FakeRtcSchicht rtc;
        auto agent = std::make_shared<RemoteAgentService>(
            nullptr, &rtc,
            []() -> QCoro::Task<QVariantMap> {
                const QVariantMap relais{{QStringLiteral("urls"), QStringLiteral("turn:relay.example:3478")}};
                co_return QVariantMap{{QStringLiteral("iceServers"), QVariantList{relais}}};
            },
            [] { return std::make_shared<NoopInputInjector>(); });
        Dienste::setze<RemoteAgentService>(agent);
        Fernsitzung::ansagen();

        RemoteOfferEvent angebot;
        angebot.conversationId = 7;
        angebot.sdp = QStringLiteral("v=0\r\no=- 5 1 IN IP4 127.0.0.1\r\ns=-\r\nt=0 0\r\n");
        QVERIFY(test::abwarten(agent->accept(angebot)));
        QCOMPARE(banner.stand(), RemoteAgentState::connecting);
        QVERIFY(banner.isVisible());
        rtc.letzte()->verbindungsZustandMelden(QStringLiteral("connected"));
        QCOMPARE(banner.stand(), RemoteAgentState::active);

        banner.findChild<QPushButton*>(QStringLiteral("fernwartung-stopp"))->click();
        QCOMPARE(agent->state(), RemoteAgentState::idle);
        QVERIFY(!banner.isVisible());
        Dienste::setze<RemoteAgentService>(nullptr);
    }

    void bilder_data()
    {
        QTest::addColumn<int>("stand");
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("connecting") << int(RemoteAgentState::connecting) << false;
        QTest::newRow("active") << int(RemoteAgentState::active) << false;
        QTest::newRow("active dark") << int(RemoteAgentState::active) << true;
    }
    void bilder()
    {
        QFETCH(int, stand);
        QFETCH(bool, dunkel);
        test::themaSetzen(dunkel);
        auto sitzung = std::make_shared<FakeFernsitzung>();
        sitzung->hatMikrofon = true;
        sitzung->stand = RemoteAgentState(stand);
        RemoteSharingBanner banner(sitzung);
        banner.resize(640, banner.sizeHint().height());
        banner.show();
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        QVERIFY(test::bildSpeichern(&banner, QStringLiteral("fernwartung-banner-") + name + QStringLiteral(".png")));
        test::themaSetzen(false);
    }
};

QTEST_MAIN(TestRemoteSharingBanner)
#include "test_remotesharingbanner.moc"
