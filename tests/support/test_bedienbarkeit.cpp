// The accessibility walk finds what a screen reader could not announce in the window's language.
#include "Bedienbarkeit.h"

#include "l10n/AppLocalizations.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace norvana;

class TestBedienbarkeit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { AppLocalizations::setCurrentLocale(QStringLiteral("de")); }

    void namen_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("gut");

        const auto de = lookupAppLocalizations(QStringLiteral("de"));
        const auto ar = lookupAppLocalizations(QStringLiteral("ar"));
        QTest::newRow("ohne Namen") << "de" << QString() << false;
        QTest::newRow("Text der Sprache") << "de" << de->cancel() << true;
        QTest::newRow("mit Platzhalter") << "de" << de->kontaktSmsGeschicktAn(QStringLiteral("+49 151 1234567"))
                                         << true;
        QTest::newRow("arabisch im arabischen Fenster") << "ar" << ar->cancel() << true;
        QTest::newRow("deutsch im arabischen Fenster") << "ar" << de->cancel() << false;
        QTest::newRow("Platzhaltertext fremd") << "ar" << de->kontaktSmsGeschicktAn(QStringLiteral("+49 151")) << false;
        QTest::newRow("englisches Wort im Code") << "ar"
                                                 << "Option auto" << false;
        QTest::newRow("Zahl") << "ar"
                              << "12" << true;
        QTest::newRow("Eigenname") << "ar"
                                   << "Dora Weber" << true;
        QTest::newRow("Teile der Sprache") << "de" << de->cancel() + QStringLiteral(", ") + "Dora Weber" << true;
    }

    void namen()
    {
        QFETCH(QString, sprache);
        QFETCH(QString, name);
        QFETCH(bool, gut);

        QWidget fenster;
        auto* l = new QVBoxLayout(&fenster);
        auto* knopf = new QToolButton(&fenster);
        knopf->setObjectName(QStringLiteral("knopf"));
        knopf->setAccessibleName(name);
        l->addWidget(knopf);
        // Neither labels nor hidden or disabled controls are announced as controls.
        l->addWidget(new QLabel(QStringLiteral("Label ohne Fokus"), &fenster));
        auto* versteckt = new QToolButton(&fenster);
        versteckt->hide();
        auto* gesperrt = new QLineEdit(&fenster);
        gesperrt->setEnabled(false);
        l->addWidget(gesperrt);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));

        const QStringList fehler = test::namensFehler(&fenster, sprache);
        QCOMPARE(fehler.isEmpty(), gut);
        if (!gut) {
            QCOMPARE(fehler.size(), 1);
            QVERIFY2(fehler.first().startsWith(QStringLiteral("knopf")), qPrintable(fehler.first()));
        }
    }

    // A box is read by what its labels show: a text from the server counts as shown,
    // a text of another language does not, nor a text the box does not show.
    void gezeigteTexte_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QString>("gezeigt");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("gut");

        const auto de = lookupAppLocalizations(QStringLiteral("de"));
        const QString vomServer = QStringLiteral("Your documents arrived.");
        QTest::newRow("Servertext, gezeigt")
            << "de" << vomServer << vomServer + QStringLiteral(", ") + de->translatedTapOriginal() << true;
        QTest::newRow("Servertext, nicht gezeigt")
            << "de" << QString() << vomServer + QStringLiteral(", ") + de->translatedTapOriginal() << false;
        QTest::newRow("gezeigt, fremde Sprache") << "en" << de->cancel() << de->cancel() << false;
        QTest::newRow("gezeigt, fremder Teil")
            << "en" << de->cancel() << vomServer + QStringLiteral(", ") + de->cancel() << false;
    }

    void gezeigteTexte()
    {
        QFETCH(QString, sprache);
        QFETCH(QString, gezeigt);
        QFETCH(QString, name);
        QFETCH(bool, gut);

        QWidget fenster;
        auto* l = new QVBoxLayout(&fenster);
        auto* box = new QToolButton(&fenster);
        box->setObjectName(QStringLiteral("box"));
        box->setMinimumSize(200, 40);
        box->setAccessibleName(name);
        auto* innen = new QVBoxLayout(box);
        if (!gezeigt.isEmpty())
            innen->addWidget(new QLabel(gezeigt, box));
        l->addWidget(box);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        const QStringList fehler = test::namensFehler(&fenster, sprache);
        QVERIFY2(fehler.isEmpty() == gut, qPrintable(fehler.join(u'\n')));
    }

    void feldMitKnopfText()
    {
        // A push button is named by its text, a field by its accessible name.
        QWidget fenster;
        auto* l = new QVBoxLayout(&fenster);
        l->addWidget(new QPushButton(AppLocalizations::get().cancel(), &fenster));
        auto* feld = new QLineEdit(&fenster);
        feld->setObjectName(QStringLiteral("feld"));
        l->addWidget(feld);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QCOMPARE(test::namensFehler(&fenster), QStringList{QStringLiteral("feld (role 42): no name")});
        feld->setAccessibleName(AppLocalizations::get().cancel());
        QVERIFY(test::allesBenannt(&fenster));
    }
};

QTEST_MAIN(TestBedienbarkeit)
#include "test_bedienbarkeit.moc"
