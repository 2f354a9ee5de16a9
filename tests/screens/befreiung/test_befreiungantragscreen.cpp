#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "Tastaturweg.h"
#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "TestVertrauen.h"

#include "FakeUhr.h"
#include "l10n/AppLocalizations.h"
#include "models/befreiung/BefreiungSchritt.h"
#include "screens/befreiung/BefreiungAntragScreen.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AufgabeArten.h"
#include "widgets/befreiung/BefreiungKopf.h"
#include "widgets/befreiung/BefreiungStand.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QFloat16>
#include <QTest>

using namespace norvana;
using AntwortBefreiungantragscreen = test::TestServer::Antwort;
using test::Fenster;

namespace {

const QString kPfadBefreiungantragscreen = QStringLiteral("/api/mitglied_aufgabe/member.php");

Json antragJson(const QByteArray& aenderung = "{}")
{
    Json a{{"id", 103},
           {"typ", "befreiung_antrag"},
           {"status", "offen"},
           {"schritt", "f2_familienstand"},
           {"jahr", 2026},
           {"kasse", {{"name", "IGK Isartal"}}},
           {"vorbelegt",
            {{"person", {{"vorname", "Anna"}, {"nachname", "Berger"}, {"geburtsdatum", "1968-04-12"}}},
             {"familienstand", "verwitwet"}}}};
    const Json mehr = Json::parse(aenderung.toStdString());
    for (auto it = mehr.begin(); it != mehr.end(); ++it) {
        if (it.value().is_null())
            a.erase(it.key());
        else
            a[it.key()] = it.value();
    }
    return a;
}

MitgliedAufgabe aufgabeBefreiungantragscreen(const QByteArray& aenderung = "{}")
{
    return *MitgliedAufgabe::ausJson(antragJson(aenderung));
}

AntwortBefreiungantragscreen mitAntrag(const QByteArray& aenderung)
{
    return AntwortBefreiungantragscreen::json(
        QByteArray::fromStdString(Json{{"success", true}, {"aufgabe", antragJson(aenderung)}}.dump()));
}

AntwortBefreiungantragscreen roh(const char* text)
{
    return AntwortBefreiungantragscreen::json(QByteArray(text));
}

// A view for a form step that posts the step with one button and shows the
// applicant's first-name field; the real views plug in the same way.
BefreiungAnsicht probeAnsicht(BefreiungAntragScreen& s, const QString& schritt)
{
    BefreiungAnsicht a;
    a.oben = QStringLiteral("Probe");
    a.titel = schritt;
    a.nummer = BefreiungSchritt::nummer(schritt);
    a.inhalt << s.feld(s.personFeld(QStringLiteral("vorname")), QString(), QStringLiteral("Vorname"));
    QPointer<BefreiungAntragScreen> self(&s);
    a.knoepfe << s.knopf(QStringLiteral("befr-probe-weiter"), QStringLiteral("Weiter"), [self, schritt] {
        if (self)
            self->steuerung().formular(schritt, AufgabeEingaben("wert", "ledig"));
    });
    return a;
}

} // namespace

class TestBefreiungAntragScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ApiTestUmgebung> m_u;
    std::unique_ptr<Navigator> m_nav;
    std::optional<test::Laufend<std::optional<bool>>> m_lauf;
    QPointer<BefreiungAntragScreen> m_s;
    std::function<AntwortBefreiungantragscreen(const Json&)> m_antwort;

    void oeffnen(const MitgliedAufgabe& a)
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(600, 900);
        auto* start = new QWidget;
        m_nav->setRoot(start);
        m_nav->show();
        m_nav->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_nav.get()));
        m_lauf.emplace(BefreiungAntragScreen::oeffnen(start, &m_u->api(), a));
        m_s = qobject_cast<BefreiungAntragScreen*>(m_nav->current());
        QVERIFY(m_s);
        QCoreApplication::processEvents();
    }

    Fenster fenster() const { return Fenster(m_s); }

    bool fertig()
    {
        const bool ok = QTest::qWaitFor([this] { return !m_s || !m_s->steuerung().sendet(); }, test::echteGrenzeMs);
        QCoreApplication::processEvents();
        return ok;
    }

    QList<Json> gesendet() const
    {
        QList<Json> bodies;
        for (const auto& a : m_u->server().anfragenAn(kPfadBefreiungantragscreen))
            bodies << Json::parse(a.body.toStdString(), nullptr, false);
        return bodies;
    }

    QStringList aktionen() const
    {
        QStringList r;
        for (const Json& b : gesendet())
            r << QString::fromStdString(b.value("action", ""));
        return r;
    }

    QString fehlerText() const
    {
        auto* l = m_s->findChild<QLabel*>(QStringLiteral("befr-fehler"));
        return l && l->isVisibleTo(m_s) ? l->text() : QString();
    }

    QString ansicht() const
    {
        for (auto* s : m_s->findChildren<QScrollArea*>())
            if (s->objectName().startsWith(QLatin1String("befr-ansicht-")))
                return s->objectName().mid(13);
        return {};
    }

    bool hat(const QString& key) const
    {
        QWidget* w = m_s->findChild<QWidget*>(key);
        return w && w->isVisibleTo(m_s);
    }

    // The screen's result once it has closed.
    std::optional<bool> ergebnis()
    {
        if (!m_lauf->abwarten())
            return std::nullopt;
        return m_lauf->wert();
    }

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QVERIFY(test::vertraueTestAutoritaet());
    }

    void init()
    {
        test::themaSetzen(false);
        m_u = std::make_unique<test::ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_antwort = [](const Json&) { return roh(R"({"success":false})"); };
        m_u->server().antworteMit(QStringLiteral("POST"), kPfadBefreiungantragscreen,
                                  [this](const test::TestServer::Anfrage& a) {
                                      return m_antwort(Json::parse(a.body.toStdString(), nullptr, false));
                                  });
    }

    void cleanup()
    {
        for (const QString& s : BefreiungSchritt::alle())
            BefreiungAntragScreen::ansichtEntfernen(s);
        m_lauf.reset();
        m_nav.reset();
        m_u.reset();
        AufgabeArten::zuruecksetzen();
    }

    // ---- view keys ---------------------------------------------------------------------------

    void schluessel_data()
    {
        QTest::addColumn<QByteArray>("aenderung");
        QTest::addColumn<QString>("schluessel");
        QTest::newRow("refused at a form step") << QByteArray(R"({"status":"abgelehnt","schritt":"f3_konto"})")
                                                << "abgebrochen";
        QTest::newRow("refused after filing") << QByteArray(R"({"status":"abgelehnt","schritt":"po7_vorne","grund":"bereits_gestellt"})")
                                              << "abgebrochen";
        QTest::newRow("ended") << QByteArray(R"({"status":"abgebrochen","schritt":"frage"})") << "abgebrochen";
        QTest::newRow("done, filed already")
            << QByteArray(R"({"status":"erledigt","schritt":"frage","grund":"bereits_gestellt"})") << "gestellt";
        QTest::newRow("done without form") << QByteArray(R"({"status":"erledigt","grund":"ohne_formular"})")
                                           << "ohne_formular";
        QTest::newRow("done") << QByteArray(R"({"status":"erledigt","schritt":"po13_abgegeben"})") << "fertig";
        QTest::newRow("step fertig while open") << QByteArray(R"({"schritt":"fertig","grund":"keine_antwort"})") << "fertig";
        QTest::newRow("income check at step 5") << QByteArray(R"({"status":"wartet_vorstand","schritt":"f5_einnahmen"})")
                                                << "wartet";
        QTest::newRow("income check by action")
            << QByteArray(R"({"status":"wartet_vorstand","schritt":"d1_druck_wahl","vorstand_aktion":"einnahmen_pruefen"})")
            << "wartet";
        QTest::newRow("waiting at the print choice") << QByteArray(R"({"status":"wartet_vorstand","schritt":"d1_druck_wahl"})")
                                                     << "d1_druck_wahl";
        QTest::newRow("question") << QByteArray(R"({"schritt":"frage"})") << "b1";
        QTest::newRow("printed") << QByteArray(R"({"schritt":"d3_gedruckt"})") << "d3_gedruckt";
        QTest::newRow("task default") << QByteArray(R"({"schritt":null})") << "start";
        QTest::newRow("unknown") << QByteArray(R"({"schritt":"x9_neu"})") << "x9_neu";
    }
    void schluessel()
    {
        QFETCH(QByteArray, aenderung);
        QFETCH(QString, schluessel);
        oeffnen(aufgabeBefreiungantragscreen(aenderung));
        QCOMPARE(m_s->schluessel(), schluessel);
        QCOMPARE(ansicht(), schluessel);
        QVERIFY(test::allesBenannt(m_nav.get()));
    }

    void lokaleSchluessel()
    {
        oeffnen(aufgabeBefreiungantragscreen(R"({"schritt":"frage"})"));
        m_s->steuerung().setB2Offen(true);
        QCOMPARE(ansicht(), QStringLiteral("b2"));
        QVERIFY(m_s->steuerung().kannZurueck(QStringLiteral("b2")));
        QTest::keyClick(m_s, Qt::Key_Escape);
        QCOMPARE(ansicht(), QStringLiteral("b1"));
        m_s->steuerung().setC7Offen(true);
        QCOMPARE(ansicht(), QStringLiteral("c7"));
    }

    void terminWahlAufDemGedrucktenFormular()
    {
        oeffnen(aufgabeBefreiungantragscreen(R"({"schritt":"d3_gedruckt"})"));
        m_s->steuerung().druck().setTerminWaehlen(true);
        QCOMPARE(ansicht(), QStringLiteral("d4_termin"));
        QVERIFY(hat(QStringLiteral("befreiung-zurueck")));
        QVERIFY(fenster().klicken(QStringLiteral("befreiung-zurueck")));
        QCOMPARE(ansicht(), QStringLiteral("d3_gedruckt"));
        QVERIFY(!hat(QStringLiteral("befreiung-zurueck")));
        QVERIFY(gesendet().isEmpty());
    }

    void unbekannterSchrittZeigtNurJahrUndSchliessen()
    {
        oeffnen(aufgabeBefreiungantragscreen(R"({"schritt":"x9_neu"})"));
        const QStringList texte = Fenster::texte(m_s);
        QCOMPARE(texte, (QStringList{"Befreiung von Zuzahlungen 2026", "Befreiung von Zuzahlungen 2026"}));
        QVERIFY(hat(QStringLiteral("befr-schliessen")));
        QVERIFY(hat(QStringLiteral("aufgabe-schliessen")));
        QVERIFY(!hat(QStringLiteral("befreiung-zurueck")));
        QVERIFY(!hat(QStringLiteral("befr-spaeter-weiter")));
        QVERIFY(!hat(QStringLiteral("befreiung-balken")));
        QCOMPARE(qobject_cast<AufgabeKnopf*>(m_s->findChild<QWidget*>(QStringLiteral("befr-schliessen")))->label(),
                 QStringLiteral("Schließen"));
    }

    void ohneJahrDasLaufendeJahr()
    {
        test::FakeUhr& uhr = m_u->uhr();
        uhr.setzeZeit(QDateTime(QDate(2027, 5, 2), QTime(10, 0)));
        oeffnen(aufgabeBefreiungantragscreen(R"({"jahr":null,"schritt":"x"})"));
        QCOMPARE(m_s->jahr(), QStringLiteral("2027"));
        QVERIFY(Fenster::texte(m_s).contains(QStringLiteral("Befreiung von Zuzahlungen 2027")));
    }

    // ---- posting -------------------------------------------------------------------------------

    void antwortOhneAufgabeLaedtEinmalNach()
    {
        BefreiungAntragScreen::ansichtSetzen(QStringLiteral("f2_familienstand"),
                                             [](BefreiungAntragScreen& s) { return probeAnsicht(s, "f2_familienstand"); });
        m_antwort = [](const Json& b) {
            if (b.value("action", "") == "get")
                return mitAntrag(R"({"schritt":"f3_konto"})");
            return roh(R"({"success":true})");
        };
        oeffnen(aufgabeBefreiungantragscreen());
        QVERIFY(fenster().klicken(QStringLiteral("befr-probe-weiter")));
        // Busy: the button shows its ring and does nothing more; the close button stays.
        auto* knopf = qobject_cast<AufgabeKnopf*>(m_s->findChild<QWidget*>(QStringLiteral("befr-probe-weiter")));
        QVERIFY(knopf && knopf->beschaeftigt());
        QVERIFY(!hat(QStringLiteral("befreiung-zurueck")));
        QVERIFY(hat(QStringLiteral("aufgabe-schliessen")));
        QVERIFY(fertig());
        QCOMPARE(aktionen(), (QStringList{"befreiung_schritt", "get"}));
        const Json body = gesendet().first();
        QCOMPARE(QByteArray::fromStdString(body.dump()),
                 QByteArray(R"({"action":"befreiung_schritt","id":103,"schritt":"f2_familienstand","daten":{"wert":"ledig"}})"));
        QCOMPARE(ansicht(), QStringLiteral("f3_konto"));
        QVERIFY(m_s->steuerung().aufgabeGeaendert());
        QTest::keyClick(m_s, Qt::Key_Escape);
        // f3 has a step before it: back first, then the close button.
        QCOMPARE(ansicht(), QStringLiteral("f2_familienstand"));
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-schliessen")));
        QCOMPARE(ergebnis(), std::optional<bool>(true));
        QCOMPARE(aktionen().size(), 2);
    }

    void fehlgeschlagenerPostBehaeltDieAnsicht_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("anfragen");
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"nein"})") << 1;
        QTest::newRow("with fehler") << QByteArray(R"({"success":true,"fehler":"anderer_schritt"})") << 1;
        QTest::newRow("no task, reload fails") << QByteArray(R"({"success":true})") << 2;
        QTest::newRow("task of another kind, reload fails")
            << QByteArray(R"({"success":true,"aufgabe":{"id":103,"typ":"krankmeldung_au"}})") << 2;
    }
    void fehlgeschlagenerPostBehaeltDieAnsicht()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(int, anfragen);
        BefreiungAntragScreen::ansichtSetzen(QStringLiteral("f2_familienstand"),
                                             [](BefreiungAntragScreen& s) { return probeAnsicht(s, "f2_familienstand"); });
        m_antwort = [antwort](const Json& b) {
            if (b.value("action", "") == "get")
                return roh(R"({"success":false})");
            return AntwortBefreiungantragscreen::json(antwort);
        };
        oeffnen(aufgabeBefreiungantragscreen());
        QVERIFY(fenster().klicken(QStringLiteral("befr-probe-weiter")));
        QVERIFY(fertig());
        QCOMPARE(gesendet().size(), anfragen);
        QCOMPARE(ansicht(), QStringLiteral("f2_familienstand"));
        QCOMPARE(fehlerText(), QStringLiteral("Das hat nicht geklappt. Bitte versuchen Sie es noch einmal."));
        QVERIFY(!m_s->steuerung().aufgabeGeaendert());
        // The button works again, and the next post clears the line.
        auto* knopf = qobject_cast<AufgabeKnopf*>(m_s->findChild<QWidget*>(QStringLiteral("befr-probe-weiter")));
        QVERIFY(knopf && !knopf->beschaeftigt());
        m_antwort = [](const Json&) { return mitAntrag(R"({"schritt":"f3_konto"})"); };
        QVERIFY(fenster().klicken(QStringLiteral("befr-probe-weiter")));
        QCOMPARE(fehlerText(), QString());
        QVERIFY(fertig());
        QCOMPARE(ansicht(), QStringLiteral("f3_konto"));
    }

    void eigenerFehlerText()
    {
        oeffnen(aufgabeBefreiungantragscreen());
        m_antwort = [](const Json&) { return roh(R"({"success":false,"fehler":"angaben_fehlen"})"); };
        test::Laufend<bool> lauf(m_s->steuerung().formular(
            QStringLiteral("f2_familienstand"), AufgabeEingaben(),
            [](const AppLocalizations&, ApiFehlerArt art, const QString& code) -> std::optional<QString> {
                if (art == ApiFehlerArt::abgelehnt && code == "angaben_fehlen")
                    return QStringLiteral("Es fehlt etwas.");
                return std::nullopt;
            }));
        QVERIFY(lauf.abwarten());
        QVERIFY(!lauf.wert());
        QCOMPARE(fehlerText(), QStringLiteral("Es fehlt etwas."));
        // Stepping back clears it.
        QVERIFY(fenster().klicken(QStringLiteral("befreiung-zurueck")));
        QCOMPARE(fehlerText(), QString());
    }

    void schliessenWaehrendDesPostsVerwirftDieAntwort()
    {
        BefreiungAntragScreen::ansichtSetzen(QStringLiteral("f2_familienstand"),
                                             [](BefreiungAntragScreen& s) { return probeAnsicht(s, "f2_familienstand"); });
        m_antwort = [](const Json&) { return mitAntrag(R"({"schritt":"f3_konto"})"); };
        oeffnen(aufgabeBefreiungantragscreen());
        QVERIFY(fenster().klicken(QStringLiteral("befr-probe-weiter")));
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-schliessen")));
        QCOMPARE(ergebnis(), std::optional<bool>(false));
        QVERIFY(m_u->ruheAbwarten());
        QCOMPARE(aktionen().size(), 1);
    }

    // ---- stepping back and closing ------------------------------------------------------------

    void ersterSchrittOhneZurueck()
    {
        oeffnen(aufgabeBefreiungantragscreen(R"({"schritt":"f1_person"})"));
        QVERIFY(!hat(QStringLiteral("befreiung-zurueck")));
        QVERIFY(hat(QStringLiteral("befr-spaeter-weiter")));
        // In the correction mode back closes the edit form first.
        m_s->steuerung().setC1Bearbeiten(true);
        QVERIFY(hat(QStringLiteral("befreiung-zurueck")));
        QVERIFY(fenster().klicken(QStringLiteral("befreiung-zurueck")));
        QVERIFY(!m_s->steuerung().c1Bearbeiten());
        QCOMPARE(ansicht(), QStringLiteral("f1_person"));
        QVERIFY(!hat(QStringLiteral("befreiung-zurueck")));
        // Now Escape closes the screen, unchanged.
        QTest::keyClick(m_s, Qt::Key_Escape);
        QCOMPARE(ergebnis(), std::optional<bool>(false));
        QVERIFY(gesendet().isEmpty());
    }

    void zurueckZeigtDenSchrittDavorOhnePost()
    {
        BefreiungAntragScreen::ansichtSetzen(QStringLiteral("f2_familienstand"),
                                             [](BefreiungAntragScreen& s) { return probeAnsicht(s, "f2_familienstand"); });
        oeffnen(aufgabeBefreiungantragscreen(R"({"schritt":"f3_konto"})"));
        QVERIFY(hat(QStringLiteral("befreiung-zurueck")));
        QVERIFY(fenster().klicken(QStringLiteral("befreiung-zurueck")));
        QCOMPARE(ansicht(), QStringLiteral("f2_familienstand"));
        QCOMPARE(m_s->steuerung().schrittLokal().value_or(QString()), QStringLiteral("f2_familienstand"));
        QVERIFY(gesendet().isEmpty());
        // The step's button posts the step shown; the server's step follows.
        m_antwort = [](const Json&) { return mitAntrag(R"({"schritt":"f3_konto"})"); };
        QVERIFY(fenster().klicken(QStringLiteral("befr-probe-weiter")));
        QVERIFY(fertig());
        QCOMPARE(QString::fromStdString(gesendet().first().value("schritt", "")), QStringLiteral("f2_familienstand"));
        QCOMPARE(ansicht(), QStringLiteral("f3_konto"));
        QVERIFY(!m_s->steuerung().schrittLokal());
    }

    void mausZurueckUndFensterSchliessen()
    {
        oeffnen(aufgabeBefreiungantragscreen(R"({"schritt":"f3_konto"})"));
        QTest::mouseClick(m_s, Qt::BackButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(ansicht(), QStringLiteral("f2_familienstand"));
        // The window's close request closes the screen as its close button does
        // (not one view back), and keeps the window.
        QCloseEvent schliessen;
        QCoreApplication::sendEvent(m_nav.get(), &schliessen);
        QVERIFY(!schliessen.isAccepted());
        QCOMPARE(ergebnis(), std::optional<bool>(false));
        QVERIFY(m_nav->isVisible());
    }

    void escapeAufEndansichtSchliesstMitAenderung()
    {
        m_antwort = [](const Json&) { return mitAntrag(R"({"status":"erledigt","grund":"bereits_gestellt"})"); };
        oeffnen(aufgabeBefreiungantragscreen());
        test::Laufend<bool> lauf(m_s->steuerung().formular(QStringLiteral("f2_familienstand"), AufgabeEingaben()));
        QVERIFY(lauf.abwarten());
        QVERIFY(lauf.wert());
        QCOMPARE(ansicht(), QStringLiteral("gestellt"));
        QTest::keyClick(m_s, Qt::Key_Escape);
        QCOMPARE(ergebnis(), std::optional<bool>(true));
    }

    void schliessenVorJedemPost_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::newRow("header") << "aufgabe-schliessen";
        QTest::newRow("close button") << "befr-schliessen";
        QTest::newRow("later") << "befr-spaeter-weiter";
    }
    void schliessenVorJedemPost()
    {
        QFETCH(QString, knopf);
        oeffnen(aufgabeBefreiungantragscreen());
        QVERIFY(fenster().klicken(knopf));
        QCOMPARE(ergebnis(), std::optional<bool>(false));
        QVERIFY(gesendet().isEmpty());
    }

    // ---- prefill, inputs, reloads ----------------------------------------------------------------

    void vorbelegenBeimZurueckgehen()
    {
        const QByteArray antworten = R"({"schritt":"f6_unterschrift","antworten":{
            "f1_person":{"aenderungen":{"vorname":" Annette ","nachname":"  ","geburtsdatum":"1969-01-02"}},
            "f2_familienstand":{"wert":"geschieden","seit":"2020-05-01"},
            "f3_konto":{"inhaber":"andere","inhaber_name":"Karl Berger"},
            "f4_haushalt":{"personen":[{"rolle":"hund","vorname":"Rex"},{"rolle":"kind","vorname":"Mia","nachname":"Berger"}]},
            "f5_einnahmen":{"andere":true,"andere_liste":[
                {"person":"selbst","art":"miete","text":"Garage","betrag_jahr_cent":60000},
                {"person":1,"art":"unterhalt","text":"vom Vater","betrag_jahr_cent":null},
                {"person":0,"art":"rente"},
                {"person":"selbst","art":"lotto"}]}}})";
        oeffnen(aufgabeBefreiungantragscreen(antworten));
        BefreiungSteuerung& s = m_s->steuerung();
        // Start: the applicant's fields hold the file's data with the saved corrections.
        QCOMPARE(m_s->personFeld(QStringLiteral("vorname"))->text(), QStringLiteral("Annette"));
        QCOMPARE(m_s->personFeld(QStringLiteral("nachname"))->text(), QStringLiteral("Berger"));
        QCOMPARE(m_s->personGeburt(), QDate(1969, 1, 2));

        QVERIFY(fenster().klicken(QStringLiteral("befreiung-zurueck")));
        QCOMPARE(ansicht(), QStringLiteral("f5_einnahmen"));
        QCOMPARE(s.andereSelbst(), std::optional<bool>(true));
        QCOMPARE(s.andereHaushalt(), std::optional<bool>(true));
        QVERIFY(s.andereVorbelegt());
        QCOMPARE(m_s->andereFelder().size(), 1);
        QCOMPARE(m_s->andereFelder().first().text->text(), QStringLiteral("Garage"));
        QCOMPARE(m_s->andereFelder().first().betrag->text(), QStringLiteral("600,00"));
        QCOMPARE(m_s->haushaltAndereFelder().size(), 1);
        QVERIFY(m_s->haushaltAndereFelder().first().person);
        QCOMPARE(m_s->haushaltAndereFelder().first().person->stelle, 1);
        QVERIFY(m_s->haushaltAndereFelder().first().betragUnbekannt);

        QVERIFY(fenster().klicken(QStringLiteral("befreiung-zurueck")));
        QCOMPARE(ansicht(), QStringLiteral("f4_haushalt"));
        QVERIFY(s.c4Bearbeiten());
        QCOMPARE(m_s->haushaltFelder().size(), 1);
        QCOMPARE(m_s->haushaltFelder().first().vorname->text(), QStringLiteral("Mia"));
        // Without last year's household the edit form is no correction mode: back goes on.
        QVERIFY(!s.lokalerModus());

        QVERIFY(fenster().klicken(QStringLiteral("befreiung-zurueck")));
        QCOMPARE(ansicht(), QStringLiteral("f3_konto"));
        QCOMPARE(s.inhaberAntwort().value_or(QString()), QStringLiteral("andere"));
        QCOMPARE(m_s->inhaberName()->text(), QStringLiteral("Karl Berger"));
        QVERIFY(!s.c4Bearbeiten());

        QVERIFY(fenster().klicken(QStringLiteral("befreiung-zurueck")));
        QCOMPARE(ansicht(), QStringLiteral("f2_familienstand"));
        QVERIFY(s.c2Anders());
        QCOMPARE(s.familienstandWahl().value_or(QString()), QStringLiteral("geschieden"));
        QCOMPARE(s.familienstandSeit(), QDate(2020, 5, 1));
        // The correction mode: back returns to the step's first view.
        QVERIFY(fenster().klicken(QStringLiteral("befreiung-zurueck")));
        QCOMPARE(ansicht(), QStringLiteral("f2_familienstand"));
        QVERIFY(!s.c2Anders());

        m_s->personFeld(QStringLiteral("vorname"))->setText(QStringLiteral("getippt"));
        QVERIFY(fenster().klicken(QStringLiteral("befreiung-zurueck")));
        QCOMPARE(ansicht(), QStringLiteral("f1_person"));
        QCOMPARE(m_s->personFeld(QStringLiteral("vorname"))->text(), QStringLiteral("Annette"));
        QVERIFY(gesendet().isEmpty());
    }

    void gleicherFamilienstandOhneKorrektur()
    {
        oeffnen(aufgabeBefreiungantragscreen(
            R"({"schritt":"f3_konto","antworten":{"f2_familienstand":{"wert":"verwitwet"}}})"));
        QVERIFY(fenster().klicken(QStringLiteral("befreiung-zurueck")));
        QCOMPARE(ansicht(), QStringLiteral("f2_familienstand"));
        QVERIFY(!m_s->steuerung().c2Anders());
    }

    void ersetzteFelderGehenNachDerNaechstenRunde()
    {
        oeffnen(aufgabeBefreiungantragscreen(R"({"schritt":"f4_haushalt"})"));
        m_s->haushaltSetzen({*BefreiungHaushaltPerson::ausJson(Json{{"rolle", "kind"}, {"vorname", "Mia"}})});
        QPointer<QLineEdit> alt = m_s->haushaltFelder().first().vorname;
        m_s->haushaltSetzen({});
        QVERIFY(alt);
        QVERIFY(m_s->haushaltFelder().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alt);
    }

    void eingabenBehaltenFokusUndText()
    {
        BefreiungAntragScreen::ansichtSetzen(QStringLiteral("f2_familienstand"),
                                             [](BefreiungAntragScreen& s) { return probeAnsicht(s, "f2_familienstand"); });
        oeffnen(aufgabeBefreiungantragscreen());
        QLineEdit* vorname = m_s->personFeld(QStringLiteral("vorname"));
        QVERIFY(Fenster::tippen(vorname, QStringLiteral(" Lena")));
        QVERIFY(vorname->hasFocus());
        m_s->steuerung().setFehlerAnzeige(QStringLiteral("x"));
        QCOMPARE(m_s->personFeld(QStringLiteral("vorname")), vorname);
        QCOMPARE(vorname->text(), QStringLiteral("Anna Lena"));
        QVERIFY(vorname->hasFocus());
        QVERIFY(vorname->isVisible());
    }

    void startLaedtOhneGeschaeftsstelleNach_data()
    {
        QTest::addColumn<QByteArray>("aufgabe");
        QTest::addColumn<int>("anfragen");
        QTest::newRow("delivery way without branch office") << QByteArray(R"({"schritt":"e1_weg"})") << 1;
        QTest::newRow("at the branch office without fund") << QByteArray(R"({"schritt":"pe6_angekommen","kasse":null})") << 1;
        QTest::newRow("with branch office") << QByteArray(
            R"({"schritt":"pe7_eingeworfen","kasse":{"name":"IGK","geschaeftsstelle":{"name":"IGK Mitte"}}})")
                                            << 0;
        QTest::newRow("other step") << QByteArray(R"({"schritt":"f3_konto"})") << 0;
    }
    void startLaedtOhneGeschaeftsstelleNach()
    {
        QFETCH(QByteArray, aufgabe);
        QFETCH(int, anfragen);
        m_antwort = [](const Json&) {
            return mitAntrag(R"({"schritt":"e1_weg","kasse":{"name":"IGK","geschaeftsstelle":{"name":"IGK Mitte"}}})");
        };
        oeffnen(aufgabeBefreiungantragscreen(aufgabe));
        if (anfragen) {
            QVERIFY(QTest::qWaitFor([this] { return m_s->steuerung().b()->kasse
                                                    && m_s->steuerung().b()->kasse->geschaeftsstelle; },
                                    test::echteGrenzeMs));
            QVERIFY(!m_s->steuerung().aufgabeGeaendert());
        }
        QVERIFY(m_u->ruheAbwarten());
        QCOMPARE(gesendet().size(), anfragen);
        QCOMPARE(aktionen(), QStringList(anfragen, QStringLiteral("get")));
    }

    void neuLadenNimmtDieAufgabe()
    {
        oeffnen(aufgabeBefreiungantragscreen());
        m_antwort = [](const Json&) { return mitAntrag(R"({"schritt":"f3_konto"})"); };
        test::Laufend<bool> lauf([](BefreiungAntragScreen* s) -> QCoro::Task<bool> {
            auto t = s->steuerung().neuLaden();
            co_await t;
            co_return true;
        }(m_s));
        QVERIFY(lauf.abwarten());
        QCOMPARE(ansicht(), QStringLiteral("f3_konto"));
        QVERIFY(!m_s->steuerung().aufgabeGeaendert());
        // A failed reload changes nothing and shows nothing.
        m_antwort = [](const Json&) { return roh(R"({"success":false})"); };
        test::Laufend<bool> zwei([](BefreiungAntragScreen* s) -> QCoro::Task<bool> {
            auto t = s->steuerung().neuLaden();
            co_await t;
            co_return true;
        }(m_s));
        QVERIFY(zwei.abwarten());
        QCOMPARE(ansicht(), QStringLiteral("f3_konto"));
        QCOMPARE(fehlerText(), QString());
    }

    // ---- the way in ----------------------------------------------------------------------------------

    void ausDerAufgabenRegistrierung()
    {
        BefreiungAntragScreen::eintragen();
        int getippt = 0;
        QWidget* karte =
            AufgabeArten::karte(QStringLiteral("befreiung_antrag"))(aufgabeBefreiungantragscreen(), [&] { ++getippt; });
        std::unique_ptr<QWidget> halter(karte);
        QVERIFY(qobject_cast<BefreiungAufgabeKarte*>(karte));
        QVERIFY(karte->findChild<QWidget*>(QStringLiteral("aufgabe-karte-103")));

        m_nav = std::make_unique<Navigator>();
        m_nav->resize(600, 900);
        auto* start = new QWidget;
        m_nav->setRoot(start);
        m_nav->show();
        // The opening question opens as a full-window dialog.
        m_lauf.emplace(AufgabeArten::oeffner(QStringLiteral("befreiung_antrag"))(
            start, &m_u->api(), aufgabeBefreiungantragscreen(R"({"schritt":"frage"})")));
        m_s = qobject_cast<BefreiungAntragScreen*>(m_nav->current());
        QVERIFY(m_s);
        QCOMPARE(m_nav->routen().last().art, Route::Art::vollbildDialog);
        QCOMPARE(ansicht(), QStringLiteral("b1"));
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-schliessen")));
        QCOMPARE(ergebnis(), std::optional<bool>(false));
        m_lauf.reset();
        m_lauf.emplace(AufgabeArten::oeffner(QStringLiteral("befreiung_antrag"))(start, &m_u->api(),
                                                                                 aufgabeBefreiungantragscreen()));
        m_s = qobject_cast<BefreiungAntragScreen*>(m_nav->current());
        QVERIFY(m_s);
        QCOMPARE(m_nav->routen().last().art, Route::Art::seite);
    }

    // ---- every control, and pictures -------------------------------------------------------------------

    void fensterBedienen()
    {
        BefreiungAntragScreen::ansichtSetzen(QStringLiteral("f3_konto"),
                                             [](BefreiungAntragScreen& s) { return probeAnsicht(s, "f3_konto"); });
        m_antwort = [](const Json& b) {
            if (b.value("schritt", "") == "f3_konto")
                return mitAntrag(R"({"schritt":"f4_haushalt"})");
            return roh(R"({"success":false})");
        };
        oeffnen(aufgabeBefreiungantragscreen(R"({"schritt":"f3_konto"})"));
        // The header: a step label, the progress of step 3 and the title.
        auto* kopf = m_s->findChild<BefreiungKopf*>(QStringLiteral("befreiung-kopf"));
        QVERIFY(kopf);
        QCOMPARE(kopf->helleSegmente(), 3);
        QCOMPARE(m_s->findChild<QWidget*>(QStringLiteral("aufgabe-schliessen"))->toolTip(), QStringLiteral("Schließen"));
        QCOMPARE(m_s->findChild<QWidget*>(QStringLiteral("befreiung-zurueck"))->toolTip(), QStringLiteral("Zurück"));
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("befreiung-formschritt-hell.png")));
        QVERIFY(test::einmalPerTastatur(m_nav.get()));
        test::themaSetzen(true);
        QCoreApplication::processEvents();
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("befreiung-formschritt-dunkel.png")));
        test::themaSetzen(false);

        // Typing and the step's button.
        QVERIFY(fenster().tippen(QStringLiteral("befr-c1-vorname"), QStringLiteral("-Marie")));
        QVERIFY(fenster().klicken(QStringLiteral("befr-probe-weiter")));
        QVERIFY(fertig());
        QCOMPARE(ansicht(), QStringLiteral("f4_haushalt"));
        QVERIFY(!hat(QStringLiteral("befr-probe-weiter")));
        QVERIFY(hat(QStringLiteral("befr-schliessen")));
        // The back arrow: the step before, without a post.
        QVERIFY(fenster().klicken(QStringLiteral("befreiung-zurueck")));
        QCOMPARE(ansicht(), QStringLiteral("f3_konto"));
        // Only the first step's prefill touches the applicant's fields.
        QCOMPARE(m_s->personFeld(QStringLiteral("vorname"))->text(), QStringLiteral("Anna-Marie"));
        QCOMPARE(aktionen(), QStringList{QStringLiteral("befreiung_schritt")});
        // "Später weitermachen" leaves with the changed flag.
        QVERIFY(fenster().klicken(QStringLiteral("befr-spaeter-weiter")));
        QCOMPARE(ergebnis(), std::optional<bool>(true));
        QCOMPARE(aktionen().size(), 1);
    }

    void bilder_data()
    {
        QTest::addColumn<QByteArray>("aenderung");
        QTest::addColumn<QString>("name");
        QTest::newRow("step 2 without its view") << QByteArray(R"({})") << "befreiung-rahmen";
        QTest::newRow("ended") << QByteArray(R"({"status":"abgebrochen"})") << "befreiung-ende";
    }
    void bilder()
    {
        QFETCH(QByteArray, aenderung);
        QFETCH(QString, name);
        for (const bool dunkel : {false, true}) {
            test::themaSetzen(dunkel);
            oeffnen(aufgabeBefreiungantragscreen(aenderung));
            m_s->steuerung().setFehlerAnzeige(AppLocalizations::get().aufgSendenFehler());
            QCoreApplication::processEvents();
            QVERIFY(test::bildSpeichern(m_nav.get(), name + (dunkel ? QStringLiteral("-dunkel.png") : QStringLiteral("-hell.png"))));
            m_lauf.reset();
            m_nav.reset();
        }
        test::themaSetzen(false);
    }
};

QTEST_MAIN(TestBefreiungAntragScreen)
#include "test_befreiungantragscreen.moc"
