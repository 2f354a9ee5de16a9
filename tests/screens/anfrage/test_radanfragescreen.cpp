#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "FakeKonnektivitaet.h"
#include "FakeStromquelle.h"
#include "FakeUhr.h"
#include "Fenster.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/anfrage/AnfrageSteuerung.h"
#include "services/anfrage/OffeneAnfragen.h"
#include "screens/anfrage/RadAnfrageScreen.h"
#include "screens/aufgaben/AufgabeOeffnen.h"
#include "services/Dienste.h"
#include "services/background/EnergiepolitikWaechter.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AufgabeArten.h"
#include "widgets/anfrage/ErgoAnfrageTeile.h"
#include "widgets/anfrage/RadAnfrageTeile.h"

#include <QFloat16>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kRadPfad = QStringLiteral("/api/rad_anfrage/mitglied.php");

Json radSchirmTask(qint64 id, const char* schritt, const char* status = "offen")
{
    Json fenster = Json::array();
    for (int tag = 1; tag <= 5; ++tag)
        fenster.push_back(Json{{"wochentag", tag}, {"von", "09:00"}, {"bis", "15:00"}});
    return Json{{"id", id},
                {"typ", "radiologie_termin"},
                {"status", status},
                {"schritt", schritt},
                {"arzt", {{"titel", "Dr."}, {"name", "Jonas Weber"}}},
                {"untersuchung", {{"art", "MRT"}, {"region", "Knie links"}}},
                {"ueberweisung", {{"ausgestellt_am", "2026-02-27"}}},
                {"dienstzeit", fenster},
                {"praxen", Json::array({Json{{"id", 1}, {"name", "Radiologie Nord"}, {"status", "wartet"}},
                                        Json{{"id", 2}, {"name", "Radiologie Süd"}, {"status", "nicht_moeglich"}}})}};
}

// The search runs; the referral question was answered (or, with ue "offen", is asked again).
Json radSuche(qint64 id, const char* ue = "ja")
{
    Json j = radSchirmTask(id, "suche", "in_arbeit");
    j["ue"] = Json{{"zustand", ue}};
    j["zaehler"] = Json{{"angefragt", 2}, {"gesamt", 5}};
    return j;
}

Json radMitTermin(Json j)
{
    j["termin"] = Json{{"praxis_id", 1},        {"praxis_name", "Radiologie Nord"}, {"datum", "2026-03-09"},
                       {"uhrzeit", "14:30:00"}, {"strasse", "Hauptstr. 1"},         {"plz_ort", "80331 München"}};
    j["praxen"][0]["status"] = "termin";
    return j;
}

MitgliedAufgabe radSchirmAufgabe(const Json& j)
{
    return *MitgliedAufgabe::ausJson(j);
}

TestServer::Antwort radSchirmAntwort(const Json& j)
{
    return TestServer::Antwort::json(QByteArray::fromStdString(j.dump()));
}

} // namespace

class TestRadAnfrageScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_home = nullptr;
    QList<Json> m_anfragen;
    QHash<QString, QList<TestServer::Antwort>> m_antworten;

    Fenster fenster() const { return Fenster(m_fenster.get()); }
    RadAnfrageScreen* screen() const { return qobject_cast<RadAnfrageScreen*>(m_nav->current()); }
    void antworte(const QString& aktion, const Json& j) { m_antworten[aktion] = {radSchirmAntwort(j)}; }
    bool hat(const QString& key) const { return m_fenster->findChild<QWidget*>(key) != nullptr; }
    QString titel() const { return Fenster::text(Fenster(screen()).finde("rad-titel")); }
    AppLebenszyklus& lz() { return Dienste::hole<AppLebenszyklus>(); }
    // Clicks once the control is laid out (a new view builds its buttons anew).
    bool klick(const char* key)
    {
        const QString k = QString::fromLatin1(key);
        return bisWahr([&] { return fenster().sichtbar(k); }) && fenster().klicken(k);
    }

    Laufend<std::optional<bool>> oeffnen(const Json& task)
    {
        Laufend<std::optional<bool>> lauf(RadAnfrageScreen::oeffnen(
            m_home, new AnfrageSteuerung(&m_u->api(), Anfrageart::rad, radSchirmAufgabe(task))));
        QCoreApplication::processEvents();
        return lauf;
    }
    void zu(Laufend<std::optional<bool>>& lauf)
    {
        screen()->_schliessen();
        QVERIFY(lauf.abwarten());
    }
    bool fertigGesendet() const { return !m_anfragen.isEmpty() && !screen()->steuerung().sendet(); }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
    void cleanupTestCase()
    {
        AufgabeArten::zuruecksetzen();
        Dienste::zuruecksetzen();
    }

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
        m_u->server().antworteMit("POST", kRadPfad, [this](const TestServer::Anfrage& a) {
            const Json body = Json::parse(a.body.toStdString(), nullptr, false);
            m_anfragen << body;
            const QString aktion = QString::fromStdString(body.value("action", std::string()));
            QList<TestServer::Antwort>& folge = m_antworten[aktion];
            if (folge.isEmpty())
                return TestServer::Antwort::json(R"({"success":false})");
            return folge.size() > 1 ? folge.takeFirst() : folge.first();
        });
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(480, 860);
        m_nav = new Navigator(m_fenster.get());
        m_nav->resize(480, 860);
        m_home = new QWidget;
        new QVBoxLayout(m_home);
        m_nav->push(m_home);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
        QVERIFY(!Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::rad));
    }

    void cleanup()
    {
        themaSetzen(false);
        m_fenster.reset();
        m_u.reset();
        QVERIFY(!Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::rad));
    }

    void rahmen()
    {
        Json kind = radSchirmTask(1, "f1");
        kind["fuer"] = Json{{"name", "Lena Berger"}};
        auto lauf = oeffnen(kind);
        QCOMPARE(m_nav->routen().last().art, Route::Art::vollbildDialog);
        QCOMPARE(Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::rad), std::optional<qint64>(1));
        QCOMPARE(fenster().finde<AufgabePille>("rad-kopf")->text(), QStringLiteral("Überweisung zur Radiologie"));
        QCOMPARE(fenster().finde<IconKnopf>("rad-schliessen")->toolTip(), QStringLiteral("Schließen"));
        QVERIFY(fenster().sichtbar("rad-ansicht-f1"));
        QCOMPARE(Fenster::text(fenster().finde("rad-f1-dank")),
                 QStringLiteral("Dr. Jonas Weber hat Sie für MRT (Knie links) zur Radiologie überwiesen."));
        QVERIFY(Fenster::texte(fenster().finde("rad-ueberweisung-vom"))
                    .contains(QStringLiteral("Überweisung vom 27.02.2026")));
        QCOMPARE(Fenster::text(fenster().finde("rad-frage-nr")), QStringLiteral("Frage 1"));
        QCOMPARE(Fenster::text(fenster().finde("rad-frage")),
                 QStringLiteral("Sollen wir den Termin für Sie vereinbaren?"));
        QVERIFY(Fenster::text(fenster().finde("rad-f1-hinweis")).contains(QStringLiteral("Ihres Kindes")));
        QVERIFY(fenster().sichtbar("rad-fuer-kind"));
        // The child band stays on the next view too.
        Json f2 = radSchirmTask(1, "f2");
        f2["fuer"] = Json{{"name", "Lena Berger"}};
        antworte("antwort", Json{{"success", true}, {"aufgabe", f2}});
        QVERIFY(klick("rad-f1-ja"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("rad-ansicht-f2"); }));
        QVERIFY(fenster().sichtbar("rad-fuer-kind"));
        QCOMPARE(Fenster::text(fenster().finde("rad-f2-zeit")),
                 QStringLiteral("Wir können von Montag bis Freitag zwischen 09:00 und 15:00 Uhr mitkommen."));
        QCOMPARE(QString::fromStdString(m_anfragen.last().dump()),
                 QStringLiteral(R"({"antwort":"ja","action":"antwort","id":1,"schritt":"f1"})"));
        QVERIFY(klick("rad-schliessen"));
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), std::optional<bool>(true));
    }

    void neinBeiF1()
    {
        antworte("antwort", Json{{"success", true}, {"aufgabe", radSchirmTask(2, "f1", "abgelehnt")}});
        auto lauf = oeffnen(radSchirmTask(2, "f1"));
        QVERIFY(klick("rad-f1-nein"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("rad-ansicht-nein"); }));
        QCOMPARE(titel(), QStringLiteral("Gut. Dann kümmern Sie sich selbst um den Termin."));
        QVERIFY(klick("rad-schliessen-knopf"));
        QVERIFY(lauf.abwarten());
        auto spaeter = oeffnen(radSchirmTask(2, "f1", "abgelehnt"));
        QCOMPARE(m_nav->routen().last().art, Route::Art::seite);
        QCOMPARE(titel(), QStringLiteral("Sie kümmern sich selbst um den Termin."));
        zu(spaeter);
    }

    void nachF3a_data()
    {
        QTest::addColumn<QString>("weiter");
        QTest::addColumn<QString>("danach");
        QTest::newRow("f3b folgt") << "f3b"
                                   << "";
        QTest::newRow("fu folgt") << "fu"
                                  << "fu";
        QTest::newRow("keine Frage") << "suche"
                                     << "ende";
    }
    void nachF3a()
    {
        QFETCH(QString, weiter);
        QFETCH(QString, danach);
        const Json naechste = weiter == QLatin1String("suche") ? radSuche(3) : radSchirmTask(3, qPrintable(weiter));
        antworte("antwort", Json{{"success", true}, {"aufgabe", naechste}});
        auto lauf = oeffnen(radSchirmTask(3, "f3a"));
        QCOMPARE(Fenster::text(fenster().finde("rad-frage-nr")), QStringLiteral("Frage 3"));
        QVERIFY(Fenster::texte(fenster().finde("rad-f3a-zeit"))
                    .contains(QStringLiteral(
                        "Wir fragen nach einem Termin von Montag bis Freitag zwischen 09:00 und 15:00 Uhr.")));
        QVERIFY(!fenster().finde("rad-f3a-senden")->isEnabled());
        QVERIFY(klick("rad-f3a-weg"));
        QVERIFY(fenster().finde("rad-f3a-senden")->isEnabled());
        QVERIFY(klick("rad-f3a-weg"));
        QVERIFY(!fenster().finde("rad-f3a-senden")->isEnabled());
        QVERIFY(klick("rad-f3a-weg"));
        QVERIFY(klick("rad-f3a-dolmetschen"));
        QVERIFY(klick("rad-f3a-senden"));
        QVERIFY(bisWahr([&] { return fertigGesendet(); }));
        QCOMPARE(m_anfragen.last()["begleitung_art"], Json::array({"dolmetschen", "weg"}));
        if (danach.isEmpty()) {
            QVERIFY(fenster().sichtbar("rad-ansicht-f3b"));
        } else {
            QVERIFY(fenster().sichtbar("rad-ansicht-zeit"));
            QCOMPARE(Fenster::text(fenster().finde("rad-zeit-satz")),
                     QStringLiteral("Wir können von Montag bis Freitag zwischen 09:00 und 15:00 Uhr mitkommen."));
            QVERIFY(klick("rad-zeit-verstanden"));
            QVERIFY(fenster().sichtbar(QStringLiteral("rad-ansicht-") + danach));
        }
        zu(lauf);
    }

    void f3bWeiter()
    {
        antworte("antwort", Json{{"success", true}, {"aufgabe", radSchirmTask(4, "f4")}});
        Json f3b = radSchirmTask(4, "f3b");
        f3b["antworten"] = Json{{"tageszeiten", Json::array({"abends"})}};
        auto lauf = oeffnen(f3b);
        QVERIFY(fenster().finde<ErgoKaestchen>("rad-f3b-abends")->isChecked());
        QVERIFY(klick("rad-f3b-abends"));
        QVERIFY(!fenster().finde("rad-f3b-weiter")->isEnabled());
        QVERIFY(klick("rad-f3b-nachmittags"));
        QVERIFY(klick("rad-f3b-vormittags"));
        QVERIFY(klick("rad-f3b-weiter"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("rad-ansicht-f4"); }));
        QCOMPARE(m_anfragen.last()["tageszeiten"], Json::array({"vormittags", "nachmittags"}));
        QVERIFY(fenster().sichtbar("rad-f4-hinweis"));
        zu(lauf);
    }

    void f4DannFu()
    {
        antworte("antwort", Json{{"success", true}, {"aufgabe", radSchirmTask(5, "fu")}});
        auto lauf = oeffnen(radSchirmTask(5, "f4"));
        QVERIFY(klick("rad-f4-nein"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("rad-ansicht-fu"); }));
        QVERIFY(!hat("rad-ansicht-ende"));
        zu(lauf);
    }

    void fuNummer_data()
    {
        QTest::addColumn<bool>("begleitung");
        QTest::addColumn<QString>("nummer");
        QTest::newRow("mit Begleitung") << true << "Frage 4";
        QTest::newRow("ohne Begleitung") << false << "Frage 5";
    }
    void fuNummer()
    {
        QFETCH(bool, begleitung);
        QFETCH(QString, nummer);
        Json fu = radSchirmTask(6, "fu");
        fu["antworten"] = Json{{"begleitung", begleitung}};
        auto lauf = oeffnen(fu);
        QCOMPARE(Fenster::text(fenster().finde("rad-frage-nr")), nummer);
        QVERIFY(fenster().sichtbar("rad-fu-hinweis"));
        zu(lauf);
    }

    void fuJaZeigtEnde()
    {
        antworte("antwort", Json{{"success", true}, {"aufgabe", radSuche(7)}});
        auto lauf = oeffnen(radSchirmTask(7, "fu"));
        QVERIFY(klick("rad-fu-ja"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("rad-ansicht-ende"); }));
        QCOMPARE(titel(), QStringLiteral("Vielen Dank! Wir haben Ihre Antworten bekommen."));
        QVERIFY(Fenster::texte(fenster().finde("rad-fu-dank-ja"))
                    .contains(QStringLiteral("Danke. Wir schicken Ihre Überweisung an die Praxen.")));
        QVERIFY(Fenster::text(fenster().finde("rad-ende-text")).contains(QStringLiteral("die MRT machen")));
        QVERIFY(fenster().sichtbar("rad-ende-stand"));
        QVERIFY(fenster().sichtbar("rad-zaehler"));
        QVERIFY(klick("rad-schliessen-knopf"));
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), std::optional<bool>(true));
    }

    void andererSchrittOhneFehler()
    {
        antworte("antwort",
                 Json{{"success", false}, {"fehler", "anderer_schritt"}, {"aufgabe", radSchirmTask(8, "f3b")}});
        auto lauf = oeffnen(radSchirmTask(8, "f4"));
        QVERIFY(klick("rad-f4-ja"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("rad-ansicht-f3b"); }));
        QVERIFY(!fenster().sichtbar("rad-fehler"));
        zu(lauf);
    }

    void fehlerBleibtStehen()
    {
        m_antworten["antwort"] = {ApiTestUmgebung::antwort(ApiAntwortArt::html500)};
        auto lauf = oeffnen(radSchirmTask(9, "fu"));
        QVERIFY(klick("rad-fu-nein"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("rad-fehler"); }));
        QCOMPARE(Fenster::text(fenster().finde("rad-fehler")),
                 QStringLiteral("Das hat nicht geklappt. Bitte versuchen Sie es noch einmal."));
        QVERIFY(fenster().sichtbar("rad-ansicht-fu"));
        QVERIFY(fenster().finde("rad-fu-nein")->isEnabled());
        zu(lauf);
    }

    void nachfrageVorDemTermin()
    {
        Json gefragt = radMitTermin(radSuche(10, "offen"));
        Json beantwortet = radMitTermin(radSuche(10, "nein"));
        antworte("antwort", Json{{"success", true}, {"aufgabe", beantwortet}});
        auto lauf = oeffnen(gefragt);
        QCOMPARE(m_nav->routen().last().art, Route::Art::vollbildDialog);
        QVERIFY(fenster().sichtbar("rad-ansicht-nachfrage"));
        QCOMPARE(titel(), QStringLiteral("Noch eine Frage zu Ihrer Überweisung"));
        QVERIFY(!fenster().sichtbar("rad-frage-nr"));
        QVERIFY(klick("rad-fu-nein"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("rad-ansicht-termin"); }));
        QCOMPARE(m_anfragen.last()["schritt"], Json("fu"));
        // No end view after the question asked again: the status with the thanks band.
        QVERIFY(Fenster::texte(fenster().finde("rad-fu-dank-nein"))
                    .contains(QStringLiteral("In Ordnung. Die Praxen bekommen Ihre Überweisung nicht.")));
        QVERIFY(fenster().sichtbar("rad-termin"));
        QCOMPARE(Fenster::text(fenster().finde("rad-termin-zeit")), QStringLiteral("Montag, 09.03.2026, 14:30 Uhr"));
        zu(lauf);
    }

    void neuLadenBringtNachfrage()
    {
        antworte("get", Json{{"success", true}, {"aufgabe", radSuche(11, "offen")}});
        auto lauf = oeffnen(radSuche(11));
        QVERIFY(fenster().sichtbar("rad-ansicht-stand"));
        m_u->uhr().vorspulen(30'000);
        QVERIFY(bisWahr([&] { return fenster().sichtbar("rad-ansicht-nachfrage"); }));
        // A question is on screen now: the next reloads wait.
        m_u->uhr().vorspulen(30'000);
        QVERIFY(m_u->ruheAbwarten());
        QCOMPARE(m_anfragen.size(), 1);
        zu(lauf);
    }

    void statusAnsichten_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("icon");
        QTest::newRow("termin") << "termin"
                                << "termin"
                                << "event_available";
        QTest::newRow("fertig") << "erledigt"
                                << "fertig"
                                << "check";
        QTest::newRow("gestoppt") << "abgebrochen"
                                  << "gestoppt"
                                  << "pause";
        QTest::newRow("stand") << "in_arbeit"
                               << "stand"
                               << "track_changes";
        QTest::newRow("keine Antwort") << "keine_antwort"
                                       << "keine_antwort"
                                       << "event_busy";
    }
    void statusAnsichten()
    {
        QFETCH(QString, art);
        QFETCH(QString, schluessel);
        QFETCH(QString, icon);
        Json task = radSuche(12);
        if (art == QLatin1String("termin"))
            task = radMitTermin(task);
        else
            task["status"] = art.toStdString();
        auto lauf = oeffnen(task);
        QCOMPARE(m_nav->routen().last().art, Route::Art::seite);
        QVERIFY(fenster().sichtbar(QStringLiteral("rad-ansicht-") + schluessel));
        QCOMPARE(titel(), QStringLiteral("Radiologie"));
        auto* ansicht = fenster().finde<QWidget>(QStringLiteral("rad-ansicht-") + schluessel);
        QCOMPARE(ansicht->findChild<AufgabeAbzeichen*>()->icon(), icon);
        QVERIFY(hat(schluessel == QLatin1String("keine_antwort") ? QStringLiteral("rad-keine-antwort")
                                                                 : QStringLiteral("rad-stand-karte")));
        QVERIFY(klick("rad-schliessen-knopf"));
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), std::optional<bool>(false));
    }

    void ausDerAufgabenliste()
    {
        RadAnfrageScreen::eintragen();
        antworte("antwort", Json{{"success", true}, {"aufgabe", radSchirmTask(13, "f2")}});
        Laufend<bool> lauf(aufgabeSeiteOeffnen(m_home, &m_u->api(), radSchirmAufgabe(radSchirmTask(13, "f1"))));
        QVERIFY(bisWahr([&] { return screen() != nullptr; }));
        QVERIFY(klick("rad-f1-ja"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("rad-ansicht-f2"); }));
        QVERIFY(klick("rad-schliessen"));
        QVERIFY(lauf.abwarten());
        QVERIFY(lauf.wert());
        AufgabeArten::zuruecksetzen();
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
            QVERIFY(bildSpeichern(m_fenster.get(), QStringLiteral("rad-anfrage-%1-%2.png").arg(name, thema)));
        };
        Json kind = radSchirmTask(20, "f1");
        kind["fuer"] = Json{{"name", "Lena Berger"}};
        const QList<std::pair<QString, Json>> seiten{{QStringLiteral("f1"), kind},
                                                     {QStringLiteral("f2"), radSchirmTask(20, "f2")},
                                                     {QStringLiteral("f3a"), radSchirmTask(20, "f3a")},
                                                     {QStringLiteral("f3b"), radSchirmTask(20, "f3b")},
                                                     {QStringLiteral("fu"), radSchirmTask(20, "fu")},
                                                     {QStringLiteral("nachfrage"), radMitTermin(radSuche(20, "offen"))},
                                                     {QStringLiteral("termin"), radMitTermin(radSuche(20))},
                                                     {QStringLiteral("stand"), radSuche(20)}};
        for (const auto& [name, task] : seiten) {
            auto lauf = oeffnen(task);
            bild(name);
            zu(lauf);
        }
        antworte("antwort", Json{{"success", true}, {"aufgabe", radSuche(20)}});
        auto lauf = oeffnen(radSchirmTask(20, "f3a"));
        QVERIFY(klick("rad-f3a-weg"));
        QVERIFY(klick("rad-f3a-senden"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("rad-ansicht-zeit"); }));
        bild(QStringLiteral("zeit"));
        QVERIFY(klick("rad-zeit-verstanden"));
        bild(QStringLiteral("ende"));
        zu(lauf);
    }
};

QTEST_MAIN(TestRadAnfrageScreen)
#include "test_radanfragescreen.moc"
