#include "Abwarten.h"
#include "Bildschirmfoto.h"

#include "l10n/AppLanguage.h"
#include "l10n/AppLocalizations.h"
#include "screens/LanguageSelectionScreen.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/Karte.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "widgets/welcome/SprachFlagge.h"
#include "widgets/welcome/SprachListe.h"
#include "Fenster.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QThreadPool>

using namespace norvana;

namespace {

QList<QLocale> locales(const QStringList& namen)
{
    QList<QLocale> l;
    for (const QString& n : namen)
        l << QLocale(n);
    return l;
}

// The codes of the rows the list shows, top to bottom.
QStringList sichtbareZeilen(LanguageSelectionScreen& s)
{
    QStringList codes;
    auto* liste = s.findChild<SprachListe*>("sprache-zeilen");
    if (!liste || liste->isHidden())
        return codes;
    for (int i = 0; i < liste->model()->rowCount(); ++i) {
        const QString schluessel = liste->model()->index(i, 0).data(ZeilenRolle::schluessel).toString();
        if (schluessel.startsWith(QLatin1String("sprache-")))
            codes << schluessel.mid(8);
    }
    return codes;
}

// Until the layouts that a change started have run (a picture shows the settled page).
void ruhen()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// Scrolls the page to the row as a member would, then clicks it.
bool zeileKlicken(LanguageSelectionScreen& s, const QString& schluessel)
{
    auto* liste = s.findChild<SprachListe*>("sprache-zeilen");
    auto* rollen = s.findChild<QScrollArea*>("sprache-scroll");
    const QModelIndex index = liste ? liste->zeileMit(schluessel) : QModelIndex();
    if (!index.isValid() || !rollen)
        return false;
    const QPoint mitte = liste->viewport()->mapTo(rollen->widget(), liste->visualRect(index).center());
    rollen->ensureVisible(mitte.x(), mitte.y());
    QCoreApplication::processEvents();
    return test::Fenster::klicken(test::Fenster(&s).zeile(schluessel));
}

QString labelText(LanguageSelectionScreen& s, const char* name)
{
    auto* l = s.findChild<QLabel*>(name);
    return l ? l->text() : QStringLiteral("<none>");
}

} // namespace

class TestLanguageSelectionScreen : public QObject
{
    Q_OBJECT

    std::shared_ptr<SpeicherEinstellungen> m_prefs;

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
    }

    void init()
    {
        m_prefs = std::make_shared<SpeicherEinstellungen>();
        Plattform::setze<Einstellungen>(m_prefs);
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        LanguageSelectionScreen::setzeSystemLocales(locales({"ja", "zh"}));
    }

    void cleanupTestCase()
    {
        Dienste::zuruecksetzen();
        LanguageSelectionScreen::setzeSystemLocales(std::nullopt);
    }

    void tabelle()
    {
        QStringList codes;
        for (const AppLanguage& a : appLanguages())
            codes << a.code;
        QCOMPARE(codes.join(' '), QStringLiteral("ar bg cs da de et en es fr hr it lv lt hu nl nb pl pt ro sk sl sr fi "
                                                 "sv tr el ru uk"));
        QCOMPARE(appLanguage("nb")->nativeName, QStringLiteral("Norsk"));
        QCOMPARE(appLanguage("de")->flagAsset(), QStringLiteral("assets/flags/de.svg"));
        QCOMPARE(suchNamen("sr").size(), 4);
        // Every language's flag is in the application's assets.
        for (const AppLanguage& a : appLanguages())
            QVERIFY2(SprachFlagge(a.code, 30).geladen(), qPrintable(a.code));
    }

    void handNachDemErstenBild()
    {
        // The rows show the hand once the list has painted, and from then on.
        SprachListe liste;
        liste.zeigen({QStringLiteral("de"), QStringLiteral("ar")}, QStringLiteral("de"));
        QCOMPARE(liste.viewport()->cursor().shape(), Qt::ArrowCursor);
        liste.resize(400, 200);
        liste.show();
        QVERIFY(QTest::qWaitForWindowExposed(&liste));
        QTRY_COMPARE(liste.viewport()->cursor().shape(), Qt::PointingHandCursor);
        liste.zeigen({QStringLiteral("ar")}, QString());
        QCOMPARE(liste.viewport()->cursor().shape(), Qt::PointingHandCursor);
    }

    void flaggenAusDemPool()
    {
        // The list has its flags read on a pool thread while it may already paint them here: each
        // is read once, by whichever thread comes first, and draws here either way.
        QStringList codes;
        for (const AppLanguage& a : appLanguages())
            codes << a.code;
        auto zeichnen = [](const QString& code) {
            QImage bild(30, 30, QImage::Format_ARGB32_Premultiplied);
            bild.fill(Qt::transparent);
            QPainter p(&bild);
            SprachFlagge::malen(p, QRectF(0, 0, 30, 30), code);
            return bild;
        };
        SprachFlagge::vorbereiten(codes);
        QList<QImage> vorher;
        for (auto it = codes.crbegin(); it != codes.crend(); ++it)
            vorher.prepend(zeichnen(*it));
        QThreadPool::globalInstance()->waitForDone();
        for (int i = 0; i < codes.size(); ++i)
            QCOMPARE(zeichnen(codes.at(i)), vorher.at(i));
        // German: black, red, gold from top to bottom; the middle is red.
        const QColor mitte = zeichnen(QStringLiteral("de")).pixelColor(15, 15);
        QVERIFY2(mitte.red() > 200 && mitte.green() < 40 && mitte.blue() < 40, qPrintable(mitte.name()));
    }

    void vorschlag_data()
    {
        QTest::addColumn<QStringList>("system");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("nn") << QStringList{"nn"} << "nb";
        QTest::newRow("no") << QStringList{"no"} << "nb";
        QTest::newRow("nb-NO") << QStringList{"nb-NO"} << "nb";
        QTest::newRow("ja then fr") << QStringList{"ja", "fr"} << "fr";
        QTest::newRow("first supported wins, not table order") << QStringList{"uk-UA", "ar"} << "uk";
        QTest::newRow("region ignored") << QStringList{"de-AT"} << "de";
        QTest::newRow("only unsupported") << QStringList{"ja", "zh"} << "";
        QTest::newRow("none") << QStringList{} << "";
    }

    void vorschlag()
    {
        QFETCH(QStringList, system);
        QFETCH(QString, erwartet);
        const auto v = LanguageSelectionScreen::vorschlagAus(locales(system));
        QCOMPARE(v.value_or(QString()), erwartet);
    }

    void suche_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("treffer");
        QTest::newRow("rum") << "rum" << QStringList{"ro"};
        QTest::newRow("DE") << "DE" << QStringList{"de", "nl", "fi", "sv"};
        QTest::newRow("cyrillic Serbian") << "Српски" << QStringList{"sr"};
        QTest::newRow("serb") << "serb" << QStringList{"sr"};
        QTest::newRow("ar") << "ar" << QStringList{"ar", "bg", "hu"};
        QTest::newRow("trimmed") << "  rum  " << QStringList{"ro"};
        QTest::newRow("nothing") << "xyz" << QStringList{};
        QStringList alle;
        for (const AppLanguage& a : appLanguages())
            alle << a.code;
        QTest::newRow("blanks only") << "   " << alle;
        QTest::newRow("empty") << "" << alle;
    }

    void suche()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, treffer);
        QStringList gefunden;
        for (const AppLanguage& a : appLanguages())
            if (LanguageSelectionScreen::passt(a.code, query))
                gefunden << a.code;
        QCOMPARE(gefunden, treffer);

        // The screen shows the same rows and counts them.
        LanguageSelectionScreen s([] {}, false);
        s.findChild<QLineEdit*>("sprache-suche")->setText(query);
        QCOMPARE(sichtbareZeilen(s), treffer);
        QVERIFY(labelText(s, "sprache-anzahl").endsWith(QStringLiteral(" · ") + QString::number(treffer.size())));
        QCOMPARE(!s.findChild<QLabel*>("sprache-nichts")->isHidden(), treffer.isEmpty());
        // The clear button shows while the raw text is not empty.
        QCOMPARE(!s.findChild<QWidget*>("sprache-suche-leeren")->isHidden(), !query.isEmpty());
    }

    void ohneVorschlag()
    {
        LanguageSelectionScreen s([] {}, false);
        QVERIFY(!s.oben());
        QVERIFY(s.findChild<Karte*>("sprache-vorschlag")->parentWidget()->isHidden());
        // German until a language is saved.
        QCOMPARE(labelText(s, "sprache-anzahl"), QStringLiteral("ALLE SPRACHEN · 28"));
        QCOMPARE(s.findChild<QWidget*>("sprache-anzahl")->parentWidget()->layout()->contentsMargins().top(), 18);
    }

    void vorschlagskarte_data()
    {
        QTest::addColumn<QStringList>("system");
        QTest::addColumn<QString>("code");
        QTest::newRow("fr") << QStringList{"ja", "fr"} << "fr";
        QTest::newRow("nb") << QStringList{"nn"} << "nb";
        QTest::newRow("en") << QStringList{"en-GB"} << "en";
    }

    void vorschlagskarte()
    {
        QFETCH(QStringList, system);
        QFETCH(QString, code);
        LanguageSelectionScreen::setzeSystemLocales(locales(system));
        LanguageSelectionScreen s([] {}, false);
        QCOMPARE(s.oben().value_or(QString()), code);
        QVERIFY(!s.findChild<Karte*>("sprache-vorschlag")->parentWidget()->isHidden());
        // Spoken in the proposed language's own texts.
        auto t = lookupAppLocalizations(code);
        const QLocale l(code);
        QCOMPARE(s.findChild<Knopf*>("sprache-weiter")->text(), t->spracheWeiter());
        QCOMPARE(labelText(s, "sprache-vorschlag-label"), l.toUpper(t->spracheTelefon()));
        QCOMPARE(labelText(s, "sprache-vorschlag-name"), appLanguage(code)->nativeName);
        QCOMPARE(labelText(s, "sprache-anzahl"), l.toUpper(t->spracheAlle()) + QStringLiteral(" · 28"));
        QCOMPARE(s.findChild<QWidget*>("sprache-anzahl")->parentWidget()->layout()->contentsMargins().top(), 0);

        // A search hides the card; blanks only do not.
        auto* suche = s.findChild<QLineEdit*>("sprache-suche");
        suche->setText("a");
        QVERIFY(s.findChild<Karte*>("sprache-vorschlag")->parentWidget()->isHidden());
        suche->setText("  ");
        QVERIFY(!s.findChild<Karte*>("sprache-vorschlag")->parentWidget()->isHidden());
        QVERIFY(!s.findChild<QWidget*>("sprache-suche-leeren")->isHidden());
        QTest::mouseClick(s.findChild<QWidget*>("sprache-suche-leeren"), Qt::LeftButton);
        QCOMPARE(suche->text(), QString());
    }

    void waehlen_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("gespeichert");
        QTest::newRow("proposal button") << "sprache-weiter" << "fr";
        QTest::newRow("another row than proposed") << "sprache-ro" << "ro";
        QTest::newRow("the proposed row") << "sprache-fr" << "fr";
    }

    void waehlen()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, gespeichert);
        LanguageSelectionScreen::setzeSystemLocales(locales({"ja", "fr"}));
        int gemeldet = 0;
        LanguageSelectionScreen s([&] { ++gemeldet; }, false);
        s.resize(800, 900);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        if (knopf == QLatin1String("sprache-weiter")) {
            auto* w = s.findChild<QWidget*>(knopf);
            QVERIFY(w);
            QTest::mouseClick(w, Qt::LeftButton);
        } else {
            QVERIFY(zeileKlicken(s, knopf));
        }
        QTRY_COMPARE(gemeldet, 1);
        QCOMPARE(m_prefs->text("app_locale_v1"), std::optional<QString>(gespeichert));
        QCOMPARE(Dienste::hole<LanguageService>().currentCode(), gespeichert);
        // Until the root window switches, the screen shows the chosen language as current.
        QCoreApplication::sendEvent(&s, new QEvent(QEvent::LanguageChange));
        QCOMPARE(s.oben().value_or(QString()), gespeichert);
        QCOMPARE(labelText(s, "sprache-vorschlag-name"), appLanguage(gespeichert)->nativeName);
        auto t = lookupAppLocalizations(gespeichert);
        QCOMPARE(labelText(s, "sprache-vorschlag-label"), QLocale(gespeichert).toUpper(t->spracheAktuell()));
        // Its row is the marked one (bold, with the check).
        QCOMPARE(s.findChild<SprachListe*>("sprache-zeilen")->markiert(), gespeichert);
    }

    void tastatur()
    {
        // Tab reaches the list at its first row, the arrows move through it, Enter chooses.
        int gemeldet = 0;
        LanguageSelectionScreen s([&] { ++gemeldet; }, false);
        s.resize(800, 900);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        auto* liste = s.findChild<SprachListe*>("sprache-zeilen");
        QVERIFY(liste);
        QCOMPARE(liste->focusPolicy(), Qt::TabFocus);
        liste->setFocus(Qt::TabFocusReason);
        QCOMPARE(liste->currentIndex().data(ZeilenRolle::schluessel).toString(), QStringLiteral("sprache-ar"));
        QTest::keyClick(liste, Qt::Key_Down);
        QTest::keyClick(liste, Qt::Key_Down);
        QCOMPARE(liste->currentIndex().data(ZeilenRolle::schluessel).toString(), QStringLiteral("sprache-cs"));
        QTest::keyClick(liste, Qt::Key_Return);
        QTRY_COMPARE(gemeldet, 1);
        QCOMPARE(m_prefs->text("app_locale_v1"), std::optional<QString>(QStringLiteral("cs")));
    }

    // A row is one line tall unless its name needs more at that width: no row grows as the list
    // gets wider, every row is one line where the list is wide, none is lower than one line
    // where it is narrow, and the list is as tall as its rows at every width it is asked about.
    void zeilenHoehen_data()
    {
        QTest::addColumn<QString>("markiert");
        QTest::newRow("none marked") << QString();
        QTest::newRow("long name marked") << QStringLiteral("sl");
        QTest::newRow("arabic marked") << QStringLiteral("ar");
    }
    void zeilenHoehen()
    {
        QFETCH(QString, markiert);
        QStringList codes;
        for (const AppLanguage& a : appLanguages())
            codes << a.code;
        auto hoehen = [&](SprachListe& liste, int breite) {
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, breite, 0);
            QList<int> h;
            for (int i = 0; i < liste.model()->rowCount(); ++i)
                h << liste.itemDelegate()->sizeHint(option, liste.model()->index(i, 0)).height();
            return h;
        };
        const QList<int> breiten = {60, 120, 200, 300, 420, 548, 900};
        // What a list keeps of its names is the same whichever width it was asked about first.
        SprachListe schmalZuerst, breitZuerst;
        schmalZuerst.zeigen(codes, markiert);
        breitZuerst.zeigen(codes, markiert);
        QList<QList<int>> alle, rueckwaerts;
        for (int breite : breiten)
            alle << hoehen(schmalZuerst, breite);
        for (auto b = breiten.crbegin(); b != breiten.crend(); ++b)
            rueckwaerts.prepend(hoehen(breitZuerst, *b));
        QCOMPARE(rueckwaerts, alle);
        const int einzeilig = alle.last().at(1);
        for (int b = 0; b < breiten.size(); ++b) {
            int summe = 0;
            for (int i = 0; i < codes.size(); ++i) {
                const int h = alle[b][i];
                summe += h;
                QVERIFY2(h >= einzeilig - (i == 0 ? 1 : 0), qPrintable(codes[i]));
                if (b > 0)
                    QVERIFY2(h <= alle[b - 1][i], qPrintable(QStringLiteral("%1 at %2").arg(codes[i]).arg(breiten[b])));
                if (breiten[b] >= 420)
                    QCOMPARE(h, einzeilig - (i == 0 ? 1 : 0));
            }
            QCOMPARE(schmalZuerst.heightForWidth(breiten[b]), summe);
        }
    }

    void bilder_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<QString>("suche");
        QTest::addColumn<QString>("gespeichert");
        QTest::newRow("light") << false << ""
                               << "";
        QTest::newRow("dark") << true << ""
                              << "";
        QTest::newRow("light search") << false << "de"
                                      << "";
        QTest::newRow("dark nothing") << true << "qq"
                                      << "";
        // A saved language marks its row; Arabic also turns the page right to left.
        QTest::newRow("light saved Romanian") << false << ""
                                              << "ro";
        QTest::newRow("dark saved Arabic") << true << ""
                                           << "ar";
    }

    void bilder()
    {
        QFETCH(bool, dunkel);
        QFETCH(QString, suche);
        QFETCH(QString, gespeichert);
        test::themaSetzen(dunkel);
        LanguageSelectionScreen::setzeSystemLocales(locales({"ja", "fr"}));
        if (!gespeichert.isEmpty())
            test::abwarten(Dienste::hole<LanguageService>().setLanguage(gespeichert));
        Navigator nav;
        if (gespeichert == QLatin1String("ar"))
            nav.setLayoutDirection(Qt::RightToLeft);
        nav.resize(1280, 800);
        auto* s = new LanguageSelectionScreen([] {}, false);
        nav.setRoot(s);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        s->findChild<QLineEdit*>("sprache-suche")->setText(suche);
        ruhen();
        const QString name = QString(dunkel ? "dark" : "light") + (suche.isEmpty() ? "" : "-" + suche)
                             + (gespeichert.isEmpty() ? "" : "-" + gespeichert);
        QVERIFY(test::bildSpeichern(&nav, QStringLiteral("sprachwahl-%1.png").arg(name)));
        if (suche.isEmpty()) {
            // The rest of the list, further down the page.
            auto* rollen = s->findChild<QScrollArea*>("sprache-scroll");
            rollen->verticalScrollBar()->setValue(rollen->verticalScrollBar()->maximum());
            ruhen();
            QVERIFY(test::bildSpeichern(&nav, QStringLiteral("sprachwahl-unten-%1.png").arg(name)));
            rollen->verticalScrollBar()->setValue(0);
        }
        nav.resize(390, 800);
        ruhen();
        QVERIFY(test::bildSpeichern(&nav, QStringLiteral("sprachwahl-schmal-%1.png").arg(name)));
    }
};

QTEST_MAIN(TestLanguageSelectionScreen)
#include "test_languageselectionscreen.moc"
