// The first screens in each fully written language: pictures for people to
// look at, and a check that every visible text is in that language, none the
// German one. One run per language (the table in main).
#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeAdressOeffner.h"
#include "FakeUhr.h"
#include "TestServer.h"
#include "TestVertrauen.h"

#include "l10n/AppLocalizations.h"
#include "l10n/TextQuellen.h"
#include "screens/LoginPage.h"
#include "screens/WelcomeScreen.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/account/Anmeldung.h"
#include "services/wizard/WizardService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/PaketInfo.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "utils/Json.h"
#include "widgets/welcome/ApprovalWaitingDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace norvana;
using test::TestServer;

namespace {

const QString kAnfrage = QStringLiteral("/api/auth/login_request.php");
const QString kPruefen = QStringLiteral("/api/auth/check_approval.php");

// No registration in progress: the welcome panel shows without a banner.
class OhneAntrag final : public WizardService
{
public:
    QCoro::Task<std::optional<WizardStatusProbe>> checkUserStatus() override { co_return std::nullopt; }
    bool isAutoResumeSuppressed() override { return false; }
    QCoro::Task<> clearAutoResumeSuppression() override { co_return; }
};

Json textDatei(const QString& code)
{
    QFile f(QDir(QString::fromUtf8(l10n::textVerzeichnis)).filePath(QStringLiteral("texts/%1.json").arg(code)));
    if (!f.open(QIODevice::ReadOnly))
        return Json::object();
    auto j = json::parsen(f.readAll());
    return j && j->is_object() ? *j : Json::object();
}

// Texts of every visible label, button and field hint below w.
QStringList sichtbareTexte(QWidget* w)
{
    QStringList texte;
    for (auto* l : w->findChildren<QLabel*>())
        if (l->isVisibleTo(w) && !l->text().isEmpty())
            texte << l->text();
    for (auto* b : w->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(w) && !b->text().isEmpty())
            texte << b->text();
    for (auto* e : w->findChildren<QLineEdit*>())
        if (e->isVisibleTo(w) && !e->placeholderText().isEmpty())
            texte << e->placeholderText();
    return texte;
}

} // namespace

// One language under test: its code, a name and a server text in its script,
// and whether its questions end in ";" (so a Latin "?" in its texts is wrong).
struct Sprachprobe {
    QString code;
    QString name;
    QByteArray unbekannt;
    bool griechischeFrage = false;
};

class TestSprachbilder : public QObject
{
    Q_OBJECT
public:
    explicit TestSprachbilder(Sprachprobe probe) : m_probe(std::move(probe)) {}

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<Navigator> m_nav;
    Sprachprobe m_probe;
    QSet<QString> m_deutsch; // German texts whose own text differs
    QSet<QString> m_eigen;

    void oeffnen(QWidget* wurzel)
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(1280, 800);
        m_nav->setRoot(wurzel);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        QCoreApplication::processEvents();
    }

    // Saves the picture; every visible text is in the language, none the German one.
    void pruefenUndSpeichern(const QString& name)
    {
        // The layouts a change started run first: the picture shows the settled page.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        const QStringList texte = sichtbareTexte(m_nav.get());
        QStringList deutsch;
        QStringList lateinischeFrage;
        bool eigen = false;
        for (const QString& t : texte) {
            if (m_deutsch.contains(t))
                deutsch << t;
            if (m_probe.griechischeFrage && m_eigen.contains(t) && t.contains(u'?'))
                lateinischeFrage << t;
            eigen = eigen || m_eigen.contains(t);
        }
        QVERIFY2(deutsch.isEmpty(), qPrintable(deutsch.join(u'\n')));
        QVERIFY2(lateinischeFrage.isEmpty(), qPrintable(lateinischeFrage.join(u'\n')));
        QVERIFY2(eigen, qPrintable(texte.join(u'\n')));
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("%1-%2.png").arg(m_probe.code, name)));
    }

    void freigabeZeigen()
    {
        auto* start = new QWidget;
        oeffnen(start);
        Route art = Route::dialog(false, QStringLiteral("freigabe"));
        art.maxBreite = 460;
        m_nav->push(new ApprovalWaitingDialog(QStringLiteral("r-9"), m_probe.name,
                                              QStringLiteral("+49 30 1234567")),
                    art);
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        m_uhr->setzeZeit(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        Animation::setAktiv(false);
        MaterialIcons::laden();
        QVERIFY(test::vertraueTestAutoritaet());
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());

        auto prefs = std::make_shared<SpeicherEinstellungen>();
        prefs->setzen("diagnostic_asked", true);
        Plattform::setze<Einstellungen>(prefs);
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        Plattform::setze<AdressOeffner>(std::make_shared<test::FakeAdressOeffner>());
        Plattform::setze<PaketInfo>(PaketInfo::standard());
        Dienste::setze<WizardService>(std::make_shared<OhneAntrag>());
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        test::abwarten(Dienste::hole<LanguageService>().setLanguage(m_probe.code));
        QCOMPARE(Dienste::hole<LanguageService>().currentCode(), m_probe.code);

        // Only texts without parameters can stand on a screen as they are.
        const Json de = textDatei(QStringLiteral("de"));
        const Json eigen = textDatei(m_probe.code);
        for (const auto& [key, text] : de.items()) {
            if (!text.is_string() || !eigen.contains(key) || !eigen[key].is_string() || eigen[key] == text)
                continue;
            const QString d = QString::fromStdString(text.get<std::string>());
            if (!d.contains(u'{'))
                m_deutsch.insert(d);
            m_eigen.insert(QString::fromStdString(eigen[key].get<std::string>()));
        }
        QVERIFY(m_deutsch.size() > 1000);
    }

    void cleanupTestCase()
    {
        m_nav.reset();
        // The services' timers go before the clock they run on.
        Dienste::zuruecksetzen();
    }

    void init()
    {
        m_server->leeren();
        test::themaSetzen(false);
    }

    void cleanup()
    {
        m_nav.reset();
        Dienste::setze<Anmeldung>(nullptr);
    }

    void willkommen()
    {
        auto* w = new WelcomeScreen;
        oeffnen(w);
        QTRY_VERIFY(!w->checking());
        pruefenUndSpeichern(QStringLiteral("willkommen"));
        QTest::mouseClick(m_nav->findChild<QWidget*>("willkommen-notfall"), Qt::LeftButton);
        pruefenUndSpeichern(QStringLiteral("notfall"));
    }

    void anmeldung()
    {
        // The server's own refusal text is shown as it comes.
        m_server->antworte("POST", kAnfrage,
                           TestServer::Antwort::json(QByteArray(R"({"success":false,"message":")") + m_probe.unbekannt + "\"}"));
        oeffnen(new QWidget);
        auto* seite = new LoginPage;
        m_nav->push(seite);
        QCoreApplication::processEvents();
        pruefenUndSpeichern(QStringLiteral("anmeldung"));
        // After a number that is not found the coach offers the forgotten-number help.
        seite->findChild<QLineEdit*>("login-ziffern")->setText(QStringLiteral("12345"));
        QTest::mouseClick(seite->findChild<QWidget*>("login-submit"), Qt::LeftButton);
        QTRY_COMPARE(m_server->anfragenAn(kAnfrage).size(), 1);
        QTRY_VERIFY(!seite->isLoading());
        QTest::mouseClick(seite->findChild<QWidget*>("coach-vergessen-kopf"), Qt::LeftButton);
        pruefenUndSpeichern(QStringLiteral("anmeldung-vergessen"));
    }

    void freigabe_data()
    {
        using S = ApprovalWaitingDialog::Status;
        QTest::addColumn<QByteArray>("pruefung");
        QTest::addColumn<int>("nachMs");
        QTest::addColumn<int>("status");
        // Past 15 s the dialog explains why it waits.
        QTest::newRow("wartet") << QByteArray(R"({"status":"pending"})") << 16000 << int(S::waiting);
        QTest::newRow("abgelehnt") << QByteArray(R"({"status":"denied"})") << 3000 << int(S::denied);
        QTest::newRow("abgelaufen") << QByteArray(R"({"status":"expired"})") << 3000 << int(S::expired);
    }
    void freigabe()
    {
        QFETCH(QByteArray, pruefung);
        QFETCH(int, nachMs);
        QFETCH(int, status);
        m_server->antworte("POST", kPruefen, TestServer::Antwort::json(pruefung));
        freigabeZeigen();
        auto* dialog = qobject_cast<ApprovalWaitingDialog*>(m_nav->current());
        QVERIFY(dialog);
        m_uhr->vorspulen(nachMs);
        QTRY_VERIFY(!m_server->anfragenAn(kPruefen).isEmpty());
        QTRY_COMPARE(int(dialog->status()), status);
        QCOMPARE(dialog->showExplanation(), nachMs >= 15000);
        pruefenUndSpeichern(QStringLiteral("freigabe-%1").arg(QTest::currentDataTag()));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QList<Sprachprobe> proben{
        {QStringLiteral("cs"), QStringLiteral("Jana Nováková"), "Číslo neznámé"},
        {QStringLiteral("da"), QStringLiteral("Mette Hansen"), "Ukendt nummer"},
        {QStringLiteral("el"), QStringLiteral("Ελένη Παπαδοπούλου"), "Άγνωστος αριθμός", true},
    };
    int fehler = 0;
    for (const Sprachprobe& probe : proben) {
        TestSprachbilder t(probe);
        fehler += QTest::qExec(&t, argc, argv);
    }
    return fehler;
}

#include "test_sprachbilder.moc"
