#include "JsonObjekt.h"
#include "models/aufgaben/KatalogFirma.h"
#include "models/aufgaben/PortoHeute.h"
#include "models/aufgaben/PostFiliale.h"

#include <QTest>

using namespace norvana;
using test::objekt;

// The small records of the task endpoint's replies.
class TestAufgabeAntworten : public QObject
{
    Q_OBJECT

private slots:
    void porto_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("preise");
        QTest::newRow("both prices") << QByteArray(R"({"success":true,"porto":{"standardbrief_cent":95,)"
                                                   R"("einschreiben_cent":330,"einwurf_einschreiben_cent":265}})")
                                     << "95/330";
        QTest::newRow("only the drop-in registered letter")
            << QByteArray(R"({"success":true,"porto":{"standardbrief_cent":95,"einwurf_einschreiben_cent":265}})")
            << "95/265";
        QTest::newRow("registered price unreadable, drop-in taken")
            << QByteArray(R"({"success":true,"porto":{"standardbrief_cent":"95","einschreiben_cent":"teuer",)"
                          R"("einwurf_einschreiben_cent":264.6}})")
            << "95/265";
        QTest::newRow("prices beside success")
            << QByteArray(R"({"success":true,"standardbrief_cent":95,"einschreiben_cent":265})") << "95/265";
        QTest::newRow("porto not a map: the reply itself")
            << QByteArray(R"({"success":true,"porto":"95","standardbrief_cent":85,"einschreiben_cent":250})")
            << "85/250";
        QTest::newRow("no registered price") << QByteArray(R"({"success":true,"porto":{"standardbrief_cent":95}})")
                                             << "-";
        QTest::newRow("no standard price") << QByteArray(R"({"success":true,"porto":{"einschreiben_cent":265}})")
                                           << "-";
        QTest::newRow("failed") << QByteArray(R"({"success":false,"porto":{"standardbrief_cent":95,)"
                                              R"("einschreiben_cent":265}})")
                                << "-";
        QTest::newRow("success as a text") << QByteArray(R"({"success":"true","porto":{"standardbrief_cent":95,)"
                                                         R"("einschreiben_cent":265}})")
                                           << "-";
        QTest::newRow("a list") << QByteArray("[95,265]") << "-";
    }
    void porto()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, preise);
        const auto p = PortoHeute::ausJson(objekt(antwort));
        QCOMPARE(p ? QStringLiteral("%1/%2").arg(p->standardbriefCent).arg(p->einschreibenCent) : QStringLiteral("-"),
                 preise);
    }

    void filialen_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        // "id name: address @ position" per branch, joined by "; ".
        QTest::addColumn<QString>("filialen");
        QTest::newRow("dropped: letterless parcel station, no name, no id, no map")
            << QByteArray(R"({"success":true,"filialen":[)"
                          R"({"id":1,"name":"Postfiliale Marienplatz","strasse":"Rosenstr. 1","plz":"80331",)"
                          R"("ort":"München","oeffnungszeiten":"Mo–Fr 9–18","lat":48.137,"lon":11.575},)"
                          R"({"id":2,"name":"Packstation 101","art":"packstation_nein"},)"
                          R"({"id":3,"strasse":"Ohne Name 3"},{"name":"Ohne Nummer"},"Filiale",)"
                          R"({"id":"4","name":"Packstation 202","art":"packstation"},)"
                          R"({"id":5.2,"name":" Partnerfiliale ","ort":"Freising"}]})")
            << "1 Postfiliale Marienplatz: Rosenstr. 1, 80331 München @ 48.137,11.575; "
               "4 Packstation 202:  @ -; 5 Partnerfiliale: Freising @ -";
        QTest::newRow("street only") << QByteArray(R"({"success":true,"filialen":[{"id":1,"name":"A","strasse":"S 1"}]})")
                                     << "1 A: S 1 @ -";
        QTest::newRow("postcode only") << QByteArray(R"({"success":true,"filialen":[{"id":1,"name":"A","plz":"85354"}]})")
                                       << "1 A: 85354 @ -";
        QTest::newRow("failed") << QByteArray(R"({"success":false,"filialen":[{"id":1,"name":"A"}]})") << "";
        QTest::newRow("not a list") << QByteArray(R"({"success":true,"filialen":{"id":1,"name":"A"}})") << "";
    }
    void filialen()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, filialen);
        QStringList s;
        for (const PostFiliale& f : PostFiliale::ausAntwort(objekt(antwort)))
            s << QStringLiteral("%1 %2: %3 @ %4")
                     .arg(f.id)
                     .arg(f.name, f.anschrift(),
                          f.position ? QStringLiteral("%1,%2").arg(f.position->lat).arg(f.position->lon)
                                     : QStringLiteral("-"));
        QCOMPARE(s.join(QStringLiteral("; ")), filialen);
    }

    void filialeOeffnungszeiten()
    {
        const auto f = PostFiliale::ausJson(objekt(R"({"id":1,"name":"A","oeffnungszeiten":" Mo–Sa 8–20 "})"));
        QCOMPARE(f->oeffnungszeiten, std::optional<QString>(QStringLiteral("Mo–Sa 8–20")));
        QVERIFY(!PostFiliale::ausJson(objekt(R"({"id":1,"name":"   "})")));
    }

    void firmen_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("firmen");
        QTest::newRow("ids of every form")
            << QByteArray(R"({"success":true,"firmen":[{"id":1,"name":"Bäckerei Huber","ort":"München"},)"
                          R"({"id":"  2 ","name":"Metzgerei Lang"},{"id":2.6,"name":"Gärtnerei Roth","ort":" "},)"
                          R"({"id":"x","name":"Ohne Nummer"},{"id":4,"name":"   "},{"id":5},[6,"Liste"],)"
                          R"({"id":true,"name":"Wahr"}]})")
            << "1 Bäckerei Huber (München); 2 Metzgerei Lang (-); 3 Gärtnerei Roth (-)";
        QTest::newRow("failed") << QByteArray(R"({"success":false,"firmen":[{"id":1,"name":"A"}]})") << "";
        QTest::newRow("no list") << QByteArray(R"({"success":true})") << "";
    }
    void firmen()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, firmen);
        QStringList s;
        for (const KatalogFirma& f : KatalogFirma::ausAntwort(objekt(antwort)))
            s << QStringLiteral("%1 %2 (%3)").arg(f.id).arg(f.name, f.ort.value_or(QStringLiteral("-")));
        QCOMPARE(s.join(QStringLiteral("; ")), firmen);
    }
};

QTEST_GUILESS_MAIN(TestAufgabeAntworten)
#include "test_aufgabeantworten.moc"
