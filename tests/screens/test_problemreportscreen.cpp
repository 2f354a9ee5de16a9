#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "HilfeEndpunkte.h"
#include "StandinServer.h"
#include "TestVertrauen.h"

#include "l10n/AppLocalizations.h"
#include "screens/ProblemHelpScreen.h"
#include "screens/ProblemReportScreen.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/api/ApiService.h"
#include "services/network/CircuitBreaker.h"
#include "services/network/NetworkResilience.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "widgets/BeschreibungsFeld.h"
#include "widgets/Tastflaeche.h"

#include <QFloat16>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace norvana;
using standin::StandinServer;
using Antwort = test::TestServer::Antwort;

namespace {

const QString kPfad = QLatin1String(standin::HilfeEndpunkte::BerichtPfad);
const QString kNummer = QStringLiteral("+4930123456");
const QString kNeunzehn = QStringLiteral("Die App stürzt ab!!"); // 19 characters
const QColor kHellgruen = QColor::fromRgba(0xFFB9F6CA);

QCoro::Task<int> gelingt()
{
    co_return 1;
}

} // namespace

class TestProblemReportScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<Navigator> m_nav;
    QPointer<ProblemHelpScreen> m_hilfe;
    QPointer<ProblemReportScreen> m_seite;

    // Help page and report page on a start screen, as the member reaches them.
    void oeffnen(QSize groesse = {1280, 1000})
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(groesse);
        auto* start = new QWidget;
        start->setObjectName("start");
        m_nav->setRoot(start);
        m_hilfe = new ProblemHelpScreen(kNummer);
        m_nav->push(m_hilfe);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        QTest::mouseClick(m_nav->findChild<QWidget*>("problemhilfe-schreiben"), Qt::LeftButton);
        m_seite = qobject_cast<ProblemReportScreen*>(m_nav->current());
        QVERIFY(m_seite);
        QCoreApplication::processEvents();
    }

    QPlainTextEdit* feld() const { return m_seite->findChild<QPlainTextEdit*>("problembericht-beschreibung"); }
    Tastflaeche* knopf() const { return m_seite->findChild<Tastflaeche*>("problembericht-senden"); }
    QLabel* label(const char* name) const { return m_seite->findChild<QLabel*>(name); }
    QString zaehler() const { return label("problembericht-zaehler")->text(); }
    bool hinweisSichtbar() const { return label("problembericht-zukurz")->isVisible(); }
    QString knopfText() const
    {
        QStringList t;
        for (QLabel* l : knopf()->findChildren<QLabel*>())
            t << l->text();
        return t.join(' ');
    }
    QString snack() const { return m_nav->snackBars()->aktuellerText(); }

    void schreiben(const QString& text)
    {
        feld()->setFocus();
        feld()->setPlainText(text);
        feld()->moveCursor(QTextCursor::End);
        QCoreApplication::processEvents();
    }

    // The server answers the next reports with this.
    void antworten(const Antwort& antwort)
    {
        m_server->bediene("POST", kPfad, [antwort](const test::TestServer::Anfrage&) { return antwort; });
    }

    QList<test::TestServer::Anfrage> berichte() const { return m_server->http().anfragenAn(kPfad); }

    void sendenTippen()
    {
        QVERIFY(knopf()->isEnabled());
        QTest::mouseClick(knopf(), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        // One clock for the whole run: the process's REST client keeps timers on it.
        m_uhr = std::make_unique<test::FakeUhr>();
        Animation::setAktiv(false);
        MaterialIcons::laden();
        QVERIFY(test::vertraueTestAutoritaet());
    }

    void cleanupTestCase()
    {
        // The services' timers go before the clock they run on.
        Dienste::zuruecksetzen();
    }

    void init()
    {
        m_server = std::make_unique<StandinServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        test::themaSetzen(false);
    }

    void cleanup()
    {
        m_nav.reset();
        m_server.reset();
        // The process's one breaker goes back to closed for the next test.
        CircuitBreaker& breaker = Dienste::hole<NetworkResilience>().breaker();
        if (breaker.state() == CircuitState::open)
            m_uhr->vorspulen(600000);
        if (breaker.state() != CircuitState::closed || breaker.transientFailures() > 0) {
            std::function<QCoro::Task<int>()> aktion = [] { return gelingt(); };
            test::abwarten(breaker.execute(aktion));
        }
        QCOMPARE(breaker.state(), CircuitState::closed);
        test::serverAuf({});
        Plattform::zuruecksetzen();
    }

    // The length is the trimmed text's; the counter, the hint and the button follow each keystroke.
    void laenge_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("laenge");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("only blanks and line breaks") << "   \n\n \t \n  " << 0;
        QTest::newRow("19 plus surrounding blanks") << QStringLiteral("  \n ") + kNeunzehn + QStringLiteral(" \n\n  ") << 19;
        QTest::newRow("20") << kNeunzehn + QStringLiteral("!") << 20;
        QTest::newRow("inner line breaks count") << QStringLiteral("Absturz\n\nbeim\nStart!!!") << 22;
        QTest::newRow("long") << QString(300, QLatin1Char('x')) << 300;
    }

    void laenge()
    {
        QFETCH(QString, text);
        QFETCH(int, laenge);
        oeffnen();
        schreiben(text);
        const bool genug = laenge >= 20;
        QCOMPARE(m_seite->laenge(), laenge);
        QCOMPARE(zaehler(), QStringLiteral("%1 / 20").arg(laenge));
        QCOMPARE(knopf()->isEnabled(), genug);
        QCOMPARE(m_seite->kannSenden(), genug);
        QCOMPARE(hinweisSichtbar(), !genug);
        if (!genug)
            QCOMPARE(label("problembericht-zukurz")->text(), QStringLiteral("Bitte etwas ausführlicher (mind. 20 Zeichen)"));
        const QColor farbe = label("problembericht-zaehler")->palette().color(QPalette::WindowText);
        QCOMPARE(farbe == kHellgruen, genug);
        if (!genug) {
            // A tap on a disabled button sends nothing.
            QTest::mouseClick(knopf(), Qt::LeftButton);
            QVERIFY(!m_seite->sendet());
            auto t = m_seite->senden();
            QVERIFY(t.isReady());
            QCoreApplication::processEvents();
            QCOMPARE(berichte().size(), 0);
        }
    }

    // Typed by hand: the twentieth character is the one that enables sending.
    void zwanzigstesZeichen()
    {
        oeffnen();
        QTest::mouseClick(feld()->viewport(), Qt::LeftButton);
        // Key events know only ASCII: 19 characters of it.
        QTest::keyClicks(feld(), QStringLiteral("  Die App haengt!!!!!  "));
        QCOMPARE(zaehler(), QStringLiteral("19 / 20"));
        QVERIFY(!knopf()->isEnabled());
        QVERIFY(hinweisSichtbar());
        QTest::keyClick(feld(), Qt::Key_Backspace);
        QTest::keyClick(feld(), Qt::Key_Backspace);
        QTest::keyClick(feld(), Qt::Key_Return);
        QCOMPARE(zaehler(), QStringLiteral("19 / 20"));
        QTest::keyClick(feld(), Qt::Key_Backspace);
        QTest::keyClicks(feld(), QStringLiteral("?"));
        QCOMPARE(zaehler(), QStringLiteral("20 / 20"));
        QVERIFY(knopf()->isEnabled());
        QVERIFY(!hinweisSichtbar());
        QCOMPARE(label("problembericht-zaehler")->palette().color(QPalette::WindowText), kHellgruen);
        QTest::keyClick(feld(), Qt::Key_Backspace);
        QVERIFY(!knopf()->isEnabled());
    }

    // Six to eight lines, scrolling beyond.
    void feldHoehe()
    {
        oeffnen();
        auto* box = m_seite->findChild<BeschreibungsFeld*>();
        QVERIFY(box);
        schreiben({});
        QCOMPARE(box->sichtbareZeilen(), 6);
        schreiben(QStringLiteral("a\nb\nc\nd\ne\nf\ng"));
        QCOMPARE(box->sichtbareZeilen(), 7);
        schreiben(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12"));
        QCOMPARE(box->sichtbareZeilen(), 8);
        QVERIFY(feld()->verticalScrollBar()->maximum() > 0);
    }

    // White on the gradient: the text, the selection and the disabled text stay so in
    // either theme, also after a switch (the style gives editors its own selection).
    void weissAufDemVerlauf_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<bool>("umschalten");
        QTest::newRow("hell") << false << false;
        QTest::newRow("dunkel") << true << false;
        QTest::newRow("nach einem Wechsel") << false << true;
    }
    void weissAufDemVerlauf()
    {
        QFETCH(bool, dunkel);
        QFETCH(bool, umschalten);
        test::themaSetzen(dunkel);
        oeffnen();
        if (umschalten) {
            test::themaSetzen(!dunkel);
            test::themaSetzen(dunkel);
        }
        const QPalette p = feld()->palette();
        QCOMPARE(p.color(QPalette::Active, QPalette::Text), QColor(Qt::white));
        QCOMPARE(p.color(QPalette::Disabled, QPalette::Text), QColor(255, 255, 255, 170));
        QCOMPARE(p.color(QPalette::Active, QPalette::Highlight), QColor(255, 255, 255, 90));
        QCOMPARE(p.color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
    }

    // Success: the trimmed text reaches the server, the thanks show first, the page closes after them.
    void erfolg_data()
    {
        QTest::addColumn<bool>("perKnopf");
        QTest::newRow("dialog button") << true;
        QTest::newRow("barrier") << false;
    }

    void erfolg()
    {
        QFETCH(bool, perKnopf);
        oeffnen();
        QStringList meldungen;
        connect(m_server.get(), &StandinServer::meldung, this, [&](const QString& m) { meldungen << m; });
        const QString text = kNeunzehn + QStringLiteral(" Immer beim Start.");
        schreiben(QStringLiteral("\n  ") + text + QStringLiteral("  \n"));
        sendenTippen();
        // Sending: field and button locked, the spinner text shows, a second tap does nothing.
        QVERIFY(m_seite->sendet());
        QVERIFY(!feld()->isEnabled());
        QVERIFY(!knopf()->isEnabled());
        QCOMPARE(knopfText(), QStringLiteral("Wird gesendet…"));
        QTest::mouseClick(knopf(), Qt::LeftButton);

        QVERIFY(QTest::qWaitFor([&] { return m_nav->current()->objectName() == "problembericht-danke"; }));
        QCOMPARE(berichte().size(), 1);
        const auto body = json::parsen(berichte()[0].body);
        QVERIFY(body);
        QCOMPARE((*body)["description"], Json(text.toStdString()));
        QVERIFY(!body->contains("mitgliedernummer"));
        QCOMPARE(meldungen.size(), 1);
        QVERIFY(!meldungen[0].contains(QStringLiteral("Immer"))); // the console gets no content
        // The page is still there under the thanks.
        QVERIFY(m_seite);
        QCOMPARE(m_nav->depth(), 4);
        auto* titel = m_nav->current()->findChild<QLabel*>("problembericht-danke-titel");
        QCOMPARE(titel->text(), QStringLiteral("Danke!"));
        QCOMPARE(m_nav->current()->findChild<QLabel*>("problembericht-danke-text")->text(),
                 lookupAppLocalizations("de")->kelmoProblemReportSentBody());
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("problembericht-danke.png")));

        if (perKnopf) {
            auto* zu = m_nav->current()->findChild<QPushButton*>("problembericht-danke-schliessen");
            QCOMPARE(zu->text(), QStringLiteral("Verstanden"));
            QTest::mouseClick(zu, Qt::LeftButton);
        } else {
            QTest::keyClick(m_nav->current(), Qt::Key_Escape);
        }
        QVERIFY(QTest::qWaitFor([&] { return m_nav->current() == m_hilfe.data(); }));
        QCOMPARE(m_nav->depth(), 2);
        QVERIFY(snack().isEmpty());
        QCOMPARE(berichte().size(), 1);
    }

    // Every kind of failure: the 5 s message, the text stays, the button is enabled again.
    void fehlschlag_data()
    {
        QTest::addColumn<Antwort>("antwort");
        QTest::newRow("success false") << Antwort::json(R"({"success": false, "message": "Nein"})");
        QTest::newRow("success as text") << Antwort::json(R"({"success": "true"})");
        QTest::newRow("success as number") << Antwort::json(R"({"success": 1})");
        QTest::newRow("no success") << Antwort::json(R"({"message": "ok"})");
        QTest::newRow("server error page") << Antwort{500, {{"Content-Type", "text/html"}}, "<html>Fehler</html>"};
        QTest::newRow("no JSON object") << Antwort::json("[true]");
        Antwort abbruch = Antwort::json(R"({"success": true})");
        abbruch.frueSchliessen = true;
        QTest::newRow("connection dropped") << abbruch;
    }

    void fehlschlag()
    {
        QFETCH(Antwort, antwort);
        antworten(antwort);
        oeffnen();
        const QString text = QStringLiteral("  ") + kNeunzehn + QStringLiteral(" Immer.\n");
        schreiben(text);
        sendenTippen();
        QVERIFY(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
        QCOMPARE(snack(), QStringLiteral("Bericht konnte nicht gesendet werden. Ruf uns bei dringenden Anliegen an."));
        QCOMPARE(m_nav->snackBars()->aktuelle()->objectName(), QStringLiteral("problembericht-fehler"));
        QCOMPARE(m_nav->current(), m_seite.data());
        QCOMPARE(feld()->toPlainText(), text);
        QVERIFY(!m_seite->sendet());
        QVERIFY(feld()->isEnabled());
        QVERIFY(knopf()->isEnabled());
        QCOMPARE(knopfText(), QStringLiteral("Bericht senden"));
        if (QByteArray(QTest::currentDataTag()) == "success false")
            QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("problembericht-fehler.png")));
        // Five seconds on the program clock.
        m_uhr->vorspulen(4999);
        QCOMPARE(snack(), QStringLiteral("Bericht konnte nicht gesendet werden. Ruf uns bei dringenden Anliegen an."));
        m_uhr->vorspulen(1);
        QVERIFY(QTest::qWaitFor([&] { return snack().isEmpty(); }));

        // Trying again works once the server answers.
        m_server.reset();
        m_server = std::make_unique<StandinServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        sendenTippen();
        QVERIFY(QTest::qWaitFor([&] { return m_nav->current()->objectName() == "problembericht-danke"; }));
    }

    // Closed while sending: the late answer is dropped without a dialog or message.
    void geschlossenWaehrendSenden_data()
    {
        QTest::addColumn<Antwort>("antwort");
        Antwort spaet = Antwort::json(R"({"success": true})");
        spaet.verzoegerungMs = 300;
        QTest::newRow("late success") << spaet;
        Antwort haengt = spaet;
        haengt.haengen = true;
        QTest::newRow("no answer until the time-out") << haengt;
    }

    void geschlossenWaehrendSenden()
    {
        QFETCH(Antwort, antwort);
        antworten(antwort);
        oeffnen();
        schreiben(kNeunzehn + QStringLiteral(" und hängt."));
        auto lauf = test::Laufend<int>([](QCoro::Task<> t) -> QCoro::Task<int> {
            co_await t;
            co_return 1;
        }(m_seite->senden()));
        QVERIFY(m_seite->sendet());
        QVERIFY(!knopf()->isEnabled());
        // Back is still possible while sending.
        QTest::mouseClick(m_seite->findChild<QWidget*>("problembericht-zurueck"), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !m_seite; }));
        QCOMPARE(m_nav->current(), m_hilfe.data());
        QVERIFY(QTest::qWaitFor([&] { return berichte().size() == 1; }));
        if (antwort.haengen)
            m_uhr->vorspulen(15000);
        QVERIFY(lauf.abwarten());
        QCoreApplication::processEvents();
        QCOMPARE(m_nav->current(), m_hilfe.data());
        QCOMPARE(m_nav->depth(), 2);
        QVERIFY(snack().isEmpty());
    }

    void bildschirmfoto_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("groesse");
        QTest::newRow("light, empty") << false << "" << QSize(1280, 1100);
        QTest::newRow("light, too short") << false << "Die App" << QSize(1280, 1100);
        QTest::newRow("dark, long enough") << true << "Beim Öffnen des Chats kommt ein Fehler." << QSize(1280, 1100);
        QTest::newRow("light, narrow") << false << "" << QSize(420, 900);
    }

    void bildschirmfoto()
    {
        QFETCH(bool, dunkel);
        QFETCH(QString, text);
        QFETCH(QSize, groesse);
        test::themaSetzen(dunkel);
        oeffnen(groesse);
        schreiben(text);
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("problembericht-%1.png")
                                                     .arg(QString::fromLatin1(QTest::currentDataTag())
                                                              .remove(',')
                                                              .replace(' ', '-'))));
    }
};

QTEST_MAIN(TestProblemReportScreen)
#include "test_problemreportscreen.moc"
