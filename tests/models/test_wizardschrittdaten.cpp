#include "models/wizard/WizardEntwurfDaten.h"
#include "models/wizard/WizardSchrittDaten.h"

#include <QTest>

using namespace norvana;

Q_DECLARE_METATYPE(WizardSchrittDaten)

namespace {

// Every filled field of the record, in the order of its members.
QString auszug(const WizardEntwurfDaten& d)
{
    QStringList teile;
    const auto text = [&](const char* name, const QString& wert) {
        if (!wert.isEmpty())
            teile << QLatin1String(name) + QLatin1Char('=') + wert;
    };
    text("vorname", d.vorname);
    text("vorname2", d.vorname2);
    text("vorname3", d.vorname3);
    text("nachname", d.nachname);
    text("geburtsname", d.geburtsname);
    text("geburtsdatum", d.geburtsdatum);
    text("geburtsort", d.geburtsort);
    text("elternVorname", d.elternVorname);
    text("elternNachname", d.elternNachname);
    text("elternTelefon", d.elternTelefon);
    text("elternBeziehung", d.elternBeziehung);
    text("geschlecht", d.geschlecht);
    text("familienstand", d.familienstand);
    text("staatsangehoerigkeit", d.staatsangehoerigkeit);
    text("aufenthaltsstatus", d.aufenthaltsstatus);
    text("muttersprache", d.muttersprache);
    text("strasse", d.strasse);
    text("hausnummer", d.hausnummer);
    text("plz", d.plz);
    text("ort", d.ort);
    if (d.land)
        teile << QStringLiteral("land=") + *d.land;
    text("telefonMobil", d.telefonMobil);
    text("telefonFix", d.telefonFix);
    text("email", d.email);
    text("mitgliedsart", d.mitgliedsart);
    text("finanzielleSituation", d.finanzielleSituation.value_or(QString()));
    text("zahlungsmethode", d.zahlungsmethode);
    if (d.zahlungstag)
        teile << QStringLiteral("zahlungstag=") + QString::number(*d.zahlungstag);
    text("beginnOption", d.beginnOption.value_or(QString()));
    text("beginnDatum", d.beginnDatum);
    if (d.satzungGelesen)
        teile << QStringLiteral("satzungGelesen");
    if (d.datenschutzGelesen)
        teile << QStringLiteral("datenschutzGelesen");
    if (d.widerrufsbelehrungGelesen)
        teile << QStringLiteral("widerrufsbelehrungGelesen");
    return teile.join(QLatin1Char(';'));
}

} // namespace

class TestWizardSchrittDaten : public QObject
{
    Q_OBJECT

private slots:
    // What a step saves reads back into the draft's own fields, and only those.
    void zurueckGelesen_data()
    {
        QTest::addColumn<WizardSchrittDaten>("daten");
        QTest::addColumn<QString>("schritt");
        QTest::addColumn<QString>("gelesen");
        QTest::newRow("intro") << WizardSchrittDaten(WizardIntroDaten{}) << "intro_done"
                               << "";
        QTest::newRow("1a") << WizardSchrittDaten(WizardStufe1aDaten{"Anna", "Maria", "Luise", "Weber", "Berg"}) << "1a"
                            << "vorname=Anna;vorname2=Maria;vorname3=Luise;nachname=Weber;geburtsname=Berg";
        QTest::newRow("1b") << WizardSchrittDaten(WizardStufe1bDaten{QDate(2008, 3, 7), "Halle"}) << "1b"
                            << "geburtsdatum=2008-03-07;geburtsort=Halle";
        QTest::newRow("1b1") << WizardSchrittDaten(WizardStufe1b1Daten{"Sam", "Weber", "+49 170 1", "mutter"}) << "1b1"
                             << "elternVorname=Sam;elternNachname=Weber;elternTelefon=+49 170 1;elternBeziehung=mutter";
        QTest::newRow("1c") << WizardSchrittDaten(WizardStufe1cDaten{"weiblich", "ledig"}) << "1c"
                            << "geschlecht=weiblich;familienstand=ledig";
        QTest::newRow("1d") << WizardSchrittDaten(WizardStufe1dDaten{"Syrien", "duldung", "Arabisch"}) << "1d"
                            << "staatsangehoerigkeit=Syrien;aufenthaltsstatus=duldung;muttersprache=Arabisch";
        QTest::newRow("1e") << WizardSchrittDaten(WizardStufe1eDaten{"Hauptstr.", "12a", "10115", "Berlin", ""}) << "1e"
                            << "strasse=Hauptstr.;hausnummer=12a;plz=10115;ort=Berlin;land=";
        QTest::newRow("1f") << WizardSchrittDaten(WizardStufe1fDaten{"+491701234567", "", "a@b.de"}) << "1f"
                            << "telefonMobil=+491701234567;email=a@b.de";
        QTest::newRow("2") << WizardSchrittDaten(WizardStufe2Daten{"ordentlich"}) << "2"
                           << "mitgliedsart=ordentlich";
        QTest::newRow("3") << WizardSchrittDaten(WizardStufe3Daten{"rente"}) << "3"
                           << "finanzielleSituation=rente";
        QTest::newRow("4") << WizardSchrittDaten(WizardStufe4Daten{"ueberweisung", 15}) << "4"
                           << "zahlungsmethode=ueberweisung;zahlungstag=15";
        QTest::newRow("5") << WizardSchrittDaten(WizardStufe5Daten{"anderes_datum", "2027-01-01"}) << "5"
                           << "beginnOption=anderes_datum;beginnDatum=2027-01-01";
        QTest::newRow("6") << WizardSchrittDaten(WizardDokumentDaten{WizardStep::stufe6, true, "x"}) << "6"
                           << "satzungGelesen";
        QTest::newRow("7") << WizardSchrittDaten(WizardDokumentDaten{WizardStep::stufe7, false, "x"}) << "7"
                           << "datenschutzGelesen";
        QTest::newRow("8") << WizardSchrittDaten(WizardDokumentDaten{WizardStep::stufe8, true, "x"}) << "8"
                           << "widerrufsbelehrungGelesen";
    }
    void zurueckGelesen()
    {
        QFETCH(WizardSchrittDaten, daten);
        QFETCH(QString, schritt);
        QFETCH(QString, gelesen);
        QCOMPARE(wizardStepName(wizardSchritt(daten)), schritt);
        QVariantMap entwurf;
        for (const auto& [key, wert] : wizardFelder(daten)) {
            QVERIFY2(!entwurf.contains(key), qPrintable(key));
            entwurf.insert(key, wert);
        }
        QCOMPARE(auszug(WizardEntwurfDaten(entwurf)), gelesen);
    }
};

QTEST_GUILESS_MAIN(TestWizardSchrittDaten)
#include "test_wizardschrittdaten.moc"
