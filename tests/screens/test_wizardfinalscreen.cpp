#include "Abwarten.h"
#include "screens/WizardFinalScreen.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/Navigator.h"

#include <QTest>

using namespace norvana;

class TestWizardFinalScreen : public QObject
{
    Q_OBJECT

    std::shared_ptr<SpeicherEinstellungen> m_einstellungen;

private slots:
    void initTestCase() { Animation::setAktiv(false); }

    void init()
    {
        m_einstellungen = std::make_shared<SpeicherEinstellungen>();
        Plattform::setze<Einstellungen>(m_einstellungen);
    }

    void cleanup() { Plattform::zuruecksetzen(); }

    // Without a callback, leaving answers the caller through the route's result.
    void verlassenAntwortetDemAufrufer()
    {
        Navigator nav;
        nav.resize(800, 600);
        nav.push(new QWidget);
        auto* seite = new WizardFinalScreen({QStringLiteral("M1"), QStringLiteral("verifizierung"), false, {}});
        test::Laufend<std::optional<bool>> antwort(nav.push<bool>(seite));
        QCOMPARE(nav.depth(), 2);
        QVERIFY(!antwort.fertig());
        seite->verlassen();
        QVERIFY(antwort.abwarten());
        QCOMPARE(antwort.wert(), std::optional<bool>(true));
        QCOMPARE(nav.depth(), 1);
        QCOMPARE(m_einstellungen->wahrheit("wizard_resume_suppressed"), std::optional<bool>(true));
    }

    // With a callback the page leaves it to the caller, as before.
    void verlassenMitRueckruf()
    {
        Navigator nav;
        nav.push(new QWidget);
        int gerufen = 0;
        auto* seite = new WizardFinalScreen({}, [&gerufen] { ++gerufen; });
        nav.push(seite);
        seite->verlassen();
        QCOMPARE(gerufen, 1);
        QCOMPARE(nav.depth(), 2);
    }
};

QTEST_MAIN(TestWizardFinalScreen)
#include "test_wizardfinalscreen.moc"
