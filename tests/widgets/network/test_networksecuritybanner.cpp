#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "FakeWlanInfo.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "TestZertifikate.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/network/CircuitBreaker.h"
#include "services/network/CircuitBreakerEvent.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/NetworkResilience.h"
#include "services/network/OfflineWaechter.h"
#include "services/network/ResilientHttpClient.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/platform/WlanInfo.h"
#include "toolkit/Animation.h"
#include "toolkit/AppBar.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/Thema.h"
#include "widgets/network/NetworkSecurityBanner.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using namespace std::chrono_literals;
using test::TestServer;

namespace {

QCoro::Task<int> gelingt()
{
    co_return 1;
}

QCoro::Task<bool> immerDa()
{
    co_return true;
}

CircuitBreakerEvent offen(std::optional<NetworkErrorCategory> kategorie)
{
    CircuitBreakerEvent e;
    e.state = CircuitState::open;
    if (kategorie) {
        e.error = std::make_exception_ptr(std::runtime_error("x"));
        e.category = kategorie;
    }
    e.timestamp = Uhr::jetzt();
    return e;
}

// The first screen of the app, with a button right under the banner.
QWidget* seite()
{
    auto* s = new QWidget;
    s->setObjectName(QStringLiteral("seite"));
    auto* spalte = new QVBoxLayout(s);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    auto* oben = new Knopf(QStringLiteral("Oben"), Knopf::Art::text);
    oben->setObjectName(QStringLiteral("seite-oben"));
    spalte->addWidget(oben);
    spalte->addWidget(new AppBar(QStringLiteral("Mitgliederportal")));
    spalte->addStretch();
    return s;
}

} // namespace

class TestNetworkSecurityBanner : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::shared_ptr<test::FakeWlanInfo> m_wlan;
    std::shared_ptr<FluechtigerSpeicher> m_speicher;
    std::unique_ptr<NetworkSecurityBanner> m_banner;
    Navigator* m_navigator = nullptr;

    QWidget* leiste() const { return m_banner->leiste(); }
    QString text() const { return m_banner->findChild<QLabel*>(QStringLiteral("sicherheits-banner-text"))->text(); }
    void melden(const CircuitBreakerEvent& e) { emit Dienste::hole<NetworkResilience>().events(e); }
    QColor farbe() const { return m_banner->banner() ? m_banner->banner()->color : QColor(); }
    std::optional<QString> gefragt() const
    {
        return m_speicher->inhalt().contains(NetworkSecurityBanner::frageSchluessel())
            ? std::optional(m_speicher->inhalt().value(NetworkSecurityBanner::frageSchluessel()))
            : std::nullopt;
    }
    MaterialDialog* frage() const { return m_navigator->findChild<MaterialDialog*>(QStringLiteral("sicherheit-frage")); }

    void offlineGehen()
    {
        Dienste::hole<OfflineWaechter>().konnektivitaet({QStringLiteral("none")});
        m_uhr->vorspulen(OfflineWaechter::keinNetzMs);
        QCOMPARE(Dienste::hole<OfflineWaechter>().zustand(), OfflineZustand::offline);
    }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        QVERIFY(MaterialIcons::laden());
        Animation::setAktiv(false);
        Thema::instanz().anwenden(AppTheme::light());
    }

    void init()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        m_uhr = std::make_unique<test::FakeUhr>();
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        m_server->antworte("GET", "/api/ok", TestServer::Antwort::json(R"({"success":true})"));
        m_wlan = std::make_shared<test::FakeWlanInfo>();
        Plattform::setze<WlanInfo>(m_wlan);
        m_speicher = std::make_shared<FluechtigerSpeicher>();
        Plattform::setze<SichererSpeicher>(m_speicher);
        Dienste::setze<OfflineWaechter>(nullptr);
        Dienste::hole<OfflineWaechter>().setzeProbe([] { return immerDa(); });
        Dienste::hole<OfflineWaechter>().start(QUrl(QStringLiteral("https://127.0.0.1/api")));
        m_navigator = new Navigator;
        m_navigator->setRoot(seite());
        m_banner = std::make_unique<NetworkSecurityBanner>(m_navigator);
        m_banner->resize(760, 420);
        m_banner->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_banner.get()));
    }

    void cleanup()
    {
        // The shared breaker goes back to closed on this clock.
        CircuitBreaker& breaker = Dienste::hole<NetworkResilience>().breaker();
        if (breaker.state() == CircuitState::open)
            m_uhr->vorspulen(600000);
        if (breaker.state() != CircuitState::closed) {
            std::function<QCoro::Task<int>()> aktion = [] { return gelingt(); };
            test::abwarten(breaker.execute(aktion));
        }
        QCOMPARE(breaker.state(), CircuitState::closed);
        m_banner.reset();
        Dienste::setze<OfflineWaechter>(nullptr);
        Plattform::zuruecksetzen();
        m_server.reset();
        m_uhr.reset();
        AppLocalizations::setCurrent(nullptr);
    }

    // Three requests that time out while online open the breaker: blue, 5 s.
    void dreiZeitUeberschreitungen()
    {
        QTcpServer stumm;
        QVERIFY(stumm.listen(QHostAddress::LocalHost, 0));
        QUrl ziel(QStringLiteral("https://127.0.0.1/api/x"));
        ziel.setPort(stumm.serverPort());
        for (int i = 0; i < 3; ++i) {
            QVERIFY(leiste()->isHidden());
            // A client of its own each time: after a connection time-out Qt may
            // queue the next request on the dead connection until the peer closes it.
            ResilientHttpClient client(HttpClientFactory::createPinnedHttpClient(),
                                       &Dienste::hole<NetworkResilience>().breaker());
            test::Laufend<HttpAntwort> lauf(client.get(ziel, {}));
            QVERIFY(test::bisWahr([&] { return stumm.hasPendingConnections(); }));
            // Taken and left silent: the TLS handshake never completes.
            std::unique_ptr<QTcpSocket> angenommen(stumm.nextPendingConnection());
            m_uhr->vorspulen(15000);
            QVERIFY(lauf.abwarten());
            QVERIFY(lauf.fehler());
        }
        QCOMPARE(Dienste::hole<NetworkResilience>().breaker().state(), CircuitState::open);
        QVERIFY(leiste()->isVisible());
        QCOMPARE(m_banner->bannerKategorie(), NetworkErrorCategory::timeout);
        QCOMPARE(text(), QStringLiteral("Langsame Verbindung."));
        QCOMPARE(farbe(), QColor::fromRgba(0xFF1565C0));
        QCOMPARE(leiste()->grab().toImage().pixelColor(leiste()->width() - 3, 3).rgba(), QRgb(0xFF1565C0));
        QCOMPARE(leiste()->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(leiste()->width(), m_banner->width());
        QVERIFY(test::bildSpeichern(m_banner.get(), QStringLiteral("sicherheits-banner-langsam.png")));
        m_uhr->vorspulen(4999);
        QVERIFY(leiste()->isVisible());
        m_uhr->vorspulen(1);
        QVERIFY(leiste()->isHidden());
        QVERIFY(!m_banner->banner());
        // Only interceptions lead to the Wi-Fi question.
        QCOMPARE(m_wlan->berechtigungGefragt, 0);
    }

    // A real interception: the pinned client refuses the certificate.
    void abgefangenRotUndKeineFrage()
    {
        m_server->setzeKette(test::TestZertifikate::abfaenger());
        ResilientHttpClient client(
            HttpClientFactory::createPinnedHttpClient(), &Dienste::hole<NetworkResilience>().breaker());
        QVERIFY(test::fehlerVon(client.get(m_server->basis().resolved(QUrl("/api/ok")), {})));
        QVERIFY(leiste()->isVisible());
        QCOMPARE(m_banner->bannerKategorie(), NetworkErrorCategory::tlsInterception);
        QCOMPARE(farbe(), QColor::fromRgba(0xFFB71C1C));
        QCOMPARE(text(), QStringLiteral("Ihr Netzwerk fängt sichere Verbindungen ab. Bitte wechseln Sie das "
                                        "Netzwerk oder deaktivieren Sie VPN/Antivirus."));
        QVERIFY(test::bildSpeichern(m_banner.get(), QStringLiteral("sicherheits-banner-abgefangen.png")));
        // The desktop may read the Wi-Fi name: no dialog, the key is set.
        QVERIFY(test::bisWahr([&] { return gefragt().has_value(); }));
        QCOMPARE(*gefragt(), QStringLiteral("true"));
        QVERIFY(!frage());
        QVERIFY(!m_banner->fragtGerade());
    }

    // The reachability check meets the interception: red at once, before any
    // request has opened the breaker.
    void probeAbgefangenRotSofort()
    {
        m_server->setzeKette(test::TestZertifikate::abgelaufen());
        QVERIFY(leiste()->isHidden());
        QVERIFY(test::abwarten(OfflineWaechter::serverProbe(m_server->basis().resolved(QUrl("/api")))));
        QCOMPARE(Dienste::hole<NetworkResilience>().breaker().state(), CircuitState::closed);
        QVERIFY(leiste()->isVisible());
        QCOMPARE(m_banner->bannerKategorie(), NetworkErrorCategory::tlsInterception);
        QCOMPARE(farbe(), QColor::fromRgba(0xFFB71C1C));
        QCOMPARE(Dienste::hole<OfflineWaechter>().zustand(), OfflineZustand::online);
        QVERIFY(test::bisWahr([&] { return gefragt().has_value(); }));
        m_uhr->vorspulen(NetworkSecurityBanner::anzeigeMs);
        QVERIFY(!m_banner->banner());
    }

    void kategorien_data()
    {
        QTest::addColumn<std::optional<NetworkErrorCategory>>("kategorie");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("farbe");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("tlsInterception")
            << std::optional(NetworkErrorCategory::tlsInterception)
            << "Ihr Netzwerk fängt sichere Verbindungen ab. Bitte wechseln Sie das Netzwerk oder deaktivieren Sie "
               "VPN/Antivirus."
            << QColor::fromRgba(0xFFB71C1C) << "security";
        QTest::newRow("dnsFailure") << std::optional(NetworkErrorCategory::dnsFailure)
                                    << "DNS-Problem erkannt. Prüfen Sie Ihre Verbindung oder wechseln Sie das Netzwerk."
                                    << QColor::fromRgba(0xFFE65100) << "dns";
        QTest::newRow("timeout") << std::optional(NetworkErrorCategory::timeout) << "Langsame Verbindung."
                                 << QColor::fromRgba(0xFF1565C0) << "signal_wifi_bad";
        QTest::newRow("connectionRefused") << std::optional(NetworkErrorCategory::connectionRefused)
                                           << "Langsame Verbindung." << QColor::fromRgba(0xFF1565C0)
                                           << "signal_wifi_bad";
        QTest::newRow("unknown: nothing") << std::optional(NetworkErrorCategory::unknown) << QString() << QColor()
                                          << QString();
        QTest::newRow("no category: nothing")
            << std::optional<NetworkErrorCategory>() << QString() << QColor() << QString();
    }

    void kategorien()
    {
        QFETCH(std::optional<NetworkErrorCategory>, kategorie);
        QFETCH(QString, text);
        QFETCH(QColor, farbe);
        QFETCH(QString, symbol);
        melden(offen(kategorie));
        QCOMPARE(leiste()->isVisible(), !text.isEmpty());
        if (text.isEmpty()) {
            QVERIFY(!m_banner->banner());
            return;
        }
        QCOMPARE(this->text(), text);
        QCOMPARE(this->farbe(), farbe);
        QCOMPARE(m_banner->banner()->icon, symbol);
        QVERIFY(MaterialIcons::bekannt(symbol));
    }

    void nurOffeneEreignisse()
    {
        CircuitBreakerEvent e = offen(NetworkErrorCategory::timeout);
        e.state = CircuitState::halfOpen;
        melden(e);
        e.state = CircuitState::closed;
        melden(e);
        QVERIFY(leiste()->isHidden());
    }

    void ohneKatalogNichts()
    {
        AppLocalizations::setCurrent(nullptr);
        melden(offen(NetworkErrorCategory::tlsInterception));
        QVERIFY(leiste()->isHidden());
    }

    void dnsDannOfflineVerschwindet()
    {
        melden(offen(NetworkErrorCategory::dnsFailure));
        QVERIFY(leiste()->isVisible());
        QVERIFY(test::bildSpeichern(m_banner.get(), QStringLiteral("sicherheits-banner-dns.png")));
        offlineGehen();
        QVERIFY(leiste()->isHidden());
        QVERIFY(!m_banner->banner());
    }

    void abgefangenBleibtWaehrendOffline()
    {
        offlineGehen();
        melden(offen(NetworkErrorCategory::timeout));
        QVERIFY(leiste()->isHidden());
        melden(offen(NetworkErrorCategory::tlsInterception));
        QVERIFY(leiste()->isVisible());
        m_uhr->vorspulen(4999);
        QVERIFY(leiste()->isVisible());
        m_uhr->vorspulen(1);
        QVERIFY(leiste()->isHidden());
    }

    // The frame changes size while no banner shows: the next one spans the new width.
    void breiteNachVerborgenerGroessenaenderung()
    {
        melden(offen(NetworkErrorCategory::timeout));
        const int hoehe = leiste()->height();
        m_uhr->vorspulen(5000);
        QVERIFY(leiste()->isHidden());
        m_banner->resize(420, 420);
        melden(offen(NetworkErrorCategory::timeout));
        QVERIFY(leiste()->isVisible());
        QCOMPARE(leiste()->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(leiste()->width(), 420);
        QCOMPARE(leiste()->height(), leiste()->heightForWidth(420));
        QVERIFY(leiste()->height() >= hoehe);
    }

    void neuesEreignisErsetzt()
    {
        melden(offen(NetworkErrorCategory::timeout));
        m_uhr->vorspulen(3000);
        melden(offen(NetworkErrorCategory::dnsFailure));
        QCOMPARE(farbe(), QColor::fromRgba(0xFFE65100));
        m_uhr->vorspulen(4999);
        QVERIFY(leiste()->isVisible());
        m_uhr->vorspulen(1);
        QVERIFY(leiste()->isHidden());
    }

    // The banner takes no input: a click on it reaches the button below.
    void klickGehtDurch()
    {
        auto* oben = m_banner->findChild<Knopf*>(QStringLiteral("seite-oben"));
        QSignalSpy geklickt(oben, &QPushButton::clicked);
        melden(offen(NetworkErrorCategory::timeout));
        const QPoint punkt = oben->mapTo(m_banner.get(), oben->rect().center());
        QVERIFY(leiste()->geometry().contains(punkt));
        QTest::mouseClick(m_banner->windowHandle(), Qt::LeftButton, {}, punkt);
        QCOMPARE(geklickt.count(), 1);
    }

    void frageEinmal_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<int>("gelesen");
        QTest::newRow("allow") << "sicherheit-frage-ja" << 1;
        QTest::newRow("not now") << "sicherheit-frage-nein" << 0;
    }

    // Where the name needs a permission, the member is asked once, ever.
    void frageEinmal()
    {
        QFETCH(QString, knopf);
        QFETCH(int, gelesen);
        m_wlan->darf = false;
        melden(offen(NetworkErrorCategory::tlsInterception));
        QVERIFY(test::bisWahr([&] { return frage() != nullptr; }));
        QVERIFY(m_banner->fragtGerade());
        QCOMPARE(frage()->titelLabel()->text(), QStringLiteral("Möglicher Netzwerkangriff erkannt"));
        QVERIFY(frage()->textLabel()->text().startsWith(QStringLiteral("Etwas in Ihrem Netzwerk")));
        QVERIFY(test::bildSpeichern(m_banner.get(), QStringLiteral("sicherheits-frage.png")));
        // A second interception meanwhile asks nothing more.
        melden(offen(NetworkErrorCategory::tlsInterception));
        QCOMPARE(m_navigator->findChildren<MaterialDialog*>(QStringLiteral("sicherheit-frage")).size(), 1);
        QCOMPARE(m_wlan->berechtigungGefragt, 1);
        QVERIFY(!gefragt());

        auto* k = frage()->findChild<Knopf*>(knopf);
        QVERIFY(k);
        QTest::mouseClick(k, Qt::LeftButton);
        QVERIFY(test::bisWahr([&] { return gefragt().has_value(); }));
        QCOMPARE(*gefragt(), QStringLiteral("true"));
        QCOMPARE(m_wlan->gelesen, gelesen);
        QVERIFY(!m_banner->fragtGerade());

        // Settled: later interceptions ask nothing.
        m_uhr->vorspulen(5000);
        melden(offen(NetworkErrorCategory::tlsInterception));
        m_uhr->vorspulen(1000);
        QVERIFY(test::bisWahr([&] { return !m_banner->fragtGerade(); }));
        QCOMPARE(m_wlan->berechtigungGefragt, 1);
        QVERIFY(!frage() || frage()->isHidden());
    }

    void englisch()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("en"));
        melden(offen(NetworkErrorCategory::dnsFailure));
        QCOMPARE(text(), QStringLiteral("DNS problem detected. Check your connection or try another network."));
    }
};

QTEST_MAIN(TestNetworkSecurityBanner)
#include "test_networksecuritybanner.moc"
