#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "toolkit/Animation.h"
#include "widgets/welcome/LoginTab.h"

#include <QClipboard>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTest>

using namespace norvana;

namespace {

struct Aufbau
{
    QString controller;
    int anmeldungen = 0;
    QList<int> gemeldet;
    std::unique_ptr<LoginTab> tab;

    explicit Aufbau(const QString& start)
        : controller(start)
    {
        tab = std::make_unique<LoginTab>(&controller, [this] { ++anmeldungen; }, [this](int n) { gemeldet << n; });
        tab->resize(420, 300);
        tab->show();
        QApplication::setActiveWindow(tab.get());
        (void)QTest::qWaitForWindowActive(tab.get());
    }
    QLineEdit* prefix() { return tab->findChild<QLineEdit*>("login-prefix"); }
    QLineEdit* ziffern() { return tab->findChild<QLineEdit*>("login-ziffern"); }
    QLabel* label(const char* name) { return tab->findChild<QLabel*>(name); }
};

} // namespace

class TestLoginTab : public QObject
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

    void startwert_data()
    {
        QTest::addColumn<QString>("controller");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("ziffern");
        QTest::newRow("m123") << "m123" << "M" << "123";
        QTest::newRow("k7") << "k7" << "K" << "7";
        QTest::newRow("M123456") << "M123456" << "M" << "";
        QTest::newRow("AB12345") << "AB12345" << "M" << "";
        QTest::newRow("empty") << "" << "M" << "";
    }

    void startwert()
    {
        QFETCH(QString, controller);
        QFETCH(QString, prefix);
        QFETCH(QString, ziffern);
        Aufbau a(controller);
        QCOMPARE(a.tab->prefix(), prefix);
        QCOMPARE(a.tab->ziffern(), ziffern);
        // The page learns the count only at the next change.
        QVERIFY(a.gemeldet.isEmpty());
        QCOMPARE(a.controller, controller);
    }

    void prefixFeld()
    {
        Aufbau a("");
        a.prefix()->clear();
        a.prefix()->setFocus();
        QTest::keyClicks(a.prefix(), "7 ");
        QCOMPARE(a.prefix()->text(), QString());
        QTest::keyClicks(a.prefix(), "k");
        QCOMPARE(a.prefix()->text(), QStringLiteral("K"));
        QVERIFY(a.ziffern()->hasFocus());
        a.prefix()->setFocus();
        a.prefix()->end(false);
        QTest::keyClicks(a.prefix(), "x");
        QCOMPARE(a.prefix()->text(), QStringLiteral("K"));
    }

    void ziffernFeld()
    {
        Aufbau a("");
        a.ziffern()->setFocus();
        QTest::keyClicks(a.ziffern(), "1a2 34");
        QCOMPARE(a.ziffern()->text(), QStringLiteral("1234"));
        QCOMPARE(a.gemeldet, (QList<int>{1, 2, 3, 4}));
        QVERIFY(a.ziffern()->hasFocus());
        QTest::keyClicks(a.ziffern(), "56");
        QCOMPARE(a.ziffern()->text(), QStringLiteral("12345"));
        QCOMPARE(a.gemeldet.last(), 5);
        // The fifth digit gives the focus away (an on-screen keyboard closes), to the button
        // the assistant now asks for: the done key there signs in, as it does in the field.
        QVERIFY(!a.ziffern()->hasFocus());
        QCOMPARE(QApplication::focusWidget(), a.tab->findChild<QWidget*>("login-submit"));
        a.prefix()->setText(QStringLiteral("M"));
        QTest::keyClick(a.tab->windowHandle(), Qt::Key_Return);
        QCOMPARE(a.anmeldungen, 1);
        QTest::keyClick(a.tab->windowHandle(), Qt::Key_Enter);
        QCOMPARE(a.anmeldungen, 2);
        QCOMPARE(a.controller, QStringLiteral("M12345"));
    }

    // A pasted number keeps its digits and drops the rest, at most five.
    void ziffernEingefuegt_data()
    {
        QTest::addColumn<QString>("eingefuegt");
        QTest::addColumn<QString>("ziffern");
        QTest::newRow("with its letter") << "M12345"
                                         << "12345";
        QTest::newRow("with blanks") << " 12345 "
                                     << "12345";
        QTest::newRow("too many") << "1234567"
                                  << "12345";
        QTest::newRow("no digit") << "Mitglied"
                                  << "";
    }
    void ziffernEingefuegt()
    {
        QFETCH(QString, eingefuegt);
        QFETCH(QString, ziffern);
        Aufbau a("");
        a.ziffern()->setFocus();
        QApplication::clipboard()->setText(eingefuegt);
        a.ziffern()->paste();
        QCOMPARE(a.ziffern()->text(), ziffern);
    }

    void absenden_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("ziffern");
        QTest::addColumn<bool>("prefixFehler");
        QTest::addColumn<bool>("zifferFehler");
        QTest::addColumn<QString>("gesendet");
        QTest::newRow("valid") << "m" << "12345" << false << false << "M12345";
        QTest::newRow("four digits") << "M" << "1234" << false << true << "";
        QTest::newRow("empty prefix") << "" << "12345" << true << false << "";
        QTest::newRow("both empty") << "" << "" << true << true << "";
    }

    void absenden()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, ziffern);
        QFETCH(bool, prefixFehler);
        QFETCH(bool, zifferFehler);
        QFETCH(QString, gesendet);
        Aufbau a("");
        a.prefix()->setText(prefix);
        a.ziffern()->setText(ziffern);
        // Nothing is checked while typing.
        QVERIFY(a.label("login-ziffern-fehler")->isHidden());
        QTest::mouseClick(a.tab->findChild<QWidget*>("login-submit"), Qt::LeftButton);
        QCOMPARE(!a.label("login-prefix-fehler")->isHidden(), prefixFehler);
        QCOMPARE(a.label("login-prefix-fehler")->text(), QStringLiteral("!"));
        QCOMPARE(!a.label("login-ziffern-fehler")->isHidden(), zifferFehler);
        QCOMPARE(a.label("login-ziffern-fehler")->text(), AppLocalizations::get().memberNumberHint());
        QCOMPARE(a.anmeldungen, gesendet.isEmpty() ? 0 : 1);
        QCOMPARE(a.controller, gesendet);
    }

    // While a request runs, neither the button nor the done key sends another.
    void einAnfrageZurZeit()
    {
        Aufbau a("M12345");
        a.tab->setLoading(true);
        QVERIFY(!a.tab->findChild<QWidget*>("login-submit")->isEnabled());
        QTest::mouseClick(a.tab->findChild<QWidget*>("login-submit"), Qt::LeftButton);
        a.ziffern()->setFocus();
        QTest::keyClick(a.ziffern(), Qt::Key_Return);
        QCOMPARE(a.anmeldungen, 0);
        a.tab->setLoading(false);
        QTest::keyClick(a.ziffern(), Qt::Key_Return);
        QCOMPARE(a.anmeldungen, 1);
        QCOMPARE(a.controller, QStringLiteral("M12345"));
    }

    void fehlermeldung()
    {
        Aufbau a("");
        auto* box = a.tab->findChild<QWidget*>("login-fehler");
        QVERIFY(box->parentWidget()->isHidden());
        a.tab->setErrorMessage(QStringLiteral("Anmeldung fehlgeschlagen"));
        QVERIFY(!box->parentWidget()->isHidden());
        QCOMPARE(a.label("login-fehler-text")->text(), QStringLiteral("Anmeldung fehlgeschlagen"));
        a.tab->setErrorMessage(std::nullopt);
        QVERIFY(box->parentWidget()->isHidden());
    }

    // The letter stays on the number's left in every direction: "M 12345", never "12345 M".
    void prefixLinks_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::newRow("de") << "de";
        QTest::newRow("ar") << "ar";
    }
    void prefixLinks()
    {
        QFETCH(QString, sprache);
        AppLocalizations::setCurrentLocale(sprache);
        Aufbau a("M12345");
        a.tab->layout()->activate();
        const bool rtl = a.tab->isRightToLeft();
        const QRect prefix(a.prefix()->mapTo(a.tab.get(), QPoint()), a.prefix()->size());
        const QRect ziffern(a.ziffern()->mapTo(a.tab.get(), QPoint()), a.ziffern()->size());
        QVERIFY(test::bildSpeichern(a.tab.get(), QStringLiteral("login-nummer-%1.png").arg(sprache)));
        QVERIFY(test::allesBenannt(a.tab.get()));
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QCOMPARE(rtl, sprache == u"ar");
        QVERIFY2(prefix.right() < ziffern.left(), qPrintable(sprache));
    }

    // The button's label stays on one line and ends in an ellipsis when the
    // button is too narrow for it; wide enough, it shows whole.
    void knopfTextGekuerzt_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<bool>("gekuerzt");
        QTest::newRow("wide") << 380 << false;
        QTest::newRow("narrow") << 90 << true;
    }
    void knopfTextGekuerzt()
    {
        QFETCH(int, breite);
        QFETCH(bool, gekuerzt);
        Aufbau a("");
        const QString voll = AppLocalizations::get().login();
        QLabel* text = a.label("login-submit-text");
        QWidget* knopf = a.tab->findChild<QWidget*>("login-submit");
        // Shown, so that a resize reaches the label at once, as on the screen.
        a.tab->show();
        knopf->resize(breite, knopf->height());
        knopf->layout()->activate();
        QCOMPARE(text->text() != voll, gekuerzt);
        QCOMPARE(text->text().endsWith(QStringLiteral("…")), gekuerzt);
        QCOMPARE(text->accessibleName(), voll);
        // One line: no wrapping, whatever height the button's layout gives the label.
        QVERIFY(!text->wordWrap());
        QVERIFY(!text->text().contains(QLatin1Char('\n')));
        QVERIFY(knopf->rect().contains(text->geometry()));
        QVERIFY(test::bildSpeichern(knopf, QStringLiteral("login-knopf-%1.png").arg(breite)));
    }
};

QTEST_MAIN(TestLoginTab)
#include "test_logintab.moc"
