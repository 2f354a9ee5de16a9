#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "widgets/druckkarten/KartenProfil.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/druckkarten/NamensschildSteuerung.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Animation.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/Schalter.h"
#include "toolkit/SnackBarHost.h"
#include "widgets/druckkarten/NamensschildReiter.h"
#include "widgets/druckkarten/NamensschildVorschau.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;
using test::TestServer;

namespace {

using norvana::test::karten::kProfil;

// The card tabs' profile with a mother tongue.
Json profilMitMuttersprache()
{
    Json p = norvana::test::karten::profil();
    p["muttersprache"] = "Rumänisch";
    return p;
}

} // namespace

class TestNamensschildReiter : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<Navigator> m_nav;
    std::unique_ptr<QTemporaryDir> m_heim;
    std::shared_ptr<SpeicherEinstellungen> m_einstellungen;
    QPointer<NamensschildReiter> m_reiter;

    void oeffnen()
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(480, 900);
        m_reiter = new NamensschildReiter(QStringLiteral("M-100234"));
        m_nav->setRoot(m_reiter);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        QVERIFY(QTest::qWaitFor([this] { return m_reiter && !m_reiter->steuerung()->zustand().laden; },
                                test::echteGrenzeMs));
    }

    Schalter* schalter(const char* name) const { return m_reiter->findChild<Schalter*>(QLatin1String(name)); }
    QStringList downloads() const { return QDir(m_heim->path() + QStringLiteral("/Downloads")).entryList(QDir::Files); }

private slots:
    void initTestCase()
    {
        m_uhr = std::make_unique<test::FakeUhr>(QDateTime(QDate(2025, 12, 10), QTime(10, 0)));
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Animation::setAktiv(false);
        MaterialIcons::laden();
        test::themaSetzen(false);
        m_heim = std::make_unique<QTemporaryDir>();
        qputenv("HOME", m_heim->path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_heim->path() + QStringLiteral("/.config")).toUtf8());
        QDir(m_heim->path()).mkpath(QStringLiteral("Downloads"));
        QVERIFY(test::vertraueTestAutoritaet());
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
    }

    void cleanupTestCase()
    {
        m_nav.reset();
        Dienste::zuruecksetzen();
        m_server.reset();
        test::serverAuf({});
        m_uhr.reset();
        AppLocalizations::setCurrent(nullptr);
    }

    void init()
    {
        m_einstellungen = std::make_shared<SpeicherEinstellungen>();
        Plattform::setze<Einstellungen>(m_einstellungen);
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        m_server->leeren();
        m_server->antworte(QStringLiteral("POST"), kProfil,
                           TestServer::Antwort::json(json::schreiben(profilMitMuttersprache())));
        QDir(m_heim->path() + QStringLiteral("/Downloads")).removeRecursively();
        QDir(m_heim->path()).mkpath(QStringLiteral("Downloads"));
    }

    void cleanup() { m_nav.reset(); }

    void fehlgeschlagenesProfil()
    {
        schluessel::namensschildRollstuhl.schreiben(*m_einstellungen, true);
        m_server->antworte(QStringLiteral("POST"), kProfil,
                           TestServer::Antwort::json(R"({"success":false,"message":"kaputt"})", 500));
        oeffnen();
        const NamensschildZustand& z = m_reiter->steuerung()->zustand();
        QVERIFY(z.daten);
        QVERIFY(z.daten->vornamen.isEmpty());
        QVERIFY(z.daten->nachname.isEmpty());
        QVERIFY(z.daten->sprachen.isEmpty());
        QVERIFY(schalter("namensschild-rollstuhl")->isChecked());
        QVERIFY(!schalter("namensschild-gehoerlos")->isChecked());
        QVERIFY(m_nav->snackBars()->aktuellerText().isEmpty());
        QCOMPARE(m_server->anfragenAn(kProfil).size(), 1);
    }

    void saisonZeile()
    {
        oeffnen();
        auto* zeile = m_reiter->findChild<QLabel*>(QStringLiteral("namensschild-jahreszeit"));
        QVERIFY(zeile);
        QCOMPARE(zeile->text(),
                 QStringLiteral("Jahreszeit: Winter — ab 1.03.2026 gilt das Schild „Frühling“. Dann neu drucken."));
        QCOMPARE(m_reiter->vorschau()->saison(), NsSaison::winter);
        const NamensschildZustand& z = m_reiter->steuerung()->zustand();
        QCOMPARE(z.daten->vornamen, QStringLiteral("Jan Ole"));
        QCOMPARE(z.daten->sprachen, QStringList({"de", "ro", "en"}));
        QVERIFY(z.daten->zweisprachig());
        for (const bool dunkel : {false, true}) {
            test::themaSetzen(dunkel);
            schalter("namensschild-rollstuhl")->setChecked(dunkel);
            QCoreApplication::processEvents();
            test::bildSpeichern(m_nav.get(), dunkel ? QStringLiteral("namensschild-reiter-dunkel.png")
                                                    : QStringLiteral("namensschild-reiter-hell.png"));
        }
        test::themaSetzen(false);
    }

    void schalterBleibt()
    {
        oeffnen();
        QTest::mouseClick(schalter("namensschild-rollstuhl"), Qt::LeftButton);
        QVERIFY(m_reiter->vorschau()->rollstuhl());
        QVERIFY(schluessel::namensschildRollstuhl.lesen(*m_einstellungen));
        QTest::mouseClick(schalter("namensschild-gehoerlos"), Qt::LeftButton);
        QVERIFY(m_reiter->vorschau()->gehoerlos());
        QTest::mouseClick(schalter("namensschild-gehoerlos"), Qt::LeftButton);
        QVERIFY(!m_reiter->vorschau()->gehoerlos());
        QVERIFY(!schluessel::namensschildGehoerlos.lesen(*m_einstellungen));
        m_nav.reset();
        oeffnen();
        QVERIFY(schalter("namensschild-rollstuhl")->isChecked());
        QVERIFY(!schalter("namensschild-gehoerlos")->isChecked());
        QVERIFY(m_reiter->vorschau()->rollstuhl());
    }

    void herunterladen()
    {
        oeffnen();
        auto* knopf = m_reiter->findChild<Knopf*>(QStringLiteral("namensschild-herunterladen"));
        QVERIFY(knopf && knopf->isEnabled());
        QTest::mouseClick(knopf, Qt::LeftButton);
        QVERIFY(!knopf->isEnabled());
        QTest::mouseClick(knopf, Qt::LeftButton);
        QVERIFY(
            QTest::qWaitFor([this] { return !m_reiter->steuerung()->zustand().beschaeftigt; }, test::echteGrenzeMs));
        QVERIFY(knopf->isEnabled());
        const QStringList dateien = downloads();
        QCOMPARE(dateien, QStringList({"Namensschild_Jan_Ole_Müller-Lüdenscheidt_Winter.pdf"}));
        const QString text = m_nav->snackBars()->aktuellerText();
        QVERIFY2(text.startsWith(QStringLiteral("Gespeichert: ")), qPrintable(text));
        QVERIFY2(text.endsWith(dateien.first()), qPrintable(text));
        QVERIFY2(text.contains(m_heim->path() + QStringLiteral("/Downloads")), qPrintable(text));
    }

    void fehlerImSnack()
    {
        oeffnen();
        // No downloads folder can be made: the failure is named.
        QDir(m_heim->path() + QStringLiteral("/Downloads")).removeRecursively();
        QFile sperre(m_heim->path() + QStringLiteral("/Downloads"));
        QVERIFY(sperre.open(QIODevice::WriteOnly));
        sperre.close();
        auto t = m_reiter->herunterladen();
        test::abwarten(std::move(t));
        QVERIFY2(m_nav->snackBars()->aktuellerText().startsWith(QStringLiteral("PDF nicht erstellt: ")),
                 qPrintable(m_nav->snackBars()->aktuellerText()));
        sperre.remove();
    }
};

QTEST_MAIN(TestNamensschildReiter)
#include "test_namensschildreiter.moc"
