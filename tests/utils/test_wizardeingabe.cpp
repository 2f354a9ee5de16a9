#include "l10n/AppLocalizations.h"
#include "services/wizard/WizardEingabe.h"

#include <QTest>

using namespace norvana;

class TestWizardEingabe : public QObject
{
    Q_OBJECT

    static QString meldung(std::optional<WizardFeldFehler> f)
    {
        return f ? wizardFeldMeldung(*f, AppLocalizations::get()) : QString();
    }

private slots:
    void initTestCase() { AppLocalizations::setCurrentLocale(QStringLiteral("de")); }

    // Names (required and optional) and places in one table; "" is passed.
    void namenUndOrte_data()
    {
        QTest::addColumn<QString>("art"); // "name", "optional", "ort", "strasse", "herkunft"
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meldung");
        const QString kurz = QStringLiteral("Zu kurz (mindestens 2 Zeichen)");
        const QString buchstaben = QStringLiteral("Nur Buchstaben, Leerzeichen, Bindestriche und Apostroph");
        const QString pflicht = QStringLiteral("Dieses Feld ist erforderlich");
        QTest::newRow("one letter") << "name"
                                    << "A" << kurz;
        QTest::newRow("one letter with blanks") << "name"
                                                << "  A " << kurz;
        QTest::newRow("a digit") << "name"
                                 << "Anna2" << buchstaben;
        QTest::newRow("Anne-Marie") << "name"
                                    << "Anne-Marie"
                                    << "";
        QTest::newRow("O'Neill") << "name"
                                 << "O'Neill"
                                 << "";
        QTest::newRow("St. John") << "name"
                                  << "St. John"
                                  << "";
        QTest::newRow("Cyrillic") << "name" << QString::fromUtf8("Людмила") << "";
        QTest::newRow("Arabic") << "name" << QString::fromUtf8("محمد") << "";
        // A letter and the marks that follow it, in any script; composed first.
        QTest::newRow("José, e and a combining accent") << "name" << QStringLiteral("Jose\u0301") << "";
        QTest::newRow("Hindi") << "name" << QString::fromUtf8("राहुल") << "";
        QTest::newRow("Arabic with vowel marks") << "name" << QString::fromUtf8("مُحَمَّد") << "";
        QTest::newRow("Vietnamese, decomposed") << "name" << QStringLiteral("Nguye\u0302\u0303n") << "";
        // The zero-width non-joiner and joiner between two letters, as Persian and Sinhala spell names.
        QTest::newRow("Persian with a non-joiner") << "name" << QStringLiteral("علی\u200Cرضا") << "";
        QTest::newRow("Sinhala with a joiner") << "name" << QStringLiteral("ශ්\u200Dරී") << "";
        QTest::newRow("non-joiner first") << "name" << QStringLiteral("\u200Cعلی رضا") << buchstaben;
        QTest::newRow("joiner last") << "name" << QStringLiteral("Anna\u200D") << buchstaben;
        QTest::newRow("non-joiner before a blank") << "name" << QStringLiteral("Anna\u200C Maria") << buchstaben;
        QTest::newRow("a digit after a letter") << "name"
                                                << "Jos3" << buchstaben;
        QTest::newRow("a mark without its letter") << "name" << QStringLiteral("\u0301Anna") << buchstaben;
        QTest::newRow("a mark after a blank") << "name" << QStringLiteral("Anna \u0301") << buchstaben;
        QTest::newRow("a symbol") << "name" << QString::fromUtf8("Anna♥") << buchstaben;
        QTest::newRow("A and a combining ring is one letter") << "name" << QStringLiteral("A\u030A") << kurz;
        QTest::newRow("place in Devanagari") << "ort" << QString::fromUtf8("मुंबई") << "";
        QTest::newRow("street, decomposed") << "strasse" << QStringLiteral("Rue de l'E\u0301glise 3") << "";
        QTest::newRow("slash in a name") << "name"
                                         << "Anna/Maria" << buchstaben;
        QTest::newRow("spaces only, required") << "name"
                                               << "   " << pflicht;
        QTest::newRow("spaces only, optional") << "optional"
                                               << "   "
                                               << "";
        QTest::newRow("one letter, optional") << "optional"
                                              << "B" << kurz;
        QTest::newRow("Frankfurt/Main") << "ort"
                                        << "Frankfurt/Main"
                                        << "";
        QTest::newRow("St. Gallen, Schweiz") << "ort"
                                             << "St. Gallen, Schweiz"
                                             << "";
        QTest::newRow("place with parentheses") << "ort"
                                                << "Halle (Saale)" << buchstaben;
        QTest::newRow("place with a digit") << "ort"
                                            << "Berlin 1" << buchstaben;
        QTest::newRow("place empty") << "ort"
                                     << "" << pflicht;
        QTest::newRow("origin with parentheses") << "herkunft"
                                                 << "deutsch (seit 2010)" << buchstaben;
        QTest::newRow("origin with comma and slash") << "herkunft"
                                                     << "deutsch, polnisch/litauisch"
                                                     << "";
        QTest::newRow("mother tongue one letter") << "herkunft"
                                                  << "d" << kurz;
        QTest::newRow("mother tongue digits") << "herkunft"
                                              << "de1" << buchstaben;
    }
    void namenUndOrte()
    {
        QFETCH(QString, art);
        QFETCH(QString, text);
        QFETCH(QString, meldung);
        std::optional<WizardFeldFehler> f;
        if (art == QLatin1String("name"))
            f = wizardNamePruefen(text);
        else if (art == QLatin1String("optional"))
            f = wizardNamePruefen(text, false);
        else if (art == QLatin1String("ort"))
            f = wizardOrtPruefen(text);
        else if (art == QLatin1String("strasse"))
            f = wizardStrassePruefen(text);
        else
            f = wizardHerkunftPruefen(text);
        QCOMPARE(TestWizardEingabe::meldung(f), meldung);
    }

    void telefon_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meldung");
        const QString falsch = QStringLiteral("Ungültige Telefonnummer");
        QTest::newRow("5 characters") << "01234"
                                      << "";
        QTest::newRow("20 characters") << "+49 (170) 123-45/678"
                                       << "";
        QTest::newRow("five hyphens pass") << "-----"
                                           << "";
        QTest::newRow("4 characters") << "0123" << falsch;
        QTest::newRow("21 characters") << "+49 (170) 123-45/6789" << falsch;
        QTest::newRow("a letter") << "0170 12345a" << falsch;
        QTest::newRow("blank") << "  "
                               << "Dieses Feld ist erforderlich";
    }
    void telefon()
    {
        QFETCH(QString, text);
        QFETCH(QString, meldung);
        QCOMPARE(TestWizardEingabe::meldung(wizardElternTelefonPruefen(text)), meldung);
    }

    void filtern()
    {
        QCOMPARE(wizardTelefonFiltern(QStringLiteral("+49 (0)170-12/34 abc#x")), QStringLiteral("+49 (0)170-12/34 "));
    }
};

QTEST_GUILESS_MAIN(TestWizardEingabe)
#include "test_wizardeingabe.moc"
