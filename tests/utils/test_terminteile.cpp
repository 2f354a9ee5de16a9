#include "FakeUhr.h"
#include "l10n/AppLocalizations.h"
#include "models/termine/Termin.h"
#include "models/termine/TerminErinnerung.h"
#include "services/termine/TerminTeile.h"

#include <QTest>
#include <QTimeZone>

using namespace norvana;

namespace {

const QDateTime kJetzt(QDate(2026, 3, 2), QTime(10, 0));

Termin terminUm(const QDateTime& beginn, qint64 dauer = 60)
{
    Termin t;
    t.id = 1;
    t.terminDate = beginn;
    t.durationMinutes = dauer;
    return t;
}

} // namespace

class TestTerminTeile : public QObject
{
    Q_OBJECT
    const AppLocalizations* t = nullptr;

private slots:
    void initTestCase()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        t = &AppLocalizations::get();
    }

    void jetztKommtVonDerHausuhr()
    {
        test::FakeUhr uhr(QDateTime(QDate(2030, 1, 5), QTime(7, 45)));
        QCOMPARE(terminJetzt(), QDateTime(QDate(2030, 1, 5), QTime(7, 45)));
        uhr.vorspulen(60000);
        uhr.setzeZeit(QDateTime(QDate(2030, 1, 5), QTime(7, 46)));
        QCOMPARE(terminUhr(), QDateTime(QDate(2030, 1, 5), QTime(7, 46)));
    }

    void minuten_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<qint64>("minuten");
        QTest::newRow("0 s") << qint64(0) << qint64(0);
        QTest::newRow("59 s") << qint64(59000) << qint64(1);
        QTest::newRow("60 s") << qint64(60000) << qint64(1);
        QTest::newRow("61 s") << qint64(61000) << qint64(2);
        QTest::newRow("60,9 s") << qint64(60900) << qint64(1);
        QTest::newRow("-30 s") << qint64(-30000) << qint64(0);
        QTest::newRow("-118 s") << qint64(-118000) << qint64(0);
        QTest::newRow("-119 s") << qint64(-119000) << qint64(-1);
    }
    void minuten()
    {
        QFETCH(qint64, ms);
        QFETCH(qint64, minuten);
        QCOMPARE(minutenBis(kJetzt, kJetzt.addMSecs(ms)), minuten);
    }

    void tage_data()
    {
        const QTimeZone berlin("Europe/Berlin");
        QTest::addColumn<QDateTime>("von");
        QTest::addColumn<QDateTime>("bis");
        QTest::addColumn<qint64>("tage");
        QTest::newRow("Sommerzeit beginnt") << QDateTime(QDate(2026, 3, 28), QTime(12, 0), berlin)
                                            << QDateTime(QDate(2026, 3, 29), QTime(12, 0), berlin) << qint64(1);
        QTest::newRow("Sommerzeit endet") << QDateTime(QDate(2026, 10, 24), QTime(23, 30), berlin)
                                          << QDateTime(QDate(2026, 10, 25), QTime(0, 30), berlin) << qint64(1);
        QTest::newRow("23:59 bis 00:01") << QDateTime(QDate(2026, 3, 2), QTime(23, 59))
                                         << QDateTime(QDate(2026, 3, 3), QTime(0, 1)) << qint64(1);
        QTest::newRow("gleicher Tag") << QDateTime(QDate(2026, 3, 2), QTime(0, 0))
                                      << QDateTime(QDate(2026, 3, 2), QTime(23, 59)) << qint64(0);
        QTest::newRow("gestern") << kJetzt << QDateTime(QDate(2026, 3, 1), QTime(23, 0)) << qint64(-1);
    }
    void tage()
    {
        QFETCH(QDateTime, von);
        QFETCH(QDateTime, bis);
        QFETCH(qint64, tage);
        QCOMPARE(tageBis(von, bis), tage);
    }

    void bisZum_data()
    {
        QTest::addColumn<qint64>("minutenVorher");
        QTest::addColumn<QString>("feedback");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 Min.") << qint64(59) << "offen" << QStringLiteral("in 59 Min.");
        QTest::newRow("60 Min.") << qint64(60) << "offen" << QStringLiteral("in 1 Std. 0 Min.");
        QTest::newRow("125 Min.") << qint64(125) << "offen" << QStringLiteral("in 2 Std. 5 Min.");
        QTest::newRow("laeuft") << qint64(-10) << "offen" << QStringLiteral("läuft gerade");
        QTest::newRow("vorbei") << qint64(-61) << "nicht_wahrgenommen" << QStringLiteral("vorbei");
        QTest::newRow("stattgefunden") << qint64(-61) << "wahrgenommen" << QStringLiteral("hat stattgefunden");
        QTest::newRow("morgen") << qint64(24 * 60) << "offen" << QString();
    }
    void bisZum()
    {
        QFETCH(qint64, minutenVorher);
        QFETCH(QString, feedback);
        QFETCH(QString, text);
        Termin termin = terminUm(kJetzt.addSecs(minutenVorher * 60));
        termin.feedbackStatus = feedback;
        const std::optional<QString> ergebnis = bisZumTermin(*t, termin, kJetzt);
        QCOMPARE(ergebnis.has_value(), !text.isEmpty());
        if (ergebnis)
            QCOMPARE(*ergebnis, text);
    }

    void ueberschrift_data()
    {
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QString>("text");
        QTest::newRow("heute") << QDate(2026, 3, 2) << QStringLiteral("Heute");
        QTest::newRow("morgen") << QDate(2026, 3, 3) << QStringLiteral("Morgen · Dienstag, 3. März");
        QTest::newRow("gestern") << QDate(2026, 3, 1) << QStringLiteral("Sonntag, 1. März");
    }
    void ueberschrift()
    {
        QFETCH(QDate, tag);
        QFETCH(QString, text);
        QCOMPARE(tagUeberschrift(*t, QDateTime(tag, QTime(9, 0)), kJetzt), text);
    }

    void zeitTexte()
    {
        const Termin termin = terminUm(QDateTime(QDate(2026, 3, 2), QTime(8, 5)), 90);
        QCOMPARE(uhrzeit(termin.terminDate), QStringLiteral("08:05"));
        QCOMPARE(zeitspanne(termin), QStringLiteral("08:05 \u2013 09:35"));
        QCOMPARE(datumLang(*t, termin.terminDate), QStringLiteral("Montag, 2. März"));
    }

    void grossAnfaenge_data()
    {
        QTest::addColumn<QString>("ein");
        QTest::addColumn<QString>("aus");
        QTest::newRow("leer") << QString() << QString();
        QTest::newRow("Wort") << QStringLiteral("montag") << QStringLiteral("Montag");
        QTest::newRow("verbunden") << QStringLiteral("e\u0301cole") << QStringLiteral("E\u0301cole");
        QTest::newRow("schon gross") << QStringLiteral("Heute") << QStringLiteral("Heute");
    }
    void grossAnfaenge()
    {
        QFETCH(QString, ein);
        QFETCH(QString, aus);
        QCOMPARE(grossAnfang(ein), aus);
    }

    void praedikate()
    {
        Termin termin = terminUm(kJetzt.addSecs(3600));
        QVERIFY(terminOffen(termin, kJetzt));
        QVERIFY(!terminOffen(termin, kJetzt.addSecs(3600)));
        termin.status = QStringLiteral("cancelled");
        QVERIFY(!terminOffen(termin, kJetzt));

        termin = terminUm(kJetzt.addSecs(3600));
        termin.brauchtMich = true;
        QVERIFY(treffpunktFrageZeigen(termin, kJetzt));
        termin.treffpunktArt = QStringLiteral("bahnhof");
        QVERIFY(!treffpunktFrageZeigen(termin, kJetzt));
        termin.treffpunktFrageOffen = true;
        QVERIFY(treffpunktFrageZeigen(termin, kJetzt));
        termin.brauchtMich = false;
        QVERIFY(!treffpunktFrageZeigen(termin, kJetzt));

        termin = terminUm(kJetzt.addSecs(3600));
        QVERIFY(!treffenHeuteNochVor(termin, kJetzt));
        termin.treffpunktArt = QStringLiteral("bahnhof");
        termin.treffpunktMinutenVorher = 30;
        QVERIFY(treffenHeuteNochVor(termin, kJetzt));
        QVERIFY(!treffenHeuteNochVor(termin, kJetzt.addSecs(1800)));
        termin.terminDate = kJetzt.addDays(1);
        QVERIFY(!treffenHeuteNochVor(termin, kJetzt));
    }

    void optionen()
    {
        QCOMPARE(treffpunktOption(*t, 1), QStringLiteral("direkt an der Adresse des Termins"));
        QCOMPARE(treffpunktOption(*t, 2), QStringLiteral("wir holen Sie zu Hause ab"));
        QCOMPARE(treffpunktOption(*t, 0), t->treffpunktOption5());
        QCOMPARE(treffpunktOption(*t, 6), t->treffpunktOption5());
    }

    void worte()
    {
        Termin termin = terminUm(kJetzt);
        TreffpunktWorte w = treffpunktWorte(*t, termin);
        QCOMPARE(w.ort, QString());
        QVERIFY(!w.detail);

        termin.treffpunktArt = QStringLiteral("bahnhof");
        termin.treffpunktAntwortText = QStringLiteral("Gleis 3");
        termin.treffpunktWoGenau = QStringLiteral("Haupteingang");
        w = treffpunktWorte(*t, termin);
        QCOMPARE(w.ort, QStringLiteral("Am Bahnhof"));
        QCOMPARE(w.detail, std::optional<QString>(QStringLiteral("Haupteingang · Gleis 3")));

        termin.treffpunktOrt = QStringLiteral("Hauptbahnhof Nord");
        w = treffpunktWorte(*t, termin);
        QCOMPARE(w.ort, QStringLiteral("Hauptbahnhof Nord"));
        QCOMPARE(w.detail, std::optional<QString>(QStringLiteral("Haupteingang")));
    }

    void erinnerung_data()
    {
        QTest::addColumn<QString>("stufe");
        QTest::addColumn<QStringList>("wege");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("sms und mail") << "vortag" << QStringList{"sms", "mail"}
                                      << QStringLiteral("Am Vortag · Mo., 2.3., 09:30 · SMS, E\u2011Mail");
        QTest::newRow("chat") << "morgen" << QStringList{"chat"}
                              << QStringLiteral("Am Morgen · Mo., 2.3., 09:30 · Chat");
        QTest::newRow("anderes Wort") << "x" << QStringList{"fax"}
                                      << QStringLiteral("3 Stunden vorher · Mo., 2.3., 09:30 · E\u2011Mail");
    }
    void erinnerung()
    {
        QFETCH(QString, stufe);
        QFETCH(QStringList, wege);
        QFETCH(QString, zeile);
        TerminErinnerung e;
        e.stufe = stufe;
        e.gesendetAm = QDateTime(QDate(2026, 3, 2), QTime(9, 30));
        e.wege = wege;
        const QString text = erinnerungZeile(*t, e);
        QCOMPARE(text, zeile);
        QVERIFY(!text.contains(QLatin1Char('-')));
    }

    void skelettInAnderenSprachen()
    {
        QCOMPARE(datumNachSkelett(QDate(2026, 3, 2), QStringLiteral("en"), u"MMMMEEEEd"),
                 QStringLiteral("Monday, March 2"));
        QCOMPARE(datumNachSkelett(QDate(2026, 3, 2), QStringLiteral("de"), u"MEd"), QStringLiteral("Mo., 2.3."));
    }
};

QTEST_GUILESS_MAIN(TestTerminTeile)
#include "test_terminteile.moc"
