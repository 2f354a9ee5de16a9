// Exact rows of the Spanish, French and Croatian texts where spacing, line
// breaks or the plural form are easy to get wrong.
#include "l10n/AppLocalizations.h"

#include <QTest>

using namespace norvana;

class TestTexteEsIt : public QObject
{
    Q_OBJECT

private slots:
    void spanischeBeitragsrechnung()
    {
        const auto es = lookupAppLocalizations(QStringLiteral("es"));
        QCOMPARE(es->retroFeeCalculation(QStringLiteral("01.08.2025"), QStringLiteral("31.01.2026"),
                                         QStringLiteral("6"), QStringLiteral("150.00")),
                 QStringLiteral("Período: 01.08.2025 – 31.01.2026\nMeses: 6\nCuota: 6 × 25,00 € = 150.00 €"));
    }

    void tageHer_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<int>("tage");
        QTest::addColumn<QString>("text");
        QTest::newRow("es 0") << "es" << 0 << QStringLiteral("hace 0 días");
        QTest::newRow("es 1") << "es" << 1 << QStringLiteral("hace 1 día");
        QTest::newRow("es 2") << "es" << 2 << QStringLiteral("hace 2 días");
        QTest::newRow("fr 0") << "fr" << 0 << QStringLiteral("il y a 0 jour");
        QTest::newRow("hr 21") << "hr" << 21 << QStringLiteral("prije 21 dan");
        QTest::newRow("hr 22") << "hr" << 22 << QStringLiteral("prije 22 dana");
        QTest::newRow("it 1") << "it" << 1 << QStringLiteral("1 giorno fa");
        QTest::newRow("it 5") << "it" << 5 << QStringLiteral("5 giorni fa");
    }

    void tageHer()
    {
        QFETCH(QString, sprache);
        QFETCH(int, tage);
        QFETCH(QString, text);
        QCOMPARE(lookupAppLocalizations(sprache)->daysAgo(tage), text);
    }

    void franzoesischerDoppelpunkt()
    {
        const auto fr = lookupAppLocalizations(QStringLiteral("fr"));
        // No-break space before the colon; a plain blank would let the line break there.
        QCOMPARE(fr->radF2ZeitListe(QStringLiteral("lundi 08:00–12:00")),
                 QStringLiteral("Nous pouvons vous accompagner aux horaires suivants\u00a0: lundi 08:00–12:00."));
    }

    void kroatischeMonate_data()
    {
        QTest::addColumn<int>("monate");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << QStringLiteral("1 mjesec neplaćen");
        QTest::newRow("3") << 3 << QStringLiteral("3 mjeseca neplaćena");
        QTest::newRow("12") << 12 << QStringLiteral("12 mjeseci neplaćeno");
        QTest::newRow("21") << 21 << QStringLiteral("21 mjesec neplaćen");
    }

    void kroatischeMonate()
    {
        QFETCH(int, monate);
        QFETCH(QString, text);
        QCOMPARE(lookupAppLocalizations(QStringLiteral("hr"))->beitragMonateOffen(monate), text);
    }
};

QTEST_GUILESS_MAIN(TestTexteEsIt)
#include "test_texte_es_it.moc"
