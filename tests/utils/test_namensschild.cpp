#include "TestMetatypen.h"
#include "models/account/KontoProfil.h"
#include "utils/druckkarten/NamensschildFunktion.h"
#include "utils/druckkarten/NamensschildGrund.h"
#include "utils/druckkarten/NamensschildPdf.h"
#include "utils/druckkarten/NamensschildSaison.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>

#include "Bildschirmfoto.h"

using namespace norvana;

namespace {

int anzahl(const QString& text, const QString& teil)
{
    return text.count(teil);
}

QStringList treffer(const QString& text, const QString& muster)
{
    QStringList alle;
    QRegularExpressionMatchIterator it = QRegularExpression(muster).globalMatch(text);
    while (it.hasNext())
        alle << it.next().captured(1);
    return alle;
}

} // namespace

class TestNamensschild : public QObject
{
    Q_OBJECT

private slots:
    void saisonAmTag_data()
    {
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<NsSaison>("saison");
        QTest::newRow("1 March") << QDate(2026, 3, 1) << NsSaison::fruehling;
        QTest::newRow("28 February") << QDate(2026, 2, 28) << NsSaison::winter;
        QTest::newRow("29 February") << QDate(2028, 2, 29) << NsSaison::winter;
        QTest::newRow("31 May") << QDate(2026, 5, 31) << NsSaison::fruehling;
        QTest::newRow("1 June") << QDate(2026, 6, 1) << NsSaison::sommer;
        QTest::newRow("31 August") << QDate(2026, 8, 31) << NsSaison::sommer;
        QTest::newRow("30 November") << QDate(2026, 11, 30) << NsSaison::herbst;
        QTest::newRow("1 December") << QDate(2026, 12, 1) << NsSaison::winter;
    }
    void saisonAmTag()
    {
        QFETCH(QDate, tag);
        QFETCH(NsSaison, saison);
        // The time of day plays no part.
        QCOMPARE(nsSaisonAm(QDateTime(tag, QTime(0, 0))), saison);
        QCOMPARE(nsSaisonAm(QDateTime(tag, QTime(23, 59, 59))), saison);
    }

    void saisonWerte()
    {
        QCOMPARE(nsSaisonName(NsSaison::fruehling), QStringLiteral("fruehling"));
        QCOMPARE(nsSaisonText(NsSaison::winter), QStringLiteral("NsSaison.winter"));
        QCOMPARE(nsSaisonWort(NsSaison::fruehling), QStringLiteral("Frühling"));
        QCOMPARE(nsSaisonSchluessel(NsSaison::herbst), QStringLiteral("namensschildHerbst"));
        QCOMPARE(nsSaisonFarbe(NsSaison::sommer).rgba(), 0xFF0D5E99u);
        QCOMPARE(nsSaisonFarbe(NsSaison::winter).alpha(), 255);
    }

    void wechsel_data()
    {
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<NsSaison>("jetzt");
        QTest::addColumn<int>("monat");
        QTest::addColumn<NsSaison>("naechste");
        QTest::newRow("10 December 2025")
            << QDate(2025, 12, 10) << 2026 << NsSaison::winter << 3 << NsSaison::fruehling;
        QTest::newRow("10 January 2026") << QDate(2026, 1, 10) << 2026 << NsSaison::winter << 3 << NsSaison::fruehling;
        QTest::newRow("February") << QDate(2026, 2, 28) << 2026 << NsSaison::winter << 3 << NsSaison::fruehling;
        QTest::newRow("April") << QDate(2026, 4, 2) << 2026 << NsSaison::fruehling << 6 << NsSaison::sommer;
        QTest::newRow("July") << QDate(2026, 7, 2) << 2026 << NsSaison::sommer << 9 << NsSaison::herbst;
        QTest::newRow("October") << QDate(2026, 10, 31) << 2026 << NsSaison::herbst << 12 << NsSaison::winter;
    }
    void wechsel()
    {
        QFETCH(QDate, tag);
        QFETCH(int, jahr);
        QFETCH(NsSaison, jetzt);
        QFETCH(int, monat);
        QFETCH(NsSaison, naechste);
        const NsWechsel w = nsWechsel(QDateTime(tag, QTime(12, 0)));
        QCOMPARE(w.jahr, jahr);
        QCOMPARE(w.jetzt, jetzt);
        QCOMPARE(w.monat, monat);
        QCOMPARE(w.naechste, naechste);
    }

    void vereinszeichen()
    {
        const QString z = nsVereinszeichenSvg();
        QCOMPARE(nsVereinszeichenSvg(), z);
        QVERIFY(z.contains(QStringLiteral("<circle cx=\"50.00\" cy=\"10.00\" r=\"7.5\" fill=\"#2b4c7e\"/>")));
        QVERIFY(z.indexOf(QStringLiteral("#2b4c7e")) < z.indexOf(QStringLiteral("#e0a03a")));
        QCOMPARE(anzahl(z, QStringLiteral("A25 25 0 0 1 ")), 6);
        QCOMPARE(anzahl(z, QStringLiteral("<circle")), 6);
        QVERIFY(z.contains(QStringLiteral("#7b5ea7")));
    }

    void flocke()
    {
        const QString f = nsFlocke(NsKopie::kopf, 0, 0, 15, 1);
        QVERIFY(f.contains(QStringLiteral("stroke-width=\"2.50\"")));
        QCOMPARE(anzahl(f, QStringLiteral("<path")), 30);
        QVERIFY(f.contains(QStringLiteral("<path d=\"M0 0 L15.00 0.00\"/>")));
        QVERIFY(f.contains(QStringLiteral("stroke=\"#FFFFFF\"")));
        QVERIFY(nsFlocke(NsKopie::schild, 0, 0, 15, 1).contains(QStringLiteral("stroke=\"#7F8CC7\"")));
    }

    void winterGrund()
    {
        const QString g = nsSchildGrundSvg(NsSaison::winter);
        QCOMPARE(treffer(g, QStringLiteral("<g [^>]*stroke-opacity=\"([0-9.]+)\"")),
                 QStringList({"0.34", "0.26", "0.34", "0.26", "0.34", "0.26", "0.34"}));
        QVERIFY(g.contains(QStringLiteral("preserveAspectRatio=\"none\"")));
        QVERIFY(g.contains(QStringLiteral("viewBox=\"0 0 900 540\"")));
    }

    void sommerGrund()
    {
        const QString g = nsSchildGrundSvg(NsSaison::sommer);
        QCOMPARE(anzahl(g, QStringLiteral("stroke=\"#5E88AD\"")), 6);
        // The first point, next to the sun, carries no bird.
        QVERIFY(!g.contains(QStringLiteral("M856.00")));
    }

    void welle_data()
    {
        QTest::addColumn<double>("laenge");
        QTest::addColumn<int>("segmente");
        QTest::addColumn<QString>("ende");
        QTest::newRow("75") << 75.0 << 12 << "T900.00 490.00 L900 540 L0 540 Z";
        QTest::newRow("60") << 60.0 << 15 << "T900.00 490.00 L900 540 L0 540 Z";
        QTest::newRow("45") << 45.0 << 20 << "T900.00 490.00 L900 540 L0 540 Z";
    }
    void welle()
    {
        QFETCH(double, laenge);
        QFETCH(int, segmente);
        QFETCH(QString, ende);
        const QString w = nsWelle(NsKopie::schild, 490, 10, laenge, QStringLiteral("#B9E0F5"));
        QCOMPARE(anzahl(w, QStringLiteral(" Q")), segmente);
        QCOMPARE(anzahl(w, QStringLiteral(" T")), segmente);
        QVERIFY2(w.contains(ende), qPrintable(w));
        QVERIFY(w.contains(QStringLiteral("fill-opacity=\"0.90\"")));
        QVERIFY(nsWelle(NsKopie::karte, 488, 10, 70, QStringLiteral("#B9E0F5"))
                    .contains(QStringLiteral(" L850.00 550 L0 550 Z")));
    }

    void bluetenHerz()
    {
        const QString b = nsBluete(NsKopie::schild, 0, 0, 10, QStringLiteral("#F48FB1"), 0.9);
        QVERIFY(b.contains(QStringLiteral("fill=\"#FFD54F\" fill-opacity=\"1.00\"")));
        QVERIFY(nsBluete(NsKopie::schild, 0, 0, 10, QStringLiteral("#F48FB1"), 0.3)
                    .contains(QStringLiteral("fill=\"#FFD54F\" fill-opacity=\"0.50\"")));
        QVERIFY(!nsBluete(NsKopie::kopf, 0, 0, 10, QStringLiteral("#F48FB1"), 0.9)
                     .contains(QStringLiteral("fill=\"#FFD54F\" fill-opacity")));
    }

    void blattAder()
    {
        const QString b = nsBlatt(NsKopie::schild, 1, 2, 10, 35, QStringLiteral("#E07A3A"), 0.5);
        QVERIFY(b.contains(QStringLiteral("translate(1.00,2.00) rotate(35.00)")));
        QVERIFY(b.contains(QStringLiteral("fill-opacity=\"0.50\"")));
        QVERIFY(b.contains(QStringLiteral("stroke-opacity=\"0.30\"")));
        QVERIFY(nsBlatt(NsKopie::kopf, 0, 0, 10, 0, QStringLiteral("#E07A3A"), 1)
                    .contains(QStringLiteral("stroke-opacity=\"0.55\"")));
    }

    // Every document renders in Qt Svg: gradients, opacities, arcs, the T command.
    void allesRendertInQtSvg()
    {
        QList<QString> dokumente{nsVereinszeichenSvg()};
        for (const NsSaison s : {NsSaison::fruehling, NsSaison::sommer, NsSaison::herbst, NsSaison::winter})
            dokumente << nsSaisonKopfSvg(s) << nsSchildGrundSvg(s);
        QImage alle(200 * int(dokumente.size()), 120, QImage::Format_ARGB32);
        alle.fill(Qt::darkGray);
        QPainter p(&alle);
        for (int i = 0; i < dokumente.size(); ++i) {
            QSvgRenderer r(dokumente[i].toUtf8());
            QVERIFY2(r.isValid(), qPrintable(dokumente[i].left(80)));
            r.render(&p, QRectF(200 * i, 0, 200, 120));
        }
        p.end();
        // The backgrounds cover their box: gradient at the top, ground at the bottom.
        for (int i = 2; i < dokumente.size(); i += 2) {
            QVERIFY(alle.pixelColor(200 * i + 100, 2) != QColor(Qt::darkGray));
            QVERIFY(alle.pixelColor(200 * i + 100, 118) != QColor(Qt::darkGray));
        }
        alle.save(test::bildPfad(QStringLiteral("namensschild-grafik.png")));
    }

    void sprachen_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("names and codes") << QByteArray(R"(["Deutsch", "de", "  Englisch  ", "Klingonisch", "EN"])")
                                         << QStringList({"de", "en"});
        QTest::newRow("no list") << QByteArray(R"("Deutsch")") << QStringList();
        QTest::newRow("null") << QByteArray("null") << QStringList();
        QTest::newRow("short unknown dropped") << QByteArray(R"(["ger", "TR", 7, null])") << QStringList({"tr"});
        QTest::newRow("umlauts") << QByteArray(R"(["Französisch", "Rumänisch"])") << QStringList({"fr", "ro"});
    }
    void sprachen()
    {
        QFETCH(QByteArray, wert);
        QFETCH(QStringList, codes);
        QCOMPARE(namensschildSprachen(*json::parsen(wert)), codes);
    }

    void mutterSprache_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("zweisprachig");
        QTest::newRow("Arabisch") << QByteArray(R"("Arabisch")") << "ar" << true;
        QTest::newRow("AR with blanks") << QByteArray(R"("  AR ")") << "ar" << true;
        QTest::newRow("Deutsch") << QByteArray(R"("Deutsch")") << "de" << false;
        QTest::newRow("de") << QByteArray(R"("de")") << "de" << false;
        QTest::newRow("Französisch") << QByteArray(R"("Französisch")") << "fr" << true;
        QTest::newRow("Türkisch") << QByteArray(R"("Türkisch")") << "tr" << true;
        QTest::newRow("Kurdisch") << QByteArray(R"("Kurdisch")") << "" << false;
        QTest::newRow("empty") << QByteArray(R"("")") << "" << false;
    }
    void mutterSprache()
    {
        QFETCH(QByteArray, wert);
        QFETCH(QString, code);
        QFETCH(bool, zweisprachig);
        const std::optional<QString> c = nsMutterspracheCode(*json::parsen(wert));
        QCOMPARE(c.value_or(QString()), code);
        Json profil = Json::object();
        profil["muttersprache"] = *json::parsen(wert);
        const NamensschildDaten d = namensschildDatenAus(KontoProfil::ausJson(profil)->namensschild());
        QCOMPARE(d.zweisprachig(), zweisprachig);
        if (code == QLatin1String("ar")) {
            QCOMPARE(d.zweitAmt.value_or(QString()), QStringLiteral("عضو"));
            QVERIFY(nsRtl(d.zweitSprache));
        }
    }

    void amtUndRichtung()
    {
        QVERIFY(!nsAmtInSprache(std::nullopt));
        QVERIFY(!nsAmtInSprache(QStringLiteral("de")));
        QVERIFY(!nsAmtInSprache(QStringLiteral("xx")));
        QCOMPARE(*nsAmtInSprache(QStringLiteral("pl")), QStringLiteral("Członek"));
        QVERIFY(!nsRtl(QStringLiteral("de")));
        QVERIFY(!nsRtl(std::nullopt));
        NamensschildDaten d;
        d.zweitSprache = QStringLiteral("en");
        d.zweitAmt = QString();
        QVERIFY(!d.zweisprachig());
    }

    void vornamen_data()
    {
        QTest::addColumn<QString>("erster");
        QTest::addColumn<QString>("zweiter");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("hyphenated") << "Anna-Maria"
                                    << "Maria"
                                    << "Anna-Maria";
        QTest::newRow("two names") << "Jan"
                                   << "Ole"
                                   << "Jan Ole";
        QTest::newRow("empty first") << ""
                                     << "Lena"
                                     << "Lena";
        QTest::newRow("case counts") << "Jan"
                                     << "jan"
                                     << "Jan jan";
        QTest::newRow("same") << "Jan"
                              << "Jan"
                              << "Jan";
    }
    void vornamen()
    {
        QFETCH(QString, erster);
        QFETCH(QString, zweiter);
        QFETCH(QString, ergebnis);
        Json profil = Json::object();
        profil["vorname"] = json::s(QStringLiteral("  ") + erster);
        profil["vorname2"] = json::s(zweiter);
        profil["nachname"] = " Meier ";
        const NamensschildDaten d = namensschildDatenAus(KontoProfil::ausJson(profil)->namensschild());
        QCOMPARE(d.vornamen, ergebnis);
        QCOMPARE(d.nachname, QStringLiteral("Meier"));
        QCOMPARE(d.amt, QStringLiteral("Mitglied"));
        QCOMPARE(d.verein, QStringLiteral("NORVANA e.V."));
        QVERIFY(!d.motto.isEmpty());
    }

    void leeresProfil()
    {
        const NamensschildDaten d = namensschildDatenAus(NamensschildAngaben{});
        QVERIFY(d.vornamen.isEmpty());
        QVERIFY(d.nachname.isEmpty());
        QVERIFY(d.sprachen.isEmpty());
        QVERIFY(!d.zweisprachig());
    }

    void dateiname_data()
    {
        QTest::addColumn<QString>("vornamen");
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<NsSaison>("saison");
        QTest::addColumn<QString>("name");
        QTest::newRow("German") << "Jan Ole"
                                << "Müller-Lüdenscheidt" << NsSaison::winter
                                << "Namensschild_Jan_Ole_Müller-Lüdenscheidt_Winter.pdf";
        QTest::newRow("Cyrillic") << "Иван"
                                  << "Петров" << NsSaison::winter << "Namensschild_NORVANA_Winter.pdf";
        QTest::newRow("Arabic") << ""
                                << "أحمد" << NsSaison::sommer << "Namensschild_NORVANA_Sommer.pdf";
        QTest::newRow("French") << "Zoé"
                                << "Dupont" << NsSaison::fruehling << "Namensschild_Zo_Dupont_Frühling.pdf";
        QTest::newRow("Romanian") << "Ștefan"
                                  << "Țăran" << NsSaison::herbst << "Namensschild_Ștefan_Țăran_Herbst.pdf";
        QTest::newRow("slash and dots") << "a/b"
                                        << "..c" << NsSaison::herbst << "Namensschild_ab_c_Herbst.pdf";
    }
    void dateiname()
    {
        QFETCH(QString, vornamen);
        QFETCH(QString, nachname);
        QFETCH(NsSaison, saison);
        QFETCH(QString, name);
        NamensschildDaten d;
        d.vornamen = vornamen;
        d.nachname = nachname;
        QCOMPARE(namensschildDateiname(d, saison), name);
    }
};

QTEST_MAIN(TestNamensschild)
#include "test_namensschild.moc"
