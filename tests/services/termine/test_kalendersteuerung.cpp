#include "ApiTestUmgebung.h"
#include "DebugMitschrift.h"
#include "TestVertrauen.h"
#include "services/anfrage/ErgoTerminKalender.h"
#include "services/termine/AlleinFrageBeantwortet.h"
#include "services/termine/AnreiseBeantwortet.h"
#include "services/termine/KalenderSteuerung.h"
#include "services/termine/TerminService.h"
#include "services/termine/TreffpunktSteuerung.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;

using namespace norvana::test;

namespace {

// The fake clock's start.
const QDateTime kJetztKalendersteuerung(QDate(2026, 3, 2), QTime(10, 0));
const QString kTerminePfad = QStringLiteral("/api/termine/my_termine.php");
const QString kTreffpunktPfad = QStringLiteral("/api/termin_treffpunkt/mitglied.php");

QString zeit(const QDateTime& z)
{
    return z.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

Json terminJson(qint64 id, const QDateTime& beginn, qint64 dauer = 60)
{
    return Json{{"id", id},
                {"title", json::s(QStringLiteral("Termin %1").arg(id))},
                {"termin_date", json::s(zeit(beginn))},
                {"duration_minutes", dauer},
                {"created_by", 12},
                {"status", "scheduled"}};
}

Termin termin(qint64 id, const QDateTime& beginn, qint64 dauer = 60)
{
    return Termin::ausJson(terminJson(id, beginn, dauer));
}

// Accompanied, meeting at the station 30 minutes before.
Termin begleitet(const QDateTime& beginn)
{
    Json j = terminJson(1, beginn);
    j["braucht_mich"] = true;
    j["treffpunkt_art"] = "bahnhof";
    j["treffpunkt_minuten_vorher"] = 30;
    return Termin::ausJson(j);
}

TestServer::Antwort liste(const QList<Json>& termine)
{
    Json arr = Json::array();
    for (const Json& t : termine)
        arr.push_back(t);
    return TestServer::Antwort::json(json::schreiben(Json{{"success", true}, {"termine", arr}}));
}

QList<qint64> ids(const QList<Termin>& termine)
{
    QList<qint64> r;
    for (const Termin& t : termine)
        r << t.id;
    return r;
}

} // namespace

class TestKalenderSteuerung : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<TerminService> m_dienst;

    bool ruhe(const KalenderSteuerung* z)
    {
        return stillAbwarten([&] { return (!z || z->laufend() == 0) && m_u->server().ruhig(); });
    }
    std::unique_ptr<KalenderSteuerung> gestartet()
    {
        auto z = std::make_unique<KalenderSteuerung>(m_dienst.get());
        z->starten();
        [&] { QVERIFY(ruhe(z.get())); }();
        return z;
    }
    int abrufe() const { return int(m_u->server().anfragenAn(kTerminePfad).size()); }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_dienst = std::make_unique<TerminService>(&m_u->api(), &m_u->geraete());
    }
    void cleanup()
    {
        m_dienst.reset();
        m_u.reset();
    }

    void takt_data()
    {
        QTest::addColumn<QList<Termin>>("termine");
        QTest::addColumn<QDateTime>("jetzt");
        QTest::addColumn<qint64>("takt");
        const QDateTime beginn = kJetztKalendersteuerung.addSecs(3 * 3600 + 30 * 60);
        Termin unterwegs = termin(2, kJetztKalendersteuerung.addDays(3));
        unterwegs.unterwegs = UnterwegsStand{};
        Termin ohne = begleitet(beginn);
        ohne.brauchtMich = false;
        Termin abgesagt = begleitet(beginn);
        abgesagt.status = QStringLiteral("cancelled");
        QTest::newRow("meeting exactly 3 h ahead")
            << QList<Termin>{begleitet(beginn)} << kJetztKalendersteuerung << qint64(20000);
        QTest::newRow("one hour earlier")
            << QList<Termin>{begleitet(beginn)} << kJetztKalendersteuerung.addSecs(-3600) << qint64(60000);
        QTest::newRow("meeting past, appointment running")
            << QList<Termin>{begleitet(beginn)} << beginn.addSecs(10 * 60) << qint64(20000);
        QTest::newRow("ended") << QList<Termin>{begleitet(beginn)} << beginn.addSecs(3600) << qint64(60000);
        QTest::newRow("companion on the way")
            << QList<Termin>{begleitet(beginn), unterwegs} << kJetztKalendersteuerung.addSecs(-3600) << qint64(15000);
        QTest::newRow("not accompanied") << QList<Termin>{ohne} << kJetztKalendersteuerung << qint64(60000);
        QTest::newRow("cancelled") << QList<Termin>{abgesagt} << kJetztKalendersteuerung << qint64(60000);
        QTest::newRow("empty") << QList<Termin>{} << kJetztKalendersteuerung << qint64(60000);
    }
    void takt()
    {
        QFETCH(QList<Termin>, termine);
        QFETCH(QDateTime, jetzt);
        QFETCH(qint64, takt);
        QCOMPARE(KalenderSteuerung::taktFuer(termine, jetzt), takt);
    }

    void grosserTermin_data()
    {
        QTest::addColumn<QTime>("um");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<qint64>("gross");
        QTest::newRow("10:30") << QTime(10, 30) << "upcoming" << qint64(2);
        QTest::newRow("11:00") << QTime(11, 0) << "upcoming" << qint64(3);
        QTest::newRow("after the last") << QTime(15, 0) << "upcoming" << qint64(0);
        QTest::newRow("past") << QTime(10, 30) << "past" << qint64(0);
    }
    void grosserTermin()
    {
        QFETCH(QTime, um);
        QFETCH(QString, filter);
        QFETCH(qint64, gross);
        const QDate tag = kJetztKalendersteuerung.date();
        const QList<Termin> heute{termin(1, QDateTime(tag, QTime(9, 0))), termin(2, QDateTime(tag, QTime(10, 0))),
                                  termin(3, QDateTime(tag, QTime(14, 0))),
                                  termin(4, QDateTime(tag.addDays(1), QTime(9, 0)))};
        const std::optional<Termin> t = KalenderSteuerung::_grosserTermin(heute, filter, QDateTime(tag, um));
        QCOMPARE(t ? t->id : 0, gross);
    }

    void lesen()
    {
        const Json antwort{{"success", true},
                           {"termine", Json::array({terminJson(1, kJetztKalendersteuerung),
                                                    terminJson(2, kJetztKalendersteuerung.addDays(1))})}};
        QCOMPARE(ids(KalenderSteuerung::_lesen(antwort, QStringLiteral("upcoming"))), (QList<qint64>{1, 2}));
        QCOMPARE(ids(KalenderSteuerung::_lesen(antwort, QStringLiteral("past"))), (QList<qint64>{2, 1}));
        QVERIFY(KalenderSteuerung::_lesen(Json{{"success", true}}, QStringLiteral("upcoming")).isEmpty());
        QVERIFY_THROWS_EXCEPTION(
            std::exception,
            KalenderSteuerung::_lesen(Json{{"termine", Json::array({terminJson(1, kJetztKalendersteuerung), 5})}},
                                      QStringLiteral("upcoming")));
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 KalenderSteuerung::_lesen(Json{{"termine", "keine"}}, QStringLiteral("upcoming")));
    }

    // The request of each filter: past without dates, upcoming for two years from today.
    void holen()
    {
        m_u->server().antworte(QStringLiteral("GET"), kTerminePfad, liste({}));
        auto z = gestartet();
        QUrlQuery q = m_u->server().anfragenAn(kTerminePfad).last().query;
        QCOMPARE(q.queryItemValue(QStringLiteral("filter")), QStringLiteral("upcoming"));
        QCOMPARE(q.queryItemValue(QStringLiteral("from")), QStringLiteral("2026-03-02"));
        QCOMPARE(q.queryItemValue(QStringLiteral("to")),
                 kJetztKalendersteuerung.date().addDays(730).toString(Qt::ISODate));
        z->waehlen(QStringLiteral("1-null"));
        z->filterWaehlen(QStringLiteral("past"));
        QVERIFY(!z->auswahl());
        QVERIFY(ruhe(z.get()));
        q = m_u->server().anfragenAn(kTerminePfad).last().query;
        QCOMPARE(q.queryItemValue(QStringLiteral("filter")), QStringLiteral("past"));
        QVERIFY(!q.hasQueryItem(QStringLiteral("from")));
        // The current filter again does nothing.
        const int vorher = abrufe();
        z->filterWaehlen(QStringLiteral("past"));
        QVERIFY(ruhe(z.get()));
        QCOMPARE(abrufe(), vorher);
    }

    // A failed full load keeps the list it had and says so on the console only.
    void volleLadungFehler_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<bool>("leer");
        QTest::addColumn<bool>("fehler");
        QTest::newRow("500 html") << ApiTestUmgebung::antwort(ApiAntwortArt::html500) << false << true;
        QTest::newRow("success false") << TestServer::Antwort::json(R"({"success": false})") << false << true;
        QTest::newRow("message only") << TestServer::Antwort::json(R"({"success": false, "message": "kaputt"})")
                                      << false << true;
        QTest::newRow("no object") << TestServer::Antwort::json("[1, 2]") << false << true;
        QTest::newRow("malformed appointment")
            << TestServer::Antwort::json(R"({"success": true, "termine": [7]})") << false << true;
        QTest::newRow("success without list") << TestServer::Antwort::json(R"({"success": true})") << true << false;
    }
    void volleLadungFehler()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(bool, leer);
        QFETCH(bool, fehler);
        m_u->server().antworte(QStringLiteral("GET"), kTerminePfad,
                               liste({terminJson(1, kJetztKalendersteuerung.addDays(1))}));
        auto z = gestartet();
        QCOMPARE(ids(z->termine()), QList<qint64>{1});
        m_u->server().antworte(QStringLiteral("GET"), kTerminePfad, antwort);
        DebugMitschrift mitschrift;
        z->losschicken(z->_loadTermine());
        QVERIFY(z->laedt());
        QVERIFY(ruhe(z.get()));
        QVERIFY(!z->laedt());
        QCOMPARE(z->termine().isEmpty(), leer);
        QCOMPARE(mitschrift.mit(QStringLiteral("[MemberTermine] Error loading termine: ")).size(), fehler ? 1 : 0);
    }

    // A silent reload takes only a reply whose success is true.
    void stilleLadung()
    {
        m_u->server().antworte(QStringLiteral("GET"), kTerminePfad,
                               liste({terminJson(1, kJetztKalendersteuerung.addDays(1))}));
        auto z = gestartet();
        QSignalSpy geaendert(z.get(), &KalenderSteuerung::geaendert);
        m_u->server().antworte(QStringLiteral("GET"), kTerminePfad, TestServer::Antwort::json(R"({"termine": []})"));
        z->losschicken(z->_loadTermineSilent());
        QVERIFY(ruhe(z.get()));
        QCOMPARE(ids(z->termine()), QList<qint64>{1});
        DebugMitschrift mitschrift;
        m_u->server().antworte(QStringLiteral("GET"), kTerminePfad, ApiTestUmgebung::antwort(ApiAntwortArt::html500));
        z->losschicken(z->_loadTermineSilent());
        QVERIFY(ruhe(z.get()));
        QCOMPARE(ids(z->termine()), QList<qint64>{1});
        QVERIFY(!z->laedt());
        QCOMPARE(geaendert.count(), 0);
        m_u->server().antworte(QStringLiteral("GET"), kTerminePfad,
                               liste({terminJson(2, kJetztKalendersteuerung.addDays(1)),
                                      terminJson(3, kJetztKalendersteuerung.addDays(2))}));
        z->losschicken(z->_loadTermineSilent());
        QVERIFY(ruhe(z.get()));
        QCOMPARE(ids(z->termine()), (QList<qint64>{2, 3}));
    }

    // A reply is the controller's: its outcome comes as a signal, a taken one reloads quietly.
    void antworten_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("erfolg");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("taken") << QByteArray(R"({"success":true,"message":"ok"})") << 200 << true << "ok";
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"Zu spät"})") << 200 << false << "Zu spät";
        QTest::newRow("refused without message") << QByteArray(R"({"success":false})") << 200 << false << "";
    }
    void antworten()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, erfolg);
        QFETCH(QString, meldung);
        const QString antwortPfad = QStringLiteral("/api/termine/respond.php");
        m_u->server().antworte(QStringLiteral("GET"), kTerminePfad,
                               liste({terminJson(1, kJetztKalendersteuerung.addDays(1))}));
        m_u->server().antworte(QStringLiteral("POST"), antwortPfad, TestServer::Antwort::json(body, status));
        auto z = gestartet();
        const int vorher = abrufe();
        QSignalSpy beantwortet(z.get(), &KalenderSteuerung::beantwortet);
        z->antworten(termin(1, kJetztKalendersteuerung.addDays(1)), QStringLiteral("declined"),
                     QStringLiteral("krank"));
        QVERIFY(ruhe(z.get()));
        QCOMPARE(m_u->server().anfragenAn(antwortPfad).size(), 1);
        QCOMPARE(beantwortet.size(), 1);
        QCOMPARE(beantwortet.first().at(0).toString(), QStringLiteral("declined"));
        QCOMPARE(beantwortet.first().at(1).toBool(), erfolg);
        QCOMPARE(beantwortet.first().at(2).toString(), meldung);
        QCOMPARE(abrufe(), vorher + (erfolg ? 1 : 0));
    }

    // A card's answer asks the ergotherapy request first; only what it leaves goes out here,
    // and a move asks the member's reason instead of sending.
    void kartenAntwort_data()
    {
        QTest::addColumn<QString>("aktion"); // a response, or "verschieben"
        QTest::addColumn<bool>("ergoNimmt");
        QTest::addColumn<bool>("ergoJa");  // what the request was asked
        QTest::addColumn<int>("gesendet"); // replies to the calendar's endpoint
        QTest::addColumn<bool>("grund");   // the reason was asked
        QTest::addColumn<int>("neuLaden"); // quiet reloads
        QTest::newRow("confirm") << "confirmed" << false << true << 1 << false << 1;
        QTest::newRow("decline") << "declined" << false << false << 1 << false << 1;
        QTest::newRow("confirm, ergotherapy") << "confirmed" << true << true << 0 << false << 1;
        QTest::newRow("decline, ergotherapy") << "declined" << true << false << 0 << false << 1;
        QTest::newRow("move") << "verschieben" << false << false << 0 << true << 0;
        QTest::newRow("move, ergotherapy") << "verschieben" << true << false << 0 << false << 1;
    }
    void kartenAntwort()
    {
        QFETCH(QString, aktion);
        QFETCH(bool, ergoNimmt);
        QFETCH(bool, ergoJa);
        QFETCH(int, gesendet);
        QFETCH(bool, grund);
        QFETCH(int, neuLaden);
        const QString antwortPfad = QStringLiteral("/api/termine/respond.php");
        m_u->server().antworte(QStringLiteral("GET"), kTerminePfad,
                               liste({terminJson(1, kJetztKalendersteuerung.addDays(1))}));
        m_u->server().antworte(QStringLiteral("POST"), antwortPfad,
                               TestServer::Antwort::json(R"({"success":true,"message":"ok"})"));
        auto z = gestartet();
        QList<bool> gefragt;
        z->setErgoHaken([&gefragt, ergoNimmt](Termin, bool ja) -> QCoro::Task<bool> {
            gefragt << ja;
            co_return ergoNimmt;
        });
        const int vorher = abrufe();
        QSignalSpy grundGefragt(z.get(), &KalenderSteuerung::grundGefragt);
        const Termin t = termin(1, kJetztKalendersteuerung.addDays(1));
        if (aktion == QLatin1String("verschieben"))
            z->verschiebenAnfragen(t);
        else
            z->kartenAntwort(t, aktion);
        QVERIFY(ruhe(z.get()));
        QCOMPARE(gefragt, QList<bool>{ergoJa});
        const QList<TestServer::Anfrage> antworten = m_u->server().anfragenAn(antwortPfad);
        QCOMPARE(int(antworten.size()), gesendet);
        if (gesendet)
            QCOMPARE(json::text(*json::parsen(antworten.first().body), "response"), std::optional<QString>(aktion));
        QCOMPARE(grundGefragt.size(), grund ? 1 : 0);
        QCOMPARE(abrufe(), vorher + neuLaden);
    }

    // Each of the three counters reloads quietly, until the state is gone.
    void zaehler()
    {
        m_u->server().antworte(QStringLiteral("GET"), kTerminePfad, liste({}));
        auto z = gestartet();
        int n = abrufe();
        for (BeobachtbareZahl* zahl : {&alleinFrageBeantwortet(), &anreiseBeantwortet(), &ergoTerminBeantwortet()}) {
            zahl->erhoehen();
            QVERIFY(ruhe(z.get()));
            QCOMPARE(abrufe(), ++n);
            QVERIFY(!z->laedt());
        }
        z->dispose();
        alleinFrageBeantwortet().erhoehen();
        QVERIFY(ruhe(z.get()));
        QCOMPARE(abrufe(), n);
    }

    // The poll period follows the list and the clock; the silent reload comes one period later.
    void taktImLauf()
    {
        const QDateTime beginn = kJetztKalendersteuerung.addSecs(4 * 3600 + 30 * 60);
        Json j = terminJson(1, beginn);
        j["braucht_mich"] = true;
        j["treffpunkt_art"] = "bahnhof";
        j["treffpunkt_minuten_vorher"] = 30;
        m_u->server().antworte(QStringLiteral("GET"), kTerminePfad, liste({j}));
        auto z = gestartet();
        QCOMPARE(z->terminTakt(), qint64(60000));
        int n = abrufe();
        m_u->uhr().vorspulen(60000);
        QVERIFY(ruhe(z.get()));
        QCOMPARE(abrufe(), ++n);
        // One hour later the meeting is three hours ahead: the next "uhr" tick shortens the period.
        m_u->uhr().setzeZeit(kJetztKalendersteuerung.addSecs(3600));
        m_u->uhr().vorspulen(15000);
        QVERIFY(ruhe(z.get()));
        QCOMPARE(z->terminTakt(), qint64(20000));
        n = abrufe();
        m_u->uhr().vorspulen(20000);
        QVERIFY(ruhe(z.get()));
        QCOMPARE(abrufe(), n + 1);
        // The companion sets out.
        j["unterwegs"] = Json{{"eta_minuten", 20}, {"lat", 52.52}, {"lon", 13.40}};
        m_u->server().antworte(QStringLiteral("GET"), kTerminePfad, liste({j}));
        m_u->uhr().vorspulen(20000);
        QVERIFY(ruhe(z.get()));
        QCOMPARE(z->terminTakt(), qint64(15000));
        // All over.
        j.erase("unterwegs");
        m_u->server().antworte(QStringLiteral("GET"), kTerminePfad, liste({j}));
        m_u->uhr().setzeZeit(beginn.addSecs(3600));
        m_u->uhr().vorspulen(15000);
        QVERIFY(ruhe(z.get()));
        QCOMPARE(z->terminTakt(), qint64(60000));
    }

    // The detail pane: the chosen card, else the large one, else the first; nothing while loading.
    void offenerTermin()
    {
        const QDate tag = kJetztKalendersteuerung.date();
        m_u->server().antworte(
            QStringLiteral("GET"), kTerminePfad,
            liste({terminJson(1, QDateTime(tag, QTime(8, 0))), terminJson(2, QDateTime(tag, QTime(11, 0))),
                   terminJson(3, QDateTime(tag.addDays(2), QTime(9, 0)))}));
        auto z = gestartet();
        QCOMPARE(z->_offenerTermin(kJetztKalendersteuerung)->id, qint64(2));
        z->waehlen(QStringLiteral("3-null"));
        QCOMPARE(z->_offenerTermin(kJetztKalendersteuerung)->id, qint64(3));
        z->waehlen(QStringLiteral("9-null"));
        QCOMPARE(z->_offenerTermin(kJetztKalendersteuerung)->id, qint64(2));
        QCOMPARE(z->_offenerTermin(kJetztKalendersteuerung.addDays(1))->id, qint64(1));
        z->losschicken(z->_loadTermine());
        QVERIFY(!z->_offenerTermin(kJetztKalendersteuerung));
        QVERIFY(ruhe(z.get()));
        QCOMPARE(z->_offenerTermin(kJetztKalendersteuerung)->id, qint64(2));
    }
    // A meeting-point answer is the controller's: a second choice meanwhile sends
    // nothing, and only a taken answer reloads the calendar quietly.
    void treffpunkt_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("taken") << TestServer::Antwort::json(R"({"success":true,"message":"Gespeichert"})") << true
                               << QStringLiteral("Gespeichert");
        QTest::newRow("refused") << TestServer::Antwort::json(R"({"success":false,"message":"Zu spät"})") << false
                                 << QStringLiteral("Zu spät");
        QTest::newRow("success as text") << TestServer::Antwort::json(R"({"success":"true"})") << false << QString();
        TestServer::Antwort auflegen;
        auflegen.auflegen = true;
        QTest::newRow("connection lost") << auflegen << false << QStringLiteral("*");
    }
    void treffpunkt()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(bool, ok);
        QFETCH(QString, meldung);
        m_u->server().antworte(QStringLiteral("GET"), kTerminePfad,
                               liste({terminJson(7, kJetztKalendersteuerung.addDays(1))}));
        m_u->server().antworte(QStringLiteral("POST"), kTreffpunktPfad, antwort);
        const std::unique_ptr<KalenderSteuerung> z = gestartet();
        const int vorher = abrufe();
        TreffpunktSteuerung* tp = z->treffpunkt();
        QSignalSpy spy(tp, &TreffpunktSteuerung::beantwortet);
        const Termin t = z->termine().first();
        Laufend<TreffpunktErgebnis> erstes(tp->senden(t, 3, QStringLiteral("am Taxistand")));
        QVERIFY(tp->laeuft(t.schluessel()));
        Laufend<TreffpunktErgebnis> zweites(tp->senden(t, 5, QString()));
        QVERIFY(zweites.fertig());
        QVERIFY(zweites.wert().laeuftSchon);
        QVERIFY(erstes.abwarten());
        QVERIFY(ruhe(z.get()));
        QVERIFY(!erstes.wert().laeuftSchon);
        QCOMPARE(erstes.wert().antwort.ok, ok);
        if (meldung == QLatin1String("*"))
            QVERIFY(!erstes.wert().antwort.meldung.isEmpty());
        else
            QCOMPARE(erstes.wert().antwort.meldung, meldung);
        QVERIFY(!tp->laeuft(t.schluessel()));
        QCOMPARE(m_u->server().anfragenAn(kTreffpunktPfad).size(), 1);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().at(1).toBool(), ok);
        QCOMPARE(abrufe(), vorher + (ok ? 1 : 0));
    }
};

QTEST_MAIN(TestKalenderSteuerung)
#include "test_kalendersteuerung.moc"
