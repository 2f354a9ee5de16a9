#include "app/MitgliedApp.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"

#include <QEvent>
#include <QLabel>
#include <QTest>

using namespace norvana;

namespace {
// Any open window: counts the language changes it and its children see.
class Zaehler : public QWidget
{
public:
    using QWidget::QWidget;
    int sprachwechsel = 0;

protected:
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::LanguageChange)
            ++sprachwechsel;
        QWidget::changeEvent(e);
    }
};
} // namespace

class TestSprachwechsel : public QObject
{
    Q_OBJECT
private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void init()
    {
        auto prefs = std::make_shared<SpeicherEinstellungen>();
        prefs->setzen("app_locale_v1", "de");
        Plattform::setze<Einstellungen>(prefs);
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        auto t = Dienste::hole<LanguageService>().load();
        QVERIFY(t.isReady());
    }

    void erreichtJedenOffenenBildschirm()
    {
        MitgliedApp app;
        app.show();
        Zaehler dialog;
        auto* kind = new Zaehler(&dialog);
        dialog.show();
        // The welcome screen's status line while it starts.
        auto* titel = app.findChild<QLabel*>("willkommen-status");
        QVERIFY(titel);
        QCOMPARE(titel->text(), lookupAppLocalizations("de")->welcomeLoading());

        auto t = Dienste::hole<LanguageService>().setLanguage("en");
        QVERIFY(t.isReady());
        QCOMPARE(titel->text(), lookupAppLocalizations("en")->welcomeLoading());
        QCOMPARE(dialog.sprachwechsel, 1);
        QCOMPARE(kind->sprachwechsel, 1);
        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));

        // The same language again changes nothing.
        auto nochmal = Dienste::hole<LanguageService>().setLanguage("en");
        QCOMPARE(dialog.sprachwechsel, 1);
    }

    void rechtsNachLinks()
    {
        MitgliedApp app;
        auto t = Dienste::hole<LanguageService>().setLanguage("ar");
        QCOMPARE(app.layoutDirection(), Qt::RightToLeft);
        auto zurueck = Dienste::hole<LanguageService>().setLanguage("de");
        QCOMPARE(app.layoutDirection(), Qt::LeftToRight);
    }
};

QTEST_MAIN(TestSprachwechsel)
#include "test_sprachwechsel.moc"
