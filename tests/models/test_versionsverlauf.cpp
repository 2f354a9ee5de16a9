#include "models/Versionsverlauf.h"
#include "utils/Fehler.h"

#include <QTest>

using namespace norvana;

namespace {

// "version/build/date/title/category:item+item;..." for one version.
QString kurz(const Version& v)
{
    QStringList gruppen;
    for (const Version::Gruppe& g : v.changes)
        gruppen << g.kategorie + ':' + g.punkte.join('+');
    return QStringList{v.version, QString::number(v.buildNumber), v.releaseDate, v.title, gruppen.join(';')}.join('/');
}

} // namespace

class TestVersionsverlauf : public QObject
{
    Q_OBJECT
private slots:
    void version_data()
    {
        QTest::addColumn<QByteArray>("eintrag");
        QTest::addColumn<QString>("felder"); // empty for a refusal
        QTest::newRow("full")
            << QByteArray(R"({"version":"1.5.0","build_number":10500,"release_date":"2025-03-05","title":"T",)"
                          R"("changes":[{"category":"Features","items":["a","b"]},{"category":"Bug Fixes","items":[]}]})")
            << "1.5.0/10500/2025-03-05/T/Features:a+b;Bug Fixes:";
        QTest::newRow("no changes")
            << QByteArray(R"({"version":"1","build_number":1,"release_date":"d","title":"t","changes":[]})")
            << "1/1/d/t/";
        QTest::newRow("build as text")
            << QByteArray(R"({"version":"1","build_number":"1","release_date":"d","title":"t","changes":[]})") << "";
        QTest::newRow("version a number")
            << QByteArray(R"({"version":1,"build_number":1,"release_date":"d","title":"t","changes":[]})") << "";
        QTest::newRow("title missing") << QByteArray(R"({"version":"1","build_number":1,"release_date":"d","changes":[]})")
                                       << "";
        QTest::newRow("changes no list")
            << QByteArray(R"({"version":"1","build_number":1,"release_date":"d","title":"t","changes":{}})") << "";
        QTest::newRow("group without category")
            << QByteArray(R"({"version":"1","build_number":1,"release_date":"d","title":"t","changes":[{"items":[]}]})")
            << "";
        QTest::newRow("item a number")
            << QByteArray(R"({"version":"1","build_number":1,"release_date":"d","title":"t",)"
                          R"("changes":[{"category":"x","items":["a",2]}]})")
            << "";
        QTest::newRow("no object") << QByteArray(R"(["1.0"])") << "";
    }

    void version()
    {
        QFETCH(QByteArray, eintrag);
        QFETCH(QString, felder);
        const std::optional<Version> v = Version::ausJson(*json::parsen(eintrag));
        QCOMPARE(v.has_value(), !felder.isEmpty());
        if (v)
            QCOMPARE(kurz(*v), felder);
    }

    void verlauf_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        // "versions|newest read|stand|fehler" ("-" for none), the versions by number;
        // "!" and the reason for a refusal.
        QTest::addColumn<QString>("felder");
        const QByteArray gut = R"({"version":"2","build_number":2,"release_date":"d","title":"t","changes":[]})";
        const QByteArray kaputt = R"({"version":"1","build_number":"1","release_date":"d","title":"t","changes":[]})";
        QTest::newRow("list and date") << QByteArray(R"({"versions":[)" + gut + R"(],"last_updated":"2025-03-06"})")
                                       << "2|ja|2025-03-06|-";
        QTest::newRow("broken entry left out") << QByteArray(R"({"versions":[)" + gut + "," + kaputt + "]}")
                                               << "2|ja|-|-";
        QTest::newRow("first entry broken") << QByteArray(R"({"versions":[)" + kaputt + "," + gut + "]}")
                                            << "2|nein|-|-";
        QTest::newRow("empty list, date null") << QByteArray(R"({"versions":[],"last_updated":null})")
                                               << "|nein|-|-";
        QTest::newRow("no list, server's error") << QByteArray(R"({"success":false,"error":"503"})") << "-|nein|-|503";
        QTest::newRow("no list, no error") << QByteArray(R"({"success":false})") << "-|nein|-|-";
        QTest::newRow("error no text") << QByteArray(R"({"error":5})") << "-|nein|-|-";
        QTest::newRow("no object") << QByteArray("null") << "-|nein|-|-";
        QTest::newRow("versions no list") << QByteArray(R"({"versions":"keine"})")
                                          << "!\"versions\" is not a list";
        QTest::newRow("last_updated no text") << QByteArray(R"({"versions":[],"last_updated":5})")
                                              << "!\"last_updated\" is not a text";
    }

    void verlauf()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, felder);
        const Json j = *json::parsen(antwort);
        QCOMPARE(Versionsverlauf::ausJson(j).has_value(), !felder.startsWith('!'));
        QString text;
        try {
            const Versionsverlauf v = Versionsverlauf::lesen(j);
            QString liste = QStringLiteral("-");
            if (v.versionen) {
                QStringList nummern;
                for (const Version& version : *v.versionen)
                    nummern << version.version;
                liste = nummern.join(',');
            }
            text = QStringList{liste, v.neuesteGelesen ? "ja" : "nein", v.stand.value_or("-"), v.fehler.value_or("-")}
                       .join('|');
        } catch (const Fehler& f) {
            text = '!' + f.text();
        }
        QCOMPARE(text, felder);
    }
};

QTEST_MAIN(TestVersionsverlauf)
#include "test_versionsverlauf.moc"
