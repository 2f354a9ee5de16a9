#include "Bildschirmfoto.h"
#include "FakeAdressOeffner.h"
#include "FakeUhr.h"
#include "Fenster.h"

#include "l10n/AppLocalizations.h"
#include "screens/ProblemHelpScreen.h"
#include "screens/ProblemReportScreen.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/chat/AnonymousChatService.h"
#include "services/chat/ChatService.h"
#include "services/network/HttpClientFactory.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/Responsive.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Thema.h"
#include "widgets/Tastflaeche.h"

#include <QLabel>
#include <QTest>

#include <norvana/BuildSettings.h>

using namespace norvana;

class TestProblemHelpScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::shared_ptr<test::FakeAdressOeffner> m_oeffner;
    std::unique_ptr<Navigator> m_nav;
    QPointer<ProblemHelpScreen> m_hilfe;

    // The help screen on top of a start screen, as the welcome screen opens it.
    void oeffnen(const QString& nummer = QString::fromUtf8(build::telefon), QSize groesse = {1280, 860})
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(groesse);
        auto* start = new QWidget;
        start->setObjectName("start");
        m_nav->setRoot(start);
        m_hilfe = new ProblemHelpScreen(nummer);
        m_nav->push(m_hilfe);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        QCoreApplication::processEvents();
    }

    test::Fenster fenster() const { return test::Fenster(m_nav.get()); }

    template <typename T = QWidget>
    T* finde(const QString& name) const
    {
        return fenster().finde<T>(name);
    }

    void tippen(const QString& name) { QVERIFY(fenster().klicken(name)); }

    QString text(const QString& name) const
    {
        auto* l = finde<QLabel>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        Animation::setAktiv(false);
        MaterialIcons::laden();
    }

    void init()
    {
        Plattform::setze<Einstellungen>(std::make_shared<SpeicherEinstellungen>());
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        m_oeffner = std::make_shared<test::FakeAdressOeffner>();
        Plattform::setze<AdressOeffner>(m_oeffner);
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        // The chat choice opens the real chat: it must reach no server from here.
        Dienste::setze<ChatService>(
            std::make_shared<ChatService>(nullptr, nullptr, nullptr, QUrl(QStringLiteral("wss://127.0.0.1:1/wss/"))));
        auto zu = HttpClientFactory::createPinnedHttpClient();
        zu->close();
        Dienste::setze<AnonymousChatService>(std::make_shared<AnonymousChatService>(std::move(zu)));
        test::themaSetzen(false);
    }

    void cleanup()
    {
        m_nav.reset();
        Dienste::setze<AnonymousChatService>(nullptr);
        Dienste::setze<ChatService>(nullptr);
        Responsive::setSystemTextFaktor(1.0);
        Thema::instanz().setzeTextFaktor(1.0);
        Plattform::zuruecksetzen();
    }

    // The call tile of both help pages: "tel:<number>" through the launcher,
    // and nothing at all when the system has no telephone handler.
    void anrufen_data()
    {
        QTest::addColumn<bool>("bericht");
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<bool>("handler");
        const QString gebaut = QString::fromUtf8(build::telefon);
        QTest::newRow("help page, handler") << false << gebaut << true;
        QTest::newRow("help page, no handler") << false << gebaut << false;
        QTest::newRow("help page, other number") << false << "+4930123456" << true;
        QTest::newRow("report page, handler") << true << gebaut << true;
        QTest::newRow("report page, no handler") << true << "+4930123456" << false;
    }

    void anrufen()
    {
        QFETCH(bool, bericht);
        QFETCH(QString, nummer);
        QFETCH(bool, handler);
        m_oeffner->annehmen = handler;
        oeffnen(nummer);
        QString kachel = QStringLiteral("problemhilfe-anrufen");
        if (bericht) {
            tippen("problemhilfe-schreiben");
            auto* seite = qobject_cast<ProblemReportScreen*>(m_nav->current());
            QVERIFY(seite);
            QCOMPARE(seite->phone(), nummer);
            kachel = QStringLiteral("problembericht-anrufen");
        }
        QWidget* oben = m_nav->current();
        const int tiefe = m_nav->depth();
        // Shown exactly as stored.
        QCOMPARE(text(kachel + "-nummer"), nummer);
        tippen(kachel);
        QCOMPARE(m_oeffner->geoeffnet.size(), 1);
        QCOMPARE(m_oeffner->geoeffnet[0].toString(), QStringLiteral("tel:") + nummer);
        QCOMPARE(m_oeffner->geoeffnet[0].scheme(), QStringLiteral("tel"));
        QCOMPARE(m_oeffner->geoeffnet[0].path(), nummer);
        // Either way the page stays as it was and shows no message.
        QCOMPARE(m_nav->current(), oben);
        QCOMPARE(m_nav->depth(), tiefe);
        QVERIFY(!m_nav->snackBars()->aktuelle());
    }

    // Where the choices lead, and that going back returns to the page unchanged.
    void wege_data()
    {
        QTest::addColumn<QString>("karte");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("zurueck");
        QTest::newRow("write a report") << "problemhilfe-schreiben" << "ProblemReportScreen"
                                        << "problembericht-zurueck";
        QTest::newRow("talk now") << "problemhilfe-chat" << "AnonymousChatScreen" << "";
    }

    void wege()
    {
        QFETCH(QString, karte);
        QFETCH(QString, ziel);
        QFETCH(QString, zurueck);
        oeffnen();
        const QStringList vorher = test::Fenster::texte(m_hilfe);
        tippen(karte);
        QCOMPARE(m_nav->depth(), 3);
        QCOMPARE(m_nav->current()->objectName(), ziel);
        if (zurueck.isEmpty())
            QVERIFY(m_nav->pop());
        else
            tippen(zurueck);
        QCOMPARE(m_nav->depth(), 2);
        QCOMPARE(m_nav->current(), m_hilfe.data());
        QCOMPARE(test::Fenster::texte(m_hilfe), vorher);
        QVERIFY(m_oeffner->geoeffnet.isEmpty());

        // The back arrow closes only this page.
        tippen("problemhilfe-zurueck");
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(m_nav->current()->objectName(), QStringLiteral("start"));
    }

    // Larger system text makes both cards taller together.
    void kartenHoehe_data()
    {
        QTest::addColumn<double>("faktor");
        QTest::addColumn<int>("breite");
        QTest::newRow("normal text") << 1.0 << 1280;
        QTest::newRow("larger text") << 1.3 << 1280;
        QTest::newRow("largest text") << 2.0 << 1280;
        QTest::newRow("largest text, narrow window") << 2.0 << 480;
    }

    void kartenHoehe()
    {
        QFETCH(double, faktor);
        QFETCH(int, breite);
        Responsive::setSystemTextFaktor(faktor);
        Thema::instanz().setzeTextFaktor(faktor);
        oeffnen(QString::fromUtf8(build::telefon), {breite, 860});
        Tastflaeche* schreiben = m_hilfe->schreibenKarte();
        Tastflaeche* chat = m_hilfe->chatKarte();
        QCOMPARE(schreiben->height(), chat->height());
        QCOMPARE(schreiben->width(), chat->width());
        QVERIFY2(schreiben->height() >= int(168 * faktor),
                 qPrintable(QStringLiteral("%1 < %2").arg(schreiben->height()).arg(168 * faktor)));
        // Nothing of a card's text is cut off.
        for (Tastflaeche* k : {schreiben, chat})
            for (QLabel* l : k->findChildren<QLabel*>())
                QVERIFY(l->geometry().bottom() <= k->height());
        QVERIFY(test::Fenster::bild(m_nav.get(), QStringLiteral("problemhilfe-text-%1-%2.png").arg(faktor).arg(breite)));
    }

    void texteInZweiSprachen()
    {
        oeffnen();
        const auto de = lookupAppLocalizations("de");
        QCOMPARE(text("problemhilfe-titel"), QStringLiteral("Wie kann ich helfen?"));
        QCOMPARE(text("kelmo-blase-gruss"), QStringLiteral("Was ist passiert?"));
        QCOMPARE(text("kelmo-blase-nachricht"), QStringLiteral("Wie möchtest du es mir mitteilen?"));
        const QStringList alle = test::Fenster::texte(m_hilfe);
        for (const QString& t : {de->kelmoProblemHelpWriteTitle(), de->kelmoProblemHelpWriteBody(),
                                 de->kelmoProblemHelpChatTitle(), de->kelmoProblemHelpChatBody(),
                                 QStringLiteral("📞 Oder bei dringenden Anliegen:"), QStringLiteral("Ruf uns an"),
                                 QStringLiteral("— Kelmo")})
            QVERIFY2(alle.contains(t), qPrintable(t));
        for (const char* icon : {"mode_edit_outline", "chat_bubble_outline", "phone", "chevron_right",
                                 "accessible_forward", "bug_report", "send", "check_circle"})
            QVERIFY2(MaterialIcons::bekannt(QLatin1String(icon)), icon);

        // A language switch reaches the open page.
        auto t = Dienste::hole<LanguageService>().setLanguage("en");
        QVERIFY(t.isReady());
        // What the app does on a new language: every window hears of it.
        QEvent e(QEvent::LanguageChange);
        QApplication::sendEvent(m_nav.get(), &e);
        const auto en = lookupAppLocalizations("en");
        QCOMPARE(text("problemhilfe-titel"), en->kelmoProblemHelpTitle());
        QVERIFY(test::Fenster::texte(m_hilfe).contains(en->kelmoProblemHelpChatBody()));
        QVERIFY(test::Fenster::texte(m_hilfe).contains(QStringLiteral("📞 ") + en->kelmoProblemHelpAltCallHeader()));
    }

    void bildschirmfoto_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<QSize>("groesse");
        QTest::newRow("light") << false << QSize(1280, 860);
        QTest::newRow("dark") << true << QSize(1280, 860);
        QTest::newRow("light narrow") << false << QSize(420, 860);
    }

    void bildschirmfoto()
    {
        QFETCH(bool, dunkel);
        QFETCH(QSize, groesse);
        test::themaSetzen(dunkel);
        oeffnen(QString::fromUtf8(build::telefon), groesse);
        QVERIFY(test::Fenster::bild(m_nav.get(), QStringLiteral("problemhilfe-%1.png")
                                                     .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'))));
    }
};

QTEST_MAIN(TestProblemHelpScreen)
#include "test_problemhelpscreen.moc"
