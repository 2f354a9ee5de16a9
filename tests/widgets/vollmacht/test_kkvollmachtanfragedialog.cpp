#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "ServerPfade.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "screens/vollmacht/KkVollmachtAnfrageScreen.h"
#include "services/Dienste.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "widgets/aufgaben/AufgabeArten.h"
#include "widgets/aufgaben/AufgabeStartFrage.h"
#include "services/vollmacht/KkVollmachtAutosave.h"
#include "services/vollmacht/KkVollmachtSteuerung.h"
#include "toolkit/Animation.h"
#include "toolkit/Navigator.h"
#include "widgets/vollmacht/KkVollmachtAblehnenDialog.h"
#include "widgets/vollmacht/KkVollmachtAnfrageDialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>
#include <QFloat16>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kPfadKkvollmachtanfragedialog = QStringLiteral("/api/member/kk_vollmacht_anfrage.php");

QCoro::Task<bool> kkdMitEnde(QCoro::Task<> t)
{
    co_await t;
    co_return true;
}

// The two questions one after the other, as the dashboard's chain asks them.
QCoro::Task<bool> kkdKette(QWidget* ort, ApiService* api)
{
    auto vollmacht = KkVollmachtAnfrageDialog::zeigenFallsNoetig(ort, api);
    co_await vollmacht;
    auto start = AufgabeStartFrage::zeigenFallsNoetig(ort, api, {});
    co_await start;
    co_return true;
}

Json kkdLeer()
{
    return Json{{"success", true}, {"offen", Json::array()}, {"erledigt", Json::array()}};
}

} // namespace

// The dashboard's start dialog of the power-of-attorney request, against the local test server.
class TestKkVollmachtAnfrageDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_start = nullptr;
    QByteArray m_anfrage;
    bool m_ablehnenOk = true;

    KkVollmachtAnfrageDialog* dialog() const { return qobject_cast<KkVollmachtAnfrageDialog*>(m_nav->current()); }
    template <typename T = QWidget>
    T* teil(const QString& name) const
    {
        return m_nav->current() ? m_nav->current()->findChild<T*>(name) : nullptr;
    }
    int aktionen(const char* aktion) const
    {
        int n = 0;
        for (const auto& a : m_u->server().anfragenAn(kPfadKkvollmachtanfragedialog)) {
            const std::optional<Json> j = json::parsen(a.body);
            n += j && json::text(*j, "action") == QLatin1String(aktion);
        }
        return n;
    }
    std::unique_ptr<Laufend<bool>> fragen(QWidget* ort = nullptr)
    {
        return std::make_unique<Laufend<bool>>(
            kkdMitEnde(KkVollmachtAnfrageDialog::zeigenFallsNoetig(ort ? ort : m_start, &m_u->api())));
    }
    bool dialogDa() const
    {
        return QTest::qWaitFor([this] { return dialog() != nullptr; }, echteGrenzeMs);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Animation::setAktiv(false);
    }
    void cleanupTestCase()
    {
        AppLocalizations::setCurrent(nullptr);
        Dienste::zuruecksetzen();
    }
    void init()
    {
        themaSetzen(false);
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_anfrage = R"({"id":41,"status":"in_arbeit","schritt":1,"daten_ok":true,"kasse":"BKK Test"})";
        m_ablehnenOk = true;
        m_u->server().antworteMit(
            QStringLiteral("POST"), kPfadKkvollmachtanfragedialog, [this](const TestServer::Anfrage& a) {
                const std::optional<Json> j = json::parsen(a.body);
                const QString aktion = j ? json::text(*j, "action").value_or(QString()) : QString();
                if (aktion == QLatin1String("offen"))
                    return TestServer::Antwort::json(R"({"success":true,"anfrage":)" + m_anfrage + "}");
                if (aktion == QLatin1String("ablehnen"))
                    return TestServer::Antwort::json(m_ablehnenOk ? R"({"success":true})" : R"({"success":false})");
                return TestServer::Antwort::json(R"({"success":true})");
            });
        m_fenster = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(m_fenster.get());
        l->setContentsMargins(0, 0, 0, 0);
        m_nav = new Navigator;
        l->addWidget(m_nav);
        m_start = new QWidget;
        m_start->setObjectName("dashboard");
        m_nav->push(m_start);
        m_fenster->resize(600, 900);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }
    void cleanup()
    {
        m_fenster.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        m_u.reset();
    }

    void angefangenZeile_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<bool>("zeile");
        QTest::newRow("offen") << QByteArray("offen") << false;
        QTest::newRow("in_arbeit") << QByteArray("in_arbeit") << true;
        QTest::newRow("ausgefuellt") << QByteArray("ausgefuellt") << true;
        QTest::newRow("gelesen") << QByteArray("gelesen") << true;
    }
    void angefangenZeile()
    {
        QFETCH(QByteArray, status);
        QFETCH(bool, zeile);
        m_anfrage = "{\"id\":41,\"status\":\"" + status + "\",\"kasse\":\"BKK Test\"}";
        auto lauf = fragen();
        QVERIFY(dialogDa());
        QCOMPARE(Fenster::text(teil("kkva-dialog-titel")), QString("Der Verein fragt dich – du entscheidest"));
        QCOMPARE(Fenster::text(teil("kkva-dialog-text")),
                 QString("Es geht um eine Vollmacht für die BKK Test. Mit ihr darf der Verein dort für dich nachfragen "
                         "und, wenn du willst, Dinge für dich erledigen."));
        QCOMPARE(Fenster::sichtbar(teil("kkva-dialog-weiter")), zeile);
        QCOMPARE(Fenster::text(teil("kkva-jetzt")), QString("Jetzt durchgehen"));
        QCOMPARE(Fenster::text(teil("kkva-spaeter")), QString("Später"));
        QCOMPARE(Fenster::text(teil("kkva-start-ablehnen")), QString("Ablehnen"));
        // "Später" ends the step.
        QVERIFY(Fenster::klicken(teil("kkva-spaeter")));
        QVERIFY(lauf->abwarten());
        QCOMPARE(m_nav->current(), m_start);
    }

    void nichtsZuTun_data()
    {
        QTest::addColumn<QByteArray>("anfrage");
        QTest::newRow("signed already") << QByteArray(
            R"({"id":41,"status":"gelesen","unterschrieben_am":"2026-03-01 10:00:00"})");
        QTest::newRow("finished") << QByteArray(R"({"id":41,"status":"abgebrochen"})");
        QTest::newRow("malformed") << QByteArray(R"({"id":0,"status":"offen"})");
    }
    void nichtsZuTun()
    {
        QFETCH(QByteArray, anfrage);
        m_anfrage = anfrage;
        auto lauf = fragen();
        QVERIFY(lauf->abwarten());
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(aktionen("offen"), 1);
    }

    void serverFehlerZeigtNichts()
    {
        m_u->server().antworte(QStringLiteral("POST"), kPfadKkvollmachtanfragedialog,
                               TestServer::Antwort::mitTyp(500, "text/plain", "kaputt"));
        auto lauf = fragen();
        QVERIFY(lauf->abwarten());
        QCOMPARE(m_nav->depth(), 1);
    }

    void ablehnenUndZurueck()
    {
        auto lauf = fragen();
        QVERIFY(dialogDa());
        QVERIFY(Fenster::klicken(teil("kkva-start-ablehnen")));
        QVERIFY(QTest::qWaitFor([this] { return qobject_cast<KkVollmachtAblehnenDialog*>(m_nav->current()); },
                                echteGrenzeMs));
        QVERIFY(Fenster::klicken(teil("kkva-ablehnen-abbrechen")));
        // The same dialog again, without a new fetch.
        QVERIFY(dialogDa());
        QCOMPARE(Fenster::text(teil("kkva-dialog-text")).contains("BKK Test"), true);
        QVERIFY(!lauf->fertig());
        QCOMPARE(aktionen("offen"), 1);
        // Declined and confirmed: the chain goes on.
        QVERIFY(Fenster::klicken(teil("kkva-start-ablehnen")));
        QVERIFY(QTest::qWaitFor([this] { return qobject_cast<KkVollmachtAblehnenDialog*>(m_nav->current()); },
                                echteGrenzeMs));
        QVERIFY(Fenster::klicken(teil("kkva-ablehnen-bestaetigen")));
        QVERIFY(lauf->abwarten());
        QCOMPARE(m_nav->current(), m_start);
        QCOMPARE(aktionen("ablehnen"), 1);
        QCOMPARE(aktionen("offen"), 1);
    }

    void danebenSchliesstNicht()
    {
        auto lauf = fragen();
        QVERIFY(dialogDa());
        QWidget* dlg = dialog();
        // Beside it, on the barrier in the corner.
        QWidget* daneben = m_fenster->childAt(5, 5);
        QVERIFY(daneben);
        QVERIFY(!dlg->isAncestorOf(daneben) && daneben != dlg);
        QTest::mouseClick(daneben, Qt::LeftButton, {}, daneben->mapFrom(m_fenster.get(), QPoint(5, 5)));
        QTest::keyClick(dlg, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(dialog(), dlg);
        QVERIFY(!lauf->fertig());
        QVERIFY(Fenster::klicken(teil("kkva-spaeter")));
        QVERIFY(lauf->abwarten());
    }

    void jetztGehtGleichWeiter()
    {
        auto lauf = fragen();
        QVERIFY(dialogDa());
        QVERIFY(Fenster::klicken(teil("kkva-jetzt")));
        // The step is over while the wizard is open on top.
        QVERIFY(lauf->abwarten());
        QVERIFY(QTest::qWaitFor([this] { return qobject_cast<KkVollmachtAnfrageScreen*>(m_nav->current()); },
                                echteGrenzeMs));
        auto* wizard = qobject_cast<KkVollmachtAnfrageScreen*>(m_nav->current());
        QCOMPARE(wizard->steuerung().anfrage().id, 41);
        // Resumes where the member stopped.
        QVERIFY(Fenster::sichtbar(teil("kkva-seite-2-0")));
        QVERIFY(Fenster::klicken(teil("kkva-schliessen")));
        QVERIFY(QTest::qWaitFor([this] { return m_nav->current() == m_start; }, echteGrenzeMs));
    }

    // As in the dashboard's chain: the start question comes next. With the slide of the wizard
    // still running, the wizard is what the member sees, not a task that opened over it.
    void jetztDerWizardVorDerNaechstenFrage()
    {
        Animation::setAktiv(true);
        m_u->uhr().setzeZeit(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        for (const char* p :
             {"/api/ergo_anfrage/mitglied.php", "/api/rad_anfrage/mitglied.php", "/api/hm_folge/mitglied.php"})
            m_u->antworte(QString::fromLatin1(p), TestServer::Antwort::json(kkdLeer().dump().c_str()));
        Json liste = kkdLeer();
        liste["offen"].push_back(Json{{"id", 3}, {"typ", "befreiung_antrag"}, {"schritt", "frage"}});
        m_u->antworte(kPfadAufgaben, TestServer::Antwort::json(liste.dump().c_str()));
        QList<qint64> geoeffnet;
        AufgabeArten::Art art;
        art.oeffnen = [this, &geoeffnet](QWidget*, AufgabenDienst,
                                         MitgliedAufgabe a) -> QCoro::Task<std::optional<bool>> {
            geoeffnet << a.id;
            m_nav->push(new QWidget, Route::vollbildDialog(QStringLiteral("naechste-frage")));
            co_return false;
        };
        AufgabeArten::setzen(QStringLiteral("befreiung_antrag"), art);
        Laufend<bool> lauf(kkdKette(m_start, &m_u->api()));
        QVERIFY(dialogDa());
        QVERIFY(Fenster::klicken(teil("kkva-jetzt")));
        QVERIFY(lauf.abwarten());
        QVERIFY(qobject_cast<KkVollmachtAnfrageScreen*>(m_nav->current()));
        QCOMPARE(geoeffnet, QList<qint64>{});
        // Not asked today: the next start asks again.
        QVERIFY(!Plattform::hole<Einstellungen>().enthaelt(QStringLiteral("aufgabe_start_gefragt_am")));
        AufgabeArten::zuruecksetzen();
        Animation::setAktiv(false);
    }

    void dashboardWeg()
    {
        auto* ort = new QWidget(m_start);
        auto lauf = fragen(ort);
        QVERIFY(dialogDa());
        QWidget* dlg = dialog();
        // The dashboard goes while the dialog is open: after it closes nothing more happens.
        delete ort;
        QVERIFY(Navigator::schliessen(dlg, QVariant::fromValue(KkStartWahl::jetzt)));
        QVERIFY(lauf->abwarten());
        QVERIFY(!qobject_cast<KkVollmachtAnfrageScreen*>(m_nav->current()));
    }

    void bilder_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void bilder()
    {
        QFETCH(bool, dunkel);
        themaSetzen(dunkel);
        auto lauf = fragen();
        QVERIFY(dialogDa());
        QVERIFY(bildSpeichern(m_fenster.get(), dunkel ? "kkva-start-dialog-dunkel.png" : "kkva-start-dialog-hell.png"));
        QVERIFY(Fenster::klicken(teil("kkva-spaeter")));
        QVERIFY(lauf->abwarten());
    }
};

QTEST_MAIN(TestKkVollmachtAnfrageDialog)
#include "test_kkvollmachtanfragedialog.moc"
