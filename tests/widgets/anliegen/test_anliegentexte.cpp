#include "l10n/AppLocalizations.h"
#include "widgets/anliegen/AnliegenTexte.h"

#include <QTest>

using namespace norvana;

namespace {
AnliegenSchritt schritt(qint64 nr, const QString& schluessel, bool erreicht = false)
{
    AnliegenSchritt s;
    s.nr = nr;
    s.schluessel = schluessel;
    s.titel = QStringLiteral("Vom Server");
    s.erreicht = erreicht;
    return s;
}
} // namespace

class TestAnliegenTexte : public QObject
{
    Q_OBJECT

    const AppLocalizations& t() { return AppLocalizations::get(); }

private slots:
    void initTestCase()
    {
        qputenv("TZ", "Europe/Berlin");
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
    void cleanupTestCase() { AppLocalizations::setCurrent(nullptr); }

    void halbeStunden_data()
    {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("erste");
        QTest::addColumn<QString>("letzte");
        QTest::newRow("14-17") << "14:00" << "17:00" << 7 << "14:00" << "17:00";
        QTest::newRow("end off a step") << "14:00" << "17:15" << 7 << "14:00" << "17:00";
        QTest::newRow("end before start") << "17:00" << "14:00" << 1 << "17:00" << "17:00";
        QTest::newRow("equal") << "09:00" << "09:00" << 1 << "09:00" << "09:00";
        QTest::newRow("alone 7-20") << "07:00" << "20:00" << 27 << "07:00" << "20:00";
        QTest::newRow("odd start") << "09:15" << "10:30" << 3 << "09:15" << "10:15";
        QTest::newRow("no colon is 0") << "x" << "01:00" << 3 << "00:00" << "01:00";
    }
    void halbeStunden()
    {
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(int, anzahl);
        QFETCH(QString, erste);
        QFETCH(QString, letzte);
        const QStringList s = anliegenHalbeStunden(von, bis);
        QCOMPARE(s.size(), anzahl);
        QCOMPARE(s.first(), erste);
        QCOMPARE(s.last(), letzte);
    }

    void schrittTitel_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("titel");
        QTest::newRow("zugewiesen") << "zugewiesen" << "Jemand vom Vorstand ist zuständig";
        QTest::newRow("termin_steht") << "termin_steht" << "Der Termin steht";
        QTest::newRow("other key") << "eigener_schritt" << "Vom Server";
    }
    void schrittTitel()
    {
        QFETCH(QString, schluessel);
        QFETCH(QString, titel);
        QCOMPARE(anliegenSchrittTitel(t(), schritt(1, schluessel)), titel);
    }

    void ketteSatz()
    {
        AnliegenKette k;
        QCOMPARE(anliegenKetteSatz(t(), k), QString());
        k.schritte = {schritt(1, "gesehen", true), schritt(2, "warte_stelle"), schritt(3, "termin_steht")};
        k.jetzt = 2;
        QCOMPARE(anliegenKetteSatz(t(), k), QString("Schritt 2 von 3: Wir warten auf die Stelle"));
        k.jetzt = 0;
        QCOMPARE(anliegenKetteSatz(t(), k), QString("Alles erledigt"));
    }

    void amZugSatz()
    {
        QCOMPARE(anliegenAmZugSatz(t(), AnliegenWer::mitglied), QString("Sie sind dran"));
        QCOMPARE(anliegenAmZugSatz(t(), AnliegenWer::stelle), QString("Die Stelle ist dran"));
        QCOMPARE(anliegenAmZugSatz(t(), AnliegenWer::unbekannt), QString());
    }

    void schrittZeit()
    {
        AnliegenSchritt s = schritt(1, "gesehen");
        QCOMPARE(anliegenSchrittZeit(t(), s), QString("noch offen"));
        s.erreicht = true;
        QCOMPARE(anliegenSchrittZeit(t(), s), QString("erledigt · ohne Uhrzeit"));
        s.erreichtAm = QDateTime(QDate(2026, 3, 4), QTime(9, 5));
        QCOMPARE(anliegenSchrittZeit(t(), s), QString("04.03.2026, 09:05"));
    }

    void zeitpunktInOrtszeit()
    {
        // A time read with a zone is held in UTC; the member reads the clock of home.
        QCOMPARE(anliegenZeitpunkt(QDateTime(QDate(2026, 1, 10), QTime(8, 30), Qt::UTC)),
                 QString("10.01.2026, 09:30"));
        QCOMPARE(anliegenZeitpunkt(QDateTime(QDate(2026, 1, 10), QTime(8, 30))), QString("10.01.2026, 08:30"));
    }

    void wunsch()
    {
        AnliegenWunsch w;
        w.begleitung = AnliegenBegleitung::mitUns;
        w.uebersetzung = true;
        w.begleiter = true;
        QCOMPARE(anliegenWunschSatz(t(), w), QString("Bitte kommen Sie mit · Übersetzung, Mich begleiten"));
        w.begleiter = false;
        QCOMPARE(anliegenWunschSatz(t(), w), QString("Bitte kommen Sie mit · Übersetzung"));
        w = {};
        QCOMPARE(anliegenWunschSatz(t(), w), QString("Ich gehe allein"));
        w.zeitArt = AnliegenZeitArt::fenster;
        w.zeitVon = "09:00";
        w.zeitBis = "11:30";
        QCOMPARE(anliegenWunschZeit(t(), w), QString("09:00 – 11:30"));
        w.zeitBis.clear();
        QCOMPARE(anliegenWunschZeit(t(), w), QString("Ich wähle die Uhrzeit"));
        w.zeitArt = AnliegenZeitArt::vormittag;
        QCOMPARE(anliegenWunschZeit(t(), w), QString("Vormittags, bis 12 Uhr"));
    }
};

QTEST_GUILESS_MAIN(TestAnliegenTexte)
#include "test_anliegentexte.moc"
