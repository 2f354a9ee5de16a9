#include "models/befreiung/BefreiungAntrag.h"
#include "models/aufgaben/MitgliedAufgabe.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;

namespace {

Json lesen(const char* text)
{
    return Json::parse(text);
}

BefreiungAntrag antrag(const char* text)
{
    return BefreiungAntrag::ausJson(lesen(text));
}

QByteArray kompakt(const Json& j)
{
    return QByteArray::fromStdString(j.dump());
}

} // namespace

class TestBefreiungAntrag : public QObject
{
    Q_OBJECT

private slots:
    void leereAufgabeGibtDieLeereNutzlast()
    {
        const BefreiungAntrag b = antrag(R"({"id":7,"typ":"befreiung_antrag"})");
        QVERIFY(!b.jahr && !b.kasse && !b.formular && !b.brief && !b.termin && !b.abgegebenAm && !b.vorstandAktion
                && !b.porto);
        QVERIFY(b.antworten.isEmpty());
        QCOMPARE(b.pdf.nachweise, 0);
        QVERIFY(!b.pdf.seitenGesamt);
        QVERIFY(!b.vorbelegt.familienstand && !b.vorbelegt.haushaltVorjahr && b.vorbelegt.einnahmen.isEmpty());
        QVERIFY(!b.vorbelegt.person.vorname && b.vorbelegt.person.fehlt.isEmpty());
        QVERIFY(!b.vorbelegt.konto.vorhanden && !b.vorbelegt.konto.inhaberFehlt && !b.vorbelegt.konto.inhaber);
        QCOMPARE(b.kasseName(), QString());
        QCOMPARE(b.kasseKurz(), QString());
    }

    void jahr_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<qint64>("jahr"); // -1: none
        QTest::newRow("integer") << QByteArray("2025") << qint64(2025);
        QTest::newRow("real") << QByteArray("2025.4") << qint64(2025);
        QTest::newRow("text with blanks") << QByteArray(R"(" 2025 ")") << qint64(2025);
        QTest::newRow("text with a letter") << QByteArray(R"("2025a")") << qint64(-1);
        QTest::newRow("null") << QByteArray("null") << qint64(-1);
        QTest::newRow("boolean") << QByteArray("true") << qint64(-1);
    }
    void jahr()
    {
        QFETCH(QByteArray, wert);
        QFETCH(qint64, jahr);
        const BefreiungAntrag b = BefreiungAntrag::ausJson(Json{{"jahr", Json::parse(wert.toStdString())}});
        QCOMPARE(b.jahr.value_or(-1), jahr);
    }

    void kasse_data()
    {
        QTest::addColumn<QByteArray>("kasse");
        QTest::addColumn<QString>("name");        // empty: no fund
        QTest::addColumn<QString>("geschaeft");   // empty: no branch office
        QTest::addColumn<bool>("position");
        QTest::newRow("no name, with a branch office")
            << QByteArray(R"({"strasse":"A","geschaeftsstelle":{"name":"Filiale"}})") << "" << "" << false;
        QTest::newRow("branch office without name")
            << QByteArray(R"({"name":"IGK Isartal","geschaeftsstelle":{"strasse":"B"}})") << "IGK Isartal"
            << "" << false;
        QTest::newRow("both at 0") << QByteArray(R"({"name":"IGK","lat":0,"lon":0})") << "IGK"
                                   << "" << false;
        QTest::newRow("lat as text") << QByteArray(R"({"name":"IGK","lat":"48.1","lon":11.5})") << "IGK"
                                     << "" << true;
        QTest::newRow("lon missing") << QByteArray(R"({"name":"IGK","lat":48.1})") << "IGK"
                                     << "" << false;
        QTest::newRow("with branch office")
            << QByteArray(R"({"id":3,"name":"GKS","geschaeftsstelle":{"name":"GKS Mitte","lat":1,"lon":2}})") << "GKS"
            << "GKS Mitte" << false;
        QTest::newRow("not an object") << QByteArray(R"("IGK")") << ""
                                       << "" << false;
    }
    void kasse()
    {
        QFETCH(QByteArray, kasse);
        QFETCH(QString, name);
        QFETCH(QString, geschaeft);
        QFETCH(bool, position);
        const BefreiungAntrag b = BefreiungAntrag::ausJson(Json{{"kasse", Json::parse(kasse.toStdString())}});
        QCOMPARE(b.kasse.has_value(), !name.isEmpty());
        if (!b.kasse)
            return;
        QCOMPARE(b.kasse->stelle.name, name);
        QCOMPARE(b.kasse->geschaeftsstelle ? b.kasse->geschaeftsstelle->name : QString(), geschaeft);
        QCOMPARE(b.kasse->stelle.position.has_value(), position);
    }

    void kurz_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kurz");
        QTest::newRow("two words, capitals first") << "IGK Isartal"
                                                   << "IGK";
        QTest::newRow("one word of three capitals") << "GKS"
                                                    << "GKS";
        QTest::newRow("ordinary words") << "Isartaler Gesundheitskasse"
                                        << "Isartaler Gesundheitskasse";
        QTest::newRow("hyphen") << "GKS-plus"
                                << "GKS-plus";
        QTest::newRow("digit") << "GKS24 Nord"
                               << "GKS24 Nord";
        QTest::newRow("nine capitals") << "ABCDEFGHI Kasse" << "ABCDEFGHI Kasse";
        QTest::newRow("umlaut") << "KKÄ Süd" << "KKÄ";
    }
    void kurz()
    {
        QFETCH(QString, name);
        QFETCH(QString, kurz);
        const BefreiungAntrag b = BefreiungAntrag::ausJson(Json{{"kasse", {{"name", json::s(name)}}}});
        QCOMPARE(b.kasseKurz(), kurz);
        QCOMPARE(b.kasseName(), name);
    }

    void familienstand_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<QString>("stand"); // empty: none
        QTest::newRow("in an object") << QByteArray(R"({"wert":"verheiratet"})") << "verheiratet";
        QTest::newRow("plain") << QByteArray(R"("verheiratet")") << "verheiratet";
        QTest::newRow("capitalised") << QByteArray(R"("Verheiratet")") << "";
        QTest::newRow("unknown") << QByteArray(R"("verlobt")") << "";
        QTest::newRow("separated") << QByteArray(R"({"wert":"getrennt_lebend"})") << "getrennt_lebend";
    }
    void familienstand()
    {
        QFETCH(QByteArray, wert);
        QFETCH(QString, stand);
        const BefreiungAntrag b =
            BefreiungAntrag::ausJson(Json{{"vorbelegt", {{"familienstand", Json::parse(wert.toStdString())}}}});
        QCOMPARE(b.vorbelegt.familienstand.value_or(QString()), stand);
    }

    void inhaberFehlt_data()
    {
        QTest::addColumn<QByteArray>("konto");
        QTest::addColumn<bool>("fehlt");
        QTest::newRow("absent, holder given") << QByteArray(R"({"inhaber":"Anna Berger"})") << false;
        QTest::newRow("absent, no holder") << QByteArray(R"({"vorhanden":1})") << true;
        QTest::newRow("text 1") << QByteArray(R"({"inhaber":"Anna","inhaber_fehlt":"1"})") << true;
        QTest::newRow("null, no holder") << QByteArray(R"({"inhaber_fehlt":null})") << true;
        QTest::newRow("false, no holder") << QByteArray(R"({"inhaber_fehlt":false})") << false;
    }
    void inhaberFehlt()
    {
        QFETCH(QByteArray, konto);
        QFETCH(bool, fehlt);
        const BefreiungAntrag b = BefreiungAntrag::ausJson(Json{{"vorbelegt", {{"konto", Json::parse(konto.toStdString())}}}});
        QCOMPARE(b.vorbelegt.konto.inhaberFehlt, fehlt);
    }

    void nachweise_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<int>("zahl");
        QTest::newRow("true") << QByteArray("true") << 1;
        QTest::newRow("false") << QByteArray("false") << 0;
        QTest::newRow("text 3") << QByteArray(R"("3")") << 3;
        QTest::newRow("null") << QByteArray("null") << 0;
        QTest::newRow("2") << QByteArray("2") << 2;
    }
    void nachweise()
    {
        QFETCH(QByteArray, wert);
        QFETCH(int, zahl);
        const BefreiungAntrag b = BefreiungAntrag::ausJson(Json{{"pdf", {{"nachweise", Json::parse(wert.toStdString())}}}});
        QCOMPARE(b.pdf.nachweise, zahl);
    }

    void haushaltBehaeltPlaetze()
    {
        const std::optional<BefreiungHaushalt> h = BefreiungHaushalt::ausJson(lesen(R"({
            "allein": false,
            "personen": [{"rolle": "oma", "vorname": "Rosa"}, {"rolle": "partner", "vorname": " Karl ", "nachname": "Berger"}],
            "einnahmen": [{"art": "rente", "person": 1, "betrag_jahr_cent": 120000},
                          {"art": "miete", "person": 0},
                          {"art": "zinsen"}]})"));
        QVERIFY(h);
        QVERIFY(!h->allein);
        QCOMPARE(h->personen.size(), 1);
        QCOMPARE(h->personen.first().rolle, QStringLiteral("partner"));
        QCOMPARE(h->personen.first().vorname, QStringLiteral("Karl"));
        QCOMPARE(h->einnahmen.size(), 1);
        QCOMPARE(h->einnahmen.first().first.vorname, QStringLiteral("Karl"));
        QCOMPARE(h->einnahmen.first().second.art, QStringLiteral("rente"));
        QCOMPARE(h->einnahmen.first().second.betragJahrCent.value_or(0), 120000);
    }

    void haushaltSchreiben_data()
    {
        QTest::addColumn<QByteArray>("eingabe");
        QTest::addColumn<QByteArray>("ausgabe");
        QTest::newRow("not alone without persons") << QByteArray(R"({"allein":false,"personen":[]})")
                                                   << QByteArray(R"({"allein":true})");
        QTest::newRow("alone with a person")
            << QByteArray(R"({"allein":true,"personen":[{"rolle":"kind","vorname":"Mia"}]})")
            << QByteArray(R"({"allein":true})");
        QTest::newRow("a child")
            << QByteArray(R"({"personen":[{"rolle":"kind","vorname":" Mia ","nachname":"Berger","geburtsdatum":"2015-03-07","kasse":"  "}]})")
            << QByteArray(R"({"personen":[{"rolle":"kind","vorname":"Mia","nachname":"Berger","geburtsdatum":"2015-03-07","kasse":null}]})");
        QTest::newRow("partner without date")
            << QByteArray(R"({"personen":[{"rolle":"partner","kasse":" GKS "}]})")
            << QByteArray(
                   R"({"personen":[{"rolle":"partner","vorname":"","nachname":"","geburtsdatum":null,"kasse":"GKS"}]})");
    }
    void haushaltSchreiben()
    {
        QFETCH(QByteArray, eingabe);
        QFETCH(QByteArray, ausgabe);
        const std::optional<BefreiungHaushalt> h = BefreiungHaushalt::ausJson(Json::parse(eingabe.toStdString()));
        QVERIFY(h);
        QCOMPARE(kompakt(h->toJson()), ausgabe);
    }

    void andereEinnahme_data()
    {
        QTest::addColumn<QByteArray>("eingabe");
        QTest::addColumn<QByteArray>("ausgabe"); // empty: none
        QTest::newRow("without person")
            << QByteArray(R"({"betrag_jahr_cent":5000,"text":" Garage ","art":"miete"})")
            << QByteArray(R"({"person":"selbst","art":"miete","text":"Garage","betrag_jahr_cent":5000})");
        QTest::newRow("person as text 2") << QByteArray(R"({"art":"rente","person":"2"})")
                                          << QByteArray(R"({"person":2,"art":"rente","text":"","betrag_jahr_cent":null})");
        QTest::newRow("person with a letter") << QByteArray(R"({"art":"rente","person":"2a"})")
                                              << QByteArray(R"({"person":"selbst","art":"rente","text":"","betrag_jahr_cent":null})");
        QTest::newRow("negative person") << QByteArray(R"({"art":"zinsen","person":-1})")
                                         << QByteArray(R"({"person":"selbst","art":"zinsen","text":"","betrag_jahr_cent":null})");
        QTest::newRow("unknown kind") << QByteArray(R"({"art":"lotto"})") << QByteArray();
        QTest::newRow("not an object") << QByteArray(R"("miete")") << QByteArray();
    }
    void andereEinnahme()
    {
        QFETCH(QByteArray, eingabe);
        QFETCH(QByteArray, ausgabe);
        const std::optional<BefreiungAndereEinnahme> e =
            BefreiungAndereEinnahme::ausJson(Json::parse(eingabe.toStdString()));
        QCOMPARE(e.has_value(), !ausgabe.isEmpty());
        if (e)
            QCOMPARE(kompakt(e->toJson()), ausgabe);
    }

    void einnahmen()
    {
        const BefreiungAntrag b = antrag(R"({"vorbelegt":{"einnahmen":[
            {"quelle":"rente","status":"JA"},
            {"quelle":"jobcenter"},
            {"quelle":"arbeitgeber","status":"unklar","von":"2025-01-01","betrag_monat_cent":"12000","nachweis":{"dokument_id":4}},
            {"status":"ja"}]}})");
        QCOMPARE(b.vorbelegt.einnahmen.size(), 3);
        QCOMPARE(b.vorbelegt.einnahmen.at(0).status, QStringLiteral("nein"));
        QCOMPARE(b.vorbelegt.einnahmen.at(1).status, QStringLiteral("nein"));
        QCOMPARE(b.vorbelegt.einnahmen.at(2).status, QStringLiteral("unklar"));
        QCOMPARE(b.vorbelegt.einnahmen.at(2).von, QDate(2025, 1, 1));
        QCOMPARE(b.vorbelegt.einnahmen.at(2).betragMonatCent.value_or(0), 12000);
        QVERIFY(b.vorbelegt.einnahmen.at(2).nachweis.has_value());
        QVERIFY(!b.vorbelegt.einnahmen.at(0).nachweis.has_value());
    }

    void porto_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<bool>("da");
        QTest::addColumn<bool>("gross");
        QTest::newRow("large letter") << QByteArray(R"({"produkt":"grossbrief","cent":160,"blatt":3})") << true << true;
        QTest::newRow("compact") << QByteArray(R"({"produkt":"kompaktbrief"})") << true << false;
        QTest::newRow("other product") << QByteArray(R"({"produkt":"paket","cent":550})") << false << false;
    }
    void porto()
    {
        QFETCH(QByteArray, wert);
        QFETCH(bool, da);
        QFETCH(bool, gross);
        const BefreiungAntrag b = BefreiungAntrag::ausJson(Json{{"porto", Json::parse(wert.toStdString())}});
        QCOMPARE(b.porto.has_value(), da);
        if (b.porto)
            QCOMPARE(b.porto->gross(), gross);
    }

    void antwortenUndTermin()
    {
        const BefreiungAntrag b = antrag(R"({"antworten":{"f1_person":{"bestaetigt":true},"f2_familienstand":"x"},
            "termin":{"datum":"2026-03-04","zeit":"10:30","id":3},"vorstand_aktion":" einnahmen_pruefen ",
            "brief":{"datum":"2026-02-01"},"formular":{"seiten":"2","max_kinder":4},
            "abgegeben_am":"2026-03-05 09:00:00"})");
        QVERIFY(b.antwort(QStringLiteral("f1_person")));
        QCOMPARE(kompakt(*b.antwort(QStringLiteral("f1_person"))), QByteArray(R"({"bestaetigt":true})"));
        QVERIFY(!b.antwort(QStringLiteral("f2_familienstand")));
        QVERIFY(b.termin);
        QCOMPARE(b.termin->datum, QDate(2026, 3, 4));
        QCOMPARE(b.termin->zeit.value_or(QString()), QStringLiteral("10:30"));
        QCOMPARE(b.vorstandAktion.value_or(QString()), QStringLiteral("einnahmen_pruefen"));
        QCOMPARE(b.brief->datum, QDate(2026, 2, 1));
        QCOMPARE(b.formular->seiten.value_or(0), 2);
        QCOMPARE(b.abgegebenAm->toUTC(), QDateTime(QDate(2026, 3, 5), QTime(9, 0), Qt::UTC));
        QVERIFY(!antrag(R"({"termin":{"zeit":"10:30"}})").termin);
    }

    void datumUndZeit()
    {
        QVERIFY(!befreiungDatum(Json("2026-3-4")));
        QVERIFY(!befreiungDatum(Json("04.03.2026")));
        QCOMPARE(befreiungDatum(Json("2026-03-31T23:30:00Z")), QDate(2026, 3, 31));
        QCOMPARE(befreiungZeit(Json("2026-03-05 09:00:00"))->toUTC(), QDateTime(QDate(2026, 3, 5), QTime(9, 0), Qt::UTC));
        QCOMPARE(befreiungZeit(Json("2026-03-05T09:00:00+02:00"))->toUTC(),
                 QDateTime(QDate(2026, 3, 5), QTime(7, 0), Qt::UTC));
        QCOMPARE(*befreiungZeit(Json("2026-03-05")), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
        QCOMPARE(befreiungIsoDatum(QDate(2025, 3, 7)), QStringLiteral("2025-03-07"));
        QCOMPARE(befreiungIsoDatum(QDate(987, 12, 24)), QStringLiteral("0987-12-24"));
    }

    void gleicherName_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("gleich");
        QTest::newRow("order, case, comma") << "Müller, Anna" << "anna müller" << true;
        QTest::newRow("dots and hyphens") << "Anna-Lena Berger" << "berger. anna lena" << true;
        QTest::newRow("repeated word") << "Anna Anna Berger" << "Berger Anna" << true;
        QTest::newRow("two empty names") << "" << "" << false;
        QTest::newRow("three words against two") << "Anna Maria Berger" << "Anna Berger" << false;
        QTest::newRow("other word") << "Anna Berger" << "Anna Huber" << false;
    }
    void gleicherName()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, gleich);
        QCOMPARE(befreiungGleicherName(a, b), gleich);
    }

    void personAbleitungen()
    {
        const BefreiungAntrag b = antrag(R"({"vorbelegt":{"person":{"vorname":"Anna","nachname":"Berger",
            "strasse":"Belgradstr.","hausnummer":"5","ort":"München","fehlt":["telefon",7]}}})");
        const BefreiungPerson& p = b.vorbelegt.person;
        QCOMPARE(p.name(), QStringLiteral("Anna Berger"));
        QCOMPARE(p.anschrift(), QStringLiteral("Belgradstr. 5, München"));
        QCOMPARE(p.absender(), (QStringList{"Anna Berger", "Belgradstr. 5", "München"}));
        QCOMPARE(p.fehlt, (QStringList{"telefon", "7"}));
        QVERIFY(p.leer(QStringLiteral("telefon")));
        QVERIFY(p.leer(QStringLiteral("plz")));
        QVERIFY(!p.leer(QStringLiteral("ort")));
        QVERIFY(!p.leer(QStringLiteral("schuhgroesse")));
        const BefreiungStelle s =
            *BefreiungStelle::ausJson(lesen(R"({"name":"IGK","strasse":"Str. 1","plz":"80339"})"));
        QCOMPARE(s.zeilen(), (QStringList{"IGK", "Str. 1", "80339"}));
        QCOMPARE(s.anschrift(), QStringLiteral("Str. 1, 80339"));
    }

    void dieAufgabeLiestDieNutzlastAufDerOberstenEbene()
    {
        const std::optional<MitgliedAufgabe> a = MitgliedAufgabe::ausJson(lesen(R"({"id":3,"typ":"befreiung_antrag",
            "jahr":2026,"kasse":{"name":"IGK Isartal"},"vorbelegt":{"konto":{"vorhanden":true}}})"));
        QVERIFY(a && a->befreiung);
        QCOMPARE(a->befreiung->jahr.value_or(0), 2026);
        QCOMPARE(a->befreiung->kasseKurz(), QStringLiteral("IGK"));
        QVERIFY(a->befreiung->vorbelegt.konto.vorhanden);
        QVERIFY(!MitgliedAufgabe::ausJson(lesen(R"({"id":3,"typ":"ergo_praxis","jahr":2026})"))->befreiung);
    }
};

QTEST_GUILESS_MAIN(TestBefreiungAntrag)
#include "test_befreiungantrag.moc"
