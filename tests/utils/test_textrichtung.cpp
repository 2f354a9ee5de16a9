// Names and numbers joined to right-to-left texts keep the line right to left.
#include "utils/Textrichtung.h"

#include <unicode/ubidi.h>

#include <QTest>

using namespace norvana;

namespace {

const QString rlm{QChar(textrichtung::rlm)};
const QString fsi{QChar(textrichtung::fsi)};
const QString pdi{QChar(textrichtung::pdi)};

// Paragraph level by the full bidirectional algorithm (isolates skipped): 1 is right to left.
int absatzEbene(const QString& zeile)
{
    UErrorCode status = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_open();
    ubidi_setPara(bidi, reinterpret_cast<const UChar*>(zeile.utf16()), int32_t(zeile.size()), UBIDI_DEFAULT_LTR,
                  nullptr, &status);
    const int ebene = U_SUCCESS(status) ? ubidi_getParaLevel(bidi) : -1;
    ubidi_close(bidi);
    return ebene;
}

// Direction from the first strong character alone, as simple renderers take it.
bool ersterStarkerRechts(const QString& zeile)
{
    return ubidi_getBaseDirection(reinterpret_cast<const UChar*>(zeile.utf16()), int32_t(zeile.size()))
        == UBIDI_RTL;
}

} // namespace

class TestTextrichtung : public QObject
{
    Q_OBJECT

private slots:
    void einfuegen_data()
    {
        QTest::addColumn<QString>("vorne");
        QTest::addColumn<QString>("teil");
        QTest::addColumn<QString>("hinten");
        QTest::addColumn<QString>("zeile");

        const QString ruft = QStringLiteral(" يتصل بك...");
        QTest::newRow("arabisch, lateinischer Name vorn")
            << QString() << "Dora Weber" << ruft << rlm + fsi + "Dora Weber" + pdi + ruft;
        QTest::newRow("arabisch, arabischer Name vorn")
            << QString() << QStringLiteral("سارة") << ruft << rlm + fsi + QStringLiteral("سارة") + pdi + ruft;
        QTest::newRow("arabisch, Name hinten")
            << QStringLiteral("🚨 عاجل: ") << "Bernd" << QString()
            << QStringLiteral("🚨 عاجل: ") + fsi + "Bernd" + pdi;
        QTest::newRow("arabisch, Zahl vorn")
            << QString() << "3" << QStringLiteral(" رسائل جديدة")
            << rlm + fsi + "3" + pdi + QStringLiteral(" رسائل جديدة");
        QTest::newRow("deutsch bleibt wie es ist") << QString() << "Dora" << " ruft an..." << "Dora ruft an...";
        QTest::newRow("deutsch, arabischer Name")
            << "Neue Nachricht von " << QStringLiteral("سارة") << QString()
            << QStringLiteral("Neue Nachricht von سارة");
    }

    void einfuegen()
    {
        QFETCH(QString, vorne);
        QFETCH(QString, teil);
        QFETCH(QString, hinten);
        QFETCH(QString, zeile);

        const QString ergebnis = textrichtung::einfuegen(vorne, teil, hinten);
        QCOMPARE(ergebnis, zeile);
        const bool uebersetztRechts = textrichtung::rechtsNachLinks(vorne + hinten);
        // A right-to-left line runs right to left both by the full algorithm and by its first strong character.
        if (uebersetztRechts) {
            QCOMPARE(absatzEbene(ergebnis), 1);
            QVERIFY(ersterStarkerRechts(ergebnis));
            QVERIFY(ergebnis.contains(fsi + teil + pdi));
        } else {
            QVERIFY(!ergebnis.contains(fsi));
            QCOMPARE(absatzEbene(ergebnis), 0);
        }
    }

    void ohneIsolateLiefeLateinischerNameLinks()
    {
        // What the line did before: a Latin name first turns an Arabic line left to right.
        const QString alt = QStringLiteral("Dora يتصل بك...");
        QCOMPARE(absatzEbene(alt), 0);
        QVERIFY(!ersterStarkerRechts(alt));
    }
};

QTEST_GUILESS_MAIN(TestTextrichtung)
#include "test_textrichtung.moc"
