// One running window switched through every language: the welcome screen, the
// sign-in page and the date dialog show a text in every control, Qt's own
// controls speak the language too, and only Arabic runs right to left.
#include "Abwarten.h"
#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"
#include "FakeAdressOeffner.h"
#include "FakeUhr.h"
#include "TestServer.h"
#include "TestVertrauen.h"

#include "app/MitgliedApp.h"
#include "l10n/AppLocalizations.h"
#include "screens/LoginPage.h"
#include "screens/WelcomeScreen.h"
#include "screens/werkzeug/PdfBilderScreen.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/wizard/WizardService.h"
#include "services/platform/Datumswahl.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/PaketInfo.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Animation.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace norvana;
using test::TestServer;

namespace {

class OhneAntragSprachumschaltung final : public WizardService
{
public:
    QCoro::Task<std::optional<WizardStatusProbe>> checkUserStatus() override { co_return std::nullopt; }
    bool isAutoResumeSuppressed() override { return false; }
    QCoro::Task<> clearAutoResumeSuppression() override { co_return; }
};

// Visible labels and buttons below w that show neither a text nor a picture.
QStringList leereTexte(QWidget* w)
{
    QStringList leer;
    for (auto* l : w->findChildren<QLabel*>())
        if (l->isVisibleTo(w) && l->text().trimmed().isEmpty() && l->pixmap().isNull() && !l->movie())
            leer << l->objectName();
    for (auto* b : w->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(w) && b->text().trimmed().isEmpty() && b->icon().isNull() && b->children().isEmpty())
            leer << b->objectName();
    return leer;
}

QStringList menuTexte(QLineEdit* feld)
{
    std::unique_ptr<QMenu> menu(feld->createStandardContextMenu());
    QStringList texte;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            texte << a->text().section(u'\t', 0, 0).remove(u'&');
    return texte;
}

} // namespace

class TestSprachumschaltung : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<MitgliedApp> m_app;
    Navigator* m_nav = nullptr;

    void sprache(const QString& code)
    {
        test::abwarten(Dienste::hole<LanguageService>().setLanguage(code));
        QCOMPARE(Dienste::hole<LanguageService>().currentCode(), code);
        QCoreApplication::processEvents();
    }

    void pruefen(const QString& code, const QString& ansicht)
    {
        // The layouts a change started run first: the picture shows the settled page.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        const QStringList leer = leereTexte(m_app.get());
        QVERIFY2(leer.isEmpty(), qPrintable(code + u' ' + ansicht + QStringLiteral(": ") + leer.join(QStringLiteral(", "))));
        const Qt::LayoutDirection richtung = code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight;
        QCOMPARE(QApplication::layoutDirection(), richtung);
        QCOMPARE(m_app->layoutDirection(), richtung);
        QCOMPARE(m_nav->layoutDirection(), richtung);
        QVERIFY(test::bildSpeichern(m_app.get(), QStringLiteral("sprachen-%1-%2.png").arg(code, ansicht)));
        QVERIFY2(test::allesBenannt(m_app.get()), qPrintable(code + u' ' + ansicht));
    }

private slots:
    void initTestCase()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        m_uhr->setzeZeit(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        Animation::setAktiv(false);
        MaterialIcons::laden();
        QVERIFY(test::vertraueTestAutoritaet());
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());

        auto prefs = std::make_shared<SpeicherEinstellungen>();
        prefs->setzen("diagnostic_asked", true);
        Plattform::setze<Einstellungen>(prefs);
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        Plattform::setze<AdressOeffner>(std::make_shared<test::FakeAdressOeffner>());
        Plattform::setze<PaketInfo>(PaketInfo::standard());
        Dienste::setze<WizardService>(std::make_shared<OhneAntragSprachumschaltung>());
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        sprache(QStringLiteral("de"));

        // The program's own window, as the member has it after choosing German.
        m_app = std::make_unique<MitgliedApp>();
        m_app->resize(1100, 760);
        m_app->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_app.get()));
        m_nav = m_app->navigator();
        auto* willkommen = qobject_cast<WelcomeScreen*>(m_nav->current());
        QVERIFY(willkommen);
        QTRY_VERIFY(!willkommen->checking());
    }

    void cleanupTestCase()
    {
        m_app.reset();
        Dienste::zuruecksetzen();
    }

    void willkommen()
    {
        for (const QString& code : AppLocalizations::supportedLocales()) {
            sprache(code);
            pruefen(code, QStringLiteral("willkommen"));
        }
    }

    // The sign-in page over the welcome screen, and its field's own menu.
    void anmeldung()
    {
        m_nav->push(new LoginPage);
        QCoreApplication::processEvents();
        auto* feld = m_nav->current()->findChild<QLineEdit*>("login-ziffern");
        QVERIFY(feld);
        sprache(QStringLiteral("en"));
        const QStringList englisch = menuTexte(feld);
        QVERIFY(englisch.contains(QStringLiteral("Copy")));
        for (const QString& code : AppLocalizations::supportedLocales()) {
            sprache(code);
            pruefen(code, QStringLiteral("anmeldung"));
            const QStringList texte = menuTexte(feld);
            QCOMPARE(texte.size(), englisch.size());
            for (const QString& t : texte)
                QVERIFY2(!t.trimmed().isEmpty(), qPrintable(code));
            if (code != u"en") {
                // Copy and paste are words in every language but English.
                const qsizetype kopieren = englisch.indexOf(QStringLiteral("Copy"));
                const qsizetype einfuegen = englisch.indexOf(QStringLiteral("Paste"));
                QVERIFY2(texte[kopieren] != englisch[kopieren], qPrintable(code + u' ' + texte.join(u'|')));
                QVERIFY2(texte[einfuegen] != englisch[einfuegen], qPrintable(code + u' ' + texte.join(u'|')));
            }
        }
        m_nav->pop();
        QCoreApplication::processEvents();
    }

    // The date dialog opened anew in each language: its buttons, the calendar's month
    // names, and Qt's standard button texts.
    void datumsdialog()
    {
        auto wahl = Datumswahl::standard();
        for (const QString& code : AppLocalizations::supportedLocales()) {
            sprache(code);
            auto t = wahl->waehlen(m_nav->current(), QDate(2026, 3, 2), QDate(2026, 1, 1), QDate(2026, 12, 31));
            QCoreApplication::processEvents();
            auto* dialog = qobject_cast<MaterialDialog*>(m_nav->current());
            QVERIFY2(dialog, qPrintable(code));
            const AppLocalizations* l10n = AppLocalizations::of();
            QStringList knoepfe;
            for (auto* k : dialog->findChildren<Knopf*>())
                knoepfe << k->text();
            QVERIFY2(knoepfe.contains(l10n->cancel()) && knoepfe.contains(l10n->qtOk()),
                     qPrintable(code + u' ' + knoepfe.join(u'|')));
            auto* kalender = dialog->findChild<QCalendarWidget*>();
            QVERIFY(kalender);
            QCOMPARE(kalender->locale().name().left(2), QLocale(code).name().left(2));
            // The day numbers in the digits of every text: ASCII.
            QCOMPARE(kalender->locale().zeroDigit(), QStringLiteral("0"));
            QCOMPARE(kalender->locale().toString(27), QStringLiteral("27"));
            pruefen(code, QStringLiteral("datum"));

            const QString abbrechen = QCoreApplication::translate("QPlatformTheme", "Cancel");
            QVERIFY2(!abbrechen.isEmpty(), qPrintable(code));
            if (code != u"en")
                QVERIFY2(abbrechen != u"Cancel", qPrintable(code));
            const QString suchen = QCoreApplication::translate("QFileDialog", "Look in:");
            if (code != u"en")
                QVERIFY2(suchen != u"Look in:", qPrintable(code));

            Navigator::schliessen(dialog, QVariant());
            QTRY_VERIFY(t.isReady());
        }
    }

    // A tool screen opened in one language: its bar's back button is announced in
    // each language it is switched to, not in the one it opened in.
    void werkzeugSeite()
    {
        m_nav->push(new PdfBilderScreen);
        QCoreApplication::processEvents();
        for (const QString& code : AppLocalizations::supportedLocales()) {
            sprache(code);
            QVERIFY2(test::allesBenannt(m_app.get()), qPrintable(code));
        }
        m_nav->pop();
        QCoreApplication::processEvents();
    }
};

QTEST_MAIN(TestSprachumschaltung)
#include "test_sprachumschaltung.moc"
