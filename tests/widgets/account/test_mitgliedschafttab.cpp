#include "Abwarten.h"
#include "Tastaturweg.h"
#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "TestServer.h"
#include "TestVertrauen.h"

#include "l10n/AppLocalizations.h"
#include "screens/AbschiedSeite.h"
#include "screens/MitgliedDashboard.h"
#include "services/Dienste.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Animation.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "widgets/account/AustrittKnoepfe.h"
#include "widgets/account/MitgliedProfileDialog.h"
#include "widgets/account/MitgliedschaftTab.h"

#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using test::TestServer;

namespace {

const QString kProfil = QStringLiteral("/api/auth/get_profile.php");
const QString kStand = QStringLiteral("/api/mitgliedschaft/stand.php");
const QString kStatus = QStringLiteral("/api/austritt/status.php");
const QString kErklaeren = QStringLiteral("/api/austritt/erklaeren.php");
const QString kZurueck = QStringLiteral("/api/austritt/zuruecknehmen.php");

QByteArray jMitgliedschafttab(const Json& wert)
{
    return json::schreiben(wert);
}

Json profil()
{
    return {{"success", true},
            {"status", "active"},
            {"mitgliedernummer", "M10001"},
            {"name", "Anna Beispiel"},
            {"role", "mitglied"},
            {"mitgliedsart", "ordentlich"},
            {"zahlungsmethode", "ueberweisung"},
            {"created_at", "2024-02-29 10:00:00"},
            {"mitgliedschaft_datum", "2024-03-05"},
            {"ist_gruender", true}};
}

Json fortschritt()
{
    return {{"success", true},
            {"stand",
             {{"antrag_abgeschickt_am", "2024-03-01 18:42:00"},
              {"verifizierung_abgeschlossen_am", "2024-03-04T10:15:00Z"},
              {"aufnahme_am", nullptr}}}};
}

// Within the revocation period (two days left on the test day), cancelling offered.
Json imWiderruf()
{
    return {{"status", "active"},
            {"ausgetreten", false},
            {"kuendigung_heute_zum", "2025-06-30"},
            {"widerruf_moeglich_bis", "2025-03-12"},
            {"widerruf_moeglich", true},
            {"bestritten", false}};
}

Json laufend()
{
    return {{"status", "active"},
            {"ausgetreten", false},
            {"art", "kuendigung"},
            {"zum", "2025-12-31"},
            {"eingang", "2025-09-01 14:30:00"},
            {"zuruecknehmbar", true}};
}

Json status(const Json& stand)
{
    return {{"success", true}, {"austritt", stand}};
}

const QDateTime kJetzt(QDate(2025, 3, 10), QTime(11, 0));

} // namespace

class TestMitgliedschaftTab : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<Navigator> m_nav;
    QPointer<MitgliedschaftTab> m_tab;

    void oeffnen(int breite = 1000)
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(breite, 900);
        // The host until the profile dialog places the tab itself.
        auto* traeger = new QWidget;
        traeger->setObjectName(QStringLiteral("traeger"));
        auto* l = new QVBoxLayout(traeger);
        l->setContentsMargins(0, 0, 0, 0);
        m_tab = new MitgliedschaftTab(QStringLiteral("M10001"), [] { return kJetzt; });
        l->addWidget(m_tab);
        m_nav->setRoot(traeger);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    }

    bool geladen()
    {
        return QTest::qWaitFor([this] { return m_tab && !m_tab->isLoading(); }, test::echteGrenzeMs);
    }

    template <typename T = QWidget>
    T* finde(const QString& name) const
    {
        // Views rebuilt from their state leave the old widgets to a later deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_nav->findChild<T*>(name);
    }

    QString statusText() const
    {
        auto* l = finde<QLabel>(QStringLiteral("mitgliedschaft-status-text"));
        return l ? l->text() : QStringLiteral("<none>");
    }

    MaterialDialog* dialog(const QString& name) const
    {
        return qobject_cast<MaterialDialog*>(m_nav->current()) && m_nav->current()->objectName() == name
                   ? static_cast<MaterialDialog*>(m_nav->current())
                   : nullptr;
    }

private slots:
    void initTestCase()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        m_uhr->setzeZeit(kJetzt);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Animation::setAktiv(false);
        MaterialIcons::laden();
        test::themaSetzen(false);
        QVERIFY(test::vertraueTestAutoritaet());
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
    }

    void cleanupTestCase()
    {
        Dienste::zuruecksetzen();
        m_server.reset();
        test::serverAuf({});
        m_uhr.reset();
        AppLocalizations::setCurrent(nullptr);
    }

    void init()
    {
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        m_server->leeren();
        m_server->antworte(QStringLiteral("POST"), kProfil, TestServer::Antwort::json(jMitgliedschafttab(profil())));
        m_server->antworte(QStringLiteral("GET"), kStand, TestServer::Antwort::json(jMitgliedschafttab(fortschritt())));
        m_server->antworte(QStringLiteral("GET"), kStatus,
                           TestServer::Antwort::json(jMitgliedschafttab(status(imWiderruf()))));
    }

    void cleanup()
    {
        test::themaSetzen(false);
        m_nav.reset();
    }

    void raster_data()
    {
        QTest::addColumn<double>("breite");
        QTest::addColumn<bool>("mitWeg");
        QTest::addColumn<int>("spalten");
        QTest::addColumn<bool>("neben");
        QTest::addColumn<double>("links");
        QTest::newRow("700 with timeline") << 700.0 << true << 2 << true << 334.0;
        QTest::newRow("1000 with timeline") << 1000.0 << true << 2 << true << 460.0;
        QTest::newRow("700 without timeline") << 700.0 << false << 2 << false << 0.0;
        QTest::newRow("671 with timeline") << 671.0 << true << 2 << false << 0.0;
        QTest::newRow("672 with timeline") << 672.0 << true << 2 << true << 320.0;
        QTest::newRow("360") << 360.0 << true << 1 << false << 0.0;
        QTest::newRow("362") << 362.0 << true << 2 << false << 0.0;
    }

    void raster()
    {
        QFETCH(double, breite);
        QFETCH(bool, mitWeg);
        QFETCH(int, spalten);
        QFETCH(bool, neben);
        QFETCH(double, links);
        const MitgliedschaftTab::Raster r = MitgliedschaftTab::_raster(breite, mitWeg);
        QCOMPARE(r.kachelSpalten, spalten);
        QCOMPARE(r.nebeneinander, neben);
        QCOMPARE(r.linkeBreite, links);
    }

    void tabellen()
    {
        const AppLocalizations& l = AppLocalizations::get();
        using T = MitgliedschaftTab;
        QCOMPARE(T::_statusLabel(l, QStringLiteral("gesperrt")), l.statusSuspended());
        QCOMPARE(T::_statusLabel(l, QStringLiteral("gekuendigt_selbst")), l.statusCancelled());
        QCOMPARE(T::_statusLabel(l, std::nullopt), l.unknownValue());
        QCOMPARE(T::_statusLabel(l, QStringLiteral("probe")), QStringLiteral("probe"));
        QCOMPARE(T::_aufDunkel(QStringLiteral("active")), QColor(0xFFA5D6A7));
        QCOMPARE(T::_aufDunkel(QStringLiteral("passiv")), QColor(0xFF90CAF9));
        QCOMPARE(T::_aufDunkel(QStringLiteral("deleted")), QColor(0xFFEF9A9A));
        QCOMPARE(T::_aufDunkel(QStringLiteral("ruhend")), QColor(0xFFFFCC80));
        QColor weiss70(Qt::white);
        weiss70.setAlphaF(0.7);
        QCOMPARE(T::_aufDunkel(std::nullopt), weiss70);
        QCOMPARE(T::_roleLabel(l, QStringLiteral("mitgliedergrunder")), l.roleMitgliedergruender());
        QCOMPARE(T::_roleLabel(l, QStringLiteral("beisitzer")), QStringLiteral("beisitzer"));
        QCOMPARE(T::_roleLabel(l, std::nullopt), l.unknownValue());
        QCOMPARE(T::_mitgliedsartLabel(l, QStringLiteral("foerdermitglied")), l.memberType_foerder());
        QCOMPARE(T::_mitgliedsartLabel(l, std::nullopt), l.memberTypeNotSet());
        QCOMPARE(T::_zahlungsmethodeLabel(l, QStringLiteral("sepa_lastschrift")), l.payMethodSepa());
        QCOMPARE(T::_zahlungsmethodeLabel(l, QStringLiteral("bar")), l.memberTypeNotSet());
    }

    void datum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("datum");
        QTest::newRow("date and time") << "2024-02-29 10:00:00"
                                       << "29.02.2024";
        QTest::newRow("date") << "2024-03-05"
                              << "05.03.2024";
        QTest::newRow("UTC") << "2024-03-04T23:30:00Z"
                             << "04.03.2024";
        QTest::newRow("offset gives the UTC date") << "2024-03-05T00:30:00+02:00"
                                                   << "04.03.2024";
        QTest::newRow("not parsed") << "29.02.24"
                                    << "29.02.24";
        QTest::newRow("empty") << ""
                               << "";
    }

    void datum()
    {
        QFETCH(QString, text);
        QFETCH(QString, datum);
        QCOMPARE(MitgliedschaftTab::_formatDate(text), datum);
    }

    void inhalt()
    {
        oeffnen();
        QVERIFY(finde(QStringLiteral("mitgliedschaft-laedt")));
        QVERIFY(geladen());
        const AppLocalizations& l = AppLocalizations::get();
        // Three requests, all started at once.
        QCOMPARE(m_server->anfragenAn(kProfil).size(), 1);
        QCOMPARE(m_server->anfragenAn(kStand).size(), 1);
        QCOMPARE(m_server->anfragenAn(kStatus).size(), 1);
        QCOMPARE(statusText(), l.statusActive());
        QCOMPARE(m_tab->statusFarbe(), QColor(0xFFA5D6A7));
        QCOMPARE(finde<QLabel>(QStringLiteral("mitgliedschaft-nummer"))->text(), QStringLiteral("M10001"));
        QCOMPARE(finde<QLabel>(QStringLiteral("mitgliedschaft-name"))->text(), QStringLiteral("Anna Beispiel"));
        QCOMPARE(finde<QLabel>(QStringLiteral("mitgliedschaft-art"))->text(), l.memberType_ordentlich());
        QCOMPARE(finde<QLabel>(QStringLiteral("mitgliedschaft-seit"))->text(), QStringLiteral("05.03.2024"));
        QVERIFY(finde(QStringLiteral("mitgliedschaft-gruender")));
        QVERIFY(!finde(QStringLiteral("mitgliedschaft-eingang")));
        // The milestones: account, application, verification, admission (from the membership date), revocation.
        const auto schritte = m_tab->wegSchritte();
        QCOMPARE(schritte.size(), 5);
        QStringList daten;
        for (const auto& s : schritte)
            daten << s.datum;
        QCOMPARE(daten, QStringList({"29.02.2024", "01.03.2024", "04.03.2024", "05.03.2024", "12.03.2025"}));
        QVERIFY(schritte.last().hervorgehoben);
        QVERIFY(finde(QStringLiteral("mitgliedschaft-weg")));
        // Revocation with two days left, and cancelling.
        auto* widerruf = finde<AustrittZeile>(QStringLiteral("austritt-widerrufen"));
        auto* kuendigen = finde<AustrittZeile>(QStringLiteral("austritt-kuendigen"));
        QVERIFY(widerruf && kuendigen);
        QCOMPARE(widerruf->untertitel(), l.austrittWiderrufNochTage(2));
        QCOMPARE(kuendigen->untertitel(), l.austrittKuendigenEndet(QStringLiteral("30.06.2025")));
        QVERIFY(!finde(QStringLiteral("austritt-zuruecknehmen")));
        // Side by side at this width.
        QWidget* weg = finde(QStringLiteral("mitgliedschaft-weg"));
        QWidget* ausweis = finde(QStringLiteral("mitgliedschaft-ausweis"));
        QVERIFY(weg->mapTo(m_tab, QPoint()).x() > ausweis->mapTo(m_tab, QPoint()).x() + ausweis->width() / 2);
        QVERIFY(test::einmalPerTastatur(m_nav.get()));
    }

    void breite_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<bool>("neben");
        QTest::addColumn<int>("spaltenZeile"); // the payment tile's row
        QTest::newRow("wide") << 1000 << true << 0;
        QTest::newRow("narrow") << 400 << false << 0;
        QTest::newRow("very narrow") << 340 << false << 1;
    }

    void breite()
    {
        QFETCH(int, breite);
        QFETCH(bool, neben);
        QFETCH(int, spaltenZeile);
        oeffnen(breite);
        QVERIFY(geladen());
        QTest::qWait(50);
        QWidget* weg = finde(QStringLiteral("mitgliedschaft-weg"));
        QWidget* ausweis = finde(QStringLiteral("mitgliedschaft-ausweis"));
        QVERIFY(weg && ausweis);
        QCOMPARE(weg->mapTo(m_tab, QPoint()).y() < ausweis->mapTo(m_tab, QPoint()).y() + ausweis->height(), neben);
        QWidget* rolle = finde(QStringLiteral("mitgliedschaft-rolle"));
        QWidget* zahlung = finde(QStringLiteral("mitgliedschaft-zahlung"));
        QCOMPARE(zahlung->y() > rolle->y(), spaltenZeile == 1);
        if (breite == 400)
            QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("mitgliedschaft-schmal.png")));
    }

    void laufendeKuendigung()
    {
        Json p = profil();
        p["status"] = "gekuendigt";
        m_server->antworte(QStringLiteral("POST"), kProfil, TestServer::Antwort::json(jMitgliedschafttab(p)));
        m_server->antworte(QStringLiteral("GET"), kStatus,
                           TestServer::Antwort::json(jMitgliedschafttab(status(laufend()))));
        oeffnen();
        QVERIFY(geladen());
        const AppLocalizations& l = AppLocalizations::get();
        QCOMPARE(statusText(), l.austrittGekuendigtZum(QStringLiteral("31.12.2025")));
        QCOMPARE(m_tab->statusFarbe(), QColor(0xFFFFCC80));
        QCOMPARE(finde<QLabel>(QStringLiteral("mitgliedschaft-eingang"))->text(),
                 l.austrittEingang(QStringLiteral("01.09.2025, 14:30")));
        QCOMPARE(finde<QLabel>(QStringLiteral("austritt-info"))->text(),
                 l.austrittKontoNormal(QStringLiteral("31.12.2025")));
        QVERIFY(finde(QStringLiteral("austritt-zuruecknehmen")));
        QVERIFY(!finde(QStringLiteral("austritt-kuendigen")));
        QVERIFY(!finde(QStringLiteral("austritt-widerrufen")));
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("mitgliedschaft-gekuendigt.png")));
    }

    void ohneAustritt_data()
    {
        QTest::addColumn<QByteArray>("statusAntwort");
        QTest::newRow("refused") << jMitgliedschafttab({{"success", false}});
        QTest::newRow("no valid exit") << jMitgliedschafttab({{"success", true}, {"austritt", {{"status", ""}}}});
        QTest::newRow("no JSON") << QByteArray("<html/>");
    }

    void ohneAustritt()
    {
        QFETCH(QByteArray, statusAntwort);
        Json p = profil();
        p["status"] = "gekuendigt_verein";
        p["ist_gruender"] = "true";
        m_server->antworte(QStringLiteral("POST"), kProfil, TestServer::Antwort::json(jMitgliedschafttab(p)));
        m_server->antworte(QStringLiteral("GET"), kStatus, TestServer::Antwort::json(statusAntwort));
        m_server->antworte(QStringLiteral("GET"), kStand,
                           TestServer::Antwort::json(jMitgliedschafttab({{"success", false}})));
        oeffnen();
        QVERIFY(geladen());
        QVERIFY(!m_tab->austritt());
        QCOMPARE(statusText(), AppLocalizations::get().statusCancelled());
        QColor weiss70(Qt::white);
        weiss70.setAlphaF(0.7);
        QCOMPARE(m_tab->statusFarbe(), weiss70);
        QVERIFY(!finde(QStringLiteral("mitgliedschaft-gruender")));
        QVERIFY(!finde(QStringLiteral("austritt-bereich")));
        // Only the account and admission dates are left.
        QCOMPARE(m_tab->wegSchritte().size(), 2);
    }

    void fehler_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("text");
        const AppLocalizations& l = AppLocalizations::get();
        QTest::newRow("refused with message")
            << jMitgliedschafttab({{"success", false}, {"message", "Gesperrt."}}) << QStringLiteral("Gesperrt.");
        QTest::newRow("refused") << jMitgliedschafttab({{"success", false}}) << l.errorLoading();
        QTest::newRow("no JSON") << QByteArray("<html/>") << l.errorServer();
    }

    void fehler()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, text);
        m_server->antworteFolge(
            QStringLiteral("POST"), kProfil,
            {TestServer::Antwort::json(antwort), TestServer::Antwort::json(jMitgliedschafttab(profil()))});
        oeffnen();
        QVERIFY(geladen());
        QCOMPARE(finde<QLabel>(QStringLiteral("mitgliedschaft-fehler"))->text(), text);
        if (QByteArray(QTest::currentDataTag()) == "refused")
            QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("mitgliedschaft-fehler.png")));
        QTest::mouseClick(finde<Knopf>(QStringLiteral("mitgliedschaft-retry")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(finde(QStringLiteral("mitgliedschaft-ausweis")), test::echteGrenzeMs);
        QCOMPARE(m_server->anfragenAn(kProfil).size(), 2);
        QCOMPARE(m_server->anfragenAn(kStatus).size(), 2);
    }

    // Each row: the question, the answer, the request, the outcome.
    void aktionen_data()
    {
        QTest::addColumn<QByteArray>("stand");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("danach"); // a row the new state shows, or "" for none
        const AppLocalizations& l = AppLocalizations::get();
        Json neuLaufend = laufend();
        neuLaufend["zum"] = "2025-06-30";
        QTest::newRow("cancel") << jMitgliedschafttab(status(imWiderruf())) << "austritt-kuendigen"
                                << l.austrittKuendigenTitel() << kErklaeren
                                << jMitgliedschafttab({{"art", "kuendigung"}})
                                << jMitgliedschafttab({{"success", true},
                                                       {"ergebnis", "kuendigung_vorgemerkt"},
                                                       {"zum", "2025-06-30"},
                                                       {"austritt", neuLaufend}})
                                << l.austrittErgebnisKuendigung(QStringLiteral("30.06.2025"))
                                << "austritt-zuruecknehmen";
        QTest::newRow("take back") << jMitgliedschafttab(status(laufend())) << "austritt-zuruecknehmen"
                                   << l.austrittZuruecknehmenTitel() << kZurueck << jMitgliedschafttab(Json::object())
                                   << jMitgliedschafttab(
                                          {{"success", true}, {"grund", "zurueckgenommen"}, {"austritt", imWiderruf()}})
                                   << l.austrittErgebnisZurueckgenommen() << "austritt-kuendigen";
        QTest::newRow("too late") << jMitgliedschafttab(status(imWiderruf())) << "austritt-widerrufen"
                                  << l.austrittWiderrufTitel() << kErklaeren
                                  << jMitgliedschafttab({{"art", "widerruf"}})
                                  << jMitgliedschafttab({{"success", false},
                                                         {"ergebnis", "widerruf_zu_spaet"},
                                                         {"widerruf_bis", "2025-01-14"}})
                                  << l.austrittErgebnisZuSpaet(QStringLiteral("14.01.2025")) << "austritt-widerrufen";
        QTest::newRow("failed, old state stays")
            << jMitgliedschafttab(status(imWiderruf())) << "austritt-kuendigen" << l.austrittKuendigenTitel()
            << kErklaeren << jMitgliedschafttab({{"art", "kuendigung"}}) << QByteArray("<html/>") << l.austrittFehler()
            << "austritt-kuendigen";
    }

    void aktionen()
    {
        QFETCH(QByteArray, stand);
        QFETCH(QString, zeile);
        QFETCH(QString, titel);
        QFETCH(QString, pfad);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, antwort);
        QFETCH(QString, meldung);
        QFETCH(QString, danach);
        m_server->antworte(QStringLiteral("GET"), kStatus, TestServer::Antwort::json(stand));
        TestServer::Antwort a = TestServer::Antwort::json(antwort);
        a.verzoegerungMs = 200;
        m_server->antworte(QStringLiteral("POST"), pfad, a);
        oeffnen();
        QVERIFY(geladen());
        auto* knopf = finde<AustrittZeile>(zeile);
        QVERIFY(knopf && knopf->isEnabled());
        QTest::mouseClick(knopf, Qt::LeftButton);
        QTRY_VERIFY(dialog(QStringLiteral("austritt-frage")));
        MaterialDialog* frage = dialog(QStringLiteral("austritt-frage"));
        QCOMPARE(frage->titelLabel()->text(), titel);
        if (QByteArray(QTest::currentDataTag()) == "cancel")
            QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("mitgliedschaft-frage.png")));
        QTest::mouseClick(frage->findChild<Knopf*>(QStringLiteral("austritt-ja")), Qt::LeftButton);
        // Busy: every row off, with a spinner.
        QTRY_VERIFY(m_tab->beschaeftigt());
        QTRY_VERIFY(finde(QStringLiteral("austritt-zeile-laeuft")));
        for (auto* z : (QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete), m_tab)
                           ->findChildren<AustrittZeile*>())
            QVERIFY(!z->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(dialog(QStringLiteral("austritt-mitteilung")), test::echteGrenzeMs);
        QVERIFY(!m_tab->beschaeftigt());
        QCOMPARE(dialog(QStringLiteral("austritt-mitteilung"))->textLabel()->text(), meldung);
        const auto anfragen = m_server->anfragenAn(pfad);
        QCOMPARE(anfragen.size(), 1);
        QCOMPARE(anfragen.first().body, body);
        QTest::mouseClick(
            dialog(QStringLiteral("austritt-mitteilung"))->findChild<Knopf*>(QStringLiteral("austritt-ok")),
            Qt::LeftButton);
        QTRY_VERIFY(!dialog(QStringLiteral("austritt-mitteilung")));
        auto* neu = finde<AustrittZeile>(danach);
        QVERIFY(neu);
        QVERIFY(neu->isEnabled());
        // The profile is not fetched again.
        QCOMPARE(m_server->anfragenAn(kProfil).size(), 1);
    }

    void abbrechenSendetNichts()
    {
        oeffnen();
        QVERIFY(geladen());
        QTest::mouseClick(finde<AustrittZeile>(QStringLiteral("austritt-widerrufen")), Qt::LeftButton);
        QTRY_VERIFY(dialog(QStringLiteral("austritt-frage")));
        QTest::mouseClick(
            dialog(QStringLiteral("austritt-frage"))->findChild<Knopf*>(QStringLiteral("austritt-abbrechen")),
            Qt::LeftButton);
        QTRY_VERIFY(!dialog(QStringLiteral("austritt-frage")));
        QTest::qWait(100);
        QCOMPARE(m_server->anfragenAn(kErklaeren).size(), 0);
        QVERIFY(!m_tab->beschaeftigt());
    }

    // Revoked: the message first, then the farewell page alone.
    void widerrufEndetMitAbschied()
    {
        m_server->antworte(QStringLiteral("POST"), kErklaeren,
                           TestServer::Antwort::json(jMitgliedschafttab({{"success", true},
                                                                         {"ergebnis", "widerruf_wirksam"},
                                                                         {"austritt",
                                                                          {{"status", "widerrufen"},
                                                                           {"ausgetreten", true},
                                                                           {"art", "widerruf"},
                                                                           {"zum", "2025-03-10"},
                                                                           {"zugang_bis", "2025-04-09"},
                                                                           {"datenkopie_verfuegbar", true}}}})));
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(1000, 800);
        auto* dashboard = new MitgliedDashboard(QStringLiteral("Anna Beispiel"), QStringLiteral("M10001"),
                                                QStringLiteral("anna@example.org"), QStringLiteral("active"));
        m_nav->setRoot(dashboard);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        QTest::mouseClick(dashboard->findChild<QAbstractButton*>(QStringLiteral("start-ziel-profil")), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<MitgliedProfileDialog*>(m_nav->current()));
        auto* profilDialog = qobject_cast<MitgliedProfileDialog*>(m_nav->current());
        profilDialog->reiter()->setCurrentIndex(5);
        m_tab = qobject_cast<MitgliedschaftTab*>(profilDialog->reiterAnsicht(5));
        QVERIFY(m_tab);
        QVERIFY(geladen());
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("mitgliedschaft-im-profil.png")));
        QTest::mouseClick(finde<AustrittZeile>(QStringLiteral("austritt-widerrufen")), Qt::LeftButton);
        QTRY_VERIFY(dialog(QStringLiteral("austritt-frage")));
        QTest::mouseClick(dialog(QStringLiteral("austritt-frage"))->findChild<Knopf*>(QStringLiteral("austritt-ja")),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(dialog(QStringLiteral("austritt-mitteilung")), test::echteGrenzeMs);
        QCOMPARE(dialog(QStringLiteral("austritt-mitteilung"))->textLabel()->text(),
                 AppLocalizations::get().austrittErgebnisWiderruf());
        // Not yet: the message is still open.
        QVERIFY(!m_nav->findChild<AbschiedSeite*>());
        QTest::mouseClick(
            dialog(QStringLiteral("austritt-mitteilung"))->findChild<Knopf*>(QStringLiteral("austritt-ok")),
            Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<AbschiedSeite*>(m_nav->current()));
        QCOMPARE(m_nav->depth(), 1);
        QTRY_VERIFY(!m_tab);
        QVERIFY(qobject_cast<AbschiedSeite*>(m_nav->current())->stand().datenkopieVerfuegbar);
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
        test::themaSetzen(dunkel);
        oeffnen(1000);
        QVERIFY(geladen());
        QVERIFY(
            test::bildSpeichern(m_nav.get(), QStringLiteral("mitgliedschaft-%1.png").arg(dunkel ? "dark" : "light")));
    }

    // Each exit row stands on a panel of its own colour, set off from the page
    // it lies on (seen in the 4 px gap between two rows).
    void austrittPaneele_data() { bilder_data(); }
    void austrittPaneele()
    {
        QFETCH(bool, dunkel);
        test::themaSetzen(dunkel);
        oeffnen(1000);
        QVERIFY(geladen());
        auto* oben = finde<AustrittZeile>(QStringLiteral("austritt-widerrufen"));
        auto* unten = finde<AustrittZeile>(QStringLiteral("austritt-kuendigen"));
        QVERIFY(oben && unten);
        QCoreApplication::processEvents();
        const QImage bild = m_nav->grab().toImage();
        const qreal dpr = bild.devicePixelRatio();
        auto pixel = [&](QWidget* w, QPoint p) {
            const QPoint g = w->mapTo(m_nav.get(), p);
            return bild.pixelColor(QPoint(int(g.x() * dpr), int(g.y() * dpr)));
        };
        const QColor paneel = pixel(oben, QPoint(8, oben->height() / 2));
        const QColor luecke = pixel(oben, QPoint(oben->width() / 2, oben->height() + 2));
        QCOMPARE(pixel(unten, QPoint(8, unten->height() / 2)), paneel);
        const int abstand = std::abs(paneel.red() - luecke.red()) + std::abs(paneel.green() - luecke.green())
                            + std::abs(paneel.blue() - luecke.blue());
        QVERIFY2(abstand >= 24, qPrintable(QStringLiteral("panel %1 on page %2").arg(paneel.name(), luecke.name())));
    }
};

QTEST_MAIN(TestMitgliedschaftTab)
#include "test_mitgliedschafttab.moc"
