#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "Tastaturweg.h"
#include "Bildschirmfoto.h"
#include "FakeKonnektivitaet.h"
#include "FakeStromquelle.h"
#include "FakeUhr.h"
#include "Fenster.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/anfrage/AnfrageSteuerung.h"
#include "services/anfrage/OffeneAnfragen.h"
#include "screens/anfrage/ErgoAnfrageScreen.h"
#include "screens/aufgaben/AufgabeOeffnen.h"
#include "services/anfrage/ErgoTerminKalender.h"
#include "toolkit/MaterialDialog.h"
#include "services/Dienste.h"
#include "services/background/EnergiepolitikWaechter.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/Zurueckwache.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/anfrage/ErgoAnfrageTeile.h"

#include <QKeyEvent>
#include <QLabel>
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

// A task at an appointment question ("t1" … "t3b"), or past it.
Json ergoTerminTask(qint64 id, const char* terminSchritt, const char* status = "termin_bestaetigen")
{
    Json j = ergoSchirmTask(id, terminSchritt, status);
    j["termin"] = Json{{"schritt", terminSchritt},
                       {"praxis", "Praxis Süd"},
                       {"datum", "2026-03-12"},
                       {"uhrzeit", "10:00:00"},
                       {"kalender_termin_id", 304}};
    return j;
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
    // Clicks once the control is laid out (a new view builds its buttons anew).
    bool klick(const char* key)
    {
        const QString k = QString::fromLatin1(key);
        return bisWahr([&] { return fenster().sichtbar(k); }) && fenster().klicken(k);
    }

    Laufend<std::optional<bool>> oeffnen(const Json& task)
    {
        Laufend<std::optional<bool>> lauf(ErgoAnfrageScreen::oeffnen(
            m_home, new AnfrageSteuerung(&m_u->api(), Anfrageart::ergo, ergoSchirmAufgabe(task))));
        QCoreApplication::processEvents();
        return lauf;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void init()
    {
        // The kinds' screens and cards, as the app fills them in when it starts.
        ErgoAnfrageScreen::eintragen();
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
        QVERIFY(!Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::ergo));
    }

    void cleanup()
    {
        themaSetzen(false);
        m_fenster.reset();
        m_u.reset();
        QVERIFY(!Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::ergo));
    }

    void seitenArt()
    {
        auto mitFrage = oeffnen(ergoSchirmTask(7, "f1"));
        QCOMPARE(m_nav->routen().last().art, Route::Art::vollbildDialog);
        QCOMPARE(Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::ergo), std::optional<qint64>(7));
        QVERIFY(fenster().sichtbar("ergo-ansicht-f1"));
        QCOMPARE(fenster().finde<AufgabePille>("ergo-kopf")->text(), QStringLiteral("Ergotherapie-Verordnung"));
        QCOMPARE(Fenster::text(fenster().finde("ergo-frage-nr")), QStringLiteral("Frage 1"));
        QVERIFY(test::einmalPerTastatur(m_fenster.get()));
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

    // The close button's name follows a language switch.
    void schliessenFolgtDerSprache()
    {
        auto lauf = oeffnen(ergoSchirmTask(7, "f1"));
        AppLocalizations::setCurrentLocale(QStringLiteral("en"));
        QEvent wechsel(QEvent::LanguageChange);
        QCoreApplication::sendEvent(screen(), &wechsel);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        const auto en = lookupAppLocalizations(QStringLiteral("en"));
        QWidget* zu = fenster().finde("ergo-schliessen");
        QCOMPARE(zu->accessibleName(), en->close());
        QCOMPARE(zu->toolTip(), en->close());
        screen()->_schliessen();
        QVERIFY(lauf.abwarten());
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

    void vonAussenGeschlossen_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<bool>("antworten");
        for (const char* weg : {"pop", "zurueck", "popUntil", "pushAndRemoveUntil"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 ohne Antwort").arg(weg))) << weg << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 nach Antwort").arg(weg))) << weg << true;
        }
    }
    void vonAussenGeschlossen()
    {
        // Whoever ends the screen's route, the caller hears whether the task changed.
        QFETCH(QString, weg);
        QFETCH(bool, antworten);
        antworte("antwort", Json{{"success", true}, {"aufgabe", ergoSchirmTask(11, "suche", "in_arbeit")}});
        auto lauf = oeffnen(ergoSchirmTask(11, antworten ? "f1" : "suche", antworten ? "offen" : "in_arbeit"));
        if (antworten) {
            QVERIFY(fenster().klicken("ergo-f1-ja"));
            QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-ansicht-stand"); }));
        }
        if (weg == QLatin1String("pop"))
            QVERIFY(m_nav->pop());
        else if (weg == QLatin1String("zurueck"))
            QVERIFY(Zurueckwache::zurueck(screen()));
        else if (weg == QLatin1String("popUntil"))
            m_nav->popUntil([this](const RouteInfo& r) { return r.inhalt == m_home; });
        else
            m_nav->pushAndRemoveUntil(new QWidget, [this](const RouteInfo& r) { return r.inhalt == m_home; });
        // The marker is free at once, before the screen is deleted.
        QVERIFY(!Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::ergo));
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
        QVERIFY(m_u->ruheAbwarten());
        QVERIFY(!Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::ergo));
    }

    void aeltererScreenLaesstNeuerenStehen()
    {
        auto alt = oeffnen(ergoSchirmTask(1, "suche", "in_arbeit"));
        QWidget* altSchirm = screen();
        auto neu = oeffnen(ergoSchirmTask(2, "suche", "in_arbeit"));
        QCOMPARE(Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::ergo), std::optional<qint64>(2));
        Navigator::schliessen(altSchirm, false);
        QVERIFY(alt.abwarten());
        QCOMPARE(Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::ergo), std::optional<qint64>(2));
        screen()->_schliessen();
        QVERIFY(neu.abwarten());
        QVERIFY(!Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::ergo));
    }

    void tageszeitenInFesterFolge()
    {
        antworte("antwort", Json{{"success", true}, {"aufgabe", ergoSchirmTask(4, "suche", "in_arbeit")}});
        auto lauf = oeffnen(ergoSchirmTask(4, "f3b"));
        QVERIFY(fenster().sichtbar("ergo-f3b-karte"));
        QVERIFY(!fenster().finde("ergo-f3b-senden")->isEnabled());
        QCOMPARE(fenster().finde<AufgabeKnopf>("ergo-f3b-senden")->label(), QStringLiteral("Senden"));
        QVERIFY(klick("ergo-f3b-abends"));
        QVERIFY(fenster().finde<ErgoKaestchen>("ergo-f3b-abends")->isChecked());
        QVERIFY(klick("ergo-f3b-nachmittags"));
        QVERIFY(klick("ergo-f3b-vormittags"));
        QVERIFY(klick("ergo-f3b-nachmittags"));
        QVERIFY(!fenster().finde<ErgoKaestchen>("ergo-f3b-nachmittags")->isChecked());
        QVERIFY(fenster().finde("ergo-f3b-senden")->isEnabled());
        QVERIFY(klick("ergo-f3b-senden"));
        // No question follows: the end view, with where the search stands.
        QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-ansicht-ende"); }));
        QCOMPARE(Fenster::text(fenster().finde("ergo-titel")),
                 QStringLiteral("Vielen Dank! Wir haben Ihre Antworten bekommen."));
        QVERIFY(fenster().sichtbar("ergo-ende-stand"));
        QCOMPARE(m_anfragen.size(), 1);
        QCOMPARE(m_anfragen[0]["tageszeiten"], Json::array({"vormittags", "abends"}));
        QCOMPARE(m_anfragen[0]["schritt"], Json("f3b"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-schliessen-knopf"); }));
        QVERIFY(klick("ergo-schliessen-knopf"));
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), std::optional<bool>(true));
    }

    void veralteteAntwortOhneFehler()
    {
        antworte("antwort", Json{{"success", false}, {"fehler", "schon_beantwortet"},
                                 {"aufgabe", ergoSchirmTask(5, "suche", "in_arbeit")}});
        auto lauf = oeffnen(ergoSchirmTask(5, "f1"));
        QVERIFY(klick("ergo-f1-ja"));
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
        QVERIFY(klick("ergo-f1-ja"));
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
        QVERIFY(klick("ergo-f1-nein"));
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
        QVERIFY(m_u->ruheAbwarten());
        QVERIFY(m_anfragen.isEmpty());
        // Back to the foreground: still a question on screen, so nothing either.
        lz().setAnwendungsZustand(Qt::ApplicationInactive);
        lz().setAnwendungsZustand(Qt::ApplicationActive);
        QVERIFY(m_u->ruheAbwarten());
        QVERIFY(m_anfragen.isEmpty());
        QVERIFY(fenster().sichtbar("ergo-ansicht-f1"));
        screen()->_schliessen();
        QVERIFY(frage.abwarten());

        antworte("get", Json{{"success", true}, {"aufgabe", ergoSchirmTask(11, "suche", "erledigt")}});
        auto stand = oeffnen(ergoSchirmTask(11, "suche", "in_arbeit"));
        m_u->uhr().vorspulen(29'000);
        QVERIFY(m_u->ruheAbwarten());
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
        QVERIFY(m_u->ruheAbwarten());
        QVERIFY(m_anfragen.isEmpty());
        lz().setAnwendungsZustand(Qt::ApplicationActive);
        QVERIFY(bisWahr([&] { return m_anfragen.size() == 1; }));
        QVERIFY(m_u->ruheAbwarten());
        QCOMPARE(aktionen(), QStringList{"get"});
        screen()->_schliessen();
        QVERIFY(lauf.abwarten());
    }

    void vAuchWennErledigt()
    {
        Json v = ergoSchirmTask(20, "v", "erledigt");
        Json f2 = ergoSchirmTask(20, "f2");
        f2["vo_kopie"] = Json{{"antwort", "ja"}, {"am", "2026-03-02 09:00:00"}};
        antworte("antwort", Json{{"success", true}, {"aufgabe", f2}});
        auto lauf = oeffnen(v);
        QVERIFY(fenster().sichtbar("ergo-ansicht-v"));
        QVERIFY(fenster().sichtbar("ergo-v-karte"));
        // The consent question has no number.
        QVERIFY(!m_fenster->findChild<QWidget*>(QStringLiteral("ergo-frage-nr")));
        QVERIFY(Fenster::text(fenster().finde("ergo-v-hinweis")).startsWith(QStringLiteral("Wenn Sie Nein sagen")));
        // Not "offen": the document badge instead of the thank-you band.
        QVERIFY(!m_fenster->findChild<QWidget*>(QStringLiteral("ergo-v-dank")));
        QVERIFY(klick("ergo-v-ja"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-ansicht-f2"); }));
        QCOMPARE(m_anfragen.last()["schritt"], Json("v"));
        QCOMPARE(m_anfragen.last()["antwort"], Json("ja"));
        // The consent was answered, so f2 thanks no more.
        QVERIFY(!m_fenster->findChild<QWidget*>(QStringLiteral("ergo-f2-dank")));
        QVERIFY(fenster().sichtbar("ergo-f2-karte"));
        QVERIFY(klick("ergo-schliessen"));
        QVERIFY(lauf.abwarten());
    }

    void nachF3a_data()
    {
        QTest::addColumn<bool>("mitF3b");
        QTest::newRow("f3b folgt") << true;
        QTest::newRow("keine Frage mehr") << false;
    }
    void nachF3a()
    {
        QFETCH(bool, mitF3b);
        const Json weiter = mitF3b ? ergoSchirmTask(21, "f3b") : ergoSchirmTask(21, "suche", "in_arbeit");
        antworte("antwort", Json{{"success", true}, {"aufgabe", weiter}});
        auto lauf = oeffnen(ergoSchirmTask(21, "f3a"));
        QVERIFY(fenster().sichtbar("ergo-f3a-dank"));
        QCOMPARE(fenster().finde<ErgoKaestchen>("ergo-f3a-weg")->text(), QStringLiteral("Hilfe auf dem Weg"));
        QVERIFY(!fenster().finde("ergo-f3a-weiter")->isEnabled());
        QVERIFY(klick("ergo-f3a-weg"));
        QVERIFY(klick("ergo-f3a-dolmetschen"));
        QVERIFY(klick("ergo-f3a-weiter"));
        QVERIFY(bisWahr([&] { return !screen()->steuerung().sendet() && !m_anfragen.isEmpty(); }));
        QCOMPARE(m_anfragen.last()["begleitung_art"], Json::array({"dolmetschen", "weg"}));
        if (mitF3b) {
            QVERIFY(fenster().sichtbar("ergo-ansicht-f3b"));
        } else {
            QVERIFY(fenster().sichtbar("ergo-ansicht-zeit"));
            QCOMPARE(
                Fenster::text(fenster().finde("ergo-zeit-satz")),
                QStringLiteral("Wir können von Montag bis Freitag zwischen 09:00 und 13:00 Uhr mit Ihnen kommen."));
            QVERIFY(klick("ergo-zeit-verstanden"));
            QVERIFY(fenster().sichtbar("ergo-ansicht-ende"));
            QVERIFY(fenster().sichtbar("ergo-ende-stand"));
        }
        screen()->_schliessen();
        QVERIFY(lauf.abwarten());
    }

    void neinBeiF1()
    {
        antworte("antwort", Json{{"success", true}, {"aufgabe", ergoSchirmTask(22, "f1", "abgelehnt")}});
        auto lauf = oeffnen(ergoSchirmTask(22, "f1"));
        QVERIFY(klick("ergo-f1-nein"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-ansicht-nein"); }));
        QCOMPARE(Fenster::text(fenster().finde("ergo-titel")),
                 QStringLiteral("Vielen Dank. Dann kümmern Sie sich selbst um die Termine."));
        QVERIFY(klick("ergo-schliessen-knopf"));
        QVERIFY(lauf.abwarten());
        // Opened later, the same task says it without the thanks.
        auto spaeter = oeffnen(ergoSchirmTask(22, "f1", "abgelehnt"));
        QCOMPARE(Fenster::text(Fenster(screen()).finde("ergo-titel")),
                 QStringLiteral("Sie kümmern sich selbst um die Termine."));
        screen()->_schliessen();
        QVERIFY(spaeter.abwarten());
    }

    void neuerTerminErsetztTDank()
    {
        Json t1b = ergoTerminTask(23, "t1b");
        t1b["termin"]["tageszeiten"] = Json::array({"abends"});
        Json anrufen = ergoTerminTask(23, "anrufen", "in_arbeit");
        antworte("antwort", Json{{"success", true}, {"aufgabe", anrufen}});
        auto lauf = oeffnen(t1b);
        const int vorher = ergoTerminBeantwortet().wert();
        // The saved answer is ticked.
        QVERIFY(fenster().finde<ErgoKaestchen>("ergo-t1b-abends")->isChecked());
        QVERIFY(klick("ergo-t1b-vormittags"));
        QVERIFY(klick("ergo-t1b-senden"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-ansicht-t-dank"); }));
        QCOMPARE(m_anfragen.last()["tageszeiten"], Json::array({"vormittags", "abends"}));
        QCOMPARE(ergoTerminBeantwortet().wert(), vorher + 1);
        QCOMPARE(Fenster::text(fenster().finde("ergo-titel")),
                 QStringLiteral("Vielen Dank. Wir rufen die Praxis wegen eines anderen Termins an."));

        // The practice offers another appointment; the 30-second reload brings it.
        Json neu = ergoTerminTask(23, "t1");
        neu["termin"]["datum"] = "2026-03-13";
        antworte("get", Json{{"success", true}, {"aufgabe", neu}});
        m_u->uhr().vorspulen(30'000);
        QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-ansicht-t1"); }));
        QCOMPARE(Fenster::text(fenster().finde("ergo-t1-info")),
                 QStringLiteral("Die Praxis Praxis Süd kann Sie am Freitag, 13.03.2026, um 10:00 Uhr aufnehmen."));
        antworte("antwort", Json{{"success", true}, {"aufgabe", ergoTerminTask(23, "t1b")}});
        QVERIFY(klick("ergo-t1-nein"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-ansicht-t1b"); }));
        // The boxes start empty for the new appointment.
        for (const char* o : {"vormittags", "nachmittags", "abends"})
            QVERIFY(!fenster().finde<ErgoKaestchen>(QStringLiteral("ergo-t1b-") + QLatin1String(o))->isChecked());
        QVERIFY(!fenster().finde("ergo-t1b-senden")->isEnabled());
        screen()->_schliessen();
        QVERIFY(lauf.abwarten());
    }

    void terminAntwortMeldet_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("mehr");
        QTest::addColumn<bool>("fehler");
        QTest::newRow("erfolg") << "erfolg" << 1 << false;
        QTest::newRow("ohne lesbare Aufgabe") << "ohne" << 1 << true;
        QTest::newRow("veraltet") << "veraltet" << 1 << false;
        QTest::newRow("fehlgeschlagen") << "fehler" << 0 << true;
    }
    void terminAntwortMeldet()
    {
        QFETCH(QString, art);
        QFETCH(int, mehr);
        QFETCH(bool, fehler);
        Json fertig = ergoTerminTask(24, "fertig", "erledigt");
        if (art == QLatin1String("erfolg"))
            antworte("antwort", Json{{"success", true}, {"aufgabe", fertig}});
        else if (art == QLatin1String("ohne"))
            antworte("antwort", Json{{"success", true}});
        else if (art == QLatin1String("veraltet"))
            antworte("antwort", Json{{"success", false}, {"fehler", "anderer_schritt"}, {"aufgabe", fertig}});
        else
            m_antworten["antwort"] = {ApiTestUmgebung::antwort(ApiAntwortArt::html500)};
        auto lauf = oeffnen(ergoTerminTask(24, "t2"));
        QVERIFY(fenster().sichtbar("ergo-t2-karte"));
        QCOMPARE(Fenster::texte(fenster().finde("ergo-t2-termin")),
                 QStringList{QStringLiteral("Erster Termin: Donnerstag, 12.03.2026, 10:00 Uhr")});
        const int vorher = ergoTerminBeantwortet().wert();
        QVERIFY(klick("ergo-t2-nein"));
        QVERIFY(bisWahr([&] { return !m_anfragen.isEmpty() && !screen()->steuerung().sendet(); }));
        QVERIFY(m_u->ruheAbwarten());
        QCOMPARE(ergoTerminBeantwortet().wert(), vorher + mehr);
        QCOMPARE(fenster().sichtbar("ergo-fehler"), fehler);
        if (art == QLatin1String("erfolg"))
            QVERIFY(fenster().sichtbar("ergo-ansicht-t-ende"));
        else if (art == QLatin1String("veraltet"))
            QVERIFY(fenster().sichtbar("ergo-ansicht-fertig"));
        else
            QVERIFY(fenster().sichtbar("ergo-ansicht-t2"));
        screen()->_schliessen();
        QVERIFY(lauf.abwarten());
    }

    void terminFragenBisZumEnde()
    {
        antworte("antwort", Json{{"success", true}, {"aufgabe", ergoTerminTask(25, "t2")}});
        auto lauf = oeffnen(ergoTerminTask(25, "t1"));
        QVERIFY(fenster().sichtbar("ergo-t1-karte"));
        QVERIFY(klick("ergo-t1-ja"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-ansicht-t2"); }));
        antworte("antwort", Json{{"success", true}, {"aufgabe", ergoTerminTask(25, "t3a")}});
        QVERIFY(klick("ergo-t2-ja"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-ansicht-t3a"); }));
        QVERIFY(!fenster().finde("ergo-t3a-weiter")->isEnabled());
        QVERIFY(klick("ergo-t3a-weg"));
        Json fertig = ergoTerminTask(25, "fertig", "erledigt");
        fertig["termin"]["begleitung"] = "vor_ort";
        antworte("antwort", Json{{"success", true}, {"aufgabe", fertig}});
        QVERIFY(klick("ergo-t3a-weiter"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-ansicht-t-ende"); }));
        QCOMPARE(m_anfragen.last()["begleitung_art"], Json::array({"weg"}));
        QCOMPARE(Fenster::text(fenster().finde("ergo-titel")),
                 QStringLiteral("Vielen Dank. Ihr Termin: Donnerstag, 12.03.2026, 10:00 Uhr, Praxis Praxis Süd."));
        QCOMPARE(Fenster::text(fenster().finde("ergo-t-ende-hinweis")), QStringLiteral("Wir kommen mit Ihnen."));
        QVERIFY(klick("ergo-schliessen-knopf"));
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), std::optional<bool>(true));
    }

    void t3bTelefon()
    {
        Json fertig = ergoTerminTask(26, "fertig", "erledigt");
        fertig["termin"]["begleitung"] = "telefon";
        antworte("antwort", Json{{"success", true}, {"aufgabe", fertig}});
        auto lauf = oeffnen(ergoTerminTask(26, "t3b"));
        QCOMPARE(Fenster::text(fenster().finde("ergo-titel")),
                 QStringLiteral("Zu dieser Uhrzeit können wir Sie nicht begleiten."));
        QVERIFY(fenster().sichtbar("ergo-t3b-text"));
        QVERIFY(klick("ergo-t3b-bine"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-ansicht-t-ende"); }));
        QCOMPARE(QString::fromStdString(m_anfragen.last().dump()),
                 QStringLiteral(R"({"antwort":"ok","action":"antwort","id":26,"schritt":"t3b"})"));
        QVERIFY(Fenster::text(fenster().finde("ergo-t-ende-hinweis"))
                    .startsWith(QStringLiteral("Wir helfen Ihnen am Telefon")));
        screen()->_schliessen();
        QVERIFY(lauf.abwarten());
    }

    void statusAnsichten_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("icon");
        QTest::newRow("gestoppt") << "abgebrochen"
                                  << "gestoppt"
                                  << "pause";
        QTest::newRow("abgelaufen") << "abgelaufen"
                                    << "abgelaufen"
                                    << "event_busy";
        QTest::newRow("fertig") << "erledigt"
                                << "fertig"
                                << "check";
        QTest::newRow("stand") << "in_arbeit"
                               << "stand"
                               << "pan_tool";
    }
    void statusAnsichten()
    {
        QFETCH(QString, status);
        QFETCH(QString, schluessel);
        QFETCH(QString, icon);
        auto lauf = oeffnen(ergoSchirmTask(27, "suche", qPrintable(status)));
        QVERIFY(fenster().sichtbar(QStringLiteral("ergo-ansicht-") + schluessel));
        QCOMPARE(Fenster::text(fenster().finde("ergo-titel")), QStringLiteral("Ergotherapie"));
        QVERIFY(fenster().sichtbar("ergo-stand-karte"));
        auto* ansicht = fenster().finde<QWidget>(QStringLiteral("ergo-ansicht-") + schluessel);
        QCOMPARE(ansicht->findChild<AufgabeAbzeichen*>()->icon(), icon);
        // No consent given: no consent card.
        QVERIFY(!m_fenster->findChild<QWidget*>(QStringLiteral("ergo-vo-kopie")));
        QVERIFY(klick("ergo-schliessen-knopf"));
        QVERIFY(lauf.abwarten());
    }

    void einwilligungWiderrufen()
    {
        Json gilt = ergoSchirmTask(28, "suche", "in_arbeit");
        gilt["vo_kopie"] = Json{{"antwort", "ja"}, {"am", "2026-03-01 09:00:00"}};
        Json widerrufen = gilt;
        widerrufen["vo_kopie"]["widerrufen_am"] = "2026-03-02 09:30:00";
        auto lauf = oeffnen(gilt);
        QVERIFY(fenster().sichtbar("ergo-vo-kopie"));
        QVERIFY(klick("ergo-vo-kopie-widerrufen-knopf"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-vo-kopie-frage"); }));
        auto* dialog = fenster().finde<MaterialDialog>("ergo-vo-kopie-frage");
        QCOMPARE(dialog->titelLabel()->text(), QStringLiteral("Einwilligung widerrufen"));
        QCOMPARE(
            dialog->textLabel()->text(),
            QStringLiteral("Wir schicken den Praxen eine Kopie Ihrer Verordnung (Ihre Einwilligung vom 01.03.2026)."));
        QVERIFY(klick("ergo-vo-kopie-abbrechen"));
        QVERIFY(bisWahr([&] { return !m_fenster->findChild<MaterialDialog*>(); }));
        QVERIFY(m_u->ruheAbwarten());
        QVERIFY(m_anfragen.isEmpty());

        // The server answers with the consent still in force: that did not work.
        antworte("vo_kopie_widerrufen", Json{{"success", true}, {"aufgabe", gilt}});
        QVERIFY(klick("ergo-vo-kopie-widerrufen-knopf"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-vo-kopie-ja"); }));
        QVERIFY(klick("ergo-vo-kopie-ja"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-fehler"); }));
        QCOMPARE(Fenster::text(fenster().finde("ergo-fehler")),
                 QStringLiteral("Das hat nicht geklappt. Bitte versuchen Sie es noch einmal."));
        QCOMPARE(aktionen(), QStringList{"vo_kopie_widerrufen"});

        antworte("vo_kopie_widerrufen", Json{{"success", true}, {"aufgabe", widerrufen}});
        QVERIFY(klick("ergo-vo-kopie-widerrufen-knopf"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-vo-kopie-ja"); }));
        QVERIFY(klick("ergo-vo-kopie-ja"));
        QVERIFY(bisWahr([&] { return m_fenster->findChild<QWidget*>(QStringLiteral("ergo-vo-kopie-widerrufen")); }));
        QVERIFY(!fenster().sichtbar("ergo-fehler"));
        QVERIFY(klick("ergo-schliessen"));
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), std::optional<bool>(true));
    }

    void widerrufDialogOhneDatum()
    {
        Json ohne = ergoSchirmTask(29, "suche", "in_arbeit");
        ohne["vo_kopie"] = Json{{"antwort", "ja"}};
        auto lauf = oeffnen(ohne);
        Laufend<bool> frage([](ErgoAnfrageScreen* s) -> QCoro::Task<bool> {
            auto t = s->_voKopieWiderrufen();
            co_await t;
            co_return true;
        }(screen()));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-vo-kopie-frage"); }));
        auto* dialog = fenster().finde<MaterialDialog>("ergo-vo-kopie-frage");
        QVERIFY(dialog->titelLabel()->isVisible());
        QVERIFY(!dialog->textLabel()->isVisible());
        QVERIFY(fenster().sichtbar("ergo-vo-kopie-ja"));
        QVERIFY(klick("ergo-vo-kopie-abbrechen"));
        QVERIFY(frage.abwarten());
        QVERIFY(m_anfragen.isEmpty());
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
        const auto bild = [&](const QString& name) {
            QVERIFY(m_u->ruheAbwarten());
            QVERIFY(bildSpeichern(m_fenster.get(), QStringLiteral("ergo-anfrage-%1-%2.png").arg(name, thema)));
        };
        const auto zu = [&](Laufend<std::optional<bool>>& lauf) {
            screen()->_schliessen();
            QVERIFY(lauf.abwarten());
        };
        Json kind = ergoSchirmTask(13, "f1");
        kind["fuer"] = Json{{"name", "Mia Berger"}};
        kind["arzt"] = "Dr. Sabine Kraus";
        {
            auto f1 = oeffnen(kind);
            bild(QStringLiteral("f1"));
            zu(f1);
        }
        {
            auto v = oeffnen(ergoSchirmTask(13, "v"));
            bild(QStringLiteral("v"));
            zu(v);
        }
        {
            antworte("antwort", Json{{"success", true}, {"aufgabe", ergoSchirmTask(13, "suche", "in_arbeit")}});
            Json f3a = ergoSchirmTask(13, "f3a");
            f3a["antworten"] = Json{{"begleitung_art", Json::array({"weg"})}};
            auto lauf = oeffnen(f3a);
            bild(QStringLiteral("f3a"));
            QVERIFY(klick("ergo-f3a-weiter"));
            QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-ansicht-zeit"); }));
            bild(QStringLiteral("zeit"));
            QVERIFY(klick("ergo-zeit-verstanden"));
            bild(QStringLiteral("ende"));
            zu(lauf);
        }
        {
            auto t1 = oeffnen(ergoTerminTask(13, "t1"));
            bild(QStringLiteral("t1"));
            zu(t1);
        }
        {
            Json t1b = ergoTerminTask(13, "t1b");
            t1b["termin"]["tageszeiten"] = Json::array({"vormittags"});
            antworte("antwort", Json{{"success", true}, {"aufgabe", ergoTerminTask(13, "anrufen", "in_arbeit")}});
            auto lauf = oeffnen(t1b);
            bild(QStringLiteral("t1b"));
            QVERIFY(klick("ergo-t1b-senden"));
            QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-ansicht-t-dank"); }));
            bild(QStringLiteral("t-dank"));
            zu(lauf);
        }
        {
            auto t2 = oeffnen(ergoTerminTask(13, "t2"));
            bild(QStringLiteral("t2"));
            zu(t2);
        }
        {
            Json fertig = ergoTerminTask(13, "fertig", "erledigt");
            fertig["termin"]["begleitung"] = "telefon";
            antworte("antwort", Json{{"success", true}, {"aufgabe", fertig}});
            auto lauf = oeffnen(ergoTerminTask(13, "t3b"));
            bild(QStringLiteral("t3b"));
            QVERIFY(klick("ergo-t3b-bine"));
            QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-ansicht-t-ende"); }));
            bild(QStringLiteral("t-ende"));
            zu(lauf);
        }
        {
            Json suche = ergoSchirmTask(14, "suche", "in_arbeit");
            suche["frist_bis"] = "2026-03-09";
            suche["zaehler"] = Json{{"angefragt", 2}, {"gesamt", 5}, {"naechste_am", "2026-03-03 09:00:00"}};
            suche["vo_kopie"] = Json{{"antwort", "ja"}, {"am", "2026-03-01 09:00:00"}};
            auto stand = oeffnen(suche);
            bild(QStringLiteral("stand"));
            QVERIFY(klick("ergo-vo-kopie-widerrufen-knopf"));
            QVERIFY(bisWahr([&] { return fenster().sichtbar("ergo-vo-kopie-frage"); }));
            bild(QStringLiteral("widerruf"));
            QVERIFY(klick("ergo-vo-kopie-abbrechen"));
            QVERIFY(bisWahr([&] { return !m_fenster->findChild<MaterialDialog*>(); }));
            zu(stand);
        }
    }
};

QTEST_MAIN(TestErgoAnfrageScreen)
#include "test_ergoanfragescreen.moc"
