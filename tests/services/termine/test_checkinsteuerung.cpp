#include "ApiTestUmgebung.h"
#include "CheckinSkript.h"
#include "TestVertrauen.h"
#include "services/termine/CheckinBereichSteuerung.h"
#include "services/termine/CheckinCodeSteuerung.h"
#include "services/termine/CheckinSteuerung.h"
#include "services/termine/TerminService.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QDateTime kJetzt(QDate(2026, 3, 2), QTime(10, 0));

std::optional<CheckinStand> phase(const QString& p)
{
    if (p.isEmpty())
        return std::nullopt;
    CheckinStand s;
    s.phase = p;
    return s;
}

Termin eigenerTermin(qint64 id = 42)
{
    Termin t;
    t.id = id;
    t.title = QStringLiteral("Jobcenter Mitte");
    t.terminDate = kJetzt.addSecs(3600);
    return t;
}

} // namespace

class TestCheckinSteuerung : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<TerminService> m_dienst;
    std::unique_ptr<CheckinSkript> m_skript;

    bool ruhe(const CheckinBereichSteuerung* z = nullptr)
    {
        return stillAbwarten([&] { return (!z || z->laufend() == 0) && m_u->server().ruhig(); });
    }
    // An area whose first load has run.
    std::unique_ptr<CheckinBereichSteuerung> bereich()
    {
        auto z = std::make_unique<CheckinBereichSteuerung>(m_dienst.get());
        z->starten();
        [&] { QVERIFY(ruhe(z.get())); }();
        return z;
    }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_dienst = std::make_unique<TerminService>(&m_u->api(), &m_u->geraete());
        m_skript = std::make_unique<CheckinSkript>(m_u->server());
    }
    void cleanup()
    {
        QVERIFY(ruhe());
        m_skript.reset();
        m_dienst.reset();
        m_u.reset();
    }

    void rang_data()
    {
        QTest::addColumn<QString>("phase");
        QTest::addColumn<int>("rang");
        QTest::newRow("keiner") << QString() << 0;
        QTest::newRow("bereit") << "bereit" << 1;
        QTest::newRow("laeuft") << "laeuft" << 2;
        QTest::newRow("fertig") << "fertig" << 3;
        QTest::newRow("auto_geschlossen") << "auto_geschlossen" << 3;
    }
    void rang()
    {
        QFETCH(QString, phase);
        QFETCH(int, rang);
        QCOMPARE(CheckinSteuerung::_rang(::phase(phase)), rang);
    }

    void uebernehmen_data()
    {
        QTest::addColumn<QString>("alt");
        QTest::addColumn<QString>("neu");
        QTest::addColumn<QString>("ereignis");
        QTest::addColumn<bool>("sichtbar");
        QTest::newRow("bereit -> laeuft") << "bereit"
                                          << "laeuft"
                                          << "checkin" << true;
        QTest::newRow("bereit -> fertig") << "bereit"
                                          << "fertig"
                                          << "checkout" << false;
        QTest::newRow("laeuft -> fertig") << "laeuft"
                                          << "fertig"
                                          << "checkout" << false;
        QTest::newRow("laeuft -> auto_geschlossen") << "laeuft"
                                                    << "auto_geschlossen" << QString() << false;
        QTest::newRow("bereit -> keiner") << "bereit" << QString() << QString() << false;
        QTest::newRow("keiner -> laeuft") << QString() << "laeuft" << QString() << true;
        QTest::newRow("bereit -> bereit") << "bereit"
                                          << "bereit" << QString() << true;
    }
    void uebernehmen()
    {
        QFETCH(QString, alt);
        QFETCH(QString, neu);
        QFETCH(QString, ereignis);
        QFETCH(bool, sichtbar);
        for (const bool mitSeite : {false, true}) {
            QStringList bereich;
            QStringList seite;
            CheckinSteuerung s(m_dienst.get(), eigenerTermin(), phase(alt), [&](const QString& e) { bereich << e; });
            if (mitSeite)
                s.seitenRueckrufSetzen([&](const QString& e) { seite << e; });
            QSignalSpy geaendert(&s, &CheckinSteuerung::geaendert);
            s._uebernehmen(phase(neu));
            const QStringList erwartet = ereignis.isEmpty() ? QStringList() : QStringList{ereignis};
            QCOMPARE(mitSeite ? seite : bereich, erwartet);
            QCOMPARE(mitSeite ? bereich : seite, QStringList());
            QCOMPARE(geaendert.size(), 1);
            QCOMPARE(s.sichtbar(), sichtbar);
        }
    }

    void ladenFertigMachtKeine()
    {
        m_skript->termine = {CheckinSkript::termin(41, std::nullopt, QStringLiteral("fertig"), kJetzt),
                             CheckinSkript::termin(43, std::nullopt, QString(), kJetzt)};
        auto z = bereich();
        QVERIFY(z->steuerungen().isEmpty());
        QCOMPARE(m_skript->protokoll, QStringList{QStringLiteral("liste")});
        const QUrlQuery q = m_u->server().anfragenAn(QStringLiteral("/api/termine/my_termine.php")).first().query;
        QCOMPARE(q.queryItemValue(QStringLiteral("from")), QStringLiteral("2026-03-01"));
        QCOMPARE(q.queryItemValue(QStringLiteral("to")), QStringLiteral("2026-03-03"));
        QCOMPARE(q.queryItemValue(QStringLiteral("filter")), QStringLiteral("upcoming"));
    }

    void eigenerUndBetreuterTermin()
    {
        m_skript->termine = {CheckinSkript::termin(42, std::nullopt, QStringLiteral("bereit"), kJetzt),
                             CheckinSkript::termin(42, 1007, QStringLiteral("bereit"), kJetzt), Json("kein Termin"),
                             Json{{"id", "x"}}};
        auto z = bereich();
        QStringList schluessel;
        for (CheckinSteuerung* s : z->sichtbare())
            schluessel << s->schluessel();
        QCOMPARE(schluessel, (QStringList{QStringLiteral("42-null"), QStringLiteral("42-1007")}));
        // The first load asks for both codes at once, each for its own member.
        QCOMPARE(m_skript->anzahl(QStringLiteral("code checkin 42-null")), 1);
        QCOMPARE(m_skript->anzahl(QStringLiteral("code checkin 42-1007")), 1);
        QVERIFY(z->steuerung(QStringLiteral("42-1007"))->code());
    }

    void fehlgeschlagenesLadenAendertNichts()
    {
        m_skript->termine = {CheckinSkript::termin(42, std::nullopt, QStringLiteral("bereit"), kJetzt)};
        m_skript->staende[QStringLiteral("42-null")] = CheckinSkript::stand(QStringLiteral("bereit"));
        auto z = bereich();
        m_skript->listeErfolg = false;
        m_skript->termine.clear();
        m_u->uhr().vorspulen(CheckinBereichSteuerung::terminePeriodeMs);
        QVERIFY(ruhe(z.get()));
        QCOMPARE(z->sichtbare().size(), 1);
    }

    void code404SperrtFuerImmer()
    {
        m_skript->termine = {CheckinSkript::termin(42, std::nullopt, QStringLiteral("bereit"), kJetzt)};
        m_skript->codeStatus[QStringLiteral("42-null")] = 404;
        auto z = bereich();
        // Hidden at once; the controller stays until the next load.
        QVERIFY(z->sichtbare().isEmpty());
        QCOMPARE(z->steuerungen().size(), 1);
        QVERIFY(z->steuerungen().first()->disabled());
        m_u->uhr().vorspulen(CheckinBereichSteuerung::terminePeriodeMs);
        QVERIFY(ruhe(z.get()));
        QVERIFY(z->steuerungen().isEmpty());
        QVERIFY(z->gesperrt().contains(QStringLiteral("42-null")));
        m_skript->codeStatus.clear();
        m_u->uhr().vorspulen(CheckinBereichSteuerung::terminePeriodeMs);
        QVERIFY(ruhe(z.get()));
        QVERIFY(z->steuerungen().isEmpty());
        QCOMPARE(m_skript->anzahl(QStringLiteral("code checkin 42-null")), 1);
        QCOMPARE(m_skript->anzahl(QStringLiteral("lesen 42-null")), 0);
    }

    void code409LiestSofort()
    {
        m_skript->termine = {CheckinSkript::termin(42, std::nullopt, QStringLiteral("bereit"), kJetzt)};
        m_skript->codeStatus[QStringLiteral("42-null")] = 409;
        m_skript->staende[QStringLiteral("42-null")] = CheckinSkript::stand(QStringLiteral("laeuft"), kJetzt);
        QStringList ereignisse;
        auto z = std::make_unique<CheckinBereichSteuerung>(m_dienst.get());
        z->setGruen([&](const QString& k, const QString& e) { ereignisse << k + QLatin1Char(' ') + e; });
        z->starten();
        QVERIFY(ruhe(z.get()));
        QCOMPARE(m_skript->protokoll, (QStringList{QStringLiteral("liste"), QStringLiteral("code checkin 42-null"),
                                                   QStringLiteral("lesen 42-null")}));
        CheckinSteuerung* s = z->steuerung(QStringLiteral("42-null"));
        QCOMPARE(s->stand()->phase, QStringLiteral("laeuft"));
        QCOMPARE(ereignisse, QStringList{QStringLiteral("42-null checkin")});
        QVERIFY(!s->busy());
    }

    void code500WiederholtNachZehnSekunden()
    {
        m_skript->termine = {CheckinSkript::termin(42, std::nullopt, QStringLiteral("bereit"), kJetzt)};
        m_skript->staende[QStringLiteral("42-null")] = CheckinSkript::stand(QStringLiteral("bereit"));
        m_skript->codeStatus[QStringLiteral("42-null")] = 500;
        const QDateTime start = m_u->uhr().jetztZeit();
        auto z = bereich();
        CheckinSteuerung* s = z->steuerung(QStringLiteral("42-null"));
        QVERIFY(s->sichtbar());
        QVERIFY(!s->code());
        QVERIFY(s->retryZeit());
        QCOMPARE(*s->retryZeit(), start.addSecs(10));
        const QString code = QStringLiteral("code checkin 42-null");
        // The five-second timer at 10:00:05 asks nothing yet.
        m_u->uhr().vorspulen(CheckinBereichSteuerung::codePeriodeMs);
        QVERIFY(ruhe(z.get()));
        QCOMPARE(m_skript->anzahl(code), 1);
        m_skript->codeStatus.clear();
        m_u->uhr().vorspulen(CheckinBereichSteuerung::codePeriodeMs);
        QVERIFY(ruhe(z.get()));
        QCOMPARE(m_skript->anzahl(code), 2);
        QVERIFY(s->code());
        QVERIFY(!s->retryZeit());
        QCOMPARE(s->code()->ablauf, start.addSecs(10 + 90));
    }

    void codeWirdErneuertWennAbgelaufen()
    {
        m_skript->termine = {CheckinSkript::termin(42, std::nullopt, QStringLiteral("bereit"), kJetzt)};
        m_skript->staende[QStringLiteral("42-null")] = CheckinSkript::stand(QStringLiteral("bereit"));
        m_skript->gueltigSekunden = 12;
        auto z = bereich();
        const QString code = QStringLiteral("code checkin 42-null");
        QCOMPARE(m_skript->anzahl(code), 1);
        m_u->uhr().vorspulen(CheckinBereichSteuerung::codePeriodeMs * 2);
        QVERIFY(ruhe(z.get()));
        QCOMPARE(m_skript->anzahl(code), 1);
        // 10:00:15: the code from 10:00:00 ran out at 10:00:12.
        m_u->uhr().vorspulen(CheckinBereichSteuerung::codePeriodeMs);
        QVERIFY(ruhe(z.get()));
        QCOMPARE(m_skript->anzahl(code), 2);
    }

    void checkinCodeFaelltWegBeiLaeuft()
    {
        m_skript->termine = {CheckinSkript::termin(42, std::nullopt, QStringLiteral("bereit"), kJetzt)};
        auto z = bereich();
        CheckinSteuerung* s = z->steuerung(QStringLiteral("42-null"));
        QCOMPARE(s->code()->art, QStringLiteral("checkin"));
        m_skript->staende[QStringLiteral("42-null")] = CheckinSkript::stand(QStringLiteral("laeuft"), kJetzt);
        m_skript->codeStatus[QStringLiteral("42-null")] = 500;
        abwarten(s->lesen());
        QCOMPARE(s->stand()->phase, QStringLiteral("laeuft"));
        QVERIFY(!s->code());
        QCOMPARE(s->codeArt(), std::optional<QString>(QStringLiteral("checkout")));
    }

    void ladenNachhinkendHaeltLaeuft()
    {
        m_skript->termine = {CheckinSkript::termin(42, std::nullopt, QStringLiteral("laeuft"), kJetzt)};
        m_skript->staende[QStringLiteral("42-null")] = CheckinSkript::stand(QStringLiteral("laeuft"), kJetzt);
        auto z = bereich();
        CheckinSteuerung* s = z->steuerung(QStringLiteral("42-null"));
        QCOMPARE(s->stand()->phase, QStringLiteral("laeuft"));
        QSignalSpy geaendert(s, &CheckinSteuerung::geaendert);
        m_skript->termine = {CheckinSkript::termin(42, std::nullopt, QStringLiteral("bereit"), kJetzt,
                                                   QStringLiteral("Jobcenter Nord"))};
        m_u->uhr().vorspulen(CheckinBereichSteuerung::terminePeriodeMs);
        QVERIFY(ruhe(z.get()));
        QCOMPARE(s->stand()->phase, QStringLiteral("laeuft"));
        QCOMPARE(s->termin().title, QStringLiteral("Jobcenter Nord"));
        QVERIFY(geaendert.size() >= 1);
    }

    void lesenBisFertigOeffnetBestaetigung()
    {
        m_skript->termine = {CheckinSkript::termin(42, std::nullopt, QStringLiteral("bereit"), kJetzt)};
        QStringList ereignisse;
        auto z = std::make_unique<CheckinBereichSteuerung>(m_dienst.get());
        z->setGruen([&](const QString& k, const QString& e) { ereignisse << k + QLatin1Char(' ') + e; });
        z->starten();
        QVERIFY(ruhe(z.get()));
        m_skript->staende[QStringLiteral("42-null")] = CheckinSkript::stand(QStringLiteral("fertig"), kJetzt);
        m_u->uhr().vorspulen(CheckinBereichSteuerung::lesenPeriodeMs);
        QVERIFY(ruhe(z.get()));
        QCOMPARE(ereignisse, QStringList{QStringLiteral("42-null checkout")});
        QVERIFY(z->sichtbare().isEmpty());
        // The next load drops it: fertig is no open state.
        m_skript->termine = {CheckinSkript::termin(42, std::nullopt, QStringLiteral("fertig"), kJetzt)};
        m_u->uhr().vorspulen(CheckinBereichSteuerung::terminePeriodeMs);
        QVERIFY(ruhe(z.get()));
        QVERIFY(z->steuerungen().isEmpty());
        QVERIFY(!z->gesperrt().contains(QStringLiteral("42-null")));
    }

    void lesenOhneStandMit404Sperrt_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("gesperrt");
        QTest::newRow("404") << 404 << true;
        QTest::newRow("400") << 400 << true;
        QTest::newRow("403") << 403 << false;
    }
    void lesenOhneStandMit404Sperrt()
    {
        QFETCH(int, status);
        QFETCH(bool, gesperrt);
        m_u->server().antworte(QStringLiteral("POST"), QStringLiteral("/api/termin_checkin/mitglied.php"),
                               TestServer::Antwort::json(R"({"success":false})", status));
        CheckinSteuerung s(m_dienst.get(), eigenerTermin(), phase(QStringLiteral("bereit")), {});
        abwarten(s.lesen());
        QVERIFY(!s.stand());
        QVERIFY(!s.sichtbar());
        QCOMPARE(s.disabled(), gesperrt);
    }

    void lesenOhneAntwortAendertNichts()
    {
        m_u->server().antworte(QStringLiteral("POST"), QStringLiteral("/api/termin_checkin/mitglied.php"),
                               TestServer::Antwort::json(R"({"success":false})", 500));
        CheckinSteuerung s(m_dienst.get(), eigenerTermin(), phase(QStringLiteral("bereit")), {});
        abwarten(s.lesen());
        QCOMPARE(s.stand()->phase, QStringLiteral("bereit"));
    }

    void seiteOffenWirdNichtFallengelassen()
    {
        m_skript->termine = {CheckinSkript::termin(42, std::nullopt, QStringLiteral("bereit"), kJetzt)};
        m_skript->staende[QStringLiteral("42-null")] = CheckinSkript::stand(QStringLiteral("bereit"));
        auto z = bereich();
        CheckinSteuerung* s = z->steuerung(QStringLiteral("42-null"));
        CheckinCodeSteuerung seite(s);
        seite.oeffnen();
        QVERIFY(s->seiteOffen());
        m_skript->termine.clear();
        m_u->uhr().vorspulen(CheckinBereichSteuerung::terminePeriodeMs);
        QVERIFY(ruhe(z.get()));
        QCOMPARE(z->steuerungen().size(), 1);
        seite.dispose();
        QVERIFY(!s->seiteOffen());
        m_u->uhr().vorspulen(CheckinBereichSteuerung::terminePeriodeMs);
        QVERIFY(ruhe(z.get()));
        QVERIFY(z->steuerungen().isEmpty());
    }

    void codeSeiteErsterGewinnt_data()
    {
        QTest::addColumn<QString>("anfang");
        QTest::addColumn<QString>("neu");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("komplett");
        QTest::addColumn<bool>("schliesst");
        QTest::newRow("bereit -> laeuft") << "bereit"
                                          << "laeuft"
                                          << "checkin"
                                          << "checkin" << false;
        QTest::newRow("bereit -> fertig") << "bereit"
                                          << "fertig"
                                          << "checkin"
                                          << "checkout" << false;
        QTest::newRow("laeuft -> fertig") << "laeuft"
                                          << "fertig"
                                          << "checkout"
                                          << "checkout" << false;
        QTest::newRow("laeuft -> auto_geschlossen") << "laeuft"
                                                    << "auto_geschlossen"
                                                    << "checkout" << QString() << true;
        QTest::newRow("bereit -> keiner") << "bereit" << QString() << "checkin" << QString() << true;
    }
    void codeSeiteErsterGewinnt()
    {
        QFETCH(QString, anfang);
        QFETCH(QString, neu);
        QFETCH(QString, art);
        QFETCH(QString, komplett);
        QFETCH(bool, schliesst);
        QStringList bereich;
        CheckinSteuerung s(m_dienst.get(), eigenerTermin(), phase(anfang), [&](const QString& e) { bereich << e; });
        CheckinCodeSteuerung seite(&s);
        QCOMPARE(seite.art(), art);
        seite.oeffnen();
        QSignalSpy fertig(&seite, &CheckinCodeSteuerung::komplett);
        QSignalSpy zu(&seite, &CheckinCodeSteuerung::schliessen);
        s._uebernehmen(phase(neu));
        QCOMPARE(fertig.size(), komplett.isEmpty() ? 0 : 1);
        if (!komplett.isEmpty())
            QCOMPARE(fertig.first().first().toString(), komplett);
        QCOMPARE(zu.size(), schliesst ? 1 : 0);
        QVERIFY(seite.schliesst());
        QCOMPARE(bereich, QStringList());
        // Whatever comes later changes nothing.
        s._uebernehmen(phase(QStringLiteral("auto_geschlossen")));
        s._uebernehmen(std::nullopt);
        QCOMPARE(fertig.size() + zu.size(), 1);
    }

    void codeSeiteZaehltUndLiest()
    {
        m_skript->staende[QStringLiteral("42-null")] = CheckinSkript::stand(QStringLiteral("bereit"));
        CheckinSteuerung s(m_dienst.get(), eigenerTermin(), phase(QStringLiteral("bereit")), {});
        CheckinCodeSteuerung seite(&s);
        QSignalSpy zeichnen(&seite, &CheckinCodeSteuerung::neuZeichnen);
        seite.oeffnen();
        // The clock runs at once and fetches a code.
        QVERIFY(bisWahr([&] { return bool(s.code()); }));
        QVERIFY(zeichnen.size() >= 1);
        QCOMPARE(m_skript->protokoll, QStringList{QStringLiteral("code checkin 42-null")});
        m_u->uhr().vorspulen(CheckinCodeSteuerung::lesenPeriodeMs);
        QVERIFY(bisWahr([&] { return m_skript->anzahl(QStringLiteral("lesen 42-null")) == 1; }));
        QVERIFY(ruhe());
        QVERIFY(zeichnen.size() >= 4);
        seite.dispose();
        m_u->uhr().vorspulen(CheckinCodeSteuerung::lesenPeriodeMs * 2);
        QVERIFY(ruhe());
        QCOMPARE(m_skript->anzahl(QStringLiteral("lesen 42-null")), 1);
    }

    void entsorgtNimmtKeineAntwort()
    {
        m_skript->termine = {CheckinSkript::termin(42, std::nullopt, QStringLiteral("bereit"), kJetzt)};
        auto z = std::make_unique<CheckinBereichSteuerung>(m_dienst.get());
        QPointer<CheckinSteuerung> s;
        connect(z.get(), &CheckinBereichSteuerung::geaendert, this, [&] {
            if (!s && !z->steuerungen().isEmpty())
                s = z->steuerungen().first();
        });
        z->starten();
        QVERIFY(bisWahr([&] { return bool(s); }));
        // The code request is on its way; the area goes.
        z->dispose();
        QVERIFY(ruhe(z.get()));
        QVERIFY(!s || (s->disposed() && !s->code()));
    }
};

QTEST_GUILESS_MAIN(TestCheckinSteuerung)
#include "test_checkinsteuerung.moc"
