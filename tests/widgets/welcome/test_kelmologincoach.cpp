#include "TestMetatypen.h"
#include "FakeAdressOeffner.h"
#include "FakeUhr.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "widgets/welcome/KelmoLoginCoach.h"
#include "widgets/welcome/KelmoNachLinks.h"

#include <QLabel>
#include <QLayout>
#include <QTest>

using namespace norvana;
using Stand = KelmoLoginCoach::Stand;

class TestKelmoLoginCoach : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;

    QString nachricht(KelmoLoginCoach& c) { return c.findChild<QLabel*>("coach-nachricht")->text(); }
    bool panelSichtbar(KelmoLoginCoach& c) { return !c.findChild<QWidget*>("coach-vergessen")->isHidden(); }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase()
    {
        Animation::setAktiv(false);
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
    }
    void init() { m_uhr = std::make_unique<test::FakeUhr>(); }
    void cleanup() { m_uhr.reset(); }

    void regeln_data()
    {
        const AppLocalizations& t = AppLocalizations::get();
        QTest::addColumn<int>("ziffern");
        QTest::addColumn<bool>("laedt");
        QTest::addColumn<bool>("fehler");
        QTest::addColumn<std::optional<QString>>("gefunden");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("glyphe");
        const std::optional<QString> keiner;
        QTest::newRow("nothing typed") << 0 << false << false << keiner << t.kelmoLoginAsk() << "accessible_forward";
        QTest::newRow("1 digit") << 1 << false << false << keiner << t.kelmoLoginProgress() << "accessible_forward";
        QTest::newRow("4 digits") << 4 << false << false << keiner << t.kelmoLoginProgress() << "accessible_forward";
        QTest::newRow("5 digits") << 5 << false << false << keiner << t.kelmoLoginReady() << "thumb_up_off_alt";
        QTest::newRow("loading wins") << 5 << true << true << std::optional<QString>("Anna") << t.kelmoLoginLoading()
                                      << "search";
        QTest::newRow("found by name") << 5 << false << true << std::optional<QString>("Anna")
                                       << t.kelmoLoginFoundNamed("Anna") << "celebration";
        QTest::newRow("found, empty name") << 5 << false << false << std::optional<QString>("")
                                           << t.kelmoLoginFoundPlain() << "celebration";
        QTest::newRow("error") << 5 << false << true << keiner << t.kelmoLoginError() << "sentiment_dissatisfied";
    }

    void regeln()
    {
        QFETCH(int, ziffern);
        QFETCH(bool, laedt);
        QFETCH(bool, fehler);
        QFETCH(std::optional<QString>, gefunden);
        QFETCH(QString, text);
        QFETCH(QString, glyphe);
        const Stand s{ziffern, laedt, fehler ? std::optional<QString>("x") : std::nullopt, gefunden};
        QCOMPARE(KelmoLoginCoach::nachricht(AppLocalizations::get(), s), text);
        QCOMPARE(KelmoLoginCoach::glyphe(s), glyphe);
        KelmoLoginCoach coach(QStringLiteral("+4930000000000"));
        coach.aktualisieren(s);
        QCOMPARE(nachricht(coach), text);
        QCOMPARE(coach.findChild<KelmoNachLinks*>("coach-figur")->icon(), glyphe);
    }

    void nachAchtSekundenOhneTippen()
    {
        KelmoLoginCoach coach(QStringLiteral("+4930000000000"));
        coach.show();
        m_uhr->vorspulen(7999);
        QVERIFY(!coach.revealed());
        m_uhr->vorspulen(1);
        QVERIFY(coach.revealed());
        QVERIFY(panelSichtbar(coach));
        // Revealed folded.
        QVERIFY(!coach.forgotOpen());
        QVERIFY(coach.findChild<QWidget*>("coach-vergessen-inhalt")->isHidden());
    }

    void ersteZifferBricktAb()
    {
        KelmoLoginCoach coach(QStringLiteral("+4930000000000"));
        m_uhr->vorspulen(5000);
        coach.aktualisieren({1, false, std::nullopt, std::nullopt});
        m_uhr->vorspulen(20000);
        QVERIFY(!coach.revealed());
        QVERIFY(!panelSichtbar(coach));
        // Deleting every digit starts a new wait.
        coach.aktualisieren({0, false, std::nullopt, std::nullopt});
        m_uhr->vorspulen(7999);
        QVERIFY(!coach.revealed());
        m_uhr->vorspulen(1);
        QVERIFY(coach.revealed());
    }

    void fehlerZeigtSofort()
    {
        KelmoLoginCoach coach(QStringLiteral("+4930000000000"));
        coach.aktualisieren({3, false, std::nullopt, std::nullopt});
        m_uhr->vorspulen(1000);
        QVERIFY(!coach.revealed());
        coach.aktualisieren({3, false, QStringLiteral("Request failed"), std::nullopt});
        QVERIFY(coach.revealed());
        QVERIFY(panelSichtbar(coach));
        QCOMPARE(nachricht(coach), AppLocalizations::get().kelmoLoginError());
        // It stays when the error is cleared.
        coach.aktualisieren({3, true, std::nullopt, std::nullopt});
        QVERIFY(coach.revealed());
        QVERIFY(panelSichtbar(coach));
    }

    void entferntVorDemTimer()
    {
        auto coach = std::make_unique<KelmoLoginCoach>(QStringLiteral("+4930000000000"));
        QVERIFY(m_uhr->aktiveTimer() >= 1);
        coach.reset();
        m_uhr->vorspulen(10000);
        QCOMPARE(m_uhr->aktiveTimer(), 0);
    }

    void vergessenPanel()
    {
        auto oeffner = std::make_shared<test::FakeAdressOeffner>();
        Plattform::setze<AdressOeffner>(oeffner);
        KelmoLoginCoach coach(QStringLiteral("+4930000000000"));
        coach.resize(420, 400);
        coach.show();
        QVERIFY(QTest::qWaitForWindowExposed(&coach));
        coach.aktualisieren({0, false, QStringLiteral("x"), std::nullopt});
        QTest::mouseClick(coach.findChild<QWidget*>("coach-vergessen-kopf"), Qt::LeftButton);
        QVERIFY(coach.forgotOpen());
        QVERIFY(!coach.findChild<QWidget*>("coach-vergessen-inhalt")->isHidden());
        QTest::mouseClick(coach.findChild<QWidget*>("coach-telefon"), Qt::LeftButton);
        QCOMPARE(oeffner->geoeffnet, QList<QUrl>{QUrl("tel:+4930000000000")});
        // Nothing happens when the system has no telephone app.
        oeffner->annehmen = false;
        QTest::mouseClick(coach.findChild<QWidget*>("coach-telefon"), Qt::LeftButton);
        QTest::mouseClick(coach.findChild<QWidget*>("coach-vergessen-kopf"), Qt::LeftButton);
        QVERIFY(!coach.forgotOpen());
        QVERIFY(coach.revealed());
    }

    // The chevron turns over 250 ms each way; folding fades the details out
    // where they were instead of cutting them away.
    void pfeilUndAusblenden()
    {
        Animation::setAktiv(true);
        KelmoLoginCoach coach(QStringLiteral("+4930000000000"));
        coach.resize(420, 500);
        coach.show();
        QVERIFY(QTest::qWaitForWindowExposed(&coach));
        coach.aktualisieren({0, false, QStringLiteral("x"), std::nullopt});
        m_uhr->vorspulen(1000);
        auto* kopf = coach.findChild<QWidget*>("coach-vergessen-kopf");
        auto* details = coach.findChild<QWidget*>("coach-vergessen-inhalt");
        QCOMPARE(coach.pfeilWinkel(), 0.0);

        QTest::mouseClick(kopf, Qt::LeftButton);
        QCOMPARE(coach.pfeilWinkel(), 0.0);
        m_uhr->vorspulen(125);
        QVERIFY2(coach.pfeilWinkel() > 10 && coach.pfeilWinkel() < 170, qPrintable(QString::number(coach.pfeilWinkel())));
        m_uhr->vorspulen(125);
        QCOMPARE(coach.pfeilWinkel(), 180.0);
        m_uhr->vorspulen(400);
        coach.layout()->activate();
        QCoreApplication::processEvents();
        QVERIFY(!details->isHidden());
        const QRect ort = details->geometry();
        QWidget* rahmen = details->parentWidget();
        const int vorher = int(rahmen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());

        QTest::mouseClick(kopf, Qt::LeftButton);
        QVERIFY(details->isHidden());
        QList<QWidget*> bilder;
        for (QWidget* w : rahmen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != details && w->isVisible() && w->geometry() == ort)
                bilder << w;
        QCOMPARE(bilder.size(), 1);
        m_uhr->vorspulen(125);
        QVERIFY(coach.pfeilWinkel() > 10 && coach.pfeilWinkel() < 170);
        m_uhr->vorspulen(300);
        QCOMPARE(coach.pfeilWinkel(), 0.0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(int(rahmen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size()), vorher);
        Animation::setAktiv(false);
    }
};

QTEST_MAIN(TestKelmoLoginCoach)
#include "test_kelmologincoach.moc"
