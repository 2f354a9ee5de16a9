#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "ApiTestUmgebung.h"
#include "Fenster.h"
#include "ServerPfade.h"
#include "TestVertrauen.h"
#include "Zeilenstellen.h"
#include "l10n/AppLocalizations.h"
#include "screens/aufgaben/au/AuFrageScreen.h"
#include "services/aufgaben/au/AuFrageSteuerung.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "widgets/aufgaben/AuFrageKarte.h"

#include <QScrollArea>

#include <QTest>
#include <QVBoxLayout>

using namespace norvana;
using namespace norvana::test;

namespace {

Json frage(const char* schritt = "start", const char* status = "offen")
{
    return Json{{"id", 102},
                {"typ", "au_frage"},
                {"status", status},
                {"schritt", schritt},
                {"termin", {{"datum", "2026-03-01"}, {"uhrzeit", "09:30"}, {"arzt", "Dr. Weber"}, {"fach", "Orthopädie"}}}};
}

MitgliedAufgabe aufgabe(const Json& j)
{
    return *MitgliedAufgabe::ausJson(j);
}

TestServer::Antwort antwort(const Json& j)
{
    return TestServer::Antwort::json(QByteArray::fromStdString(j.dump()));
}

} // namespace

class TestAuFrageScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    QWidget* m_home = nullptr;
    // The bodies the task endpoint got, and what it answers per action.
    QList<Json> m_anfragen;
    QHash<QString, TestServer::Antwort> m_antworten;

    TestServer& server() { return m_u->server(); }
    Fenster fenster() const { return Fenster(m_fenster.get()); }
    AuFrageScreen* screen() const { return qobject_cast<AuFrageScreen*>(m_nav->current()); }
    QStringList aktionen() const
    {
        QStringList a;
        for (const Json& j : m_anfragen)
            a << QString::fromStdString(j.value("action", std::string()));
        return a;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_anfragen.clear();
        m_antworten.clear();
        server().antworteMit("POST", kPfadAufgaben, [this](const TestServer::Anfrage& a) {
            const Json body = Json::parse(a.body.toStdString(), nullptr, false);
            m_anfragen << body;
            const QString aktion = QString::fromStdString(body.value("action", std::string()));
            return m_antworten.value(aktion, TestServer::Antwort::json(R"({"success":false})"));
        });
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(420, 760);
        m_nav = new Navigator(m_fenster.get());
        m_nav->resize(420, 760);
        m_home = new QWidget;
        auto* l = new QVBoxLayout(m_home);
        l->setObjectName(QStringLiteral("home-spalte"));
        m_nav->push(m_home);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }

    void cleanup()
    {
        m_fenster.reset();
        m_u.reset();
    }

    void vorAntwortNurBeiOffenerFrage_data()
    {
        QTest::addColumn<QString>("schritt");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("anfragen");
        QTest::newRow("first question open") << "start" << "offen" << 1;
        QTest::newRow("at the kind question") << "art" << "offen" << 0;
        QTest::newRow("done") << "start" << "erledigt" << 0;
    }
    void vorAntwortNurBeiOffenerFrage()
    {
        QFETCH(QString, schritt);
        QFETCH(QString, status);
        QFETCH(int, anfragen);
        m_antworten.insert("au_frage_antwort", antwort(Json{{"success", true}, {"aufgabe", frage("art")}}));
        Laufend<std::optional<bool>> lauf(AuFrageScreen::oeffnen(
            m_home,
            new AuFrageSteuerung(&m_u->api(),
                                 aufgabe(frage(schritt.toLatin1().constData(), status.toLatin1().constData()))),
            true));
        // Nothing goes out before the first frame.
        QCOMPARE(m_anfragen.size(), 0);
        // Shown, the step queued by the first frame run, and its request answered.
        QVERIFY(bisWahr([&] { return screen() && screen()->isVisible(); }));
        QVERIFY(warteschlangeAbarbeiten());
        QVERIFY(m_u->ruheAbwarten());
        QCOMPARE(m_anfragen.size(), anfragen);
        if (anfragen) {
            QCOMPARE(QString::fromStdString(m_anfragen[0].dump()),
                     QStringLiteral(R"({"action":"au_frage_antwort","id":102,"krank":true})"));
            QVERIFY(bisWahr([&] { return fenster().sichtbar("au-frage-art-neu"); }));
        }
    }

    void karteJaSendetEinmal()
    {
        TestServer::Antwort spaet = antwort(Json{{"success", true}, {"aufgabe", frage("art")}});
        spaet.verzoegerungMs = 300;
        m_antworten.insert("au_frage_antwort", spaet);
        // Shared: the card's callback may outlive this function when a check fails.
        auto ergebnis = std::make_shared<std::optional<std::optional<bool>>>();
        auto* karte = new AuFrageKarte(aufgabe(frage()), AuFrageSteuerung::fabrik(&m_u->api()),
                                       [ergebnis](std::optional<bool> e) -> QCoro::Task<> {
                                           *ergebnis = e;
                                           co_return;
                                       });
        m_home->layout()->addWidget(karte);
        QVERIFY(warteschlangeAbarbeiten());
        fenster().bild("aufgaben-au-frage-karte.png");
        QVERIFY(fenster().klicken("au-frage-karte-ja-102"));
        QVERIFY(bisWahr([&] { return screen() && screen()->steuerung()->sendet(); }));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("au-frage-laeuft"); }));
        QVERIFY(!fenster().klicken("au-frage-ja"));
        QVERIFY(!fenster().klicken("au-frage-nein"));
        QVERIFY(bisWahr(
            [&] { return screen() && !screen()->steuerung()->sendet() && screen()->steuerung()->geaendert(); }));
        QCOMPARE(aktionen(), QStringList{"au_frage_antwort"});
        QVERIFY(m_anfragen[0]["krank"] == true);
        // A second tap while the answer was under way did nothing; the kind question shows now.
        QVERIFY(bisWahr([&] { return fenster().sichtbar("au-frage-art-weiter"); }));
        fenster().bild("aufgaben-au-frage-art.png");
        QVERIFY(fenster().klicken("appbar-zurueck"));
        QVERIFY(bisWahr([&] { return ergebnis->has_value(); }));
        QCOMPARE(**ergebnis, std::optional<bool>(true));
        QCOMPARE(m_anfragen.size(), 1);
    }

    void zurueckOhneAntwortGibtFalse()
    {
        Laufend<std::optional<bool>> lauf(
            AuFrageScreen::oeffnen(m_home, new AuFrageSteuerung(&m_u->api(), aufgabe(frage()))));
        QVERIFY(bisWahr([&] { return screen() != nullptr; }));
        QVERIFY(warteschlangeAbarbeiten());
        QVERIFY(m_u->ruheAbwarten());
        fenster().bild("aufgaben-au-frage.png");
        QVERIFY(fenster().klicken("appbar-zurueck"));
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), std::optional<bool>(false));
        QVERIFY(m_anfragen.isEmpty());
    }

    void neueKrankmeldungOeffnetIhrenScreen()
    {
        Json erledigt = frage("art", "erledigt");
        erledigt["antwort_krank"] = true;
        erledigt["au_art"] = "neu";
        erledigt["au_aufgabe_id"] = 104;
        const Json neu{{"id", 104}, {"typ", "krankmeldung_au"}, {"status", "offen"}, {"schritt", "start"}};
        m_antworten.insert("au_frage_art", antwort(Json{{"success", true}, {"aufgabe", erledigt}, {"au_aufgabe", neu}}));
        Laufend<std::optional<bool>> lauf(
            AuFrageScreen::oeffnen(m_home, new AuFrageSteuerung(&m_u->api(), aufgabe(frage("art")))));
        QVERIFY(bisWahr([&] { return screen() != nullptr; }));
        QVERIFY(fenster().klicken("au-frage-art-neu"));
        QVERIFY(bisWahr([&] { return m_nav->routen().last().name == QLatin1String("aufgabe-au"); }));
        QCOMPARE(QString::fromStdString(m_anfragen[0].dump()),
                 QStringLiteral(R"({"action":"au_frage_art","id":102,"art":"neu"})"));
        QVERIFY(!lauf.fertig());
        // The sick-note screen closes: the question closes after it, with a change.
        Navigator::schliessen(m_nav->current());
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), std::optional<bool>(true));
        QCOMPARE(m_nav->depth(), 1);
    }

    void erledigteAnsicht_data()
    {
        QTest::addColumn<QVariant>("krank");
        QTest::addColumn<QVariant>("auId");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("band");
        QTest::addColumn<bool>("weiter");
        QTest::newRow("sick, no task id") << QVariant(true) << QVariant() << "Danke. Ihre Krankmeldung ist angelegt."
                                          << "Ja – neue Krankschreibung" << false;
        QTest::newRow("sick, with task id") << QVariant(true) << QVariant(104) << "Danke. Ihre Krankmeldung ist angelegt."
                                            << "Ja – neue Krankschreibung" << true;
        QTest::newRow("not sick") << QVariant(false) << QVariant() << "Danke für Ihre Rückmeldung."
                                  << "Dazu ist nichts weiter zu tun." << false;
    }
    void erledigteAnsicht()
    {
        QFETCH(QVariant, krank);
        QFETCH(QVariant, auId);
        QFETCH(QString, titel);
        QFETCH(QString, band);
        QFETCH(bool, weiter);
        Json j = frage("art", "erledigt");
        j["antwort_krank"] = krank.toBool();
        if (auId.isValid())
            j["au_aufgabe_id"] = auId.toInt();
        Laufend<std::optional<bool>> lauf(
            AuFrageScreen::oeffnen(m_home, new AuFrageSteuerung(&m_u->api(), aufgabe(j))));
        QVERIFY(bisWahr([&] { return screen() != nullptr; }));
        QVERIFY(warteschlangeAbarbeiten());
        QVERIFY(m_u->ruheAbwarten());
        QVERIFY(fenster().mitText(titel));
        QVERIFY(fenster().mitText(band));
        QCOMPARE(screen()->findChild<QWidget*>("au-frage-weiter-krankmeldung") != nullptr, weiter);
        if (weiter)
            fenster().bild("aufgaben-au-frage-erledigt.png");
    }

    void schonBeantwortetHoltDenStand()
    {
        Json erledigt = frage("start", "erledigt");
        erledigt["antwort_krank"] = false;
        m_antworten.insert("au_frage_antwort", antwort(Json{{"success", false}, {"error", "schon_beantwortet"}}));
        m_antworten.insert("get", antwort(Json{{"success", true}, {"aufgabe", erledigt}}));
        Laufend<std::optional<bool>> lauf(
            AuFrageScreen::oeffnen(m_home, new AuFrageSteuerung(&m_u->api(), aufgabe(frage()))));
        QVERIFY(bisWahr([&] { return screen() != nullptr; }));
        QVERIFY(fenster().klicken("au-frage-nein"));
        QVERIFY(bisWahr([&] { return screen()->steuerung()->schonBeantwortet(); }));
        QCOMPARE(aktionen(), (QStringList{"au_frage_antwort", "get"}));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("au-frage-schon"); }));
        QVERIFY(fenster().mitText("Danke für Ihre Rückmeldung."));
        QVERIFY(fenster().klicken("appbar-zurueck"));
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), std::optional<bool>(true));
    }

    void fehlerZeigtDasBandUndLaesstNochmalVersuchen()
    {
        m_antworten.insert("au_frage_antwort", ApiTestUmgebung::antwort(ApiAntwortArt::html500));
        Laufend<std::optional<bool>> lauf(
            AuFrageScreen::oeffnen(m_home, new AuFrageSteuerung(&m_u->api(), aufgabe(frage()))));
        QVERIFY(bisWahr([&] { return screen() != nullptr; }));
        QVERIFY(fenster().klicken("au-frage-ja"));
        QVERIFY(bisWahr([&] { return screen()->steuerung()->fehler() && !screen()->steuerung()->sendet(); }));
        QVERIFY(bisWahr([&] { return fenster().sichtbar("au-frage-fehler"); }));
        QVERIFY(fenster().finde("au-frage-ja")->isEnabled());
        QVERIFY(!screen()->steuerung()->geaendert());
        QVERIFY(fenster().klicken("appbar-zurueck"));
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), std::optional<bool>(false));
    }

    // Below the answer the page's own background shows: the list draws no panel of its own.
    // The appointment's speciality and place are joined by the comma of the sentence's language.
    void terminSatzMitDemKommaDerSprache_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QString>("komma");
        QTest::newRow("de") << "de" << QStringLiteral(", ");
        QTest::newRow("ar") << "ar" << QStringLiteral("، ");
    }
    void terminSatzMitDemKommaDerSprache()
    {
        QFETCH(QString, sprache);
        QFETCH(QString, komma);
        AufgabeTermin termin;
        termin.arzt = QStringLiteral("Dr. Roth");
        termin.fach = QStringLiteral("Orthopädie");
        termin.ort = QStringLiteral("München");
        termin.datum = QDate(2025, 3, 4);
        termin.uhrzeit = QStringLiteral("10:30");
        const auto texte = lookupAppLocalizations(sprache);
        const QString satz = auFrageTerminSatz(*texte, termin);
        QVERIFY2(satz.contains(QStringLiteral("Orthopädie") + komma + QStringLiteral("München")), qPrintable(satz));
        if (sprache == u"ar")
            QVERIFY2(!satz.contains(QStringLiteral(", ")), qPrintable(satz));
    }

    // Arabic: every line the question shows uses the Arabic comma, and its date and time read
    // left to right in the right-to-left line.
    void arabisch_data()
    {
        QTest::addColumn<QByteArray>("schritt");
        QTest::addColumn<QByteArray>("status");
        QTest::newRow("question") << QByteArray("start") << QByteArray("offen");
        QTest::newRow("kind") << QByteArray("art") << QByteArray("offen");
        QTest::newRow("done") << QByteArray("start") << QByteArray("erledigt");
    }
    void arabisch()
    {
        QFETCH(QByteArray, schritt);
        QFETCH(QByteArray, status);
        AppLocalizations::setCurrentLocale(QStringLiteral("ar"));
        Json j = frage(schritt.constData(), status.constData());
        j["termin"]["ort"] = "München";
        Laufend<std::optional<bool>> lauf(
            AuFrageScreen::oeffnen(m_home, new AuFrageSteuerung(&m_u->api(), aufgabe(j))));
        const bool da = bisWahr([&] { return screen() && screen()->isVisible(); }) && warteschlangeAbarbeiten();
        const bool bild =
            da && Fenster::bild(m_fenster.get(), QStringLiteral("au-frage-ar-") + QTest::currentDataTag());
        QStringList zeilen;
        if (da)
            for (const QLabel* l : screen()->findChildren<QLabel*>())
                if (l->isVisibleTo(screen()) && !l->text().isEmpty())
                    zeilen << l->text();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QVERIFY(da && bild);
        QVERIFY(zeilen.size() >= 3);
        for (const QString& zeile : zeilen) {
            QVERIFY2(!zeile.contains(u','), qPrintable(zeile));
            const QList<qreal> x = test::stellenRechtsNachLinks(zeile);
            for (const QString& wert : {QStringLiteral("01.03.2026"), QStringLiteral("09:30")})
                if (zeile.contains(wert))
                    QVERIFY2(test::liestVonLinks(x, zeile, wert), qPrintable(zeile));
        }
    }

    void keineLeereFlaeche_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void keineLeereFlaeche()
    {
        QFETCH(bool, dunkel);
        themaSetzen(dunkel);
        Laufend<std::optional<bool>> lauf(
            AuFrageScreen::oeffnen(m_home, new AuFrageSteuerung(&m_u->api(), aufgabe(frage("start", "erledigt")))));
        QVERIFY(bisWahr([&] { return screen() && screen()->isVisible(); }));
        QVERIFY(warteschlangeAbarbeiten());
        auto* liste = screen()->findChild<QScrollArea*>(QStringLiteral("au-frage-liste"));
        QVERIFY(liste);
        const QImage bild = screen()->grab().toImage();
        const QRect r(liste->mapTo(screen(), QPoint()), liste->size());
        const QColor leer = bild.pixelColor(r.center().x(), r.bottom() - 20);
        const QString hintergrund = AufgabeFarben::von(screen()).hintergrund.name();
        themaSetzen(false);
        QCOMPARE(leer.name(), hintergrund);
    }
};

QTEST_MAIN(TestAuFrageScreen)
#include "test_aufragescreen.moc"
