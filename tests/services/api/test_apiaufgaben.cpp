#include "ApiTestFall.h"
#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "models/anfrage/AnfrageAntwort.h"
#include "models/aufgaben/AufgabeRueckmeldung.h"
#include "models/aufgaben/PortoHeute.h"
#include "models/aufgaben/PostFiliale.h"
#include "models/aufgaben/AufgabenListe.h"
#include "models/befreiung/BefreiungRueckmeldung.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiBefreiung.h"
#include "services/api/ApiVollmacht.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

using namespace norvana;
using test::ApiAntwortArt;
using test::ApiAufruf;
using test::ApiTestUmgebung;
using test::TestServer;
using A = ApiService;

namespace {

const char* const aufgabe = "/api/mitglied_aufgabe/member.php";
const char* const hm = "/api/hm_folge/mitglied.php";
// Query values go out percent-encoded: none of these may start a parameter.
const QString fassung = QStringLiteral("entwurf 2&x=1+ü#");

QCoro::Task<Json> gesendet(QCoro::Task<ApiAufgaben::FotoGesendet> t)
{
    return test::alsJson(std::move(t),
                         [](ApiAufgaben::FotoGesendet g) { return Json(g == ApiAufgaben::FotoGesendet::ja); });
}

// The prescription's answer in the shape of the reply it reads.
QCoro::Task<Json> rezeptJson(QCoro::Task<ApiErgebnis<AnfrageAntwort>> t)
{
    return test::alsJson(std::move(t), [](const ApiErgebnis<AnfrageAntwort>& e) {
        Json j{{"success", e && e->stand == AnfrageAntwort::Stand::angenommen}};
        if (e && e->fehler)
            j["fehler"] = json::s(*e->fehler);
        if (e && e->mb)
            j["mb"] = *e->mb;
        if (!e.meldung().isEmpty())
            j["message"] = json::s(e.meldung());
        return j;
    });
}

Json bytesJson(const std::optional<QByteArray>& bytes, const std::optional<QString>& fehler = std::nullopt)
{
    Json j = Json::object();
    if (bytes)
        j["bytes"] = bytes->toStdString();
    if (fehler)
        j["fehler"] = json::s(*fehler);
    return j;
}

QCoro::Task<Json> pdf(QCoro::Task<BefreiungPdfDatei> t)
{
    return test::alsJson(std::move(t), [](const BefreiungPdfDatei& p) { return bytesJson(p.bytes, p.fehler); });
}

QCoro::Task<Json> bytes(QCoro::Task<std::optional<QByteArray>> t)
{
    return test::alsJson(std::move(t), [](const std::optional<QByteArray>& b) { return bytesJson(b); });
}

// The typed list in the shape of a failure reply, so failures read as the failure map.
QCoro::Task<Json> listeJson(QCoro::Task<ApiErgebnis<AufgabenListe>> t)
{
    return test::alsJson(std::move(t), [](const ApiErgebnis<AufgabenListe>& e) {
        Json j{{"success", e.ok()}};
        if (!e.meldung().isEmpty())
            j["message"] = json::s(e.meldung());
        if (e)
            j["offen"] = e->offen.size();
        return j;
    });
}

TestServer::Antwort pdfAntwort(const QByteArray& body, int status = 200)
{
    return TestServer::Antwort::mitTyp(status, "application/pdf", body);
}

} // namespace

class TestApiAufgaben : public test::ApiTestFall
{
    Q_OBJECT

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void anfragen_data()
    {
        QTest::addColumn<ApiAufruf>("aufruf");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("gelesen");
        auto zeile = [](const char* name, ApiAufruf a, const char* p, const QByteArray& b, bool gelesen = true) {
            QTest::newRow(name) << a << QString(p) << b << gelesen;
        };
        AufgabeEingaben felder;
        felder.zahl("a", 1).zahl("id", 99).text("schritt", "alt").text("action", "x").text("z", "y");
        // Whether the reply {"success": true, "wert": 1} reads: a step's answer does, a task it lacks.
        auto ok = [](auto t) { return test::alsJson(std::move(t), [](const auto& e) { return Json(e.ok()); }); };

        zeile(
            "task", [ok](A& a) { return ok(a.aufgaben().aufgabe(5)); }, aufgabe, R"({"action":"get","id":5})", false);
        zeile(
            "step keeps the fields' order",
            [ok, felder](A& a) { return ok(a.aufgaben().schrittSenden(5, "s1", felder)); }, aufgabe,
            R"({"a":1,"id":5,"schritt":"s1","action":"schritt","z":"y"})");
        zeile(
            "step with a distance",
            [ok](A& a) { return ok(a.aufgaben().schrittSenden(5, "s1", AufgabeEingaben().wahrheit("b", true), 120)); },
            aufgabe, R"({"b":true,"action":"schritt","id":5,"schritt":"s1","distanz_m":120})");
    }
    void anfragen()
    {
        QFETCH(ApiAufruf, aufruf);
        QFETCH(QString, pfad);
        QFETCH(QByteArray, body);
        QFETCH(bool, gelesen);
        m_u->ergebnisPruefen(aufruf, 0, gelesen ? "true" : "false");
        if (QTest::currentTestFailed())
            return;
        ApiTestUmgebung::anfragePruefen(m_u->einzigeAnfrage(), QStringLiteral("POST"), pfad, body);
        m_u->logPruefen({});
    }

    // The typed task actions: what goes out, and whether the reply {"success": true, "wert": 1} reads.
    void typisiert_data()
    {
        QTest::addColumn<ApiAufruf>("aufruf");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("gelesen");
        auto zeile = [](const char* name, ApiAufruf a, const QByteArray& b, bool gelesen) {
            QTest::newRow(name) << a << b << gelesen;
        };
        auto ok = [](auto t) { return test::alsJson(std::move(t), [](const auto& e) { return Json(e.ok()); }); };
        zeile(
            "task answer", [ok](A& a) { return ok(a.aufgaben().aufgabeBeantworten(5, "ja")); },
            R"({"action":"antwort","id":5,"antwort":"ja"})", true);
        zeile(
            "employer search", [ok](A& a) { return ok(a.aufgaben().arbeitgeberSuchen("Bäcker & Co")); },
            R"({"action":"arbeitgeber_suche","q":"Bäcker & Co"})", true);
        // Neither a list of branches nor prices in that reply.
        zeile(
            "branches", [ok](A& a) { return ok(a.aufgaben().filialen()); }, R"({"action":"filialen"})", false);
        zeile(
            "postage", [ok](A& a) { return ok(a.aufgaben().portoHeute()); }, R"({"action":"porto"})", false);
        zeile(
            "sick question", [ok](A& a) { return ok(a.aufgaben().frageBeantworten(5, true)); },
            R"({"action":"au_frage_antwort","id":5,"krank":true})", true);
        zeile(
            "sick kind", [ok](A& a) { return ok(a.aufgaben().frageArtWaehlen(5, "kind")); },
            R"({"action":"au_frage_art","id":5,"art":"kind"})", true);
        zeile(
            "change way", [ok](A& a) { return ok(a.aufgaben().wegZurueckPersonal(5)); },
            R"({"action":"weg_wechseln","id":5,"weg":"personal"})", true);
    }
    void typisiert()
    {
        QFETCH(ApiAufruf, aufruf);
        QFETCH(QByteArray, body);
        QFETCH(bool, gelesen);
        m_u->ergebnisPruefen(aufruf, 0, gelesen ? "true" : "false");
        if (QTest::currentTestFailed())
            return;
        ApiTestUmgebung::anfragePruefen(m_u->einzigeAnfrage(), QStringLiteral("POST"), aufgabe, body);
        m_u->logPruefen({});
    }

    // The task list: its request, and the open tasks of a yes.
    void aufgabenListe()
    {
        m_u->antworte(QString(aufgabe),
                      TestServer::Antwort::json(R"({"success":true,"offen":[{"id":4}],"erledigt":[]})"));
        m_u->ergebnisPruefen([](A& a) { return listeJson(a.aufgaben().aufgabenListe()); }, 0,
                             R"({"success":true,"offen":1})");
        if (QTest::currentTestFailed())
            return;
        ApiTestUmgebung::anfragePruefen(m_u->einzigeAnfrage(), QStringLiteral("POST"), QString(aufgabe),
                                        R"({"action":"liste"})");
        m_u->logPruefen({});
    }

    // Each of the senders, each kind of failure.
    void fehler_data()
    {
        QTest::addColumn<ApiAufruf>("aufruf");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<qint64>("fristMs");
        QTest::addColumn<QByteArray>("erwartet");
        QTest::addColumn<QString>("log");

        struct Sender
        {
            const char* name;
            ApiAufruf aufruf;
            const char* pfad;
            const char* logPraefix;
            const char* meldung;
        };
        const Sender sender[] = {
            {"task", [](A& a) { return listeJson(a.aufgaben().aufgabenListe()); }, aufgabe,
             "[W] [AUFGABE] Aufgabe (liste): ", "Aufgabe failed"},
        };
        using U = ApiTestUmgebung;
        for (const Sender& s : sender) {
            const QByteArray gescheitert = test::jsonText(Json{{"success", false}, {"message", s.meldung}});
            const QString log = QString::fromUtf8(s.logPraefix);
            auto zeile = [&](const char* fall, ApiAntwortArt art, qint64 frist, const QByteArray& e, const QString& l) {
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(s.name, fall)))
                    << s.aufruf << QString(s.pfad) << U::antwort(art) << frist << e << l;
            };
            zeile("array", ApiAntwortArt::jsonArray, 0, R"({"success":false,"message":"Unerwartete Antwort"})", "");
            zeile("HTML", ApiAntwortArt::html200, 0, gescheitert, log + QStringLiteral("FormatFehler"));
            zeile("409 object as it came", ApiAntwortArt::json409, 0, R"({"success":false,"message":"Konflikt"})", "");
            zeile("500 HTML", ApiAntwortArt::html500, 0, gescheitert, log + QStringLiteral("FormatFehler"));
            zeile("time-out", ApiAntwortArt::haengen, 30000, gescheitert, log + QStringLiteral("ZeitUeberschreitung"));
        }
    }
    void fehler()
    {
        QFETCH(ApiAufruf, aufruf);
        QFETCH(QString, pfad);
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(qint64, fristMs);
        QFETCH(QByteArray, erwartet);
        QFETCH(QString, log);
        m_u->antworte(pfad, antwort);
        m_u->ergebnisPruefen(aufruf, fristMs, erwartet);
        if (QTest::currentTestFailed())
            return;
        m_u->logPruefen(log);
        // Only the type: the line ends there.
        for (const QString& z : m_u->logZeilen())
            if (!log.isEmpty() && z.startsWith(log))
                QVERIFY2(!z.mid(log.size()).contains(QLatin1Char(' ')), qPrintable(z));
    }

    // The form of the two uploads: text fields in order, then the file.
    void uploadFormular_data()
    {
        QTest::addColumn<bool>("foto");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QStringList>("felder");
        QTest::newRow("task photo") << true << aufgabe << QStringList{"action=foto", "id=5", "schritt=ausweis"};
        QTest::newRow("prescription") << false << hm << QStringList{"action=rezept", "id=3"};
    }
    void uploadFormular()
    {
        QFETCH(bool, foto);
        QFETCH(QString, pfad);
        QFETCH(QStringList, felder);
        const QString datei = m_u->datei(QStringLiteral("Rezept Meier.pdf"), "%PDF-1.7 inhalt");
        if (foto)
            QCOMPARE(test::abwarten(m_u->api().aufgaben().aufgabeFotoSenden(5, QStringLiteral("ausweis"), datei)),
                     ApiAufgaben::FotoGesendet::ja);
        else
            test::abwarten(m_u->api().aufgaben().hmRezept(3, datei));
        const TestServer::Anfrage a = m_u->einzigeAnfrage();
        QCOMPARE(a.methode, QStringLiteral("POST"));
        QCOMPARE(a.pfad, pfad);
        QVERIFY(a.header("Content-Type").startsWith("multipart/form-data; boundary="));
        QStringList kopf;
        for (const auto& [name, wert] : a.headers)
            if (QByteArray n = name.toLower(); n == "user-agent" || n == "authorization" || n == "x-device-key")
                kopf << QString::fromUtf8(n + ": " + wert);
        QCOMPARE(kopf, (QStringList{"user-agent: NORVANA-Mitglied/1.0", "authorization: Bearer zugang-1",
                                    "x-device-key: geraet-1"}));
        QStringList gesendet;
        for (const TestServer::Teil& t : a.teile)
            if (t.dateiname.isEmpty())
                gesendet << t.name + QLatin1Char('=') + QString::fromUtf8(t.daten);
        QCOMPARE(gesendet, felder);
        QCOMPARE(a.teile.size(), felder.size() + 1);
        const TestServer::Teil& teil = a.teile.last();
        QCOMPARE(teil.name, QStringLiteral("datei"));
        QCOMPARE(teil.dateiname, QStringLiteral("Rezept Meier.pdf"));
        QCOMPARE(teil.inhaltstyp, QByteArray("application/octet-stream"));
        QCOMPARE(teil.daten, QByteArray("%PDF-1.7 inhalt"));
    }

    // A file above the endpoint's limit goes nowhere: measured, never read (a
    // sparse file of gigabytes would otherwise take its size twice in memory).
    void uploadZuGross_data()
    {
        QTest::addColumn<bool>("foto");
        QTest::addColumn<qint64>("groesse");
        QTest::addColumn<QString>("log");
        const qint64 gb = 1024LL * 1024 * 1024;
        QTest::newRow("photo, one byte above")
            << true << ApiAufgaben::fotoGrenze + 1 << "[W] [AUFGABE] Aufgabe-Foto (ausweis): DateiZuGross";
        QTest::newRow("photo, 6 GB") << true << 6 * gb << "[W] [AUFGABE] Aufgabe-Foto (ausweis): DateiZuGross";
        QTest::newRow("prescription, one byte above")
            << false << ApiAufgaben::rezeptGrenze + 1 << "[W] [HMF] Folgeverordnung (rezept): DateiZuGross";
        QTest::newRow("prescription, 6 GB") << false << 6 * gb << "[W] [HMF] Folgeverordnung (rezept): DateiZuGross";
    }
    void uploadZuGross()
    {
        QFETCH(bool, foto);
        QFETCH(qint64, groesse);
        QFETCH(QString, log);
        m_u->antworte(QString::fromLatin1(foto ? aufgabe : hm), TestServer::Antwort::json(R"({"success":true})"));
        const QString datei = m_u->datei(QStringLiteral("gross.jpg"), "");
        {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(groesse));
        }
        const int verbindungen = m_u->server().verbindungen();
        if (foto) {
            QCOMPARE(test::abwarten(m_u->api().aufgaben().aufgabeFotoSenden(5, QStringLiteral("ausweis"), datei)),
                     ApiAufgaben::FotoGesendet::zuGross);
        } else {
            const Json a = test::abwarten(rezeptJson(m_u->api().aufgaben().hmRezept(3, datei)));
            QCOMPARE(a, (Json{{"success", false},
                              {"fehler", "datei_zu_gross"},
                              {"mb", ApiAufgaben::rezeptGrenze / (1024 * 1024)},
                              {"message", "Folgeverordnung failed"}}));
        }
        QVERIFY(m_u->server().anfragen().isEmpty());
        QCOMPARE(m_u->server().verbindungen(), verbindungen);
        m_u->logPruefen(log);
    }

    // A file larger than any socket buffer arrives byte for byte, after its fields;
    // one at the limit itself is still sent.
    void uploadGanz_data()
    {
        QTest::addColumn<bool>("foto");
        QTest::addColumn<qint64>("groesse");
        QTest::addColumn<QStringList>("felder");
        const QStringList fotoFelder{"action=foto", "id=5", "schritt=ausweis"};
        const QStringList rezeptFelder{"action=rezept", "id=3"};
        QTest::newRow("photo, 3 MB") << true << qint64(3 * 1024 * 1024 + 17) << fotoFelder;
        QTest::newRow("photo, at the limit") << true << ApiAufgaben::fotoGrenze << fotoFelder;
        QTest::newRow("prescription, 3 MB") << false << qint64(3 * 1024 * 1024 + 17) << rezeptFelder;
        QTest::newRow("prescription, at the limit") << false << ApiAufgaben::rezeptGrenze << rezeptFelder;
    }
    void uploadGanz()
    {
        QFETCH(bool, foto);
        QFETCH(qint64, groesse);
        QFETCH(QStringList, felder);
        m_u->antworte(QString::fromLatin1(foto ? aufgabe : hm), TestServer::Antwort::json(R"({"success":true})"));
        QByteArray inhalt(qsizetype(groesse), Qt::Uninitialized);
        QRandomGenerator zufall(groesse);
        for (qsizetype i = 0; i < inhalt.size(); ++i)
            inhalt[i] = char(zufall.bounded(256));
        const QString datei = m_u->datei(QStringLiteral("Beleg.pdf"), inhalt);
        if (foto)
            QCOMPARE(test::abwarten(m_u->api().aufgaben().aufgabeFotoSenden(5, QStringLiteral("ausweis"), datei)),
                     ApiAufgaben::FotoGesendet::ja);
        else
            QCOMPARE(test::abwarten(rezeptJson(m_u->api().aufgaben().hmRezept(3, datei))), (Json{{"success", true}}));
        const TestServer::Anfrage a = m_u->einzigeAnfrage();
        QCOMPARE(a.header("Content-Length").toLongLong(), a.body.size());
        QStringList gesendet;
        for (const TestServer::Teil& t : a.teile)
            if (t.dateiname.isEmpty())
                gesendet << t.name + QLatin1Char('=') + QString::fromUtf8(t.daten);
        QCOMPARE(gesendet, felder);
        QCOMPARE(a.teile.size(), felder.size() + 1);
        QCOMPARE(a.teile.last().dateiname, QStringLiteral("Beleg.pdf"));
        QCOMPARE(a.teile.last().daten.size(), inhalt.size());
        QVERIFY(a.teile.last().daten == inhalt);
    }

    void uploads_data()
    {
        QTest::addColumn<bool>("foto");
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<qint64>("fristMs");
        QTest::addColumn<bool>("dateiFehlt");
        QTest::addColumn<QByteArray>("erwartet");
        QTest::addColumn<QString>("log");
        using U = ApiTestUmgebung;
        const QByteArray zuGross = R"({"success":false,"fehler":"datei_zu_gross","message":"Unerwartete Antwort"})";
        const QByteArray serverfehler = R"({"success":false,"fehler":"serverfehler","message":"Unerwartete Antwort"})";
        const QByteArray gescheitert = R"({"success":false,"message":"Folgeverordnung failed"})";
        auto zeile = [](const char* name, bool foto, const TestServer::Antwort& a, qint64 frist, bool fehlt,
                        const QByteArray& e, const QString& l) {
            QTest::newRow(name) << foto << a << frist << fehlt << e << l;
        };
        zeile("photo: success", true, TestServer::Antwort::json(R"({"success":true})"), 0, false, "true", "");
        zeile("photo: the text true", true, U::antwort(ApiAntwortArt::textTrue), 0, false, "false", "");
        zeile("photo: success as a text", true, U::antwort(ApiAntwortArt::erfolgAlsText), 0, false, "false", "");
        zeile("photo: 413 HTML", true, U::antwort(ApiAntwortArt::html413), 0, false, "false",
              "[W] [AUFGABE] Aufgabe-Foto (ausweis): FormatFehler");
        zeile("photo: 502 HTML", true, U::antwort(ApiAntwortArt::html502), 0, false, "false",
              "[W] [AUFGABE] Aufgabe-Foto (ausweis): FormatFehler");
        zeile("photo: time-out", true, U::antwort(ApiAntwortArt::haengen), 90000, false, "false",
              "[W] [AUFGABE] Aufgabe-Foto (ausweis): ZeitUeberschreitung");
        zeile("photo: file gone", true, U::antwort(ApiAntwortArt::jsonObjekt), 0, true, "false",
              "[W] [AUFGABE] Aufgabe-Foto (ausweis): Fehler");
        zeile("prescription: object", false, TestServer::Antwort::json(R"({"success":true,"mb":1.2})"), 0, false,
              R"({"success":true,"mb":1})", "");
        zeile("prescription: object with its limit", false,
              TestServer::Antwort::json(R"({"success":false,"fehler":"datei_zu_gross","mb":9})"), 0, false,
              R"({"success":false,"fehler":"datei_zu_gross","mb":9})", "");
        zeile("prescription: 413 object as it came", false,
              TestServer::Antwort::json(R"({"success":false,"fehler":"zu_gross"})", 413), 0, false,
              R"({"success":false,"fehler":"zu_gross"})", "");
        zeile("prescription: 413 HTML", false, U::antwort(ApiAntwortArt::html413), 0, false, zuGross, "");
        zeile("prescription: 502 HTML", false, U::antwort(ApiAntwortArt::html502), 0, false, serverfehler, "");
        zeile("prescription: the text true", false, U::antwort(ApiAntwortArt::textTrue), 0, false, serverfehler, "");
        zeile("prescription: time-out", false, U::antwort(ApiAntwortArt::haengen), 120000, false, gescheitert,
              "[W] [HMF] Folgeverordnung (rezept): ZeitUeberschreitung");
        zeile("prescription: file gone", false, U::antwort(ApiAntwortArt::jsonObjekt), 0, true, gescheitert,
              "[W] [HMF] Folgeverordnung (rezept): Fehler");
    }
    void uploads()
    {
        QFETCH(bool, foto);
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(qint64, fristMs);
        QFETCH(bool, dateiFehlt);
        QFETCH(QByteArray, erwartet);
        QFETCH(QString, log);
        m_u->antworte(QString::fromLatin1(foto ? aufgabe : hm), antwort);
        const QString datei = dateiFehlt ? m_u->datei(QStringLiteral("da.png"), "x") + QStringLiteral(".weg")
                                         : m_u->datei(QStringLiteral("bild.png"), "png");
        const ApiAufruf aufruf = [foto, datei](A& a) {
            return foto ? gesendet(a.aufgaben().aufgabeFotoSenden(5, QStringLiteral("ausweis"), datei))
                        : rezeptJson(a.aufgaben().hmRezept(3, datei));
        };
        m_u->ergebnisPruefen(aufruf, fristMs, erwartet);
        if (QTest::currentTestFailed())
            return;
        m_u->logPruefen(log);
        if (dateiFehlt)
            QVERIFY(m_u->server().anfragen().isEmpty());
        for (const QString& z : m_u->logZeilen())
            QVERIFY2(!z.contains(QLatin1String(".png")), qPrintable(z));
    }

    void pdfs_data()
    {
        QTest::addColumn<bool>("befreiung");
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<qint64>("fristMs");
        QTest::addColumn<QByteArray>("erwartet");
        QTest::addColumn<QString>("log");
        using U = ApiTestUmgebung;
        const QString bLog = QStringLiteral("[W] [AUFGABE] Befreiung-PDF (") + fassung + QStringLiteral("): ");
        const QString kLog = QStringLiteral("KK-Vollmacht-PDF 7 (") + fassung + QStringLiteral("): ");
        auto zeile = [](const char* name, bool b, const TestServer::Antwort& a, qint64 frist, const QByteArray& e,
                        const QString& l) { QTest::newRow(name) << b << a << frist << e << l; };
        zeile("exemption: PDF", true, pdfAntwort("%PDF-"), 0, R"({"bytes":"%PDF-"})", "");
        zeile("exemption: four bytes only", true, pdfAntwort("%PDF"), 0, "{}", bLog + "HTTP 200");
        zeile("exemption: PDF bytes with 404", true, pdfAntwort("%PDF-1.7", 404), 0, "{}", bLog + "HTTP 404");
        zeile("exemption: 404 with an error word", true, TestServer::Antwort::json(R"({"fehler":"nicht_bereit"})", 404),
              0, R"({"fehler":"nicht_bereit"})", bLog + "HTTP 404");
        zeile("exemption: 200 JSON without a word", true, TestServer::Antwort::json(R"({"success":false})"), 0, "{}",
              bLog + "HTTP 200");
        zeile("exemption: error word not a text", true, TestServer::Antwort::json(R"({"fehler":5})", 400), 0, "{}",
              bLog + "HTTP 400");
        zeile("exemption: 500 HTML", true, U::antwort(ApiAntwortArt::html500), 0, "{}", bLog + "HTTP 500");
        zeile("exemption: time-out", true, U::antwort(ApiAntwortArt::haengen), 60000, "{}",
              bLog + "ZeitUeberschreitung");
        zeile("attorney: PDF", false, pdfAntwort("%PDF-1.4\n..."), 0, R"({"bytes":"%PDF-1.4\n..."})", "");
        zeile("attorney: four bytes only", false, pdfAntwort("%PDF"), 0, "{}",
              "[W] [KK_VOLLMACHT] " + kLog + "HTTP 200");
        zeile("attorney: 403 JSON", false, U::antwort(ApiAntwortArt::json409), 0, "{}",
              "[W] [KK_VOLLMACHT] " + kLog + "HTTP 409");
        zeile("attorney: time-out", false, U::antwort(ApiAntwortArt::haengen), 60000, "{}",
              "[E] [KK_VOLLMACHT] " + kLog + "TimeoutException");
    }
    void pdfs()
    {
        QFETCH(bool, befreiung);
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(qint64, fristMs);
        QFETCH(QByteArray, erwartet);
        QFETCH(QString, log);
        const QString pfad = befreiung ? QStringLiteral("/api/mitglied_aufgabe/befreiung_pdf.php")
                                       : QStringLiteral("/api/member/kk_vollmacht_anfrage_pdf.php");
        m_u->server().antworte(QStringLiteral("GET"), pfad, antwort);
        const ApiAufruf aufruf = [befreiung](A& a) {
            return befreiung ? pdf(a.befreiung().pdfAbruf(7, fassung))
                             : bytes(a.vollmacht().kkVollmachtPdfLaden(7, fassung));
        };
        m_u->ergebnisPruefen(aufruf, fristMs, erwartet);
        if (QTest::currentTestFailed())
            return;
        m_u->logPruefen(log);
        const TestServer::Anfrage a = m_u->einzigeAnfrage();
        ApiTestUmgebung::anfragePruefen(a, QStringLiteral("GET"), pfad, {});
        QCOMPARE(a.query.queryItems(QUrl::FullyDecoded),
                 (QList<QPair<QString, QString>>{{"id", "7"}, {"fassung", fassung}}));
    }

    void befreiungPdfNurBytes()
    {
        m_u->server().antworte(QStringLiteral("GET"), QStringLiteral("/api/mitglied_aufgabe/befreiung_pdf.php"),
                               TestServer::Antwort::json(R"({"fehler":"nicht_bereit"})", 404));
        QVERIFY(!test::abwarten(m_u->api().befreiung().pdf(7, QStringLiteral("final"))));
        m_u->server().antworte(QStringLiteral("GET"), QStringLiteral("/api/mitglied_aufgabe/befreiung_pdf.php"),
                               pdfAntwort("%PDF-1"));
        QCOMPARE(test::abwarten(m_u->api().befreiung().pdf(7, QStringLiteral("final"))), QByteArray("%PDF-1"));
    }
};

QTEST_GUILESS_MAIN(TestApiAufgaben)
#include "services/Dienste.h"
#include "test_apiaufgaben.moc"
