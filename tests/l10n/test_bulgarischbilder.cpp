// The first screens in Bulgarian: pictures for people to look at, and a check
// that no visible label shows a German or English catalogue text instead.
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
#include "services/api/ApiService.h"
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
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>

using namespace norvana;
using test::TestServer;

namespace {

const QString kAnfrage = QStringLiteral("/api/auth/login_request.php");
const QString kPruefen = QStringLiteral("/api/auth/check_approval.php");

Json textDatei(const QString& code)
{
    QFile f(QDir(QString::fromUtf8(l10n::textVerzeichnis)).filePath(QStringLiteral("texts/%1.json").arg(code)));
    if (!f.open(QIODevice::ReadOnly))
        return Json::object();
    auto j = json::parsen(f.readAll());
    return j ? *j : Json::object();
}

// German and English texts that Bulgarian writes otherwise: on a Bulgarian
// screen each of them is a text that bypassed the catalogue.
QSet<QString> fremdeTexte()
{
    const Json bg = textDatei(QStringLiteral("bg"));
    QSet<QString> eigene, fremde;
    const auto sammeln = [](const Json& wert, QSet<QString>& ziel) {
        if (wert.is_string())
            ziel.insert(QString::fromStdString(wert.get<std::string>()));
        else if (wert.is_object())
            for (const auto& [form, text] : wert.items())
                if (text.is_string())
                    ziel.insert(QString::fromStdString(text.get<std::string>()));
    };
    for (const auto& [key, text] : bg.items())
        sammeln(text, eigene);
    for (const QString& code : {QStringLiteral("de"), QStringLiteral("en")}) {
        const Json texte = textDatei(code);
        for (const auto& [key, text] : texte.items())
            sammeln(text, fremde);
    }
    return fremde - eigene;
}

// The visible plain texts of labels and buttons inside w.
QStringList sichtbareTexte(const QWidget* w)
{
    QStringList texte;
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (l->isVisibleTo(w) && !l->text().isEmpty())
            texte << l->text();
    for (const QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(w) && !b->text().isEmpty())
            texte << b->text();
    return texte;
}

QByteArray j(const Json& wert)
{
    return json::schreiben(wert);
}

} // namespace

class TestBulgarischBilder : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    QSet<QString> m_fremd;
    std::unique_ptr<AppLocalizations> m_bg = lookupAppLocalizations(QStringLiteral("bg"));

    const AppLocalizations& bg() { return *m_bg; }

    void ohneFremdeTexte(const QWidget* w)
    {
        QStringList gefunden;
        for (const QString& t : sichtbareTexte(w))
            if (m_fremd.contains(t))
                gefunden << t;
        QVERIFY2(gefunden.isEmpty(), qPrintable(gefunden.join(QStringLiteral(" | "))));
    }

    std::unique_ptr<Navigator> navigator()
    {
        auto nav = std::make_unique<Navigator>();
        nav->resize(1280, 800);
        return nav;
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
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        test::abwarten(Dienste::hole<LanguageService>().setLanguage(QStringLiteral("bg")));
        QCOMPARE(Dienste::hole<LanguageService>().currentCode(), QStringLiteral("bg"));
        m_fremd = fremdeTexte();
        QVERIFY(m_fremd.contains(QStringLiteral("Ich habe ein Problem mit der App")));
        test::themaSetzen(false);
    }

    void cleanupTestCase()
    {
        // The services' timers go before the clock they run on.
        Dienste::zuruecksetzen();
    }

    void willkommen()
    {
        auto nav = navigator();
        QPointer<WelcomeScreen> w = new WelcomeScreen;
        nav->setRoot(w);
        nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(nav.get()));
        QTRY_VERIFY(!w || !w->checking());
        QVERIFY(w);
        auto* gruss = nav->findChild<QLabel*>("kelmo-gruss");
        QVERIFY(gruss);
        QCOMPARE(gruss->text(), bg().kelmoWelcomeMorning() + QStringLiteral(", ") + bg().kelmoWelcomeVisitor() + u'!');
        ohneFremdeTexte(nav.get());
        QVERIFY(test::bildSpeichern(nav.get(), QStringLiteral("bg-willkommen.png")));

        QTest::mouseClick(nav->findChild<QWidget*>("willkommen-notfall"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(nav->depth(), 2);
        ohneFremdeTexte(nav.get());
        QVERIFY(test::bildSpeichern(nav.get(), QStringLiteral("bg-notfall.png")));
    }

    void anmeldungUndFreigabe()
    {
        m_server->leeren();
        m_server->antworte("POST", kAnfrage,
                           TestServer::Antwort::json(j({{"success", true},
                                                        {"data",
                                                         {{"auto_approved", false},
                                                          {"request_token", "r-1"},
                                                          {"expires_at", "2026-03-02 10:05:00"},
                                                          {"member_name", "Анна Мария"}}}})));
        m_server->antworte("POST", kPruefen,
                           TestServer::Antwort::json(j({{"success", true}, {"data", {{"status", "pending"}}}})));

        auto nav = navigator();
        auto* start = new QWidget;
        nav->setRoot(start);
        auto* seite = new LoginPage;
        nav->push(seite);
        nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(nav.get()));
        QCoreApplication::processEvents();
        ohneFremdeTexte(nav.get());
        QVERIFY(test::bildSpeichern(nav.get(), QStringLiteral("bg-anmeldung.png")));

        seite->findChild<QLineEdit*>("login-prefix")->setText(QStringLiteral("M"));
        seite->findChild<QLineEdit*>("login-ziffern")->setText(QStringLiteral("12345"));
        QTest::mouseClick(seite->findChild<QWidget*>("login-submit"), Qt::LeftButton);
        QTRY_COMPARE(nav->depth(), 3);
        auto* dialog = qobject_cast<ApprovalWaitingDialog*>(nav->current());
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>("freigabe-gruss")->text(), bg().kelmoApprovalGreeting("Анна"));
        // After 15 s the dialog explains why it asks; the answer stays open.
        m_uhr->vorspulen(15000);
        QTRY_VERIFY(dialog->showExplanation());
        QCOMPARE(dialog->status(), ApprovalWaitingDialog::Status::waiting);
        QCoreApplication::processEvents();
        ohneFremdeTexte(nav.get());
        QVERIFY(test::bildSpeichern(nav.get(), QStringLiteral("bg-freigabe.png")));
        nav.reset();
        test::abwarten(Dienste::hole<ApiService>().clearTokens());
    }
};

QTEST_MAIN(TestBulgarischBilder)
#include "test_bulgarischbilder.moc"
