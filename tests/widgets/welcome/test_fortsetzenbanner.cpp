#include "Bildschirmfoto.h"

#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "toolkit/Animation.h"
#include "widgets/welcome/FortsetzenBanner.h"

#include <QLabel>
#include <QLayout>
#include <QTest>

using namespace norvana;

class TestFortsetzenBanner : public QObject
{
    Q_OBJECT

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase()
    {
        Animation::setAktiv(false);
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
    }

    // The content sits 16 inside the card at the sides and 14 above and below.
    void innenabstand_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<QString>("nummer");
        QTest::newRow("light, with number") << false << "M55555";
        QTest::newRow("dark, without number") << true << "";
    }
    void innenabstand()
    {
        QFETCH(bool, dunkel);
        QFETCH(QString, nummer);
        test::themaSetzen(dunkel);
        WizardStatusProbe probe;
        if (!nummer.isEmpty())
            probe.mitgliedernummer = nummer;
        QWidget fenster;
        auto* banner = new FortsetzenBanner(probe, &fenster);
        fenster.resize(420, 400);
        banner->setGeometry(20, 20, 380, banner->heightForWidth(380) > 0 ? banner->heightForWidth(380)
                                                                          : banner->sizeHint().height());
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        banner->layout()->activate();
        QVERIFY(test::bildSpeichern(&fenster, QStringLiteral("fortsetzen-%1.png").arg(QTest::currentDataTag())));

        const QRect karte = banner->kartenRect().toAlignedRect();
        QRect inhalt;
        for (QWidget* w : banner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                inhalt |= w->geometry();
        QCOMPARE(inhalt.left() - karte.left(), 16);
        QCOMPARE(karte.right() - inhalt.right(), 16);
        QCOMPARE(inhalt.top() - karte.top(), 14);
        QCOMPARE(karte.bottom() - inhalt.bottom(), 14);
    }
};

QTEST_MAIN(TestFortsetzenBanner)
#include "test_fortsetzenbanner.moc"
