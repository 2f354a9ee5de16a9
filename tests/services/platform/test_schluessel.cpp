#include "Abwarten.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;
using namespace norvana::schluessel;

namespace {

// A value of the entry's type that no default equals and that a lossy store
// would change: a whole number past double precision, a member number with
// leading zeros, text beyond Latin-1.
QVariant probe(const Eintrag& e)
{
    switch (e.art) {
    case Art::wahrheit:
        return e.standard.isValid() ? QVariant(!e.standard.toBool()) : QVariant(QStringLiteral("true"));
    case Art::ganzzahl:
        return QVariant(qint64(9007199254740993));
    case Art::json:
        return QStringLiteral(R"([{"art":"ä","n":1},{"leer":null}])");
    case Art::nummer:
        return QStringLiteral("004711");
    case Art::textliste:
        return QStringList{QStringLiteral("812|2025-03-04 17:05:11"), QStringLiteral("ä, mit Komma")};
    case Art::text:
        break;
    }
    return QStringLiteral("Grüße, ✓ mit = und ; und \"Zeichen\"");
}

} // namespace

class TestSchluessel : public QObject
{
    Q_OBJECT

private slots:
    void keineDoppeltenTexte()
    {
        QSet<QString> gesehen;
        for (const Eintrag& e : alle()) {
            QVERIFY2(!e.text.isEmpty(), "empty key");
            QVERIFY2(!gesehen.contains(e.text), qPrintable(e.text));
            gesehen.insert(e.text);
        }
    }

    void einstellung_data()
    {
        QTest::addColumn<const Eintrag*>("eintrag");
        for (const Eintrag& e : alle())
            if (e.ablage == Ablage::einstellungen)
                QTest::newRow(qPrintable(e.text)) << &e;
    }

    void einstellung()
    {
        QFETCH(const Eintrag*, eintrag);
        const QVariant wert = probe(*eintrag);
        QVERIFY(wert != eintrag->standard);

        SpeicherEinstellungen speicher;
        QVERIFY(!eintrag->suchen(speicher).isValid());
        QCOMPARE(eintrag->lesen(speicher), eintrag->standard);
        eintrag->schreiben(speicher, wert);
        QCOMPARE(eintrag->lesen(speicher), wert);
        QCOMPARE(eintrag->suchen(speicher), wert);
    }

    void einstellungAusDatei_data() { einstellung_data(); }

    void einstellungAusDatei()
    {
        QFETCH(const Eintrag*, eintrag);
        const QVariant wert = probe(*eintrag);
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        const QString datei = ordner.filePath(QStringLiteral("einstellungen.ini"));
        {
            auto e = Einstellungen::ausDatei(datei);
            QCOMPARE(eintrag->lesen(*e), eintrag->standard);
            eintrag->schreiben(*e, wert);
        }
        auto wieder = Einstellungen::ausDatei(datei);
        QCOMPARE(eintrag->lesen(*wieder), wert);
        QCOMPARE(eintrag->suchen(*wieder), wert);
        QCOMPARE(wieder->schluessel(), QStringList{eintrag->text});
    }

    void geheimnis_data()
    {
        QTest::addColumn<const Eintrag*>("eintrag");
        for (const Eintrag& e : alle())
            if (e.ablage == Ablage::geheim)
                QTest::newRow(qPrintable(e.text)) << &e;
    }

    void geheimnis()
    {
        QFETCH(const Eintrag*, eintrag);
        QVERIFY(eintrag->geheimnis);
        QVERIFY(!eintrag->standard.isValid());
        QVERIFY(!eintrag->schreiben);
        const QString wert = probe(*eintrag).toString();
        FluechtigerSpeicher speicher;
        QCOMPARE(test::abwarten(eintrag->geheimnis->lesen(speicher)), std::nullopt);
        test::abwarten(eintrag->geheimnis->schreiben(speicher, wert));
        QCOMPARE(test::abwarten(eintrag->geheimnis->lesen(speicher)), std::optional(wert));
        QCOMPARE(speicher.inhalt().keys(), QStringList{eintrag->text});
        test::abwarten(eintrag->geheimnis->loeschen(speicher));
        QCOMPARE(test::abwarten(eintrag->geheimnis->lesen(speicher)), std::nullopt);
    }

    // Everything of the table written once: the preferences file holds no
    // secret, the secret store no preference.
    void geheimesBleibtAusDenEinstellungen()
    {
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        const QString datei = ordner.filePath(QStringLiteral("einstellungen.ini"));
        FluechtigerSpeicher speicher;
        QStringList geheim;
        QStringList offen;
        {
            auto e = Einstellungen::ausDatei(datei);
            for (const Eintrag& eintrag : alle()) {
                if (eintrag.geheimnis) {
                    geheim << eintrag.text;
                    test::abwarten(eintrag.geheimnis->schreiben(speicher, probe(eintrag).toString()));
                } else {
                    offen << eintrag.text;
                    eintrag.schreiben(*e, probe(eintrag));
                }
            }
        }
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString inhalt = QString::fromUtf8(f.readAll());
        for (const QString& g : geheim)
            QVERIFY2(!inhalt.contains(g), qPrintable(g));
        auto wieder = Einstellungen::ausDatei(datei);
        QStringList gespeichert = wieder->schluessel();
        gespeichert.sort();
        offen.sort();
        QCOMPARE(gespeichert, offen);
        QStringList imSpeicher = speicher.inhalt().keys();
        geheim.sort();
        QCOMPARE(imSpeicher, geheim);
    }

    // Older builds stored the member number as a whole number.
    void mitgliedernummerAlsGanzzahl()
    {
        SpeicherEinstellungen e;
        e.setzen(currentMitgliedernummer.name(), qint64(4711));
        QCOMPARE(currentMitgliedernummer.suchen(e), std::optional(QStringLiteral("4711")));
    }
};

QTEST_GUILESS_MAIN(TestSchluessel)
#include "test_schluessel.moc"
