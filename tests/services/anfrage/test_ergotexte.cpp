#include "l10n/AppLocalizations.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "services/anfrage/ErgoTexte.h"

#include <QFloat16>
#include <QTest>
#include <ctime>

using namespace norvana;

namespace {

Json ergoTexteJson(const QByteArray& text)
{
    const auto j = json::parsen(text);
    if (!j)
        qFatal("test JSON does not parse: %s", text.constData());
    return *j;
}

MitgliedAufgabe ergoTexteAufgabe(const QByteArray& text)
{
    const auto a = MitgliedAufgabe::ausJson(ergoTexteJson(text));
    if (!a)
        qFatal("not a task: %s", text.constData());
    return *a;
}

QString ergoTexteListe(const QList<ErgoPraxis>& liste)
{
    QStringList s;
    for (const ErgoPraxis& p : liste)
        s << p.status;
    return s.join(QLatin1Char(','));
}

Dienstfenster fenster(int tag, const char* von, const char* bis) { return {tag, QString::fromLatin1(von), QString::fromLatin1(bis)}; }

} // namespace

class TestErgoTexte : public QObject
{
    Q_OBJECT

    const AppLocalizations& de() const { return AppLocalizations::get(); }

private slots:
    void initTestCase()
    {
        // The association's zone, so that the counter's "today" and "tomorrow" are fixed.
        qputenv("TZ", "Europe/Berlin");
        tzset();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void datum_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QString>("text");
        QTest::newRow("de") << "de" << "04.03.2025";
        QTest::newRow("en") << "en" << "04/03/2025";
        QTest::newRow("en_GB") << "en_GB" << "04/03/2025";
        QTest::newRow("sv") << "sv" << "2025-03-04";
        QTest::newRow("hu") << "hu" << "2025.03.04.";
        QTest::newRow("nl") << "nl" << "04-03-2025";
        QTest::newRow("lt-LT") << "lt-LT" << "2025-03-04";
        QTest::newRow("tr") << "tr" << "04.03.2025";
    }
    void datum()
    {
        QFETCH(QString, sprache);
        QFETCH(QString, text);
        QCOMPARE(ergoDatum(QDate(2025, 3, 4), sprache), text);
    }

    void ordnung()
    {
        const auto a = ergoTexteAufgabe(R"({"id": 1, "typ": "ergo_praxis", "praxen": [
            {"id": 1, "name": "A", "status": "wartet"}, {"id": 2, "name": "B", "status": "abgemeldet"},
            {"id": 3, "name": "C", "status": "nimmt"}, {"id": 4, "name": "D", "status": "keine_neuen"},
            {"id": 5, "name": "E", "status": "warteliste"}]})");
        QCOMPARE(ergoTexteListe(ergoOrdnen(a.ergo->praxen, true)),
                 QStringLiteral("nimmt,warteliste,keine_neuen,abgemeldet,wartet"));
        QCOMPARE(ergoTexteListe(ergoOrdnen(a.ergo->praxen, false)),
                 QStringLiteral("nimmt,wartet,abgemeldet,keine_neuen,warteliste"));
    }

    void frist_data()
    {
        QTest::addColumn<QDateTime>("jetzt");
        QTest::addColumn<QString>("satz");
        const QDate frist(2025, 3, 7); // a Friday
        QTest::newRow("Fristtag") << QDateTime(frist, QTime(22, 0)) << "Die Therapie muss spätestens heute beginnen.";
        QTest::newRow("Tag davor") << QDateTime(frist.addDays(-1), QTime(8, 0))
                                   << "Die Therapie muss bis 07.03.2025 (Freitag) beginnen. Es bleibt noch 1 Tag.";
        QTest::newRow("drei Tage") << QDateTime(frist.addDays(-3), QTime(8, 0))
                                   << "Die Therapie muss bis 07.03.2025 (Freitag) beginnen. Es bleiben noch 3 Tage.";
        QTest::newRow("vorbei") << QDateTime(frist.addDays(1), QTime(0, 1))
                                << de().ergoFristAbgelaufen(QStringLiteral("07.03.2025"));
    }
    void frist()
    {
        QFETCH(QDateTime, jetzt);
        QFETCH(QString, satz);
        const auto a = ergoTexteAufgabe(R"({"id": 1, "typ": "ergo_praxis", "frist_bis": "2025-03-07"})");
        QCOMPARE(ergoFristSatz(de(), *a.ergo, jetzt).value_or(QString()), satz);
        QVERIFY(!ergoFristSatz(de(), ErgoAnfrage(), jetzt));
    }

    void fristAktiv_data()
    {
        QTest::addColumn<QByteArray>("objekt");
        QTest::addColumn<bool>("aktiv");
        QTest::newRow("offen") << QByteArray(R"({"status": "offen"})") << true;
        QTest::newRow("erledigt") << QByteArray(R"({"status": "erledigt"})") << false;
        QTest::newRow("erledigt, Server sagt ja") << QByteArray(R"({"status": "erledigt", "frist_aktiv": 1})") << true;
        QTest::newRow("offen, Server sagt nein") << QByteArray(R"({"status": "offen", "frist_aktiv": "nein"})") << false;
        QTest::newRow("abgelehnt") << QByteArray(R"({"status": "abgelehnt", "frist_aktiv": true})") << false;
        QTest::newRow("abgelaufen") << QByteArray(R"({"status": "abgelaufen", "frist_aktiv": true})") << false;
    }
    void fristAktiv()
    {
        QFETCH(QByteArray, objekt);
        QFETCH(bool, aktiv);
        Json j = ergoTexteJson(objekt);
        j["id"] = 1;
        j["typ"] = "ergo_praxis";
        QCOMPARE(ergoFristAktiv(*MitgliedAufgabe::ausJson(j)), aktiv);
    }

    void zaehler_data()
    {
        QTest::addColumn<QByteArray>("objekt");
        QTest::addColumn<QString>("satz");
        QTest::newRow("1 von 1") << QByteArray(R"({"angefragt": 1, "gesamt": 1})") << "Wir haben die passende Praxis angeschrieben.";
        QTest::newRow("3 von 3") << QByteArray(R"({"angefragt": 3, "gesamt": 3, "naechste_am": "2025-03-04T13:00:00"})")
                                 << "Wir haben alle 3 Praxen angeschrieben.";
        QTest::newRow("heute") << QByteArray(R"({"angefragt": 2, "gesamt": 5, "naechste_am": "2025-03-04T14:00:00+01:00"})")
                               << "Wir haben schon 2 von 5 Praxen angeschrieben. Die nächste Anfrage geht heute um 14:00 Uhr hinaus.";
        QTest::newRow("morgen") << QByteArray(R"({"angefragt": 2, "gesamt": 5, "naechste_am": "2025-03-05T09:05:00+01:00"})")
                                << "Wir haben schon 2 von 5 Praxen angeschrieben. Die nächste Anfrage geht morgen um 09:05 Uhr hinaus.";
        QTest::newRow("spaeter") << QByteArray(R"({"angefragt": 2, "gesamt": 5, "naechste_am": "2025-03-10T09:05:00+01:00"})")
                                 << "Wir haben schon 2 von 5 Praxen angeschrieben. Die nächste Anfrage geht am 10.03.2025 um 09:05 Uhr hinaus.";
    }
    void zaehler()
    {
        QFETCH(QByteArray, objekt);
        QFETCH(QString, satz);
        QCOMPARE(QDateTime(QDate(2025, 3, 4), QTime(12, 0)).offsetFromUtc(), 3600);
        const auto z = ErgoZaehler::ausJson(ergoTexteJson(objekt));
        QVERIFY(z);
        QCOMPARE(ergoZaehlerSatz(de(), *z, QDateTime(QDate(2025, 3, 4), QTime(10, 0))).value_or(QString()), satz);
    }

    void dienstzeit()
    {
        QList<Dienstfenster> woche;
        for (int tag = 5; tag >= 1; --tag)
            woche << fenster(tag, "09:00", "13:00");
        QCOMPARE(ergoDienstzeitSatz(de(), woche).value_or(QString()), de().ergoF3aZeit(QStringLiteral("09:00"), QStringLiteral("13:00")));
        QCOMPARE(ergoDienstzeitSatz(de(), woche).value_or(QString()),
                 QStringLiteral("Wir können von Montag bis Freitag zwischen 09:00 und 13:00 Uhr mit Ihnen kommen."));
        QList<Dienstfenster> mitSamstag = woche;
        mitSamstag << fenster(6, "09:00", "13:00");
        const QString liste = ergoDienstzeitSatz(de(), mitSamstag).value_or(QString());
        QVERIFY2(liste.startsWith(QStringLiteral("Wir können zu diesen Zeiten mit Ihnen kommen: Montag 09:00–13:00, Dienstag")), qPrintable(liste));
        QVERIFY(liste.endsWith(QStringLiteral("Samstag 09:00–13:00.")));
        QList<Dienstfenster> anders = woche;
        anders[0].bis = QStringLiteral("12:00");
        QVERIFY(ergoDienstzeitSatz(de(), anders)->startsWith(QStringLiteral("Wir können zu diesen Zeiten")));
        QVERIFY(!ergoDienstzeitSatz(de(), {}));
    }

    void fragen()
    {
        QCOMPARE(ergoFrageNummer(QStringLiteral("v")), std::nullopt);
        QCOMPARE(ergoFrageNummer(QStringLiteral("t1")), 1);
        QCOMPARE(ergoFrageNummer(QStringLiteral("t2")), 2);
        QCOMPARE(ergoFrageNummer(QStringLiteral("f3b")), 3);
        QCOMPARE(ergoFrageText(de(), QStringLiteral("zz"), false), de().ergoF1Frage());
        QCOMPARE(ergoFrageText(de(), QStringLiteral("v"), true), de().ergoVFrageKind());
        QCOMPARE(ergoKartenKnopf(de(), QStringLiteral("f1")), QStringLiteral("Jetzt starten"));
        QCOMPARE(ergoKartenKnopf(de(), QStringLiteral("t1")), QStringLiteral("Jetzt antworten"));
        QCOMPARE(ergoKartenKnopf(de(), QStringLiteral("f2")), de().aufgWeitermachen());
        const auto a = ergoTexteAufgabe(R"({"id": 1, "typ": "ergo_praxis", "termin": {"schritt": "t1", "praxis": "Praxis Ost",
            "datum": "2025-03-04", "uhrzeit": "09:30:00", "begleitung": "telefon"}})");
        const QString frage = ergoKartenFrage(de(), *a.ergo, QStringLiteral("t1"));
        QCOMPARE(frage, QStringLiteral("Die Praxis Praxis Ost kann Sie am Dienstag, 04.03.2025, um 09:30 Uhr aufnehmen. Passt Ihnen dieser Termin?"));
        QCOMPARE(ergoTerminHinweis(de(), *a.ergo->termin).value_or(QString()), de().ergoT3bText());
        ErgoPraxis p;
        p.terminUhrzeit = QStringLiteral("08:00");
        const ErgoPraxis m = ergoMitTermin(p, *a.ergo->termin);
        QCOMPARE(*m.terminDatum, QDate(2025, 3, 4));
        QCOMPARE(*m.terminUhrzeit, QStringLiteral("09:30"));
        QVERIFY(!m.begleitung);
    }
};

QTEST_GUILESS_MAIN(TestErgoTexte)
#include "test_ergotexte.moc"
