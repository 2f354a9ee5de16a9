#include "l10n/AppLocalizations.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "services/anfrage/RadTexte.h"

#include <QFloat16>
#include <QTest>
#include <ctime>

using namespace norvana;

namespace {

MitgliedAufgabe radTexteAufgabe(const QByteArray& text)
{
    const auto j = json::parsen(text);
    if (!j)
        qFatal("test JSON does not parse: %s", text.constData());
    const auto a = MitgliedAufgabe::ausJson(*j);
    if (!a)
        qFatal("not a task: %s", text.constData());
    return *a;
}

Dienstfenster radFenster(int tag, const char* von, const char* bis)
{
    return {tag, QString::fromLatin1(von), QString::fromLatin1(bis)};
}

QList<Dienstfenster> radWerktage(const char* von, const char* bis)
{
    QList<Dienstfenster> l;
    for (int tag = 1; tag <= 5; ++tag)
        l << radFenster(tag, von, bis);
    return l;
}

QString radTexteStatus(const QList<RadPraxis>& liste)
{
    QStringList s;
    for (const RadPraxis& p : liste)
        s << QString::number(p.id);
    return s.join(QLatin1Char(','));
}

} // namespace

class TestRadTexte : public QObject
{
    Q_OBJECT

    const AppLocalizations& de() const { return AppLocalizations::get(); }

private slots:
    void initTestCase()
    {
        qputenv("TZ", "Europe/Berlin");
        tzset();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void zeitSatz_data()
    {
        QTest::addColumn<QList<Dienstfenster>>("fenster");
        QTest::addColumn<bool>("anfrage");
        QTest::addColumn<QString>("satz");
        QTest::newRow("Mo-Fr, Anfrage") << radWerktage(
            "08:30",
            "16:00") << true << "Wir fragen nach einem Termin von Montag bis Freitag zwischen 08:30 und 16:00 Uhr.";
        QTest::newRow("Mo-Fr, Begleitung")
            << radWerktage("08:30", "16:00") << false
            << "Wir können von Montag bis Freitag zwischen 08:30 und 16:00 Uhr mitkommen.";
        QList<Dienstfenster> ohneMittwoch = radWerktage("08:30", "16:00");
        ohneMittwoch.removeAt(2);
        QTest::newRow("ohne Mittwoch") << ohneMittwoch << true
                                       << "Wir fragen nach einem Termin zu diesen Zeiten: Montag 08:30–16:00, Dienstag "
                                          "08:30–16:00, Donnerstag 08:30–16:00, Freitag 08:30–16:00.";
        QList<Dienstfenster> anderesEnde = radWerktage("08:30", "16:00");
        anderesEnde[4].bis = QStringLiteral("12:00");
        QTest::newRow("ein anderes Ende")
            << anderesEnde << true
            << "Wir fragen nach einem Termin zu diesen Zeiten: Montag 08:30–16:00, Dienstag "
               "08:30–16:00, Mittwoch 08:30–16:00, Donnerstag 08:30–16:00, Freitag 08:30–12:00.";
        QTest::newRow("zwei an einem Tag")
            << QList<Dienstfenster>{radFenster(2, "14:00", "16:00"), radFenster(2, "09:00", "11:00")} << false
            << "Wir können zu diesen Zeiten mitkommen: Dienstag 09:00–11:00, Dienstag 14:00–16:00.";
        QTest::newRow("keine") << QList<Dienstfenster>{} << false << QString();
    }
    void zeitSatz()
    {
        QFETCH(QList<Dienstfenster>, fenster);
        QFETCH(bool, anfrage);
        QFETCH(QString, satz);
        QCOMPARE(radZeitSatz(de(), fenster, anfrage).value_or(QString()), satz);
    }

    void wochentag()
    {
        QCOMPARE(radWochentag(de(), 1), QStringLiteral("Montag"));
        QCOMPARE(radWochentag(de(), 6), QStringLiteral("Samstag"));
        QCOMPARE(radWochentag(de(), 0), QStringLiteral("Sonntag"));
        QCOMPARE(radWochentag(de(), 8), QStringLiteral("Sonntag"));
    }

    void untersuchung()
    {
        QCOMPARE(radUntersuchungArt(de(), QStringLiteral("Roentgen")), QStringLiteral("Röntgen"));
        QCOMPARE(radUntersuchungArt(de(), QStringLiteral("Sonographie")), QStringLiteral("Ultraschall"));
        QCOMPARE(radUntersuchungArt(de(), QStringLiteral("PET")), QStringLiteral("PET"));
        QCOMPARE(radUntersuchungArt(de(), std::nullopt), QString());
        const auto a = radTexteAufgabe(
            R"({"id": 1, "typ": "radiologie_termin", "untersuchung": {"art": "MRT", "region": "Knie links"}})");
        QCOMPARE(radUntersuchungMitRegion(de(), *a.rad), QStringLiteral("MRT (Knie links)"));
    }

    void frageNummer_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("begleitung"); // -1 none, 0 no, 1 yes
        QTest::addColumn<int>("nummer");
        QTest::newRow("f1") << "f1" << -1 << 1;
        QTest::newRow("f2") << "f2" << -1 << 2;
        QTest::newRow("f3a") << "f3a" << 1 << 3;
        QTest::newRow("f3b") << "f3b" << 0 << 3;
        QTest::newRow("f4") << "f4" << 0 << 4;
        QTest::newRow("fu nach ja") << "fu" << 1 << 4;
        QTest::newRow("fu nach nein") << "fu" << 0 << 5;
        QTest::newRow("fu ohne Antwort") << "fu" << -1 << 5;
    }
    void frageNummer()
    {
        QFETCH(QString, code);
        QFETCH(int, begleitung);
        QFETCH(int, nummer);
        const std::optional<bool> b = begleitung < 0 ? std::nullopt : std::optional<bool>(begleitung == 1);
        QCOMPARE(radFrageNummer(code, b), nummer);
        QCOMPARE(radFrageText(de(), QStringLiteral("start")), de().radF1Frage());
    }

    void zaehler_data()
    {
        QTest::addColumn<int>("angefragt");
        QTest::addColumn<int>("gesamt");
        QTest::addColumn<QDateTime>("naechste");
        QTest::addColumn<QString>("satz");
        const QDateTime keine;
        QTest::newRow("3 von 3") << 3 << 3 << keine << "Wir haben 3 Radiologie-Praxen geschrieben, die MRT machen.";
        QTest::newRow("1 von 1") << 1 << 1 << keine << "Wir haben 1 Radiologie-Praxis geschrieben: Nur sie macht MRT.";
        QTest::newRow("2 von 5, morgen")
            << 2 << 5 << QDateTime(QDate(2025, 3, 5), QTime(9, 5))
            << "Wir haben schon 2 von 5 Radiologie-Praxen angeschrieben, die MRT machen. Die nächste Anfrage geht "
               "morgen um 09:05 Uhr hinaus.";
        QTest::newRow("heute")
            << 2 << 5 << QDateTime(QDate(2025, 3, 4), QTime(15, 0))
            << "Wir haben schon 2 von 5 Radiologie-Praxen angeschrieben, die MRT machen. Die nächste "
               "Anfrage geht heute um 15:00 Uhr hinaus.";
        QTest::newRow("später")
            << 0 << 5 << QDateTime(QDate(2025, 3, 10), QTime(8, 0))
            << "Wir haben schon 0 von 5 Radiologie-Praxen angeschrieben, die MRT machen. Die nächste "
               "Anfrage geht am 10.03.2025 um 08:00 Uhr hinaus.";
    }
    void zaehler()
    {
        QFETCH(int, angefragt);
        QFETCH(int, gesamt);
        QFETCH(QDateTime, naechste);
        QFETCH(QString, satz);
        RadZaehler z;
        z.angefragt = angefragt;
        z.gesamt = gesamt;
        if (naechste.isValid())
            z.naechsteAm = naechste;
        const QDateTime jetzt(QDate(2025, 3, 4), QTime(10, 0));
        QCOMPARE(radZaehlerSatz(de(), z, jetzt, QStringLiteral("MRT")).value_or(QString()), satz);
    }

    void terminZeit()
    {
        QCOMPARE(radTerminZeitText(de(), QDate(2025, 3, 4), QStringLiteral("09:30")),
                 QStringLiteral("Dienstag, 04.03.2025, 09:30 Uhr"));
        // Without a time both separators stay.
        QCOMPARE(radTerminZeitText(de(), QDate(2025, 3, 4), std::nullopt),
                 QStringLiteral("Dienstag, 04.03.2025,  Uhr"));
    }

    void endeSatz()
    {
        QCOMPARE(
            radEndeSatz(de(), radTexteAufgabe(R"({"id": 1, "typ": "radiologie_termin", "status": "keine_antwort"})")),
            std::optional<QString>(de().radKeineAntwort()));
        QCOMPARE(radEndeSatz(de(), radTexteAufgabe(R"({"id": 1, "typ": "radiologie_termin", "status": "abgelehnt"})")),
                 std::optional<QString>(QStringLiteral("Sie kümmern sich selbst um den Termin.")));
        QVERIFY(!radEndeSatz(de(), radTexteAufgabe(R"({"id": 1, "typ": "radiologie_termin", "status": "in_arbeit"})")));
    }

    void ordnen()
    {
        const auto a = radTexteAufgabe(R"({"id": 1, "typ": "radiologie_termin", "praxen": [
            {"id": 1, "name": "A", "status": "wartet"}, {"id": 2, "name": "B", "status": "abgesagt"},
            {"id": 3, "name": "C", "status": "nicht_moeglich"}, {"id": 4, "name": "D", "status": "termin"},
            {"id": 5, "name": "E", "status": "gesendet"}, {"id": 6, "name": "F", "status": "nicht_moeglich"}]})");
        QCOMPARE(radTexteStatus(radOrdnen(a.rad->praxen, true)), QStringLiteral("4,3,6,2,1,5"));
        QCOMPARE(radTexteStatus(radOrdnen(a.rad->praxen, false)), QStringLiteral("4,1,2,3,5,6"));
    }
};

QTEST_GUILESS_MAIN(TestRadTexte)
#include "test_radtexte.moc"
