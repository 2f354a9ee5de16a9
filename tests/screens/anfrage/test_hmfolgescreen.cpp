#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "FakeDateiwahl.h"
#include "FakeKonnektivitaet.h"
#include "FakeStromquelle.h"
#include "FakeUhr.h"
#include "Fenster.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/anfrage/AnfrageSteuerung.h"
#include "services/anfrage/OffeneAnfragen.h"
#include "screens/anfrage/HmFolgeScreen.h"
#include "screens/aufgaben/AufgabeOeffnen.h"
#include "services/Dienste.h"
#include "services/anfrage/HmRezept.h"
#include "services/background/EnergiepolitikWaechter.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/anfrage/ErgoAnfrageTeile.h"
#include "widgets/anfrage/HmFolgeTeile.h"

#include <QFile>
#include <QFloat16>
#include <QKeyEvent>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kHmPfad = QStringLiteral("/api/hm_folge/mitglied.php");

Json hmSchirmTask(qint64 id, const char* status, const char* schritt = "f1")
{
    return Json{{"id", id},
                {"typ", "hm_folge"},
                {"status", status},
                {"schritt", schritt},
                {"bereich_kurz", "physio"},
                {"arzt", {{"name", "Dr. Jonas Hofmann"}, {"adresse", "Hohenzollernstr. 21, 80801 München"}}},
                {"verordnung", {{"rest", 2}}},
                {"dienstzeit", Json::array({Json{{"wochentag", 1}, {"von", "09:00"}, {"bis", "15:00"}},
                                            Json{{"wochentag", 2}, {"von", "09:00"}, {"bis", "15:00"}},
                                            Json{{"wochentag", 3}, {"von", "09:00"}, {"bis", "15:00"}},
                                            Json{{"wochentag", 4}, {"von", "09:00"}, {"bis", "15:00"}},
                                            Json{{"wochentag", 5}, {"von", "09:00"}, {"bis", "15:00"}}})}};
}

Json hmSchirmRezept(qint64 id, const char* frage = "f4")
{
    Json j = hmSchirmTask(id, "frage_rezept", "rezept");
    j["frage"] = frage;
    j["termin"] = Json{{"datum", "2026-03-05"},
                       {"uhrzeit", "09:15:00"},
                       {"begleitung", true},
                       {"begleitung_art", Json::array({"dolmetschen", "weg"})}};
    j["antworten"] = Json{{"termin", true}};
    j["beantwortet_am"] = "2026-02-20 09:30:00";
    return j;
}

MitgliedAufgabe hmSchirmAufgabe(const Json& j)
{
    return *MitgliedAufgabe::ausJson(j);
}

TestServer::Antwort hmSchirmAntwort(const Json& j)
{
    return TestServer::Antwort::json(QByteArray::fromStdString(j.dump()));
}

} // namespace

class TestHmFolgeScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::shared_ptr<FakeDateiwahl> m_wahl;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_home = nullptr;
    QList<Json> m_anfragen;
    QList<TestServer::Anfrage> m_hochgeladen;
    QHash<QString, QList<TestServer::Antwort>> m_antworten;

    Fenster fenster() const { return Fenster(m_fenster.get()); }
    HmFolgeScreen* screen() const { return qobject_cast<HmFolgeScreen*>(m_nav->current()); }
    QStringList aktionen() const
    {
        QStringList a;
        for (const Json& j : m_anfragen)
            a << QString::fromStdString(j.value("action", std::string()));
        return a;
    }
    void antworte(const QString& aktion, const Json& j) { m_antworten[aktion] = {hmSchirmAntwort(j)}; }
    // Clicks once the control is laid out and enabled.
    bool klick(const QString& key) const
    {
        return bisWahr([&] {
                   QWidget* w = fenster().wurzel()->findChild<QWidget*>(key);
                   return w && Fenster::sichtbar(w) && w->isEnabled();
               })
               && fenster().klicken(key);
    }
    QString text(const char* key) const { return Fenster::text(fenster().finde(QString::fromLatin1(key))); }

    Laufend<std::optional<bool>> oeffnen(const MitgliedAufgabe& aufgabe)
    {
        Laufend<std::optional<bool>> lauf(
            HmFolgeScreen::oeffnen(m_home, new AnfrageSteuerung(&m_u->api(), Anfrageart::hm, aufgabe)));
        QCoreApplication::processEvents();
        return lauf;
    }
    Laufend<std::optional<bool>> oeffnen(const Json& task) { return oeffnen(hmSchirmAufgabe(task)); }
    bool schliessen(Laufend<std::optional<bool>>& lauf)
    {
        screen()->_schliessen();
        return lauf.abwarten();
    }
    QString hochladenDatei(const QString& name, qint64 groesse)
    {
        const QString pfad = m_u->datei(name, QByteArray("x"));
        QFile f(pfad);
        if (!f.open(QIODevice::ReadWrite) || !f.resize(groesse))
            qFatal("could not size the test file");
        return pfad;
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
        HmFolgeScreen::eintragen();
        Plattform::zuruecksetzen();
        auto strom = std::make_shared<FakeStromquelle>();
        strom->stand = 80;
        Plattform::setze<Stromquelle>(strom);
        Plattform::setze<Konnektivitaet>(std::make_shared<FakeKonnektivitaet>());
        m_wahl = std::make_shared<FakeDateiwahl>();
        Plattform::setze<Dateiwahl>(m_wahl);
        Dienste::setze<EnergiepolitikWaechter>(nullptr);
        Dienste::hole<AppLebenszyklus>().setHauptfenster(Hauptfensterzustand::sichtbar);
        Dienste::hole<AppLebenszyklus>().setAnwendungsZustand(Qt::ApplicationActive);

        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_anfragen.clear();
        m_hochgeladen.clear();
        m_antworten.clear();
        m_u->server().antworteMit("POST", kHmPfad, [this](const TestServer::Anfrage& a) {
            QString aktion;
            if (!a.teile.isEmpty()) {
                m_hochgeladen << a;
                aktion = QStringLiteral("rezept");
            } else {
                const Json body = Json::parse(a.body.toStdString(), nullptr, false);
                m_anfragen << body;
                aktion = QString::fromStdString(body.value("action", std::string()));
            }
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
        QVERIFY(!Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::hm));
    }

    void cleanup()
    {
        themaSetzen(false);
        m_fenster.reset();
        m_u.reset();
        QVERIFY(!Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::hm));
    }

    void kopfUndNummern_data()
    {
        QTest::addColumn<QString>("schritt");
        QTest::addColumn<QString>("nummer");
        QTest::newRow("f1") << "f1"
                            << "1/4";
        QTest::newRow("f2") << "f2"
                            << "2/4";
        QTest::newRow("f3a") << "f3a"
                             << "3/4";
        QTest::newRow("f3b") << "f3b"
                             << "3/4";
    }
    void kopfUndNummern()
    {
        QFETCH(QString, schritt);
        auto lauf = oeffnen(hmSchirmTask(7, "wartet", schritt.toLatin1().constData()));
        QCOMPARE(m_nav->routen().last().art, Route::Art::vollbildDialog);
        QCOMPARE(Dienste::hole<OffeneAnfragen>().aufgabe(Anfrageart::hm), std::optional<qint64>(7));
        QVERIFY(fenster().sichtbar("hm-ansicht-" + schritt));
        QCOMPARE(fenster().finde<AufgabePille>("hm-kopf")->text(), QStringLiteral("Neues Rezept für Physiotherapie"));
        QTEST(text("hm-frage-nr"), "nummer");
        auto* zu = fenster().finde<QToolButton>("hm-schliessen");
        QCOMPARE(zu->toolTip(), AppLocalizations::get().closeButtonTooltip());
        QVERIFY(schliessen(lauf));
        QCOMPARE(lauf.wert(), std::optional<bool>(false));
    }

    void ohneNutzlastAufF1()
    {
        MitgliedAufgabe leer;
        leer.id = 9;
        leer.typ = QStringLiteral("hm_folge");
        QVERIFY(!leer.hm);
        auto lauf = oeffnen(leer);
        QVERIFY(fenster().sichtbar("hm-ansicht-f1"));
        QVERIFY(!fenster().finde("hm-f1-rest"));
        QCOMPARE(text("hm-f1-arzt"),
                 QStringLiteral(
                     "Es ist Zeit für einen Termin in der Praxis, die das Rezept ausgestellt hat. Dort bekommen Sie "
                     "das nächste Rezept, damit die Therapie ohne Pause weitergeht."));
        QCOMPARE(text("hm-frage"), QStringLiteral("Sollen wir den Termin für Sie vereinbaren?"));
        QVERIFY(schliessen(lauf));
    }

    void restSatz_data()
    {
        QTest::addColumn<int>("rest");
        QTest::addColumn<QString>("satz");
        QTest::newRow("eine") << 1 << "Ihre Verordnung für Physiotherapie hat nur noch 1 Sitzung.";
        QTest::newRow("drei") << 3 << "Ihre Verordnung für Physiotherapie hat nur noch 3 Sitzungen.";
        QTest::newRow("keine") << 0 << "Ihre Verordnung für Physiotherapie hat keine Sitzungen mehr.";
    }
    void restSatz()
    {
        QFETCH(int, rest);
        Json task = hmSchirmTask(8, "wartet");
        task["verordnung"]["rest"] = rest;
        auto lauf = oeffnen(task);
        QTEST(text("hm-f1-rest"), "satz");
        QVERIFY(text("hm-f1-arzt").startsWith(QStringLiteral("Es ist Zeit für einen Termin bei Dr. Jonas Hofmann.")));
        QVERIFY(schliessen(lauf));
    }

    // The closing views right after a "no" and when opened again later.
    void neinUndSpaeter_data()
    {
        QTest::addColumn<QString>("schritt");
        QTest::addColumn<QString>("ende");
        QTest::addColumn<QString>("gleich");
        QTest::addColumn<QString>("spaeter");
        QTest::newRow("f1 selbst") << "f1"
                                   << "selbst"
                                   << "Gut. Dann kümmern Sie sich selbst um den Termin."
                                   << "Sie kümmern sich selbst um den Termin.";
        QTest::newRow("f4 kein Rezept") << "f4"
                                        << "kein_rezept"
                                        << "Danke für Ihre Antwort."
                                        << "Die Aufgabe ist beendet.";
    }
    void neinUndSpaeter()
    {
        QFETCH(QString, schritt);
        QFETCH(QString, ende);
        const bool f4 = schritt == QLatin1String("f4");
        Json vorher = f4 ? hmSchirmRezept(11) : hmSchirmTask(11, "wartet");
        Json nachher = vorher;
        nachher["status"] = ende.toStdString();
        antworte("antwort", Json{{"success", true}, {"aufgabe", nachher}});
        auto lauf = oeffnen(vorher);
        QVERIFY(klick("hm-" + schritt + "-nein"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("hm-ansicht-" + ende); }));
        QTEST(text("hm-titel"), "gleich");
        QCOMPARE(m_anfragen.last()["schritt"], Json(schritt.toStdString()));
        QCOMPARE(m_anfragen.last()["antwort"], Json("nein"));
        QVERIFY(klick("hm-gata"));
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), std::optional<bool>(true));

        auto spaeter = oeffnen(nachher);
        // The closed screen may still wait for its deletion: read the new one.
        const Fenster neu(screen());
        QVERIFY(neu.sichtbar("hm-ansicht-" + ende));
        QTEST(Fenster::text(neu.finde("hm-titel")), "spaeter");
        QVERIFY(schliessen(spaeter));
        QCOMPARE(spaeter.wert(), std::optional<bool>(false));
    }

    void jaFuehrtWeiter()
    {
        Json f2 = hmSchirmTask(12, "wartet", "f2");
        antworte("antwort", Json{{"success", true}, {"aufgabe", f2}});
        auto lauf = oeffnen(hmSchirmTask(12, "wartet"));
        QVERIFY(klick("hm-f1-ja"));
        QVERIFY(
            bisWahr([&] { return fenster().sichtbar("hm-ansicht-f2") && fenster().finde("hm-f2-ja")->isEnabled(); }));
        QCOMPARE(QString::fromStdString(m_anfragen.last().dump()),
                 QStringLiteral(R"({"antwort":"ja","action":"antwort","id":12,"schritt":"f1"})"));
        QCOMPARE(text("hm-frage"), QStringLiteral("Brauchen Sie uns bei dem Termin?"));
        antworte("antwort", Json{{"success", true}, {"aufgabe", hmSchirmTask(12, "wartet", "f3a")}});
        QVERIFY(klick("hm-f2-ja"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("hm-ansicht-f3a"); }));
        QVERIFY(klick("hm-schliessen"));
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), std::optional<bool>(true));
    }

    // After f3a the next question shows at once; without one, the time view, then the status.
    void wofuerUndZeit()
    {
        antworte("antwort", Json{{"success", true}, {"aufgabe", hmSchirmTask(13, "wartet", "f3b")}});
        auto lauf = oeffnen(hmSchirmTask(13, "wartet", "f3a"));
        QCOMPARE(text("hm-frage"), QStringLiteral("Wofür brauchen Sie uns?"));
        QVERIFY(!fenster().finde("hm-f3a-senden")->isEnabled());
        QVERIFY(klick("hm-f3a-weg"));
        QVERIFY(klick("hm-f3a-dolmetschen"));
        QVERIFY(fenster().finde<ErgoKaestchen>("hm-f3a-weg")->isChecked());
        QVERIFY(klick("hm-f3a-senden"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("hm-ansicht-f3b"); }));
        QCOMPARE(m_anfragen.last()["begleitung_art"], Json::array({"dolmetschen", "weg"}));
        QVERIFY(schliessen(lauf));

        antworte("antwort", Json{{"success", true}, {"aufgabe", hmSchirmTask(14, "vorstand", "vorstand")}});
        auto zweiter = oeffnen(hmSchirmTask(14, "wartet", "f3a"));
        QVERIFY(klick("hm-f3a-dolmetschen"));
        QVERIFY(klick("hm-f3a-senden"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("hm-ansicht-zeit"); }));
        QCOMPARE(text("hm-zeit-satz"),
                 QStringLiteral(
                     "Danke! Wir vereinbaren den Termin von Montag bis Freitag zwischen 09:00 und 15:00 Uhr, damit "
                     "wir mitkommen können."));
        QVERIFY(klick("hm-zeit-weiter"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("hm-ansicht-stand"); }));
        QCOMPARE(text("hm-titel"), QStringLiteral("Danke! Wir kümmern uns darum."));
        QVERIFY(fenster().sichtbar("hm-stand-karte"));
        QCOMPARE(aktionen(), QStringList({"antwort", "antwort"}));
        QVERIFY(schliessen(zweiter));
    }

    void tageszeitenInFesterFolge()
    {
        antworte("antwort", Json{{"success", true}, {"aufgabe", hmSchirmTask(15, "vorstand", "vorstand")}});
        Json task = hmSchirmTask(15, "wartet", "f3b");
        task["antworten"] = Json{{"tageszeiten", Json::array({"nachmittags"})}};
        auto lauf = oeffnen(task);
        QVERIFY(fenster().finde<ErgoKaestchen>("hm-f3b-nachmittags")->isChecked());
        QVERIFY(klick("hm-f3b-abends"));
        QVERIFY(klick("hm-f3b-nachmittags"));
        QVERIFY(klick("hm-f3b-vormittags"));
        QVERIFY(klick("hm-f3b-senden"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("hm-ansicht-stand"); }));
        QCOMPARE(m_anfragen.last()["tageszeiten"], Json::array({"vormittags", "abends"}));
        QVERIFY(schliessen(lauf));
    }

    void f4MitTermin()
    {
        antworte("antwort", Json{{"success", true}, {"aufgabe", hmSchirmRezept(16, "f5")}});
        auto lauf = oeffnen(hmSchirmRezept(16));
        QCOMPARE(text("hm-frage-nr"), QStringLiteral("4/4"));
        QCOMPARE(text("hm-f4-termin"), QStringLiteral("Donnerstag, 05.03.2026, 09:15 Uhr · Dr. Jonas Hofmann"));
        QVERIFY(klick("hm-f4-ja"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("hm-ansicht-f5"); }));
        QCOMPARE(text("hm-frage"), QStringLiteral("Bitte laden Sie das Rezept hoch."));
        QVERIFY(schliessen(lauf));
    }

    // What the upload sends and what its reply shows.
    void hochladen_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<qint64>("groesse");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("gesendet");
        QTest::addColumn<QString>("ansicht");
        QTest::addColumn<QString>("fehler");
        const qint64 zuGross = 9'437'185;
        QTest::newRow("PDF zu groß") << "rezept.PDF" << zuGross << QByteArray() << false << "f5"
                                     << "Die Datei ist zu groß (höchstens 9 MB).";
        QTest::newRow("PDF an der Grenze")
            << "rezept.pdf" << zuGross - 1 << QByteArray(R"({"success":true})") << true << "stand"
            << "";
        QTest::newRow("Bild gleicher Größe")
            << "rezept.jpg" << zuGross << QByteArray(R"({"success":true})") << true << "stand"
            << "";
        QTest::newRow("Server: zu groß") << "rezept.png" << qint64(100)
                                         << QByteArray(R"({"success":false,"fehler":"datei_zu_gross","mb":5})") << true
                                         << "f5"
                                         << "Die Datei ist zu groß (höchstens 5 MB).";
        // 2^32 + 5 is no limit an int holds: the usual one is named, not a wrapped 5.
        QTest::newRow("Server: zu groß, Grenze außerhalb")
            << "rezept.png" << qint64(100)
            << QByteArray(R"({"success":false,"fehler":"datei_zu_gross","mb":4294967301})") << true << "f5"
            << "Die Datei ist zu groß (höchstens 9 MB).";
        QTest::newRow("Virus") << "rezept.png" << qint64(100) << QByteArray(R"({"success":false,"fehler":"virus"})")
                               << true << "f5"
                               << "Bitte laden Sie ein Foto oder ein PDF hoch.";
        QTest::newRow("nicht geprüft")
            << "rezept.png" << qint64(100) << QByteArray(R"({"success":false,"fehler":"pruefung_nicht_moeglich"})")
            << true << "f5"
            << "Die Datei konnte nicht geprüft werden. Bitte versuchen Sie es später noch einmal.";
        QTest::newRow("Cloud voll") << "rezept.png" << qint64(100)
                                    << QByteArray(R"({"success":false,"fehler":"cloud_voll"})") << true << "f5"
                                    << "In Ihrer Cloud ist kein Platz mehr. Bitte melden Sie sich bei uns.";
        QTest::newRow("anderer Code") << "rezept.png" << qint64(100)
                                      << QByteArray(R"({"success":false,"fehler":"komisch"})") << true << "f5"
                                      << "Das hat nicht geklappt. Bitte versuchen Sie es noch einmal.";
    }
    void hochladen()
    {
        QFETCH(QString, datei);
        QFETCH(qint64, groesse);
        QFETCH(QByteArray, antwort);
        QFETCH(bool, gesendet);
        QFETCH(QString, ansicht);
        QFETCH(QString, fehler);
        Json da = hmSchirmRezept(17, "f5");
        da["status"] = "rezept_da";
        if (!antwort.isEmpty())
            m_antworten["rezept"] = {TestServer::Antwort::json(antwort)};
        antworte("get", Json{{"success", true}, {"aufgabe", da}});
        m_wahl->setzeAntwort({hochladenDatei(datei, groesse)});
        auto lauf = oeffnen(hmSchirmRezept(17, "f5"));
        QVERIFY(klick("hm-f5-datei"));
        QVERIFY(bisWahr([&] { return !screen()->rezept().laedtHoch(); }));
        QVERIFY(m_u->ruheAbwarten());
        QCOMPARE(m_wahl->gefragt(), QStringList({"jpg", "jpeg", "png", "pdf"}));
        QCOMPARE(m_wahl->ordner().value(0), Startordner::dokumente);
        QCOMPARE(m_hochgeladen.size(), gesendet ? 1 : 0);
        if (gesendet) {
            const TestServer::Anfrage& a = m_hochgeladen.first();
            QCOMPARE(a.teile.size(), 3);
            QCOMPARE(a.teile[0].name, QStringLiteral("action"));
            QCOMPARE(a.teile[0].daten, QByteArray("rezept"));
            QCOMPARE(a.teile[1].daten, QByteArray("17"));
            QCOMPARE(a.teile[2].name, QStringLiteral("datei"));
            QCOMPARE(qint64(a.teile[2].daten.size()), groesse);
        }
        QVERIFY(fenster().sichtbar("hm-ansicht-" + ansicht));
        if (fehler.isEmpty()) {
            QVERIFY(!fenster().sichtbar("hm-fehler"));
            QCOMPARE(text("hm-titel"), QStringLiteral("Danke. Wir prüfen das Rezept."));
        } else {
            QCOMPARE(text("hm-fehler"), fehler);
            // The file button is back for another try.
            QVERIFY(bisWahr([&] { return fenster().sichtbar("hm-f5-datei"); }));
            QVERIFY(fenster().finde("hm-f5-datei")->isEnabled());
        }
        QVERIFY(schliessen(lauf));
        QCOMPARE(lauf.wert(), std::optional<bool>(ansicht == QLatin1String("stand")));
    }

    // A transport failure fetches the task; it is never silent while the task still waits for the upload.
    void hochladenOhneVerbindung_data()
    {
        QTest::addColumn<bool>("weiter");
        QTest::newRow("Aufgabe noch bei f5") << false;
        QTest::newRow("Aufgabe schon weiter") << true;
    }
    void hochladenOhneVerbindung()
    {
        QFETCH(bool, weiter);
        TestServer::Antwort weg;
        weg.auflegen = true;
        m_antworten["rezept"] = {weg};
        Json geladen = hmSchirmRezept(18, "f5");
        if (weiter)
            geladen["status"] = "rezept_da";
        antworte("get", Json{{"success", true}, {"aufgabe", geladen}});
        m_wahl->setzeAntwort({hochladenDatei(QStringLiteral("foto.jpeg"), 2000)});
        auto lauf = oeffnen(hmSchirmRezept(18, "f5"));
        QVERIFY(klick("hm-f5-datei"));
        QVERIFY(bisWahr([&] { return !screen()->rezept().laedtHoch(); }));
        QCOMPARE(aktionen(), QStringList{"get"});
        QVERIFY(fenster().sichtbar(weiter ? "hm-ansicht-stand" : "hm-ansicht-f5"));
        QCOMPARE(fenster().sichtbar("hm-fehler"), !weiter);
        if (!weiter)
            QCOMPARE(text("hm-fehler"), QStringLiteral("Das hat nicht geklappt. Bitte versuchen Sie es noch einmal."));
        QVERIFY(schliessen(lauf));
    }

    void hochladenAbgebrochen()
    {
        m_wahl->setzeAntwort({});
        auto lauf = oeffnen(hmSchirmRezept(19, "f5"));
        QVERIFY(klick("hm-f5-datei"));
        QVERIFY(bisWahr([&] { return !screen()->rezept().laedtHoch(); }));
        QCOMPARE(m_wahl->aufrufe(), 1);
        QVERIFY(m_hochgeladen.isEmpty());
        QVERIFY(m_anfragen.isEmpty());
        QVERIFY(!fenster().sichtbar("hm-fehler"));
        QVERIFY(fenster().finde("hm-f5-datei")->isEnabled());
        QVERIFY(schliessen(lauf));
        QCOMPARE(lauf.wert(), std::optional<bool>(false));
    }

    // While the upload runs the button is busy and the 30-second reload waits.
    void hochladenHaeltNeuLaden()
    {
        Json da = hmSchirmRezept(20, "f5");
        da["status"] = "rezept_da";
        TestServer::Antwort spaet = hmSchirmAntwort(Json{{"success", true}, {"aufgabe", da}});
        spaet.verzoegerungMs = 500;
        m_antworten["rezept"] = {spaet};
        antworte("get", Json{{"success", true}, {"aufgabe", da}});
        m_wahl->setzeAntwort({hochladenDatei(QStringLiteral("foto.png"), 100)});
        auto lauf = oeffnen(hmSchirmRezept(20, "f5"));
        QVERIFY(klick("hm-f5-datei"));
        QVERIFY(bisWahr([&] { return screen()->rezept().laedtHoch().has_value(); }));
        QVERIFY(fenster().finde<AufgabeKnopf>("hm-f5-datei")->beschaeftigt());
        QVERIFY(fenster().finde("hm-schliessen")->isEnabled());
        QVERIFY(bisWahr([&] { return fenster().sichtbar("hm-ansicht-stand"); }));
        QVERIFY(m_anfragen.isEmpty());
        // Now the request runs without a question: the reload asks again.
        m_u->uhr().vorspulen(30'000);
        QVERIFY(bisWahr([&] { return aktionen() == QStringList{"get"}; }));
        QVERIFY(schliessen(lauf));
        QCOMPARE(lauf.wert(), std::optional<bool>(true));
    }

    void standMitTermin()
    {
        Json t = hmSchirmRezept(21);
        t["status"] = "termin";
        t.erase("frage");
        t["fuer"] = Json{{"name", "Mia Berger"}};
        auto lauf = oeffnen(t);
        QCOMPARE(m_nav->routen().last().art, Route::Art::seite);
        QVERIFY(fenster().sichtbar("hm-ansicht-stand"));
        QCOMPARE(text("hm-titel"), QStringLiteral("Sie haben einen Termin"));
        QVERIFY(fenster().sichtbar("hm-fuer-kind"));
        QVERIFY(fenster().sichtbar("hm-termin"));
        QCOMPARE(text("hm-termin-zeit"), QStringLiteral("Donnerstag, 05.03.2026, 09:15 Uhr"));
        QCOMPARE(text("hm-begleitung-arten"), QStringLiteral("Dolmetschen · Hilfe auf dem Weg"));
        QCOMPARE(fenster().finde<HmStandZeile>("hm-stand-praxis")->punkt(), HmPunkt::fertig);
        QCOMPARE(fenster().finde<HmStandZeile>("hm-stand-rezept")->punkt(), HmPunkt::offen);
        QVERIFY(fenster().sichtbar("hm-stand-antworten"));
        QVERIFY(!fenster().finde("hm-stand-ergebnis"));
        QVERIFY(klick("hm-gata"));
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), std::optional<bool>(false));
    }

    void ausDerAufgabenliste()
    {
        antworte("antwort", Json{{"success", true}, {"aufgabe", hmSchirmTask(22, "wartet", "f2")}});
        Laufend<bool> lauf(aufgabeSeiteOeffnen(m_home, &m_u->api(), hmSchirmAufgabe(hmSchirmTask(22, "wartet"))));
        QVERIFY(bisWahr([&] { return screen() != nullptr; }));
        QVERIFY(klick("hm-f1-ja"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("hm-ansicht-f2"); }));
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(screen(), &esc);
        QVERIFY(lauf.abwarten());
        QVERIFY(lauf.wert());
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
        const auto bild = [&](const Json& task, const QString& name) {
            auto lauf = oeffnen(task);
            QVERIFY(m_u->ruheAbwarten());
            QVERIFY(bildSpeichern(m_fenster.get(), QStringLiteral("hm-folge-%1-%2.png").arg(name, thema)));
            QVERIFY(schliessen(lauf));
        };
        Json kind = hmSchirmTask(30, "wartet");
        kind["fuer"] = Json{{"name", "Mia Berger"}};
        bild(kind, QStringLiteral("f1"));
        Json f3a = hmSchirmTask(31, "wartet", "f3a");
        f3a["antworten"] = Json{{"begleitung_art", Json::array({"weg"})}};
        bild(f3a, QStringLiteral("f3a"));
        bild(hmSchirmRezept(32), QStringLiteral("f4"));
        Json termin = hmSchirmRezept(33);
        termin["status"] = "termin";
        termin.erase("frage");
        bild(termin, QStringLiteral("stand"));
        Json fertig = hmSchirmRezept(34);
        fertig["status"] = "erledigt";
        fertig["ergebnis"] = Json{{"art", "fortsetzung"}, {"alt", 2}, {"neu", 10}};
        bild(fertig, QStringLiteral("erledigt"));
        bild(hmSchirmTask(35, "selbst"), QStringLiteral("selbst"));

        // f5 with the refusal of the server.
        m_antworten["rezept"] = {TestServer::Antwort::json(R"({"success":false,"fehler":"virus"})")};
        m_wahl->setzeAntwort({hochladenDatei(QStringLiteral("rezept.png"), 100)});
        auto f5 = oeffnen(hmSchirmRezept(36, "f5"));
        QVERIFY(klick("hm-f5-datei"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("hm-fehler") && fenster().sichtbar("hm-f5-datei"); }));
        QVERIFY(m_u->ruheAbwarten());
        QVERIFY(bildSpeichern(m_fenster.get(), QStringLiteral("hm-folge-f5-%1.png").arg(thema)));
        QVERIFY(schliessen(f5));

        // The time view after f3a.
        antworte("antwort", Json{{"success", true}, {"aufgabe", hmSchirmTask(37, "vorstand", "vorstand")}});
        auto zeit = oeffnen(hmSchirmTask(37, "wartet", "f3a"));
        QVERIFY(klick("hm-f3a-weg"));
        QVERIFY(klick("hm-f3a-senden"));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("hm-ansicht-zeit"); }));
        QVERIFY(m_u->ruheAbwarten());
        QVERIFY(bildSpeichern(m_fenster.get(), QStringLiteral("hm-folge-zeit-%1.png").arg(thema)));
        QVERIFY(schliessen(zeit));
    }
};

QTEST_MAIN(TestHmFolgeScreen)
#include "test_hmfolgescreen.moc"
