#include "l10n/AppLocalizations.h"
#include "models/wizard/StaatsangehoerigkeitEintrag.h"
#include "utils/wizard/EuEeaCitizenship.h"
#include "utils/Json.h"
#include "services/wizard/StaatsangehoerigkeitOptionen.h"

#include <QSet>
#include <QTest>

using namespace norvana;

namespace {

// "name:continent" texts, "|" between entries.
QList<StaatsangehoerigkeitEintrag> liste(const QString& text)
{
    QList<StaatsangehoerigkeitEintrag> l;
    for (const QString& teil : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const qsizetype i = teil.indexOf(QLatin1Char(':'));
        l.append({teil.left(i), teil.mid(i + 1)});
    }
    return l;
}

// "continent=a,b;continent=c".
QString gruppenText(const QList<StaatsangehoerigkeitGruppe>& gruppen)
{
    QStringList teile;
    for (const StaatsangehoerigkeitGruppe& g : gruppen)
        teile << g.kontinent + QLatin1Char('=') + g.namen.join(QLatin1Char(','));
    return teile.join(QLatin1Char(';'));
}

} // namespace

class TestStaatsangehoerigkeit : public QObject
{
    Q_OBJECT

private slots:
    void gruppieren_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("gruppen");
        QTest::newRow("continent order, then others by character code")
            << "a:Sonstige|b:Zentral|c:Amerika|d:Australien/Ozeanien|e:Afrika|f:Asien|g:Europa|h:Arktis"
            << "Europa=g;Asien=f;Afrika=e;Amerika=c;Australien/Ozeanien=d;Sonstige=a;Arktis=h;Zentral=b";
        QTest::newRow("empty continent is Sonstige, trimmed") << "x: |y:|z: Europa "
                                                              << "Europa=z;Sonstige=x,y";
        QTest::newRow("first continent of a name wins, empty names skipped")
            << "serbisch:Europa| :Asien|serbisch:Asien|:Afrika"
            << "Europa=serbisch";
        QTest::newRow("preferred first in sort-form order")
            << "albanisch:Europa|ukrainisch:Europa|österreichisch:Europa|russisch:Europa|deutsch:Europa|"
               "rumänisch:Europa|polnisch:Europa|belgisch:Europa"
            << "Europa=deutsch,polnisch,rumänisch,russisch,ukrainisch,albanisch,belgisch,österreichisch";
        QTest::newRow("preferred compared exactly") << "Deutsch:Europa|bulgarisch:Europa|deutsch:Europa"
                                                    << "Europa=deutsch,bulgarisch,Deutsch";
        QTest::newRow("umlaut sorts as its vowel, ß as ss") << "ozz:Asien|öa:Asien|oz:Asien|sst:Asien|ßs:Asien"
                                                            << "Asien=öa,oz,ozz,ßs,sst";
        QTest::newRow("empty list") << ""
                                    << "";
    }
    void gruppieren()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, gruppen);
        QCOMPARE(gruppenText(gruppiereStaatsangehoerigkeiten(liste(eingabe))), gruppen);
    }

    void normalisieren_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("Rumanisch with a trailing blank") << "Rumanisch "
                                                         << "rumänisch";
        QTest::newRow("upper case") << "DEUTSCH"
                                    << "deutsch";
        QTest::newRow("ss for ß") << "Grosslandisch"
                                  << "großländisch";
        QTest::newRow("not in the list stays trimmed") << "  britisch "
                                                       << "britisch";
        QTest::newRow("blank") << "   "
                               << "";
    }
    void normalisieren()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, ergebnis);
        const auto l = liste(QStringLiteral(" :Europa|deutsch:Europa|rumänisch:Europa|großländisch:Asien"));
        QCOMPARE(staatsangehoerigkeitNormalisieren(eingabe, l), ergebnis);
    }

    void bucket_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<int>("bucket");
        const auto b = [](CitizenshipBucket x) { return int(x); };
        QTest::newRow("Schweizerisch") << "Schweizerisch" << b(CitizenshipBucket::euEea);
        QTest::newRow(" Deutsch ") << " Deutsch " << b(CitizenshipBucket::german);
        QTest::newRow("german") << "german" << b(CitizenshipBucket::german);
        QTest::newRow("britisch") << "britisch" << b(CitizenshipBucket::thirdCountry);
        QTest::newRow("white space") << " \t " << b(CitizenshipBucket::none);
        QTest::newRow("Österreichisch") << "Österreichisch" << b(CitizenshipBucket::euEea);
        QTest::newRow("english adjective") << "icelandic" << b(CitizenshipBucket::euEea);
        QTest::newRow("several") << "deutsch, polnisch" << b(CitizenshipBucket::thirdCountry);
    }
    void bucket()
    {
        QFETCH(QString, eingabe);
        QFETCH(int, bucket);
        QCOMPARE(int(citizenshipBucket(eingabe)), bucket);
    }

    void adjektive()
    {
        const QStringList& a = euEeaAdjektive();
        QCOMPARE(a.size(), 65);
        QCOMPARE(QSet<QString>(a.cbegin(), a.cend()).size(), 65);
        QVERIFY(!a.contains(QStringLiteral("deutsch")) && !a.contains(QStringLiteral("german")));
        for (const QString& s : a)
            QCOMPARE(s, s.toLower());
    }

    // The residence key after a change, and the key sent, by bucket.
    void aufenthalt_data()
    {
        QTest::addColumn<int>("bucket");
        QTest::addColumn<QString>("vorher"); // "-": none
        QTest::addColumn<QString>("nachher");
        QTest::addColumn<QString>("gesendet");
        const auto b = [](CitizenshipBucket x) { return int(x); };
        QTest::newRow("german from duldung") << b(CitizenshipBucket::german) << "duldung"
                                             << "deutsch"
                                             << "deutsch";
        QTest::newRow("german keeps dual") << b(CitizenshipBucket::german) << "doppelt_de"
                                           << "doppelt_de"
                                           << "doppelt_de";
        QTest::newRow("german from none") << b(CitizenshipBucket::german) << "-"
                                          << "deutsch"
                                          << "deutsch";
        QTest::newRow("eu from deutsch") << b(CitizenshipBucket::euEea) << "deutsch"
                                         << "eu_eea_freizuegigkeit"
                                         << "eu_eea_freizuegigkeit";
        QTest::newRow("third from deutsch") << b(CitizenshipBucket::thirdCountry) << "deutsch"
                                            << "-"
                                            << "";
        QTest::newRow("third from dual") << b(CitizenshipBucket::thirdCountry) << "doppelt_de"
                                         << "-"
                                         << "";
        QTest::newRow("third from eu") << b(CitizenshipBucket::thirdCountry) << "eu_eea_freizuegigkeit"
                                       << "-"
                                       << "";
        QTest::newRow("third keeps duldung") << b(CitizenshipBucket::thirdCountry) << "duldung"
                                             << "duldung"
                                             << "duldung";
        QTest::newRow("none changes nothing") << b(CitizenshipBucket::none) << "duldung"
                                              << "duldung"
                                              << "";
    }
    void aufenthalt()
    {
        QFETCH(int, bucket);
        QFETCH(QString, vorher);
        QFETCH(QString, nachher);
        QFETCH(QString, gesendet);
        const auto opt = [](const QString& s) { return s == QLatin1String("-") ? std::nullopt : std::optional(s); };
        const auto k = CitizenshipBucket(bucket);
        QCOMPARE(aufenthaltNachWechsel(k, opt(vorher)), opt(nachher));
        QCOMPARE(aufenthaltZumSenden(k, opt(nachher)), gesendet);
    }

    void eintragLesen_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("bezeichnung");
        QTest::addColumn<QString>("kontinent");
        QTest::newRow("texts trimmed") << QByteArray(R"({"bezeichnung":" deutsch ","kontinent":"Europa "})")
                                       << "deutsch"
                                       << "Europa";
        QTest::newRow("missing and null") << QByteArray(R"({"kontinent":null})") << ""
                                          << "";
        QTest::newRow("number and bool by their text") << QByteArray(R"({"bezeichnung":12,"kontinent":true})") << "12"
                                                       << "true";
    }
    void eintragLesen()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, bezeichnung);
        QFETCH(QString, kontinent);
        const StaatsangehoerigkeitEintrag e = StaatsangehoerigkeitEintrag::ausJson(*json::parsen(json));
        QCOMPARE(e.bezeichnung, bezeichnung);
        QCOMPARE(e.kontinent, kontinent);
    }
};

QTEST_GUILESS_MAIN(TestStaatsangehoerigkeit)
#include "test_staatsangehoerigkeit.moc"
