#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "FakeKonnektivitaet.h"
#include "FakeStromquelle.h"
#include "FakeUhr.h"
#include "Fenster.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "screens/anfrage/ErgoAnfrageScreen.h"
#include "screens/aufgaben/AufgabeOeffnen.h"
#include "services/Dienste.h"
#include "services/background/EnergiepolitikWaechter.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "widgets/aufgabe_teile/AufgabeTeile.h"
#include "widgets/ergo_anfrage/ErgoAnfrageTeile.h"

#include <QKeyEvent>
#include <QVBoxLayout>
#include <QFloat16>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kErgoPfad = QStringLiteral("/api/ergo_anfrage/mitglied.php");

Json ergoSchirmTask(qint64 id, const char* schritt, const char* status = "offen")
{
    return Json{{"id", id},
                {"typ", "ergo_praxis"},
                {"status", status},
                {"schritt", schritt},
                {"dienstzeit", Json::array({Json{{"wochentag", 1}, {"von", "09:00"}, {"bis", "13:00"}},
                                            Json{{"wochentag", 2}, {"von", "09:00"}, {"bis", "13:00"}},
                                            Json{{"wochentag", 3}, {"von", "09:00"}, {"bis", "13:00"}},
                                            Json{{"wochentag", 4}, {"von", "09:00"}, {"bis", "13:00"}},
                                            Json{{"wochentag", 5}, {"von", "09:00"}, {"bis", "13:00"}}})},
                {"praxen", Json::array({Json{{"id", 1}, {"name", "Praxis Nord"}, {"status", "wartet"}},
                                        Json{{"id", 2}, {"name", "Praxis Süd"}, {"status", "nimmt"}}})}};
}

MitgliedAufgabe ergoSchirmAufgabe(const Json& j) { return *MitgliedAufgabe::ausJson(j); }

TestServer::Antwort ergoSchirmAntwort(const Json& j) { return TestServer::Antwort::json(QByteArray::fromStdString(j.dump())); }

} // namespace

class TestErgoAnfrageScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_home = nullptr;
    QList<Json> m_anfragen;
    // What the endpoint answers per action; the last entry repeats.
    QHash<QString, QList<TestServer::Antwort>> m_antworten;

    Fenster fenster() const { return Fenster(m_fenster.get()); }
    ErgoAnfrageScreen* screen() const { return qobject_cast<ErgoAnfrageScreen*>(m_nav->current()); }
    QStringList aktionen() const
    {
        QStringList a;
        for (const Json& j : m_anfragen)
            a << QString::fromStdString(j.value("action", std::string()));
        return a;
    }
    void antworte(const QString& aktion, const Json& j) { m_antworten[aktion] = {ergoSchirmAntwort(j)}; }
    AppLebenszyklus& lz() { return Dienste::hole<AppLebenszyklus>(); }

    Laufend<std::optional<bool>> oeffnen(const Json& task)
    {
        Laufend<std::optional<bool>> lauf(ErgoAnfrageScreen::oeffnen(m_home, &m_u->api(), ergoSchirmAufgabe(task)));
        QCoreApplication::processEvents();
        return lauf;
    }

private slots:
    void initTestCase()
    {
        if (!vertraueTestAutoritaet())
            QSKIP("needs a development build (NORVANA_DEV_TRUST)");
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void init()
    {
        Plattform::zuruecksetzen();
        auto strom = std::make_shared<FakeStromquelle>();
        strom->stand = 80;
        Plattform::setze<Stromquelle>(strom);
        Plattform::setze<Konnektivitaet>(std::make_shared<FakeKonnektivitaet>());
        Dienste::setze<EnergiepolitikWaechter>(nullptr);
        lz().setHauptfenster(Hauptfensterzustand::sichtbar);
        lz().setAnwendungsZustand(Qt::ApplicationActive);

        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_anfragen.clear();
        m_antworten.clear();
        m_u->server().antworteMit("POST", kErgoPfad, [this](const TestServer::Anfrage& a) {
            const Json body = Json::parse(a.body.toStdString(), nullptr, false);
            m_anfragen << body;
            const QString aktion = QString::fromStdString(body.value("action", std::string()));
            QList<TestServer::Antwort>& folge = m_antworten[aktion];
            if (folge.isEmpty())
                return TestServer::Antwort::json(R"({"success":false})");
            return folge.size() > 1 ? folge.takeFirst() : folge.first();
        });
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(480, 820);
        m_nav = new Navigator(m_fenster.get());
        m_nav->resize(480, 820);
        m_home = new QWidget;
        new QVBoxLayout(m_home);
        m_nav->push(m_home);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
        ErgoAnfrageScreen::offeneAufgabeId.reset();
    }

    void cleanup()
    {
        themaSetzen(false);
        m_fenster.reset();
        m_u.reset();
        QVERIFY(!ErgoAnfrageScreen::offeneAufgabeId);
    }

    void seitenArt()
    {
        auto mitFrage = oeffnen(ergoSchirmTask(7, "f1"));
        QCOMPARE(m_nav->routen().last().art, Route::Art::vollbildDialog);
        QCOMPARE(ErgoAnfrageScreen::offeneAufgabeId, std::optional<qint64>(7));
        QVERIFY(fenster().sichtbar("ergo-ansicht-f1"));
        QCOMPARE(fenster().finde<AufgabePille>("ergo-kopf")->text(), QStringLiteral("Ergotherapie-Verordnung"));
        QCOMPARE(Fenster::text(fenster().finde("ergo-frage-nr")), QStringLiteral("Frage 1"));
        screen()->_schliessen();
        QVERIFY(mitFrage.abwarten());
        auto ohne = oeffnen(ergoSchirmTask(8, "suche", "in_arbeit"));
        QCOMPARE(m_nav->routen().last().art, Route::Art::seite);
        QVERIFY(fenster().sichtbar("ergo-ansicht-stand"));
        QVERIFY(fenster().sichtbar("ergo-stand-karte"));
        QVERIFY(fenster().sichtbar("ergo-praxis-2"));
        screen()->_schliessen();
        QVERIFY(ohne.abwarten());
    }

    void ausDerAufgabenliste()
    {
        // The way the task list and the dashboard open a task.
        antworte("antwort", Json{{"success", true}, {"aufgabe", ergoSchirmTask(15, "f2")}});
        Laufend<bool> lauf(aufgabeSeiteOeffnen(m_home, &m_u->api(), ergoSchirmAufgabe(ergoSchirmTask(15, "f1"))));
        QVERIFY(bisWahr([&] { return screen() != nullptr; }));
        QVERIFY(fenster().klicken("ergo-f1-ja"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-ansicht-f2") && fenster().sichtbar("ergo-f2-nein"); }));
        QCOMPARE(Fenster::text(fenster().finde("ergo-frage-nr")), QStringLiteral("Frage 2"));
        QVERIFY(fenster().klicken("ergo-schliessen"));
        QVERIFY(lauf.abwarten());
        QVERIFY(lauf.wert());
    }

    void schliessen_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<bool>("antworten");
        for (const char* weg : {"icon", "knopf", "escape"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 ohne Antwort").arg(weg))) << weg << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 nach Antwort").arg(weg))) << weg << true;
        }
    }
    void schliessen()
    {
        QFETCH(QString, weg);
        QFETCH(bool, antworten);
        antworte("antwort", Json{{"success", true}, {"aufgabe", ergoSchirmTask(9, "suche", "in_arbeit")}});
        auto lauf = oeffnen(ergoSchirmTask(9, antworten ? "f1" : "suche", antworten ? "offen" : "in_arbeit"));
        if (antworten) {
            QVERIFY(fenster().klicken("ergo-f1-ja"));
            QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-ansicht-stand"); }));
            QCOMPARE(QString::fromStdString(m_anfragen.last().dump()),
                     QStringLiteral(R"({"antwort":"ja","action":"antwort","id":9,"schritt":"f1"})"));
        }
        if (weg == QLatin1String("icon")) {
            QVERIFY(fenster().klicken("ergo-schliessen"));
        } else if (weg == QLatin1String("knopf")) {
            QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-schliessen-knopf"); }));
            QVERIFY(fenster().klicken("ergo-schliessen-knopf"));
        } else {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(screen(), &esc);
        }
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), std::optional<bool>(antworten));
    }

    void schliessenBleibtFreiBeimSenden()
    {
        TestServer::Antwort spaet = ergoSchirmAntwort(Json{{"success", true}, {"aufgabe", ergoSchirmTask(3, "f2")}});
        spaet.verzoegerungMs = 400;
        m_antworten["antwort"] = {spaet};
        auto lauf = oeffnen(ergoSchirmTask(3, "f1"));
        QVERIFY(fenster().klicken("ergo-f1-nein"));
        QVERIFY(bisWahr([&] { return screen()->steuerung().sendet(); }));
        QVERIFY(!fenster().finde("ergo-f1-nein")->isEnabled());
        QVERIFY(!fenster().finde("ergo-f1-ja")->isEnabled());
        QVERIFY(fenster().finde("ergo-schliessen")->isEnabled());
        QVERIFY(fenster().klicken("ergo-schliessen"));
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), std::optional<bool>(false));
        // The late reply finds the screen gone and changes nothing.
        QTest::qWait(700);
        QVERIFY(!ErgoAnfrageScreen::offeneAufgabeId);
    }

    void aeltererScreenLaesstNeuerenStehen()
    {
        auto alt = oeffnen(ergoSchirmTask(1, "suche", "in_arbeit"));
        QWidget* altSchirm = screen();
        auto neu = oeffnen(ergoSchirmTask(2, "suche", "in_arbeit"));
        QCOMPARE(ErgoAnfrageScreen::offeneAufgabeId, std::optional<qint64>(2));
        Navigator::schliessen(altSchirm, false);
        QVERIFY(alt.abwarten());
        QTest::qWait(50);
        QCOMPARE(ErgoAnfrageScreen::offeneAufgabeId, std::optional<qint64>(2));
        screen()->_schliessen();
        QVERIFY(neu.abwarten());
        QTest::qWait(50);
        QVERIFY(!ErgoAnfrageScreen::offeneAufgabeId);
    }

    void tageszeitenInFesterFolge()
    {
        antworte("antwort", Json{{"success", true}, {"aufgabe", ergoSchirmTask(4, "suche", "in_arbeit")}});
        auto lauf = oeffnen(ergoSchirmTask(4, "f3b"));
        QCOMPARE(Fenster::text(fenster().finde("ergo-dienstzeit")),
                 QStringLiteral("Wir können von Montag bis Freitag zwischen 09:00 und 13:00 Uhr mit Ihnen kommen."));
        QVERIFY(!fenster().finde("ergo-f3b-weiter")->isEnabled());
        QVERIFY(fenster().klicken("ergo-f3b-abends"));
        QVERIFY(fenster().finde<ErgoKaestchen>("ergo-f3b-abends")->isChecked());
        QVERIFY(fenster().klicken("ergo-f3b-nachmittags"));
        QVERIFY(fenster().klicken("ergo-f3b-vormittags"));
        QVERIFY(fenster().klicken("ergo-f3b-nachmittags"));
        QVERIFY(!fenster().finde<ErgoKaestchen>("ergo-f3b-nachmittags")->isChecked());
        QVERIFY(fenster().finde("ergo-f3b-weiter")->isEnabled());
        QVERIFY(fenster().klicken("ergo-f3b-weiter"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-ansicht-stand"); }));
        QCOMPARE(m_anfragen.size(), 1);
        QCOMPARE(m_anfragen[0]["tageszeiten"], Json::array({"vormittags", "abends"}));
        QCOMPARE(m_anfragen[0]["schritt"], Json("f3b"));
        screen()->_schliessen();
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), std::optional<bool>(true));
    }

    void veralteteAntwortOhneFehler()
    {
        antworte("antwort", Json{{"success", false}, {"fehler", "schon_beantwortet"},
                                 {"aufgabe", ergoSchirmTask(5, "suche", "in_arbeit")}});
        auto lauf = oeffnen(ergoSchirmTask(5, "f1"));
        QVERIFY(fenster().klicken("ergo-f1-ja"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-ansicht-stand"); }));
        QVERIFY(!fenster().sichtbar("ergo-fehler"));
        QCOMPARE(aktionen(), QStringList{"antwort"});
        screen()->_schliessen();
        QVERIFY(lauf.abwarten());
    }

    void erfolgOhneAufgabeHoltEinmal_data()
    {
        QTest::addColumn<bool>("getGelingt");
        QTest::newRow("get bringt die Aufgabe") << true;
        QTest::newRow("get scheitert") << false;
    }
    void erfolgOhneAufgabeHoltEinmal()
    {
        QFETCH(bool, getGelingt);
        antworte("antwort", Json{{"success", true}});
        if (getGelingt)
            antworte("get", Json{{"success", true}, {"aufgabe", ergoSchirmTask(6, "f2")}});
        auto lauf = oeffnen(ergoSchirmTask(6, "f1"));
        QVERIFY(fenster().klicken("ergo-f1-ja"));
        QVERIFY(bisWahr([&] { return m_anfragen.size() == 2 && !screen()->steuerung().sendet(); }));
        QCOMPARE(aktionen(), QStringList({"antwort", "get"}));
        if (getGelingt) {
            QVERIFY(fenster().sichtbar("ergo-ansicht-f2"));
            QVERIFY(!fenster().sichtbar("ergo-fehler"));
        } else {
            QVERIFY(fenster().sichtbar("ergo-ansicht-f1"));
            QCOMPARE(Fenster::text(fenster().finde("ergo-fehler")),
                     QStringLiteral("Das hat nicht geklappt. Bitte versuchen Sie es noch einmal."));
            QVERIFY(fenster().finde("ergo-f1-ja")->isEnabled());
        }
        screen()->_schliessen();
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), std::optional<bool>(getGelingt));
    }

    void fehlerBehaeltAnsicht()
    {
        m_antworten["antwort"] = {ApiTestUmgebung::antwort(ApiAntwortArt::html500)};
        auto lauf = oeffnen(ergoSchirmTask(6, "f1"));
        QVERIFY(fenster().klicken("ergo-f1-nein"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-fehler"); }));
        QVERIFY(fenster().sichtbar("ergo-ansicht-f1"));
        QCOMPARE(aktionen(), QStringList{"antwort"});
        screen()->_schliessen();
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), std::optional<bool>(false));
    }

    void neuLadenNurOhneFrage()
    {
        antworte("get", Json{{"success", true}, {"aufgabe", ergoSchirmTask(10, "f2")}});
        auto frage = oeffnen(ergoSchirmTask(10, "f1"));
        m_u->uhr().vorspulen(30'000);
        m_u->uhr().vorspulen(30'000);
        QTest::qWait(200);
        QVERIFY(m_anfragen.isEmpty());
        // Back to the foreground: still a question on screen, so nothing either.
        lz().setAnwendungsZustand(Qt::ApplicationInactive);
        lz().setAnwendungsZustand(Qt::ApplicationActive);
        QTest::qWait(100);
        QVERIFY(m_anfragen.isEmpty());
        QVERIFY(fenster().sichtbar("ergo-ansicht-f1"));
        screen()->_schliessen();
        QVERIFY(frage.abwarten());

        antworte("get", Json{{"success", true}, {"aufgabe", ergoSchirmTask(11, "suche", "erledigt")}});
        auto stand = oeffnen(ergoSchirmTask(11, "suche", "in_arbeit"));
        m_u->uhr().vorspulen(29'000);
        QTest::qWait(100);
        QVERIFY(m_anfragen.isEmpty());
        m_u->uhr().vorspulen(1'000);
        QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-ansicht-fertig"); }));
        QCOMPARE(aktionen(), QStringList{"get"});
        // A reload does not count as a change.
        screen()->_schliessen();
        QVERIFY(stand.abwarten());
        QCOMPARE(stand.wert(), std::optional<bool>(false));
    }

    void einmalNeuLadenBeimZurueckkommen()
    {
        antworte("get", Json{{"success", true}, {"aufgabe", ergoSchirmTask(12, "suche", "in_arbeit")}});
        auto lauf = oeffnen(ergoSchirmTask(12, "suche", "in_arbeit"));
        lz().setAnwendungsZustand(Qt::ApplicationInactive);
        m_u->uhr().vorspulen(90'000);
        QTest::qWait(100);
        QVERIFY(m_anfragen.isEmpty());
        lz().setAnwendungsZustand(Qt::ApplicationActive);
        QVERIFY(bisWahr([&] { return m_anfragen.size() == 1; }));
        QTest::qWait(200);
        QCOMPARE(aktionen(), QStringList{"get"});
        screen()->_schliessen();
        QVERIFY(lauf.abwarten());
    }

    void bilder_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("hell") << false;
        QTest::newRow("dunkel") << true;
    }
    void bilder()
    {
        QFETCH(bool, dunkel);
        themaSetzen(dunkel);
        const QString thema = dunkel ? QStringLiteral("dunkel") : QStringLiteral("hell");
        Json kind = ergoSchirmTask(13, "f3b");
        kind["fuer"] = Json{{"name", "Mia Berger"}};
        kind["antworten"] = Json{{"tageszeiten", Json::array({"nachmittags"})}};
        auto f3b = oeffnen(kind);
        QTest::qWait(50);
        QVERIFY(bildSpeichern(m_fenster.get(), QStringLiteral("ergo-anfrage-f3b-%1.png").arg(thema)));
        screen()->_schliessen();
        QVERIFY(f3b.abwarten());
        Json suche = ergoSchirmTask(14, "suche", "in_arbeit");
        suche["frist_bis"] = "2026-03-09";
        suche["zaehler"] = Json{{"angefragt", 2}, {"gesamt", 5}, {"naechste_am", "2026-03-03 09:00:00"}};
        auto stand = oeffnen(suche);
        QTest::qWait(50);
        QVERIFY(bildSpeichern(m_fenster.get(), QStringLiteral("ergo-anfrage-stand-%1.png").arg(thema)));
        screen()->_schliessen();
        QVERIFY(stand.abwarten());
    }
};

QTEST_MAIN(TestErgoAnfrageScreen)
#include "test_ergoanfragescreen.moc"
