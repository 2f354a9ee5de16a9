#include "ApiTestUmgebung.h"
#include "ServerPfade.h"
#include "TestVertrauen.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/PinnedTrustSet.h"
#include "services/termine/TerminService.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {
const QString kPfadTerminservice = QStringLiteral("/api/termine/my_termine.php");
const QString kCheckin = QStringLiteral("/api/termin_checkin/mitglied.php");
const QString kFrage = QStringLiteral("/api/termin_anreise/frage.php");
const QString kWahl = QStringLiteral("/api/termin_anreise/wahl.php");
const QString kWeg = QStringLiteral("/api/termin_anreise/weg.php");
const QString kUnterwegs = QStringLiteral("/api/termin_anreise/unterwegs.php");

// One call of the client whose result the row turns into JSON text.
using TerminAufruf = std::function<QCoro::Task<Json>(TerminService&)>;

Json lesungAlsJson(const CheckinLesung& l)
{
    return Json{
        {"erreicht", l.erreicht}, {"stand", l.stand ? Json(json::s(l.stand->phase)) : Json()}, {"status", l.status}};
}

Json wegAlsJson(const AnreiseWegErgebnis& e)
{
    return Json{{"fehler", e.fehler ? Json(int(*e.fehler)) : Json()},
                {"weg", e.weg ? Json(json::s(e.weg->art.art())) : Json()}};
}

// What the list read gave: why it is none, the server's message and the count of open replies.
Json listeAlsJson(const ApiErgebnis<MeineTermine>& e)
{
    return Json{{"fehler", e.fehler() ? Json(int(*e.fehler())) : Json()},
                {"meldung", json::s(e.meldung())},
                {"offen", e ? Json(e->offen) : Json()}};
}

QByteArray kopfText(const HttpKopfzeilen& kopf)
{
    QByteArrayList zeilen;
    for (const auto& [name, wert] : kopf)
        zeilen << name + ": " + wert;
    return zeilen.join('|');
}

// What the server saw: each standard header the order it came in.
QByteArray gesendeteKopfzeilen(const TestServer::Anfrage& a)
{
    QByteArrayList zeilen;
    for (const auto& [name, wert] : a.headers) {
        const QByteArray n = name.toLower();
        if (n == "user-agent" || n == "authorization" || n == "x-device-key")
            zeilen << n + ": " + wert;
    }
    return zeilen.join('|');
}
} // namespace

Q_DECLARE_METATYPE(TerminAufruf)

class TestTerminService : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
    }
    void cleanup() { m_u.reset(); }

    void abfrage_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QDate>("von");
        QTest::addColumn<QDate>("bis");
        QTest::addColumn<QByteArray>("ziel");
        QTest::newRow("Standard") << QString() << QDate() << QDate() << QByteArray("?filter=upcoming");
        QTest::newRow("Zeitraum") << "all" << QDate(2026, 3, 1) << QDate(2026, 3, 31)
                                  << QByteArray("?filter=all&from=2026-03-01&to=2026-03-31");
    }
    void abfrage()
    {
        QFETCH(QString, filter);
        QFETCH(QDate, von);
        QFETCH(QDate, bis);
        QFETCH(QByteArray, ziel);
        m_u->server().antworte("GET", kPfadTerminservice,
                               TestServer::Antwort::json(R"({"success":true,"termine":[],"pending_count":0})"));
        TerminService dienst(&m_u->api());
        const ApiErgebnis<MeineTermine> antwort =
            filter.isEmpty() ? abwarten(dienst.termineLaden()) : abwarten(dienst.termineLaden(filter, von, bis));
        QVERIFY(antwort.ok());
        const TestServer::Anfrage a = m_u->einzigeAnfrage();
        QCOMPARE(a.methode, QString("GET"));
        QCOMPARE(a.ziel, kPfadTerminservice.toUtf8() + ziel);
        QCOMPARE(a.header("Authorization"), QByteArray("Bearer zugang-1"));
    }

    void antwort_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<QByteArray>("ergebnis");
        QTest::newRow("Objekt") << TestServer::Antwort::json(R"({"success":true,"pending_count":"2"})")
                                << QByteArray(R"({"fehler":null,"meldung":"","offen":2})");
        QTest::newRow("Zahl") << TestServer::Antwort::json(R"({"success":true,"pending_count":3})")
                              << QByteArray(R"({"fehler":null,"meldung":"","offen":3})");
        QTest::newRow("unlesbare Zahl") << TestServer::Antwort::json(R"({"success":true,"pending_count":"viele"})")
                                        << QByteArray(R"({"fehler":null,"meldung":"","offen":0})");
        QTest::newRow("zu grosse Zahl") << TestServer::Antwort::json(R"({"success":true,"pending_count":9999999999})")
                                        << QByteArray(R"({"fehler":null,"meldung":"","offen":0})");
        QTest::newRow("Liste") << ApiTestUmgebung::antwort(ApiAntwortArt::jsonArray)
                               << QByteArray(R"({"fehler":0,"meldung":"Invalid server response","offen":null})");
        QTest::newRow("HTML") << ApiTestUmgebung::antwort(ApiAntwortArt::html500)
                              << QByteArray(R"({"fehler":0,"meldung":"Invalid server response","offen":null})");
        QTest::newRow("Fehlerobjekt") << ApiTestUmgebung::antwort(ApiAntwortArt::json409)
                                      << QByteArray(R"({"fehler":0,"meldung":"Konflikt","offen":null})");
    }
    void antwort()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(QByteArray, ergebnis);
        m_u->server().antworte("GET", kPfadTerminservice, antwort);
        TerminService dienst(&m_u->api());
        QCOMPARE(jsonText(listeAlsJson(abwarten(dienst.termineLaden()))), ergebnis);
    }

    // The list as the controllers get it: refused, unreadable, or the appointments that read.
    void liste_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<int>("fehler"); // -1: a list
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<int>("unlesbar");
        const QByteArray termin =
            R"({"id":ID,"title":"Jobcenter","termin_date":"2026-03-03 10:30:00","duration_minutes":30,)"
            R"("location":"Seydelstr. 2","created_by":12,"status":"scheduled"})";
        const auto mit = [&termin](qint64 id) { return QByteArray(termin).replace("ID", QByteArray::number(id)); };
        QTest::newRow("two") << TestServer::Antwort::json("{\"success\":true,\"termine\":[" + mit(1) + "," + mit(2)
                                                          + "]}")
                             << -1 << QList<qint64>{1, 2} << 0;
        QTest::newRow("none listed") << TestServer::Antwort::json(R"({"success":true})") << -1 << QList<qint64>{} << 0;
        QTest::newRow("null") << TestServer::Antwort::json(R"({"success":true,"termine":null})") << -1
                              << QList<qint64>{} << 0;
        QTest::newRow("entries that do not read")
            << TestServer::Antwort::json("{\"success\":true,\"termine\":[5," + mit(3) + R"(,{"id":"x"}]})") << -1
            << QList<qint64>{3} << 2;
        QTest::newRow("no list") << TestServer::Antwort::json(R"({"success":true,"termine":"keine"})")
                                 << int(ApiFehlerArt::falscherTyp) << QList<qint64>{} << 0;
        QTest::newRow("refused") << TestServer::Antwort::json(R"({"success":false,"message":"Nein"})")
                                 << int(ApiFehlerArt::abgelehnt) << QList<qint64>{} << 0;
        QTest::newRow("HTML") << ApiTestUmgebung::antwort(ApiAntwortArt::html500) << int(ApiFehlerArt::abgelehnt)
                              << QList<qint64>{} << 0;
    }
    void liste()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(int, fehler);
        QFETCH(QList<qint64>, ids);
        QFETCH(int, unlesbar);
        m_u->server().antworte("GET", kPfadTerminservice, antwort);
        TerminService dienst(&m_u->api());
        const ApiErgebnis<MeineTermine> e = abwarten(dienst.termineLaden());
        QCOMPARE(e.fehler() ? int(*e.fehler()) : -1, fehler);
        if (!e)
            return;
        QList<qint64> gelesen;
        for (const Termin& t : e->termine)
            gelesen << t.id;
        QCOMPARE(gelesen, ids);
        QCOMPARE(e->unlesbar, unlesbar);
    }

    void nach401EinmalErneuert_data()
    {
        QTest::addColumn<bool>("erneuert");
        QTest::addColumn<int>("anfragen");
        QTest::newRow("Token erneuert") << true << 2;
        QTest::newRow("Erneuerung abgelehnt") << false << 1;
    }
    void nach401EinmalErneuert()
    {
        QFETCH(bool, erneuert);
        QFETCH(int, anfragen);
        m_u->server().antworteFolge(
            "GET", kPfadTerminservice,
            {TestServer::Antwort::json(R"({"success":false,"message":"Token abgelaufen"})", 401),
             TestServer::Antwort::json(R"({"success":true,"pending_count":1})"),
             TestServer::Antwort::json(R"({"success":false,"message":"nie"})", 401)});
        m_u->server().antworte("POST", kPfadErneuern,
                               erneuert ? TestServer::Antwort::json(R"({"success":true,"token":"zugang-2"})")
                                        : TestServer::Antwort::json(R"({"success":false})", 401));
        TerminService dienst(&m_u->api());
        const ApiErgebnis<MeineTermine> antwort = abwarten(dienst.termineLaden());
        const QList<TestServer::Anfrage> gesendet = m_u->server().anfragenAn(kPfadTerminservice);
        QCOMPARE(gesendet.size(), anfragen);
        QCOMPARE(antwort.ok(), erneuert);
        if (erneuert)
            QCOMPARE(gesendet.last().header("Authorization"), QByteArray("Bearer zugang-2"));
    }

    void transportfehlerErreichenDenAufrufer()
    {
        TestServer::Antwort auflegen;
        auflegen.auflegen = true;
        m_u->server().antworte("GET", kPfadTerminservice, auflegen);
        TerminService dienst(&m_u->api());
        QVERIFY(fehlerVon(dienst.termineLaden()));
    }

    void kopfzeilen_data()
    {
        QTest::addColumn<bool>("mitToken");
        QTest::addColumn<bool>("mitSchluessel");
        QTest::addColumn<QByteArray>("liste");
        QTest::addColumn<QByteArray>("gesendet");
        QTest::newRow("beides") << true << true
                                << QByteArray("Content-Type: application/json|User-Agent: NORVANA-Mitglied/1.0|"
                                              "Authorization: Bearer zugang-1|X-Device-Key: geraet-1")
                                << QByteArray("user-agent: NORVANA-Mitglied/1.0|authorization: Bearer zugang-1|"
                                              "x-device-key: geraet-1");
        QTest::newRow("ohne Token") << false << true
                                    << QByteArray("Content-Type: application/json|User-Agent: NORVANA-Mitglied/1.0|"
                                                  "X-Device-Key: geraet-1")
                                    << QByteArray("user-agent: NORVANA-Mitglied/1.0|x-device-key: geraet-1");
        QTest::newRow("ohne Schluessel") << true << false
                                         << QByteArray(
                                                "Content-Type: application/json|User-Agent: NORVANA-Mitglied/1.0|"
                                                "Authorization: Bearer zugang-1")
                                         << QByteArray(
                                                "user-agent: NORVANA-Mitglied/1.0|authorization: Bearer zugang-1");
        QTest::newRow("nichts") << false << false
                                << QByteArray("Content-Type: application/json|User-Agent: NORVANA-Mitglied/1.0")
                                << QByteArray("user-agent: NORVANA-Mitglied/1.0");
    }
    void kopfzeilen()
    {
        QFETCH(bool, mitToken);
        QFETCH(bool, mitSchluessel);
        QFETCH(QByteArray, liste);
        QFETCH(QByteArray, gesendet);
        if (!mitToken)
            abwarten(m_u->api().clearTokens());
        DeviceKeyService ohneSchluessel;
        TerminService dienst(&m_u->api(), mitSchluessel ? &m_u->geraete() : &ohneSchluessel);
        QCOMPARE(kopfText(dienst._headers()), liste);
        m_u->server().antworte("POST", kCheckin, TestServer::Antwort::json(R"({"success":true})"));
        abwarten(dienst.checkinLesen(5));
        const TestServer::Anfrage a = m_u->einzigeAnfrage();
        QCOMPARE(gesendeteKopfzeilen(a), gesendet);
        QCOMPARE(a.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
    }

    void parallele401TeilenEineErneuerung()
    {
        m_u->server().antworteMit("GET", kPfadTerminservice, [](const TestServer::Anfrage& a) {
            return a.header("Authorization") == "Bearer zugang-2"
                       ? TestServer::Antwort::json(R"({"success":true})")
                       : TestServer::Antwort::json(R"({"success":false,"message":"abgelaufen"})", 401);
        });
        TestServer::Antwort erneuert = TestServer::Antwort::json(R"({"success":true,"token":"zugang-2"})");
        erneuert.verzoegerungMs = 200;
        m_u->server().antworte("POST", kPfadErneuern, erneuert);
        TerminService dienst(&m_u->api(), &m_u->geraete());
        Laufend<ApiErgebnis<MeineTermine>> eins(dienst.termineLaden());
        Laufend<ApiErgebnis<MeineTermine>> zwei(dienst.termineLaden(QStringLiteral("past")));
        QVERIFY(eins.abwarten());
        QVERIFY(zwei.abwarten());
        QVERIFY(eins.wert().ok());
        QVERIFY(zwei.wert().ok());
        QCOMPARE(m_u->server().anfragenAn(kPfadErneuern).size(), 1);
        QCOMPARE(m_u->server().anfragenAn(kPfadTerminservice).size(), 4);
    }

    void ohneErneuerungKommtDer401Koerper()
    {
        abwarten(m_u->api().clearTokens());
        m_u->server().antworte("GET", kPfadTerminservice,
                               TestServer::Antwort::json(R"({"success":false,"message":"abgelaufen"})", 401));
        TerminService dienst(&m_u->api(), &m_u->geraete());
        QCOMPARE(jsonText(listeAlsJson(abwarten(dienst.termineLaden()))),
                 QByteArray(R"({"fehler":0,"meldung":"abgelaufen","offen":null})"));
        QCOMPARE(m_u->server().anfragenAn(kPfadErneuern).size(), 0);
        QCOMPARE(m_u->server().anfragenAn(kPfadTerminservice).size(), 1);
    }

    void heuteBisHeute()
    {
        m_u->server().antworte("GET", kPfadTerminservice, TestServer::Antwort::json(R"({"success":true})"));
        TerminService dienst(&m_u->api(), &m_u->geraete());
        const QDate heute = m_u->uhr().jetztZeit().date();
        abwarten(dienst.termineLaden(QStringLiteral("upcoming"), heute, heute));
        QCOMPARE(m_u->einzigeAnfrage().ziel,
                 kPfadTerminservice.toUtf8() + "?filter=upcoming&from=2026-03-02&to=2026-03-02");
    }

    void ergebnisse_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<TerminAufruf>("aufruf");
        QTest::addColumn<QByteArray>("ergebnis");
        const auto lesen = TerminAufruf([](TerminService& d) { return alsJson(d.checkinLesen(5), lesungAlsJson); });
        TestServer::Antwort aufgelegt;
        aufgelegt.auflegen = true;
        QTest::newRow("Lesen Liste 200") << kCheckin << ApiTestUmgebung::antwort(ApiAntwortArt::jsonArray) << lesen
                                         << QByteArray(R"({"erreicht":false,"stand":null,"status":200})");
        QTest::newRow("Lesen 404") << kCheckin << TestServer::Antwort::json(R"({"success":false})", 404) << lesen
                                   << QByteArray(R"({"erreicht":true,"stand":null,"status":404})");
        QTest::newRow("Lesen 500") << kCheckin << ApiTestUmgebung::antwort(ApiAntwortArt::html500) << lesen
                                   << QByteArray(R"({"erreicht":false,"stand":null,"status":500})");
        QTest::newRow("Lesen aufgelegt") << kCheckin << aufgelegt << lesen
                                         << QByteArray(R"({"erreicht":false,"stand":null,"status":0})");
        QTest::newRow("Lesen Stand") << kCheckin << TestServer::Antwort::json(R"({"checkin":{"phase":"laeuft"}})")
                                     << lesen << QByteArray(R"({"erreicht":true,"stand":"laeuft","status":200})");
        QTest::newRow("Lesen ohne Stand")
            << kCheckin << TestServer::Antwort::json(R"({"success":true,"checkin":{"phase":"x"}})") << lesen
            << QByteArray(R"({"erreicht":true,"stand":null,"status":200})");
        const auto code = TerminAufruf([](TerminService& d) {
            return alsJson(
                d.checkinCode(5, QStringLiteral("checkin"), QDateTime(QDate(2026, 3, 2), QTime(10, 0))),
                [](const CheckinCodeErgebnis& e) {
                    return Json{{"code", e.code ? Json(json::s(e.code->code)) : Json()}, {"status", e.status}};
                });
        });
        QTest::newRow("Code") << kCheckin
                              << TestServer::Antwort::json(
                                     R"({"success":true,"qr":"NORVANA-CI:abc","code":"123456","gueltig_sekunden":60})")
                              << code << QByteArray(R"({"code":"123456","status":200})");
        QTest::newRow("Code ohne Vorsilbe")
            << kCheckin
            << TestServer::Antwort::json(R"({"success":true,"qr":"abc","code":"123456","gueltig_sekunden":60})") << code
            << QByteArray(R"({"code":null,"status":0})");
        QTest::newRow("Code 403") << kCheckin << TestServer::Antwort::json(R"({"success":false})", 403) << code
                                  << QByteArray(R"({"code":null,"status":403})");
        const auto weg =
            TerminAufruf([](TerminService& d) { return alsJson(d.anreiseWeg(5, AnreiseArt::fuss), wegAlsJson); });
        QTest::newRow("Weg You are not") << kWeg
                                         << TestServer::Antwort::json(
                                                R"({"success":false,"message":"You are not the participant"})", 403)
                                         << weg << QByteArray(R"({"fehler":null,"weg":null})");
        QTest::newRow("Weg Termin") << kWeg
                                    << TestServer::Antwort::json(R"({"success":false,"message":"Termin vorbei"})")
                                    << weg << QByteArray(R"({"fehler":null,"weg":null})");
        QTest::newRow("Weg nur success") << kWeg << TestServer::Antwort::json(R"({"success":false})") << weg
                                         << QByteArray(R"({"fehler":5,"weg":null})");
        QTest::newRow("Weg Grund") << kWeg << TestServer::Antwort::json(R"({"success":false,"grund":"kein_weg"})")
                                   << weg << QByteArray(R"({"fehler":2,"weg":null})");
        QTest::newRow("Weg ohne Route") << kWeg << TestServer::Antwort::json(R"({"success":true,"weg":{"art":"x"}})")
                                        << weg << QByteArray(R"({"fehler":5,"weg":null})");
        const auto starten = TerminAufruf(
            [](TerminService& d) { return alsJson(d.unterwegsIchStarten(5, true), [](bool b) { return Json(b); }); });
        QTest::newRow("Start ohne success")
            << kUnterwegs << TestServer::Antwort::json(R"({"ok":1})") << starten << QByteArray("true");
        QTest::newRow("Start success false")
            << kUnterwegs << TestServer::Antwort::json(R"({"success":false})") << starten << QByteArray("false");
        QTest::newRow("Start 500") << kUnterwegs << TestServer::Antwort::json(R"({"success":true})", 500) << starten
                                   << QByteArray("false");
        const auto waehlen = TerminAufruf([](TerminService& d) {
            return alsJson(d.anreiseWaehlen(5, AnreiseArt::auto_, false), [](bool b) { return Json(b); });
        });
        QTest::newRow("Waehlen true") << kWahl << TestServer::Antwort::json(R"({"success":true})") << waehlen
                                      << QByteArray("true");
        QTest::newRow("Waehlen 1") << kWahl << TestServer::Antwort::json(R"({"success":1})") << waehlen
                                   << QByteArray("false");
        const auto offen = TerminAufruf([](TerminService& d) {
            return alsJson(d.anreiseOffen(), [](const std::optional<AnreiseOffen>& o) { return Json(bool(o)); });
        });
        QTest::newRow("Offen") << kFrage << TestServer::Antwort::json(R"({"success":true,"fragen":[]})") << offen
                               << QByteArray("true");
        QTest::newRow("Offen ohne success")
            << kFrage << TestServer::Antwort::json(R"({"fragen":[]})") << offen << QByteArray("false");
        const auto link = TerminAufruf([](TerminService& d) {
            return alsJson(d.anreiseLinkAntworten(5, QStringLiteral("1")),
                           [](const AnreiseLinkErgebnis<AnreiseLinkFrage>& e) {
                               return Json{{"status", e.status},
                                           {"wert", bool(e.wert)},
                                           {"fehler", e.fehler ? Json(json::s(*e.fehler)) : Json()}};
                           });
        });
        QTest::newRow("Link Fehler") << kFrage
                                     << TestServer::Antwort::json(R"({"success":false,"fehler":"abgelaufen"})", 409)
                                     << link << QByteArray(R"({"status":409,"wert":false,"fehler":"abgelaufen"})");
        QTest::newRow("Link aufgelegt") << kFrage << aufgelegt << link
                                        << QByteArray(R"({"status":0,"wert":false,"fehler":null})");
        const auto lesenAnreise = TerminAufruf([](TerminService& d) {
            return alsJson(d.anreiseLesen({5, 6}), [](const QMap<qint64, AnreiseFrage>& m) {
                Json j = Json::object();
                for (auto it = m.begin(); it != m.end(); ++it)
                    j[std::to_string(it.key())] =
                        Json{{"offen", it->offen}, {"nummer", it->nummer ? Json(*it->nummer) : Json()}};
                return j;
            });
        });
        QTest::newRow("Anreise lesen")
            << kWahl
            << TestServer::Antwort::json(
                   R"({"success":true,"anreise":{"5":{"wie":{"offen":true}},"x":{"wie":{"offen":true}},"6":{"wie":{"offen":false,"nummer":3}}}})")
            << lesenAnreise << QByteArray(R"({"5":{"offen":true,"nummer":null},"6":{"offen":false,"nummer":3}})");
    }
    void ergebnisse()
    {
        QFETCH(QString, pfad);
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(TerminAufruf, aufruf);
        QFETCH(QByteArray, ergebnis);
        m_u->server().antworte("POST", pfad, antwort);
        TerminService dienst(&m_u->api(), &m_u->geraete());
        QCOMPARE(jsonText(abwarten(aufruf(dienst))), ergebnis);
    }

    void koerper_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<TerminAufruf>("aufruf");
        QTest::addColumn<QByteArray>("body");
        const auto leer = [](auto task) { return alsJson(std::move(task), [](const auto&) { return Json(); }); };
        QTest::newRow("allein 1") << QStringLiteral("/api/termin_allein/mitglied.php")
                                  << TerminAufruf([leer](TerminService& d) {
                                         return leer(
                                             d.alleinAntworten(7, 1, QStringLiteral("krank"), QStringLiteral("x")));
                                     })
                                  << QByteArray(R"({"action":"antworten","termin_id":7,"antwort":1})");
        QTest::newRow("allein 2 ohne Grund")
            << QStringLiteral("/api/termin_allein/mitglied.php")
            << TerminAufruf([leer](TerminService& d) { return leer(d.alleinAntworten(7, 2)); })
            << QByteArray(R"({"action":"antworten","termin_id":7,"antwort":2,"grund":null,"grund_text":null})");
        QTest::newRow("allein 2 mit Grund")
            << QStringLiteral("/api/termin_allein/mitglied.php") << TerminAufruf([leer](TerminService& d) {
                   return leer(d.alleinAntworten(7, 2, QStringLiteral("krankheit")));
               })
            << QByteArray(R"({"action":"antworten","termin_id":7,"antwort":2,"grund":"krankheit","grund_text":null})");
        QTest::newRow("Treffpunkt Leerzeichen")
            << QStringLiteral("/api/termin_treffpunkt/mitglied.php") << TerminAufruf([leer](TerminService& d) {
                   return leer(d.treffpunktAntworten(7, 3, QStringLiteral("   ")));
               })
            << QByteArray(R"({"action":"antworten","termin_id":7,"nummer":3})");
        QTest::newRow("Treffpunkt getrimmt")
            << QStringLiteral("/api/termin_treffpunkt/mitglied.php") << TerminAufruf([leer](TerminService& d) {
                   return leer(d.treffpunktAntworten(7, 5, QStringLiteral("  Eingang  "), 42));
               })
            << QByteArray(
                   R"({"action":"antworten","termin_id":7,"nummer":5,"text":"Eingang","participant_user_id":42})");
        QTest::newRow("Antwort") << QStringLiteral("/api/termine/respond.php")
                                 << TerminAufruf([leer](TerminService& d) {
                                        return leer(d.respondToTermin(7, QStringLiteral("rescheduling"),
                                                                      QStringLiteral("Urlaub")));
                                    })
                                 << QByteArray(R"({"termin_id":7,"response":"rescheduling","reason":"Urlaub"})");
        QTest::newRow("Antwort knapp") << QStringLiteral(
            "/api/termine/respond.php") << TerminAufruf([leer](TerminService& d) {
            return leer(d.respondToTermin(7, QStringLiteral("confirmed"), std::nullopt, 9));
        }) << QByteArray(R"({"termin_id":7,"response":"confirmed","participant_user_id":9})");
        QTest::newRow("Lesen fuer") << kCheckin
                                    << TerminAufruf([leer](TerminService& d) { return leer(d.checkinLesen(7, 9)); })
                                    << QByteArray(R"({"action":"lesen","termin_id":7,"fuer_user_id":9})");
        QTest::newRow("Code") << kCheckin << TerminAufruf([leer](TerminService& d) {
            return leer(d.checkinCode(7, QStringLiteral("checkout"), QDateTime()));
        }) << QByteArray(R"({"action":"code","termin_id":7,"art":"checkout"})");
        QTest::newRow("Offen") << kFrage << TerminAufruf([leer](TerminService& d) { return leer(d.anreiseOffen()); })
                               << QByteArray(R"({"action":"offen"})");
        QTest::newRow("Link antworten") << kFrage << TerminAufruf([leer](TerminService& d) {
            return leer(d.anreiseLinkAntworten(7, std::nullopt, QStringLiteral("2")));
        }) << QByteArray(R"({"action":"antworten","termin_id":7,"wie":"2"})");
        QTest::newRow("Link Weg") << kFrage
                                  << TerminAufruf([leer](TerminService& d) { return leer(d.anreiseLinkWeg(7)); })
                                  << QByteArray(R"({"action":"weg","termin_id":7})");
        QTest::newRow("Anreise lesen") << kWahl << TerminAufruf([leer](TerminService& d) {
            return leer(d.anreiseLesen({7, 8}));
        }) << QByteArray(R"({"action":"lesen","termin_ids":[7,8]})");
        QTest::newRow("Waehlen offen") << kWahl << TerminAufruf([leer](TerminService& d) {
            return leer(d.anreiseWaehlen(7, AnreiseArt::fuss, true, 9));
        }) << QByteArray(R"({"action":"antworten","termin_id":7,"art":"wie","nummer":2,"participant_user_id":9})");
        QTest::newRow("Weg mit Ort") << kWeg << TerminAufruf([leer](TerminService& d) {
            return leer(d.anreiseWeg(7, AnreiseArt::oepnv, GeoPunkt{52.5, 13.25}));
        }) << QByteArray(R"({"termin_id":7,"art":"oepnv","lat":52.5,"lon":13.25})");
        QTest::newRow("Unterwegs antworten") << kUnterwegs << TerminAufruf([leer](TerminService& d) {
            return leer(d.unterwegsIchAntworten(7, 3, 9));
        }) << QByteArray(R"({"action":"antworten","termin_id":7,"nummer":3,"fuer_user_id":9,"participant_user_id":9})");
        QTest::newRow("Unterwegs start") << kUnterwegs << TerminAufruf([leer](TerminService& d) {
            return leer(d.unterwegsIchStarten(7, false));
        }) << QByteArray(R"({"action":"start","termin_id":7,"freigabe":false})");
        QTest::newRow("Unterwegs stop") << kUnterwegs << TerminAufruf([](TerminService& d) {
            return alsJson(
                [](QCoro::Task<> t) -> QCoro::Task<bool> {
                    co_await t;
                    co_return true;
                }(d.unterwegsIchStop(7, 9)),
                [](bool) { return Json(); });
        }) << QByteArray(R"({"action":"stop","termin_id":7,"fuer_user_id":9,"participant_user_id":9})");
    }
    void koerper()
    {
        QFETCH(QString, pfad);
        QFETCH(TerminAufruf, aufruf);
        QFETCH(QByteArray, body);
        m_u->server().antworte("POST", pfad, TestServer::Antwort::json(R"({"success":true})"));
        TerminService dienst(&m_u->api(), &m_u->geraete());
        abwarten(aufruf(dienst));
        const TestServer::Anfrage a = m_u->einzigeAnfrage();
        QCOMPARE(a.methode, QStringLiteral("POST"));
        QCOMPARE(a.pfad, pfad);
        QCOMPARE(a.body, body);
    }

    void leereListeFragtNichts()
    {
        TerminService dienst(&m_u->api(), &m_u->geraete());
        QVERIFY(abwarten(dienst.anreiseLesen({})).isEmpty());
        QVERIFY(m_u->server().anfragen().isEmpty());
    }

    void zeitLimits_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<TerminAufruf>("aufruf");
        QTest::addColumn<qint64>("limitMs");
        QTest::addColumn<QByteArray>("ergebnis");
        QTest::newRow("Link Weg 45 s") << kFrage << TerminAufruf([](TerminService& d) {
            return alsJson(d.anreiseLinkWeg(7), [](const AnreiseLinkErgebnis<AnreiseLinkWeg>& e) {
                return Json{{"status", e.status}, {"wert", bool(e.wert)}};
            });
        }) << qint64(45000) << QByteArray(R"({"status":0,"wert":false})");
        QTest::newRow("Lesen 15 s") << kCheckin << TerminAufruf([](TerminService& d) {
            return alsJson(d.checkinLesen(7), lesungAlsJson);
        }) << qint64(15000) << QByteArray(R"({"erreicht":false,"stand":null,"status":0})");
        QTest::newRow("Allein 15 s") << QStringLiteral("/api/termin_allein/mitglied.php")
                                     << TerminAufruf([](TerminService& d) {
                                            return alsJson(d.alleinAntworten(7, 1), [](const AlleinAntwort& a) {
                                                return Json(a.ergebnis == AlleinErgebnis::fehler);
                                            });
                                        })
                                     << qint64(15000) << QByteArray("true");
        QTest::newRow("Termine 15 s") << kPfadTerminservice << TerminAufruf([](TerminService& d) {
            return alsJson(d.termineLaden(), listeAlsJson);
        }) << qint64(15000) << QByteArray("!");
        QTest::newRow("Weg 15 s") << kWeg << TerminAufruf([](TerminService& d) {
            return alsJson(d.anreiseWeg(7, AnreiseArt::auto_), wegAlsJson);
        }) << qint64(15000) << QByteArray("!");
    }
    void zeitLimits()
    {
        QFETCH(QString, pfad);
        QFETCH(TerminAufruf, aufruf);
        QFETCH(qint64, limitMs);
        QFETCH(QByteArray, ergebnis);
        TestServer::Antwort haengen;
        haengen.haengen = true;
        m_u->antworte(pfad, haengen);
        TerminService dienst(&m_u->api(), &m_u->geraete());
        Laufend<Json> lauf(aufruf(dienst));
        QVERIFY(bisWahr([this] { return m_u->server().anfragen().size() == 1; }));
        m_u->uhr().vorspulen(limitMs - 1);
        QCoreApplication::processEvents();
        QVERIFY(!lauf.fertig());
        m_u->uhr().vorspulen(1);
        QVERIFY(lauf.abwarten());
        if (ergebnis == "!")
            QVERIFY(lauf.fehler());
        else
            QCOMPARE(jsonText(lauf.wert()), ergebnis);
    }

    // Without its trusted roots the client sends nothing, and never falls back to the system's trust.
    void ohneWurzelnKeineVerbindung()
    {
        m_u->server().antworte("POST", kCheckin, TestServer::Antwort::json(R"({"success":true})"));
        m_u->server().antworte("GET", kPfadTerminservice, TestServer::Antwort::json(R"({"success":true})"));
        TerminService dienst(&m_u->api(), &m_u->geraete(),
                             HttpClientFactory::createPinnedHttpClient(
                                 PinnedTrustSet::aus({}), std::chrono::seconds(15), std::chrono::seconds(15)));
        const CheckinLesung lesung = abwarten(dienst.checkinLesen(5));
        QVERIFY(!lesung.erreicht);
        QCOMPARE(lesung.status, 0);
        QVERIFY(fehlerVon(dienst.termineLaden()));
        QVERIFY(m_u->server().anfragen().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTerminService)
#include "test_terminservice.moc"
