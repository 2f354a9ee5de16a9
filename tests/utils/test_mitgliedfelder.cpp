#include "FakeUhr.h"
#include "l10n/AppLocalizations.h"
#include "services/account/MitgliedFelder.h"

#include <QTest>
#include <norvana/BuildSettings.h>

using namespace norvana;

namespace {

const AppLocalizations& de()
{
    return AppLocalizations::get();
}

} // namespace

class TestMitgliedFelder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { AppLocalizations::setCurrentLocale(QStringLiteral("de")); }

    void telefon_data()
    {
        QTest::addColumn<QVariant>("eingabe"); // invalid: null
        QTest::addColumn<int>("fehler");       // -1: passed
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("vorschlag");
        QTest::addColumn<QString>("ziffern");
        QTest::addColumn<QString>("meldung"); // "<leer>": the caller's text
        const int ok = -1;
        const auto f = [](TelefonFehler x) { return int(x); };
        QTest::newRow("national with 0") << QVariant(QStringLiteral("0170 0000000"))
                                         << f(TelefonFehler::ohneVorwahlNull) << ""
                                         << "+491700000000"
                                         << "01700000000"
                                         << "Bitte mit Ländervorwahl — bei einer deutschen Nummer also +491700000000 "
                                            "statt 01700000000.";
        QTest::newRow("bracketed zero") << QVariant(QStringLiteral("+49 (0) 170 0000000")) << ok << "+491700000000"
                                        << ""
                                        << "491700000000"
                                        << "";
        QTest::newRow("dialling prefix") << QVariant(QStringLiteral("0049 170 0000000")) << ok << "+491700000000"
                                         << ""
                                         << "491700000000"
                                         << "";
        QTest::newRow("plus and zero") << QVariant(QStringLiteral("+0170 0000000")) << ok << "+01700000000"
                                       << ""
                                       << "01700000000"
                                       << "";
        QTest::newRow("no plus, no zero")
            << QVariant(QStringLiteral("170 0000000")) << f(TelefonFehler::ohneVorwahl) << ""
            << ""
            << "1700000000" << de().wizardErrPhoneVorwahlBeispiel();
        QTest::newRow("four digits") << QVariant(QStringLiteral("+1234")) << f(TelefonFehler::laenge) << ""
                                     << ""
                                     << "1234"
                                     << "Die Nummer hat 4 Ziffern — das kann nicht stimmen.";
        QTest::newRow("7 digits") << QVariant(QStringLiteral("+1234567")) << ok << "+1234567"
                                  << ""
                                  << "1234567"
                                  << "";
        QTest::newRow("15 digits") << QVariant(QStringLiteral("+123456789012345")) << ok << "+123456789012345"
                                   << ""
                                   << "123456789012345"
                                   << "";
        QTest::newRow("6 digits") << QVariant(QStringLiteral("+123456")) << f(TelefonFehler::laenge) << ""
                                  << ""
                                  << "123456"
                                  << "Die Nummer hat 6 Ziffern — das kann nicht stimmen.";
        QTest::newRow("16 digits") << QVariant(QStringLiteral("+1234567890123456")) << f(TelefonFehler::laenge) << ""
                                   << ""
                                   << "1234567890123456"
                                   << "Die Nummer hat 16 Ziffern — das kann nicht stimmen.";
        QTest::newRow("left-to-right mark before +")
            << QVariant(QStringLiteral("\u200E+49 170 0000000")) << ok << "+491700000000"
            << ""
            << "491700000000"
            << "";
        QTest::newRow("lone surrogate") << QVariant(QString(QChar(0xD800)) + QStringLiteral("+49 170 0000000")) << ok
                                        << "+491700000000"
                                        << ""
                                        << "491700000000"
                                        << "";
        QTest::newRow("no-break spaces around the bracketed zero")
            << QVariant(QStringLiteral("+49\u00A0(0)\u00A0170 0000000")) << ok << "+491700000000"
            << ""
            << "491700000000"
            << "";
        QTest::newRow("thin spaces inside the bracket")
            << QVariant(QStringLiteral("+49 (\u20090\u2009) 170\u2009000\u20090000")) << ok << "+491700000000"
            << ""
            << "491700000000"
            << "";
        QTest::newRow("Arabic-Indic digits")
            << QVariant(QStringLiteral("+\u0664\u0669 170 0000000")) << ok << "+491700000000"
            << ""
            << "491700000000"
            << "";
        QTest::newRow("Extended Arabic-Indic digits, bracketed zero")
            << QVariant(QStringLiteral("+\u06F4\u06F9 (\u06F0) \u06F1\u06F7\u06F0 0000000")) << ok << "+491700000000"
            << ""
            << "491700000000"
            << "";
        QTest::newRow("full-width digits")
            << QVariant(QStringLiteral("\uFF10\uFF10\uFF14\uFF19 170 0000000")) << ok << "+491700000000"
            << ""
            << "491700000000"
            << "";
        QTest::newRow("no digit") << QVariant(QStringLiteral("abc")) << f(TelefonFehler::keineNummer) << ""
                                  << ""
                                  << "" << de().wizardErrInvalidPhone();
        QTest::newRow("blanks only") << QVariant(QStringLiteral("  \t ")) << f(TelefonFehler::leer) << ""
                                     << ""
                                     << ""
                                     << "<leer>";
        QTest::newRow("null") << QVariant() << f(TelefonFehler::leer) << ""
                              << ""
                              << ""
                              << "<leer>";
    }
    void telefon()
    {
        QFETCH(QVariant, eingabe);
        QFETCH(int, fehler);
        QFETCH(QString, nummer);
        QFETCH(QString, vorschlag);
        QFETCH(QString, ziffern);
        QFETCH(QString, meldung);
        const std::optional<QString> text = eingabe.isValid() ? std::optional(eingabe.toString()) : std::nullopt;
        const TelefonPruefung p = telefonPruefen(text);
        QCOMPARE(p.fehler ? int(*p.fehler) : -1, fehler);
        QCOMPARE(p.bestanden(), fehler < 0);
        QCOMPARE(p.nummer.value_or(QString()), nummer);
        QCOMPARE(p.vorschlag.value_or(QString()), vorschlag);
        QCOMPARE(p.ziffern, ziffern);
        const QString pflicht = QStringLiteral("Pflichtfeld");
        if (meldung == QLatin1String("<leer>")) {
            QCOMPARE(telefonMeldung(p, de(), pflicht), std::optional(pflicht));
            QCOMPARE(telefonMeldung(p, de()), std::nullopt);
        } else {
            QCOMPARE(telefonMeldung(p, de(), pflicht).value_or(QString()), meldung);
        }
    }

    void gemeinsameErgebnisse()
    {
        QCOMPARE(telefonPruefen(QStringLiteral("-")).fehler, std::optional(TelefonFehler::keineNummer));
        QVERIFY(TelefonPruefung::leerErgebnis.ziffern.isEmpty());
        QVERIFY(TelefonPruefung::keineNummerErgebnis.ziffern.isEmpty());
    }

    void aufenthalt_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("schluessel"); // empty: none
        QTest::addColumn<QString>("anzeige");
        QTest::newRow("canonical duldung, other case, blanks") << "  dULDUNG (§ 60A aufenthG) "
                                                               << "duldung"
                                                               << "Duldung (§ 60a)";
        QTest::newRow("short label is no key") << "Duldung (§ 60a)"
                                               << ""
                                               << "Duldung (§ 60a)";
        QTest::newRow("older label upper case") << "ANERKANNTE/R FLÜCHTLING (§ 25 ABS. 1 AUFENTHG)"
                                                << "fluechtling_gfk"
                                                << "Anerkannter Flüchtling (GFK § 25 Abs. 2)";
        QTest::newRow("key") << "ukraine_24"
                             << "ukraine_24"
                             << "Aufenthaltserlaubnis § 24 (" + de().wizardStufe1dAufenthaltUkraineHint() + ")";
        QTest::newRow("german") << "deutsch"
                                << "deutsch" << de().wizardStufe1dAufenthaltGerman();
        QTest::newRow("empty") << "   "
                               << ""
                               << "";
    }
    void aufenthalt()
    {
        QFETCH(QString, wert);
        QFETCH(QString, schluessel);
        QFETCH(QString, anzeige);
        QCOMPARE(aufenthaltSchluessel(wert).value_or(QString()), schluessel);
        QCOMPARE(aufenthaltAnzeige(wert, de()), anzeige);
    }

    void drittstaat()
    {
        const QStringList ukraine = aufenthaltDrittstaatFuer(QStringLiteral("  Ukrainisch "));
        QCOMPARE(ukraine.size(), 12);
        QCOMPARE(ukraine.first(), QStringLiteral("ukraine_24"));
        QCOMPARE(ukraine.mid(1).contains(QStringLiteral("ukraine_24")), false);
        const QStringList andere = aufenthaltDrittstaatFuer(QStringLiteral("Syrisch"));
        QCOMPARE(andere.size(), 12);
        QCOMPARE(andere.indexOf(QStringLiteral("ukraine_24")), 10);
        QCOMPARE(andere.last(), QStringLiteral("sonstige"));
        QVERIFY(!andere.contains(QStringLiteral("deutsch")));
    }

    void geschlecht_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("code");
        QTest::newRow("F") << "F"
                           << "W";
        QTest::newRow("männlich and a blank") << "männlich "
                                              << "M";
        QTest::newRow("divers") << "Divers"
                                << "D";
        QTest::newRow("ohne_angabe") << "ohne_angabe"
                                     << "X";
        QTest::newRow("combined") << "weiblich/divers"
                                  << "";
    }
    void geschlecht()
    {
        QFETCH(QString, wert);
        QFETCH(QString, code);
        QCOMPARE(geschlechtCode(wert).value_or(QString()), code);
        if (code.isEmpty())
            QCOMPARE(geschlechtAnzeige(wert, de()), wert.trimmed());
    }

    void beitrag_data()
    {
        QTest::addColumn<QVariant>("finanz");
        QTest::addColumn<bool>("ermaessigung");
        QTest::addColumn<bool>("entfaellt");
        QTest::newRow("nein") << QVariant(QStringLiteral("nein")) << false << false;
        QTest::newRow("reduction with a leading blank") << QVariant(QStringLiteral(" rente")) << false << false;
        QTest::newRow("rente") << QVariant(QStringLiteral("rente")) << true << true;
        QTest::newRow("minderjaehrig") << QVariant(QStringLiteral("minderjaehrig")) << false << true;
        QTest::newRow("null") << QVariant() << false << false;
    }
    void beitrag()
    {
        QFETCH(QVariant, finanz);
        QFETCH(bool, ermaessigung);
        QFETCH(bool, entfaellt);
        const std::optional<QString> f = finanz.isValid() ? std::optional(finanz.toString()) : std::nullopt;
        QCOMPARE(istErmaessigungBeantragt(f), ermaessigung);
        QCOMPARE(zahlungswegEntfaellt(f), entfaellt);
        QCOMPARE(nachweisFuer(f, de()).has_value(), ermaessigung);
    }

    void minderjaehrig_data()
    {
        QTest::addColumn<QString>("geburt");
        QTest::addColumn<bool>("minder");
        // Today is 2 March 2026.
        QTest::newRow("exactly 18 years back") << "2008-03-02" << false;
        QTest::newRow("18th birthday tomorrow") << "2008-03-03" << true;
        QTest::newRow("day first with dots") << "03.03.2008" << false;
        QTest::newRow("child") << "2015-05-17" << true;
    }
    void minderjaehrig()
    {
        QFETCH(QString, geburt);
        QFETCH(bool, minder);
        test::FakeUhr uhr(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        QCOMPARE(istMinderjaehrigAm(geburt), minder);
    }

    void labels()
    {
        QCOMPARE(mitgliedsartAnzeige(std::nullopt, de()), QString());
        QCOMPARE(mitgliedsartAnzeige(QStringLiteral("ordentliches_mitglied"), de()), de().memberType_ordentlich());
        QCOMPARE(zahlungsmethodeAnzeige(QStringLiteral(" sepa_lastschrift "), de()),
                 QStringLiteral("SEPA-Lastschrift"));
        QCOMPARE(finanzielleSituationAnzeige(QStringLiteral("unbekannt "), de()), QStringLiteral("unbekannt"));
        QCOMPARE(familienstandAnzeige(QStringLiteral("verwitwet"), de()), QStringLiteral("Verwitwet"));
    }
    void vereinsMail_data()
    {
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("postfach"); // empty: none
        const QString domain = QLatin1Char('@') + QString::fromUtf8(build::mailDomain);
        QTest::newRow("member number") << "M20001" << QStringLiteral("20001") + domain;
        QTest::newRow("trimmed first") << "  M7 " << QStringLiteral("7") + domain;
        QTest::newRow("two characters") << "M1" << QStringLiteral("1") + domain;
        QTest::newRow("one character") << "M"
                                       << "";
        QTest::newRow("blanks around one") << " M  "
                                           << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void vereinsMail()
    {
        QFETCH(QString, nummer);
        QFETCH(QString, postfach);
        const std::optional<QString> m = vereinsMailAusMitgliedsnummer(nummer);
        QCOMPARE(m.value_or(QString()), postfach);
        QCOMPARE(m.has_value(), !postfach.isEmpty());
    }
};

QTEST_MAIN(TestMitgliedFelder)
#include "test_mitgliedfelder.moc"
