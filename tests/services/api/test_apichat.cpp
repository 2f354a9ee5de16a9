#include "ApiTestFall.h"
#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "models/chat/ChatAntworten.h"
#include "services/api/ApiChat.h"

#include <QFileInfo>
#include <QTcpServer>
#include <QTest>

using namespace norvana;
using test::ApiAntwortArt;
using test::ApiAufruf;
using test::ApiTestUmgebung;
using test::TestServer;
using A = ApiService;

namespace {

const QString uploadPfad = QStringLiteral("/api/chat/upload.php");
const QString streamPfad = QStringLiteral("/api/chat/stream.php");

// A raw reply as JSON: its status and its text.
QCoro::Task<Json> roh(QCoro::Task<HttpAntwort> t)
{
    return test::alsJson(std::move(t), [](const HttpAntwort& a) {
        return Json{{"status", a.status}, {"body", a.body.toStdString()}};
    });
}

const ChatAntwortKopf& kopfVon(const ChatAntwortKopf& k)
{
    return k;
}
template <typename T>
const ChatAntwortKopf& kopfVon(const T& antwort)
{
    return antwort.kopf;
}

// A typed reply as its envelope: whether it was done and its message.
template <typename T>
QCoro::Task<Json> kopf(QCoro::Task<ApiErgebnis<T>> t)
{
    return test::alsJson(std::move(t), [](const ApiErgebnis<T>& e) {
        if (!e)
            return Json{{"falsch", json::s(e.meldung())}};
        const ChatAntwortKopf& k = kopfVon(*e);
        Json j{{"success", k.erfolg}};
        if (!k.meldung.isEmpty())
            j["message"] = json::s(k.meldung);
        return j;
    });
}

} // namespace

class TestApiChat : public test::ApiTestFall
{
    Q_OBJECT

    // "{basis}" the test server's address, "{port}" its port, "{port+1}" another.
    QString einsetzen(QString muster) const
    {
        const quint16 port = m_u->server().port();
        return muster.replace(QStringLiteral("{basis}"), m_u->server().basis().toString())
            .replace(QStringLiteral("{port+1}"), QString::number(port + 1))
            .replace(QStringLiteral("{port}"), QString::number(port));
    }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void anfragen_data()
    {
        QTest::addColumn<ApiAufruf>("aufruf");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("ergebnis");
        const QByteArray rohAntwort = test::jsonText(
            Json{{"status", 200}, {"body", test::jsonText(ApiTestUmgebung::antwortObjekt()).toStdString()}});
        // {"success": true, "wert": 1} as the records read it.
        const QByteArray antwort = R"({"success":true})";
        auto zeile = [](const char* name, ApiAufruf a, const char* p, const QByteArray& b, const QByteArray& e) {
            QTest::newRow(name) << a << QString(p) << b << e;
        };
        zeile(
            "start", [](A& a) { return kopf(a.chat().startChat("M-1")); }, "/api/chat/start.php",
            R"({"mitgliedernummer":"M-1","subject":"Support"})", antwort);
        zeile(
            "messages", [](A& a) { return kopf(a.chat().getChatMessages(12, "M-1")); }, "/api/chat/messages.php",
            R"({"conversation_id":12,"mitgliedernummer":"M-1"})", antwort);
        zeile(
            "send", [](A& a) { return kopf(a.chat().sendChatMessage(12, "M-1", "Grüße \"dich\"")); },
            "/api/chat/send.php",
            test::jsonText(Json{{"conversation_id", 12}, {"mitgliedernummer", "M-1"}, {"message", "Grüße \"dich\""}}),
            antwort);
        zeile(
            "mark read",
            [](A& a) {
                return kopf(a.chat().markMessagesRead(12, {3, 4}, "M-1"));
            },
            "/api/chat/mark_read.php",
            R"({"conversation_id":12,"mitgliedernummer":"M-1","status":"read","message_ids":[3,4]})", antwort);
        zeile(
            "react", [](A& a) { return kopf(a.chat().reactToMessage(12, 3, "M-1", "👍")); }, "/api/chat/react.php",
            R"({"conversation_id":12,"message_id":3,"mitgliedernummer":"M-1","reaction":"👍"})", antwort);
        zeile(
            "take a reaction back", [](A& a) { return kopf(a.chat().reactToMessage(12, 3, "M-1", "")); },
            "/api/chat/react.php", R"({"conversation_id":12,"message_id":3,"mitgliedernummer":"M-1","reaction":""})",
            antwort);
        zeile(
            "download", [](A& a) { return kopf(a.chat().downloadChatAttachment(44, "M-1")); }, "/api/chat/download.php",
            R"({"attachment_id":44,"mitgliedernummer":"M-1"})", antwort);
        zeile(
            "support status", [](A& a) { return kopf(a.chat().getSupportStatus()); }, "/api/chat/support_status.php",
            "{}", antwort);
        zeile(
            "web chat open", [](A& a) { return roh(a.chat().webChatOffen()); }, "/api/member/web_chat_bestaetigen.php",
            R"({"aktion":"offen"})", rohAntwort);
        zeile("web chat number", [](A& a) { return roh(a.chat().webChatAntworten(6, 42)); },
              "/api/member/web_chat_bestaetigen.php", R"({"aktion":"antworten","id":6,"zahl":42})", rohAntwort);
        zeile("web chat declined", [](A& a) { return roh(a.chat().webChatAntworten(6)); },
              "/api/member/web_chat_bestaetigen.php", R"({"aktion":"antworten","id":6,"antwort":"nein"})", rohAntwort);
    }
    void anfragen()
    {
        QFETCH(ApiAufruf, aufruf);
        QFETCH(QString, pfad);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, ergebnis);
        m_u->ergebnisPruefen(aufruf, 0, ergebnis);
        if (QTest::currentTestFailed())
            return;
        ApiTestUmgebung::anfragePruefen(m_u->einzigeAnfrage(), QStringLiteral("POST"), pfad, body);
        m_u->logPruefen({});
    }

    void fehler_data()
    {
        QTest::addColumn<ApiAufruf>("aufruf");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<ApiAntwortArt>("art");
        QTest::addColumn<QByteArray>("erwartet");
        QTest::addColumn<QString>("log");
        const ApiAufruf start = [](A& a) { return kopf(a.chat().startChat("M-1")); };
        const ApiAufruf lesen = [](A& a) { return kopf(a.chat().markMessagesRead(1, {2}, "M-1")); };
        const ApiAufruf laden = [](A& a) { return kopf(a.chat().downloadChatAttachment(2, "M-1")); };
        const ApiAufruf offen = [](A& a) { return roh(a.chat().webChatOffen()); };
        const char* sPfad = "/api/chat/start.php";
        const char* lPfad = "/api/chat/mark_read.php";
        const char* dPfad = "/api/chat/download.php";
        const char* wPfad = "/api/member/web_chat_bestaetigen.php";
        const QByteArray lesenFehl = R"({"success":false,"message":"Mark read failed"})";
        const QByteArray ladenFehl = R"({"success":false,"message":"Download failed"})";
        auto zeile = [](const char* name, ApiAufruf a, const char* p, ApiAntwortArt art, const QByteArray& e,
                        const QString& l) { QTest::newRow(name) << a << QString(p) << art << e << l; };
        zeile("plain: array", start, sPfad, ApiAntwortArt::jsonArray, "!TypeError", "");
        zeile("plain: HTML", start, sPfad, ApiAntwortArt::html200, "!FormatException", "");
        zeile("plain: 409 object as it came", start, sPfad, ApiAntwortArt::json409,
              R"({"success":false,"message":"Konflikt"})", "");
        zeile("plain: 500 HTML", start, sPfad, ApiAntwortArt::html500, "!FormatException", "");
        zeile("mark read: array", lesen, lPfad, ApiAntwortArt::jsonArray, lesenFehl, "[E] [API] Mark read failed");
        zeile("mark read: HTML", lesen, lPfad, ApiAntwortArt::html200, lesenFehl, "[E] [API] Mark read failed");
        zeile("mark read: 409 object as it came", lesen, lPfad, ApiAntwortArt::json409,
              R"({"success":false,"message":"Konflikt"})", "");
        zeile("download: 500 HTML", laden, dPfad, ApiAntwortArt::html500, ladenFehl, "[E] [API] Download failed");
        zeile("download: array", laden, dPfad, ApiAntwortArt::jsonArray, ladenFehl, "[E] [API] Download failed");
        zeile("raw: 500 HTML handed back", offen, wPfad, ApiAntwortArt::html500,
              test::jsonText(Json{{"status", 500},
                                  {"body", ApiTestUmgebung::antwort(ApiAntwortArt::html500).body.toStdString()}}),
              "");
    }
    void fehler()
    {
        QFETCH(ApiAufruf, aufruf);
        QFETCH(QString, pfad);
        QFETCH(ApiAntwortArt, art);
        QFETCH(QByteArray, erwartet);
        QFETCH(QString, log);
        m_u->server().antworte(QStringLiteral("POST"), pfad, ApiTestUmgebung::antwort(art));
        m_u->ergebnisPruefen(aufruf, 0, erwartet);
        if (QTest::currentTestFailed())
            return;
        m_u->logPruefen(log);
    }

    void antwortRumpf_data()
    {
        QTest::addColumn<std::optional<int>>("zahl");
        QTest::addColumn<QByteArray>("rumpf");
        QTest::newRow("declined") << std::optional<int>()
                                  << QByteArray(R"({"aktion":"antworten","id":6,"antwort":"nein"})");
        QTest::newRow("a number") << std::optional<int>(0) << QByteArray(R"({"aktion":"antworten","id":6,"zahl":0})");
    }
    void antwortRumpf()
    {
        QFETCH(std::optional<int>, zahl);
        QFETCH(QByteArray, rumpf);
        QCOMPARE(test::jsonText(ApiChat::webChatAntwortRumpf(6, zahl)), rumpf);
    }

    // Files: "-" before a name marks one that is gone before the upload.
    void upload_data()
    {
        QTest::addColumn<QStringList>("dateien");
        QTest::addColumn<std::optional<QString>>("nachricht");
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<QStringList>("felder");
        QTest::addColumn<QByteArray>("erwartet");
        QTest::addColumn<QString>("log");
        using U = ApiTestUmgebung;
        const QStringList zwei{"Befund Meier.pdf", "foto.PNG"};
        const QStringList alle{"conversation_id=12", "mitgliedernummer=M-1", "message=Hallo"};
        const QStringList ohne{"conversation_id=12", "mitgliedernummer=M-1"};
        const QByteArray fehl = R"({"success":false,"message":"Upload failed"})";
        const QString abgelehnt = QStringLiteral("[W] [CHAT] Chat-Upload abgelehnt, HTTP ");
        const QString html = QStringLiteral(" · „Antwort ohne JSON (45 Zeichen)“ · 2 Datei(en), 0.0 MB · pdf, png");
        const std::optional<QString> hallo = QStringLiteral("Hallo");
        auto zeile = [](const char* name, const QStringList& d, const std::optional<QString>& n,
                        const TestServer::Antwort& a, const QStringList& f, const QByteArray& e, const QString& l) {
            QTest::newRow(name) << d << n << a << f << e << l;
        };
        const QByteArray erfolg = R"({"success":true})";
        zeile("success", zwei, hallo, U::antwort(ApiAntwortArt::jsonObjekt), alle, erfolg, "");
        zeile("empty message", zwei, QString(), U::antwort(ApiAntwortArt::jsonObjekt), ohne, erfolg, "");
        zeile("no files", {}, std::nullopt, U::antwort(ApiAntwortArt::jsonObjekt), ohne, erfolg, "");
        zeile("413 with an object", zwei, hallo,
              TestServer::Antwort::json(R"({"success":false,"message":"Failed to save file: Befund Meier.pdf"})", 413),
              alle, R"({"success":false,"message":"Failed to save file: Befund Meier.pdf"})",
              abgelehnt + "413 · „Failed to save file: «Datei»“ · 2 Datei(en), 0.0 MB · pdf, png");
        zeile("413 HTML", zwei, hallo, U::antwort(ApiAntwortArt::html413), alle, fehl, abgelehnt + "413" + html);
        zeile("502 HTML", zwei, hallo, U::antwort(ApiAntwortArt::html502), alle, fehl, abgelehnt + "502" + html);
        zeile("200 HTML", zwei, hallo, U::antwort(ApiAntwortArt::html200), alle, fehl, abgelehnt + "200" + html);
        zeile("the text true", zwei, hallo, U::antwort(ApiAntwortArt::textTrue), alle, fehl,
              abgelehnt + "200 · „Antwort ohne Meldung“ · 2 Datei(en), 0.0 MB · pdf, png");
        // Only JSON true is success.
        zeile("success as a text is no success", zwei, hallo, U::antwort(ApiAntwortArt::erfolgAlsText), alle,
              R"({"success":false})", "");
        zeile(
            "a file gone", {"Befund Meier.pdf", "-Kündigung.png"}, hallo, U::antwort(ApiAntwortArt::jsonObjekt), {},
            fehl,
            "[E] [API] Chat-Upload fehlgeschlagen, Fehler · „FileSystemException: Cannot open file, path = '«Datei»'");
    }
    void upload()
    {
        QFETCH(QStringList, dateien);
        QFETCH(std::optional<QString>, nachricht);
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(QStringList, felder);
        QFETCH(QByteArray, erwartet);
        QFETCH(QString, log);
        m_u->server().antworte(QStringLiteral("POST"), uploadPfad, antwort);
        QStringList pfade;
        QStringList namen;
        for (const QString& d : dateien) {
            const bool weg = d.startsWith(QLatin1Char('-'));
            const QString name = weg ? d.mid(1) : d;
            const QString pfad = m_u->datei(name, "inhalt von " + name.toUtf8());
            if (weg)
                QFile::remove(pfad);
            pfade << pfad;
            namen << name;
        }
        const ApiAufruf aufruf = [pfade, nachricht](A& a) {
            return kopf(a.chat().uploadChatAttachments(12, pfade, nachricht, "M-1"));
        };
        m_u->ergebnisPruefen(aufruf, 0, erwartet);
        if (QTest::currentTestFailed())
            return;
        m_u->logPruefen(log);
        // Names and paths never reach the log.
        for (const QString& z : m_u->logZeilen())
            for (qsizetype i = 0; i < pfade.size(); ++i)
                QVERIFY2(!z.contains(namen[i]) && !z.contains(QFileInfo(pfade[i]).path()), qPrintable(z));
        if (felder.isEmpty()) {
            QVERIFY(m_u->server().anfragen().isEmpty());
            return;
        }
        const TestServer::Anfrage a = m_u->einzigeAnfrage();
        QVERIFY(a.header("Content-Type").startsWith("multipart/form-data; boundary="));
        QCOMPARE(a.header("User-Agent"), QByteArray("NORVANA-Mitglied/1.0"));
        QCOMPARE(a.header("X-Device-Key"), QByteArray("geraet-1"));
        QVERIFY(!kopfNamen(a).contains(QStringLiteral("authorization")));
        QStringList text;
        QStringList teile;
        for (const TestServer::Teil& t : a.teile) {
            if (t.dateiname.isEmpty())
                text << t.name + QLatin1Char('=') + QString::fromUtf8(t.daten);
            else
                teile << t.name + QLatin1Char(' ') + t.dateiname + QLatin1Char(' ') + QString::fromLatin1(t.inhaltstyp)
                             + QLatin1Char(' ') + QString::fromUtf8(t.daten);
        }
        QCOMPARE(text, felder);
        QStringList erwarteteTeile;
        for (const QString& n : namen)
            erwarteteTeile << QStringLiteral("files[] %1 application/octet-stream inhalt von %1").arg(n);
        QCOMPARE(teile, erwarteteTeile);
        // Text fields come first.
        QCOMPARE(a.teile.mid(0, text.size()).size(), text.size());
        for (qsizetype i = 0; i < text.size(); ++i)
            QVERIFY(a.teile.at(i).dateiname.isEmpty());
    }

    // basis: another API base address than the test server's ("" for it).
    void streamAdresse_data()
    {
        QTest::addColumn<QString>("basis");
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<bool>("erlaubt");
        QTest::newRow("the stream with a query") << "" << "{basis}/api/chat/stream.php?id=5&t=a%20b" << true;
        QTest::newRow("the stream without a query") << "" << "{basis}/api/chat/stream.php" << true;
        QTest::newRow("http") << "" << "http://127.0.0.1:{port}/api/chat/stream.php" << false;
        QTest::newRow("user information") << "" << "https://anna@127.0.0.1:{port}/api/chat/stream.php" << false;
        QTest::newRow("user and password") << "" << "https://a:b@127.0.0.1:{port}/api/chat/stream.php" << false;
        QTest::newRow("empty user information") << "" << "https://:@127.0.0.1:{port}/api/chat/stream.php" << false;
        QTest::newRow("another host") << "" << "https://localhost:{port}/api/chat/stream.php" << false;
        QTest::newRow("another port") << "" << "https://127.0.0.1:{port+1}/api/chat/stream.php" << false;
        QTest::newRow("no port against one") << "" << "https://127.0.0.1/api/chat/stream.php" << false;
        QTest::newRow("a longer path") << "" << "{basis}/api/chat/stream.php/mehr" << false;
        QTest::newRow("without the base path") << "" << "{basis}/chat/stream.php" << false;
        QTest::newRow("dot segments") << "" << "{basis}/api/x/../chat/stream.php" << false;
        QTest::newRow("no address") << "" << "nicht eine adresse" << false;
        QTest::newRow("empty") << "" << "" << false;
        QTest::newRow("443 written out") << "https://mitglieder.example.org"
                                         << "https://mitglieder.example.org:443/api/chat/stream.php?x" << true;
        QTest::newRow("host in capitals") << "https://mitglieder.example.org"
                                          << "https://MITGLIEDER.example.org/api/chat/stream.php" << true;
        QTest::newRow("8443 against none") << "https://mitglieder.example.org"
                                           << "https://mitglieder.example.org:8443/api/chat/stream.php" << false;
    }
    void streamAdresse()
    {
        QFETCH(QString, basis);
        QFETCH(QString, adresse);
        QFETCH(bool, erlaubt);
        if (!basis.isEmpty())
            test::serverAuf(QUrl(basis));
        QCOMPARE(ApiChat::chatStreamAdresseErlaubt(einsetzen(adresse)), erlaubt);
    }

    void streamLaden_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<int>("anfragen");
        QTest::addColumn<QByteArray>("erwartet");
        QTest::addColumn<QString>("log");
        const TestServer::Antwort daten{200, {{"Content-Type", "application/octet-stream"}}, "BYTES"};
        TestServer::Antwort weiter{302, {{"Location", "https://localhost:{port}/api/chat/stream.php"}}, ""};
        QTest::newRow("200") << "{basis}/api/chat/stream.php?id=9" << daten << 1 << QByteArray("\"BYTES\"") << "";
        QTest::newRow("404") << "{basis}/api/chat/stream.php?id=9"
                             << ApiTestUmgebung::antwort(ApiAntwortArt::json409) << 1 << QByteArray("null")
                             << "[W] [CHAT] Chat-Anhang (Stream): HTTP 409";
        QTest::newRow("another host: no request") << "https://localhost:{port}/api/chat/stream.php?id=9" << daten << 0
                                                  << QByteArray("null")
                                                  << "[W] [CHAT] Chat-Anhang: fremde Stream-Adresse abgelehnt";
        QTest::newRow("redirect not followed") << "{basis}/api/chat/stream.php?id=9" << weiter << 1
                                               << QByteArray("null") << "[W] [CHAT] Chat-Anhang (Stream): HTTP 302";
    }
    void streamLaden()
    {
        QFETCH(QString, adresse);
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(int, anfragen);
        QFETCH(QByteArray, erwartet);
        QFETCH(QString, log);
        for (auto& [name, wert] : antwort.headers)
            wert = einsetzen(QString::fromUtf8(wert)).toUtf8();
        m_u->server().antworte(QStringLiteral("GET"), streamPfad, antwort);
        const QString ziel = einsetzen(adresse);
        m_u->ergebnisPruefen([ziel](A& a) { return test::bytesAlsJson(a.chat().chatAnhangStreamLaden(ziel)); }, 0,
                             erwartet);
        if (QTest::currentTestFailed())
            return;
        m_u->logPruefen(log);
        const auto alle = m_u->server().anfragen();
        QCOMPARE(alle.size(), anfragen);
        if (anfragen > 0) {
            ApiTestUmgebung::anfragePruefen(alle.first(), QStringLiteral("GET"), streamPfad, {});
            QCOMPARE(alle.first().query.queryItemValue(QStringLiteral("id")), QStringLiteral("9"));
        }
    }

    // The server cannot be reached: an error line, nothing answered.
    void streamNichtErreichbar()
    {
        QTcpServer frei;
        QVERIFY(frei.listen(QHostAddress::LocalHost, 0));
        const quint16 port = frei.serverPort();
        frei.close();
        test::serverAuf(QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port)));
        const QString ziel = QStringLiteral("https://127.0.0.1:%1/api/chat/stream.php").arg(port);
        QVERIFY(!test::abwarten(m_u->api().chat().chatAnhangStreamLaden(ziel)));
        m_u->logPruefen(QStringLiteral("[E] [CHAT] Chat-Anhang (Stream): "));
    }
};

QTEST_GUILESS_MAIN(TestApiChat)
#include "services/Dienste.h"
#include "test_apichat.moc"
