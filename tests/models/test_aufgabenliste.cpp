#include "JsonObjekt.h"
#include "models/aufgaben/AufgabenListe.h"

#include <QTest>

using namespace norvana;
using test::objekt;

namespace {

QString ids(const QList<MitgliedAufgabe>& aufgaben)
{
    QStringList s;
    for (const MitgliedAufgabe& a : aufgaben)
        s << QString::number(a.id);
    return s.join(QLatin1Char(','));
}

// "open ids|done ids|counter", or "-" for none.
QString form(const std::optional<AufgabenListe>& l)
{
    if (!l)
        return QStringLiteral("-");
    return ids(l->offen) + QLatin1Char('|') + ids(l->erledigt) + QLatin1Char('|') + QString::number(l->zaehler);
}

AufgabenListe liste(std::initializer_list<const char*> offen)
{
    AufgabenListe l;
    for (const char* o : offen)
        l.offen.append(*MitgliedAufgabe::ausJson(objekt(o)));
    return l;
}

enum Endpunkt { aufgaben, ergo, rad, hm };

} // namespace

class TestAufgabenListe : public QObject
{
    Q_OBJECT

private slots:
    void lesen_data()
    {
        QTest::addColumn<int>("endpunkt");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("erwartet");
        auto zeile = [](const char* name, Endpunkt e, const char* a, const char* erwartet) {
            QTest::newRow(name) << int(e) << QByteArray(a) << QString::fromLatin1(erwartet);
        };
        zeile("tasks", aufgaben,
              R"({"success":true,"offen":[{"id":1},{"id":2,"status":"erledigt"},{"typ":"au_frage"},"x",)"
              R"({"id":3,"typ":"au_frage","status":"spaeter"}],"erledigt":[{"id":4,"status":"erledigt"},{"id":5}],)"
              R"("zaehler":"7"})",
              "1,3|4,5|7");
        zeile("tasks: counter from the open list", aufgaben,
              R"({"success":true,"offen":[{"id":1},{"id":2}],"erledigt":"keine"})", "1,2||2");
        zeile("tasks: no success", aufgaben, R"({"offen":[{"id":1}]})", "-");
        zeile("tasks: success as a text", aufgaben, R"({"success":"true","offen":[]})", "-");
        zeile("tasks: no open list", aufgaben, R"({"success":true})", "||0");

        zeile("ergo without success is read", ergo, R"({"offen":[{"id":1}]})", "1||1");
        zeile("ergo failed", ergo, R"({"success":false,"offen":[{"id":1}]})", "-");
        zeile("ergo without an open list", ergo, R"({"success":true,"erledigt":[{"id":1}]})", "-");
        zeile("ergo: counter 0 with two open questions", ergo,
              R"({"success":true,"offen":[{"id":1,"schritt":"f2"},{"id":2,"schritt":"suche"},)"
              R"({"id":3,"schritt":"f3a"}],"erledigt":[],"zaehler":0})",
              "1,2,3||2");
        zeile("ergo: the server's larger counter", ergo, R"({"success":true,"offen":[{"id":1}],"zaehler":5})",
              "1||5");
        zeile("ergo: done with consent open is listed once", ergo,
              R"({"success":true,"offen":[{"id":1,"status":"in_arbeit","schritt":"suche"}],)"
              R"("erledigt":[{"id":1,"status":"erledigt","schritt":"v"},{"id":2,"status":"erledigt","schritt":"v"},)"
              R"({"id":2,"status":"erledigt","schritt":"v"},{"id":3,"status":"erledigt","schritt":"f2"}]})",
              "1,2|3|1");
        zeile("ergo: consent open in the open list though done", ergo,
              R"({"success":true,"offen":[{"id":1,"status":"erledigt","schritt":"v"},{"id":2,"status":"erledigt"}]})",
              "1||1");
        zeile("ergo: other kinds are dropped", ergo,
              R"({"success":true,"offen":[{"id":1,"typ":"hm_folge"},{"id":2,"typ":null}]})", "2||1");

        zeile("radiology: counter 0 stays", rad,
              R"({"success":true,"offen":[{"id":1},{"id":2}],"erledigt":[],"zaehler":0})", "1,2||0");
        zeile("radiology: counted when the server gives none", rad,
              R"({"success":true,"offen":[{"id":1},{"id":2,"status":"in_arbeit","schritt":"warten"},)"
              R"({"id":3,"status":"abgelehnt"}],"erledigt":[{"id":4,"status":"erledigt","schritt":"fu"},)"
              R"({"id":5,"status":"erledigt","schritt":"f1","ue":{"zustand":"nein"}}]})",
              "1,2,4|5|2");
        zeile("radiology failed", rad, R"({"success":false,"offen":[]})", "-");

        zeile("remedy", hm,
              R"({"success":true,"offen":[{"id":1,"status":"wartet"},{"id":2,"status":"erledigt"}],)"
              R"("erledigt":[{"id":3,"status":"rezept_da"},{"id":4,"status":"abgelehnt"}]})",
              "1,3|2,4|1");
        zeile("remedy: the server's counter", hm, R"({"offen":[{"id":1,"status":"wartet"}],"zaehler":"0"})", "1||0");
        zeile("remedy: open not a list", hm, R"({"success":true,"offen":{"id":1}})", "-");
    }
    void lesen()
    {
        QFETCH(int, endpunkt);
        QFETCH(QByteArray, antwort);
        QFETCH(QString, erwartet);
        using Leser = std::optional<AufgabenListe> (*)(const Json&);
        const Leser leser[] = {&AufgabenListe::ausAntwort, &AufgabenListe::ausErgoAntwort,
                               &AufgabenListe::ausRadAntwort, &AufgabenListe::ausHmAntwort};
        QCOMPARE(form(leser[endpunkt](objekt(antwort))), erwartet);
    }

    void plus()
    {
        AufgabenListe a = liste({R"({"id":1})"});
        a.erledigt = liste({R"({"id":2})"}).offen;
        a.zaehler = 3;
        AufgabenListe b = liste({R"({"id":5})", R"({"id":6})"});
        b.zaehler = 4;
        QCOMPARE(form(a.plus(b)), QStringLiteral("1,5,6|2|7"));
        QCOMPARE(form(AufgabenListe().plus(AufgabenListe())), QStringLiteral("||0"));
    }

    void vorn_data()
    {
        QTest::addColumn<AufgabenListe>("liste");
        QTest::addColumn<qint64>("vorn");
        QTest::newRow("waiting exemption, sick note at start")
            << liste({R"({"id":1,"typ":"befreiung_antrag","status":"wartet_vorstand"})", R"({"id":2})"}) << qint64(2);
        QTest::newRow("ergo without a question, sick note in progress")
            << liste({R"({"id":1,"typ":"ergo_praxis","schritt":"suche"})",
                      R"({"id":2,"status":"in_arbeit","schritt":"p2_au"})"})
            << qint64(2);
        QTest::newRow("only ergo without a question")
            << liste({R"({"id":1,"typ":"ergo_praxis","schritt":"suche"})"}) << qint64(1);
        QTest::newRow("the first that qualifies") << liste({R"({"id":2,"status":"in_arbeit","schritt":"p2_au"})",
                                                       R"({"id":1,"typ":"ergo_praxis","schritt":"f2"})"})
                                             << qint64(2);
        QTest::newRow("radiology without question is passed over")
            << liste({R"({"id":1,"typ":"radiologie_termin","status":"in_arbeit","schritt":"warten"})",
                      R"({"id":2,"typ":"hm_folge","status":"wartet","schritt":"x"})",
                      R"({"id":3,"typ":"au_frage"})"})
            << qint64(3);
        QTest::newRow("empty") << AufgabenListe() << qint64(-1);
    }
    void vorn()
    {
        QFETCH(AufgabenListe, liste);
        QFETCH(qint64, vorn);
        const auto a = liste.vorn();
        QCOMPARE(a ? a->id : -1, vorn);
    }

    void aktuell()
    {
        AufgabenListe l = liste({R"({"id":1,"typ":"ergo_praxis","schritt":"suche"})",
                                 R"({"id":2,"typ":"ergo_praxis","schritt":"f2"})",
                                 R"({"id":3,"typ":"radiologie_termin","status":"in_arbeit","schritt":"warten"})"});
        l.erledigt = liste({R"({"id":4,"typ":"hm_folge","status":"erledigt"})",
                            R"({"id":5,"typ":"radiologie_termin","status":"erledigt"})"})
                         .offen;
        QCOMPARE(l.ergoAktuell()->id, qint64(2));
        QCOMPARE(l.radAktuell()->id, qint64(3));
        QCOMPARE(l.hmAktuell()->id, qint64(4));
        QVERIFY(!AufgabenListe().ergoAktuell());
    }
};

QTEST_GUILESS_MAIN(TestAufgabenListe)
#include "test_aufgabenliste.moc"
