#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/api/ApiChat.h"
#include "services/webchat/WebChatBestaetigung.h"
#include "toolkit/Animation.h"
#include "toolkit/Navigator.h"
#include "widgets/nachfragen/WebChatBestaetigungDialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kPfadWebchatbestaetigungdialog = QStringLiteral("/api/member/web_chat_bestaetigen.php");

QCoro::Task<bool> bisZumEndeWebchatbestaetigungdialog(QCoro::Task<> t)
{
    co_await t;
    co_return true;
}

} // namespace

class TestWebChatBestaetigungDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_start = nullptr;
    // The replies to answers, in order; the fetch always finds request 7.
    QList<TestServer::Antwort> m_antworten;

    WebChatBestaetigungDialog* dialog() const { return qobject_cast<WebChatBestaetigungDialog*>(m_nav->current()); }
    QAbstractButton* knopf(const QString& name) const
    {
        return dialog() ? dialog()->findChild<QAbstractButton*>(name) : nullptr;
    }
    QList<QByteArray> antwortRuempfe() const
    {
        QList<QByteArray> r;
        for (const auto& a : m_u->server().anfragenAn(kPfadWebchatbestaetigungdialog))
            if (a.body.contains("antworten"))
                r << a.body;
        return r;
    }
    std::unique_ptr<Laufend<bool>> pruefen()
    {
        auto lauf = std::make_unique<Laufend<bool>>(
            bisZumEndeWebchatbestaetigungdialog(webChatBestaetigungPruefen(m_start, false)));
        if (!QTest::qWaitFor([this] { return dialog() != nullptr; }, echteGrenzeMs))
            return nullptr;
        return lauf;
    }
    bool sendetNicht() const
    {
        return QTest::qWaitFor([this] { return dialog() && !dialog()->sendet(); }, echteGrenzeMs);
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
        ApiChat* chat = &m_u->api().chat();
        Dienste::setze<WebChatBestaetigung>(std::make_shared<WebChatBestaetigung>(
            WebChatBestaetigung::Uhrzeit{}, [chat] { return chat->webChatOffen(); },
            [chat](qint64 id, std::optional<int> zahl) { return chat->webChatAntworten(id, zahl); }));
        m_antworten.clear();
        m_u->server().antworteMit("POST", kPfadWebchatbestaetigungdialog, [this](const TestServer::Anfrage& a) {
            if (a.body.contains("\"offen\""))
                return TestServer::Antwort::json(R"({"anfrage":{"id":"7","zahlen":[12,"305",999]}})");
            return m_antworten.isEmpty() ? TestServer::Antwort::json(R"({"success":false})", 500)
                                         : m_antworten.takeFirst();
        });
        m_fenster = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(m_fenster.get());
        l->setContentsMargins(0, 0, 0, 0);
        m_nav = new Navigator;
        l->addWidget(m_nav);
        m_start = new QWidget;
        m_start->setObjectName("start");
        m_nav->push(m_start);
        m_fenster->resize(560, 760);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }
    void cleanup()
    {
        m_fenster.reset();
        Dienste::setze<WebChatBestaetigung>(nullptr);
        m_u.reset();
    }

    void nochmalNachFehler()
    {
        auto lauf = pruefen();
        QVERIFY(lauf);
        QCOMPARE(m_nav->routen().last().art, Route::Art::dialog);
        QVERIFY(Fenster(dialog()).mitText("Der Vorstand fragt"));
        QVERIFY(Fenster(dialog()).mitText("Tippen Sie auf die Zahl, die dort im Chat steht."));
        QVERIFY(knopf("webchat-zahl-12") && knopf("webchat-zahl-305") && knopf("webchat-zahl-999"));
        QVERIFY(!Fenster::sichtbar(dialog()->findChild<QWidget*>("webchat-fehler")));
        QVERIFY(bildSpeichern(m_fenster.get(), "webchat-frage.png"));

        // Tapping outside does not close it.
        QTest::mouseClick(m_nav, Qt::LeftButton, {}, QPoint(10, 10));
        QCoreApplication::processEvents();
        QVERIFY(dialog());

        QVERIFY(Fenster::klicken(knopf("webchat-zahl-305")));
        QVERIFY(sendetNicht());
        QCOMPARE(dialog()->ergebnis(), std::optional<WebChatErgebnis>(WebChatErgebnis::fehler));
        QVERIFY(Fenster::sichtbar(dialog()->findChild<QWidget*>("webchat-fehler")));
        QVERIFY(Fenster(dialog()).mitText("Keine Verbindung zum Server. Bitte versuchen Sie es noch einmal."));
        QVERIFY(knopf("webchat-zahl-12")->isEnabled());
        QVERIFY(bildSpeichern(m_fenster.get(), "webchat-fehler.png"));

        m_antworten << TestServer::Antwort::json(R"({"success":true,"status":"bestaetigt"})");
        QVERIFY(Fenster::klicken(knopf("webchat-zahl-12")));
        QVERIFY(sendetNicht());
        QVERIFY(Fenster(dialog()).mitText("Danke! Der Vorstand weiß jetzt, dass Sie es sind."));
        QVERIFY(!Fenster::sichtbar(knopf("webchat-schliessen")));
        QVERIFY(!Fenster::sichtbar(knopf("webchat-zahl-12")));
        QCoreApplication::processEvents();
        // The dialog shrinks to the result.
        QVERIFY(dialog()->height() < 200);
        QVERIFY(bildSpeichern(m_fenster.get(), "webchat-bestaetigt.png"));
        QVERIFY(!lauf->fertig());
        QCOMPARE(antwortRuempfe(), (QList<QByteArray>{R"({"aktion":"antworten","id":7,"zahl":305})",
                                                      R"({"aktion":"antworten","id":7,"zahl":12})"}));

        QVERIFY(Fenster::klicken(knopf("webchat-fertig")));
        QVERIFY(lauf->abwarten());
        QCOMPARE(m_nav->current(), m_start);
    }

    void ergebnisse_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<QString>("text");
        QTest::newRow("not me") << "webchat-nein" << TestServer::Antwort::json(R"({"success":true,"status":"abgelehnt"})")
                                << "In Ordnung. Der Vorstand erfährt, dass Sie es nicht sind.";
        QTest::newRow("wrong") << "webchat-zahl-999" << TestServer::Antwort::json(R"({"success":false,"status":"falsch"})", 409)
                               << "Diese Zahl stimmt nicht. Bitten Sie den Vorstand, noch einmal zu fragen.";
        QTest::newRow("gone") << "webchat-zahl-12" << TestServer::Antwort::json(R"({"success":false})", 410)
                              << "Die Frage gilt nicht mehr. Bitten Sie den Vorstand, noch einmal zu fragen.";
    }
    void ergebnisse()
    {
        QFETCH(QString, knopf);
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(QString, text);
        m_antworten << antwort;
        auto lauf = pruefen();
        QVERIFY(lauf);
        QVERIFY(Fenster::klicken(this->knopf(knopf)));
        QVERIFY(sendetNicht());
        QCOMPARE(dialog()->findChild<QLabel*>("webchat-ergebnis")->text(), text);
        QVERIFY(Fenster::sichtbar(this->knopf("webchat-fertig")));
        if (knopf == QLatin1String("webchat-nein"))
            QCOMPARE(antwortRuempfe(), QList<QByteArray>{R"({"aktion":"antworten","id":7,"antwort":"nein"})"});
    }

    void schliessenOhneAntwort()
    {
        auto lauf = pruefen();
        QVERIFY(lauf);
        QVERIFY(Fenster::klicken(knopf("webchat-schliessen")));
        QVERIFY(lauf->abwarten());
        QVERIFY(antwortRuempfe().isEmpty());
        QCOMPARE(m_nav->current(), m_start);
    }

    void ohneOrtNichts()
    {
        // The screen went away before the request came back: nothing shows.
        auto* ort = new QWidget;
        Laufend<bool> lauf(bisZumEndeWebchatbestaetigungdialog(webChatBestaetigungPruefen(ort, true)));
        delete ort;
        QVERIFY(lauf.abwarten());
        QCOMPARE(m_nav->current(), m_start);
        QCOMPARE(m_u->server().anfragenAn(kPfadWebchatbestaetigungdialog).size(), 1);
    }
};

QTEST_MAIN(TestWebChatBestaetigungDialog)
#include "test_webchatbestaetigungdialog.moc"
