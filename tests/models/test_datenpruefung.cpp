#include "models/datenpruefung/DatenPruefung.h"

#include <QTest>

using namespace norvana;

namespace {

QString oderNull(const std::optional<QString>& t)
{
    return t ? *t : QStringLiteral("null");
}

QString oderNull(const std::optional<qint64>& n)
{
    return n ? QString::number(*n) : QStringLiteral("null");
}

// One readable line of what a request gives for the row's question.
QString lies(const QString& was, const Json& j)
{
    const std::optional<DatenPruefungAnfrage> a = DatenPruefungAnfrage::ausJson(&j);
    if (!a)
        return QStringLiteral("keine Anfrage");
    const std::optional<DatenPruefungSchritt>& s = a->schritt;
    if (was == QLatin1String("id"))
        return QString::number(a->id);
    if (was == QLatin1String("schritt"))
        return s ? s->id : QStringLiteral("null");
    if (!s)
        return QStringLiteral("kein Schritt");
    if (was == QLatin1String("modus"))
        return s->modus;
    if (was == QLatin1String("kasten"))
        return oderNull(s->kasten());
    if (was == QLatin1String("code.eingabe"))
        return s->code ? (s->code->eingabe ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("null");
    if (was == QLatin1String("optionen")) {
        QStringList o;
        if (s->eingabe)
            for (const DatenPruefungWahl& w : s->eingabe->optionen)
                o << w.wert + (w.haeufig ? QStringLiteral("*") : QString());
        return o.join(QLatin1Char(','));
    }
    if (was == QLatin1String("felder")) {
        QStringList o;
        if (s->eingabe)
            for (const DatenPruefungFeld& f : s->eingabe->felder)
                o << f.name + QLatin1Char(':') + oderNull(f.max) + (f.istPlz ? QStringLiteral("/plz") : QString());
        return o.join(QLatin1Char(','));
    }
    return QStringLiteral("?");
}

} // namespace

class TestDatenPruefung : public QObject
{
    Q_OBJECT

private slots:
    void lesen_data()
    {
        QTest::addColumn<QByteArray>("anfrage");
        QTest::addColumn<QString>("was");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("id 0") << QByteArray(R"({"id":0})") << "id"
                              << "keine Anfrage";
        QTest::newRow("id negative") << QByteArray(R"({"id":-4})") << "id"
                                     << "keine Anfrage";
        QTest::newRow("id no number") << QByteArray(R"({"id":"abc"})") << "id"
                                      << "keine Anfrage";
        QTest::newRow("id as text") << QByteArray(R"({"id":"12"})") << "id"
                                    << "12";
        QTest::newRow("id fractional") << QByteArray(R"({"id":7.9})") << "id"
                                       << "7";
        QTest::newRow("step without id") << QByteArray(R"({"id":1,"schritt":{"frage":"Name?"}})") << "schritt"
                                         << "null";
        QTest::newRow("step with a blank id") << QByteArray(R"({"id":1,"schritt":{"id":"  "}})") << "schritt"
                                              << "null";
        QTest::newRow("step id as number") << QByteArray(R"({"id":1,"schritt":{"id":3}})") << "schritt"
                                           << "3";
        QTest::newRow("modus absent") << QByteArray(R"({"id":1,"schritt":{"id":"a"}})") << "modus"
                                      << "frage";
        QTest::newRow("modus eingabe") << QByteArray(R"({"id":1,"schritt":{"id":"a","modus":"eingabe"}})") << "modus"
                                       << "eingabe";
        QTest::newRow("lines") << QByteArray(
            R"({"id":1,"schritt":{"id":"a","wert":"eins","wert_zeilen":["Hauptstr. 1","",null,"  ","12345 Ort"]}})")
                               << "kasten"
                               << "Hauptstr. 1\n12345 Ort";
        QTest::newRow("no lines: the value")
            << QByteArray(R"({"id":1,"schritt":{"id":"a","wert":"eins","wert_zeilen":[]}})") << "kasten"
            << "eins";
        QTest::newRow("neither") << QByteArray(R"({"id":1,"schritt":{"id":"a","wert_zeilen":"x"}})") << "kasten"
                                 << "null";
        QTest::newRow("code eingabe absent")
            << QByteArray(R"({"id":1,"schritt":{"id":"a","code":{"kanal":"email"}}})") << "code.eingabe"
            << "true";
        QTest::newRow("code eingabe true")
            << QByteArray(R"({"id":1,"schritt":{"id":"a","code":{"kanal":"email","eingabe":true}}})") << "code.eingabe"
            << "true";
        QTest::newRow("code eingabe text false")
            << QByteArray(R"({"id":1,"schritt":{"id":"a","code":{"kanal":"email","eingabe":"false"}}})")
            << "code.eingabe"
            << "true";
        QTest::newRow("code eingabe false")
            << QByteArray(R"({"id":1,"schritt":{"id":"a","code":{"kanal":"email","eingabe":false}}})") << "code.eingabe"
            << "false";
        QTest::newRow("code without kanal")
            << QByteArray(R"({"id":1,"schritt":{"id":"a","code":{"eingabe":false}}})") << "code.eingabe"
            << "null";
        QTest::newRow("options") << QByteArray(
            R"({"id":1,"schritt":{"id":"a","eingabe":{"typ":"wahl","optionen":[{"wert":"de","text":"Deutsch","haeufig":true},)"
            R"({"wert":"fr","text":"Franzoesisch","haeufig":"true"},{"wert":"x"},{"wert":" ","text":"leer"},)"
            R"({"text":"ohne"},"kein Objekt",{"wert":2,"text":"Zwei","haeufig":1}]}}})")
                                 << "optionen"
                                 << "de*,fr,2";
        QTest::newRow("address fields") << QByteArray(
            R"({"id":1,"schritt":{"id":"a","eingabe":{"typ":"adresse","felder":[{"name":"strasse","max":"60"},)"
            R"({"name":"plz","typ":"plz","max":5},{"name":"ort","max":"lang"},{"name":" "},{"etikett":"ohne"}]}}})")
                                        << "felder"
                                        << "strasse:60,plz:5/plz,ort:null";
        QTest::newRow("input without typ")
            << QByteArray(R"({"id":1,"schritt":{"id":"a","eingabe":{"felder":[{"name":"x"}]}}})") << "felder"
            << "";
    }
    void lesen()
    {
        QFETCH(QByteArray, anfrage);
        QFETCH(QString, was);
        QFETCH(QString, ergebnis);
        const std::optional<Json> j = json::parsen(anfrage);
        QVERIFY(j);
        QCOMPARE(lies(was, *j), ergebnis);
    }

    void eineGanzeAnfrage()
    {
        const std::optional<Json> j = json::parsen(R"({"id":3,"richtung":"rtl","begonnen":true,"status":"offen",
            "texte":{"weiter":"Weiter","leer":" ","nichts":null,"zahl":5},
            "schritt":{"id":"email","nr":"2","von":5,"fortschritt":"2 von 5","frage":"Stimmt das?","unter":"  ",
              "wert":"a@b.de","ja":"Ja","nein":null,"zurueck_moeglich":true,
              "eingabe":{"typ":"email","etikett":"E-Mail","wert":null,"max":"80","muster":"name@beispiel.de"},
              "code":{"kanal":"email","ziel":"a@b.de","warten_sekunden":"30","meldung":"Gesendet"}},
            "fertig":{"titel":"Danke","aenderungen":[{"feld":"E-Mail","alt":null,"neu":5},{"alt":"x"}],"schliessen":"Zu"}})");
        QVERIFY(j);
        const std::optional<DatenPruefungAnfrage> a = DatenPruefungAnfrage::ausJson(&*j);
        QVERIFY(a);
        QVERIFY(a->rtl);
        QVERIFY(a->begonnen);
        QCOMPARE(a->text(QStringLiteral("weiter")), std::optional<QString>(QStringLiteral("Weiter")));
        QCOMPARE(a->text(QStringLiteral("zahl")), std::optional<QString>(QStringLiteral("5")));
        QVERIFY(!a->text(QStringLiteral("leer")));
        QVERIFY(!a->text(QStringLiteral("nichts")));
        const DatenPruefungSchritt& s = *a->schritt;
        QCOMPARE(s.nr, 2);
        QCOMPARE(s.von, 5);
        QVERIFY(!s.unter);
        QVERIFY(s.ja && !s.nein);
        QVERIFY(s.zurueckMoeglich);
        QCOMPARE(s.eingabe->wert, QString());
        QCOMPARE(s.eingabe->max, std::optional<qint64>(80));
        QCOMPARE(s.code->wartenSekunden, 30);
        QCOMPARE(s.code->meldung, std::optional<QString>(QStringLiteral("Gesendet")));
        QCOMPARE(a->fertig->aenderungen.size(), 1);
        QCOMPARE(a->fertig->aenderungen[0].alt, QString());
        QCOMPARE(a->fertig->aenderungen[0].neu, QStringLiteral("5"));
        QCOMPARE(a->fertig->schliessen, QStringLiteral("Zu"));
        QVERIFY(!a->fertig->listeTitel);
    }

    void richtungNurAlsText()
    {
        const std::optional<Json> j = json::parsen(R"({"id":3,"richtung":"RTL"})");
        QVERIFY(!DatenPruefungAnfrage::ausJson(&*j)->rtl);
    }
};

QTEST_GUILESS_MAIN(TestDatenPruefung)
#include "test_datenpruefung.moc"
