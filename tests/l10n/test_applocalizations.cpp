#include "l10n/AppLocalizations.h"
#include "l10n/AppLocalizationsDe.h"
#include "l10n/AppLocalizationsDelegate.h"
#include "l10n/Auswahlregel.h"
#include "l10n/Pluralregel.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "utils/Fehler.h"

#include <norvana/BuildSettings.h>

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTest>

using namespace norvana;

namespace {

unsigned maske(const QString& formen)
{
    unsigned m = 0;
    for (const QString& f : formen.split(u' ', Qt::SkipEmptyParts)) {
        if (f == u"zero") m |= Pluralregel::Zero;
        if (f == u"one") m |= Pluralregel::One;
        if (f == u"two") m |= Pluralregel::Two;
        if (f == u"few") m |= Pluralregel::Few;
        if (f == u"many") m |= Pluralregel::Many;
        if (f == u"other") m |= Pluralregel::Other;
    }
    return m;
}

QString formName(Pluralregel::Form f)
{
    switch (f) {
    case Pluralregel::Zero: return QStringLiteral("zero");
    case Pluralregel::One: return QStringLiteral("one");
    case Pluralregel::Two: return QStringLiteral("two");
    case Pluralregel::Few: return QStringLiteral("few");
    case Pluralregel::Many: return QStringLiteral("many");
    case Pluralregel::Other: break;
    }
    return QStringLiteral("other");
}

bool hatQtUebersetzung(const QString& code)
{
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_") + code
                         + QStringLiteral(".qm"));
}

} // namespace

class TestAppLocalizations : public QObject
{
    Q_OBJECT

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void cleanup() { AppLocalizations::setCurrent(nullptr); }

    void lookup_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("localeName");
        QTest::newRow("de") << "de" << "de";
        QTest::newRow("de_AT") << "de_AT" << "de";
        QTest::newRow("de_CH") << "de_CH" << "de";
        QTest::newRow("de-CH bcp47") << "de-CH" << "de";
        QTest::newRow("pt_BR") << "pt_BR" << "pt";
        QTest::newRow("sr-Latn") << "sr-Latn" << "sr";
        QTest::newRow("sr_Latn_RS") << "sr_Latn_RS" << "sr";
        QTest::newRow("mo") << "mo" << "ro";
        QTest::newRow("nb") << "nb" << "nb";
        QTest::newRow("nb_NO") << "nb_NO" << "nb";
        QTest::newRow("ar_EG") << "ar_EG" << "ar";
        QTest::newRow("posix") << "uk_UA.UTF-8" << "uk";
    }
    void lookup()
    {
        QFETCH(QString, locale);
        QFETCH(QString, localeName);
        QVERIFY(AppLocalizations::delegate.isSupported(locale));
        const auto katalog = lookupAppLocalizations(locale);
        QCOMPARE(katalog->localeName(), localeName);
    }

    void lookupGermanTexts()
    {
        const auto at = lookupAppLocalizations(QStringLiteral("de_AT"));
        QCOMPARE(at->priorityLabel(), QStringLiteral("Priorität: "));
        const auto br = lookupAppLocalizations(QStringLiteral("pt_BR"));
        QVERIFY(dynamic_cast<const AppLocalizations*>(br.get()));
        // Every call builds a new catalogue.
        QVERIFY(lookupAppLocalizations(QStringLiteral("de")) != lookupAppLocalizations(QStringLiteral("de")));
    }

    void languageClassDirectly()
    {
        QCOMPARE(AppLocalizationsDe().localeName(), QStringLiteral("de"));
        QCOMPARE(AppLocalizationsDe(QStringLiteral("DE-AT")).localeName(), QStringLiteral("de_AT"));
        QCOMPARE(AppLocalizationsDe().kelmoProblemHelpTitle(), QStringLiteral("Wie kann ich helfen?"));
    }

    void unsupported_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("no") << "no";
        QTest::newRow("nn") << "nn";
        QTest::newRow("zh") << "zh";
        QTest::newRow("zh_Hant_TW") << "zh_Hant_TW";
        QTest::newRow("xx") << "xx";
        QTest::newRow("in (-> id)") << "in";
        QTest::newRow("iw (-> he)") << "iw";
        QTest::newRow("empty") << "";
    }
    void unsupported()
    {
        QFETCH(QString, locale);
        QVERIFY(!AppLocalizations::delegate.isSupported(locale));
        try {
            lookupAppLocalizations(locale);
            QFAIL("no error raised");
        } catch (const Fehler& f) {
            const QString anfang = QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"")
                                   + locale + QStringLiteral("\". ");
            QVERIFY2(f.text().startsWith(anfang), qPrintable(f.text()));
            QVERIFY(f.text().contains(QStringLiteral("reproducible sample")));
            QVERIFY(f.text().contains(QStringLiteral("generator configuration")));
        }
        QVERIFY_THROWS_EXCEPTION(Fehler, AppLocalizations::delegate.load(locale));
    }

    void supportedLocales()
    {
        const QStringList erwartet = {"ar", "bg", "cs", "da", "de", "el", "en", "es", "et", "fi",
                                      "fr", "hr", "hu", "it", "lt", "lv", "nb", "nl", "pl", "pt",
                                      "ro", "ru", "sk", "sl", "sr", "sv", "tr", "uk"};
        QCOMPARE(AppLocalizations::supportedLocales(), erwartet);
        for (const QString& code : erwartet) {
            QVERIFY(AppLocalizations::delegate.isSupported(code));
            QCOMPARE(lookupAppLocalizations(code)->localeName(), code);
            QCOMPARE(lookupAppLocalizations(code)->layoutDirection(),
                     code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        }
    }

    void delegateLoad()
    {
        const auto future = AppLocalizations::delegate.load(QStringLiteral("el_GR"));
        QVERIFY(future.isFinished());
        QCOMPARE(future.result()->localeName(), QStringLiteral("el"));
        QVERIFY(!AppLocalizations::delegate.shouldReload(AppLocalizationsDelegate{}));
        QVERIFY(!AppLocalizations::delegate.shouldReload(AppLocalizations::delegate));
    }

    void pluralRule_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QString>("formen");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("form");
        const QString sechs = QStringLiteral("zero one two few many other");
        const struct { int n; const char* f; } ar[] = {{0, "zero"}, {1, "one"}, {2, "two"}, {3, "few"},
                                                       {10, "few"}, {11, "many"}, {99, "many"}, {100, "other"},
                                                       {101, "other"}, {102, "other"}};
        for (const auto& c : ar)
            QTest::addRow("ar %d", c.n) << "ar" << sechs << c.n << c.f;
        QTest::newRow("ar without two: 2") << "ar" << "zero one few many other" << 2 << "few";
        QTest::newRow("ar without zero: 0") << "ar" << "one two few many other" << 0 << "other";
        QTest::newRow("ar one/other only: 2") << "ar" << "one other" << 2 << "other";
        QTest::newRow("ar one/other only: 11") << "ar" << "one other" << 11 << "other";
        const struct { int n; const char* f; } cs[] = {{1, "one"}, {2, "few"}, {3, "few"}, {4, "few"},
                                                       {0, "other"}, {5, "other"}};
        for (const auto& c : cs)
            QTest::addRow("cs %d", c.n) << "cs" << "one few other" << c.n << c.f;
        QTest::newRow("cs with many: 5") << "cs" << "one few many other" << 5 << "other";
        QTest::newRow("cs with many: 4") << "cs" << "one few many other" << 4 << "few";
        const struct { int n; const char* f; } deEn[] = {{0, "other"}, {1, "one"}, {2, "other"}, {5, "other"}};
        for (const char* l : {"de", "en"})
            for (const auto& c : deEn)
                QTest::addRow("%s %d", l, c.n) << l << "one other" << c.n << c.f;
        QTest::newRow("de with zero: 0") << "de" << "zero one other" << 0 << "zero";
        QTest::newRow("fr 0") << "fr" << "one other" << 0 << "one";
        QTest::newRow("pt 0") << "pt" << "one other" << 0 << "one";
        QTest::newRow("fr 2") << "fr" << "one other" << 2 << "other";
        QTest::newRow("ru 21") << "ru" << "one few many other" << 21 << "one";
        QTest::newRow("ru 5") << "ru" << "one few many other" << 5 << "many";
        QTest::newRow("lv 10 -> zero") << "lv" << "zero one other" << 10 << "zero";
        QTest::newRow("sl 102 -> two") << "sl" << "one two few other" << 102 << "two";
        QTest::newRow("sl 102 without two -> few") << "sl" << "one few other" << 102 << "few";
    }
    void pluralRule()
    {
        QFETCH(QString, sprache);
        QFETCH(QString, formen);
        QFETCH(int, anzahl);
        QFETCH(QString, form);
        QCOMPARE(formName(Pluralregel::waehle(sprache, anzahl, maske(formen))), form);
    }

    void pluralMessages_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("text");
        QTest::newRow("cs 1") << "cs" << 1 << "1 strana";
        QTest::newRow("cs 2") << "cs" << 2 << "2 strany";
        QTest::newRow("cs 4") << "cs" << 4 << "4 strany";
        QTest::newRow("cs 0") << "cs" << 0 << "0 stran";
        QTest::newRow("cs 5") << "cs" << 5 << "5 stran";
        QTest::newRow("de 0") << "de" << 0 << "0 Seiten";
        QTest::newRow("de 1") << "de" << 1 << "1 Seite";
        QTest::newRow("de 2") << "de" << 2 << "2 Seiten";
        QTest::newRow("de 5") << "de" << 5 << "5 Seiten";
        QTest::newRow("en 1") << "en" << 1 << "1 page";
        QTest::newRow("en 0") << "en" << 0 << "0 pages";
        // The Arabic one and two forms name the count in words.
        QTest::newRow("ar 1") << "ar" << 1 << "صفحة واحدة";
        QTest::newRow("ar 2") << "ar" << 2 << "صفحتان";
        QTest::newRow("ar 3") << "ar" << 3 << "3 صفحات";
    }
    void pluralMessages()
    {
        QFETCH(QString, sprache);
        QFETCH(int, anzahl);
        QFETCH(QString, text);
        QCOMPARE(lookupAppLocalizations(sprache)->befrSeiten(anzahl), text);
    }

    // The age gate's sentence: the age and the years to wait each take the form of their own count.
    void zweiZaehlungen_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<int>("alter");
        QTest::addColumn<QString>("text");
        const QString sl = QStringLiteral("Naš statut pravi, da moraš imeti vsaj 16 let, da postaneš član. ");
        const QString sr =
            QStringLiteral("Наш статут каже да мораш имати бар 16 година да би могао(ла) да постанеш члан. ");
        QTest::newRow("sl 15") << "sl" << 15 << sl + "Imaš 15 let — upam, da se vidiva čez 1 leto! 🌱";
        QTest::newRow("sl 14") << "sl" << 14 << sl + "Imaš 14 let — upam, da se vidiva čez 2 leti! 🌱";
        QTest::newRow("sl 13") << "sl" << 13 << sl + "Imaš 13 let — upam, da se vidiva čez 3 leta! 🌱";
        QTest::newRow("sl 3") << "sl" << 3 << sl + "Imaš 3 leta — upam, da se vidiva čez 13 let! 🌱";
        QTest::newRow("sl 1") << "sl" << 1 << sl + "Imaš 1 leto — upam, da se vidiva čez 15 let! 🌱";
        QTest::newRow("sl 2") << "sl" << 2 << sl + "Imaš 2 leti — upam, da se vidiva čez 14 let! 🌱";
        QTest::newRow("sr 15") << "sr" << 15 << sr + "Имаш 15 година — надам се да ћемо се видети за 1 годину! 🌱";
        QTest::newRow("sr 14") << "sr" << 14 << sr + "Имаш 14 година — надам се да ћемо се видети за 2 године! 🌱";
        QTest::newRow("sr 4") << "sr" << 4 << sr + "Имаш 4 године — надам се да ћемо се видети за 12 година! 🌱";
        QTest::newRow("sr 1") << "sr" << 1 << sr + "Имаш 1 годину — надам се да ћемо се видети за 15 година! 🌱";
        // The other languages as before: the bare age.
        QTest::newRow("de 14")
            << "de" << 14
            << "Unsere Satzung sagt, du musst mindestens 16 sein, um Mitglied zu werden. Du bist 14 — "
               "ich hoffe, wir sehen uns in 2 Jahren wieder! 🌱";
        QTest::newRow("pt 15")
            << "pt" << 15
            << "Os nossos estatutos dizem que tens de ter pelo menos 16 anos para seres membro. Tens 15 "
               "anos — espero ver-te daqui a 1 ano! 🌱";
    }
    void zweiZaehlungen()
    {
        QFETCH(QString, sprache);
        QFETCH(int, alter);
        QFETCH(QString, text);
        const auto k = lookupAppLocalizations(sprache);
        QCOMPARE(k->wizardAgeGateBody1(k->wizardAgeGateAge(alter), 16 - alter), text);
    }

    void pluralZeroFrenchAndPortuguese()
    {
        // The category of 0 is one in both.
        const auto fr = lookupAppLocalizations(QStringLiteral("fr"));
        QCOMPARE(fr->befrSeiten(0), QStringLiteral("0 page"));
        QCOMPARE(fr->befrSeiten(2), QStringLiteral("2 pages"));
        const auto pt = lookupAppLocalizations(QStringLiteral("pt"));
        QCOMPARE(pt->befrSeiten(0), QStringLiteral("0 página"));
        QCOMPARE(pt->befrSeiten(2), QStringLiteral("2 páginas"));
    }

    void selectRule_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<int>("fall");
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("x.2") << "x.2" << 2;
        QTest::newRow("Stufe.0") << "Stufe.0" << 0;
        QTest::newRow("9") << "9" << -1;
        QTest::newRow("a.b.1") << "a.b.1" << 1;
        QTest::newRow("1.x") << "1.x" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void selectRule()
    {
        QFETCH(QString, wert);
        QFETCH(int, fall);
        QCOMPARE(Auswahlregel::fall(wert, {u"0", u"1", u"2"}), fall);
    }

    void selectMessage_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << "0" << "Zahlungstag";
        QTest::newRow("1") << "1" << "1. Erinnerung";
        QTest::newRow("2") << "2" << "2. Erinnerung";
        QTest::newRow("x.2") << "x.2" << "2. Erinnerung";
        QTest::newRow("9") << "9" << "3. Erinnerung";
        QTest::newRow("other") << "other" << "3. Erinnerung";
    }
    void selectMessage()
    {
        QFETCH(QString, wert);
        QFETCH(QString, text);
        QCOMPARE(lookupAppLocalizations(QStringLiteral("de"))->beitragStufe(wert), text);
    }

    void digits_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<int>("zahl");
        QTest::addColumn<QString>("text");
        QTest::newRow("ar 1234") << "ar" << 1234 << "الخطوات التي راجعها مجلس الإدارة: 1234/8";
        QTest::newRow("ar -3") << "ar" << -3 << "الخطوات التي راجعها مجلس الإدارة: -3/8";
        QTest::newRow("de 1234") << "de" << 1234 << "1234/8 Schritte vom Vorstand geprüft";
        QTest::newRow("bg 1234") << "bg" << 1234 << QString();
        QTest::newRow("el 1234") << "el" << 1234 << QString();
    }
    void digits()
    {
        QFETCH(QString, sprache);
        QFETCH(int, zahl);
        QFETCH(QString, text);
        const auto k = lookupAppLocalizations(sprache);
        const QString t = k->wizardFinalStatusStepsValidated(zahl);
        if (!text.isEmpty())
            QCOMPARE(t, text);
        QVERIFY2(t.contains(QString::number(zahl)), qPrintable(t));
        // The plural form carries the digits too.
        QVERIFY(k->befrSeiten(zahl).contains(QString::number(zahl)));
    }

    void boundMessage()
    {
        for (const QString& code : {QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("cs")}) {
            const auto k = lookupAppLocalizations(code);
            const std::function<QString(const QString&)> ab = k->bound(&AppLocalizations::kkVaDatumAb);
            const std::function<QString(const QString&)> bis = k->bound(&AppLocalizations::kkVaDatumBis);
            const QString datum = QStringLiteral("01.08.2025");
            QCOMPARE(ab(datum), k->kkVaDatumAb(datum));
            QCOMPARE(bis(datum), k->kkVaDatumBis(datum));
        }
        const auto de = lookupAppLocalizations(QStringLiteral("de"));
        QCOMPARE(de->bound(&AppLocalizations::kkVaDatumAb)(QStringLiteral("1.2.2026")),
                 QStringLiteral("Gilt ab 1.2.2026"));
        // Any member works the same way, with its own parameters.
        QCOMPARE(de->bound(&AppLocalizations::befrSeiten)(5), de->befrSeiten(5));
    }

    void currentCatalogue()
    {
        QVERIFY(!AppLocalizations::of(nullptr));
        AppLocalizations::setCurrentLocale(QStringLiteral("ar"));
        QVERIFY(AppLocalizations::of(this));
        QCOMPARE(AppLocalizations::get(this).localeName(), QStringLiteral("ar"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        const AppLocalizations* alt = AppLocalizations::of();

        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QCOMPARE(AppLocalizations::get().localeName(), QStringLiteral("de"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        // The previous catalogue stays usable.
        QCOMPARE(alt->localeName(), QStringLiteral("ar"));

        // A code without a catalogue changes nothing.
        AppLocalizations::setCurrentLocale(QStringLiteral("zh"));
        QCOMPARE(AppLocalizations::get().localeName(), QStringLiteral("de"));
    }

    void followsLanguageService()
    {
        Plattform::setze<Einstellungen>(std::make_shared<SpeicherEinstellungen>());
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        QCOMPARE(AppLocalizations::get().localeName(), QStringLiteral("de"));
        {
            auto t = Dienste::hole<LanguageService>().setLanguage(QStringLiteral("cs"));
            QCoreApplication::processEvents();
        }
        QCOMPARE(AppLocalizations::get().localeName(), QStringLiteral("cs"));
        QCOMPARE(AppLocalizations::get().befrSeiten(3), QStringLiteral("3 strany"));
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        Plattform::zuruecksetzen();
    }

    void qtOwnTexts()
    {
        if (!hatQtUebersetzung(QStringLiteral("de")))
            QSKIP("Qt's translations (qt6-translations-l10n) are not installed");
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
        AppLocalizations::setCurrentLocale(QStringLiteral("en"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }

    void repeatedMessages()
    {
        for (const QString& code : {QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("ar")}) {
            const auto k = lookupAppLocalizations(code);
            QCOMPARE(k->continueLabel(), k->hmfWeiter());
            QCOMPARE(k->jaLabel(), k->hmfJa());
            QCOMPARE(k->neinLabel(), k->hmfNein());
            QCOMPARE(k->ergoJa(), k->radJa());
            QCOMPARE(k->ergoWochentag1(), k->hmfWochentag1());
            QCOMPARE(k->radWochentag7(), k->hmfWochentag7());
            QCOMPARE(k->ergoFrageNr(3), k->radFrageNr(3));
            QCOMPARE(k->ergoNaechsteAm(QStringLiteral("3.4."), QStringLiteral("10:00")),
                     k->radNaechsteAm(QStringLiteral("3.4."), QStringLiteral("10:00")));
            QCOMPARE(k->fotoEditFormat(), k->pdfBilderFormat());
            QCOMPARE(k->kelmoWelcomeNight(), k->kelmoWelcomeEvening());
        }
        const auto de = lookupAppLocalizations(QStringLiteral("de"));
        QCOMPARE(de->statutes(), QStringLiteral("Satzung"));
        QCOMPARE(de->ergoFrageNr(2), QStringLiteral("Frage 2"));
        const auto en = lookupAppLocalizations(QStringLiteral("en"));
        QCOMPARE(en->ergoJa(), QStringLiteral("Yes, please"));
        QCOMPARE(en->statutes(), QStringLiteral("Constitution"));
        QCOMPARE(en->backButtonTooltip(), QStringLiteral("Back"));
        QCOMPARE(en->closeButtonLabel(), QStringLiteral("Close"));
        if (hatQtUebersetzung(QStringLiteral("de"))) {
            QCOMPARE(de->backButtonTooltip(), QStringLiteral("Zurück"));
            QCOMPARE(de->fotoEditZurueck(), QStringLiteral("Zurück"));
            QCOMPARE(de->closeButtonTooltip(), QStringLiteral("Schließen"));
            QCOMPARE(de->deleteButtonTooltip(), QStringLiteral("Löschen"));
        }
        // Where Qt has no translation (Greek) its English label stands.
        if (!hatQtUebersetzung(QStringLiteral("el")))
            QCOMPARE(lookupAppLocalizations(QStringLiteral("el"))->backButtonTooltip(), QStringLiteral("Back"));
    }

    // The statutes link has its own text: not every language calls the
    // association's statutes what it calls the registration's document step.
    void statutes_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QString>("text");
        QTest::newRow("de") << "de" << "Satzung";
        QTest::newRow("en") << "en" << "Constitution";
        QTest::newRow("ro") << "ro" << "Statut";
        QTest::newRow("fr") << "fr" << "Statuts";
        QTest::newRow("ar") << "ar" << "النظام الأساسي";
        QTest::newRow("uk") << "uk" << "Статут";
    }
    void statutes()
    {
        QFETCH(QString, sprache);
        QFETCH(QString, text);
        const auto k = lookupAppLocalizations(sprache);
        QCOMPARE(k->statutes(), text);
    }

    void samples()
    {
        const auto de = lookupAppLocalizations(QStringLiteral("de"));
        const auto en = lookupAppLocalizations(QStringLiteral("en"));
        const auto cs = lookupAppLocalizations(QStringLiteral("cs"));
        QCOMPARE(en->offlineLeiste(5), QStringLiteral("No internet · retrying in 5\u00a0s"));
        QCOMPARE(de->offlineNaechsterVersuch(7, 2), QStringLiteral("Nächster Versuch in 7\u00a0s · Versuch\u00a02"));
        QVERIFY(cs->kelmoApprovalCheckingForSafety().endsWith(QStringLiteral("🛡\ufe0f")));
        QCOMPARE(de->priorityLabel(), QStringLiteral("Priorität: "));
        QCOMPARE(de->haveProblemWeHelp(), QStringLiteral("Haben Sie ein Problem?\nWir kümmern uns darum!"));
        QCOMPARE(de->kelmoProblemHelpTitle(), QStringLiteral("Wie kann ich helfen?"));
        QCOMPARE(de->versionHistory(), en->versionHistory());
        QCOMPARE(de->webChatFrageText(), QStringLiteral("Schreiben Sie gerade im Chat auf ")
                                             + QString::fromUtf8(build::webAdresse) + QStringLiteral("?"));
    }
};

QTEST_MAIN(TestAppLocalizations)
#include "test_applocalizations.moc"
