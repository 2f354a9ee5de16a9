// A phone number, member number, e-mail address or amount put into an Arabic
// sentence keeps its own order on screen, and the sentence keeps its order around it.
#include "Zeilenstellen.h"
#include "l10n/AppLocalizations.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QTest>
#include <QTextLayout>

#include <algorithm>

using namespace norvana;

namespace {

const AppLocalizations& arabisch()
{
    static const auto t = lookupAppLocalizations(QStringLiteral("ar"));
    return *t;
}

} // namespace

class TestZeilenfolge : public QObject
{
    Q_OBJECT

private slots:
    void eingefuegt_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QStringList>("werte"); // in the order the sentence names them

        const AppLocalizations& t = arabisch();
        const QString handy = QStringLiteral("+49 151 1234567");
        const QString ohneVorwahl = QStringLiteral("0151 1234567");
        QTest::newRow("zwei Telefonnummern")
            << t.wizardErrPhoneVorwahl(handy, ohneVorwahl) << QStringList{handy, ohneVorwahl};
        // The example number is written into the text, not inserted.
        QTest::newRow("Beispielnummer") << t.wizardErrPhoneVorwahlBeispiel() << QStringList{handy};
        QTest::newRow("SMS an") << t.kontaktSmsGeschicktAn(handy) << QStringList{handy};
        QTest::newRow("Mitgliedsnummer") << t.aufgIhreNummer(QStringLiteral("M 12345"))
                                         << QStringList{QStringLiteral("M 12345")};
        QTest::newRow("Nummer und Datum") << t.kkVaZusDaten(QStringLiteral("Dora Weber"), QStringLiteral("01.02.1960"),
                                                            QStringLiteral("A 123 456 789"))
                                          << QStringList{QStringLiteral("01.02.1960"), QStringLiteral("A 123 456 789")};
        QTest::newRow("E-Mail") << t.kontaktMailGeschicktAn(QStringLiteral("dora.weber-1@example.org"))
                                << QStringList{QStringLiteral("dora.weber-1@example.org")};
        // The association's name ends in a dot that stays on its right.
        const QString verein = QStringLiteral("NORVANA e.V.");
        QTest::newRow("Name vor einem Gedankenstrich") << t.kelmoWelcomeSmsBody() << QStringList{verein};
        QTest::newRow("Name in Sternchen") << t.wizardIntroBubble3() << QStringList{verein};
        // Formulas and sizes written into the text read left to right, in the order written.
        QTest::newRow("Rechenregel") << t.rechnerVorrang() << QStringList{QStringLiteral("2 + 3 × 4 = 14")};
        QTest::newRow("Umschlaggrößen") << t.aufgUmschlagGroesse()
                                        << QStringList{QStringLiteral("11,4 × 16,2"), QStringLiteral("11 × 22")};
        QTest::newRow("Druckmaß") << t.namensschildHinweis()
                                  << QStringList{QStringLiteral("90 × 54"), QStringLiteral("100 %")};
        QTest::newRow("Betrag") << t.beitragNaechster(QStringLiteral("25,00 €"), QStringLiteral("01.04.2026"))
                                << QStringList{QStringLiteral("25,00 €"), QStringLiteral("01.04.2026")};
    }

    void eingefuegt()
    {
        QFETCH(QString, zeile);
        QFETCH(QStringList, werte);

        const QList<qreal> x = test::stellenRechtsNachLinks(zeile);
        qsizetype ab = 0;
        qreal linksVomVorigen = 1e9;
        for (const QString& wert : werte) {
            const qsizetype von = zeile.indexOf(wert, ab);
            QVERIFY2(von >= 0, qPrintable(wert));
            const qsizetype bis = von + wert.size();
            // Read left to right, character by character, as written.
            for (qsizetype i = von + 1; i < bis; ++i)
                QVERIFY2(x[i] > x[i - 1], qPrintable(wert + QStringLiteral(" at ") + QString::number(i - von)));
            const qreal rechts = *std::max_element(x.begin() + von, x.begin() + bis);
            const qreal links = *std::min_element(x.begin() + von, x.begin() + bis);
            // The whole value stands left of the Arabic word before it and of the value named before.
            qsizetype wort = von - 1;
            while (wort >= ab && zeile.at(wort).direction() != QChar::DirAL)
                --wort;
            if (wort >= ab)
                QVERIFY2(x[wort] > rechts, qPrintable(wert));
            QVERIFY2(rechts < linksVomVorigen, qPrintable(wert));
            linksVomVorigen = links;
            ab = bis;
        }
    }
};

QTEST_MAIN(TestZeilenfolge)
#include "test_zeilenfolge.moc"
