#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "l10n/AppLocalizations.h"
#include "toolkit/Animation.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Thema.h"
#include "widgets/remote/RemoteConsentDialog.h"

#include <QPushButton>
#include <QTest>

using namespace norvana;

class TestRemoteConsentDialog : public QObject
{
    Q_OBJECT

    int m_erlaubt = 0;
    int m_abgelehnt = 0;

    std::unique_ptr<RemoteConsentDialog> dialog(QWidget* eltern = nullptr)
    {
        return std::make_unique<RemoteConsentDialog>(
            QStringLiteral("Herr Lind"), [this] { ++m_erlaubt; }, [this] { ++m_abgelehnt; }, eltern);
    }
    static QPushButton* knopf(QWidget* d, const char* schluessel)
    {
        return d->findChild<QPushButton*>(QString::fromLatin1(schluessel));
    }

private slots:
    void initTestCase()
    {
        Thema::instanz().anwenden(AppTheme::light());
        Animation::setAktiv(false);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void init()
    {
        m_erlaubt = 0;
        m_abgelehnt = 0;
    }

    void countdownImKnopf()
    {
        test::FakeUhr uhr;
        auto d = dialog();
        const QString ablehnen = AppLocalizations::get().fernwartungAblehnen();
        QCOMPARE(knopf(d.get(), "fernwartung-ablehnen")->text(), ablehnen + QStringLiteral(" (60)"));
        uhr.vorspulen(59000);
        QCOMPARE(knopf(d.get(), "fernwartung-ablehnen")->text(), ablehnen + QStringLiteral(" (1)"));
        QCOMPARE(m_abgelehnt, 0);
        uhr.vorspulen(1000);
        QCOMPARE(m_abgelehnt, 1);
        QCOMPARE(m_erlaubt, 0);
        // The countdown is over: no further tick, no second answer.
        uhr.vorspulen(5000);
        QCOMPARE(m_abgelehnt, 1);
        QCOMPARE(uhr.aktiveTimer(), 0);
    }

    // Whichever comes first counts; the other finds the dialog decided.
    void nurEinRueckruf_data()
    {
        QTest::addColumn<bool>("erlaubenZuerst");
        QTest::newRow("allow, then the countdown ends") << true;
        QTest::newRow("the countdown ends, then allow") << false;
    }
    void nurEinRueckruf()
    {
        QFETCH(bool, erlaubenZuerst);
        test::FakeUhr uhr;
        auto d = dialog();
        d->resize(600, 700);
        d->show();
        uhr.vorspulen(59000);
        if (erlaubenZuerst)
            knopf(d.get(), "fernwartung-erlauben")->click();
        uhr.vorspulen(1000);
        if (!erlaubenZuerst)
            knopf(d.get(), "fernwartung-erlauben")->click();
        knopf(d.get(), "fernwartung-ablehnen")->click();
        QCOMPARE(m_erlaubt + m_abgelehnt, 1);
        QCOMPARE(m_erlaubt, erlaubenZuerst ? 1 : 0);
        QVERIFY(d->entschieden());
    }

    void ablehnenKnopf()
    {
        test::FakeUhr uhr;
        auto d = dialog();
        d->resize(600, 700);
        d->show();
        knopf(d.get(), "fernwartung-ablehnen")->click();
        QCOMPARE(m_abgelehnt, 1);
        QCOMPARE(uhr.aktiveTimer(), 0);
    }

    // A click on the dark barrier neither answers nor reaches the window below.
    void barriereSchliesstNicht()
    {
        test::FakeUhr uhr;
        QWidget fenster;
        fenster.resize(800, 600);
        auto* darunter = new QPushButton(QStringLiteral("darunter"), &fenster);
        darunter->setGeometry(0, 0, 100, 40);
        int gedrueckt = 0;
        connect(darunter, &QPushButton::clicked, this, [&gedrueckt] { ++gedrueckt; });
        auto d = dialog(&fenster);
        fenster.show();
        QCOMPARE(d->geometry(), fenster.rect());
        QTest::mouseClick(d.get(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(gedrueckt, 0);
        QCOMPARE(m_erlaubt + m_abgelehnt, 0);
        fenster.resize(500, 400);
        QCOMPARE(d->geometry(), fenster.rect());
    }

    void bilder_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void bilder()
    {
        QFETCH(bool, dunkel);
        test::themaSetzen(dunkel);
        test::FakeUhr uhr;
        QWidget fenster;
        fenster.resize(720, 640);
        auto d = dialog(&fenster);
        fenster.show();
        uhr.vorspulen(13000);
        QVERIFY(test::bildSpeichern(&fenster, dunkel ? QStringLiteral("fernwartung-einwilligung-dunkel.png")
                                                     : QStringLiteral("fernwartung-einwilligung.png")));
        test::themaSetzen(false);
    }
};

QTEST_MAIN(TestRemoteConsentDialog)
#include "test_remoteconsentdialog.moc"
