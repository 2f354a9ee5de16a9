#include "Abwarten.h"
#include "DatenPruefungEndpunkte.h"
#include "StandinServer.h"
#include "TestVertrauen.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/datenpruefung/DatenPruefungService.h"
#include "services/network/CircuitBreaker.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::standin;

// The data-check client through the stand-in's demo check, start to summary.
class TestDatenPruefungStandin : public QObject
{
    Q_OBJECT
    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<CircuitBreaker> m_breaker;
    std::unique_ptr<DeviceKeyService> m_geraete;
    std::unique_ptr<ApiService> m_api;
    std::unique_ptr<DatenPruefungService> m_dienst;

    void anmelden(const QString& nummer)
    {
        const StandinDaten::Sitzung& s = m_server->daten().neueSitzung(nummer, QString());
        test::abwarten(m_api->saveTokens(s.zugang, s.erneuerung, nummer));
    }

private slots:
    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }
    void init()
    {
        m_server = std::make_unique<StandinServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        m_breaker = std::make_unique<CircuitBreaker>(QStringLiteral("test"));
        m_geraete = std::make_unique<DeviceKeyService>();
        m_api = std::make_unique<ApiService>(nullptr, m_breaker.get(), m_geraete.get());
        m_dienst = std::make_unique<DatenPruefungService>(m_api.get(), m_geraete.get());
    }
    void cleanup()
    {
        m_dienst.reset();
        m_api.reset();
        m_geraete.reset();
        m_breaker.reset();
        m_server.reset();
        test::serverAuf({});
        Plattform::zuruecksetzen();
    }

    void nichtsOffenFuerDasErsteMitglied()
    {
        anmelden(QStringLiteral("M10001"));
        const DatenPruefungOffen o = test::abwarten(m_dienst->offenStand());
        QVERIFY(o.nichtsOffen);
        // Staff start one from the console.
        m_server->datenPruefung().starten(QStringLiteral("M10001"));
        QVERIFY(test::abwarten(m_dienst->offen()));
    }

    void dieDemoPruefungVonAnfangBisEnde()
    {
        anmelden(QStringLiteral("M10002"));
        QSignalSpy meldungen(m_server.get(), &StandinServer::meldung);
        std::optional<DatenPruefungAnfrage> a = test::abwarten(m_dienst->offen());
        QVERIFY(a);
        QVERIFY(!a->begonnen);
        QCOMPARE(a->text(QStringLiteral("los")), std::optional<QString>(QStringLiteral("Jetzt prüfen")));
        QCOMPARE(a->schritt->id, QStringLiteral("name"));
        QCOMPARE(a->schritt->kasten(), std::optional<QString>(QStringLiteral("Jonas Muster")));

        DatenPruefungErgebnis e = test::abwarten(m_dienst->antworten(a->id, true, a->schritt->id));
        QVERIFY(e.ok);
        QCOMPARE(e.anfrage->schritt->id, QStringLiteral("staatsangehoerigkeit"));
        const DatenPruefungEingabe& liste = *e.anfrage->schritt->eingabe;
        QCOMPARE(liste.typ, QStringLiteral("liste"));
        const auto staaten = test::abwarten(m_dienst->liste(*liste.liste));
        QVERIFY(staaten && staaten->size() > 20);
        QVERIFY(staaten->first().haeufig);
        e = test::abwarten(m_dienst->antworten(a->id, false, e.anfrage->schritt->id, QStringLiteral("UA")));
        QVERIFY(e.ok);

        // The address: a wrong postcode is refused with the state and a message.
        const DatenPruefungSchritt adresse = *e.anfrage->schritt;
        QCOMPARE(adresse.id, QStringLiteral("anschrift"));
        QCOMPARE(adresse.kasten(), std::optional<QString>(QStringLiteral("Musterstraße 1\n10115 Berlin")));
        QCOMPARE(adresse.eingabe->felder.size(), 4);
        QVERIFY(adresse.eingabe->felder[2].istPlz);
        using Felder = QList<std::pair<QString, QString>>;
        Felder felder{{QStringLiteral("strasse"), QStringLiteral("Lindenweg")},
                      {QStringLiteral("hausnummer"), QStringLiteral("4a")},
                      {QStringLiteral("plz"), QStringLiteral("123")},
                      {QStringLiteral("ort"), QStringLiteral("Hamburg")}};
        e = test::abwarten(m_dienst->antworten(a->id, false, adresse.id, felder));
        QVERIFY(!e.ok);
        QVERIFY(e.mitAnfrage);
        QCOMPARE(e.anfrage->schritt->id, QStringLiteral("anschrift"));
        QVERIFY(e.meldung);
        felder[2].second = QStringLiteral("20095");
        e = test::abwarten(m_dienst->antworten(a->id, false, adresse.id, felder));
        QVERIFY(e.ok);
        QCOMPARE(e.anfrage->schritt->eingabe->typ, QStringLiteral("wahl"));
        e = test::abwarten(m_dienst->antworten(a->id, true, e.anfrage->schritt->id));

        // A new e-mail address needs the code from the console.
        QCOMPARE(e.anfrage->schritt->id, QStringLiteral("email"));
        e = test::abwarten(
            m_dienst->antworten(a->id, false, QStringLiteral("email"), QStringLiteral("neu@example.org")));
        QVERIFY(e.ok);
        const std::optional<DatenPruefungCode> code = e.anfrage->schritt->code;
        QVERIFY(code);
        QCOMPARE(code->ziel, QStringLiteral("neu@example.org"));
        QVERIFY(code->wartenSekunden > 0);
        e = test::abwarten(m_dienst->codeErneut(a->id, QStringLiteral("email")));
        QCOMPARE(e.fehler, std::optional<QString>(QStringLiteral("warten")));
        QVERIFY(e.wartenSekunden);
        e = test::abwarten(m_dienst->codePruefen(a->id, QStringLiteral("000000"), QStringLiteral("email")));
        QVERIFY(!e.ok);
        QCOMPARE(e.meldung, std::optional<QString>(QStringLiteral("Der Code stimmt nicht.")));
        QString gesendet;
        static const QRegularExpression muster(QStringLiteral("code ([0-9]{6}) sent"));
        for (const QList<QVariant>& m : meldungen)
            if (const auto treffer = muster.match(m[0].toString()); treffer.hasMatch())
                gesendet = treffer.captured(1);
        QVERIFY(!gesendet.isEmpty());
        e = test::abwarten(m_dienst->codePruefen(a->id, gesendet, QStringLiteral("email")));
        QVERIFY(e.ok);
        QVERIFY(e.anfrage->fertig);
        const DatenPruefungFertig& fertig = *e.anfrage->fertig;
        QCOMPARE(fertig.aenderungen.size(), 3);
        QCOMPARE(fertig.aenderungen[0].neu, QStringLiteral("Ukraine"));
        QCOMPARE(fertig.aenderungen[1].neu, QStringLiteral("Lindenweg 4a, 20095 Hamburg"));
        QCOMPARE(fertig.aenderungen[2].alt, QStringLiteral("jonas.muster@example.org"));
        QVERIFY(test::abwarten(m_dienst->offenStand()).nichtsOffen);
    }
};

QTEST_GUILESS_MAIN(TestDatenPruefungStandin)
#include "test_datenpruefung_standin.moc"
