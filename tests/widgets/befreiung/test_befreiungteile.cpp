#include "Bildschirmfoto.h"
#include "Fenster.h"

#include "l10n/AppLocalizations.h"
#include "models/befreiung/BefreiungSchritt.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/befreiung/BefreiungKopf.h"
#include "widgets/befreiung/BefreiungStand.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QFloat16>
#include <QTest>

using namespace norvana;
using test::Fenster;

namespace {

MitgliedAufgabe aufgabe(const QByteArray& aenderung)
{
    Json j{{"id", 103},    {"typ", "befreiung_antrag"},         {"status", "offen"}, {"schritt", "frage"},
           {"jahr", 2026}, {"kasse", {{"name", "IGK Isartal"}}}};
    const Json mehr = Json::parse(aenderung.toStdString());
    for (auto it = mehr.begin(); it != mehr.end(); ++it)
        j[it.key()] = it.value();
    return *MitgliedAufgabe::ausJson(j);
}

} // namespace

class TestBefreiungTeile : public QObject
{
    Q_OBJECT

    const AppLocalizations& t() const { return AppLocalizations::get(); }

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void schritte()
    {
        QCOMPARE(BefreiungSchritt::nummer(QStringLiteral("f1_person")).value_or(0), 1);
        QCOMPARE(BefreiungSchritt::nummer(QStringLiteral("f6_unterschrift")).value_or(0), 6);
        QVERIFY(!BefreiungSchritt::nummer(QStringLiteral("frage")));
        QVERIFY(!BefreiungSchritt::davor(QStringLiteral("f1_person")));
        QCOMPARE(BefreiungSchritt::davor(QStringLiteral("f3_konto")).value_or(QString()), QStringLiteral("f2_familienstand"));
        QVERIFY(!BefreiungSchritt::davor(QStringLiteral("d1_druck_wahl")));
    }

    void standText_data()
    {
        QTest::addColumn<QByteArray>("aenderung");
        QTest::addColumn<QString>("text");
        QTest::newRow("filed already") << QByteArray(R"({"status":"erledigt","grund":"bereits_gestellt"})")
                                       << "Antrag gestellt";
        QTest::newRow("no form") << QByteArray(R"({"status":"erledigt","grund":"ohne_formular"})")
                                 << "Antwort: noch nicht gestellt";
        QTest::newRow("done without times") << QByteArray(R"({"status":"erledigt"})") << "erledigt";
        QTest::newRow("handed in beats done time")
            << QByteArray(R"({"status":"erledigt","abgegeben_am":"2026-03-05 09:00:00","erledigt_am":"2026-03-09 09:00:00"})")
            << "abgegeben am 05.03.2026";
        QTest::newRow("done time") << QByteArray(R"({"status":"erledigt","erledigt_am":"2026-03-09 09:00:00"})")
                                   << "abgegeben am 09.03.2026";
        QTest::newRow("ended") << QByteArray(R"({"status":"abgebrochen","schritt":"f3_konto"})")
                               << "Diese Aufgabe ist beendet.";
        QTest::newRow("refused") << QByteArray(R"({"status":"abgelehnt"})") << "Diese Aufgabe ist beendet.";
        QTest::newRow("income check by action")
            << QByteArray(R"({"status":"wartet_vorstand","schritt":"f3_konto","vorstand_aktion":"einnahmen_pruefen"})")
            << "Der Verein prüft Ihre Einnahmen";
        QTest::newRow("income check at step 5") << QByteArray(R"({"status":"wartet_vorstand","schritt":"f5_einnahmen"})")
                                                << "Der Verein prüft Ihre Einnahmen";
        QTest::newRow("waiting at step 3")
            << QByteArray(R"({"status":"wartet_vorstand","schritt":"f3_konto"})") << "Bei IGK abgeben";
        QTest::newRow("question") << QByteArray(R"({"schritt":"frage"})") << "Haben Sie den Antrag schon gestellt?";
        QTest::newRow("print choice") << QByteArray(R"({"schritt":"d1_druck_wahl"})") << "Wer druckt das Formular?";
        QTest::newRow("printing") << QByteArray(R"({"schritt":"d2_druck_wartet"})") << "Wir drucken Ihr Formular";
        QTest::newRow("printed") << QByteArray(R"({"schritt":"d3_gedruckt"})") << "Ihr Formular wurde gedruckt";
        QTest::newRow("appointment without time")
            << QByteArray(R"({"schritt":"d4_termin","termin":{"datum":"2026-03-03"}})") << "Wählen Sie Tag und Uhrzeit";
        QTest::newRow("appointment") << QByteArray(R"({"schritt":"d4_termin","termin":{"datum":"2026-03-03","zeit":"10:30"}})")
                                     << "Termin: Dienstag, 03.03., 10:30";
        QTest::newRow("self-printing") << QByteArray(R"({"schritt":"d5_selbst_drucken"})")
                                       << "Bitte drucken Sie das Formular";
        QTest::newRow("delivery") << QByteArray(R"({"schritt":"po7_vorne"})") << "Bei IGK abgeben";
    }
    void standText()
    {
        QFETCH(QByteArray, aenderung);
        QFETCH(QString, text);
        const MitgliedAufgabe a = aufgabe(aenderung);
        QCOMPARE(befreiungStandText(t(), a, QStringLiteral("de")), text);
        BefreiungStand stand(a);
        QVERIFY(!stand.alsFortschritt());
        QCOMPARE(stand.text(), text);
    }

    void tagText()
    {
        QCOMPARE(befreiungTagText(QDate(2025, 3, 4), QStringLiteral("de")), QStringLiteral("Dienstag, 04.03."));
        QCOMPARE(befreiungTagText(QDate(2025, 3, 4), QStringLiteral("en")), QStringLiteral("Tuesday, 04.03."));
    }

    void formSchrittZeigtDenFortschritt()
    {
        BefreiungStand stand(aufgabe(R"({"schritt":"f3_konto"})"));
        QVERIFY(stand.alsFortschritt());
        QCOMPARE(stand.text(), QStringLiteral("Antrag IGK · Schritt 3 von 6"));
        auto* f = stand.findChild<AufgabeFortschritt*>();
        QVERIFY(f);
        QCOMPARE(f->rosaSegmente(), 3);
        QCOMPARE(f->gesamt(), 6);
        QCOMPARE(f->label(), QStringLiteral("Antrag IGK · Schritt 3 von 6"));
    }

    void karte_data()
    {
        QTest::addColumn<QByteArray>("aenderung");
        QTest::addColumn<QString>("pille");  // empty: none
        QTest::addColumn<QString>("knopf");  // empty: none
        QTest::addColumn<QString>("titel");
        QTest::newRow("question") << QByteArray(R"({})") << "" << "Jetzt starten" << "Befreiung von Zuzahlungen 2026";
        QTest::newRow("form step") << QByteArray(R"({"schritt":"f2_familienstand"})") << "" << "Weitermachen"
                                   << "Befreiung von Zuzahlungen 2026";
        QTest::newRow("printing: waits") << QByteArray(R"({"schritt":"d2_druck_wartet"})") << "" << ""
                                         << "Befreiung von Zuzahlungen 2026";
        QTest::newRow("booked appointment: waits")
            << QByteArray(R"({"schritt":"d4_termin","termin":{"datum":"2026-03-03","zeit":"10:30"}})") << "" << ""
            << "Befreiung von Zuzahlungen 2026";
        QTest::newRow("ended") << QByteArray(R"({"status":"abgebrochen","jahr":null})") << "abgebrochen" << ""
                               << "Befreiung von Zuzahlungen";
        QTest::newRow("done") << QByteArray(R"({"status":"erledigt"})") << "erledigt" << ""
                              << "Befreiung von Zuzahlungen 2026";
    }
    void karte()
    {
        QFETCH(QByteArray, aenderung);
        QFETCH(QString, pille);
        QFETCH(QString, knopf);
        QFETCH(QString, titel);
        int getippt = 0;
        QWidget fenster;
        fenster.resize(420, 400);
        auto* l = new QVBoxLayout(&fenster);
        auto* karte = new BefreiungAufgabeKarte(aufgabe(aenderung), [&] { ++getippt; });
        l->addWidget(karte);
        l->addStretch(1);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        Fenster f(&fenster);
        auto* p = fenster.findChild<AufgabePille*>(QStringLiteral("befreiung-karte-pille"));
        QCOMPARE(p ? p->text() : QString(), pille);
        auto* k = fenster.findChild<AufgabeKnopf*>(QStringLiteral("befreiung-karte-knopf"));
        QCOMPARE(k ? k->label() : QString(), knopf);
        QCOMPARE(fenster.findChild<QLabel*>(QStringLiteral("befreiung-karte-titel"))->text(), titel);
        QCOMPARE(fenster.findChild<QLabel*>(QStringLiteral("befreiung-karte-kasse"))->text(),
                 QStringLiteral("IGK Isartal"));
        if (pille == QLatin1String("abgebrochen"))
            QVERIFY(Fenster::texte(karte).contains(QStringLiteral("Diese Aufgabe ist beendet.")));
        // The card opens the task, with or without its button.
        QVERIFY(f.klicken(QStringLiteral("aufgabe-karte-103")));
        QCOMPARE(getippt, 1);
        if (k) {
            QVERIFY(Fenster::klicken(k));
            QCOMPARE(getippt, 2);
        }
    }

    void kopf_data()
    {
        QTest::addColumn<int>("nummer"); // 0: none
        QTest::addColumn<bool>("zurueck");
        QTest::newRow("without step") << 0 << false;
        QTest::newRow("step 6 with back") << 6 << true;
        QTest::newRow("step 2") << 2 << true;
    }
    void kopf()
    {
        QFETCH(int, nummer);
        QFETCH(bool, zurueck);
        int zu = 0;
        int weg = 0;
        BefreiungKopf::Daten d;
        d.oben = QStringLiteral("Antrag IGK · Schritt");
        d.titel = QStringLiteral("Titel");
        d.schliessenText = QStringLiteral("Schließen");
        d.onSchliessen = [&] { ++zu; };
        if (nummer)
            d.nummer = nummer;
        d.zurueckText = QStringLiteral("Zurück");
        if (zurueck)
            d.onZurueck = [&] { ++weg; };
        BefreiungKopf kopf(d);
        kopf.resize(420, 200);
        kopf.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kopf));
        Fenster f(&kopf);
        auto* balken = kopf.findChild<BefreiungBalken*>(QStringLiteral("befreiung-balken"));
        QCOMPARE(balken != nullptr, nummer != 0);
        if (balken)
            QCOMPARE(balken->nummer(), nummer);
        QCOMPARE(kopf.findChild<QWidget*>(QStringLiteral("befreiung-zurueck")) != nullptr, zurueck);
        QCOMPARE(kopf.findChild<QWidget*>(QStringLiteral("aufgabe-schliessen"))->toolTip(), QStringLiteral("Schließen"));
        QVERIFY(f.klicken(QStringLiteral("aufgabe-schliessen")));
        QCOMPARE(zu, 1);
        if (zurueck) {
            QCOMPARE(kopf.findChild<QWidget*>(QStringLiteral("befreiung-zurueck"))->toolTip(), QStringLiteral("Zurück"));
            QVERIFY(f.klicken(QStringLiteral("befreiung-zurueck")));
            QCOMPARE(weg, 1);
        }
        QCOMPARE(kopf.findChild<QLabel*>(QStringLiteral("befreiung-titel"))->text(), QStringLiteral("Titel"));
    }
};

QTEST_MAIN(TestBefreiungTeile)
#include "test_befreiungteile.moc"
