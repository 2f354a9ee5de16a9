#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "Tropfen.h"
#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/tickets/TicketService.h"

#include <QDir>
#include <QFileInfo>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kListe = QStringLiteral("/api/tickets/list.php");
const QString kKommentare = QStringLiteral("/api/tickets/comments/list.php");
const QString kKommentieren = QStringLiteral("/api/tickets/comments/add.php");
const QString kHochladen = QStringLiteral("/api/tickets/attachments/upload.php");
const QString kHerunterladen = QStringLiteral("/api/tickets/attachments/download.php");

const QByteArray kListeOk = R"({"success":true,"tickets":[{"id":1042,"subject":"Geheimer Betreff"}],"total":1})";
const QByteArray kKommentareOk = R"({"success":true,"comments":[{"id":1,"comment":"Hallo"}],"attachments":[]})";
const QByteArray kKommentarOk = R"({"success":true,"comment":{"id":9,"comment":"Danke"}})";

// One operation of the table: its path and whether it gave a result.
using Aufruf = std::function<QCoro::Task<bool>(TicketService&)>;

template <typename T>
QCoro::Task<bool> gegeben(QCoro::Task<std::optional<T>> t)
{
    const std::optional<T> r = co_await t;
    co_return r.has_value();
}

Aufruf liste()
{
    return [](TicketService& d) { return gegeben(d.getMyTickets(QStringLiteral("M-7"))); };
}
Aufruf kommentare()
{
    return [](TicketService& d) { return gegeben(d.getComments(QStringLiteral("M-7"), 42)); };
}
Aufruf kommentieren()
{
    return [](TicketService& d) { return gegeben(d.addComment(QStringLiteral("Danke"), QStringLiteral("M-7"), 42)); };
}
Aufruf hochladenVon(const QString& pfad)
{
    return [pfad](TicketService& d) { return gegeben(d.uploadAttachment(pfad, QStringLiteral("M-7"), 42)); };
}

} // namespace

Q_DECLARE_METATYPE(Aufruf)

class TestTicketService : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<TicketService> m_dienst;
    QTemporaryDir m_dateien;

    TestServer& server() { return m_u->server(); }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        QFile f(m_dateien.filePath(QStringLiteral("befund.pdf")));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4") == 8);
    }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_dienst = std::make_unique<TicketService>(&m_u->api(), &m_u->geraete(), &Dienste::hole<LoggerService>());
    }
    void cleanup()
    {
        m_dienst.reset();
        m_u.reset();
    }

    void anfrage_data()
    {
        QTest::addColumn<Aufruf>("aufruf");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("Liste") << liste() << kListe << QByteArray(R"({"mitgliedernummer":"M-7"})");
        QTest::newRow("Kommentare") << kommentare() << kKommentare
                                    << QByteArray(R"({"mitgliedernummer":"M-7","ticket_id":42})");
        // "is_internal" is the integer 0, never false.
        QTest::newRow("Kommentieren") << kommentieren() << kKommentieren
                                      << QByteArray(R"({"mitgliedernummer":"M-7","ticket_id":42,"comment":"Danke","is_internal":0})");
    }
    void anfrage()
    {
        QFETCH(Aufruf, aufruf);
        QFETCH(QString, pfad);
        QFETCH(QByteArray, body);
        abwarten(aufruf(*m_dienst));
        const TestServer::Anfrage a = m_u->einzigeAnfrage();
        QCOMPARE(a.methode, QString("POST"));
        QCOMPARE(a.pfad, pfad);
        QCOMPARE(a.body, body);
        QCOMPARE(a.header("Authorization"), QByteArray("Bearer zugang-1"));
        QCOMPARE(a.header("X-Device-Key"), QByteArray("geraet-1"));
        QCOMPARE(a.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(a.header("User-Agent"), QByteArray("NORVANA-Mitglieder-linux/1.0"));
    }

    void antwort_data()
    {
        QTest::addColumn<Aufruf>("aufruf");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ergebnis");
        QTest::newRow("Liste") << liste() << kListe << 200 << kListeOk << true;
        QTest::newRow("Liste ohne total") << liste() << kListe << 200
                                          << QByteArray(R"({"success":true,"tickets":[]})") << false;
        QTest::newRow("Liste kein Erfolg") << liste() << kListe << 200
                                           << QByteArray(R"({"success":false,"tickets":[],"total":0})") << false;
        QTest::newRow("Liste Erfolg als Text") << liste() << kListe << 200
                                               << QByteArray(R"({"success":"true","tickets":[],"total":0})") << false;
        QTest::newRow("Liste 201") << liste() << kListe << 201 << kListeOk << false;
        QTest::newRow("Liste 401") << liste() << kListe << 401 << kListeOk << false;
        QTest::newRow("Liste falscher Typ") << liste() << kListe << 200
                                            << QByteArray(R"({"success":true,"tickets":[{"id":"1"}],"total":1})") << false;
        QTest::newRow("Liste HTML") << liste() << kListe << 200 << QByteArray("<html></html>") << false;
        QTest::newRow("Liste Array") << liste() << kListe << 200 << QByteArray("[1]") << false;
        QTest::newRow("Kommentare") << kommentare() << kKommentare << 200 << kKommentareOk << true;
        QTest::newRow("Kommentare 201") << kommentare() << kKommentare << 201 << kKommentareOk << false;
        QTest::newRow("Kommentare ohne Anhänge") << kommentare() << kKommentare << 200
                                                 << QByteArray(R"({"success":true,"comments":[]})") << false;
        QTest::newRow("Kommentieren 200") << kommentieren() << kKommentieren << 200 << kKommentarOk << true;
        QTest::newRow("Kommentieren 201") << kommentieren() << kKommentieren << 201 << kKommentarOk << true;
        QTest::newRow("Kommentieren 202") << kommentieren() << kKommentieren << 202 << kKommentarOk << false;
        QTest::newRow("Kommentieren ohne comment") << kommentieren() << kKommentieren << 200
                                                   << QByteArray(R"({"success":true})") << false;
        QTest::newRow("Kommentieren comment null") << kommentieren() << kKommentieren << 201
                                                   << QByteArray(R"({"success":true,"comment":null})") << false;
    }
    void antwort()
    {
        QFETCH(Aufruf, aufruf);
        QFETCH(QString, pfad);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ergebnis);
        server().antworte("POST", pfad, TestServer::Antwort::json(body, status));
        QCOMPARE(abwarten(aufruf(*m_dienst)), ergebnis);
        // Never a second try, also not after 401.
        QCOMPARE(server().anfragen().size(), 1);
    }

    // Every ticket request is one for JSON: a reply that calls itself a PDF keeps
    // the JSON deadline and size limit, never a download's (slow but moving, up
    // to 100 MiB).
    void alsPdfBezeichnet_data()
    {
        QTest::addColumn<Aufruf>("aufruf");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QByteArray>("gut");
        QTest::addColumn<bool>("riesig"); // 100 MiB at full speed, else 17 KiB every 25 s
        const QString befund = m_dateien.filePath(QStringLiteral("befund.pdf"));
        const QByteArray anhangOk = R"({"success":true,"attachment":{"id":77}})";
        for (const bool riesig : {false, true}) {
            const char* art = riesig ? "100 MiB" : "trickle";
            QTest::addRow("list, %s", art) << liste() << kListe << "getMyTickets" << kListeOk << riesig;
            QTest::addRow("comments, %s", art)
                << kommentare() << kKommentare << "getComments" << kKommentareOk << riesig;
            QTest::addRow("new comment, %s", art)
                << kommentieren() << kKommentieren << "addComment" << kKommentarOk << riesig;
            QTest::addRow("upload, %s", art)
                << hochladenVon(befund) << kHochladen << "uploadAttachment" << anhangOk << riesig;
        }
    }
    void alsPdfBezeichnet()
    {
        QFETCH(Aufruf, aufruf);
        QFETCH(QString, pfad);
        QFETCH(QString, op);
        QFETCH(QByteArray, gut);
        QFETCH(bool, riesig);
        // A good answer padded with blanks: taken whole, it would be accepted.
        const qint64 laenge = riesig ? 100 * 1024 * 1024 : 400 * 1024;
        server().antworteRoh("POST", pfad, [gut, laenge, riesig](QSslSocket* s, const TestServer::Anfrage&) {
            s->write("HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nContent-Length: " + QByteArray::number(laenge)
                     + "\r\n\r\n");
            if (riesig) {
                s->write(gut);
                test::fluten(s, laenge - gut.size(), ' ');
            } else {
                test::tropfen(s, gut + QByteArray(laenge - gut.size(), ' '), 17 * 1024, 25000);
            }
        });
        Laufend<bool> lauf(aufruf(*m_dienst));
        QVERIFY(bisWahr([&] { return !server().anfragenAn(pfad).isEmpty(); }));
        const qint64 beginn = m_u->uhr().monotonMs();
        test::detail::drehen([&] { return lauf.fertig(); }, &m_u->uhr(), 500);
        QVERIFY(lauf.fertig());
        QVERIFY(!lauf.fehler());
        QVERIFY(!lauf.wert());
        const qint64 dauer = m_u->uhr().monotonMs() - beginn;
        QVERIFY2(dauer <= 61000, qPrintable(QString::number(dauer)));
        const QString fehler = QStringLiteral("TicketService.%1 error: ").arg(op);
        QVERIFY2(!m_u->logZeilen().filter(fehler).isEmpty(), qPrintable(m_u->logZeilen().join('\n')));
    }

    void protokollOhneInhalt()
    {
        server().antworte("POST", kListe, TestServer::Antwort::json(kListeOk));
        const auto r = abwarten(m_dienst->getMyTickets(QStringLiteral("M-7")));
        QVERIFY(r);
        QCOMPARE(r->tickets.at(0).subject, QString("Geheimer Betreff"));
        const QStringList zeilen = m_u->logZeilen();
        QVERIFY2(zeilen.contains(QStringLiteral("[I] [] TicketService.getMyTickets: 200 - %1 bytes").arg(kListeOk.size())),
                 qPrintable(zeilen.join('\n')));
        QVERIFY(!zeilen.join('\n').contains(QStringLiteral("Geheim")));
    }

    void fehlerProtokoll()
    {
        server().antworte("POST", kKommentare, TestServer::Antwort::json("<html>"));
        QVERIFY(!abwarten(m_dienst->getComments(QStringLiteral("M-7"), 42)));
        const QStringList zeilen = m_u->logZeilen();
        QVERIFY2(!zeilen.filter(QRegularExpression(QStringLiteral("^\\[I\\] \\[\\] TicketService\\.getComments error: \\S"))).isEmpty(),
                 qPrintable(zeilen.join('\n')));
    }

    void ohneToken()
    {
        abwarten(m_u->api().clearTokens());
        server().leeren();
        QVERIFY(!abwarten(liste()(*m_dienst)));
        QVERIFY(!abwarten(kommentare()(*m_dienst)));
        QVERIFY(!abwarten(kommentieren()(*m_dienst)));
        const QString pfad = m_u->datei(QStringLiteral("befund.pdf"), "%PDF-1.4");
        QVERIFY(!abwarten(m_dienst->uploadAttachment(pfad, QStringLiteral("M-7"), 42)));
        QVERIFY(server().anfragen().isEmpty());
        const QStringList zeilen = m_u->logZeilen();
        for (const char* op : {"getMyTickets", "getComments", "addComment", "uploadAttachment"})
            QVERIFY2(zeilen.contains(QStringLiteral("[I] [] TicketService.%1: No token").arg(QLatin1String(op))), op);

        // The download goes ahead, without "Authorization".
        server().antworte("GET", kHerunterladen, TestServer::Antwort::mitTyp(200, "application/pdf", "%PDF"));
        QVERIFY(abwarten(m_dienst->downloadAttachment(5, QStringLiteral("M-7"), QStringLiteral("a.pdf"))));
        const TestServer::Anfrage a = m_u->einzigeAnfrage();
        QVERIFY(!a.kopfNamen().contains("authorization"));
        QCOMPARE(a.header("X-Device-Key"), QByteArray("geraet-1"));
    }

    void hochladen_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ergebnis");
        const QByteArray ok = R"({"success":true,"attachment":{"id":77,"original_filename":"befund.pdf","filesize":8,"stored_filename":"x"}})";
        QTest::newRow("201") << 201 << ok << true;
        QTest::newRow("200") << 200 << ok << true;
        QTest::newRow("500") << 500 << ok << false;
        QTest::newRow("ohne attachment") << 200 << QByteArray(R"({"success":true})") << false;
        QTest::newRow("kein Erfolg") << 201 << QByteArray(R"({"success":false,"attachment":{"id":1}})") << false;
    }
    void hochladen()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ergebnis);
        server().antworte("POST", kHochladen, TestServer::Antwort::json(body, status));
        const QString pfad = m_u->datei(QStringLiteral("befund.pdf"), "%PDF-1.4");
        const auto r = abwarten(m_dienst->uploadAttachment(pfad, QStringLiteral("M-7"), 42));
        QCOMPARE(r.has_value(), ergebnis);
        if (r)
            QCOMPARE(r->id, 77);

        const TestServer::Anfrage a = m_u->einzigeAnfrage();
        QCOMPARE(a.header("User-Agent"), QByteArray("NORVANA-Mitglieder-Android/1.0"));
        QCOMPARE(a.header("Authorization"), QByteArray("Bearer zugang-1"));
        QCOMPARE(a.header("X-Device-Key"), QByteArray("geraet-1"));
        QVERIFY(a.header("Content-Type").startsWith("multipart/form-data; boundary="));
        QCOMPARE(a.teile.size(), 3);
        QCOMPARE(a.teile[0].name, QString("mitgliedernummer"));
        QCOMPARE(a.teile[0].daten, QByteArray("M-7"));
        QCOMPARE(a.teile[1].name, QString("ticket_id"));
        QCOMPARE(a.teile[1].daten, QByteArray("42"));
        QCOMPARE(a.teile[2].name, QString("file"));
        QCOMPARE(a.teile[2].dateiname, QString("befund.pdf"));
        QCOMPARE(a.teile[2].daten, QByteArray("%PDF-1.4"));
        QVERIFY(m_u->logZeilen().contains(QStringLiteral("[I] [] TicketService.uploadAttachment: %1").arg(status)));
    }

    void hochladenOhneDatei()
    {
        QVERIFY(!abwarten(m_dienst->uploadAttachment(QStringLiteral("/gibt/es/nicht.pdf"), QStringLiteral("M-7"), 42)));
        QVERIFY(server().anfragen().isEmpty());
        QVERIFY(!m_u->logZeilen().filter(QStringLiteral("TicketService.uploadAttachment error: ")).isEmpty());
    }

    void herunterladen()
    {
        server().antworte("GET", kHerunterladen, TestServer::Antwort::mitTyp(200, "application/pdf", "%PDF-inhalt"));
        const auto erster = abwarten(m_dienst->downloadAttachment(5, QStringLiteral("M-7"), QStringLiteral("a/b:c?.txt")));
        const auto zweiter = abwarten(m_dienst->downloadAttachment(5, QStringLiteral("M-7"), QStringLiteral("a/b:c?.txt")));
        QVERIFY(erster && zweiter);
        QCOMPARE(QFileInfo(*erster).fileName(), QString("b_c_.txt"));
        // One new folder per download, inside the program's own folder.
        QVERIFY(QFileInfo(*erster).absolutePath() != QFileInfo(*zweiter).absolutePath());
        const QString ablage = m_dienst->ablage();
        QCOMPARE(QFileInfo(QFileInfo(*erster).absolutePath()).absolutePath(), ablage);
        QFile datei(*erster);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), QByteArray("%PDF-inhalt"));
        const QFile::Permissions fremd = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                         | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFileInfo(*erster).permissions() & fremd, QFile::Permissions());
        QCOMPARE(QFileInfo(QFileInfo(*erster).absolutePath()).permissions() & fremd, QFile::Permissions());
        QCOMPARE(QFileInfo(ablage).permissions() & fremd, QFile::Permissions());

        const TestServer::Anfrage a = server().anfragen().at(0);
        QCOMPARE(a.query.queryItemValue("mitgliedernummer"), QString("M-7"));
        QCOMPARE(a.query.queryItemValue("attachment_id"), QString("5"));
        QCOMPARE(a.header("Authorization"), QByteArray("Bearer zugang-1"));
        QCOMPARE(a.header("User-Agent"), QByteArray("NORVANA-Mitglieder-linux/1.0"));
        QVERIFY(!a.kopfNamen().contains("content-type"));

        // Gone when the program ends.
        m_dienst.reset();
        QVERIFY(!QFileInfo::exists(ablage));
    }

    void herunterladenFehler()
    {
        server().antworte("GET", kHerunterladen, TestServer::Antwort::json(R"({"success":false})", 404));
        QVERIFY(!abwarten(m_dienst->downloadAttachment(5, QStringLiteral("M-7"), QStringLiteral("a.pdf"))));
        QVERIFY(m_u->logZeilen().contains(QStringLiteral("[I] [] TicketService.downloadAttachment: 404")));
        QVERIFY(m_dienst->ablage().isEmpty());
    }

    void herunterladenFrist()
    {
        TestServer::Antwort h;
        h.haengen = true;
        server().antworte("GET", kHerunterladen, h);
        Laufend<std::optional<QString>> lauf(
            m_dienst->downloadAttachment(5, QStringLiteral("M-7"), QStringLiteral("a.pdf")));
        QVERIFY(bisWahr([this] { return server().anfragen().size() == 1; }));
        m_u->uhr().vorspulen(TicketService::kDownloadZeitMs - 1);
        QCoreApplication::processEvents();
        QVERIFY(!lauf.fertig());
        m_u->uhr().vorspulen(1);
        QVERIFY(lauf.abwarten());
        QVERIFY(!lauf.wert());
        QVERIFY(!m_u->logZeilen().filter(QStringLiteral("TicketService.downloadAttachment error: ")).isEmpty());
    }

    // The program ends while requests run: they end without a result.
    void endeMitLaufenden()
    {
        TestServer::Antwort h;
        h.haengen = true;
        server().antworte("POST", kListe, h);
        server().antworte("GET", kHerunterladen, h);
        Laufend<std::optional<TicketListResponse>> liste(m_dienst->getMyTickets(QStringLiteral("M-7")));
        Laufend<std::optional<QString>> datei(m_dienst->downloadAttachment(5, QStringLiteral("M-7"), QStringLiteral("a.pdf")));
        QVERIFY(bisWahr([this] { return server().anfragen().size() == 2; }));
        m_dienst.reset();
        QVERIFY(liste.abwarten() && datei.abwarten());
        QVERIFY(!liste.wert());
        QVERIFY(!datei.wert());
    }

    void dateiName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("datei");
        QTest::newRow("Windows-Pfad") << "C:\\Users\\x\\Befund.pdf" << "Befund.pdf";
        QTest::newRow("Sonderzeichen") << "a/b:c?.txt" << "b_c_.txt";
        QTest::newRow("alle Sonderzeichen") << "x*\"<>|.txt" << "x_____.txt";
        QTest::newRow("leer") << "" << "anhang";
        QTest::newRow("Schrägstrich am Ende") << "ordner/" << "anhang";
        QTest::newRow("Steuerzeichen") << QString("a\tb\nc.txt") << "a_b_c.txt";
        QTest::newRow("Punkte und Blanks am Ende") << "bericht. . " << "bericht";
        QTest::newRow("nur Punkte") << ".."
                                    << "anhang";
        QTest::newRow("Richtungszeichen") << QString::fromUtf16(u"Befund\u202Efdp.exe") << "Befund_fdp.exe";
        QTest::newRow("halbes Paar") << QString(QChar(0xD83D)) + QStringLiteral("x.pdf") << "_x.pdf";
        QTest::newRow("ganzes Paar") << QString::fromUtf16(u"Bild\U0001F600.png")
                                     << QString::fromUtf16(u"Bild\U0001F600.png");
        QTest::newRow("Gerätename") << "NUL" << "_NUL";
        QTest::newRow("Gerätename mit Endung") << "com1.txt" << "_com1.txt";
        QTest::newRow("kein Gerätename") << "console.txt" << "console.txt";
        QTest::newRow("lang") << QString(200, 'x') + ".pdf" << QString(116, 'x') + ".pdf";
    }
    void dateiName()
    {
        QFETCH(QString, name);
        QFETCH(QString, datei);
        QCOMPARE(TicketService::dateiName(name), datei);
    }
};

QTEST_GUILESS_MAIN(TestTicketService)
#include "test_ticketservice.moc"
