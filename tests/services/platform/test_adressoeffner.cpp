#include "FakeAdressOeffner.h"
#include "LogMitschrift.h"
#include "screens/WebViewScreen.h"
#include "services/Dienste.h"
#include "services/Ghidare.h"
#include "services/SecureScreen.h"
#include "services/platform/Plattform.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using OeffnerArt = AdressOeffner::Art;

class TestAdressOeffner : public QObject
{
    Q_OBJECT

    std::shared_ptr<test::FakeAdressOeffner> m_oeffner;

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void init()
    {
        m_oeffner = std::make_shared<test::FakeAdressOeffner>();
        Plattform::setze<AdressOeffner>(m_oeffner);
    }

    void cleanup() { Plattform::zuruecksetzen(); }

    void openUrl_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QString>("geoeffnet"); // empty: nothing opened
        QTest::addColumn<QString>("log");

        QTest::newRow("https") << "https://norvana-ev.de/satzung?x=1#a" << "https://norvana-ev.de/satzung?x=1#a" << "";
        QTest::newRow("https, blanks around") << "  https://norvana-ev.de/ " << "https://norvana-ev.de/" << "";
        QTest::newRow("HTTPS in capitals") << "HTTPS://norvana-ev.de" << "https://norvana-ev.de" << "";
        QTest::newRow("a local file") << "file:///etc/passwd" << ""
                                      << "[W] [SYS] Adresse abgelehnt (Schema \"file\")";
        QTest::newRow("plain http") << "http://norvana-ev.de" << "" << "[W] [SYS] Adresse abgelehnt (Schema \"http\")";
        QTest::newRow("javascript") << "javascript:alert(1)" << ""
                                    << "[W] [SYS] Adresse abgelehnt (Schema \"javascript\")";
        QTest::newRow("a custom scheme") << "ms-settings:startupapps" << ""
                                         << "[W] [SYS] Adresse abgelehnt (Schema \"ms-settings\")";
        QTest::newRow("mail, not for a web page") << "mailto:info@norvana-ev.de" << ""
                                                  << "[W] [SYS] Adresse abgelehnt (Schema \"mailto\")";
        QTest::newRow("https without a host") << "https:///etc/passwd" << ""
                                              << "[W] [SYS] Adresse abgelehnt (Schema \"https\")";
        QTest::newRow("no scheme") << "norvana-ev.de" << "" << "[W] [SYS] Adresse abgelehnt: ohne Schema";
        QTest::newRow("not an address") << "https://exa mple.de" << "" << "[W] [SYS] Adresse abgelehnt: nicht lesbar";
        QTest::newRow("empty") << "" << "" << "[W] [SYS] Adresse abgelehnt: nicht lesbar";
    }

    void openUrl()
    {
        QFETCH(QString, adresse);
        QFETCH(QString, geoeffnet);
        QFETCH(QString, log);
        test::LogMitschrift mitschrift;
        WebViewScreen::openUrl(QStringLiteral("Titel"), adresse);
        if (geoeffnet.isEmpty())
            QCOMPARE(m_oeffner->geoeffnet, QList<QUrl>{});
        else
            QCOMPARE(m_oeffner->geoeffnet, QList<QUrl>{QUrl(geoeffnet)});
        QCOMPARE(mitschrift.zeilen(), log.isEmpty() ? QStringList{} : QStringList{log});
    }

    // The system not taking the address is logged, not reported.
    void systemLehntAb()
    {
        m_oeffner->annehmen = false;
        test::LogMitschrift mitschrift;
        WebViewScreen::openUrl(QString(), QStringLiteral("https://norvana-ev.de"));
        QCOMPARE(m_oeffner->geoeffnet.size(), 1);
        QCOMPARE(mitschrift.zeilen(),
                 QStringList{QStringLiteral("[W] [SYS] Adresse nicht ge\u00f6ffnet: das System hat sie nicht angenommen")});
    }

    void arten_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<int>("erlaubt");
        QTest::addColumn<bool>("offen");
        QTest::newRow("tel where allowed") << "tel:+49-30-000000-0" << int(OeffnerArt::telefon) << true;
        QTest::newRow("tel, not allowed") << "tel:+4930000000" << int(OeffnerArt::web) << false;
        QTest::newRow("tel with letters") << "tel:+49;ext=abc" << int(OeffnerArt::telefon) << false;
        QTest::newRow("mailto where allowed")
            << "mailto:info@norvana-ev.de?subject=Hallo" << int(OeffnerArt::mail) << true;
        QTest::newRow("mailto without an address") << "mailto:?subject=x" << int(OeffnerArt::mail) << false;
        QTest::newRow("https with tel only") << "https://norvana-ev.de" << int(OeffnerArt::telefon) << false;
        QTest::newRow("https with all") << "https://norvana-ev.de"
                                        << (OeffnerArt::web | OeffnerArt::mail | OeffnerArt::telefon).toInt() << true;
        QTest::newRow("file with all") << "file:///C:/Windows/System32/cmd.exe"
                                       << (OeffnerArt::web | OeffnerArt::mail | OeffnerArt::telefon).toInt() << false;
    }

    void arten()
    {
        QFETCH(QString, adresse);
        QFETCH(int, erlaubt);
        QFETCH(bool, offen);
        const QUrl url(adresse, QUrl::StrictMode);
        const AdressOeffner::Arten arten = AdressOeffner::Arten::fromInt(erlaubt);
        QCOMPARE(AdressOeffner::zulaessig(url, arten), offen);
        QCOMPARE(Plattform::hole<AdressOeffner>().oeffnen(url, arten), offen);
        QCOMPARE(m_oeffner->geoeffnet.size(), offen ? 1 : 0);
    }

    void setSecure()
    {
        QCOMPARE(SecureScreen::setSecure(false), true);
        QCOMPARE(SecureScreen::setSecure(true), false);
    }

    void ghidare()
    {
        QCOMPARE(&Dienste::hole<Ghidare>(), &Dienste::hole<Ghidare>());
        QSignalSpy spy(&Dienste::hole<Ghidare>(), &Ghidare::geaendert);
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestAdressOeffner)
#include "test_adressoeffner.moc"
