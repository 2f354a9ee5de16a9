#include "ApiTestFall.h"
#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "services/api/ApiAufgaben.h"

#include <QTest>

using namespace norvana;
using test::ApiAntwortArt;
using test::ApiAufruf;
using test::ApiTestUmgebung;
using test::TestServer;
using A = ApiService;

namespace {

const char* const aufgabe = "/api/mitglied_aufgabe/member.php";
const char* const ergo = "/api/ergo_anfrage/mitglied.php";
const char* const rad = "/api/rad_anfrage/mitglied.php";
const char* const hm = "/api/hm_folge/mitglied.php";
const char* const kk = "/api/member/kk_vollmacht_anfrage.php";
// Query values go out percent-encoded: none of these may start a parameter.
const QString fassung = QStringLiteral("entwurf 2&x=1+ü#");

QCoro::Task<Json> wahrheit(QCoro::Task<bool> t)
{
    return test::alsJson(std::move(t), [](bool b) { return Json(b); });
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

QCoro::Task<Json> pdf(QCoro::Task<ApiAufgaben::BefreiungPdf> t)
{
    return test::alsJson(std::move(t), [](const ApiAufgaben::BefreiungPdf& p) { return bytesJson(p.bytes, p.fehler); });
}

QCoro::Task<Json> bytes(QCoro::Task<std::optional<QByteArray>> t)
{
    return test::alsJson(std::move(t), [](const std::optional<QByteArray>& b) { return bytesJson(b); });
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
        auto zeile = [](const char* name, ApiAufruf a, const char* p, const QByteArray& b) {
            QTest::newRow(name) << a << QString(p) << b;
        };
        const Json felder{{"a", 1}, {"id", 99}, {"schritt", "alt"}, {"action", "x"}, {"z", "y"}};

        zeile("task list", [](A& a) { return a.aufgaben().aufgabenListe(); }, aufgabe, R"({"action":"liste"})");
        zeile(
            "task", [](A& a) { return a.aufgaben().aufgabeLaden(5); }, aufgabe, R"({"action":"get","id":5})");
        zeile(
            "task answer", [](A& a) { return a.aufgaben().aufgabeAntwort(5, "ja"); }, aufgabe,
            R"({"action":"antwort","id":5,"antwort":"ja"})");
        zeile(
            "employer search", [](A& a) { return a.aufgaben().aufgabeArbeitgeberSuche("Bäcker & Co"); }, aufgabe,
            R"({"action":"arbeitgeber_suche","q":"Bäcker & Co"})");
        zeile(
            "branches", [](A& a) { return a.aufgaben().aufgabeFilialen(); }, aufgabe, R"({"action":"filialen"})");
        zeile(
            "postage", [](A& a) { return a.aufgaben().aufgabePorto(); }, aufgabe, R"({"action":"porto"})");
        zeile(
            "sick question", [](A& a) { return a.aufgaben().aufgabeFrageAntwort(5, true); }, aufgabe,
            R"({"action":"au_frage_antwort","id":5,"krank":true})");
        zeile(
            "sick kind", [](A& a) { return a.aufgaben().aufgabeFrageArt(5, "kind"); }, aufgabe,
            R"({"action":"au_frage_art","id":5,"art":"kind"})");
        zeile(
            "step keeps the fields' order", [felder](A& a) { return a.aufgaben().aufgabeSchritt(5, "s1", felder); },
            aufgabe, R"({"a":1,"id":5,"schritt":"s1","action":"schritt","z":"y"})");
        zeile(
            "step with a distance",
            [](A& a) {
                return a.aufgaben().aufgabeSchritt(5, "s1", Json{{"b", true}}, 120);
            },
            aufgabe, R"({"b":true,"action":"schritt","id":5,"schritt":"s1","distanz_m":120})");
        zeile(
            "change way", [](A& a) { return a.aufgaben().aufgabeWegWechseln(5); }, aufgabe,
            R"({"action":"weg_wechseln","id":5,"weg":"personal"})");
        zeile(
            "exemption step",
            [](A& a) {
                return a.aufgaben().befreiungSchritt(5, "adresse", Json{{"plz", "12345"}});
            },
            aufgabe, R"({"action":"befreiung_schritt","id":5,"schritt":"adresse","daten":{"plz":"12345"}})");
        zeile(
            "exemption answer with month", [](A& a) { return a.aufgaben().befreiungAntwort(5, "ja", 5); },
            aufgabe, R"({"action":"befreiung_antwort","id":5,"antwort":"ja","monat":5})");
        zeile(
            "exemption answer, month unknown", [](A& a) { return a.aufgaben().befreiungAntwort(5, "ja", 0); },
            aufgabe, R"({"action":"befreiung_antwort","id":5,"antwort":"ja","monat":0})");
        zeile("exemption answer", [](A& a) { return a.aufgaben().befreiungAntwort(5, "nein"); }, aufgabe,
              R"({"action":"befreiung_antwort","id":5,"antwort":"nein"})");
        zeile("exemption way", [](A& a) { return a.aufgaben().befreiungWeg(5, "post"); }, aufgabe,
              R"({"action":"befreiung_weg","id":5,"weg":"post"})");
        zeile("printed myself", [](A& a) { return a.aufgaben().befreiungSelbstGedruckt(5); }, aufgabe,
              R"({"action":"befreiung_selbst_gedruckt","id":5})");
        zeile("appointment times", [](A& a) { return a.aufgaben().befreiungTerminZeiten(5); }, aufgabe,
              R"({"action":"befreiung_termin_zeiten","id":5})");
        zeile("appointment", [](A& a) { return a.aufgaben().befreiungTermin(5, "2026-03-04", "10:30"); }, aufgabe,
              R"({"action":"befreiung_termin","id":5,"datum":"2026-03-04","zeit":"10:30"})");
        zeile("no appointment", [](A& a) { return a.aufgaben().befreiungTerminNein(5); }, aufgabe,
              R"({"action":"befreiung_termin_nein","id":5})");
        zeile("print choice", [](A& a) { return a.aufgaben().befreiungDruck(5, "selbst"); }, aufgabe,
              R"({"action":"befreiung_druck","id":5,"wahl":"selbst"})");
        zeile("sign", [](A& a) { return a.aufgaben().befreiungUnterschreiben(5, "4711", "<svg/>"); }, aufgabe,
              R"({"action":"befreiung_unterschreiben","id":5,"code":"4711","unterschrift":"<svg/>","gelesen":true})");
        zeile("request a code", [](A& a) { return a.aufgaben().befreiungCodeAnfordern(5); }, aufgabe,
              R"({"action":"befreiung_code_anfordern","id":5})");
        zeile(
            "check an IBAN", [](A& a) { return a.aufgaben().befreiungIbanPruefen("DE02120300000000202051"); }, aufgabe,
            R"({"action":"befreiung_iban_pruefen","iban":"DE02120300000000202051"})");

        zeile("ergo list", [](A& a) { return a.aufgaben().ergoListe(); }, ergo, R"({"action":"liste"})");
        zeile("ergo", [](A& a) { return a.aufgaben().ergoLaden(8); }, ergo, R"({"action":"get","id":8})");
        zeile("ergo answer", [felder](A& a) { return a.aufgaben().ergoAntwort(8, "s2", felder); }, ergo,
              R"({"a":1,"id":8,"schritt":"s2","action":"antwort","z":"y"})");
        zeile("ergo copy revoked", [](A& a) { return a.aufgaben().ergoVoKopieWiderrufen(8); }, ergo,
              R"({"action":"vo_kopie_widerrufen","id":8})");
        zeile("radiology list", [](A& a) { return a.aufgaben().radListe(); }, rad, R"({"action":"liste"})");
        zeile("radiology", [](A& a) { return a.aufgaben().radLaden(9); }, rad, R"({"action":"get","id":9})");
        zeile("radiology answer", [](A& a) { return a.aufgaben().radAntwort(9, "s3", Json::object()); }, rad,
              R"({"action":"antwort","id":9,"schritt":"s3"})");
        zeile("prescription list", [](A& a) { return a.aufgaben().hmListe(); }, hm, R"({"action":"liste"})");
        zeile("prescription", [](A& a) { return a.aufgaben().hmLaden(3); }, hm, R"({"action":"get","id":3})");
        zeile("prescription answer", [](A& a) { return a.aufgaben().hmAntwort(3, "s4", Json{{"k", "v"}}); }, hm,
              R"({"k":"v","action":"antwort","id":3,"schritt":"s4"})");
        zeile(
            "power of attorney open", [](A& a) { return a.aufgaben().kkVollmachtOffen(); }, kk,
            R"({"action":"offen"})");
        zeile("power of attorney save", [felder](A& a) { return a.aufgaben().kkVollmachtSpeichern(7, 2, felder); }, kk,
              R"({"a":1,"id":7,"schritt":2,"action":"speichern","z":"y"})");
        zeile(
            "pages read", [](A& a) { return a.aufgaben().kkVollmachtGelesen(7, 3); }, kk,
            R"({"action":"gelesen","id":7,"seiten":3})");
        zeile(
            "finish", [](A& a) { return a.aufgaben().kkVollmachtAbschliessen(7); }, kk,
            R"({"action":"abschliessen","id":7})");
        zeile(
            "refuse with reasons",
            [](A& a) {
                return a.aufgaben().kkVollmachtAblehnen(7, {"kasse", "zeit"}, "  zu lang \n");
            },
            kk, R"({"action":"ablehnen","id":7,"gruende":["kasse","zeit"],"grund":"zu lang"})");
        zeile("refuse without reasons", [](A& a) { return a.aufgaben().kkVollmachtAblehnen(7, {}, "   "); }, kk,
              R"({"action":"ablehnen","id":7})");
    }
    void anfragen()
    {
        QFETCH(ApiAufruf, aufruf);
        QFETCH(QString, pfad);
        QFETCH(QByteArray, body);
        m_u->ergebnisPruefen(aufruf, 0, test::jsonText(ApiTestUmgebung::antwortObjekt()));
        if (QTest::currentTestFailed())
            return;
        ApiTestUmgebung::anfragePruefen(m_u->einzigeAnfrage(), QStringLiteral("POST"), pfad, body);
        m_u->logPruefen({});
    }

    // Each of the five senders, each kind of failure.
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
            {"task", [](A& a) { return a.aufgaben().aufgabenListe(); }, aufgabe,
             "[W] [AUFGABE] Aufgabe (liste): ", "Aufgabe failed"},
            {"ergo", [](A& a) { return a.aufgaben().ergoLaden(1); }, ergo,
             "[W] [ERGO] Ergo-Anfrage (get): ", "Ergo-Anfrage failed"},
            {"radiology", [](A& a) { return a.aufgaben().radListe(); }, rad,
             "[W] [RAD] Radiologie-Anfrage (liste): ", "Radiologie-Anfrage failed"},
            {"prescription", [](A& a) { return a.aufgaben().hmAntwort(1, "s", Json::object()); }, hm,
             "[W] [HMF] Folgeverordnung (antwort): ", "Folgeverordnung failed"},
            {"power of attorney", [](A& a) { return a.aufgaben().kkVollmachtOffen(); }, kk,
             "[W] [KK_VOLLMACHT] KK-Vollmacht (offen): ", "KK-Vollmacht failed"},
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
            QVERIFY(test::abwarten(m_u->api().aufgaben().aufgabeFoto(5, QStringLiteral("ausweis"), datei)));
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
              R"({"success":true,"mb":1.2})", "");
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
            return foto ? wahrheit(a.aufgaben().aufgabeFoto(5, QStringLiteral("ausweis"), datei))
                        : a.aufgaben().hmRezept(3, datei);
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
            return befreiung ? pdf(a.aufgaben().befreiungPdfAbruf(7, fassung))
                             : bytes(a.aufgaben().kkVollmachtPdfLaden(7, fassung));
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
        QVERIFY(!test::abwarten(m_u->api().aufgaben().befreiungPdf(7, QStringLiteral("final"))));
        m_u->server().antworte(QStringLiteral("GET"), QStringLiteral("/api/mitglied_aufgabe/befreiung_pdf.php"),
                               pdfAntwort("%PDF-1"));
        QCOMPARE(test::abwarten(m_u->api().aufgaben().befreiungPdf(7, QStringLiteral("final"))), QByteArray("%PDF-1"));
    }
};

QTEST_GUILESS_MAIN(TestApiAufgaben)
#include "services/Dienste.h"
#include "test_apiaufgaben.moc"
