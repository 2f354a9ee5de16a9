#include "Bildschirmfoto.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "widgets/aufgaben/AufgabeZeichnungen.h"

#include <QTest>

using namespace norvana;

namespace {

const QString kLang = QStringLiteral(
    "Jobcenter Musterstadt, Team Leistungsgewährung und Eingangszone, Abteilung für besonders lange Anschriften");

} // namespace

class TestAufgabeZeichnungen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
    }

    void vorneHaeltMasse_data()
    {
        QTest::addColumn<int>("breite");
        QTest::newRow("klein") << 200;
        QTest::newRow("mittel") << 340;
        QTest::newRow("gross") << 720;
    }

    void vorneHaeltMasse()
    {
        QFETCH(int, breite);
        UmschlagVorne v({QStringLiteral("Jobcenter"), QStringLiteral("Postfach 1")}, QStringLiteral("hier die Briefmarke"));
        v.resize(breite, v.heightForWidth(breite));
        v.show();
        const QRectF u = v.umschlag();
        QVERIFY(qAbs(u.width() / u.height() - 162.0 / 114.0) < 0.01);
        const QRectF m = v.markeFeld();
        QVERIFY(qAbs(m.width() - 0.17 * u.width()) < 0.01);
        QVERIFY(qAbs(m.height() - 0.2 * u.width()) < 0.01);
        QVERIFY(qAbs(u.right() - m.right() - 12) < 0.01);
        QVERIFY(qAbs(m.top() - u.top() - 12) < 0.01);
        // The address field: left at 0.34 W, top at 0.42 H, 10 from the right.
        const QRect f = v.feld()->geometry();
        QVERIFY(qAbs(f.left() - (u.left() + 0.34 * u.width())) <= 1);
        QVERIFY(qAbs(f.top() - (u.top() + 0.42 * u.height())) <= 1);
        QVERIFY(qAbs((f.right() + 1) - (u.right() - 10)) <= 1);
    }

    void markeZeilen_data()
    {
        QTest::addColumn<QString>("marke");
        QTest::addColumn<QStringList>("zeilen");
        QTest::newRow("erster Blank") << "hier die Briefmarke" << QStringList{"hier", "die Briefmarke"};
        QTest::newRow("ohne Blank") << "Briefmarke" << QStringList{"Briefmarke"};
    }

    void markeZeilen()
    {
        QFETCH(QString, marke);
        QFETCH(QStringList, zeilen);
        UmschlagVorne v({}, marke);
        QCOMPARE(v.markeZeilen(), zeilen);
    }

    void leereZeilen()
    {
        UmschlagVorne v({}, QStringLiteral("hier die Briefmarke"));
        v.resize(340, v.heightForWidth(340));
        v.show();
        QVERIFY(v.feld()->isVisible());
        QVERIFY(v.feld()->height() > 0);
        QVERIFY(v.feld()->gesetzt().isEmpty());

        UmschlagHinten h({});
        h.resize(340, h.heightForWidth(340));
        QCOMPARE(h.feld()->zeilen(), QStringList{QStringLiteral("Absender:")});
        QCOMPARE(h.feld()->objectName(), QStringLiteral("umschlag-feld"));

        UmschlagAufschrift a({}, QStringLiteral("Bitte schreiben"));
        QVERIFY(!a.feld());
        QVERIFY(a.findChildren<QWidget*>().isEmpty());
    }

    void hintenAbsenderKleiner()
    {
        UmschlagHinten h({QStringLiteral("Erika Mustermann")});
        h.resize(340, h.heightForWidth(340));
        h.show();
        const QList<intern::Feld::Gesetzt> g = h.feld()->gesetzt();
        QCOMPARE(g.size(), 2);
        QCOMPARE(g[0].groesse, 11.5);
        QCOMPARE(g[1].groesse, 13.5);
        // 14 from the left, right and bottom.
        const QRectF u = h.umschlag();
        const QRect f = h.feld()->geometry();
        QVERIFY(qAbs(f.left() - (u.left() + 14)) <= 1);
        QVERIFY(qAbs((f.bottom() + 1) - (u.bottom() - 14)) <= 1);
    }

    void langeZeileVorneUmgebrochenUndGekuerzt()
    {
        UmschlagVorne v({kLang + QStringLiteral(" ") + kLang}, QStringLiteral("hier die Briefmarke"));
        v.resize(340, v.heightForWidth(340));
        v.show();
        const QList<intern::Feld::Gesetzt> g = v.feld()->gesetzt();
        QCOMPARE(g.size(), 1);
        QCOMPARE(g[0].zeilen, 2);
        QVERIFY(g[0].gekuerzt);
        QVERIFY(g[0].text.endsWith(QChar(0x2026)));
        QCOMPARE(g[0].groesse, 15.0);
    }

    void langeZeileAufschriftEinzeiligKleiner()
    {
        UmschlagAufschrift a({kLang, QStringLiteral("kurz")}, QStringLiteral("Darauf schreiben"));
        a.resize(360, a.heightForWidth(360));
        a.show();
        QVERIFY(a.feld());
        const QList<intern::Feld::Gesetzt> g = a.feld()->gesetzt();
        QCOMPARE(g.size(), 2);
        QCOMPARE(g[0].zeilen, 1);
        QVERIFY(!g[0].gekuerzt);
        QCOMPARE(g[0].text, kLang);
        QVERIFY(g[0].groesse < 16);
        QVERIFY(QFontMetricsF([&] {
                    QFont f;
                    f.setPixelSize(qRound(g[0].groesse));
                    f.setWeight(QFont::DemiBold);
                    return f;
                }())
                    .horizontalAdvance(kLang) <= a.feld()->width() - 20);
        // Never enlarged.
        QCOMPARE(g[1].groesse, 16.0);
    }

    void gestrichelt_data()
    {
        QTest::addColumn<QSizeF>("groesse");
        QTest::addColumn<int>("striche");
        // 62: dashes at 0..56 → 9 per long edge; 2: one dash of 2.
        QTest::newRow("Faltlinie") << QSizeF(62, 2) << 9 + 1 + 9 + 1;
        QTest::newRow("Quadrat 14") << QSizeF(14, 14) << 2 * 4;
    }

    void gestrichelt()
    {
        QFETCH(QSizeF, groesse);
        QFETCH(int, striche);
        const QList<QLineF> s = intern::Gestrichelt::striche(groesse);
        QCOMPARE(s.size(), striche);
        QCOMPARE(s.first().p1(), QPointF(0, 0));
        for (const QLineF& l : s)
            QVERIFY(l.length() <= 4.0 + 1e-9);
        // The last dash of the top edge ends at the edge.
        QCOMPARE(intern::Gestrichelt::striche(QSizeF(58, 10)).at(8).p2(), QPointF(58, 0));
    }

    void falten_data()
    {
        QTest::addColumn<bool>("zweimal");
        QTest::addColumn<bool>("ungefaltet");
        QTest::addColumn<int>("linien");
        QTest::addColumn<int>("pfeile");
        QTest::addColumn<int>("hoehe");
        QTest::newRow("einmal") << false << false << 1 << 2 << 44;
        QTest::newRow("zweimal") << true << false << 2 << 2 << 30;
        QTest::newRow("ungefaltet") << false << true << 0 << 1 << 0;
    }

    void falten()
    {
        QFETCH(bool, zweimal);
        QFETCH(bool, ungefaltet);
        QFETCH(int, linien);
        QFETCH(int, pfeile);
        QFETCH(int, hoehe);
        FaltZeichnung f(QStringLiteral("falten"), zweimal, ungefaltet);
        f.resize(360, 190);
        f.show();
        QCOMPARE(f.objectName(), QStringLiteral("falt-zeichnung"));
        QCOMPARE(f.faltLinien(), linien);
        QCOMPARE(f.findChildren<intern::Gestrichelt*>().size(), linien);
        QCOMPARE(f.pfeile(), pfeile);
        QCOMPARE(f.gefaltetHoehe().value_or(0), hoehe);
        for (intern::Gestrichelt* g : f.findChildren<intern::Gestrichelt*>()) {
            QCOMPARE(g->size(), QSize(62, 2));
            QCOMPARE(g->farbe().rgba(), QRgb(0xFFC2185B));
        }
    }

    void muster_data()
    {
        QTest::addColumn<bool>("mitDiagnose");
        QTest::addColumn<QString>("name");
        QTest::newRow("Versicherte") << true << "au-muster-mit";
        QTest::newRow("Arbeitgeber") << false << "au-muster-ohne";
    }

    void muster()
    {
        QFETCH(bool, mitDiagnose);
        QFETCH(QString, name);
        AuMuster m(mitDiagnose, QStringLiteral("03.03.2025"), QStringLiteral("07.03.2025"),
                   QStringLiteral("03.03.2025"), QStringLiteral("hier KEINE Diagnose"));
        QCOMPARE(m.objectName(), name);
        // A narrow form grows taller as its texts wrap.
        QVERIFY(m.heightForWidth(160) > m.heightForWidth(360));
    }

    void arztSatz()
    {
        AufgabeArztSatz s({{QStringLiteral("Ich brauche "), false},
                           {QStringLiteral("eine Arbeitsunfähigkeitsbescheinigung"), true},
                           {QStringLiteral("."), false}},
                          QStringLiteral("I need a sick note."));
        QCOMPARE(s.objectName(), QStringLiteral("aufgabe-arzt-satz"));
        QCOMPARE(s.satz(), QStringLiteral("Ich brauche eine Arbeitsunfähigkeitsbescheinigung."));
        QCOMPARE(s.locale().language(), QLocale::German);
        AufgabeArztSatz ohne({{QStringLiteral("Ich brauche eine Bescheinigung."), false}}, std::nullopt);
        QVERIFY(s.heightForWidth(340) > ohne.heightForWidth(340));
    }
};

QTEST_MAIN(TestAufgabeZeichnungen)
#include "test_aufgabezeichnungen.moc"
