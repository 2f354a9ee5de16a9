#include "Abwarten.h"
#include "FakeUhr.h"
#include "StandinServer.h"
#include "AnmeldungKontaktEndpunkte.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/account/AnmeldungKontaktLink.h"
#include "services/account/AnmeldungKontaktService.h"
#include "services/wizard/WizardService.h"
#include "services/network/HttpClient.h"
#include "services/network/HttpClientFactory.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"

#include <QTest>
#include <norvana/BuildSettings.h>

using namespace norvana;
using namespace norvana::standin;

// The stand-in's contact assistant through the app's client: codes, a wrong
// and a right one, the wait before the next, and the link that confirms alone.
class TestAnmeldungKontaktStandin : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<StandinServer> m_server;
    std::shared_ptr<WizardService> m_wizard;

private slots:
    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }
    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        m_server = std::make_unique<StandinServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        Plattform::setze<Einstellungen>(std::make_shared<SpeicherEinstellungen>());
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        m_wizard = std::make_shared<WizardService>(HttpClientFactory::createPinnedHttpClient());
        Dienste::setze<WizardService>(m_wizard);
    }
    void cleanup()
    {
        Dienste::zuruecksetzen();
        m_wizard.reset();
        m_server.reset();
        m_uhr.reset();
        test::serverAuf({});
        Plattform::zuruecksetzen();
    }

    void ablauf()
    {
        QVERIFY(test::abwarten(m_wizard->start()));
        QVERIFY(test::abwarten(m_wizard->saveStep(WizardStep::stufe1f,
                                                  {{QStringLiteral("telefon_mobil"), QStringLiteral("+49 170 1234567")},
                                                   {QStringLiteral("email"), QStringLiteral("alex@example.org")}}))
                    .ok);
        const QString id = test::abwarten(m_wizard->ensureId());
        AnmeldungKontaktService& s = Dienste::hole<AnmeldungKontaktService>();
        const QString de = QStringLiteral("de");

        AnmeldungKontaktErgebnis e = test::abwarten(s.stand(de));
        QVERIFY(e.ok);
        QVERIFY(e.kontakt && !e.kontakt->bestaetigt());
        QCOMPARE(e.kontakt->kanaele.size(), 2);
        QCOMPARE(e.kontakt->kanal(QStringLiteral("email"))->ziel, QStringLiteral("alex@example.org"));
        QCOMPARE(e.kontakt->kanal(QStringLiteral("telefon"))->ziel, QString::fromUtf8("+49\u00A0170\u00A01234567"));

        e = test::abwarten(s.senden(std::nullopt, de));
        QVERIFY(e.ok);
        QCOMPARE(e.kontakt->kanal(QStringLiteral("email"))->wartenSekunden, 60);
        QVERIFY(e.kontakt->kanal(QStringLiteral("email"))->eingabe);
        const QString code = m_server->anmeldungKontakt().letzterCode(id, QStringLiteral("email"));
        QCOMPARE(code.size(), 6);

        // Again at once: wait.
        e = test::abwarten(s.senden(QStringLiteral("email"), de));
        QCOMPARE(e.fehler, std::optional(QStringLiteral("warten")));
        QCOMPARE(e.wartenSekunden, std::optional<qint64>(60));

        const QString falsch = code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
        e = test::abwarten(s.pruefen(falsch, QStringLiteral("email"), de));
        QVERIFY(!e.ok);
        QCOMPARE(e.fehler, std::optional(QStringLiteral("code_falsch")));
        QCOMPARE(e.versucheUebrig, std::optional<qint64>(4));
        e = test::abwarten(s.pruefen(code, QStringLiteral("email"), de));
        QVERIFY(e.ok);
        QVERIFY(e.kontakt->kanal(QStringLiteral("email"))->bestaetigt);

        // The text message's link confirms the phone on its own, and it is one the app recognises.
        QUrl link = m_server->basis();
        link.setPath(QLatin1String(AnmeldungKontaktEndpunkte::LinkPfad));
        link.setQuery(QStringLiteral("t=") + m_server->anmeldungKontakt().letztesToken(id, QStringLiteral("telefon")));
        link.setFragment(QStringLiteral("k=telefon&c=")
                         + m_server->anmeldungKontakt().letzterCode(id, QStringLiteral("telefon")));
        const std::optional<AnmeldungKontaktLinkCode> gelesen = AnmeldungKontaktLink::lesen(link);
        QVERIFY(gelesen);
        QCOMPARE(gelesen->kanal, std::optional(QStringLiteral("telefon")));
        auto client = HttpClientFactory::createPinnedHttpClient();
        const HttpAntwort a = test::abwarten(client->get(gelesen->uri, {}, std::chrono::milliseconds(5000)));
        QCOMPARE(a.status, 200);
        e = test::abwarten(s.stand(de));
        QVERIFY(e.kontakt->bestaetigt());
    }

    // Without an own address, or with the member mailbox, only the phone is confirmed.
    void ohneEigeneMail_data()
    {
        QTest::addColumn<QString>("mail");
        QTest::newRow("none") << QString();
        QTest::newRow("member mailbox") << QStringLiteral("20001@") + QString::fromUtf8(build::mailDomain).toUpper();
    }
    void ohneEigeneMail()
    {
        QFETCH(QString, mail);
        QVERIFY(test::abwarten(m_wizard->start()));
        QVERIFY(test::abwarten(m_wizard->saveStep(WizardStep::stufe1f,
                                                  {{QStringLiteral("telefon_mobil"), QStringLiteral("+49 170 1234567")},
                                                   {QStringLiteral("email"), mail}}))
                    .ok);
        const QString id = test::abwarten(m_wizard->ensureId());
        AnmeldungKontaktService& s = Dienste::hole<AnmeldungKontaktService>();
        const QString de = QStringLiteral("de");
        AnmeldungKontaktErgebnis e = test::abwarten(s.senden(std::nullopt, de));
        QVERIFY(e.ok);
        QCOMPARE(e.kontakt->kanaele.size(), 1);
        QCOMPARE(e.kontakt->kanaele.value(0).kanal, QStringLiteral("telefon"));
        QVERIFY(m_server->anmeldungKontakt().letzterCode(id, QStringLiteral("email")).isEmpty());
        const QString code = m_server->anmeldungKontakt().letzterCode(id, QStringLiteral("telefon"));
        e = test::abwarten(s.pruefen(code, QStringLiteral("telefon"), de));
        QVERIFY(e.ok);
        QVERIFY(e.kontakt->bestaetigt());
    }

    // Submitting is refused exactly while a channel that needs it is unconfirmed, with the reason.
    void abschluss_data()
    {
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QStringList>("bestaetigen");
        QTest::addColumn<QString>("meldung");
        const QString beide = QStringLiteral("Bitte bestätige zuerst deine Telefonnummer und deine E-Mail-Adresse.");
        QTest::newRow("nothing confirmed") << "alex@example.org" << QStringList() << beide;
        QTest::newRow("phone only") << "alex@example.org" << QStringList{"telefon"}
                                    << "Bitte bestätige zuerst deine E-Mail-Adresse.";
        QTest::newRow("mail only") << "alex@example.org" << QStringList{"email"}
                                   << "Bitte bestätige zuerst deine Telefonnummer.";
        QTest::newRow("both") << "alex@example.org" << QStringList{"telefon", "email"} << QString();
        QTest::newRow("no own mail, phone") << QString() << QStringList{"telefon"} << QString();
    }
    void abschluss()
    {
        QFETCH(QString, mail);
        QFETCH(QStringList, bestaetigen);
        QFETCH(QString, meldung);
        QVERIFY(test::abwarten(m_wizard->start()));
        QVERIFY(test::abwarten(m_wizard->saveStep(WizardStep::stufe1f,
                                                  {{QStringLiteral("telefon_mobil"), QStringLiteral("+49 170 1234567")},
                                                   {QStringLiteral("email"), mail}}))
                    .ok);
        const QString id = test::abwarten(m_wizard->ensureId());
        AnmeldungKontaktService& s = Dienste::hole<AnmeldungKontaktService>();
        const QString de = QStringLiteral("de");
        QVERIFY(test::abwarten(s.senden(std::nullopt, de)).ok);
        for (const QString& kanal : bestaetigen)
            QVERIFY(test::abwarten(s.pruefen(m_server->anmeldungKontakt().letzterCode(id, kanal), kanal, de)).ok);
        const WizardFinalizeOutcome o = test::abwarten(m_wizard->finalize(de));
        QCOMPARE(o.result.has_value(), meldung.isEmpty());
        QCOMPARE(o.kontaktUnbestaetigt(), !meldung.isEmpty());
        if (!meldung.isEmpty())
            QCOMPARE(o.message, std::optional(meldung));
    }
};

QTEST_MAIN(TestAnmeldungKontaktStandin)
#include "test_anmeldungkontakt_standin.moc"
