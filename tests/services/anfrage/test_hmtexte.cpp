#include "l10n/AppLocalizations.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "services/anfrage/HmTexte.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;

namespace {

MitgliedAufgabe hmTexteAufgabe(const QByteArray& text)
{
    const auto j = json::parsen(text);
    const auto a = j ? MitgliedAufgabe::ausHm(*j) : std::nullopt;
    if (!a)
        qFatal("not a remedy task: %s", text.constData());
    return *a;
}

Dienstfenster hmFenster(int tag, const char* von, const char* bis)
{
    return {tag, QString::fromLatin1(von), QString::fromLatin1(bis)};
}

QString hmTexteOder(const std::optional<QString>& t)
{
    return t.value_or(QStringLiteral("-"));
}

} // namespace

class TestHmTexte : public QObject
{
    Q_OBJECT

    const AppLocalizations& t() const { return AppLocalizations::get(); }

private slots:
    void initTestCase() { AppLocalizations::setCurrentLocale(QStringLiteral("de")); }

    void zeitSatz_data()
    {
        QTest::addColumn<QList<Dienstfenster>>("fenster");
        QTest::addColumn<QString>("satz");
        const QString kurz = QStringLiteral("Danke! Wir vereinbaren den Termin von Montag bis Freitag zwischen 09:00 "
                                            "und 15:00 Uhr, damit wir mitkommen können.");
        QTest::newRow("Montag bis Freitag")
            << QList<Dienstfenster>{hmFenster(1, "09:00", "15:00"), hmFenster(2, "09:00", "15:00"),
                                    hmFenster(3, "09:00", "15:00"), hmFenster(4, "09:00", "15:00"),
                                    hmFenster(5, "09:00", "15:00")}
            << kurz;
        QTest::newRow("durcheinander") << QList<Dienstfenster>{hmFenster(4, "09:00", "15:00"),
                                                               hmFenster(2, "09:00", "15:00"),
                                                               hmFenster(5, "09:00", "15:00"),
                                                               hmFenster(1, "09:00", "15:00"),
                                                               hmFenster(3, "09:00", "15:00")}
                                       << kurz;
        QTest::newRow("ein Tag kürzer")
            << QList<Dienstfenster>{hmFenster(1, "09:00", "15:00"), hmFenster(2, "09:00", "14:00"),
                                    hmFenster(3, "09:00", "15:00"), hmFenster(4, "09:00", "15:00"),
                                    hmFenster(5, "09:00", "15:00")}
            << QStringLiteral(
                   "Danke! Wir vereinbaren den Termin zu diesen Zeiten, damit wir mitkommen können: Montag "
                   "09:00–15:00, "
                   "Dienstag 09:00–14:00, Mittwoch 09:00–15:00, Donnerstag 09:00–15:00, Freitag 09:00–15:00.");
        QTest::newRow("zwei am Tag, Tag 8")
            << QList<Dienstfenster>{hmFenster(7, "13:00", "15:00"), hmFenster(3, "13:00", "15:00"),
                                    hmFenster(3, "08:00", "10:00")}
            << QStringLiteral("Danke! Wir vereinbaren den Termin zu diesen Zeiten, damit wir mitkommen können: "
                              "Mittwoch 08:00–10:00, "
                              "Mittwoch 13:00–15:00, Sonntag 13:00–15:00.");
        QTest::newRow("keine") << QList<Dienstfenster>{} << "-";
    }
    void zeitSatz()
    {
        QFETCH(QList<Dienstfenster>, fenster);
        QTEST(hmTexteOder(hmZeitSatz(t(), fenster)), "satz");
    }

    void ergebnisSatz_data()
    {
        QTest::addColumn<QByteArray>("aufgabe");
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<QString>("ende");
        QTest::newRow("fortsetzung 10 auf 1")
            << QByteArray(R"({"id":1,"status":"erledigt","ergebnis":{"art":"fortsetzung","alt":10,"neu":1}})")
            << "Das neue Rezept ist eingetragen: 10 → 1 Sitzung."
            << "Das neue Rezept ist eingetragen: 10 → 1 Sitzung.";
        QTest::newRow("fortsetzung 2 auf 6")
            << QByteArray(R"({"id":1,"status":"erledigt","ergebnis":{"art":"fortsetzung","alt":2,"neu":6}})")
            << "Das neue Rezept ist eingetragen: 2 → 6 Sitzungen."
            << "Das neue Rezept ist eingetragen: 2 → 6 Sitzungen.";
        QTest::newRow("fortsetzung ohne Zahlen")
            << QByteArray(R"({"id":1,"status":"erledigt","ergebnis":{"art":"fortsetzung"}})")
            << "Das neue Rezept ist eingetragen."
            << "Das neue Rezept ist eingetragen.";
        QTest::newRow("von Hand") << QByteArray(R"({"id":1,"status":"erledigt","ergebnis":{"art":"von_hand"}})")
                                  << "Das neue Rezept ist schon eingetragen."
                                  << "Das neue Rezept ist schon eingetragen.";
        QTest::newRow("grund neue_verordnung")
            << QByteArray(R"({"id":1,"status":"erledigt","grund":"neue_verordnung"})")
            << "Das neue Rezept ist schon eingetragen."
            << "Das neue Rezept ist schon eingetragen.";
        QTest::newRow("ohne alles") << QByteArray(R"({"id":1,"status":"erledigt"})")
                                    << "Das neue Rezept ist eingetragen."
                                    << "Das neue Rezept ist eingetragen.";
        QTest::newRow("selbst") << QByteArray(R"({"id":1,"status":"selbst"})") << "-"
                                << "Sie kümmern sich selbst um den Termin.";
        QTest::newRow("keine Antwort") << QByteArray(R"({"id":1,"status":"keine_antwort"})") << "-"
                                       << "Die Aufgabe ist beendet: Wir haben keine Antwort bekommen.";
        QTest::newRow("kein Rezept") << QByteArray(R"({"id":1,"status":"kein_rezept"})") << "-"
                                     << "Die Aufgabe ist beendet.";
        QTest::newRow("läuft") << QByteArray(R"({"id":1,"status":"termin"})") << "-"
                               << "-";
    }
    void ergebnisSatz()
    {
        QFETCH(QByteArray, aufgabe);
        const MitgliedAufgabe a = hmTexteAufgabe(aufgabe);
        QTEST(hmTexteOder(hmErgebnisSatz(t(), a)), "ergebnis");
        QTEST(hmTexteOder(hmEndeSatz(t(), a)), "ende");
    }

    void kopfFrageUndZeit()
    {
        const MitgliedAufgabe a = hmTexteAufgabe(R"({"id":1,"bereich_kurz":"podo","bereich":"Fußpflege",
            "termin":{"datum":"2026-03-05"}})");
        QCOMPARE(hmKopfText(t(), *a.hm), QStringLiteral("Neues Rezept für Podologie"));
        QCOMPARE(hmFrageText(t(), *a.hm, QStringLiteral("f4")),
                 QStringLiteral("Haben Sie beim Arzttermin ein neues Rezept für Podologie bekommen?"));
        QCOMPARE(hmFrageText(t(), *a.hm, QStringLiteral("zeit")),
                 QStringLiteral("Sollen wir den Termin für Sie vereinbaren?"));
        QCOMPARE(
            hmBereichText(t(), hmTexteAufgabe(R"({"id":1,"bereich":"Fußpflege","bereich_kurz":"Podo"})").hm.value()),
            QStringLiteral("Fußpflege"));
        // No time: both separators stay.
        QCOMPARE(hmTerminZeitText(t(), *a.hm->termin), QStringLiteral("Donnerstag, 05.03.2026,  Uhr"));
        QCOMPARE(hmWochentag(t(), 0), QStringLiteral("Sonntag"));
        QCOMPARE(hmWochentag(t(), 8), QStringLiteral("Sonntag"));
        QCOMPARE(hmFrageNummer(QStringLiteral("f3b")), std::optional<int>(3));
        QCOMPARE(hmFrageNummer(QStringLiteral("f5")), std::optional<int>(4));
        QVERIFY(!hmFrageNummer(QStringLiteral("zeit")));
    }

    void standZeigt_data()
    {
        QTest::addColumn<QByteArray>("aufgabe");
        QTest::addColumn<bool>("zeigt");
        QTest::newRow("vorstand") << QByteArray(R"({"id":1,"status":"vorstand"})") << true;
        QTest::newRow("wartet") << QByteArray(R"({"id":1,"status":"wartet"})") << false;
        QTest::newRow("erledigt ohne Termin") << QByteArray(R"({"id":1,"status":"erledigt"})") << false;
        QTest::newRow("erledigt mit Ja") << QByteArray(R"({"id":1,"status":"erledigt","antworten":{"termin":"ja"}})")
                                         << true;
        QTest::newRow("erledigt mit Termin")
            << QByteArray(R"({"id":1,"status":"erledigt","termin":{"datum":"2026-03-05"}})") << true;
    }
    void standZeigt()
    {
        QFETCH(QByteArray, aufgabe);
        QTEST(hmStandZeigt(hmTexteAufgabe(aufgabe)), "zeigt");
    }

    void rezeptFehler()
    {
        QCOMPARE(hmTexteOder(hmRezeptFehlerText(t(), QStringLiteral("datei_zu_gross"), 5)),
                 QStringLiteral("Die Datei ist zu groß (höchstens 5 MB)."));
        QCOMPARE(hmTexteOder(hmRezeptFehlerText(t(), QStringLiteral("virus"), 9)),
                 QStringLiteral("Bitte laden Sie ein Foto oder ein PDF hoch."));
        QCOMPARE(hmTexteOder(hmRezeptFehlerText(t(), QStringLiteral("serverfehler"), 9)),
                 QStringLiteral("Das hat nicht geklappt. Bitte versuchen Sie es noch einmal."));
        QCOMPARE(hmTexteOder(hmRezeptFehlerText(t(), QStringLiteral("anderer_schritt"), 9)), QStringLiteral("-"));
        QCOMPARE(hmTexteOder(hmRezeptFehlerText(t(), std::nullopt, 9)), QStringLiteral("-"));
    }
};

QTEST_GUILESS_MAIN(TestHmTexte)
#include "test_hmtexte.moc"
