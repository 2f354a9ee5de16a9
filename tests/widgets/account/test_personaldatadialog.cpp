#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "RundeEcken.h"
#include "TestServer.h"
#include "TestVertrauen.h"

#include "l10n/AppLocalizations.h"
#include "screens/MitgliedDashboard.h"
#include "services/Dienste.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Animation.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/TextFeld.h"
#include "utils/account/NamensZeichen.h"
#include "widgets/account/MitgliedProfileDialog.h"
#include "widgets/account/PersonalDataDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace norvana;
using test::TestServer;

namespace {

const QString kProfilPersonaldatadialog = QStringLiteral("/api/auth/get_profile.php");
const QString kSpeichern = QStringLiteral("/api/auth/update_profile.php");

QByteArray jPersonaldatadialog(const Json& wert)
{
    return json::schreiben(wert);
}

Json profilPersonaldatadialog()
{
    return {{"success", true},        {"vorname", "Anna"},        {"nachname", "Beispiel"},
            {"strasse", "Lindenweg"}, {"hausnummer", "4a"},       {"plz", "10115"},
            {"ort", "Berlin"},        {"telefon_mobil", nullptr}, {"telefon_fix", "+49 30 1234567"}};
}

enum { vorname, nachname, strasse, hausnummer, plz, ort, mobil, festnetz };

} // namespace

class TestPersonalDataDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<Navigator> m_nav;
    QPointer<PersonalDataDialog> m_dialog;

    void oeffnen(const QString& name = QStringLiteral("Anna Maria Schmidt"))
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(900, 800);
        auto* start = new QWidget;
        m_nav->setRoot(start);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        m_dialog = PersonalDataDialog::zeigen(start, name, QStringLiteral("M10001"));
        QVERIFY(m_dialog);
    }

    bool geladen()
    {
        return QTest::qWaitFor([this] { return m_dialog && !m_dialog->isLoading(); }, test::echteGrenzeMs);
    }

    QString text(int i) const { return m_dialog->feld(i)->text(); }
    QLineEdit* zeile(int i) const { return m_dialog->feld(i)->zeile(); }
    QString snackText() const { return m_nav->snackBars()->aktuellerText(); }

    void speichern()
    {
        QVERIFY(m_dialog->speichernKnopf()->isEnabled());
        QTest::mouseClick(m_dialog->speichernKnopf(), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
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
        m_server->antworte(QStringLiteral("POST"), kProfilPersonaldatadialog,
                           TestServer::Antwort::json(jPersonaldatadialog(profilPersonaldatadialog())));
        m_server->antworte(
            QStringLiteral("POST"), kSpeichern,
            TestServer::Antwort::json(jPersonaldatadialog({{"success", true}, {"message", "Profil gespeichert."}})));
    }

    void cleanup()
    {
        test::themaSetzen(false);
        m_nav.reset();
    }

    void laden()
    {
        oeffnen();
        QVERIFY(m_dialog->isLoading());
        QVERIFY(m_dialog->findChild<QWidget*>(QStringLiteral("personal-laedt"))->isVisible());
        QVERIFY(geladen());
        QVERIFY(m_dialog->geladen());
        const QStringList erwartet = {"Anna", "Beispiel", "Lindenweg", "4a", "10115", "Berlin", "", "+49 30 1234567"};
        for (int i = 0; i < PersonalDataDialog::kFelder; ++i)
            QCOMPARE(text(i), erwartet[i]);
        QVERIFY(!m_dialog->findChild<QWidget*>(QStringLiteral("personal-ladefehler"))->isVisible());
        QVERIFY(m_dialog->speichernKnopf()->isEnabled());
        QCOMPARE(m_dialog->speichernKnopf()->text(), QStringLiteral("Daten speichern"));
        const auto anfragen = m_server->anfragenAn(kProfilPersonaldatadialog);
        QCOMPARE(anfragen.size(), 1);
        QCOMPARE(anfragen.first().body, jPersonaldatadialog({{"mitgliedernummer", "M10001"}}));
    }

    // A number is read as its digits; other kinds of value fail the load.
    void feldArten_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("gut");
        QTest::addColumn<QString>("plz");
        Json zahl = profilPersonaldatadialog();
        zahl["plz"] = 10115;
        QTest::newRow("postal code as number") << jPersonaldatadialog(zahl) << true << "10115";
        Json wahr = profilPersonaldatadialog();
        wahr["ort"] = true;
        QTest::newRow("city as boolean") << jPersonaldatadialog(wahr) << false << "";
        Json liste = profilPersonaldatadialog();
        liste["strasse"] = Json::array({"a"});
        QTest::newRow("street as list") << jPersonaldatadialog(liste) << false << "";
        QTest::newRow("refused") << jPersonaldatadialog({{"success", false}, {"message", "nein"}}) << false << "";
        QTest::newRow("success as text") << jPersonaldatadialog({{"success", "true"}, {"vorname", "Anna"}}) << false
                                         << "";
        QTest::newRow("no JSON") << QByteArray("<html></html>") << false << "";
    }

    void feldArten()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(bool, gut);
        QFETCH(QString, plz);
        m_server->antworte(QStringLiteral("POST"), kProfilPersonaldatadialog, TestServer::Antwort::json(antwort));
        oeffnen();
        QVERIFY(geladen());
        QCOMPARE(m_dialog->geladen(), gut);
        QCOMPARE(text(::plz), plz);
        QCOMPARE(m_dialog->speichernKnopf()->isEnabled(), gut);
        QWidget* fehler = m_dialog->findChild<QWidget*>(QStringLiteral("personal-ladefehler"));
        QCOMPARE(fehler->isVisible(), !gut);
        if (!gut) {
            // The display name split, and nothing can be saved over the server's data.
            QCOMPARE(text(vorname), QStringLiteral("Anna"));
            QCOMPARE(text(nachname), QStringLiteral("Maria Schmidt"));
            QCOMPARE(m_dialog->findChild<QLabel*>(QStringLiteral("personal-ladefehler-text"))->text(),
                     AppLocalizations::get().errorLoading());
            QTest::mouseClick(m_dialog->speichernKnopf(), Qt::LeftButton);
            QTest::qWait(100);
            QCOMPARE(m_server->anfragenAn(kSpeichern).size(), 0);
        }
    }

    void fallback_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("vor");
        QTest::addColumn<QString>("nach");
        QTest::newRow("three words") << "Anna Maria Schmidt"
                                     << "Anna"
                                     << "Maria Schmidt";
        QTest::newRow("one word") << "Schmidt"
                                  << ""
                                  << "Schmidt";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }

    void fallback()
    {
        QFETCH(QString, name);
        QFETCH(QString, vor);
        QFETCH(QString, nach);
        m_server->antworte(QStringLiteral("POST"), kProfilPersonaldatadialog,
                           TestServer::Antwort::json(jPersonaldatadialog({{"success", false}})));
        oeffnen(name);
        QVERIFY(geladen());
        QCOMPARE(text(vorname), vor);
        QCOMPARE(text(nachname), nach);
    }

    // After a failed load, retry loads again and saving becomes possible.
    void wiederholen()
    {
        m_server->antworteFolge(QStringLiteral("POST"), kProfilPersonaldatadialog,
                                {TestServer::Antwort::json("kaputt", 500),
                                 TestServer::Antwort::json(jPersonaldatadialog(profilPersonaldatadialog()))});
        oeffnen();
        QVERIFY(geladen());
        QVERIFY(!m_dialog->speichernKnopf()->isEnabled());
        // The dialog grows to the form it shows now, with the error row above it.
        QTRY_VERIFY(m_dialog->height() >= m_dialog->sizeHint().height());
        for (int i = 0; i < PersonalDataDialog::kFelder; ++i)
            QVERIFY2(m_dialog->feld(i)->height() >= m_dialog->feld(i)->sizeHint().height(), qPrintable(text(i)));
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("persoenlich-ladefehler.png")));
        auto* knopf = m_dialog->findChild<Knopf*>(QStringLiteral("personal-retry"));
        QVERIFY(knopf && knopf->isVisible());
        QTest::mouseClick(knopf, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_dialog->geladen(), test::echteGrenzeMs);
        QCOMPARE(text(nachname), QStringLiteral("Beispiel"));
        QVERIFY(m_dialog->speichernKnopf()->isEnabled());
        QCOMPARE(m_server->anfragenAn(kProfilPersonaldatadialog).size(), 2);
    }

    void eingabeFilter()
    {
        oeffnen();
        QVERIFY(geladen());
        zeile(vorname)->clear();
        QTest::keyClicks(zeile(vorname), QStringLiteral("Jo3h.n-Paul!"));
        QCOMPARE(text(vorname), QStringLiteral("Joh.n-Paul"));
        zeile(nachname)->clear();
        // Typed text beyond ASCII arrives as one insertion.
        zeile(nachname)->insert(QStringLiteral("O’Neil d'Arc Иванова 7"));
        QCOMPARE(text(nachname), QStringLiteral("O’Neil d'Arc Иванова "));
        // Pasting drops the same characters.
        zeile(vorname)->clear();
        QApplication::clipboard()->setText(QStringLiteral("Zoë_42 Ñandú"));
        zeile(vorname)->paste();
        QCOMPARE(text(vorname), QStringLiteral("Zoë Ñandú"));
        zeile(::plz)->clear();
        QTest::keyClicks(zeile(::plz), QStringLiteral("12a34-5678"));
        QCOMPARE(text(::plz), QStringLiteral("123456"));
        zeile(::plz)->clear();
        QApplication::clipboard()->setText(QStringLiteral("D-01067 Dresden"));
        zeile(::plz)->paste();
        QCOMPARE(text(::plz), QStringLiteral("01067"));
    }

    void muster_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("gut");
        QTest::newRow("apostrophe") << "D'Angelo" << true;
        QTest::newRow("typographic apostrophe") << "O’Brien" << true;
        QTest::newRow("Cyrillic") << "Иванова" << true;
        QTest::newRow("Greek with accent") << "Παπαδόπουλος" << true;
        QTest::newRow("combining mark") << QStringLiteral("Jose\u0301") << true;
        QTest::newRow("Arabic") << "محمد" << true;
        QTest::newRow("digit") << "Anna2" << false;
        QTest::newRow("dot") << "A. Schmidt" << true;
        QTest::newRow("title") << "Dr. Anna" << true;
        QTest::newRow("comma") << "Schmidt, Anna" << false;
    }

    void muster()
    {
        QFETCH(QString, name);
        QFETCH(bool, gut);
        QCOMPARE(namensMuster().match(name).hasMatch(), gut);
        QCOMPARE(nurNamensZeichen(name) == name, gut);
    }

    // A zero-width non-joiner or joiner belongs between two letters of a name ("علی‌رضا",
    // "ශ්‍රී"); the field keeps it while typing, the check refuses it at an edge.
    void verbinder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("gut");
        QTest::newRow("Persian non-joiner") << QStringLiteral("علی\u200Cرضا") << true;
        QTest::newRow("Sinhala joiner after a mark") << QStringLiteral("ශ්\u200Dරී") << true;
        QTest::newRow("non-joiner first") << QStringLiteral("\u200Cعلی") << false;
        QTest::newRow("joiner last") << QStringLiteral("Anna\u200D") << false;
        QTest::newRow("non-joiner before a blank") << QStringLiteral("علی\u200C رضا") << false;
        QTest::newRow("two in a row") << QStringLiteral("علی\u200C\u200Cرضا") << false;
    }
    void verbinder()
    {
        QFETCH(QString, name);
        QFETCH(bool, gut);
        QCOMPARE(namensMuster().match(name).hasMatch(), gut);
        QCOMPARE(nurNamensZeichen(name), name);
    }

    // A pasted name with a non-joiner is shown and saved as it was written.
    void verbinderGespeichert()
    {
        const QString name = QStringLiteral("علی\u200Cرضا");
        oeffnen();
        QVERIFY(geladen());
        zeile(vorname)->clear();
        QApplication::clipboard()->setText(name);
        zeile(vorname)->paste();
        QCOMPARE(text(vorname), name);
        speichern();
        QTRY_COMPARE_WITH_TIMEOUT(m_server->anfragenAn(kSpeichern).size(), 1, test::echteGrenzeMs);
        const Json body = json::parsen(m_server->anfragenAn(kSpeichern).first().body).value_or(Json());
        QCOMPARE(json::text(body, "vorname").value_or(QString()), name);
    }

    // Names loaded from the server are checked like typed ones.
    void geladenerNamePasst()
    {
        Json p = profilPersonaldatadialog();
        p["vorname"] = "Ольга";
        p["nachname"] = "D'Angelo";
        m_server->antworte(QStringLiteral("POST"), kProfilPersonaldatadialog,
                           TestServer::Antwort::json(jPersonaldatadialog(p)));
        oeffnen();
        QVERIFY(geladen());
        speichern();
        QTRY_COMPARE_WITH_TIMEOUT(m_server->anfragenAn(kSpeichern).size(), 1, test::echteGrenzeMs);
        QCOMPARE(m_server->anfragenAn(kSpeichern).first().body,
                 jPersonaldatadialog({{"mitgliedernummer", "M10001"},
                                      {"vorname", "Ольга"},
                                      {"nachname", "D'Angelo"},
                                      {"strasse", "Lindenweg"},
                                      {"hausnummer", "4a"},
                                      {"plz", "10115"},
                                      {"ort", "Berlin"},
                                      {"telefon_mobil", ""},
                                      {"telefon_fix", "+49 30 1234567"}}));
    }

    // A stored name is checked only when the member changes it.
    void gespeicherterName_data()
    {
        QTest::addColumn<QString>("vorGeladen");
        QTest::addColumn<QString>("nachGeladen");
        QTest::addColumn<QString>("vorNeu"); // empty: left as loaded
        QTest::newRow("title with a period") << "Dr. Anna"
                                             << "Weber"
                                             << "";
        QTest::newRow("initial with a period") << "Anna"
                                               << "J. Weber"
                                               << "";
        QTest::newRow("stored digit, unchanged") << "Anna 2"
                                                 << "Weber"
                                                 << "";
        QTest::newRow("changed to a period") << "Anna"
                                             << "Weber"
                                             << "A. Maria";
    }

    void gespeicherterName()
    {
        QFETCH(QString, vorGeladen);
        QFETCH(QString, nachGeladen);
        QFETCH(QString, vorNeu);
        Json p = profilPersonaldatadialog();
        p["vorname"] = json::s(vorGeladen);
        p["nachname"] = json::s(nachGeladen);
        m_server->antworte(QStringLiteral("POST"), kProfilPersonaldatadialog,
                           TestServer::Antwort::json(jPersonaldatadialog(p)));
        oeffnen();
        QVERIFY(geladen());
        QCOMPARE(text(vorname), vorGeladen);
        QCOMPARE(text(nachname), nachGeladen);
        if (!vorNeu.isEmpty())
            m_dialog->feld(vorname)->setText(vorNeu);
        m_dialog->feld(strasse)->setText(QStringLiteral("Birkenweg"));
        speichern();
        QTRY_COMPARE_WITH_TIMEOUT(m_server->anfragenAn(kSpeichern).size(), 1, test::echteGrenzeMs);
        const Json body = json::parsen(m_server->anfragenAn(kSpeichern).first().body).value_or(Json());
        QCOMPARE(json::text(body, "vorname").value_or(QString()), vorNeu.isEmpty() ? vorGeladen : vorNeu);
        QCOMPARE(json::text(body, "nachname").value_or(QString()), nachGeladen);
    }

    void pflicht_data()
    {
        QTest::addColumn<QString>("vor");
        QTest::addColumn<QString>("nach");
        QTest::addColumn<QString>("fehlerVor");
        QTest::addColumn<QString>("fehlerNach");
        const AppLocalizations& l = AppLocalizations::get();
        QTest::newRow("both empty") << ""
                                    << "" << l.pleaseEnterFirstName() << l.pleaseEnterLastName();
        QTest::newRow("blanks only") << "   "
                                     << "Schmidt" << l.pleaseEnterFirstName() << "";
        QTest::newRow("last blanks") << "Anna"
                                     << "  "
                                     << "" << l.pleaseEnterLastName();
    }

    void pflicht()
    {
        QFETCH(QString, vor);
        QFETCH(QString, nach);
        QFETCH(QString, fehlerVor);
        QFETCH(QString, fehlerNach);
        oeffnen();
        QVERIFY(geladen());
        m_dialog->feld(vorname)->setText(vor);
        m_dialog->feld(nachname)->setText(nach);
        speichern();
        QTest::qWait(100);
        QCOMPARE(m_dialog->feld(vorname)->fehler(), fehlerVor);
        QCOMPARE(m_dialog->feld(nachname)->fehler(), fehlerNach);
        QCOMPARE(m_server->anfragenAn(kSpeichern).size(), 0);
        if (QByteArray(QTest::currentDataTag()) == "both empty")
            QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("persoenlich-pflicht.png")));
    }

    void speichernErgebnis_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("meldung"); // "!" first: only the start is compared
        QTest::addColumn<bool>("zu");
        const AppLocalizations& l = AppLocalizations::get();
        QTest::newRow("saved") << jPersonaldatadialog({{"success", true}, {"message", "ok"}}) << l.dataSavedSuccess()
                               << true;
        QTest::newRow("refused with message") << jPersonaldatadialog({{"success", false}, {"message", "PLZ ungültig."}})
                                              << QStringLiteral("PLZ ungültig.") << false;
        QTest::newRow("refused without message")
            << jPersonaldatadialog({{"success", false}}) << l.errorSaving() << false;
        QTest::newRow("no JSON") << QByteArray("<html/>") << l.errorServer() << false;
    }

    void speichernErgebnis()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, meldung);
        QFETCH(bool, zu);
        TestServer::Antwort a = TestServer::Antwort::json(antwort);
        a.verzoegerungMs = 200;
        m_server->antworte(QStringLiteral("POST"), kSpeichern, a);
        oeffnen();
        QVERIFY(geladen());
        m_dialog->feld(strasse)->setText(QStringLiteral("  Neue Straße  "));
        speichern();
        QTRY_VERIFY(m_dialog->isSaving());
        QVERIFY(!m_dialog->speichernKnopf()->isEnabled());
        QVERIFY(m_dialog->findChild<QWidget*>(QStringLiteral("personal-speichert"))->isVisible());
        if (zu)
            QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("persoenlich-speichert.png")));
        QTRY_COMPARE_WITH_TIMEOUT(snackText().isEmpty(), false, test::echteGrenzeMs);
        QCOMPARE(snackText(), meldung);
        const auto body = json::parsen(m_server->anfragenAn(kSpeichern).first().body);
        QCOMPARE(json::text(*body, "strasse"), std::optional<QString>(QStringLiteral("Neue Straße")));
        if (zu) {
            QTRY_VERIFY(!m_dialog);
        } else {
            QVERIFY(m_dialog);
            QVERIFY(!m_dialog->isSaving());
            QVERIFY(m_dialog->speichernKnopf()->isEnabled());
            QCOMPARE(text(strasse), QStringLiteral("  Neue Straße  "));
        }
        m_uhr->vorspulen(4000);
        QTRY_VERIFY(snackText().isEmpty());
    }

    void schliessen()
    {
        oeffnen();
        QVERIFY(geladen());
        auto* knopf = m_dialog->findChild<IconKnopf*>(QStringLiteral("personal-schliessen"));
        QVERIFY(knopf);
        QTest::mouseClick(knopf, Qt::LeftButton);
        QTRY_VERIFY(!m_dialog);
    }

    // From the dashboard through the profile dialog.
    void vomDashboard()
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(1000, 800);
        auto* dashboard = new MitgliedDashboard(QStringLiteral("Anna Beispiel"), QStringLiteral("M10001"),
                                                QStringLiteral("anna@example.org"), QStringLiteral("active"));
        m_nav->setRoot(dashboard);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        QTest::mouseClick(dashboard->findChild<QAbstractButton*>(QStringLiteral("start-ziel-profil")), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<MitgliedProfileDialog*>(m_nav->current()));
        auto* profilPersonaldatadialog = qobject_cast<MitgliedProfileDialog*>(m_nav->current());
        QTRY_VERIFY_WITH_TIMEOUT(!profilPersonaldatadialog->isLoadingAccount(), test::echteGrenzeMs);
        auto* knopf = profilPersonaldatadialog->findChild<IconKnopf*>(QStringLiteral("profil-name-zeile-aendern"));
        QVERIFY(knopf && knopf->isVisible());
        QTest::mouseClick(knopf, Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<PersonalDataDialog*>(m_nav->current()));
        m_dialog = qobject_cast<PersonalDataDialog*>(m_nav->current());
        QVERIFY(geladen());
        QCOMPARE(text(nachname), QStringLiteral("Beispiel"));
    }

    // After a save the new name shows in the profile and in the dashboard's greeting.
    void namenNachDemSpeichern()
    {
        auto profil = [](const QString& vor, const QString& nach) {
            Json p = profilPersonaldatadialog();
            p["vorname"] = json::s(vor);
            p["nachname"] = json::s(nach);
            p["data"] = {{"name", json::s(vor + QLatin1Char(' ') + nach)}, {"email", "anna@example.org"}};
            return TestServer::Antwort::json(jPersonaldatadialog(p));
        };
        m_server->antworte(QStringLiteral("POST"), kProfilPersonaldatadialog,
                           profil(QStringLiteral("Anna"), QStringLiteral("Beispiel")));
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(1000, 800);
        QPointer<MitgliedDashboard> dashboard =
            new MitgliedDashboard(QStringLiteral("Anna Beispiel"), QStringLiteral("M10001"),
                                  QStringLiteral("anna@example.org"), QStringLiteral("active"));
        m_nav->setRoot(dashboard);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        QTest::mouseClick(dashboard->findChild<QAbstractButton*>(QStringLiteral("start-ziel-profil")), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<MitgliedProfileDialog*>(m_nav->current()));
        QPointer<MitgliedProfileDialog> profilDialog = qobject_cast<MitgliedProfileDialog*>(m_nav->current());
        QTRY_VERIFY_WITH_TIMEOUT(!profilDialog->isLoadingAccount(), test::echteGrenzeMs);
        auto nameZeile = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            auto* l = profilDialog->findChild<QLabel*>(QStringLiteral("profil-name-zeile-wert"));
            return l ? l->text() : QStringLiteral("<none>");
        };
        QCOMPARE(nameZeile(), QStringLiteral("Anna Beispiel"));
        QTest::mouseClick(profilDialog->findChild<IconKnopf*>(QStringLiteral("profil-name-zeile-aendern")),
                          Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<PersonalDataDialog*>(m_nav->current()));
        m_dialog = qobject_cast<PersonalDataDialog*>(m_nav->current());
        QVERIFY(geladen());
        m_dialog->feld(vorname)->setText(QStringLiteral("Berta"));
        m_server->antworte(QStringLiteral("POST"), kProfilPersonaldatadialog,
                           profil(QStringLiteral("Berta"), QStringLiteral("Beispiel")));
        speichern();
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog, test::echteGrenzeMs);
        QTRY_COMPARE_WITH_TIMEOUT(nameZeile(), QStringLiteral("Berta Beispiel"), test::echteGrenzeMs);
        QTRY_COMPARE_WITH_TIMEOUT(dashboard->name(), QStringLiteral("Berta Beispiel"), test::echteGrenzeMs);
        Navigator::schliessen(profilDialog);
        QTRY_VERIFY(!profilDialog);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (QLabel* l : dashboard->findChildren<QLabel*>())
                    if (l->isVisible() && l->text().contains(QStringLiteral("Berta")))
                        return true;
                return false;
            }(),
            test::echteGrenzeMs);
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
        oeffnen();
        QVERIFY(geladen());
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("persoenlich-%1.png").arg(dunkel ? "dark" : "light")));
    }

    // The dialog's header and form reach its edges; its corners stay round.
    void eckenRund_data() { bilder_data(); }
    void eckenRund()
    {
        QFETCH(bool, dunkel);
        test::themaSetzen(dunkel);
        oeffnen();
        QVERIFY(geladen());
        QCoreApplication::processEvents();
        const QString eckig = test::eckigeEcke(m_nav.get(), m_dialog);
        test::themaSetzen(false);
        QVERIFY2(eckig.isEmpty(), qPrintable(eckig));
    }
};

QTEST_MAIN(TestPersonalDataDialog)
#include "test_personaldatadialog.moc"
