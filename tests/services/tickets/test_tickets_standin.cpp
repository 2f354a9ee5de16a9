#include "Abwarten.h"
#include "FakeDeviceInfoProvider.h"
#include "FakeKonnektivitaet.h"
#include "FakeStromquelle.h"
#include "FakeUhr.h"
#include "StandinServer.h"
#include "TestVertrauen.h"
#include "basis/LoggerService.h"
#include "models/tickets/AnliegenDienstzeit.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "models/account/AnmeldeAntwort.h"
#include "services/api/ApiKonto.h"
#include "services/api/ApiService.h"
#include "services/network/CircuitBreaker.h"
#include "services/network/HttpClientFactory.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/tickets/AnliegenFrageService.h"
#include "services/tickets/AnliegenSchritteService.h"
#include "services/tickets/TicketService.h"

#include <QTemporaryDir>
#include <QTest>

using namespace norvana;
using test::abwarten;

// The ticket and concern services against the local stand-in: its demo
// data must pass the strict readers.
class TestTicketsStandin : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<standin::StandinServer> m_server;
    std::unique_ptr<CircuitBreaker> m_breaker;
    std::unique_ptr<DeviceKeyService> m_geraet;
    std::unique_ptr<ApiService> m_api;
    std::unique_ptr<TicketService> m_tickets;

    static QString text(const Json& j, const char* key) { return json::text(j, key).value_or(QString()); }

private slots:
    void cleanupTestCase() { Dienste::zuruecksetzen(); }
    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }

    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        m_server = std::make_unique<standin::StandinServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        Plattform::setze<DeviceInfoProvider>(std::make_shared<test::FakeDeviceInfoProvider>());
        auto akku = std::make_shared<test::FakeStromquelle>();
        akku->stand = 60;
        Plattform::setze<Stromquelle>(akku);
        Plattform::setze<Konnektivitaet>(std::make_shared<test::FakeKonnektivitaet>());
        m_breaker = std::make_unique<CircuitBreaker>();
        m_geraet = std::make_unique<DeviceKeyService>();
        m_api = std::make_unique<ApiService>(HttpClientFactory::createPinnedHttpClient(), m_breaker.get(),
                                             m_geraet.get());
        QVERIFY(abwarten(m_api->initialize()));
        const ApiErgebnis<AnmeldeAntwort> anmeldung =
            abwarten(m_api->konto().anmeldungAnfordern(QStringLiteral("M10001")));
        QVERIFY(anmeldung && anmeldung->art == AnmeldeAntwort::Art::freigegeben && anmeldung->freigabe.freigabe);
        const AnmeldeFreigabe& freigabe = *anmeldung->freigabe.freigabe;
        abwarten(m_api->saveTokens(freigabe.token, freigabe.refreshToken, "M10001"));
        m_tickets = std::make_unique<TicketService>(m_api.get(), m_geraet.get(), &Dienste::hole<LoggerService>());
    }

    void cleanup()
    {
        m_tickets.reset();
        m_api.reset();
        m_geraet.reset();
        m_breaker.reset();
        m_server.reset();
        m_uhr.reset();
        test::serverAuf({});
        Plattform::zuruecksetzen();
    }

    void ticketsUndKommentare()
    {
        const auto liste = abwarten(m_tickets->getMyTickets(QStringLiteral("M10001")));
        QVERIFY(liste);
        QCOMPARE(liste->tickets.size(), 4);
        QCOMPARE(liste->tickets[0].id, 1042);
        QCOMPARE(liste->tickets[0].status, QString("waiting_member"));

        auto kommentare = abwarten(m_tickets->getComments(QStringLiteral("M10001"), 1042));
        QVERIFY(kommentare);
        // The staff's internal note stays on the server.
        QCOMPARE(kommentare->comments.size(), size_t(2));
        QCOMPARE(kommentare->attachments.size(), size_t(1));

        const auto pfad = abwarten(m_tickets->downloadAttachment(kommentare->attachments[0].id, QStringLiteral("M10001"),
                                                                 kommentare->attachments[0].originalFilename));
        QVERIFY(pfad);
        QFile pdf(*pfad);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF-1.4"));

        const auto neu = abwarten(m_tickets->addComment(QStringLiteral("Der Befund folgt morgen."),
                                                        QStringLiteral("M10001"), 1042));
        QVERIFY(neu);
        QCOMPARE(neu->comment, QString("Der Befund folgt morgen."));

        QTemporaryDir ordner;
        QFile befund(ordner.filePath(QStringLiteral("Befundbericht.pdf")));
        QVERIFY(befund.open(QIODevice::WriteOnly));
        befund.write("%PDF-1.4 Befund");
        befund.close();
        const auto anhang = abwarten(m_tickets->uploadAttachment(befund.fileName(), QStringLiteral("M10001"), 1042));
        QVERIFY(anhang);
        QCOMPARE(anhang->originalFilename, QString("Befundbericht.pdf"));
        QCOMPARE(anhang->filesize, 15);

        kommentare = abwarten(m_tickets->getComments(QStringLiteral("M10001"), 1042));
        QCOMPARE(kommentare->comments.size(), size_t(3));
        QCOMPARE(kommentare->attachments.size(), size_t(2));
    }

    void ketten()
    {
        AnliegenSchritteService dienst(m_api.get(), m_geraet.get());
        const auto kette = abwarten(dienst.kette(1042, 3));
        QVERIFY(kette);
        QCOMPARE(kette->schritte.size(), size_t(5));
        QCOMPARE(kette->jetzt, 3);
        QCOMPARE(kette->werJetzt, AnliegenWer::mitglied);
        QCOMPARE(kette->voll(), 2);
        QVERIFY(kette->naechstesFenster);
        QCOMPARE(anliegenDienstzeitText(QLocale(QLocale::German), kette->dienstzeit),
                 QString("Mo.–Do. 09:00–16:00 · Fr. 09:00–13:00"));
        QVERIFY(abwarten(dienst.kette(1017, 5))->fertig());
        QVERIFY(!abwarten(dienst.kette(1051, 7)));
        QVERIFY(dienst.typOhneKette(7));
    }

    void frage()
    {
        AnliegenFrageService dienst(m_api.get(), m_geraet.get());
        const auto f = abwarten(dienst.stand(1038, 4));
        QVERIFY(f);
        QVERIFY(f->offen);
        QVERIFY(!f->wunsch);
        QCOMPARE(f->fensterVon, QString("14:00"));
        QVERIFY(!abwarten(dienst.stand(1042, 3)));

        AnliegenAntwort a = abwarten(dienst.antworten(
            1038, {.begleitung = AnliegenBegleitung::mitUns, .zeitArt = AnliegenZeitArt::fenster, .zeitVon = "13:00", .zeitBis = "15:00"}));
        QCOMPARE(a.stand, AnliegenAntwortStand::ungueltig);
        QCOMPARE(a.feld, std::optional<QString>("zeit_von"));

        a = abwarten(dienst.antworten(1038, {.begleitung = AnliegenBegleitung::mitUns,
                                             .uebersetzung = true,
                                             .zeitArt = AnliegenZeitArt::fenster,
                                             .zeitVon = "14:30",
                                             .zeitBis = "16:00"}));
        QCOMPARE(a.stand, AnliegenAntwortStand::ok);
        QVERIFY(a.frage && a.frage->wunsch);
        QCOMPARE(a.frage->wunsch->zeitVon, QString("14:30"));
        QVERIFY(!a.frage->offen);
        QCOMPARE(abwarten(dienst.antworten(1017, {})).stand, AnliegenAntwortStand::fehler);
    }
};

QTEST_GUILESS_MAIN(TestTicketsStandin)
#include "test_tickets_standin.moc"
