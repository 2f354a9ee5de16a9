#include "ApiTestFall.h"
#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "Tropfen.h"
#include "services/Dienste.h"
#include "services/api/ApiBefreiung.h"
#include "services/api/ApiVollmacht.h"
#include "services/api/ApiWerkzeuge.h"

#include <QSslSocket>
#include <QTest>

using namespace norvana;
using test::ApiAufruf;
using test::TestServer;
using A = ApiService;

// The documents of the signature requests, the exemption and the power of
// attorney come as a download: a slow but moving one arrives however long it
// takes, one that hardly moves ends like any time-out.
class TestPdfAbrufe : public test::ApiTestFall
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void langsamOderStehend_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<ApiAufruf>("aufruf");
        QTest::addColumn<int>("stueck");
        QTest::addColumn<int>("abstandMs");
        QTest::addColumn<bool>("kommtAn");
        QTest::addColumn<QString>("log");
        const ApiAufruf signatur = [](A& a) {
            return test::bytesAlsJson(a.werkzeuge().signaturPdfLaden(4, QStringLiteral("signiert")));
        };
        const ApiAufruf befreiung = [](A& a) {
            return test::bytesAlsJson(a.befreiung().pdf(7, QStringLiteral("final")));
        };
        const ApiAufruf vollmacht = [](A& a) {
            return test::bytesAlsJson(a.vollmacht().kkVollmachtPdfLaden(7, QStringLiteral("final")));
        };
        const QString sPfad = QStringLiteral("/api/member/signatur_pdf.php");
        const QString bPfad = QStringLiteral("/api/mitglied_aufgabe/befreiung_pdf.php");
        const QString vPfad = QStringLiteral("/api/member/kk_vollmacht_anfrage_pdf.php");
        const QString sLog = QStringLiteral("[E] [SIGNATUR] Signatur-PDF 4 (signiert): TimeoutException");
        const QString bLog = QStringLiteral("[W] [AUFGABE] Befreiung-PDF (final): ZeitUeberschreitung");
        const QString vLog = QStringLiteral("[E] [KK_VOLLMACHT] KK-Vollmacht-PDF 7 (final): TimeoutException");
        // 8 KiB every 5 s: 300 KiB take over three minutes. 100 bytes every 5 s: far below any rate.
        QTest::newRow("signature, slow but moving") << sPfad << signatur << 8192 << 5000 << true << QString();
        QTest::newRow("signature, hardly moving") << sPfad << signatur << 100 << 5000 << false << sLog;
        QTest::newRow("exemption, slow but moving") << bPfad << befreiung << 8192 << 5000 << true << QString();
        QTest::newRow("exemption, hardly moving") << bPfad << befreiung << 100 << 5000 << false << bLog;
        QTest::newRow("attorney, slow but moving") << vPfad << vollmacht << 8192 << 5000 << true << QString();
        QTest::newRow("attorney, hardly moving") << vPfad << vollmacht << 100 << 5000 << false << vLog;
    }
    void langsamOderStehend()
    {
        QFETCH(QString, pfad);
        QFETCH(ApiAufruf, aufruf);
        QFETCH(int, stueck);
        QFETCH(int, abstandMs);
        QFETCH(bool, kommtAn);
        QFETCH(QString, log);
        const QByteArray pdf = "%PDF-1.7\n" + QByteArray(300 * 1024, 'p');
        m_u->server().antworteRoh(QStringLiteral("GET"), pfad,
                                  [pdf, stueck, abstandMs](QSslSocket* s, const TestServer::Anfrage&) {
                                      s->write("HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nContent-Length: "
                                               + QByteArray::number(pdf.size()) + "\r\n\r\n");
                                      test::tropfen(s, pdf, stueck, abstandMs);
                                  });
        test::Laufend<Json> lauf(aufruf(m_u->api()));
        QVERIFY(test::bisWahr([&] { return !m_u->server().anfragenAn(pfad).isEmpty(); }));
        const qint64 beginn = m_u->uhr().monotonMs();
        test::detail::drehen([&] { return lauf.fertig(); }, &m_u->uhr(), 500);
        QVERIFY(lauf.fertig());
        QVERIFY(!lauf.fehler());
        const qint64 dauer = m_u->uhr().monotonMs() - beginn;
        if (kommtAn) {
            QVERIFY(lauf.wert().is_string());
            QCOMPARE(QByteArray::fromStdString(lauf.wert().get<std::string>()), pdf);
            QVERIFY2(dauer > 120 * 1000, qPrintable(QString::number(dauer)));
            m_u->logPruefen(QString());
            return;
        }
        QVERIFY(lauf.wert().is_null());
        QVERIFY2(dauer <= 60500, qPrintable(QString::number(dauer)));
        m_u->logPruefen(log);
    }
};

QTEST_GUILESS_MAIN(TestPdfAbrufe)
#include "test_pdfabrufe.moc"
