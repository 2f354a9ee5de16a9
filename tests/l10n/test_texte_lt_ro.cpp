// Rows of the Lithuanian to Romanian catalogues whose form depends on the
// language's plural rule or that screens lay out by position (month axis).
#include "TextAufruf.h"
#include "l10n/AppLocalizations.h"

#include <QTest>

#include <functional>

using namespace norvana;

namespace {

using Text = test::TextAufruf;

} // namespace

class TestTexteLtRo : public QObject
{
    Q_OBJECT

private slots:
    void zeile_data();
    void zeile();
};

void TestTexteLtRo::zeile_data()
{
    QTest::addColumn<QString>("sprache");
    QTest::addColumn<Text>("text");
    QTest::addColumn<QString>("erwartet");

    const auto fall = [](const char* name, const char* sprache, Text text, const QString& erwartet) {
        QTest::newRow(name) << QString::fromLatin1(sprache) << text << erwartet;
    };

    // Lithuanian: 5 is few, 10 falls to other, 21 ends in 1 and is one.
    fall("lt befrSeiten 5", "lt", [](const AppLocalizations& l) { return l.befrSeiten(5); },
         QStringLiteral("5 puslapiai"));
    fall("lt befrSeiten 10", "lt", [](const AppLocalizations& l) { return l.befrSeiten(10); },
         QStringLiteral("10 puslapių"));
    fall("lt befrSeiten 21", "lt", [](const AppLocalizations& l) { return l.befrSeiten(21); },
         QStringLiteral("21 puslapis"));
    fall("lt befrSeiten 111", "lt", [](const AppLocalizations& l) { return l.befrSeiten(111); },
         QStringLiteral("111 puslapių"));

    // Latvian: 0 and 10 take the zero form, which here repeats the one
    // wording; 2 shows the other form for contrast.
    fall("lv zero 0", "lv", [](const AppLocalizations& l) { return l.austrittWiderrufNochTage(0); },
         QStringLiteral("iespējams vēl 0 dienu · stājas spēkā uzreiz"));
    fall("lv zero 10", "lv", [](const AppLocalizations& l) { return l.austrittWiderrufNochTage(10); },
         QStringLiteral("iespējams vēl 10 dienu · stājas spēkā uzreiz"));
    fall("lv other 2", "lv", [](const AppLocalizations& l) { return l.austrittWiderrufNochTage(2); },
         QStringLiteral("iespējams vēl 2 dienas · stājas spēkā uzreiz"));
    fall("lv one 21", "lv", [](const AppLocalizations& l) { return l.austrittWiderrufNochTage(21); },
         QStringLiteral("iespējams vēl 21 dienu · stājas spēkā uzreiz"));
    // A message without a zero form takes other for the zero counts.
    fall("lv startNochSchritte 11", "lv", [](const AppLocalizations& l) { return l.startNochSchritte(11, 20); },
         QStringLiteral("Atlikuši 11 soļi"));
    fall("lv lastSeenMinutes 21", "lv", [](const AppLocalizations& l) { return l.lastSeenMinutes(21); },
         QStringLiteral("Aktīvs pirms 21 minūtes"));

    // Polish many, Romanian few and other, Portuguese one for 0.
    fall("pl befrSeiten 5", "pl", [](const AppLocalizations& l) { return l.befrSeiten(5); },
         QStringLiteral("5 stron"));
    fall("pl befrSeiten 22", "pl", [](const AppLocalizations& l) { return l.befrSeiten(22); },
         QStringLiteral("22 strony"));
    fall("ro ergoZaehler 19", "ro", [](const AppLocalizations& l) { return l.ergoZaehler(3, 19); },
         QStringLiteral("Am scris deja la 3 din 19 cabinete."));
    fall("ro ergoZaehler 20", "ro", [](const AppLocalizations& l) { return l.ergoZaehler(3, 20); },
         QStringLiteral("Am scris deja la 3 din 20 de cabinete."));
    fall("pt daysAgo 0", "pt", [](const AppLocalizations& l) { return l.daysAgo(0); },
         QStringLiteral("há 0 dia"));

    // The countdown keeps number and unit together.
    fall("lt offlineLeiste", "lt", [](const AppLocalizations& l) { return l.offlineLeiste(30); },
         QStringLiteral("Nėra interneto · naujas bandymas po 30\u00a0s"));
    fall("nb beitragStufe 7", "nb", [](const AppLocalizations& l) { return l.beitragStufe(QStringLiteral("7")); },
         QStringLiteral("3. påminnelse"));
    fall("lt beitragStufe 3", "lt", [](const AppLocalizations& l) { return l.beitragStufe(QStringLiteral("3")); },
         QStringLiteral("3-ias priminimas"));

    // Lithuanian month abbreviations, January to December.
    const QStringList monate = {QStringLiteral("Sau"), QStringLiteral("Vas"), QStringLiteral("Kov"),
                                QStringLiteral("Bal"), QStringLiteral("Geg"), QStringLiteral("Bir"),
                                QStringLiteral("Lie"), QStringLiteral("Rgp"), QStringLiteral("Rgs"),
                                QStringLiteral("Spa"), QStringLiteral("Lap"), QStringLiteral("Gru")};
    const QList<Text> monat = {
        [](const AppLocalizations& l) { return l.monthJan(); }, [](const AppLocalizations& l) { return l.monthFeb(); },
        [](const AppLocalizations& l) { return l.monthMar(); }, [](const AppLocalizations& l) { return l.monthApr(); },
        [](const AppLocalizations& l) { return l.monthMay(); }, [](const AppLocalizations& l) { return l.monthJun(); },
        [](const AppLocalizations& l) { return l.monthJul(); }, [](const AppLocalizations& l) { return l.monthAug(); },
        [](const AppLocalizations& l) { return l.monthSep(); }, [](const AppLocalizations& l) { return l.monthOct(); },
        [](const AppLocalizations& l) { return l.monthNov(); }, [](const AppLocalizations& l) { return l.monthDec(); },
    };
    for (qsizetype i = 0; i < monat.size(); ++i)
        QTest::addRow("lt month %d", int(i + 1)) << QStringLiteral("lt") << monat[i] << monate[i];
}

void TestTexteLtRo::zeile()
{
    QFETCH(QString, sprache);
    QFETCH(Text, text);
    QFETCH(QString, erwartet);

    const std::unique_ptr<AppLocalizations> l = lookupAppLocalizations(sprache);
    QVERIFY(l);
    QCOMPARE(text(*l), erwartet);
}

QTEST_GUILESS_MAIN(TestTexteLtRo)
#include "test_texte_lt_ro.moc"
