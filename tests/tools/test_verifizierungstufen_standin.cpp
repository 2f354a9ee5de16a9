#include "Abwarten.h"
#include "FakeDatumswahl.h"
#include "FakeUhr.h"
#include "Fenster.h"
#include "StandinServer.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "models/account/BeitragAntwort.h"
#include "models/account/SpeicherAntwort.h"
#include "models/account/VerifizierungListe.h"
#include "services/api/ApiMitglied.h"
#include "services/api/ApiService.h"
#include "services/datenpruefung/DatenPruefungService.h"
#include "services/network/CircuitBreaker.h"
#include "services/platform/Datumswahl.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/verifizierung/VerifizierungTabSteuerung.h"
#include "toolkit/Animation.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "utils/Json.h"
#include "widgets/account/VerifizierungFormTeile.h"
#include "widgets/account/VerifizierungTab.h"

#include <QAbstractItemView>
#include <QFloat16>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::standin;

// Stages 2 to 5 against the stand-in: the demo member who has not verified yet goes through
// them one after another; each save comes back with the reload, waiting for staff.
class TestVerifizierungStufenStandin : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<CircuitBreaker> m_breaker;
    std::unique_ptr<DeviceKeyService> m_geraete;
    std::shared_ptr<ApiService> m_api;
    std::shared_ptr<test::FakeDatumswahl> m_datum;

    void anmelden(const QString& nummer)
    {
        const StandinDaten::Sitzung& s = m_server->daten().neueSitzung(nummer, QString());
        test::abwarten(m_api->saveTokens(s.zugang, s.erneuerung, nummer));
    }
    Json liste()
    {
        const ApiErgebnis<VerifizierungListe> l = test::abwarten(m_api->mitglied().getMyVerifizierung());
        if (!l)
            return Json();
        return Json{{"stufen", l->stufen}, {"personal_data", l->persoenlich}, {"document_acceptances", l->akzeptanzen}};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        Animation::setAktiv(false);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        m_server = std::make_unique<StandinServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        m_datum = std::make_shared<test::FakeDatumswahl>();
        Plattform::setze<Datumswahl>(m_datum);
        m_breaker = std::make_unique<CircuitBreaker>(QStringLiteral("test"));
        m_geraete = std::make_unique<DeviceKeyService>();
        m_api = std::make_shared<ApiService>(nullptr, m_breaker.get(), m_geraete.get());
        Dienste::setze<ApiService>(m_api);
        Dienste::setze<DatenPruefungService>(std::make_shared<DatenPruefungService>(m_api.get(), m_geraete.get()));
    }
    void cleanup()
    {
        Dienste::zuruecksetzen();
        m_api.reset();
        m_geraete.reset();
        m_breaker.reset();
        m_server.reset();
        test::serverAuf({});
        Plattform::zuruecksetzen();
        m_datum.reset();
        m_uhr.reset();
    }

    void stufenNacheinander()
    {
        anmelden(QStringLiteral("M10002"));
        // Stage 1 is in and waits for staff.
        m_server->daten().mitglied(QStringLiteral("M10002"))->stufen.insert(1, QStringLiteral("ausgefuellt"));
        QSignalSpy konsole(m_server.get(), &StandinServer::meldung);
        QWidget fenster;
        fenster.resize(620, 1000);
        auto* nav = new Navigator(&fenster);
        nav->resize(fenster.size());
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        auto* tab = new VerifizierungTab(QStringLiteral("M10002"), std::nullopt);
        nav->setRoot(tab);
        VerifizierungTabSteuerung& z = tab->zustand();
        QVERIFY(QTest::qWaitFor([&] { return !z.laedt(); }, test::echteGrenzeMs));
        test::Fenster f(&fenster);
        auto* scroll = fenster.findChild<QScrollArea*>(QStringLiteral("verif-liste"));
        const auto klick = [&](const QString& name) {
            QWidget* w = fenster.findChild<QWidget*>(name);
            if (w)
                scroll->ensureWidgetVisible(w);
            return test::Fenster::klicken(w);
        };
        // Each save: its message, then the reload with the stage waiting for staff.
        const auto speichern = [&](int n, const QString& meldung) {
            const int ladungen = z.ladungen();
            if (!klick(QStringLiteral("verif-stufe-%1-speichern").arg(n)))
                return false;
            if (!QTest::qWaitFor([&] { return z.ladungen() > ladungen && !z.laedt(); }, test::echteGrenzeMs))
                return false;
            const bool ok =
                nav->snackBars()->aktuellerText() == meldung && z._getStatusForStufe(n) == QLatin1String("ausgefuellt");
            nav->snackBars()->alleEntfernen();
            return ok;
        };

        // Stage 2 holds what registration stored.
        QVERIFY(klick(QStringLiteral("verif-stufe-2-kopf")));
        QCOMPARE(z.mitgliedsart, std::optional<QString>(QStringLiteral("ordentlich")));
        QVERIFY(klick(QStringLiteral("verif-mitgliedsart-foerdermitglied")));
        QVERIFY(speichern(2, QStringLiteral("Mitgliedsart gespeichert")));
        QCOMPARE(z.mitgliedsart, std::optional<QString>(QStringLiteral("foerdermitglied")));

        QVERIFY(klick(QStringLiteral("verif-stufe-3-kopf")));
        QCOMPARE(z.finanz(), std::optional<QString>(QStringLiteral("nein")));
        QVERIFY(speichern(3, QStringLiteral("Finanzielle Situation gespeichert")));

        QVERIFY(klick(QStringLiteral("verif-stufe-4-kopf")));
        QVERIFY(!z.zahlungsmethode);
        QVERIFY(klick(QStringLiteral("verif-zahlungsmethode-dauerauftrag")));
        QCOMPARE(z.zahlungsmethode, std::optional<QString>(QStringLiteral("dauerauftrag")));
        auto* tag = fenster.findChild<VerifAuswahl*>(QStringLiteral("zahlungstag_null"));
        QVERIFY(tag);
        scroll->ensureWidgetVisible(tag);
        tag->showPopup();
        QAbstractItemView* v = tag->view();
        QVERIFY(QTest::qWaitForWindowExposed(v->window()));
        v->scrollTo(v->model()->index(9, 0));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(9, 0)).center());
        QVERIFY(QTest::qWaitFor([&] { return z.zahlungstag == 10; }));
        QCOMPARE(z.zahlungsmethode, std::optional<QString>(QStringLiteral("dauerauftrag")));
        QVERIFY(speichern(4, QStringLiteral("Zahlungsdaten gespeichert")));
        QCOMPARE(z.zahlungsmethode, std::optional<QString>(QStringLiteral("dauerauftrag")));
        QCOMPARE(z.zahlungstag, std::optional<int>(10));
        QVERIFY(fenster.findChild<QWidget*>(QStringLiteral("zahlungstag_10")));
        // The fee takes the same payment day.
        const ApiErgebnis<BeitragAntwort> beitrag = test::abwarten(m_api->mitglied().getBeitrag());
        QVERIFY(beitrag && beitrag->stand);
        QCOMPARE(beitrag->stand->zahlungstag, 10);

        QVERIFY(klick(QStringLiteral("verif-stufe-5-kopf")));
        QVERIFY(klick(QStringLiteral("verif-beginn-anderes_datum")));
        m_datum->naechste(QDate(2025, 10, 1));
        QVERIFY(klick(QStringLiteral("verif-beginn-datum")));
        QVERIFY(QTest::qWaitFor([&] { return z.beginnDatum == QDate(2025, 10, 1); }));
        QCOMPARE(test::Fenster::text(f.finde(QStringLiteral("verif-beginn-vorschau-text"))),
                 QStringLiteral("Zeitraum: 01.10.2025 – 02.03.2026\nMonate: 5\nBeitrag: 5 × 25,00 € = 125.00 €"));
        QVERIFY(speichern(5, QStringLiteral("Mitgliedschaftsbeginn gespeichert")));
        QCOMPARE(z.beginnOption, std::optional<QString>(QStringLiteral("anderes_datum")));
        QCOMPARE(z.beginnDatum, std::optional<QDate>(QDate(2025, 10, 1)));
        QCOMPARE(z.fortschritt().anzahlErledigt, 5);

        QStringList gemeldet;
        for (const QList<QVariant>& zeile : konsole)
            gemeldet << zeile.value(0).toString();
        for (int n = 2; n <= 5; ++n)
            QVERIFY2(!gemeldet.filter(QStringLiteral("verification stage %1 waits for staff").arg(n)).isEmpty(),
                     qPrintable(gemeldet.join(u'\n')));
    }

    // What the forms never send is refused and changes nothing.
    void falscheWerte()
    {
        anmelden(QStringLiteral("M10002"));
        const Json vorher = liste();
        const auto abgelehnt = [](const ApiErgebnis<SpeicherAntwort>& antwort) { return antwort && !antwort->erfolg; };
        QVERIFY(abgelehnt(test::abwarten(m_api->mitglied().updateMitgliedsart(QStringLiteral("ehrenmitglied")))));
        QVERIFY(abgelehnt(test::abwarten(m_api->mitglied().updateFinanzielleSituation(QStringLiteral("student")))));
        QVERIFY(abgelehnt(test::abwarten(m_api->mitglied().updateZahlungsdaten(QStringLiteral("sepa_lastschrift")))));
        QVERIFY(abgelehnt(test::abwarten(m_api->mitglied().updateZahlungsdaten(QStringLiteral("dauerauftrag"), 29))));
        QVERIFY(abgelehnt(test::abwarten(m_api->mitglied().updateZahlungsdaten(QStringLiteral("dauerauftrag"), 0))));
        for (const auto& [datum, option] :
             {std::pair<std::optional<QString>, QString>{std::nullopt, QStringLiteral("gruendungsdatum")},
              {QStringLiteral("2025-07-31"), QStringLiteral("anderes_datum")},
              {QStringLiteral("2026-03-03"), QStringLiteral("anderes_datum")},
              {std::nullopt, QStringLiteral("sofort")}})
            QVERIFY2(abgelehnt(test::abwarten(m_api->mitglied().updateMitgliedschaftsbeginn(datum, option))),
                     qPrintable(option));
        QCOMPARE(liste(), vorher);
    }

    // A start from the verification has no date; one from the founding day takes it.
    void beginnOhneUndMitDatum()
    {
        anmelden(QStringLiteral("M10002"));
        const ApiErgebnis<SpeicherAntwort> gruendung = test::abwarten(m_api->mitglied().updateMitgliedschaftsbeginn(
            QStringLiteral("2025-08-01"), QStringLiteral("gruendungsdatum")));
        QVERIFY(gruendung && gruendung->erfolg);
        QCOMPARE(liste()["personal_data"]["mitgliedschaftsbeginn_datum"], Json("2025-08-01"));
        const ApiErgebnis<SpeicherAntwort> abVerifizierung = test::abwarten(
            m_api->mitglied().updateMitgliedschaftsbeginn(std::nullopt, QStringLiteral("ab_verifizierung")));
        QVERIFY(abVerifizierung && abVerifizierung->erfolg);
        const Json d = liste();
        QCOMPARE(d["personal_data"]["mitgliedschaftsbeginn_option"], Json("ab_verifizierung"));
        QVERIFY(!d["personal_data"].contains("mitgliedschaftsbeginn_datum"));
        QCOMPARE(d["stufen"][4]["status"], Json("ausgefuellt"));
    }

    // The verified demo member's record holds every stage's answer.
    void derGepruefteDemoDatensatz()
    {
        anmelden(QStringLiteral("M10001"));
        const Json p = liste()["personal_data"];
        QCOMPARE(p["mitgliedsart"], Json("ordentlich"));
        QCOMPARE(p["finanzielle_situation"], Json("nein"));
        QCOMPARE(p["zahlungsmethode"], Json("ueberweisung"));
        QCOMPARE(p["mitgliedschaftsbeginn_option"], Json("ab_verifizierung"));
    }
};

QTEST_MAIN(TestVerifizierungStufenStandin)
#include "test_verifizierungstufen_standin.moc"
