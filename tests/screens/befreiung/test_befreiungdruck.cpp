#include "BefreiungBuehne.h"
#include "TestVertrauen.h"

#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "widgets/aufgaben/AufgabeTeile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFloat16>
#include <QSslSocket>
#include <QTemporaryDir>

using namespace norvana;
using test::BefreiungBuehne;
using test::Fenster;
using AntwortBefreiungdruck = BefreiungBuehne::Antwort;

namespace {

QByteArray druckPdf(const QByteArray& inhalt)
{
    return QByteArrayLiteral("%PDF-1.4\n") + inhalt + QByteArrayLiteral("\n%%EOF\n");
}

constexpr QFile::Permissions fremde =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

} // namespace

// The print choice, self-printing with its PDF and the hand-over appointment.
class TestBefreiungDruck : public QObject
{
    Q_OBJECT

    BefreiungBuehne m_b;

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        QVERIFY(test::vertraueTestAutoritaet());
        BefreiungAntragScreen::ansichtenEintragen();
    }
    void init() { QVERIFY(m_b.aufbauen()); }
    void cleanup() { m_b.abbauen(); }

    void druckWahl_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("wahl");
        QTest::addColumn<QString>("danach");
        QTest::newRow("association prints") << "befr-d1-ja"
                                            << "verein"
                                            << "d2_druck_wartet";
        QTest::newRow("member prints") << "befr-d1-selbst"
                                       << "selbst"
                                       << "d5_selbst_drucken";
    }
    void druckWahl()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, wahl);
        QFETCH(QString, danach);
        m_b.antwort = [danach](const Json&) { return BefreiungBuehne::mitAufgabe(BefreiungBuehne::aufgabe(danach)); };
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("d1_druck_wahl")));
        QCOMPARE(m_b.ansicht(), QStringLiteral("d1_druck_wahl"));
        for (const char* teil :
             {"Antrag IGK · Drucken", "Sollen wir das Formular für Sie drucken?", "Formular IGK · 3 Seiten",
              "Ihre Nachweise", "Wir drucken es und geben es Ihnen bei einem Termin."})
            QVERIFY2(m_b.texte().contains(QString::fromUtf8(teil)), teil);
        if (wahl == QLatin1String("verein"))
            m_b.bilder(QStringLiteral("befreiung-d1"));
        QVERIFY(m_b.klicken(knopf));
        QVERIFY(m_b.fertig());
        QCOMPARE(m_b.gesendet().size(), 1);
        QCOMPARE(m_b.gesendet().first(), (Json{{"action", "befreiung_druck"}, {"id", 103}, {"wahl", json::s(wahl)}}));
        QCOMPARE(m_b.ansicht(), danach);
    }

    // Without proofs neither the row nor the card; without a page count no count.
    void ohneNachweise()
    {
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("d1_druck_wahl"),
                                             Json{{"pdf", {{"nachweise", 0}}}, {"formular", nullptr}}));
        QVERIFY(m_b.texte().contains(QStringLiteral("Formular IGK")));
        QVERIFY(!m_b.texte().contains(QStringLiteral("Seite")));
        QVERIFY(!m_b.texte().contains(QStringLiteral("Ihre Nachweise")));
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("d5_selbst_drucken"),
                                             Json{{"pdf", {{"nachweise", 0}}}, {"formular", nullptr}}));
        QVERIFY(m_b.hat(QStringLiteral("befr-d5-formular")));
        QVERIFY(!m_b.hat(QStringLiteral("befr-d5-nachweise")));
        QVERIFY(!m_b.texte().contains(QStringLiteral("A4")));
    }

    void selbstDrucken_data()
    {
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<QString>("karte");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("zweite");
        QTest::newRow("form") << "{}"
                              << "befr-d5-formular"
                              << "Befreiung_2026_antrag.pdf"
                              << "3 Seiten A4";
        QTest::newRow("proofs") << "{}"
                                << "befr-d5-nachweise"
                                << "Befreiung_2026_nachweise.pdf"
                                << "3 Seiten A4";
        QTest::newRow("one page, no year") << R"({"jahr":null,"formular":{"seiten":1}})"
                                           << "befr-d5-formular"
                                           << "Befreiung_2031_antrag.pdf"
                                           << "1 Seite A4";
    }
    void selbstDrucken()
    {
        QFETCH(QString, aenderung);
        QFETCH(QString, karte);
        QFETCH(QString, name);
        QFETCH(QString, zweite);
        m_b.u().uhr().setzeZeit(QDateTime(QDate(2031, 2, 3), QTime(9, 0)));
        m_b.pdf = [] { return AntwortBefreiungdruck::mitTyp(200, "application/pdf", druckPdf("eins")); };
        m_b.oeffnen(
            BefreiungBuehne::aufgabe(QStringLiteral("d5_selbst_drucken"), Json::parse(aenderung.toStdString())));
        for (const char* teil : {"Bitte drucken Sie das Formular", "Formular IGK", "PDF öffnen",
                                 "Wenn Sie gedruckt haben, drücken Sie unten. So wissen wir es auch."})
            QVERIFY2(m_b.texte().contains(QString::fromUtf8(teil)), teil);
        QVERIFY(m_b.texte().contains(zweite));
        QVERIFY(m_b.klicken(karte));
        QVERIFY(m_b.fertig());
        QCOMPARE(m_b.viewer().aufrufe().size(), 1);
        const auto& aufruf = m_b.viewer().aufrufe().first();
        QCOMPARE(aufruf.dateiname, name);
        QCOMPARE(QFileInfo(aufruf.datei).fileName(), name);
        QCOMPARE(aufruf.inhalt, druckPdf("eins"));
        const QString fassung =
            karte.endsWith(QLatin1String("formular")) ? QStringLiteral("antrag") : QStringLiteral("nachweise");
        QCOMPARE(m_b.u()
                     .server()
                     .anfragenAn(BefreiungBuehne::pdfPfad)
                     .last()
                     .query.queryItemValue(QStringLiteral("fassung")),
                 fassung);
        // Only the member reads the folder and the file; nothing lies beside the file.
        const QFileInfo ordner(QFileInfo(aufruf.datei).path());
        QCOMPARE(ordner.filePath(), m_b.st().druck().pdfOrdner());
        QCOMPARE(ordner.permissions() & fremde, QFile::Permissions());
        QCOMPARE(QFileInfo(aufruf.datei).permissions() & fremde, QFile::Permissions());
        QCOMPARE(QDir(ordner.filePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{name});
        QVERIFY(!m_b.st().sendet());
        QCOMPARE(m_b.fehlerText(), QString());
        if (QTest::currentDataTag() == QLatin1String("form"))
            m_b.bilder(QStringLiteral("befreiung-d5"));
    }

    // A second tap on a card whose PDF is still on its way starts nothing; the other card has its own download.
    void zweiterTippWaehrendDesLadens()
    {
        QList<QPointer<QSslSocket>> gehalten;
        m_b.u().server().antworteRoh(QStringLiteral("GET"), BefreiungBuehne::pdfPfad,
                                     [&gehalten](QSslSocket* s, const test::TestServer::Anfrage&) { gehalten << s; });
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("d5_selbst_drucken")));
        QVERIFY(m_b.klicken(QStringLiteral("befr-d5-formular")));
        QTRY_COMPARE(gehalten.size(), 1);
        QVERIFY(m_b.st().druck().pdfLaedt(QStringLiteral("antrag")));
        QVERIFY(m_b.hat(QStringLiteral("befr-pdf-laedt")));
        QVERIFY(m_b.klicken(QStringLiteral("befr-d5-formular")));
        QVERIFY(m_b.klicken(QStringLiteral("befr-d5-nachweise")));
        QTRY_COMPARE(gehalten.size(), 2);
        QVERIFY(m_b.st().druck().pdfLaedt(QStringLiteral("nachweise")));
        const QByteArray pdf = druckPdf("eins");
        for (const QPointer<QSslSocket>& g : std::as_const(gehalten)) {
            QVERIFY(g);
            g->write("HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nConnection: close\r\nContent-Length: "
                     + QByteArray::number(pdf.size()) + "\r\n\r\n" + pdf);
        }
        QVERIFY(m_b.fertig());
        QCOMPARE(m_b.u().server().anfragenAn(BefreiungBuehne::pdfPfad).size(), 2);
        QCOMPARE(m_b.viewer().aufrufe().size(), 2);
        QStringList namen;
        for (const auto& a : m_b.viewer().aufrufe())
            namen << a.dateiname;
        namen.sort();
        QCOMPARE(namen, (QStringList{"Befreiung_2026_antrag.pdf", "Befreiung_2026_nachweise.pdf"}));
        QCOMPARE(m_b.fehlerText(), QString());
    }

    // A file of that name is replaced, a link of that name is replaced itself; the folder goes with the screen.
    void ablage()
    {
        QByteArray inhalt = druckPdf("erste");
        m_b.pdf = [&inhalt] { return AntwortBefreiungdruck::mitTyp(200, "application/pdf", inhalt); };
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("d5_selbst_drucken")));
        QVERIFY(m_b.klicken(QStringLiteral("befr-d5-formular")));
        QVERIFY(m_b.fertig());
        const QString ordner = m_b.st().druck().pdfOrdner();
        const QString datei = ordner + QStringLiteral("/Befreiung_2026_antrag.pdf");
        QTemporaryDir draussen;
        const QString fremd = draussen.filePath(QStringLiteral("fremd.txt"));
        {
            QFile f(fremd);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("bleibt");
        }
        QVERIFY(QFile::remove(datei));
        QVERIFY(QFile::link(fremd, datei));
        inhalt = druckPdf("zweite");
        QVERIFY(m_b.klicken(QStringLiteral("befr-d5-formular")));
        QVERIFY(m_b.fertig());
        QCOMPARE(m_b.viewer().aufrufe().size(), 2);
        QCOMPARE(m_b.viewer().aufrufe().last().inhalt, druckPdf("zweite"));
        QVERIFY(!QFileInfo(datei).isSymLink());
        QFile f(fremd);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("bleibt"));
        QVERIFY(m_b.klicken(QStringLiteral("befr-d5-spaeter")));
        QVERIFY(m_b.lauf()->abwarten());
        QVERIFY(!QFileInfo::exists(ordner));
        // "Später" changed nothing.
        QCOMPARE(m_b.lauf()->wert(), std::optional<bool>(false));
        QVERIFY(m_b.gesendet().isEmpty());
    }

    void pdfFehler_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("typ");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("JSON with 200") << 200 << QByteArray("application/json")
                                       << QByteArray(R"({"success":false,"fehler":"nicht_gefunden"})");
        QTest::newRow("404") << 404 << QByteArray("application/pdf") << druckPdf("x");
        QTest::newRow("too short") << 200 << QByteArray("application/pdf") << QByteArray("%PDF");
    }
    void pdfFehler()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, typ);
        QFETCH(QByteArray, body);
        m_b.pdf = [=] { return AntwortBefreiungdruck::mitTyp(status, typ, body); };
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("d5_selbst_drucken")));
        QVERIFY(m_b.klicken(QStringLiteral("befr-d5-nachweise")));
        QVERIFY(m_b.fertig());
        QCOMPARE(m_b.fehlerText(), QStringLiteral("Das PDF konnte nicht geladen werden."));
        QVERIFY(m_b.viewer().aufrufe().isEmpty());
        QVERIFY(!m_b.hat(QStringLiteral("befr-pdf-laedt")));
    }

    // Closing during the download opens nothing.
    void schliessenWaehrendDesLadens()
    {
        m_b.pdf = [] { return AntwortBefreiungdruck::mitTyp(200, "application/pdf", druckPdf("x")); };
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("d5_selbst_drucken")));
        QVERIFY(m_b.klicken(QStringLiteral("befr-d5-formular")));
        QVERIFY(m_b.hat(QStringLiteral("befr-pdf-laedt")));
        // The download leaves the buttons usable.
        QVERIFY(!m_b.st().sendet());
        m_b.s()->schliessen();
        QVERIFY(m_b.lauf()->abwarten());
        QVERIFY(m_b.u().server().ruheAbwarten());
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QVERIFY(m_b.viewer().aufrufe().isEmpty());
    }

    void gedruckt()
    {
        m_b.antwort = [](const Json&) { return BefreiungBuehne::mitAufgabe(BefreiungBuehne::aufgabe("e1_weg")); };
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("d5_selbst_drucken")));
        QVERIFY(m_b.klicken(QStringLiteral("befr-d5-gedruckt")));
        QVERIFY(m_b.fertig());
        QCOMPARE(m_b.gesendet(), QList<Json>{(Json{{"action", "befreiung_selbst_gedruckt"}, {"id", 103}})});
        QCOMPARE(m_b.ansicht(), QStringLiteral("e1_weg"));
    }

    void gedrucktOhneTermin()
    {
        m_b.antwort = [](const Json&) { return BefreiungBuehne::mitAufgabe(BefreiungBuehne::aufgabe("e1_weg")); };
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("d3_gedruckt")));
        for (const char* teil : {"Antrag IGK", "Ihr Formular wurde gedruckt", "Es liegt im Verein für Sie bereit.",
                                 "Möchten Sie einen Termin, damit wir es Ihnen geben?"})
            QVERIFY2(m_b.texte().contains(QString::fromUtf8(teil)), teil);
        m_b.bilder(QStringLiteral("befreiung-d3"));
        QVERIFY(m_b.klicken(QStringLiteral("befr-d3-selbst")));
        QVERIFY(m_b.fertig());
        QCOMPARE(m_b.gesendet(), QList<Json>{(Json{{"action", "befreiung_termin_nein"}, {"id", 103}})});
    }

    // Yes → days load once; back keeps them; the choice, a taken time, the booking.
    void terminBuchen()
    {
        int zeitenAnfragen = 0;
        bool vergeben = true;
        m_b.antwort = [&](const Json& b) {
            const std::string aktion = b.value("action", "");
            if (aktion == "befreiung_termin_zeiten") {
                ++zeitenAnfragen;
                Json ersterTag = vergeben ? Json::array({"9:30", "11:00"}) : Json::array({"9:30"});
                return AntwortBefreiungdruck::json(QByteArray::fromStdString(Json{
                    {"success", true},
                    {"tage", Json::array({{{"datum", "2026-04-07"}, {"zeiten", ersterTag}},
                                          {{"datum", "2026-04-08"},
                                           {"zeiten", {"14:00", "15:30"}}}})}}.dump()));
            }
            if (aktion == "befreiung_termin" && b.value("zeit", "") == "14:00") {
                vergeben = false;
                return AntwortBefreiungdruck::json(R"({"success":false,"fehler":"zeit_vergeben"})");
            }
            if (aktion == "befreiung_termin")
                return BefreiungBuehne::mitAufgabe(BefreiungBuehne::aufgabe(
                    "d4_termin", Json{{"termin", {{"datum", b.value("datum", "")}, {"zeit", b.value("zeit", "")}}}}));
            return AntwortBefreiungdruck::json(R"({"success":false})");
        };
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("d3_gedruckt")));
        QVERIFY(m_b.klicken(QStringLiteral("befr-d3-ja")));
        QCOMPARE(m_b.ansicht(), QStringLiteral("d4_termin"));
        QVERIFY(m_b.fertig());
        QCOMPARE(zeitenAnfragen, 1);
        QCOMPARE(m_b.keys(QStringLiteral("befr-tag-")), (QStringList{"2026-04-07", "2026-04-08"}));
        QCOMPARE(m_b.keys(QStringLiteral("befr-zeit-")), (QStringList{"9:30", "11:00"}));
        QVERIFY(m_b.texte().contains(QStringLiteral("Di.\n07.04")));
        QVERIFY(m_b.texte().contains(QString::fromUtf8(
            "Wo wir uns treffen: wie bei Ihren anderen Terminen, mit dem Link „Wo treffen wir uns?“.")));
        QVERIFY(!m_b.hat(QStringLiteral("befr-d4-bestaetigen")));
        // Back to the printed view and yes again: the same days, no new load.
        m_b.s()->systemZurueck();
        QCoreApplication::processEvents();
        QCOMPARE(m_b.ansicht(), QStringLiteral("d3_gedruckt"));
        QVERIFY(m_b.klicken(QStringLiteral("befr-d3-ja")));
        QVERIFY(m_b.fertig());
        QCOMPARE(zeitenAnfragen, 1);
        QVERIFY(m_b.klicken(QStringLiteral("befr-zeit-9:30")));
        QVERIFY(m_b.hat(QStringLiteral("befr-d4-bestaetigen")));
        // Another day clears the time.
        QVERIFY(m_b.klicken(QStringLiteral("befr-tag-2026-04-08")));
        QVERIFY(!m_b.hat(QStringLiteral("befr-d4-bestaetigen")));
        QCOMPARE(m_b.keys(QStringLiteral("befr-zeit-")), (QStringList{"14:00", "15:30"}));
        QVERIFY(m_b.klicken(QStringLiteral("befr-zeit-14:00")));
        m_b.bilder(QStringLiteral("befreiung-d4"));
        QCOMPARE(m_b.fenster().finde<AufgabeKnopf>(QStringLiteral("befr-d4-bestaetigen"))->label(),
                 QStringLiteral("Bestätigen: Mittwoch, 08.04., 14:00"));
        // Taken: the message, a new load, the day stays without a time.
        QVERIFY(m_b.klicken(QStringLiteral("befr-d4-bestaetigen")));
        QVERIFY(m_b.fertig());
        QCOMPARE(m_b.fehlerText(),
                 QStringLiteral("Diese Zeit ist gerade vergeben worden. Bitte wählen Sie eine andere."));
        QCOMPARE(zeitenAnfragen, 2);
        QCOMPARE(m_b.st().druck().tag(), std::optional<QDate>(QDate(2026, 4, 8)));
        QVERIFY(!m_b.st().druck().zeit());
        QCOMPARE(m_b.ansicht(), QStringLiteral("d4_termin"));
        // The times go back as they came, without a leading zero.
        QVERIFY(m_b.klicken(QStringLiteral("befr-tag-2026-04-07")));
        QCOMPARE(m_b.fehlerText(), QString());
        QCOMPARE(m_b.keys(QStringLiteral("befr-zeit-")), (QStringList{"9:30"}));
        QVERIFY(m_b.klicken(QStringLiteral("befr-zeit-9:30")));
        QVERIFY(m_b.klicken(QStringLiteral("befr-d4-bestaetigen")));
        QVERIFY(m_b.fertig());
        QCOMPARE(m_b.gesendet().last(),
                 (Json{{"action", "befreiung_termin"}, {"id", 103}, {"datum", "2026-04-07"}, {"zeit", "9:30"}}));
        QVERIFY(m_b.hat(QStringLiteral("befr-d4-gebucht")));
        QVERIFY(m_b.texte().contains(QString::fromUtf8(
            "Dienstag, 07.04. um 9:30. Sie finden ihn auch unter Termine, mit „Wo treffen wir uns?“.")));
        QVERIFY(m_b.texte().contains(QStringLiteral("Ihr Termin steht")));
        m_b.bilder(QStringLiteral("befreiung-d4-gebucht"));
        QVERIFY(m_b.klicken(QStringLiteral("befr-schliessen")));
        QVERIFY(m_b.lauf()->abwarten());
        QCOMPARE(m_b.lauf()->wert(), std::optional<bool>(true));
    }

    void tageLaden_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("keine");
        QTest::addColumn<bool>("fehler");
        QTest::addColumn<QStringList>("zeiten");
        QTest::newRow("empty list") << QByteArray(R"({"success":true,"tage":[]})") << true << false << QStringList();
        QTest::newRow("first day without times") << QByteArray(
            R"({"success":true,"tage":[{"datum":"2026-04-07"},{"datum":"2026-04-08","zeiten":["9:00"]}]})")
                                                 << false << false << QStringList();
        QTest::newRow("refused") << QByteArray(R"({"success":false})") << false << true << QStringList();
        QTest::newRow("no list") << QByteArray(R"({"success":true})") << false << true << QStringList();
    }
    void tageLaden()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(bool, keine);
        QFETCH(bool, fehler);
        QFETCH(QStringList, zeiten);
        QByteArray jetzt = antwort;
        m_b.antwort = [&jetzt](const Json&) { return AntwortBefreiungdruck::json(jetzt); };
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("d4_termin")));
        QCOMPARE(m_b.ansicht(), QStringLiteral("d4_termin"));
        QVERIFY(m_b.fertig());
        QCOMPARE(m_b.hat(QStringLiteral("befr-d4-keine")), keine);
        if (keine)
            QVERIFY(m_b.texte().contains(
                QStringLiteral("Gerade gibt es keine freien Zeiten. Bitte versuchen Sie es später noch einmal.")));
        QCOMPARE(m_b.keys(QStringLiteral("befr-zeit-")), zeiten);
        QVERIFY(!m_b.hat(QStringLiteral("befr-d4-bestaetigen")));
        QCOMPARE(m_b.hat(QStringLiteral("befr-d4-nochmal")), fehler);
        QCOMPARE(m_b.fehlerText(),
                 fehler ? QStringLiteral("Das hat nicht geklappt. Bitte versuchen Sie es noch einmal.") : QString());
        if (!keine && !fehler)
            QCOMPARE(m_b.st().druck().tag(), std::optional<QDate>(QDate(2026, 4, 7)));
        if (fehler) {
            jetzt = R"({"success":true,"tage":[{"datum":"2026-04-09","zeiten":["10:00"]}]})";
            QVERIFY(m_b.klicken(QStringLiteral("befr-d4-nochmal")));
            QVERIFY(m_b.fertig());
            QCOMPARE(m_b.keys(QStringLiteral("befr-zeit-")), QStringList{"10:00"});
            QCOMPARE(m_b.fehlerText(), QString());
            QVERIFY(!m_b.hat(QStringLiteral("befr-d4-nochmal")));
        }
        // The view asks only once per open screen for an empty or failed list.
        QCOMPARE(m_b.aktionen().count(QStringLiteral("befreiung_termin_zeiten")), fehler ? 2 : 1);
    }

    // A booked appointment without a time shows the choice again.
    void terminOhneZeit()
    {
        m_b.antwort = [](const Json&) { return AntwortBefreiungdruck::json(R"({"success":true,"tage":[]})"); };
        m_b.oeffnen(BefreiungBuehne::aufgabe(QStringLiteral("d4_termin"), Json{{"termin", {{"datum", "2026-04-07"}}}}));
        QVERIFY(m_b.fertig());
        QVERIFY(!m_b.hat(QStringLiteral("befr-d4-gebucht")));
        QVERIFY(m_b.hat(QStringLiteral("befr-d4-keine")));
    }
};

QTEST_MAIN(TestBefreiungDruck)
#include "test_befreiungdruck.moc"
