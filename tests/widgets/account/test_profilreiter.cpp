#include "Abwarten.h"
#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"
#include "Lesbarkeit.h"
#include "FakeFileViewer.h"
#include "FakeUhr.h"
#include "TestServer.h"
#include "TestVertrauen.h"

#include "l10n/AppLocalizations.h"
#include "models/account/Dokumente.h"
#include "services/Dienste.h"
#include "services/ThemeService.h"
#include "services/update/UpdateService.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Animation.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/ListenEintrag.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/Schalter.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/TextFeld.h"
#include "widgets/Abzeichen.h"
#include "widgets/FileViewer.h"
#include "widgets/account/DokumenteTab.h"
#include "widgets/account/MitgliedProfileDialog.h"
#include "widgets/account/VerifizierungTab.h"
#include "widgets/account/VerwarnungenTab.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

using namespace norvana;
using test::TestServer;

namespace {

const QString kProfilProfilreiter = QStringLiteral("/api/auth/get_profile.php");
const QString kEmail = QStringLiteral("/api/auth/change_email.php");
const QString kBenachrichtigung = QStringLiteral("/api/member/benachrichtigung.php");
const QString kWarnungen = QStringLiteral("/api/auth/my_verwarnungen.php");
const QString kDokumente = QStringLiteral("/api/auth/my_dokumente.php");
const QString kDokumentLaden = QStringLiteral("/api/auth/my_dokumente_download.php");

QByteArray jProfilreiter(const Json& wert)
{
    return json::schreiben(wert);
}

Json kontoAntwort()
{
    return {{"success", true},
            {"data",
             {{"created_at", "2024-12-01T09:05:00Z"},
              {"last_login", "2025-03-05 07:04:00"},
              {"deactivated_at", "null"},
              {"deactivation_reason", nullptr},
              {"role", "kassenprufer"},
              {"name", "Anna Beispiel"},
              {"email", "anna@example.org"}}}};
}

Json benachrichtigung(const Json& mehr = Json::object())
{
    Json b{{"success", true}, {"sms_termine", "ja"}, {"sms_medikamente", "nein"}, {"sms_wetter", "nein"}};
    for (const auto& [k, v] : mehr.items())
        b[k] = v;
    return b;
}

QByteArray pdfBase64()
{
    return QByteArray("%PDF-1.4 demo").toBase64();
}

Json dokumente()
{
    return {{"success", true},
            {"data",
             {{"dokumente", Json::array({{{"id", 7},
                                          {"dokument_name", "Satzung"},
                                          {"original_filename", "satzung.pdf"},
                                          {"filesize", 2048},
                                          {"created_at", "2025-03-01"},
                                          {"uploaded_by_name", "Vorstand"}},
                                         {{"id", 8}, {"original_filename", "werkzeug.exe"}, {"filesize", "1048576"}}})},
              {"stats", {{"total", 2}}}}}};
}

} // namespace

class TestProfilReiter : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<Navigator> m_nav;
    std::unique_ptr<QTemporaryDir> m_heim;
    std::shared_ptr<test::FakeFileViewer> m_viewer;
    QPointer<MitgliedProfileDialog> m_dialog;
    QString m_geaendert;

    void oeffnen(MitgliedProfileDialog::Felder f = {}, QSize fenster = QSize(1200, 900))
    {
        if (f.mitgliedernummer.isEmpty())
            f.mitgliedernummer = QStringLiteral("M10001");
        if (f.name.isEmpty())
            f.name = QStringLiteral("Anna Beispiel");
        f.email = QStringLiteral("anna@example.org");
        f.onEmailChanged = [this](const QString& neu) { m_geaendert = neu; };
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(fenster);
        auto* start = new QWidget;
        m_nav->setRoot(start);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        m_dialog = MitgliedProfileDialog::zeigen(start, std::move(f));
        QVERIFY(m_dialog);
    }

    bool kontoGeladen()
    {
        return QTest::qWaitFor([this] { return m_dialog && !m_dialog->isLoadingAccount(); }, test::echteGrenzeMs);
    }

    template <typename T = QWidget>
    T* finde(const QString& name) const
    {
        // Views rebuilt from their state leave the old widgets to a later deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_nav->findChild<T*>(name);
    }

    QString wert(const QString& key) const
    {
        auto* l = finde<QLabel>(key + QStringLiteral("-wert"));
        return l ? l->text() : QStringLiteral("<none>");
    }

    QString snackText() const { return m_nav->snackBars()->aktuellerText(); }

    void reiter(int i)
    {
        m_dialog->reiter()->setCurrentIndex(i);
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        m_heim = std::make_unique<QTemporaryDir>();
        qputenv("HOME", m_heim->path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_heim->path() + QStringLiteral("/.config")).toUtf8());
        QDir(m_heim->path()).mkpath(QStringLiteral("Downloads"));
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
        m_viewer = std::make_shared<test::FakeFileViewer>();
        Dienste::setze<FileViewer>(m_viewer);
        m_geaendert.clear();
        m_server->leeren();
        m_server->antworte(QStringLiteral("POST"), kProfilProfilreiter,
                           TestServer::Antwort::json(jProfilreiter(kontoAntwort())));
        m_server->antworte(QStringLiteral("POST"), kBenachrichtigung,
                           TestServer::Antwort::json(jProfilreiter(benachrichtigung())));
        m_server->antworte(QStringLiteral("GET"), kWarnungen,
                           TestServer::Antwort::json(
                               jProfilreiter({{"success", true},
                                              {"warnings", Json::array({{{"typ", "letzte_abmahnung"},
                                                                         {"datum", "2024-02-29"},
                                                                         {"grund", "Beleidigung"},
                                                                         {"beschreibung", ""},
                                                                         {"created_by_name", "Vorstand"}},
                                                                        {{"typ", "verweis"}, {"grund", "Sonstiges"}}})},
                                              {"stats", {{"total", 2}, {"ermahnung", 0}, {"letzte_abmahnung", 1}}}})));
        m_server->antworte(QStringLiteral("GET"), kDokumente, TestServer::Antwort::json(jProfilreiter(dokumente())));
        QDir(m_heim->path() + QStringLiteral("/Downloads")).removeRecursively();
        QDir(m_heim->path()).mkpath(QStringLiteral("Downloads"));
    }

    void cleanup()
    {
        test::themaSetzen(false);
        m_nav.reset();
    }

    // ---- the frame ---------------------------------------------------------

    void startReiter()
    {
        MitgliedProfileDialog::Felder f;
        f.startReiter = 0;
        f.codeAusLink = KontaktCodeAusLink{QStringLiteral("email"), QStringLiteral("123456")};
        QCOMPARE(MitgliedProfileDialog::_startReiter(f), 2);
        oeffnen(f);
        QCOMPARE(m_dialog->reiter()->currentIndex(), 2);
        auto* tab = qobject_cast<VerifizierungTab*>(m_dialog->reiterAnsicht(2));
        QVERIFY(tab);
        QCOMPARE(tab->codeAusLink()->code, QStringLiteral("123456"));
        f.codeAusLink.reset();
        f.startReiter = 4;
        QCOMPARE(MitgliedProfileDialog::_startReiter(f), 4);
    }

    void groesse()
    {
        QVERIFY(MitgliedProfileDialog::_vollbild(QSize(599, 800)));
        QVERIFY(!MitgliedProfileDialog::_vollbild(QSize(600, 800)));
        QCOMPARE(MitgliedProfileDialog::_groesse(QSize(599, 800)), QSize(599, 800));
        QCOMPARE(MitgliedProfileDialog::_groesse(QSize(600, 800)), QSize(520, 752));
        QCOMPARE(MitgliedProfileDialog::_groesse(QSize(2000, 1400)), QSize(1100, 820));
        QVERIFY(!MitgliedProfileDialog::_reiterMitNamen(699));
        QVERIFY(MitgliedProfileDialog::_reiterMitNamen(700));
        oeffnen({}, QSize(599, 800));
        QCOMPARE(m_nav->routen().last().art, Route::Art::vollbildDialog);
        oeffnen({}, QSize(600, 800));
        QCOMPARE(m_nav->routen().last().art, Route::Art::dialog);
    }

    void reiterNamen_data()
    {
        QTest::addColumn<int>("fenster");
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<bool>("namen");
        QTest::newRow("narrow") << 760 << "de" << false; // dialog 680
        QTest::newRow("wide") << 1200 << "en" << true;
        // The German labels need more than the widest dialog: shown all the same, the bar scrolls.
        QTest::newRow("wide, long labels") << 1200 << "de" << true;
    }

    void reiterNamen()
    {
        QFETCH(int, fenster);
        QFETCH(QString, sprache);
        QFETCH(bool, namen);
        AppLocalizations::setCurrentLocale(sprache);
        oeffnen({}, QSize(fenster, 900));
        QTest::qWait(50);
        QTabBar* bar = m_dialog->reiter();
        QCOMPARE(bar->count(), 8);
        QCOMPARE(bar->tabText(3).isEmpty(), !namen);
        QCOMPARE(bar->tabToolTip(3), AppLocalizations::get().tabWarnings());
        QVERIFY(test::allesBenannt(m_nav.get()));
        if (!namen)
            QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("profil-schmal.png")));
        else
            QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("profil-breit-namen-%1.png").arg(sprache)));
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void reiterInSicht_data()
    {
        QTest::addColumn<int>("fenster");
        QTest::addColumn<QString>("sprache");
        for (const int breite : {800, 1000, 1300})
            for (const char* sprache : {"de", "ru"})
                QTest::newRow(QStringLiteral("%1 %2").arg(breite).arg(QLatin1String(sprache)).toUtf8().constData())
                    << breite << QString::fromLatin1(sprache);
    }

    // Where the tabs do not all fit, the bar's scroll buttons show their chevrons (they
    // differ from the bar's background), and every tab comes fully into view by clicking
    // them and by the arrow keys.
    void reiterInSicht()
    {
        QFETCH(int, fenster);
        QFETCH(QString, sprache);
        AppLocalizations::setCurrentLocale(sprache);
        const auto sprachEnde = qScopeGuard([] { AppLocalizations::setCurrentLocale(QStringLiteral("de")); });
        oeffnen({}, QSize(fenster, 900));
        QVERIFY(kontoGeladen());
        QCoreApplication::processEvents();
        QTabBar* bar = m_dialog->reiter();
        auto* links = bar->findChild<QToolButton*>(QStringLiteral("ScrollLeftButton"));
        auto* rechts = bar->findChild<QToolButton*>(QStringLiteral("ScrollRightButton"));
        QVERIFY(links && rechts);
        int ganz = 0;
        for (int i = 0; i < bar->count(); ++i)
            ganz += bar->tabRect(i).width();
        const bool rollt = ganz > bar->width();
        QCOMPARE(rechts->isVisible(), rollt);
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("profil-reiter-%1-%2.png").arg(fenster).arg(sprache)));

        // The visible part of the bar: up to the scroll buttons.
        const auto ganzSichtbar = [&](int i) {
            const QRect r = bar->tabRect(i);
            const int ende =
                rechts->isVisible() ? std::min(links->geometry().left(), rechts->geometry().left()) : bar->width();
            return r.left() >= 0 && r.right() < ende;
        };
        if (rollt) {
            // Each button shows a chevron on the bar's background (enabled or not).
            const QImage bild = m_nav->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QPoint neben = bar->mapTo(m_nav.get(), QPoint(-4, bar->height() / 2));
            const QColor grund = bild.pixelColor(neben);
            for (QToolButton* b : {links, rechts}) {
                const QRect ort(b->mapTo(m_nav.get(), QPoint(0, 0)), b->size());
                int anders = 0;
                for (int y = ort.top(); y <= ort.bottom(); ++y)
                    for (int x = ort.left(); x <= ort.right(); ++x) {
                        const QColor c = bild.pixelColor(x, y);
                        anders += std::abs(c.red() - grund.red()) + std::abs(c.green() - grund.green())
                                      + std::abs(c.blue() - grund.blue())
                                  > 60;
                    }
                QVERIFY2(anders >= 20, qPrintable(QStringLiteral("%1: %2 pixels").arg(b->objectName()).arg(anders)));
            }
        }
        // By the mouse: the right button until each tab is in view.
        for (int i = 0; i < bar->count(); ++i) {
            for (int klick = 0; klick < bar->count() && !ganzSichtbar(i) && rechts->isVisible(); ++klick) {
                QVERIFY(rechts->isEnabled());
                QTest::mouseClick(rechts, Qt::LeftButton);
            }
            QVERIFY2(ganzSichtbar(i), qPrintable(QStringLiteral("tab %1 by the mouse").arg(i)));
        }
        // Back to the start by the left button.
        for (int klick = 0; klick < bar->count() && !ganzSichtbar(0); ++klick)
            QTest::mouseClick(links, Qt::LeftButton);
        QVERIFY(ganzSichtbar(0));
        // By the keys: the arrows go from tab to tab, each comes into view.
        bar->setCurrentIndex(0);
        bar->setFocus(Qt::TabFocusReason);
        for (int i = 1; i < bar->count(); ++i) {
            QTest::keyClick(bar, Qt::Key_Right);
            QCOMPARE(bar->currentIndex(), i);
            QVERIFY2(ganzSichtbar(i), qPrintable(QStringLiteral("tab %1 by the keys").arg(i)));
        }
        for (int i = bar->count() - 2; i >= 0; --i) {
            QTest::keyClick(bar, Qt::Key_Left);
            QVERIFY2(ganzSichtbar(i), qPrintable(QStringLiteral("tab %1 by the keys, back").arg(i)));
        }
    }

    void kopf_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("avatar");
        QTest::addColumn<QString>("pille");
        const AppLocalizations& l = AppLocalizations::get();
        QTest::newRow("empty name") << ""
                                    << "active"
                                    << "M" << l.verified();
        QTest::newRow("lower case") << "zoë Weber"
                                    << ""
                                    << "Z" << l.unknownValue();
        QTest::newRow("new") << "Anna"
                             << "neu"
                             << "A" << l.newBadge();
        QTest::newRow("not verified") << "Anna"
                                      << "nicht_verifiziert"
                                      << "A" << l.statusNichtVerifiziert();
        QTest::newRow("being verified") << "Anna"
                                        << "verifizierung"
                                        << "A" << l.statusVerifizierung();
        QTest::newRow("parents") << "Anna"
                                 << "waiting_for_parent_consent"
                                 << "A" << l.statusElternZustimmung();
    }

    void kopf()
    {
        QFETCH(QString, name);
        QFETCH(QString, status);
        QFETCH(QString, avatar);
        QFETCH(QString, pille);
        MitgliedProfileDialog::Felder f;
        f.name = name.isEmpty() ? QStringLiteral(" ") : name;
        f.status = status;
        oeffnen(f);
        if (name.isEmpty()) {
            // An empty name: built directly, the helper fills in a default otherwise.
            MitgliedProfileDialog d(MitgliedProfileDialog::Felder{});
            QCOMPARE(d.findChild<QLabel*>(QStringLiteral("profil-avatar"))->text(), QStringLiteral("M"));
            return;
        }
        QCOMPARE(finde<QLabel>(QStringLiteral("profil-avatar"))->text(), avatar);
        QCOMPARE(finde<Abzeichen>(QStringLiteral("profil-status"))->text(), pille);
    }

    void schliessen()
    {
        oeffnen();
        QTest::mouseClick(finde<IconKnopf>(QStringLiteral("profil-schliessen")), Qt::LeftButton);
        QTRY_VERIFY(!m_dialog);
    }

    // ---- account tab ---------------------------------------------------------

    void konto()
    {
        oeffnen();
        QVERIFY(finde(QStringLiteral("profil-konto-laedt")));
        QVERIFY(kontoGeladen());
        const AppLocalizations& l = AppLocalizations::get();
        QCOMPARE(wert(QStringLiteral("profil-nummer-zeile")), QStringLiteral("M10001"));
        QCOMPARE(wert(QStringLiteral("profil-email")), QStringLiteral("anna@example.org"));
        QCOMPARE(finde<Abzeichen>(QStringLiteral("profil-rolle"))->text(), l.roleKassenpruefer());
        QCOMPARE(wert(QStringLiteral("profil-registriert")), QStringLiteral("01.12.2024, 09:05"));
        QCOMPARE(wert(QStringLiteral("profil-letzte-anmeldung")), QStringLiteral("05.03.2025, 07:04"));
        QCOMPARE(wert(QStringLiteral("profil-anmeldung")), QStringLiteral("Ohne Passwort (Vorstand-Genehmigung)"));
        QVERIFY(!finde(QStringLiteral("profil-deaktiviert")));
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("profil-konto.png")));
    }

    void datumZeit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gezeigt");
        QTest::newRow("UTC") << "2024-12-01T09:05:00Z"
                             << "01.12.2024, 09:05";
        QTest::newRow("local") << "2025-03-05 07:04:00"
                               << "05.03.2025, 07:04";
        QTest::newRow("offset") << "2025-03-05T07:04:00+02:00"
                                << "05.03.2025, 05:04";
        QTest::newRow("word") << "gestern"
                              << "gestern";
        QTest::newRow("null") << "null"
                              << "—";
        QTest::newRow("absent") << "<none>"
                                << "—";
    }

    void datumZeit()
    {
        QFETCH(QString, text);
        QFETCH(QString, gezeigt);
        QCOMPARE(MitgliedProfileDialog::_formatDateTime(text == "<none>" ? std::nullopt : std::optional<QString>(text)),
                 gezeigt);
    }

    void deaktiviert()
    {
        Json k = kontoAntwort();
        k["data"]["deactivated_at"] = "2025-01-02 10:00:00";
        k["data"]["deactivation_reason"] = "null";
        m_server->antworte(QStringLiteral("POST"), kProfilProfilreiter, TestServer::Antwort::json(jProfilreiter(k)));
        oeffnen();
        QVERIFY(kontoGeladen());
        QVERIFY(finde(QStringLiteral("profil-deaktiviert")));
        QVERIFY(!finde(QStringLiteral("profil-deaktiviert-grund")));
        QCOMPARE(wert(QStringLiteral("profil-deaktiviert-am")), QStringLiteral("02.01.2025, 10:00"));
    }

    void emailOhneAt()
    {
        oeffnen();
        QVERIFY(kontoGeladen());
        QTest::mouseClick(finde<IconKnopf>(QStringLiteral("profil-email-aendern")), Qt::LeftButton);
        QTRY_VERIFY(finde(QStringLiteral("email-dialog")));
        QCOMPARE(finde<TextFeld>(QStringLiteral("email-neu"))->text(), QStringLiteral("anna@example.org"));
        finde<TextFeld>(QStringLiteral("email-neu"))->setText(QStringLiteral("anna.example.org"));
        QTest::keyClicks(finde<QLineEdit>(QStringLiteral("email-passwort")), QStringLiteral("geheim"));
        QTest::mouseClick(finde<Knopf>(QStringLiteral("email-speichern")), Qt::LeftButton);
        QTRY_COMPARE(snackText(), AppLocalizations::get().validEmailRequired());
        QCOMPARE(m_server->anfragenAn(kEmail).size(), 0);
        QVERIFY(m_dialog->passwortFeld().isEmpty());
    }

    void emailAendern_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<bool>("gut");
        const AppLocalizations& l = AppLocalizations::get();
        QTest::newRow("changed") << jProfilreiter({{"success", true}}) << l.emailChangedSuccessfully() << true;
        QTest::newRow("refused") << jProfilreiter({{"success", false}, {"message", "Passwort falsch."}})
                                 << QStringLiteral("Passwort falsch.") << false;
        QTest::newRow("refused without message")
            << jProfilreiter({{"success", false}}) << l.errorChangingEmail() << false;
    }

    void emailAendern()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, meldung);
        QFETCH(bool, gut);
        m_server->antworte(QStringLiteral("POST"), kEmail, TestServer::Antwort::json(antwort));
        oeffnen();
        QVERIFY(kontoGeladen());
        QTest::mouseClick(finde<IconKnopf>(QStringLiteral("profil-email-aendern")), Qt::LeftButton);
        QTRY_VERIFY(finde(QStringLiteral("email-dialog")));
        finde<TextFeld>(QStringLiteral("email-neu"))->setText(QStringLiteral(" neu@example.org "));
        QTest::keyClicks(finde<QLineEdit>(QStringLiteral("email-passwort")), QStringLiteral("geheim"));
        // The eye shows and hides the password.
        QLineEdit* pw = finde<QLineEdit>(QStringLiteral("email-passwort"));
        QCOMPARE(pw->echoMode(), QLineEdit::Password);
        QTest::mouseClick(finde<IconKnopf>(QStringLiteral("email-passwort-zeigen")), Qt::LeftButton);
        QCOMPARE(pw->echoMode(), QLineEdit::Normal);
        if (gut)
            QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("profil-email.png")));
        QTest::mouseClick(finde<Knopf>(QStringLiteral("email-speichern")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(snackText(), meldung, test::echteGrenzeMs);
        QCOMPARE(m_server->anfragenAn(kEmail).first().body,
                 jProfilreiter(
                     {{"mitgliedernummer", "M10001"}, {"password", "geheim"}, {"new_email", " neu@example.org "}}));
        QVERIFY(m_dialog->passwortFeld().isEmpty());
        QCOMPARE(m_geaendert, gut ? QStringLiteral(" neu@example.org ") : QString());
        QCOMPARE(wert(QStringLiteral("profil-email")),
                 gut ? QStringLiteral(" neu@example.org ") : QStringLiteral("anna@example.org"));
        // Opening again: the shown address and an empty password.
        m_uhr->vorspulen(4000);
        QTest::mouseClick(finde<IconKnopf>(QStringLiteral("profil-email-aendern")), Qt::LeftButton);
        QTRY_VERIFY(finde(QStringLiteral("email-dialog")));
        QCOMPARE(finde<TextFeld>(QStringLiteral("email-passwort"))->text(), QString());
        QTest::mouseClick(finde<Knopf>(QStringLiteral("email-abbrechen")), Qt::LeftButton);
        QTRY_VERIFY(!finde(QStringLiteral("email-dialog")));
        QCOMPARE(m_server->anfragenAn(kEmail).size(), 1);
    }

    void theme()
    {
        Dienste::setze<ThemeService>(ThemeService::standard());
        oeffnen();
        QVERIFY(kontoGeladen());
        QTest::mouseClick(finde<IconKnopf>(QStringLiteral("profil-theme-aendern")), Qt::LeftButton);
        QTRY_VERIFY(finde(QStringLiteral("theme-auswahl")));
        auto* zeitplan = finde<ListenEintrag>(QStringLiteral("theme-zeitplan"));
        QVERIFY(zeitplan);
        QTest::mouseClick(zeitplan, Qt::LeftButton);
        QCOMPARE(Dienste::hole<ThemeService>().mode(), AppThemeMode::schedule);
        // Still open, and the tab already names the new mode.
        QVERIFY(finde(QStringLiteral("theme-auswahl")));
        QCOMPARE(wert(QStringLiteral("profil-theme")), AppLocalizations::get().themeSchedule());
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("profil-theme.png")));
        QTest::mouseClick(finde<ListenEintrag>(QStringLiteral("theme-hell")), Qt::LeftButton);
        QCOMPARE(Dienste::hole<ThemeService>().mode(), AppThemeMode::light);
        QTest::mouseClick(finde<Knopf>(QStringLiteral("theme-schliessen")), Qt::LeftButton);
        QTRY_VERIFY(!finde(QStringLiteral("theme-auswahl")));
        QCOMPARE(wert(QStringLiteral("profil-theme")), AppLocalizations::get().themeLight());
    }

    void persoenlicheDaten()
    {
        int gerufen = 0;
        MitgliedProfileDialog::Felder f;
        f.persoenlicheDaten = [&gerufen] { ++gerufen; };
        oeffnen(f);
        QVERIFY(kontoGeladen());
        QTest::mouseClick(finde<IconKnopf>(QStringLiteral("profil-name-zeile-aendern")), Qt::LeftButton);
        QCOMPARE(gerufen, 1);
    }

    // ---- settings -------------------------------------------------------------

    void smsSchalter_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("medication on") << "profil-sms-medikamente"
                                       << jProfilreiter({{"action", "save"}, {"sms_medikamente", "ja"}});
        QTest::newRow("appointments off")
            << "profil-sms-termine" << jProfilreiter({{"action", "save"}, {"sms_termine", "nein"}});
        QTest::newRow("weather on") << "profil-sms-wetter" << jProfilreiter({{"action", "save"}, {"sms_wetter", "ja"}});
    }

    void smsSchalter()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, body);
        TestServer::Antwort laden = TestServer::Antwort::json(jProfilreiter(benachrichtigung()));
        TestServer::Antwort gespeichert = TestServer::Antwort::json(jProfilreiter({{"success", true}}));
        gespeichert.verzoegerungMs = 200;
        m_server->antworteFolge(QStringLiteral("POST"), kBenachrichtigung, {laden, gespeichert});
        oeffnen();
        QTRY_VERIFY_WITH_TIMEOUT(m_dialog->benachrichtigungGeladen(), test::echteGrenzeMs);
        auto* sw = finde<Schalter>(key);
        QVERIFY(sw);
        const bool vorher = sw->isChecked();
        QTest::mouseClick(sw, Qt::LeftButton);
        QTRY_VERIFY(m_dialog->speichert());
        // Locked while saving: another switch does nothing.
        auto* anderer =
            finde<Schalter>(key == QLatin1String("profil-sms-termine") ? QStringLiteral("profil-sms-medikamente")
                                                                       : QStringLiteral("profil-sms-termine"));
        QVERIFY(!anderer->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->speichert(), test::echteGrenzeMs);
        const auto anfragen = m_server->anfragenAn(kBenachrichtigung);
        QCOMPARE(anfragen.size(), 2);
        QCOMPARE(anfragen.first().body, jProfilreiter({{"action", "get"}}));
        QCOMPARE(anfragen.last().body, body);
        QCOMPARE(finde<Schalter>(key)->isChecked(), !vorher);
    }

    void smsWerte_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("termine");
        QTest::newRow("ja") << jProfilreiter(benachrichtigung()) << true;
        QTest::newRow("JA") << jProfilreiter(benachrichtigung({{"sms_termine", "JA"}})) << false;
        QTest::newRow("true") << jProfilreiter(benachrichtigung({{"sms_termine", true}})) << false;
    }

    void smsWerte()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(bool, termine);
        m_server->antworte(QStringLiteral("POST"), kBenachrichtigung, TestServer::Antwort::json(antwort));
        oeffnen();
        QTRY_VERIFY_WITH_TIMEOUT(m_dialog->benachrichtigungGeladen(), test::echteGrenzeMs);
        QCOMPARE(finde<Schalter>(QStringLiteral("profil-sms-termine"))->isChecked(), termine);
    }

    void smsNichtGeladen()
    {
        m_server->antworte(QStringLiteral("POST"), kBenachrichtigung,
                           TestServer::Antwort::json(jProfilreiter({{"success", false}})));
        oeffnen();
        QVERIFY(kontoGeladen());
        QTest::qWait(200);
        QVERIFY(!finde(QStringLiteral("profil-sms-termine")));
    }

    void wetterZusammenfassung()
    {
        const AppLocalizations& l = AppLocalizations::get();
        WetterHinweise h;
        h.status = QStringLiteral("ja");
        h.sturm = h.amtlich = h.chat = h.mail = true;
        QCOMPARE(MitgliedProfileDialog::_wetterZusammenfassung(l, h), l.wetterArtSturm() + ", " + l.wetterArtAmtlich()
                                                                          + " — " + l.wetterWegChat() + ", "
                                                                          + l.wetterWegMail());
        QCOMPARE(MitgliedProfileDialog::_wetterZusammenfassung(l, WetterHinweise{QStringLiteral("ja")}),
                 QStringLiteral(" — "));
        QCOMPARE(MitgliedProfileDialog::_wetterZusammenfassung(l, WetterHinweise{QStringLiteral("offen")}),
                 l.wetterHinweiseOffen());
        QCOMPARE(MitgliedProfileDialog::_wetterZusammenfassung(l, WetterHinweise{QStringLiteral("nein")}),
                 l.wetterHinweiseAus());
    }

    void wetterEintrag()
    {
        m_server->antworte(QStringLiteral("POST"), kBenachrichtigung,
                           TestServer::Antwort::json(jProfilreiter(benachrichtigung(
                               {{"wetter_hinweise", {{"status", "ja"}, {"sturm", true}, {"chat", true}}}}))));
        oeffnen();
        QTRY_VERIFY_WITH_TIMEOUT(m_dialog->benachrichtigungGeladen(), test::echteGrenzeMs);
        QVERIFY(!finde(QStringLiteral("profil-sms-wetter")));
        auto* eintrag = finde<ListenEintrag>(QStringLiteral("profil-wetter-hinweise"));
        QVERIFY(eintrag);
        const AppLocalizations& l = AppLocalizations::get();
        QCOMPARE(eintrag->untertitelLabel()->text(), l.wetterArtSturm() + " — " + l.wetterWegChat());
        QTest::mouseClick(eintrag, Qt::LeftButton);
        QTRY_VERIFY(m_nav->current() != m_dialog.data());
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("profil-wetter.png")));
        // Closing the weather dialog reloads the settings.
        const int vorher = m_server->anfragenAn(kBenachrichtigung).size();
        QVERIFY(Navigator::schliessen(m_nav->current(), false));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->anfragenAn(kBenachrichtigung).size(), vorher + 1, test::echteGrenzeMs);
    }

    // Unattended installation is a Windows matter: not here.
    void updateSchalter()
    {
        oeffnen();
        QVERIFY(kontoGeladen());
        QTest::qWait(50);
        QVERIFY(!finde(QStringLiteral("profil-auto-update")));
        QVERIFY(UpdateService::isAutoUpdateEnabled());
    }

    // ---- warnings ---------------------------------------------------------------

    void verwarnungen()
    {
        oeffnen();
        reiter(3);
        auto* tab = qobject_cast<VerwarnungenTab*>(m_dialog->reiterAnsicht(3));
        QVERIFY(tab);
        QTRY_VERIFY_WITH_TIMEOUT(!tab->isLoading(), test::echteGrenzeMs);
        const AppLocalizations& l = AppLocalizations::get();
        QCOMPARE(finde<Abzeichen>(QStringLiteral("verwarnungen-gesamt"))->text(), l.warningsTotal(2));
        QVERIFY(!finde(QStringLiteral("verwarnungen-ermahnung")));
        QVERIFY(!finde(QStringLiteral("verwarnungen-abmahnung")));
        QCOMPARE(finde<Abzeichen>(QStringLiteral("verwarnungen-letzte"))->text(), l.warningsLetzte(1));
        const auto arten = (QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete), m_nav)
                               ->findChildren<Abzeichen*>(QStringLiteral("verwarnung-art"));
        QCOMPARE(arten.size(), 2);
        QCOMPARE(arten[0]->text(), l.warningType_letzte());
        QCOMPARE(arten[1]->text(), QStringLiteral("verweis"));
        QCOMPARE(finde<QLabel>(QStringLiteral("verwarnung-datum"))->text(), QStringLiteral("29.02.2024"));
        QVERIFY(!finde(QStringLiteral("verwarnung-beschreibung")));
        QCOMPARE((QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete), m_nav)
                     ->findChildren<QLabel*>(QStringLiteral("verwarnung-von"))
                     .size(),
                 1);
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("profil-verwarnungen.png")));
        // Shown anew: loaded anew.
        reiter(4);
        reiter(3);
        QTRY_COMPARE_WITH_TIMEOUT(m_server->anfragenAn(kWarnungen).size(), 2, test::echteGrenzeMs);
    }

    // On a narrow window the count chips wrap instead of running off the tab.
    void verwarnungsZahlenUmbrechen()
    {
        m_server->antworte(
            QStringLiteral("GET"), kWarnungen,
            TestServer::Antwort::json(jProfilreiter(
                {{"success", true},
                 {"warnings", Json::array()},
                 {"stats", {{"total", 12}, {"ermahnung", 4}, {"abmahnung", 5}, {"letzte_abmahnung", 3}}}})));
        oeffnen({}, QSize(360, 800));
        reiter(3);
        auto* tab = qobject_cast<VerwarnungenTab*>(m_dialog->reiterAnsicht(3));
        QVERIFY(tab);
        QTRY_VERIFY_WITH_TIMEOUT(!tab->isLoading(), test::echteGrenzeMs);
        QCoreApplication::processEvents();
        QWidget* reihe = finde(QStringLiteral("verwarnungen-zahlen"));
        QVERIFY(reihe);
        const QRect sichtbar(reihe->mapTo(tab, QPoint(0, 0)), reihe->size());
        QVERIFY2(tab->rect().contains(sichtbar), "the row stays inside the tab");
        for (const char* key :
             {"verwarnungen-gesamt", "verwarnungen-ermahnung", "verwarnungen-abmahnung", "verwarnungen-letzte"}) {
            auto* chip = finde<Abzeichen>(QString::fromLatin1(key));
            QVERIFY2(chip && chip->isVisible(), key);
            QVERIFY2(reihe->rect().contains(chip->geometry()), key);
        }
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("profil-verwarnungen-schmal.png")));
    }

    void verwarnungenFehler()
    {
        m_server->antworteFolge(QStringLiteral("GET"), kWarnungen,
                                {TestServer::Antwort::json(jProfilreiter({{"success", false}})),
                                 TestServer::Antwort::json(jProfilreiter({{"success", true}}))});
        oeffnen();
        reiter(3);
        QTRY_VERIFY_WITH_TIMEOUT(finde(QStringLiteral("verwarnungen-retry")), test::echteGrenzeMs);
        QCOMPARE(finde<QLabel>(QStringLiteral("verwarnungen-fehler"))->text(), AppLocalizations::get().errorLoading());
        QTest::mouseClick(finde<Knopf>(QStringLiteral("verwarnungen-retry")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(finde(QStringLiteral("verwarnungen-leer")), test::echteGrenzeMs);
        QCOMPARE(finde<Abzeichen>(QStringLiteral("verwarnungen-gesamt"))->text(),
                 AppLocalizations::get().warningsTotal(0));
        QVERIFY(!finde(QStringLiteral("verwarnungen-fehler")));
    }

    // ---- documents ----------------------------------------------------------------

    void groessen_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << QByteArray("0") << "0 B";
        QTest::newRow("1023") << QByteArray("1023") << "1023 B";
        QTest::newRow("1024") << QByteArray("1024") << "1.0 KB";
        QTest::newRow("1048575") << QByteArray("1048575") << "1024.0 KB";
        QTest::newRow("1048576") << QByteArray("1048576") << "1.0 MB";
        QTest::newRow("text 2048") << QByteArray("\"2048\"") << "2.0 KB";
        QTest::newRow("2048.5") << QByteArray("2048.5") << "0 B";
        QTest::newRow("abc") << QByteArray("\"abc\"") << "0 B";
        QTest::newRow("null") << QByteArray("null") << "0 B";
    }

    void groessen()
    {
        QFETCH(QByteArray, wert);
        QFETCH(QString, text);
        const Json o = *json::parsen("{\"filesize\":" + wert + "}");
        QCOMPARE(DokumenteTab::_formatFilesize(Dokumente::groesse(o, "filesize")), text);
    }

    void endungen()
    {
        QCOMPARE(DokumenteTab::_getExtension(QStringLiteral("Bericht.PDF")), QStringLiteral("pdf"));
        QCOMPARE(DokumenteTab::_getExtension(QStringLiteral("archiv.tar.gz")), QStringLiteral("gz"));
        QCOMPARE(DokumenteTab::_getExtension(QStringLiteral("README")), QString());
        QCOMPARE(DokumenteTab::_getExtension(QStringLiteral("name.")), QString());
        QCOMPARE(DokumenteTab::_sichererName(QStringLiteral("../../bericht.pdf")), QStringLiteral("bericht.pdf"));
        QCOMPARE(DokumenteTab::_sichererName(QStringLiteral("a\\b.pdf")), QStringLiteral("b.pdf"));
        QVERIFY(DokumenteTab::_oeffenbar(QStringLiteral("pdf")));
        QVERIFY(DokumenteTab::_oeffenbar(QStringLiteral("docx")));
        QVERIFY(!DokumenteTab::_oeffenbar(QStringLiteral("exe")));
        QVERIFY(!DokumenteTab::_oeffenbar(QStringLiteral("gif")));
    }

    void herunterladen()
    {
        const QString ordner = m_heim->path() + QStringLiteral("/Downloads/");
        QFile alt(ordner + QStringLiteral("bericht.pdf"));
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
        alt.close();
        TestServer::Antwort a = TestServer::Antwort::json(jProfilreiter(
            {{"success", true}, {"data", {{"filename", "../../bericht.pdf"}, {"data", pdfBase64().toStdString()}}}}));
        a.verzoegerungMs = 300;
        m_server->antworte(QStringLiteral("POST"), kDokumentLaden, a);
        oeffnen();
        reiter(4);
        auto* tab = qobject_cast<DokumenteTab*>(m_dialog->reiterAnsicht(4));
        QVERIFY(tab);
        QTRY_VERIFY_WITH_TIMEOUT(!tab->isLoading(), test::echteGrenzeMs);
        QCOMPARE(finde<QLabel>(QStringLiteral("dokumente-anzahl"))->text(), AppLocalizations::get().documentsCount(2));
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("profil-dokumente.png")));
        auto knoepfe = (QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete), m_nav)
                           ->findChildren<IconKnopf*>(QStringLiteral("dokument-laden"));
        QCOMPARE(knoepfe.size(), 2);
        QTest::mouseClick(knoepfe[0], Qt::LeftButton);
        QTRY_VERIFY(tab->laedtHerunter());
        // A second tap, on the other document, does nothing.
        knoepfe = (QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete), m_nav)
                      ->findChildren<IconKnopf*>(QStringLiteral("dokument-laden"));
        QVERIFY(knoepfe[1]->isEnabled());
        QTest::mouseClick(knoepfe[1], Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!tab->laedtHerunter(), test::echteGrenzeMs);
        const auto anfragen = m_server->anfragenAn(kDokumentLaden);
        QCOMPARE(anfragen.size(), 1);
        QCOMPARE(anfragen.first().body, jProfilreiter({{"id", 7}}));
        // Beside the old one, which stays as it was.
        QFile neu(ordner + QStringLiteral("bericht(1).pdf"));
        QVERIFY(neu.open(QIODevice::ReadOnly));
        QCOMPARE(neu.readAll(), QByteArray("%PDF-1.4 demo"));
        QVERIFY(alt.open(QIODevice::ReadOnly));
        QCOMPARE(alt.readAll(), QByteArray("alt"));
        QCOMPARE(snackText(), AppLocalizations::get().savedFilename(QStringLiteral("bericht(1).pdf")));
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("profil-dokument-gespeichert.png")));
        // The snack bar's action opens the saved file.
        auto* oeffnen = m_nav->findChild<QAbstractButton*>(QStringLiteral("snackbar-aktion"));
        QVERIFY(oeffnen);
        QTest::mouseClick(oeffnen, Qt::LeftButton);
        QTRY_COMPARE(m_viewer->aufrufe().size(), 1);
        QCOMPARE(m_viewer->aufrufe().first().inhalt, QByteArray("%PDF-1.4 demo"));
    }

    void nichtOeffenbar()
    {
        m_server->antworte(
            QStringLiteral("POST"), kDokumentLaden,
            TestServer::Antwort::json(jProfilreiter(
                {{"success", true},
                 {"data", {{"filename", "werkzeug.exe"}, {"data", QByteArray("MZ").toBase64().toStdString()}}}})));
        oeffnen();
        reiter(4);
        auto* tab = qobject_cast<DokumenteTab*>(m_dialog->reiterAnsicht(4));
        QTRY_VERIFY_WITH_TIMEOUT(!tab->isLoading(), test::echteGrenzeMs);
        QTest::mouseClick((QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete), m_nav)
                              ->findChildren<IconKnopf*>(QStringLiteral("dokument-laden"))[1],
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(snackText(), AppLocalizations::get().savedFilename(QStringLiteral("werkzeug.exe")),
                                  test::echteGrenzeMs);
        QVERIFY(!m_nav->findChild<QAbstractButton*>(QStringLiteral("snackbar-aktion")));
        QVERIFY(QFile::exists(m_heim->path() + QStringLiteral("/Downloads/werkzeug.exe")));
    }

    void downloadFehler_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("meldung");
        const AppLocalizations& l = AppLocalizations::get();
        QTest::newRow("refused") << jProfilreiter({{"success", false}}) << l.downloadFailed2();
        QTest::newRow("refused with message")
            << jProfilreiter({{"success", false}, {"message", "Weg."}}) << QStringLiteral("Weg.");
        QTest::newRow("no data") << jProfilreiter({{"success", true}, {"data", {{"filename", "a.pdf"}}}})
                                 << l.noFileDataReceived();
        // A reply of the wrong shape is the tab's own failure line.
        QTest::newRow("Base64 directly") << jProfilreiter({{"success", true}, {"data", "JVBERi0="}})
                                         << l.downloadFailed2();
        QTest::newRow("bad Base64") << jProfilreiter(
            {{"success", true}, {"data", {{"filename", "a.pdf"}, {"data", "%%%"}}}})
                                    << l.downloadFailed2();
    }

    void downloadFehler()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, meldung);
        m_server->antworte(QStringLiteral("POST"), kDokumentLaden, TestServer::Antwort::json(antwort));
        oeffnen();
        reiter(4);
        auto* tab = qobject_cast<DokumenteTab*>(m_dialog->reiterAnsicht(4));
        QTRY_VERIFY_WITH_TIMEOUT(!tab->isLoading(), test::echteGrenzeMs);
        QTest::mouseClick((QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete), m_nav)
                              ->findChildren<IconKnopf*>(QStringLiteral("dokument-laden"))[0],
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(snackText(), meldung, test::echteGrenzeMs);
        QTRY_VERIFY(!tab->laedtHerunter());
        QCOMPARE(QDir(m_heim->path() + QStringLiteral("/Downloads")).entryList(QDir::Files).size(), 0);
    }

    void dokumenteFehler()
    {
        m_server->antworteFolge(
            QStringLiteral("GET"), kDokumente,
            {TestServer::Antwort::json(jProfilreiter({{"success", false}, {"message", "Nicht jetzt."}})),
             TestServer::Antwort::json(jProfilreiter({{"success", true}, {"dokumente", Json::array()}}))});
        oeffnen();
        reiter(4);
        QTRY_VERIFY_WITH_TIMEOUT(finde(QStringLiteral("dokumente-retry")), test::echteGrenzeMs);
        QCOMPARE(finde<QLabel>(QStringLiteral("dokumente-fehler"))->text(), QStringLiteral("Nicht jetzt."));
        QTest::mouseClick(finde<Knopf>(QStringLiteral("dokumente-retry")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(finde(QStringLiteral("dokumente-leer")), test::echteGrenzeMs);
        QCOMPARE(finde<QLabel>(QStringLiteral("dokumente-anzahl"))->text(), AppLocalizations::get().documentsCount(0));
    }

    // Every tab can be shown.
    void alleReiter()
    {
        oeffnen();
        for (int i = 0; i < MitgliedProfileDialog::kReiter; ++i) {
            reiter(i);
            QVERIFY2(m_dialog->reiterAnsicht(i), qPrintable(QString::number(i)));
            QVERIFY(m_dialog->reiterAnsicht(i)->isVisible());
            QVERIFY2(test::allesBenannt(m_nav.get()), qPrintable(QString::number(i)));
        }
    }

    void bilder_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    // Every text of the account, warnings and documents tabs stands out from
    // what it is drawn on, in both themes (the whole scrolled page, not only
    // the part in view).
    void lesbar_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("rolle");
        for (const bool dunkel : {false, true}) {
            const char* thema = dunkel ? "dark" : "light";
            for (const char* rolle :
                 {"kassenprufer", "vorsitzer", "schatzmeister", "kassierer", "mitgliedergrunder", "ehrenmitglied"})
                QTest::addRow("%s, account, %s", thema, rolle) << dunkel << 0 << QString::fromLatin1(rolle);
            QTest::addRow("%s, warnings", thema) << dunkel << 3 << QStringLiteral("kassenprufer");
            QTest::addRow("%s, documents", thema) << dunkel << 4 << QStringLiteral("kassenprufer");
        }
    }
    void lesbar()
    {
        QFETCH(bool, dunkel);
        QFETCH(int, nummer);
        QFETCH(QString, rolle);
        Json konto = kontoAntwort();
        konto["data"]["role"] = json::s(rolle);
        m_server->antworte(QStringLiteral("POST"), kProfilProfilreiter,
                           TestServer::Antwort::json(jProfilreiter(konto)));
        test::themaSetzen(dunkel);
        oeffnen();
        QVERIFY(kontoGeladen());
        QTRY_VERIFY_WITH_TIMEOUT(m_dialog->benachrichtigungGeladen(), test::echteGrenzeMs);
        if (nummer > 0) {
            reiter(nummer);
            QTRY_VERIFY_WITH_TIMEOUT(
                finde(nummer == 3 ? QStringLiteral("verwarnungen-gesamt") : QStringLiteral("dokumente-anzahl")),
                test::echteGrenzeMs);
        }
        QCoreApplication::processEvents();
        QStringList schwach;
        for (QScrollArea* s : m_dialog->findChildren<QScrollArea*>())
            if (s->isVisible() && s->widget())
                schwach << test::unlesbareTexte(s->widget());
        test::themaSetzen(false);
        QVERIFY2(schwach.isEmpty(), qPrintable(schwach.join(QStringLiteral("; "))));
    }

    void bilder()
    {
        QFETCH(bool, dunkel);
        test::themaSetzen(dunkel);
        const QString art = dunkel ? QStringLiteral("dark") : QStringLiteral("light");
        oeffnen();
        QVERIFY(kontoGeladen());
        QTRY_VERIFY_WITH_TIMEOUT(m_dialog->benachrichtigungGeladen(), test::echteGrenzeMs);
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("profil-konto-%1.png").arg(art)));
        reiter(3);
        QTRY_VERIFY_WITH_TIMEOUT(finde(QStringLiteral("verwarnungen-gesamt")), test::echteGrenzeMs);
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("profil-verwarnungen-%1.png").arg(art)));
        reiter(4);
        QTRY_VERIFY_WITH_TIMEOUT(finde(QStringLiteral("dokumente-anzahl")), test::echteGrenzeMs);
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("profil-dokumente-%1.png").arg(art)));
        reiter(1);
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("profil-geraete-%1.png").arg(art)));
    }
};

QTEST_MAIN(TestProfilReiter)
#include "test_profilreiter.moc"
