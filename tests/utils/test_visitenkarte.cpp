#include "TestMetatypen.h"
#include <norvana/KartenEinstellungen.h>
#include "utils/druckkarten/VisitenkarteDaten.h"
#include "utils/druckkarten/VisitenkartePdf.h"
#include "utils/druckkarten/VisitenkarteSaison.h"
#include "utils/druckkarten/VisitenkarteSprachen.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>

using namespace norvana;

class TestVisitenkarte : public QObject
{
    Q_OBJECT

private slots:
    void nurBoden_data()
    {
        QTest::addColumn<NsSaison>("saison");
        QTest::addColumn<int>("bodenPfade");
        QTest::newRow("winter") << NsSaison::winter << 2;
        QTest::newRow("autumn") << NsSaison::herbst << 2;
        QTest::newRow("summer") << NsSaison::sommer << 3;
        QTest::newRow("spring") << NsSaison::fruehling << 2;
    }
    void nurBoden()
    {
        QFETCH(NsSaison, saison);
        QFETCH(int, bodenPfade);
        const QString s = vkSaisonGrundSvg(saison, true);
        QVERIFY(s.contains(
            QStringLiteral("<rect x=\"0\" y=\"0\" width=\"850\" height=\"550\" rx=\"20\" fill=\"url(#g)\"/>")));
        QCOMPARE(s.count(QStringLiteral("<g ")), 1);
        QVERIFY(s.contains(QStringLiteral("<g transform=\"translate(0,26)\">")));
        const qsizetype gruppe = s.indexOf(QStringLiteral("<g "));
        const QString innen = s.mid(gruppe, s.indexOf(QStringLiteral("</g>")) - gruppe);
        QCOMPARE(innen.count(QStringLiteral("<path")), bodenPfade);
        QCOMPARE(s.count(QStringLiteral("<path")), bodenPfade);
        QVERIFY(!s.contains(QStringLiteral("<circle")));
        QVERIFY(!s.contains(QStringLiteral("#5E88AD")));
        QVERIFY(!s.contains(QStringLiteral("#7CB342")));

        const QString voll = vkSaisonGrundSvg(saison, false);
        QVERIFY(voll.contains(QStringLiteral("<g transform=\"translate(0,0)\">")));
        QVERIFY(voll.size() > s.size());
        QVERIFY(QSvgRenderer(voll.toUtf8()).isValid());
        QVERIFY(QSvgRenderer(s.toUtf8()).isValid());
    }

    void vollReihenfolge()
    {
        // Ground first, then the details, inside the group.
        const QString s = vkSaisonGrundSvg(NsSaison::winter, false);
        const qsizetype gruppe = s.indexOf(QStringLiteral("<g transform=\"translate(0,0)\">"));
        QVERIFY(gruppe > s.lastIndexOf(QStringLiteral("stroke=\"#7F8CC7\"")));
        QVERIFY(s.indexOf(QStringLiteral("#CBD3EF"), gruppe) < s.indexOf(QStringLiteral("<circle"), gruppe));
        QVERIFY(vkSaisonGrundSvg(NsSaison::sommer, false).contains(QStringLiteral(" L850.00 550 L0 550 Z")));
    }

    void kartenBlatt()
    {
        const QString s = vkSaisonGrundSvg(NsSaison::herbst, false);
        QVERIFY(s.contains(QStringLiteral("fill=\"#E8C547\" fill-opacity=\"0.42\"")));
        const qsizetype blatt = s.indexOf(QStringLiteral("fill-opacity=\"0.42\""));
        QVERIFY(s.indexOf(QStringLiteral("stroke-opacity=\"0.55\""), blatt) < s.indexOf(QStringLiteral("</g>"), blatt));
    }

    void vcardLeer()
    {
        VisitenkarteDaten d;
        d.verein = QStringLiteral("NORVANA e.V.");
        d.telefon = QStringLiteral("0 1234");
        d.email = QStringLiteral("info@x.de");
        d.web = QStringLiteral("x.de");
        const QString v = d.vcard();
        const QStringList z = v.split(QStringLiteral("\r\n"));
        QCOMPARE(z.value(0), QStringLiteral("BEGIN:VCARD"));
        QCOMPARE(z.value(1), QStringLiteral("VERSION:3.0"));
        QCOMPARE(z.value(2), QStringLiteral("N:;;;;"));
        QCOMPARE(z.value(3), QStringLiteral("FN:"));
        QCOMPARE(z.value(4), QStringLiteral("ORG:NORVANA e.V."));
        // No title without an amt.
        QCOMPARE(z.value(5), QStringLiteral("TEL;TYPE=WORK,VOICE:+491234"));
        QCOMPARE(z.value(6), QStringLiteral("EMAIL;TYPE=INTERNET:info@x.de"));
        QCOMPARE(z.value(7), QStringLiteral("URL:https://x.de"));
        QCOMPARE(z.value(8), QStringLiteral("END:VCARD"));
        QVERIFY(v.endsWith(QStringLiteral("END:VCARD")));
        QCOMPARE(v.count(QLatin1Char('\n')), v.count(QStringLiteral("\r\n")));
    }

    void vcardEscape()
    {
        VisitenkarteDaten d;
        d.nachname = QStringLiteral("a;b,c\\d");
        d.vornamen = QStringLiteral("Jan\nOle");
        d.amt = QStringLiteral("Member");
        const QStringList z = d.vcard().split(QStringLiteral("\r\n"));
        QCOMPARE(z.value(2), QStringLiteral("N:a\\;b\\,c\\\\d;Jan Ole;;;"));
        QCOMPARE(z.value(3), QStringLiteral("FN:Jan Ole a\\;b\\,c\\\\d"));
        QCOMPARE(z.value(5), QStringLiteral("TITLE:Member"));
        QCOMPARE(vkEscape(QStringLiteral("\\;")), QStringLiteral("\\\\\\;"));
        d.nachname.clear();
        QCOMPARE(d.vcard().split(QStringLiteral("\r\n")).value(3), QStringLiteral("FN:Jan Ole"));
    }

    void telefon_data()
    {
        QTest::addColumn<QString>("ein");
        QTest::addColumn<QString>("aus");
        QTest::newRow("national") << "030 123-456"
                                  << "+4930123456";
        QTest::newRow("00") << "0043 (1) 234 56"
                            << "+43123456";
        QTest::newRow("+49 (0)") << "+49 (0) 30 1234"
                                 << "+490301234";
        QTest::newRow("no digits") << "abc"
                                   << "";
        QTest::newRow("later plus kept") << "+1 2+3"
                                         << "+12+3";
    }
    void telefon()
    {
        QFETCH(QString, ein);
        QFETCH(QString, aus);
        QCOMPARE(vkTelefon(ein), aus);
    }

    void nachschlagen()
    {
        QCOMPARE(visitenkarteTexte(QStringLiteral(" EN ")).ueberschrift, QStringLiteral("What we do"));
        for (const QString& c : {QStringLiteral("ar"), QString(), QStringLiteral("xx")})
            QCOMPARE(visitenkarteTexte(c).ueberschrift, QStringLiteral("Was wir tun"));
        QCOMPARE(vkEigenname(QStringLiteral("ar")), QStringLiteral("العربية"));
        QCOMPARE(vkEigenname(QStringLiteral("xx")), QStringLiteral("XX"));
        QCOMPARE(vkEigenname(QStringLiteral("De")), QStringLiteral("DE"));
        QCOMPARE(vkEigenname(QStringLiteral("fr")), QStringLiteral("Français"));
        QCOMPARE(vkMitgliedIn(QStringLiteral("ar")), QStringLiteral("عضو"));
        QCOMPARE(vkMitgliedIn(QStringLiteral("EN")), QStringLiteral("Member"));
        QCOMPARE(vkMitgliedIn(QStringLiteral("xx")), QStringLiteral("Mitglied"));
        QCOMPARE(vkMitgliedIn(QStringLiteral("de")), QStringLiteral("Mitglied"));
    }

    void alleSprachen()
    {
        const QStringList codes = visitenkarteSprachen();
        QCOMPARE(codes.size(), 27);
        QCOMPARE(codes.first(), QStringLiteral("de"));
        QCOMPARE(codes.last(), QStringLiteral("sv"));
        QVERIFY(!codes.contains(QStringLiteral("ar")));
        for (const QString& c : codes) {
            const VisitenkarteTexte t = visitenkarteTexte(c);
            QCOMPARE(t.leistungen.size(), 22);
            QVERIFY2(!t.vorstand.isEmpty() && !t.keineBeratung.isEmpty(), qPrintable(c));
            QVERIFY(t.keineBeratung.contains(QString::fromUtf8(build::kartenSatzungParagraf)));
            QVERIFY(t.schriftgroesse > 5.9 && t.schriftgroesse <= 7.0);
        }
        QCOMPARE(visitenkarteTexte(QStringLiteral("pl")).schriftgroesse, 6.0);
        QCOMPARE(visitenkarteTexte(QStringLiteral("en")).leistungen.last(), QStringLiteral("Dignity"));
    }

    // The statutes' section and clause are the build's, in every language, in that order,
    // and no other number is left of the citation.
    void satzungsStelle_data()
    {
        QTest::addColumn<QString>("sprache");
        for (const QString& c : visitenkarteSprachen())
            QTest::newRow(qPrintable(c)) << c;
    }
    void satzungsStelle()
    {
        QFETCH(QString, sprache);
        const QString satz = vkKeineBeratung(sprache, QStringLiteral("17"), QStringLiteral("3b"));
        const qsizetype paragraf = satz.indexOf(QStringLiteral("17"));
        QVERIFY2(paragraf >= 0, qPrintable(satz));
        QVERIFY2(satz.indexOf(QStringLiteral("3b"), paragraf + 2) > paragraf, qPrintable(satz));
        QString rest = satz;
        rest.replace(QStringLiteral("17"), QString()).replace(QStringLiteral("3b"), QString());
        static const QRegularExpression andereZahl(QStringLiteral("[0-9{}]"));
        QVERIFY2(!rest.contains(andereZahl), qPrintable(satz));
        QCOMPARE(visitenkarteTexte(sprache).keineBeratung,
                 vkKeineBeratung(sprache, QString::fromUtf8(build::kartenSatzungParagraf),
                                 QString::fromUtf8(build::kartenSatzungAbsatz)));
    }

    void bogen()
    {
        QCOMPARE(kartenPosition(0, false), QPointF(20, 11));
        QCOMPARE(kartenPosition(1, false), QPointF(105, 11));
        QCOMPARE(kartenPosition(9, false), QPointF(105, 231));
        QCOMPARE(kartenPosition(0, true), QPointF(105, 11));
        QCOMPARE(kartenPosition(9, true), QPointF(20, 231));
        for (const int i : {10, -1}) {
            QString fehler;
            try {
                kartenPosition(i, false);
            } catch (const std::exception& e) {
                fehler = QString::fromUtf8(e.what());
            }
            QVERIFY2(fehler.contains(QStringLiteral("index")) && fehler.contains(QStringLiteral("0..9")),
                     qPrintable(fehler));
        }
        const auto [xs, ys] = schnittlinien();
        QCOMPARE(xs, QList<double>({20, 105, 190}));
        QCOMPARE(ys, QList<double>({11, 66, 121, 176, 231, 286}));
        QCOMPARE(vkCodeGruppiert(QStringLiteral("123456")), QStringLiteral("123 456"));
        QCOMPARE(vkCodeGruppiert(QStringLiteral("12345")), QStringLiteral("12345"));
        QCOMPARE(vkCodeGruppiert(QStringLiteral("1234567")), QStringLiteral("1234567"));
        VkBogenTexte t{QStringLiteral("VORDERSEITE"),
                       QStringLiteral("RÜCKSEITE"),
                       QStringLiteral("in 100 % drucken, nicht „an Seite anpassen“"),
                       QStringLiteral("OBEN"),
                       QStringLiteral("Blatt nach rechts wenden"),
                       false};
        QCOMPARE(bogenHinweisText(t, false),
                 QStringLiteral("VORDERSEITE · in 100 % drucken, nicht „an Seite anpassen“"));
        QCOMPARE(bogenHinweisText(t, true), QStringLiteral("RÜCKSEITE · in 100 % drucken, nicht „an Seite anpassen“"));
    }

    void umfaerben()
    {
        QImage bild(4, 4, QImage::Format_ARGB32);
        bild.fill(QColor(0, 0, 0, 0));
        bild.setPixelColor(1, 1, QColor(10, 20, 30, 200));
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        bild.save(&b, "PNG");
        QImage aus;
        QVERIFY(aus.loadFromData(vkUmfaerben(png, QColor(0x8C, 0x3A, 0x14)), "PNG"));
        aus = aus.convertToFormat(QImage::Format_RGBA8888);
        const QColor c = aus.pixelColor(1, 1);
        QCOMPARE(c.red(), 0x8C);
        QCOMPARE(c.green(), 0x3A);
        QCOMPARE(c.alpha(), 200);
        QCOMPARE(aus.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(vkUmfaerben("keine Grafik", Qt::red), QByteArray("keine Grafik"));
    }
};

QTEST_MAIN(TestVisitenkarte)
#include "test_visitenkarte.moc"
