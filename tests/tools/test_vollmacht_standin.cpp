#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "FakeUhr.h"
#include "SignaturEndpunkte.h"
#include "StandinServer.h"
#include "TestVertrauen.h"
#include "VollmachtEndpunkte.h"
#include "l10n/AppLocalizations.h"
#include "screens/signatur/SignaturScreen.h"
#include "screens/vollmacht/KkVollmachtAnfrageScreen.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "models/vollmacht/KkVollmachtAntwort.h"
#include "services/api/ApiVollmacht.h"
#include "services/api/ApiService.h"
#include "services/api/ApiWerkzeuge.h"
#include "models/signatur/SignaturAnfrage.h"
#include "services/network/CircuitBreaker.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/vollmacht/KkVollmachtAutosave.h"
#include "services/vollmacht/KkVollmachtSteuerung.h"
#include "toolkit/Animation.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "utils/Uhr.h"
#include "widgets/PdfAnsicht.h"
#include "widgets/dashboard/DashboardFragen.h"
#include "widgets/vollmacht/KkVollmachtAblehnenDialog.h"

#include <QBuffer>
#include <QPdfView>
#include <QScrollBar>
#include <QPdfDocument>
#include <QVBoxLayout>
#include <QFloat16>
#include <QTest>

using namespace norvana;
using namespace norvana::standin;

// The way a member reaches the power-of-attorney wizard in the program run
// with the stand-in: the dashboard's question after sign-in, on its demo data.
class TestVollmachtStandin : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<CircuitBreaker> m_breaker;
    std::unique_ptr<DeviceKeyService> m_geraete;
    std::shared_ptr<ApiService> m_api;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_home = nullptr;

    void anmelden(const QString& nummer)
    {
        const StandinDaten::Sitzung& s = m_server->daten().neueSitzung(nummer, QString());
        test::abwarten(m_api->saveTokens(s.zugang, s.erneuerung, nummer));
    }
    KkVollmachtAnfrageScreen* wizard() const { return qobject_cast<KkVollmachtAnfrageScreen*>(m_nav->current()); }
    template <typename T = QWidget>
    T* teil(const QString& name) const
    {
        return m_nav->current() ? m_nav->current()->findChild<T*>(name) : nullptr;
    }
    void frageStellen()
    {
        test::abwarten(DashboardFragen::zeigen(PopupKette::Frage::vollmachtAnfrage, m_home));
    }
    static QCoro::Task<bool> mitEnde(QCoro::Task<> t)
    {
        co_await t;
        co_return true;
    }
    // The dashboard's question: the start dialog, then "Jetzt durchgehen"; the chain goes on at once.
    void jetztDurchgehen()
    {
        test::Laufend<bool> frage(mitEnde(DashboardFragen::zeigen(PopupKette::Frage::vollmachtAnfrage, m_home)));
        QVERIFY(QTest::qWaitFor(
            [this] { return m_nav->current() && m_nav->current()->objectName() == "kkva-start-dialog"; },
            test::echteGrenzeMs));
        QVERIFY(!frage.fertig());
        QVERIFY(test::Fenster::klicken(teil("kkva-jetzt")));
        QVERIFY(frage.abwarten());
        QVERIFY(QTest::qWaitFor([this] { return wizard() != nullptr; }, test::echteGrenzeMs));
    }
    QString meldung() const
    {
        SnackBarHost* host = SnackBarHost::von(m_nav);
        return host ? host->aktuellerText() : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Animation::setAktiv(false);
    }
    void cleanupTestCase() { AppLocalizations::setCurrent(nullptr); }
    void init()
    {
        test::themaSetzen(false);
        m_uhr = std::make_unique<test::FakeUhr>(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        m_server = std::make_unique<StandinServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        m_breaker = std::make_unique<CircuitBreaker>(QStringLiteral("test"));
        m_geraete = std::make_unique<DeviceKeyService>();
        m_api = std::make_shared<ApiService>(nullptr, m_breaker.get(), m_geraete.get());
        Dienste::setze<ApiService>(m_api);
        m_fenster = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(m_fenster.get());
        l->setContentsMargins(0, 0, 0, 0);
        m_nav = new Navigator;
        l->addWidget(m_nav);
        m_home = new QWidget;
        m_home->setObjectName("dashboard");
        m_nav->push(m_home);
        m_fenster->resize(600, 900);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }
    void cleanup()
    {
        m_fenster.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Dienste::zuruecksetzen();
        m_api.reset();
        m_geraete.reset();
        m_breaker.reset();
        m_server.reset();
        m_uhr.reset();
        test::serverAuf({});
        Plattform::zuruecksetzen();
    }

    void nichtFuerAndere()
    {
        anmelden(QStringLiteral("M10002"));
        frageStellen();
        QCOMPARE(m_nav->current(), m_home);
    }

    void vomDashboardZumWizard()
    {
        anmelden(VollmachtEndpunkte::kDemoMitglied);
        jetztDurchgehen();
        QCOMPARE(test::Fenster::text(teil("kkva-titel")), QString("Vollmacht für die Krankenkasse Musterland"));
        // Begun and answered up to the lifetime question.
        QVERIFY(test::Fenster::sichtbar(teil("kkva-seite-4-4")));
        QVERIFY(test::bildSpeichern(m_fenster.get(), "kkva-standin-wizard.png"));
        QVERIFY(test::Fenster::klicken(teil("kkva-zurueck")));
        QVERIFY(test::Fenster::sichtbar(teil("kkva-seite-4-3")));
        QVERIFY(test::Fenster::klicken(teil("kkva-weiter")));
        QVERIFY(QTest::qWaitFor([this] { return test::Fenster::sichtbar(teil("kkva-seite-4-4")); }, test::echteGrenzeMs));
        // The lifetime answer (its page comes later) is kept by the stand-in.
        wizard()->steuerung().waehle([](KkAntworten& w) { w.nurLebzeit = true; });
        QVERIFY(QTest::qWaitFor([this] { return m_server->vollmacht().anfrage()["nur_lebzeit"] == Json(true); },
                                test::echteGrenzeMs));
        QCOMPARE(m_server->vollmacht().anfrage()["schritt"], Json(4));
        QVERIFY(QTest::qWaitFor([this] { return wizard()->steuerung().autosave()->allesGespeichert(); }, test::echteGrenzeMs));
        QVERIFY(test::Fenster::klicken(teil("kkva-weiter")));
        QVERIFY(test::Fenster::sichtbar(teil("kkva-seite-5-0")));
        QVERIFY(test::Fenster::klicken(teil("kkva-schliessen")));
        QCOMPARE(m_nav->current(), m_home);
        QCOMPARE(meldung(), QString("Alles ist gespeichert. Beim nächsten Öffnen der App machst du genau hier weiter."));
        // The next start opens where the stand-in's copy says: the summary.
        jetztDurchgehen();
        QVERIFY(test::Fenster::sichtbar(teil("kkva-seite-5-0")));
    }

    // On to signing: the form made, read to its last page, reported, then the signature service.
    void formularLesenUnterschreiben()
    {
        anmelden(VollmachtEndpunkte::kDemoMitglied);
        jetztDurchgehen();
        QVERIFY(test::Fenster::klicken(teil("kkva-lebzeit-ja")));
        QVERIFY(QTest::qWaitFor([this] { return wizard()->steuerung().autosave()->allesGespeichert(); },
                                test::echteGrenzeMs));
        QVERIFY(test::Fenster::klicken(teil("kkva-weiter")));
        QVERIFY(
            QTest::qWaitFor([this] { return test::Fenster::sichtbar(teil("kkva-seite-5-0")); }, test::echteGrenzeMs));
        QVERIFY(test::Fenster::klicken(teil("kkva-erstellen")));
        QVERIFY(QTest::qWaitFor([this] { return teil<PdfAnsicht>("kkva-viewer-original") != nullptr; },
                                test::echteGrenzeMs));
        QCOMPARE(m_server->vollmacht().anfrage()["status"], Json("ausgefuellt"));
        // Both versions are real PDFs with ink on their pages.
        for (const QString& fassung : {QStringLiteral("original"), QStringLiteral("leseexemplar")}) {
            const std::optional<QByteArray> pdf =
                test::abwarten(m_api->vollmacht().kkVollmachtPdfLaden(VollmachtEndpunkte::kDemoId, fassung));
            QVERIFY(pdf);
            QBuffer puffer;
            puffer.setData(*pdf);
            puffer.open(QIODevice::ReadOnly);
            QPdfDocument dokument;
            dokument.load(&puffer);
            QCOMPARE(dokument.status(), QPdfDocument::Status::Ready);
            QCOMPARE(dokument.pageCount(), VollmachtEndpunkte::kDemoSeiten);
            const QImage seite = dokument.render(0, QSize(595, 842));
            bool tinte = false;
            for (int y = 0; y < 200 && !tinte; ++y)
                for (int x = 0; x < 595 && !tinte; ++x)
                    tinte = qGray(seite.pixel(x, y)) < 128;
            QVERIFY2(tinte, qPrintable(fassung));
        }
        auto* viewer = teil<PdfAnsicht>("kkva-viewer-original");
        QVERIFY(
            QTest::qWaitFor([this] { return wizard()->steuerung().seitenzahl() == VollmachtEndpunkte::kDemoSeiten; },
                            test::echteGrenzeMs));
        QVERIFY(!teil("kkva-gelesen")->isEnabled());
        QCOMPARE(test::Fenster::text(teil("kkva-lesen-bis-ende")),
                 QString("Blättere bis zur letzten Seite (Seite 1 von 3)."));
        // The viewer paints its pages in the background.
        QVERIFY(QTest::qWaitFor(
            [viewer] {
                if (!test::Fenster::sichtbar(viewer))
                    return false;
                const QImage bild = viewer->grab().toImage();
                for (int y = 0; y < std::min(200, bild.height()); ++y)
                    for (int x = 20; x < bild.width() - 20; ++x)
                        if (qGray(bild.pixel(x, y)) < 100)
                            return true;
                return false;
            },
            test::echteGrenzeMs));
        QVERIFY(test::bildSpeichern(m_fenster.get(), "kkva-standin-lesen.png"));
        // Scrolled down as a member does: the pages coming into view count.
        QScrollBar* rollen = viewer->ansicht()->verticalScrollBar();
        rollen->setValue(rollen->maximum());
        QVERIFY(QTest::qWaitFor([this] { return teil("kkva-gelesen")->isEnabled(); }, test::echteGrenzeMs));
        QVERIFY(test::Fenster::klicken(teil("kkva-gelesen")));
        QVERIFY(
            QTest::qWaitFor([this] { return test::Fenster::sichtbar(teil("kkva-seite-8-0")); }, test::echteGrenzeMs));
        QCOMPARE(m_server->vollmacht().gelesenSeiten(), VollmachtEndpunkte::kDemoSeiten);
        QCOMPARE(m_server->vollmacht().anfrage()["status"], Json("gelesen"));
        QVERIFY(test::Fenster::klicken(teil("kkva-unterschreiben")));
        QVERIFY(QTest::qWaitFor([this] { return qobject_cast<SignaturScreen*>(m_nav->current()) != nullptr; },
                                test::echteGrenzeMs));
        auto* signatur = qobject_cast<SignaturScreen*>(m_nav->current());
        QCOMPARE(signatur->gewuenscht(), std::optional<qint64>(VollmachtEndpunkte::kDemoSignaturId));
        QVERIFY(signatur->schonGelesen());
        // Back without signing: the wizard stays on its signing page.
        QVERIFY(Navigator::schliessen(signatur));
        QVERIFY(QTest::qWaitFor([this] { return wizard() != nullptr; }, test::echteGrenzeMs));
        QVERIFY(test::Fenster::sichtbar(teil("kkva-seite-8-0")));
        // The next start resumes at signing.
        QVERIFY(test::Fenster::klicken(teil("kkva-schliessen")));
        jetztDurchgehen();
        QVERIFY(test::Fenster::sichtbar(teil("kkva-seite-8-0")));
        QVERIFY(test::Fenster::klicken(teil("kkva-schliessen")));
        QVERIFY(QTest::qWaitFor([this] { return m_nav->current() == m_home; }, test::echteGrenzeMs));
        // Signed with the SMS code: the request is signed and the start dialog asks no more.
        const SignaturRueckmeldung falsch = test::abwarten(m_api->werkzeuge().signaturSignierung(
            std::nullopt, VollmachtEndpunkte::kDemoSignaturId, QStringLiteral("<svg/>"), QStringLiteral("x"),
            QStringLiteral("000000")));
        QVERIFY(!falsch.erfolg);
        QCOMPARE(m_server->vollmacht().anfrage()["status"], Json("gelesen"));
        const SignaturRueckmeldung ok = test::abwarten(m_api->werkzeuge().signaturSignierung(
            std::nullopt, VollmachtEndpunkte::kDemoSignaturId, QStringLiteral("<svg/>"), QStringLiteral("x"),
            SignaturEndpunkte::kCode));
        QVERIFY(ok.erfolg);
        QCOMPARE(m_server->vollmacht().anfrage()["status"], Json("unterschrieben"));
        QCOMPARE(m_server->vollmacht().anfrage()["unterschrieben_am"],
                 Json(json::s(Uhr::jetzt().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))));
        frageStellen();
        QCOMPARE(m_nav->current(), m_home);
    }

    // On the console's word the request is a Turkish one with a reading copy: the version switch
    // and the page on why the German form is signed.
    void leseexemplarInAndererSprache()
    {
        anmelden(VollmachtEndpunkte::kDemoMitglied);
        m_server->vollmacht().inAndererSprache(VollmachtEndpunkte::kDemoMitglied);
        jetztDurchgehen();
        const KkVollmachtAnfrage& a = wizard()->steuerung().anfrage();
        QCOMPARE(a.id, VollmachtEndpunkte::kLeseId);
        QCOMPARE(a.sprache, QString("tr"));
        QCOMPARE(a.lesefassung(), QString("leseexemplar"));
        QVERIFY(kkSchritteFuer(a.sprache).contains(KkSchritt::warumDeutsch));
        QCOMPARE(a.kasse, VollmachtEndpunkte::kDemoKasse);
        // Not begun: no start-dialog line about having begun, the first page.
        QVERIFY(test::Fenster::sichtbar(teil("kkva-seite-1-0")));
        QCOMPARE(m_server->vollmacht().anfrage(QStringLiteral("m10001"))["sprache"], Json("tr"));
    }

    void ablehnenBeendetDieAnfrage()
    {
        anmelden(VollmachtEndpunkte::kDemoMitglied);
        jetztDurchgehen();
        QVERIFY(test::Fenster::klicken(teil("kkva-ablehnen")));
        QVERIFY(QTest::qWaitFor([this] { return qobject_cast<KkVollmachtAblehnenDialog*>(m_nav->current()); },
                                test::echteGrenzeMs));
        QVERIFY(test::Fenster::klicken(teil("kkva-grund-post")));
        QVERIFY(test::Fenster::klicken(teil("kkva-grund-selbst")));
        QVERIFY(test::Fenster::klicken(teil("kkva-ablehnen-bestaetigen")));
        QVERIFY(QTest::qWaitFor([this] { return m_nav->current() == m_home; }, test::echteGrenzeMs));
        QCOMPARE(meldung(), QString("Du hast die Anfrage abgelehnt. Deine Antworten sind gelöscht."));
        QCOMPARE(m_server->vollmacht().anfrage()["status"], Json("abgebrochen"));
        QCOMPARE(m_server->vollmacht().ablehnung()["gruende"], Json({"selbst", "post"}));
        QVERIFY(m_server->vollmacht().anfrage()["kv"].is_null());
        // Nothing more to ask; declining again is too late.
        frageStellen();
        QCOMPARE(m_nav->current(), m_home);
        const ApiErgebnis<KkVollmachtAntwort> nochmal =
            test::abwarten(m_api->vollmacht().kkVollmachtAblehnen(VollmachtEndpunkte::kDemoId, {}, {}));
        QVERIFY(nochmal);
        QVERIFY(!nochmal->erfolg);
        QCOMPARE(nochmal->code, std::optional<QString>("falscher_stand"));
    }
};

QTEST_MAIN(TestVollmachtStandin)
#include "test_vollmacht_standin.moc"
