#include "ApiTestUmgebung.h"
#include "MitgliedFest.h"
#include "TestVertrauen.h"

#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/account/Abmeldung.h"
#include "services/account/Anmeldung.h"
#include "services/notifications/TicketNotificationService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"
#include "services/tickets/TicketService.h"
#include "utils/FotoAblage.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kNummer = QStringLiteral("M48213");

// Every file below the folders whose name or content holds the text.
QStringList fundstellen(const QStringList& ordner, const QString& text)
{
    QStringList funde;
    for (const QString& o : ordner) {
        if (o.isEmpty())
            continue;
        QDirIterator it(o, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pfad = it.next();
            QFile f(pfad);
            if (pfad.contains(text) || (f.open(QIODevice::ReadOnly) && f.readAll().contains(text.toUtf8())))
                funde << pfad;
        }
    }
    return funde;
}

} // namespace

class TestAbmeldung : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    QTemporaryDir m_programm;
    std::unique_ptr<TicketService> m_tickets;

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        // The preferences as the program keeps them: a file in its own folder.
        QVERIFY(m_programm.isValid());
        Plattform::setze<Einstellungen>(
            std::shared_ptr<Einstellungen>(Einstellungen::ausDatei(m_programm.filePath("einstellungen.ini"))));
        Dienste::setze<TicketService>(std::make_shared<TicketService>(&m_u->api(), &m_u->geraete(),
                                                                      &Dienste::hole<LoggerService>()));
        Dienste::setze<Abmeldung>(std::make_shared<Abmeldung>(m_u->api()));
    }
    void cleanup()
    {
        Dienste::setze<Abmeldung>(nullptr);
        Dienste::setze<TicketService>(nullptr);
        FotoAblage::leeren();
        m_u.reset();
    }

    void abmeldenLaesstNurDasGewollte()
    {
        TestServer& server = m_u->server();
        const Json mitglied{{"name", "Anna Maria"}, {"mitgliedernummer", kNummer.toStdString()}};
        server.antworte("POST", "/api/auth/login_request.php",
                        TestServer::Antwort::json(QByteArray::fromStdString(
                            Json{{"success", true},
                                 {"data", {{"auto_approved", true}, {"token", "tok"}, {"refresh_token", "ref"},
                                           {"user", mitglied}}}}
                                .dump())));
        server.antworte("POST", "/api/tickets/poll_notifications_member.php",
                        TestServer::Antwort::json(R"({"success": true, "count": 0})"));
        server.antworte("GET", "/api/tickets/attachments/download.php",
                        TestServer::Antwort::mitTyp(200, "application/pdf", "%PDF Bescheid für " + kNummer.toUtf8()));
        // The refresh is refused: the server has signed the member out.
        server.antworte("POST", "/api/auth/refresh.php", TestServer::Antwort::json(R"({"success":false})", 401));

        // A member's session: sign-in, the ticket poll, a ticket download, a photo not sent yet.
        Anmeldung anmeldung(m_u->api());
        QCOMPARE(abwarten(anmeldung.anmelden(kNummer)).art, AnmeldeErgebnis::Art::angemeldet);
        TicketNotificationService poll(&m_u->api(), &m_u->geraete(), nullptr);
        abwarten(poll.start(test::mitglied(kNummer)));
        poll.stop();
        const std::optional<QString> anhang = abwarten(
            Dienste::hole<TicketService>().downloadAttachment(5, kNummer, kNummer + QStringLiteral("-bescheid.pdf")));
        QVERIFY(anhang);
        QImage blatt(40, 30, QImage::Format_RGB32);
        blatt.fill(Qt::white);
        QVERIFY(FotoAblage::speichern(blatt, 85));
        Dienste::hole<LoggerService>().startUpload(kNummer, QStringLiteral("1.0"));
        Dienste::hole<LoggerService>().stopUpload();
        const QStringList ordner{m_programm.path(), Dienste::hole<TicketService>().ablage(), FotoAblage::ordner()};
        // The search finds what the session left: it would see a leak.
        QVERIFY(fundstellen(ordner, kNummer).size() >= 2);

        QSignalSpy aufgeraeumt(&Dienste::hole<Abmeldung>(), &Abmeldung::aufgeraeumt);
        QVERIFY(!abwarten(m_u->api().refreshAccessToken()));
        QCOMPARE(aufgeraeumt.size(), 1);

        QCOMPARE(fundstellen(ordner, kNummer), QStringList());
        QVERIFY(!QFileInfo::exists(*anhang));
        QVERIFY(QDir(FotoAblage::ordner()).entryList(QDir::Files).isEmpty());
        Einstellungen& e = Plattform::hole<Einstellungen>();
        e.neuLaden();
        QVERIFY(!e.enthaelt(schluessel::currentMitgliedernummer.name()));
        QCOMPARE(Dienste::hole<LoggerService>().mitgliedernummer(), std::nullopt);
        // Kept on purpose: the number the next automatic sign-in starts from, in the secure store only.
        QStringList geheim;
        for (auto it = m_u->speicher().inhalt().cbegin(); it != m_u->speicher().inhalt().cend(); ++it)
            if (it.value().contains(kNummer))
                geheim << it.key();
        QCOMPARE(geheim, QStringList{schluessel::approvalMitgliedernummer.name()});
        QVERIFY(!m_u->api().token());

        // A new download after the next sign-in gets a fresh folder.
        QVERIFY(abwarten(Dienste::hole<TicketService>().downloadAttachment(6, kNummer, QStringLiteral("b.pdf"))));
    }

    void ohneDiensteKeinNeuerDienst()
    {
        Dienste::setze<TicketService>(nullptr);
        Dienste::hole<Abmeldung>().aufraeumen();
        QVERIFY(!Dienste::vorhanden<TicketService>());
    }
};

QTEST_GUILESS_MAIN(TestAbmeldung)
#include "test_abmeldung.moc"
