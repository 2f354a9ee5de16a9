#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "Bedienbarkeit.h"
#include "FakeDatumswahl.h"
#include "FakeStandbild.h"
#include "FakeStandort.h"
#include "Fenster.h"
#include "TestVertrauen.h"
#include "Zeilenstellen.h"

#include "l10n/AppLocalizations.h"
#include "screens/aufgaben/au/AufgabeAuScreen.h"
#include "services/api/ApiService.h"
#include "services/Dienste.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "utils/FotoAblage.h"
#include "widgets/aufgaben/AufgabeFarben.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AufgabeZeichnungen.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

using namespace norvana;
using AntwortAufgabeauscreen = test::TestServer::Antwort;
using test::Fenster;

namespace {

const QString kPfadAufgabeauscreen = QStringLiteral("/api/mitglied_aufgabe/member.php");

// A sick-note task on its certificate step, for a Jobcenter that needs paper.
Json aufgabeJson(const Json& aenderungen = Json::object())
{
    Json a{{"id", 7},
           {"typ", "krankmeldung_au"},
           {"status", "offen"},
           {"schritt", "p3_daten"},
           {"quelle_au_ende", "2026-03-01"},
           {"au_von", "2026-03-02"},
           {"au_bis", "2026-03-13"},
           {"institution",
            {{"typ", "jobcenter"},
             {"name", "Jobcenter Mitte"},
             {"strasse", "Hauptstr. 1"},
             {"plz", "80331"},
             {"ort", "München"},
             {"bg_nummer", "835BG0045"}}},
           {"arzt",
            {{"titel", "Dr."},
             {"name", "Petra Lindner"},
             {"praxis", "Praxis am Markt"},
             {"strasse", "Marktplatz 2"},
             {"plz_ort", "80331 München"},
             {"telefon", "089 123456"},
             {"lat", 48.1374},
             {"lon", 11.5755}}},
           {"papier_noetig", true}};
    for (auto it = aenderungen.begin(); it != aenderungen.end(); ++it) {
        if (it.value().is_null())
            a.erase(it.key());
        else
            a[it.key()] = it.value();
    }
    return a;
}

MitgliedAufgabe aufgabeAufgabeauscreen(const Json& aenderungen = Json::object())
{
    return *MitgliedAufgabe::ausJson(aufgabeJson(aenderungen));
}

AntwortAufgabeauscreen mitAufgabe(const Json& aenderungen)
{
    const Json body{{"success", true}, {"aufgabe", aufgabeJson(aenderungen)}};
    return AntwortAufgabeauscreen::json(QByteArray::fromStdString(body.dump()));
}

AntwortAufgabeauscreen antwortJson(const char* text)
{
    return AntwortAufgabeauscreen::json(QByteArray(text));
}

// Opens the state's own helpers to the test.
class Einsicht : public AufgabeAuScreen
{
public:
    Einsicht(ApiService* api, MitgliedAufgabe a) : AufgabeAuScreen(new AufgabeAuSteuerung(api, std::move(a))) {}
    using AufgabeAuScreen::euro;
    using AufgabeAuScreen::fortschritt;
    using AufgabeAuScreen::tag;
    using AufgabeAuScreen::tagKurz;
    using AufgabeAuScreen::zeit;
};

} // namespace

class TestAufgabeAuScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ApiTestUmgebung> m_u;
    std::unique_ptr<Navigator> m_nav;
    std::shared_ptr<test::FakeStandbild> m_kamera;
    std::shared_ptr<test::FakeDatumswahl> m_datum;
    std::shared_ptr<test::FakeStandort> m_standort;
    std::optional<test::Laufend<std::optional<bool>>> m_lauf;
    QPointer<AufgabeAuScreen> m_s;
    // How the task endpoint answers a JSON body; photos are answered by m_fotoAntwort.
    std::function<AntwortAufgabeauscreen(const Json&)> m_antwort;
    AntwortAufgabeauscreen m_fotoAntwort = antwortJson(R"({"success":true})");

    void oeffnen(const MitgliedAufgabe& a)
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(600, 1000);
        auto* start = new QWidget;
        m_nav->setRoot(start);
        m_nav->show();
        m_nav->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_nav.get()));
        m_lauf.emplace(AufgabeAuScreen::oeffnen(start, new AufgabeAuSteuerung(&m_u->api(), a)));
        m_s = qobject_cast<AufgabeAuScreen*>(m_nav->current());
        QVERIFY(m_s);
        QCoreApplication::processEvents();
    }

    Fenster fenster() const { return Fenster(m_s); }

    // Until the request under way has been answered.
    bool fertig()
    {
        const bool ok = QTest::qWaitFor([this] { return !m_s || !m_s->steuerung()->laeuft(); }, test::echteGrenzeMs);
        QCoreApplication::processEvents();
        return ok;
    }

    QList<Json> gesendet() const
    {
        QList<Json> bodies;
        for (const auto& a : m_u->server().anfragenAn(kPfadAufgabeauscreen))
            bodies << (a.teile.isEmpty() ? Json::parse(a.body.toStdString(), nullptr, false)
                                         : Json{{"foto", a.teile.size()}});
        return bodies;
    }

    QList<Json> mitAktion(const char* aktion) const
    {
        QList<Json> r;
        for (const Json& b : gesendet())
            if (b.is_object() && b.value("action", "") == aktion)
                r << b;
        return r;
    }

    QString fehlerText() const
    {
        auto* l = m_s->findChild<QLabel*>(QStringLiteral("aufgabe-fehler"));
        return l && l->isVisibleTo(m_s) ? l->text() : QString();
    }

    QString wert(const QString& key) const
    {
        auto* l = m_s->findChild<QLabel*>(key + QStringLiteral("-wert"));
        return l ? l->text() : QString();
    }

    const AppLocalizations& l10n() const { return AppLocalizations::get(); }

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
        m_u = std::make_unique<test::ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_kamera = std::make_shared<test::FakeStandbild>();
        m_datum = std::make_shared<test::FakeDatumswahl>();
        m_standort = std::make_shared<test::FakeStandort>();
        Plattform::setze<Standbild>(m_kamera);
        Plattform::setze<Datumswahl>(m_datum);
        Dienste::setze<Standort>(m_standort);
        m_antwort = [](const Json&) { return antwortJson(R"({"success":false})"); };
        m_fotoAntwort = antwortJson(R"({"success":true})");
        m_u->server().antworteMit(QStringLiteral("POST"), kPfadAufgabeauscreen,
                                  [this](const test::TestServer::Anfrage& a) {
                                      if (!a.teile.isEmpty())
                                          return m_fotoAntwort;
                                      return m_antwort(Json::parse(a.body.toStdString(), nullptr, false));
                                  });
    }

    void cleanup()
    {
        m_lauf.reset();
        m_nav.reset();
        m_u.reset();
    }

    // ---- view key -------------------------------------------------------------------------

    void ansicht_data()
    {
        QTest::addColumn<QByteArray>("aenderung");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<bool>("zuSpaet");
        QTest::newRow("declined") << QByteArray(R"({"status":"abgelehnt","schritt":"po7_vorne"})") << "danke" << false;
        QTest::newRow("stopped") << QByteArray(R"({"status":"abgebrochen"})") << "danke" << false;
        QTest::newRow("done") << QByteArray(R"({"status":"erledigt"})") << "fertig" << false;
        QTest::newRow("done after the post deadline")
            << QByteArray(R"({"status":"erledigt","schritt":"po9_eingelegt","weg":"post","frist_post":"2026-02-20"})")
            << "fertig" << false;
        QTest::newRow("at the start") << QByteArray(R"({"schritt":"start"})") << "start" << false;
        QTest::newRow("empty step") << QByteArray(R"({"schritt":""})") << "start" << false;
        QTest::newRow("post step after the deadline")
            << QByteArray(R"({"schritt":"po9_eingelegt","weg":"post","frist_post":"2026-03-01"})") << "po9_eingelegt"
            << true;
        QTest::newRow("post step on the deadline")
            << QByteArray(R"({"schritt":"po9_eingelegt","weg":"post","frist_post":"2026-03-02"})") << "po9_eingelegt"
            << false;
        QTest::newRow("in person after the deadline")
            << QByteArray(R"({"schritt":"pe6_angekommen","weg":"personal","frist_persoenlich":"2026-02-20",)"
                          R"("frist_post":"2026-02-20"})")
            << "pe6_angekommen" << false;
        QTest::newRow("unknown step") << QByteArray(R"({"schritt":"p9_neu"})") << "p9_neu" << false;
    }
    void ansicht()
    {
        QFETCH(QByteArray, aenderung);
        QFETCH(QString, schluessel);
        QFETCH(bool, zuSpaet);
        Einsicht s(&m_u->api(), aufgabeAufgabeauscreen(Json::parse(aenderung.toStdString())));
        QCOMPARE(s.steuerung()->ansichtSchluessel(), schluessel);
        QCOMPARE(s.steuerung()->postZuSpaet() && schluessel.startsWith(QLatin1String("po")), zuSpaet);
        QVERIFY(s.findChild<QScrollArea*>(QStringLiteral("aufgabe-ansicht-") + schluessel));
    }

    void formate_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("tagKurz");
        QTest::addColumn<QString>("zeit");
        QTest::newRow("de") << "de" << "Montag, 02.03.2026" << "Montag, 02.03." << "14:05";
        QTest::newRow("en") << "en" << "Monday, 02.03.2026" << "Monday, 02.03." << "14:05";
    }
    void formate()
    {
        QFETCH(QString, sprache);
        QFETCH(QString, tag);
        QFETCH(QString, tagKurz);
        QFETCH(QString, zeit);
        AppLocalizations::setCurrentLocale(sprache);
        Einsicht s(&m_u->api(), aufgabeAufgabeauscreen());
        const QString t = s.tag(QDate(2026, 3, 2));
        const QString k = s.tagKurz(QDate(2026, 3, 2));
        const QString z = s.zeit(QDateTime(QDate(2026, 3, 2), QTime(14, 5)));
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QCOMPARE(t, tag);
        QCOMPARE(k, tagKurz);
        QCOMPARE(z, zeit);
        // German money in every language.
        QCOMPARE(Einsicht::euro(360), QStringLiteral("3,60\u00a0€"));
        QCOMPARE(Einsicht::euro(95), QStringLiteral("0,95\u00a0€"));
    }

    // Ukrainian says when the sick note ended with "у" and the weekday's accusative.
    void startFrageUkrainisch_data()
    {
        QTest::addColumn<QString>("ende");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Monday") << "2026-02-23" << QStringLiteral("закінчився у понеділок, 23.02.2026.");
        QTest::newRow("Wednesday") << "2026-02-25" << QStringLiteral("закінчився у середу, 25.02.2026.");
        QTest::newRow("Friday") << "2026-02-27" << QStringLiteral("закінчився у п’ятницю, 27.02.2026.");
    }
    void startFrageUkrainisch()
    {
        QFETCH(QString, ende);
        QFETCH(QString, erwartet);
        AppLocalizations::setCurrentLocale(QStringLiteral("uk"));
        Einsicht s(&m_u->api(),
                   aufgabeAufgabeauscreen(Json{{"schritt", "start"}, {"quelle_au_ende", ende.toStdString()}}));
        QStringList texte;
        for (const QLabel* l : s.findChildren<QLabel*>())
            texte << l->text();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QVERIFY2(texte.join(u'|').contains(erwartet), qPrintable(texte.join(u'|')));
    }

    void fortschritt_data()
    {
        QTest::addColumn<QByteArray>("aenderung");
        QTest::addColumn<QString>("label");
        QTest::newRow("envelope at the counter")
            << QByteArray(R"({"schritt":"po6a_umschlag","weg":"post"})") << "Schritt 6 von 13";
        QTest::newRow("unknown step") << QByteArray(R"({"schritt":"p9_neu"})") << "Schritt 0 von 7";
        QTest::newRow("deadline today")
            << QByteArray(R"({"schritt":"pe6_angekommen","weg":"personal","frist_persoenlich":"2026-03-02"})")
            << "Schritt 6 von 7 · bis heute";
        QTest::newRow("deadline passed")
            << QByteArray(R"({"schritt":"po7_vorne","weg":"post","frist_post":"2026-02-27"})")
            << "Schritt 7 von 13 · Frist vorbei";
        QTest::newRow("no deadline before the way")
            << QByteArray(R"({"schritt":"p2_au","weg":"post","frist_post":"2026-02-27"})") << "Schritt 2 von 13";
    }
    void fortschritt()
    {
        QFETCH(QByteArray, aenderung);
        QFETCH(QString, label);
        Einsicht s(&m_u->api(), aufgabeAufgabeauscreen(Json::parse(aenderung.toStdString())));
        auto* f = qobject_cast<AufgabeFortschritt*>(s.fortschritt());
        QVERIFY(f);
        QString erwartet = label;
        erwartet.replace(QStringLiteral("Frist vorbei"), l10n().aufgFristVorbei());
        QCOMPARE(f->label(), erwartet);
        delete f;
    }

    // ---- refusals ---------------------------------------------------------------------------

    void abgelehnt_data()
    {
        QTest::addColumn<AntwortAufgabeauscreen>("antwort");
        QTest::addColumn<QString>("text");
        const QString nochmal = QStringLiteral("Das hat nicht geklappt. Bitte versuchen Sie es noch einmal.");
        QTest::newRow("end date") << antwortJson(R"({"success":false,"fehler":"datum_unplausibel","feld":"au_bis"})")
                                  << AppLocalizations::get().aufgP3BisPasstNicht();
        QTest::newRow("start date") << antwortJson(R"({"success":false,"fehler":"datum_unplausibel","feld":"au_von"})")
                                    << AppLocalizations::get().aufgP3VonPasstNicht();
        QTest::newRow("some date") << antwortJson(R"({"success":false,"fehler":"datum_unplausibel"})")
                                   << AppLocalizations::get().aufgP3DatumPasstNicht();
        QTest::newRow("other refusal") << antwortJson(R"({"success":false,"fehler":"schon_beantwortet"})") << nochmal;
        QTest::newRow("server error") << AntwortAufgabeauscreen::mitTyp(500, "text/html", "<h1>500</h1>") << nochmal;
    }
    void abgelehnt()
    {
        QFETCH(AntwortAufgabeauscreen, antwort);
        QFETCH(QString, text);
        m_antwort = [antwort](const Json&) { return antwort; };
        oeffnen(aufgabeAufgabeauscreen());
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-bestaetigen")));
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-p3")));
        QVERIFY(fertig());
        QCOMPARE(fehlerText(), text);
        // The member's entries stay for another try.
        QCOMPARE(m_s->steuerung()->ansichtSchluessel(), QStringLiteral("p3_daten"));
        QCOMPARE(wert(QStringLiteral("aufgabe-von")), QStringLiteral("02.03.2026"));
        QCOMPARE(wert(QStringLiteral("aufgabe-bis")), QStringLiteral("13.03.2026"));
        QVERIFY(m_s->findChild<QWidget*>(QStringLiteral("aufgabe-bestaetigen"))->property("angehakt").toBool());
        QCOMPARE(mitAktion("schritt").size(), 1);
    }

    // ---- certificate data --------------------------------------------------------------------

    void bescheinigung_data()
    {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<bool>("haken");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("no start") << "" << "2026-03-13" << true << "Bitte tragen Sie beide Daten ein.";
        QTest::newRow("no end, no tick") << "2026-03-02" << "" << false << "Bitte tragen Sie beide Daten ein.";
        QTest::newRow("end before start, no tick")
            << "2026-03-10" << "2026-03-09" << false << "„bis“ darf nicht vor „seit“ liegen.";
        QTest::newRow("not confirmed") << "2026-03-02" << "2026-03-13" << false << "Bitte bestätigen Sie die Angaben.";
        QTest::newRow("same day") << "2026-03-02" << "2026-03-02" << true << "";
        QTest::newRow("a fortnight") << "2026-03-02" << "2026-03-13" << true << "";
    }
    void bescheinigung()
    {
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(bool, haken);
        QFETCH(QString, fehler);
        m_antwort = [](const Json&) { return mitAufgabe({{"schritt", "p4_stelle"}}); };
        Json aenderung{{"au_von", von.isEmpty() ? Json(nullptr) : Json(von.toStdString())},
                       {"au_bis", bis.isEmpty() ? Json(nullptr) : Json(bis.toStdString())}};
        oeffnen(aufgabeAufgabeauscreen(aenderung));
        if (haken)
            QVERIFY(fenster().klicken(QStringLiteral("aufgabe-bestaetigen")));
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-p3")));
        QVERIFY(fertig());
        if (!fehler.isEmpty()) {
            QCOMPARE(fehlerText(), fehler);
            QVERIFY(mitAktion("schritt").isEmpty());
            return;
        }
        const QList<Json> schritte = mitAktion("schritt");
        QCOMPARE(schritte.size(), 1);
        const Json& b = schritte.first();
        QCOMPARE(b.value("schritt", ""), std::string("p3_daten"));
        QCOMPARE(b.value("au_von", ""), von.toStdString());
        QCOMPARE(b.value("au_bis", ""), bis.toStdString());
        QCOMPARE(b.value("bestaetigt", false), true);
        QVERIFY(!b.contains("distanz_m"));
        QCOMPARE(m_s->steuerung()->ansichtSchluessel(), QStringLiteral("p4_stelle"));
        QVERIFY(m_s->steuerung()->geaendert());
    }

    void datumWaehlen()
    {
        oeffnen(aufgabeAufgabeauscreen({{"au_bis", nullptr}}));
        // The end box starts from the start date; the range spans two years either way.
        m_datum->naechste(QDate(2026, 3, 20));
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-bis")));
        QTRY_COMPARE(wert(QStringLiteral("aufgabe-bis")), QStringLiteral("20.03.2026"));
        QCOMPARE(m_datum->aufrufe().size(), 1);
        QCOMPARE(m_datum->aufrufe()[0].anfang, QDate(2026, 3, 2));
        QCOMPARE(m_datum->aufrufe()[0].erster, QDate(2024, 1, 1));
        QCOMPARE(m_datum->aufrufe()[0].letzter, QDate(2028, 12, 31));
        // Dismissed: the date stays.
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-bis")));
        QCOMPARE(m_datum->aufrufe().size(), 2);
        QCOMPARE(m_datum->aufrufe()[1].anfang, QDate(2026, 3, 20));
        QCoreApplication::processEvents();
        QCOMPARE(wert(QStringLiteral("aufgabe-bis")), QStringLiteral("20.03.2026"));
    }

    // ---- photo ---------------------------------------------------------------------------------

    void foto_data()
    {
        QTest::addColumn<AntwortAufgabeauscreen>("antwort");
        QTest::addColumn<bool>("gesendet");
        QTest::newRow("uploaded") << antwortJson(R"({"success":true})") << true;
        QTest::newRow("refused") << antwortJson(R"({"success":false})") << false;
        QTest::newRow("server error") << AntwortAufgabeauscreen::mitTyp(500, "text/html", "x") << false;
    }
    void foto()
    {
        QFETCH(AntwortAufgabeauscreen, antwort);
        QFETCH(bool, gesendet);
        m_fotoAntwort = antwort;
        m_antwort = [](const Json&) { return mitAufgabe({{"schritt", "p4_stelle"}}); };
        QImage blatt(64, 48, QImage::Format_RGB32);
        blatt.fill(Qt::white);
        const std::optional<QString> pfad = FotoAblage::speichern(blatt, 85);
        QVERIFY(pfad);
        m_kamera->setzeAntwort(pfad);
        oeffnen(aufgabeAufgabeauscreen());
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-foto-p3_daten")));
        QTRY_VERIFY_WITH_TIMEOUT(m_u->server().anfragenAn(kPfadAufgabeauscreen).size() == 1, test::echteGrenzeMs);
        QTRY_VERIFY_WITH_TIMEOUT(!qobject_cast<AufgabeFotoFeld*>(fenster().finde(QStringLiteral("aufgabe-foto-p3_daten")))
                                      ->beschaeftigt(),
                                  test::echteGrenzeMs);
        QCOMPARE(m_kamera->qualitaet(), 85);
        // Answered or failed, the photo does not stay behind, and its folder is the program's own.
        QVERIFY(!QFileInfo::exists(*pfad));
        QVERIFY(QDir(FotoAblage::ordner()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        const QFile::Permissions rechte = QFileInfo(FotoAblage::ordner()).permissions();
        QVERIFY(rechte.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(!(rechte & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                            | QFile::WriteOther | QFile::ExeOther)));
        const auto teile = m_u->server().anfragenAn(kPfadAufgabeauscreen).first().teile;
        QVERIFY(std::any_of(teile.begin(), teile.end(), [](const auto& t) { return t.name == "datei"; }));
        auto* fehlerZeile = m_s->findChild<QWidget*>(QStringLiteral("aufgabe-foto-fehler"));
        QCOMPARE(fehlerZeile != nullptr, !gesendet);
        if (fehlerZeile)
            QCOMPARE(Fenster::text(fehlerZeile),
                     QStringLiteral("Das Foto ging nicht raus. Sie können trotzdem weitermachen."));
        else
            QVERIFY(Fenster::texte(m_s).join(QLatin1Char('\n')).contains(QStringLiteral("Foto gespeichert")));
        if (!gesendet)
            Fenster::bild(m_nav.get(), QStringLiteral("aufgabe-au-foto-fehler"));
        // A photo is never required: the step's own button still sends.
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-bestaetigen")));
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-p3")));
        QVERIFY(fertig());
        QCOMPARE(mitAktion("schritt").size(), 1);
        QCOMPARE(m_s->steuerung()->ansichtSchluessel(), QStringLiteral("p4_stelle"));
    }

    void fotoOhneBild()
    {
        m_kamera->setzeAntwort(std::nullopt);
        oeffnen(aufgabeAufgabeauscreen());
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-foto-p3_daten")));
        QCoreApplication::processEvents();
        QCOMPARE(m_kamera->aufrufe(), 1);
        QVERIFY(m_u->server().anfragenAn(kPfadAufgabeauscreen).isEmpty());
        QVERIFY(!m_s->findChild<QWidget*>(QStringLiteral("aufgabe-foto-fehler")));
        QVERIFY(!qobject_cast<AufgabeFotoFeld*>(fenster().finde(QStringLiteral("aufgabe-foto-p3_daten")))->beschaeftigt());
    }

    // ---- start question -------------------------------------------------------------------------

    void neinOhneAufgabe()
    {
        m_antwort = [](const Json& b) {
            return b.value("action", "") == "antwort" ? antwortJson(R"({"success":true})") : antwortJson(R"({"success":false})");
        };
        oeffnen(aufgabeAufgabeauscreen({{"schritt", "start"}, {"grund", "egal"}, {"weg", "post"}}));
        QCOMPARE(m_s->steuerung()->ansichtSchluessel(), QStringLiteral("start"));
        Fenster::bild(m_nav.get(), QStringLiteral("aufgabe-au-start"));
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-nein")));
        QVERIFY(fertig());
        QCOMPARE(mitAktion("antwort").size(), 1);
        QCOMPARE(mitAktion("antwort").first().value("antwort", ""), std::string("nein"));
        QCOMPARE(mitAktion("get").size(), 1);
        QCOMPARE(m_s->steuerung()->ansichtSchluessel(), QStringLiteral("danke"));
        // The local copy keeps what the thanks view needs and nothing else.
        const MitgliedAufgabe& a = m_s->steuerung()->aufgabe();
        QCOMPARE(a.id, qint64(7));
        QCOMPARE(a.status, QStringLiteral("abgelehnt"));
        QCOMPARE(a.quelleAuEnde, QDate(2026, 3, 1));
        QVERIFY(a.stelle && a.stelle->istJobcenter());
        QVERIFY(a.papierNoetig);
        QVERIFY(!a.grund && !a.weg && !a.auVon && !a.arzt);
        QVERIFY(m_s->steuerung()->geaendert());
    }

    void startAntwort_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<AntwortAufgabeauscreen>("antwort");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("yes, next step") << "aufgabe-ja" << mitAufgabe({{"schritt", "p1_arzt"}}) << "p1_arzt" << "";
        QTest::newRow("yes refused") << "aufgabe-ja" << antwortJson(R"({"success":false})") << "start"
                                     << "Das hat nicht geklappt. Bitte versuchen Sie es noch einmal.";
        QTest::newRow("no with the task") << "aufgabe-nein" << mitAufgabe({{"status", "abgelehnt"}}) << "danke" << "";
    }
    void startAntwort()
    {
        QFETCH(QString, knopf);
        QFETCH(AntwortAufgabeauscreen, antwort);
        QFETCH(QString, schluessel);
        QFETCH(QString, fehler);
        m_antwort = [antwort](const Json&) { return antwort; };
        oeffnen(aufgabeAufgabeauscreen({{"schritt", "start"}}));
        QVERIFY(fenster().klicken(knopf));
        QVERIFY(fertig());
        QCOMPARE(m_s->steuerung()->ansichtSchluessel(), schluessel);
        QCOMPARE(fehlerText(), fehler);
        QVERIFY(mitAktion("get").isEmpty());
    }

    void spaeter()
    {
        m_antwort = [](const Json&) { return antwortJson(R"({"success":true})"); };
        oeffnen(aufgabeAufgabeauscreen({{"schritt", "start"}}));
        QCOMPARE(m_nav->routen().last().art, Route::Art::vollbildDialog);
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-spaeter")));
        QVERIFY(m_lauf->abwarten());
        QCOMPARE(m_lauf->wert(), std::optional<bool>(true));
        QCOMPARE(mitAktion("antwort").first().value("antwort", ""), std::string("spaeter"));
        QVERIFY(mitAktion("get").isEmpty());
    }

    void schliessenOhneAenderung()
    {
        oeffnen(aufgabeAufgabeauscreen({{"schritt", "p2_au"}}));
        QCOMPARE(m_nav->routen().last().art, Route::Art::seite);
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-schliessen")));
        QVERIFY(m_lauf->abwarten());
        QCOMPARE(m_lauf->wert(), std::optional<bool>(false));
    }

    // ---- employer entry -----------------------------------------------------------------------------

    void sucheKurz()
    {
        oeffnen(aufgabeAufgabeauscreen({{"schritt", "p4_stelle"}}));
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-firma")));
        QCOMPARE(m_s->steuerung()->ansichtSchluessel(), QStringLiteral("firma"));
        QVERIFY(fenster().tippen(QStringLiteral("aufgabe-firma-suche"), QStringLiteral("a")));
        m_u->uhr().vorspulen(1000);
        QCoreApplication::processEvents();
        QVERIFY(mitAktion("arbeitgeber_suche").isEmpty());
        QVERIFY(!m_s->findChild<QWidget*>(QStringLiteral("aufgabe-firma-1")));
    }

    void sucheNachPause()
    {
        m_antwort = [](const Json&) {
            return antwortJson(R"({"success":true,"firmen":[{"id":1,"name":"Bäckerei Huber","ort":"München"},)"
                        R"({"id":2,"name":"Abendrot GmbH"}]})");
        };
        oeffnen(aufgabeAufgabeauscreen({{"schritt", "p4_stelle"}}));
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-firma")));
        QVERIFY(fenster().tippen(QStringLiteral("aufgabe-firma-suche"), QStringLiteral(" ab")));
        m_u->uhr().vorspulen(349);
        QCoreApplication::processEvents();
        QVERIFY(mitAktion("arbeitgeber_suche").isEmpty());
        m_u->uhr().vorspulen(1);
        QTRY_VERIFY_WITH_TIMEOUT(m_s->findChild<QWidget*>(QStringLiteral("aufgabe-firma-2")), test::echteGrenzeMs);
        const QList<Json> suchen = mitAktion("arbeitgeber_suche");
        QCOMPARE(suchen.size(), 1);
        QCOMPARE(suchen.first().value("q", ""), std::string("ab"));
        QVERIFY(m_s->findChild<QLineEdit*>(QStringLiteral("aufgabe-firma-suche"))->hasFocus());
        Fenster::bild(m_nav.get(), QStringLiteral("aufgabe-au-firma-suche"));
    }

    // A reply to an older search text never replaces the current text's results.
    void sucheVeraltet()
    {
        m_antwort = [](const Json& b) {
            if (b.value("q", "") == "ab") {
                AntwortAufgabeauscreen a = antwortJson(R"({"success":true,"firmen":[{"id":1,"name":"Alt GmbH"}]})");
                a.verzoegerungMs = 400;
                return a;
            }
            return antwortJson(R"({"success":true,"firmen":[{"id":2,"name":"Abc AG"}]})");
        };
        oeffnen(aufgabeAufgabeauscreen({{"schritt", "p4_stelle"}}));
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-firma")));
        QVERIFY(fenster().tippen(QStringLiteral("aufgabe-firma-suche"), QStringLiteral("ab")));
        m_u->uhr().vorspulen(350);
        QTRY_COMPARE_WITH_TIMEOUT(mitAktion("arbeitgeber_suche").size(), 1, test::echteGrenzeMs);
        QVERIFY(fenster().tippen(QStringLiteral("aufgabe-firma-suche"), QStringLiteral("c")));
        m_u->uhr().vorspulen(350);
        QTRY_VERIFY_WITH_TIMEOUT(m_s->findChild<QWidget*>(QStringLiteral("aufgabe-firma-2")), test::echteGrenzeMs);
        // The older search answers last.
        QVERIFY(m_u->ruheAbwarten());
        QVERIFY(m_s->findChild<QWidget*>(QStringLiteral("aufgabe-firma-2")));
        QVERIFY(!m_s->findChild<QWidget*>(QStringLiteral("aufgabe-firma-1")));
    }

    void sucheFehlschlag()
    {
        m_antwort = [](const Json&) { return antwortJson(R"({"success":false,"message":"Suche gestört"})"); };
        oeffnen(aufgabeAufgabeauscreen({{"schritt", "p4_stelle"}}));
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-firma")));
        QVERIFY(fenster().tippen(QStringLiteral("aufgabe-firma-suche"), QStringLiteral("Baecker")));
        m_u->uhr().vorspulen(350);
        QTRY_VERIFY_WITH_TIMEOUT(Fenster::sichtbar(m_s->findChild<QWidget*>(QStringLiteral("aufgabe-firma-name"))),
                                 test::echteGrenzeMs);
        QVERIFY(!Fenster::sichtbar(m_s->findChild<QWidget*>(QStringLiteral("aufgabe-firma-suche"))));
    }

    void firmaSpeichern_data()
    {
        QTest::addColumn<bool>("frei");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ort");
        QTest::addColumn<bool>("seit");
        QTest::addColumn<QByteArray>("firma");
        QTest::newRow("free with town") << true << " Huber GmbH " << " Freising " << true
                                        << QByteArray(R"({"katalog_id":null,"name":"Huber GmbH","ort":"Freising"})");
        QTest::newRow("free without town") << true << "Huber GmbH" << "  " << true
                                           << QByteArray(R"({"katalog_id":null,"name":"Huber GmbH"})");
        QTest::newRow("picked from the catalogue")
            << false << "" << "" << true << QByteArray(R"({"katalog_id":1,"name":"Bäckerei Huber","ort":"München"})");
        QTest::newRow("no name") << false << "" << "" << true << QByteArray();
        QTest::newRow("no start") << true << "Huber GmbH" << "" << false << QByteArray();
    }
    void firmaSpeichern()
    {
        QFETCH(bool, frei);
        QFETCH(QString, name);
        QFETCH(QString, ort);
        QFETCH(bool, seit);
        QFETCH(QByteArray, firma);
        m_antwort = [](const Json& b) {
            if (b.value("action", "") == "arbeitgeber_suche")
                return antwortJson(R"({"success":true,"firmen":[{"id":1,"name":"Bäckerei Huber","ort":"München"}]})");
            return mitAufgabe({{"schritt", "p5_weg"}});
        };
        oeffnen(aufgabeAufgabeauscreen({{"schritt", "p4_stelle"}}));
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-firma")));
        if (frei) {
            QVERIFY(fenster().klicken(QStringLiteral("aufgabe-firma-frei")));
            QVERIFY(fenster().tippen(QStringLiteral("aufgabe-firma-name"), name));
            if (!ort.isEmpty())
                QVERIFY(fenster().tippen(QStringLiteral("aufgabe-firma-ort"), ort));
        } else if (!firma.isEmpty()) {
            QVERIFY(fenster().tippen(QStringLiteral("aufgabe-firma-suche"), QStringLiteral("Baeck")));
            m_u->uhr().vorspulen(350);
            QTRY_VERIFY_WITH_TIMEOUT(m_s->findChild<QWidget*>(QStringLiteral("aufgabe-firma-1")), test::echteGrenzeMs);
            QVERIFY(fenster().klicken(QStringLiteral("aufgabe-firma-1")));
        }
        if (seit) {
            m_datum->naechste(QDate(2026, 2, 1));
            QVERIFY(fenster().klicken(QStringLiteral("aufgabe-firma-seit")));
            QTRY_COMPARE(wert(QStringLiteral("aufgabe-firma-seit")), QStringLiteral("01.02.2026"));
        }
        Fenster::bild(m_nav.get(), QStringLiteral("aufgabe-au-firma-") + QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-firma-speichern")));
        QVERIFY(fertig());
        const QList<Json> schritte = mitAktion("schritt");
        if (firma.isEmpty()) {
            QCOMPARE(fehlerText(), QStringLiteral("Bitte tragen Sie die Firma und den Beginn ein."));
            QVERIFY(schritte.isEmpty());
            QCOMPARE(m_s->steuerung()->ansichtSchluessel(), QStringLiteral("firma"));
            return;
        }
        QCOMPARE(schritte.size(), 1);
        const Json& b = schritte.first();
        QCOMPARE(b.value("schritt", ""), std::string("p4_stelle"));
        QCOMPARE(b.value("antwort", ""), std::string("firma"));
        QCOMPARE(QByteArray::fromStdString(b["firma"].dump()), firma);
        QCOMPARE(b.value("beschaeftigt_seit", ""), std::string("2026-02-01"));
        QVERIFY(b.contains("beschaeftigt_bis") && b["beschaeftigt_bis"].is_null());
        QCOMPARE(m_s->steuerung()->ansichtSchluessel(), QStringLiteral("p5_weg"));
    }

    void firmaSchliessen()
    {
        oeffnen(aufgabeAufgabeauscreen({{"schritt", "p4_stelle"}}));
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-firma")));
        QCOMPARE(m_s->steuerung()->ansichtSchluessel(), QStringLiteral("firma"));
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-schliessen")));
        QCoreApplication::processEvents();
        QVERIFY(m_s);
        QVERIFY(!m_lauf->fertig());
        QCOMPARE(m_s->steuerung()->ansichtSchluessel(), QStringLiteral("p4_stelle"));
        QVERIFY(m_u->server().anfragenAn(kPfadAufgabeauscreen).isEmpty());
    }

    // ---- choice of way and the other views ------------------------------------------------------------

    void postFristVorbei()
    {
        oeffnen(aufgabeAufgabeauscreen(
            {{"schritt", "p5_weg"}, {"frist_post", "2026-03-01"}, {"frist_persoenlich", "2026-03-06"}}));
        QVERIFY(!fenster().klicken(QStringLiteral("aufgabe-post")));
        auto* pille = fenster().finde<AufgabePille>(QStringLiteral("aufgabe-frist-post"));
        QVERIFY(pille);
        QCOMPARE(pille->text(), l10n().aufgFristVorbei());
        QVERIFY(m_u->server().anfragenAn(kPfadAufgabeauscreen).isEmpty());
        Fenster::bild(m_nav.get(), QStringLiteral("aufgabe-au-p5"));
    }

    void wegWechseln_data()
    {
        QTest::addColumn<AntwortAufgabeauscreen>("wechsel");
        QTest::addColumn<AntwortAufgabeauscreen>("ersatz");
        QTest::addColumn<int>("schritte");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("fehler");
        const QString nochmal = QStringLiteral("Das hat nicht geklappt. Bitte versuchen Sie es noch einmal.");
        QTest::newRow("switched") << mitAufgabe({{"schritt", "pe6_angekommen"}, {"weg", "personal"}})
                                  << antwortJson(R"({"success":false})") << 0 << "pe6_angekommen" << "";
        QTest::newRow("by the way step")
            << antwortJson(R"({"success":true})") << mitAufgabe({{"schritt", "pe6_angekommen"}, {"weg", "personal"}})
            << 1 << "pe6_angekommen" << "";
        QTest::newRow("both refused") << antwortJson(R"({"success":false})") << antwortJson(R"({"success":false})")
                                      << 1 << "po9_eingelegt" << nochmal;
    }
    void wegWechseln()
    {
        QFETCH(AntwortAufgabeauscreen, wechsel);
        QFETCH(AntwortAufgabeauscreen, ersatz);
        QFETCH(int, schritte);
        QFETCH(QString, schluessel);
        QFETCH(QString, fehler);
        m_antwort = [wechsel, ersatz](const Json& b) { return b.value("action", "") == "weg_wechseln" ? wechsel : ersatz; };
        Einsicht s(&m_u->api(), aufgabeAufgabeauscreen(
                                    {{"schritt", "po9_eingelegt"}, {"weg", "post"}, {"frist_post", "2026-02-27"}}));
        s.steuerung()->wegWechseln();
        QVERIFY(QTest::qWaitFor([&s] { return !s.steuerung()->laeuft(); }, test::echteGrenzeMs));
        QCOMPARE(mitAktion("weg_wechseln").size(), 1);
        QCOMPARE(mitAktion("weg_wechseln").first().value("weg", ""), std::string("personal"));
        const QList<Json> ersatzSchritte = mitAktion("schritt");
        QCOMPARE(ersatzSchritte.size(), schritte);
        if (schritte) {
            QCOMPARE(ersatzSchritte.first().value("schritt", ""), std::string("p5_weg"));
            QCOMPARE(ersatzSchritte.first().value("weg", ""), std::string("personal"));
        }
        QCOMPARE(s.steuerung()->ansichtSchluessel(), schluessel);
        QCOMPARE(s.fehlerText(), fehler);
        QCOMPARE(s.steuerung()->geaendert(), fehler.isEmpty());
    }

    void bilder_data()
    {
        QTest::addColumn<QByteArray>("aenderung");
        QTest::newRow("p1_arzt") << QByteArray(R"({"schritt":"p1_arzt"})");
        QTest::newRow("p1_arzt without a doctor") << QByteArray(R"({"schritt":"p1_arzt","arzt":null})");
        QTest::newRow("p2_au") << QByteArray(R"({"schritt":"p2_au"})");
        QTest::newRow("p3_daten") << QByteArray(R"({"schritt":"p3_daten"})");
        QTest::newRow("p4_stelle") << QByteArray(
            R"({"schritt":"p4_stelle","papier_noetig":false,"weitere_stellen":[{"typ":"arbeitgeber","name":"Huber GmbH","ort":"Freising"}]})");
        QTest::newRow("p5_weg") << QByteArray(R"({"schritt":"p5_weg","frist_post":"2026-03-02","frist_persoenlich":"2026-03-06"})");
    }
    // A picture of each view, to look at.
    void bilder()
    {
        QFETCH(QByteArray, aenderung);
        oeffnen(aufgabeAufgabeauscreen(Json::parse(aenderung.toStdString())));
        QVERIFY(test::allesBenannt(m_nav.get()));
        QVERIFY(Fenster::bild(m_nav.get(), QStringLiteral("aufgabe-au-") + QString::fromLatin1(QTest::currentDataTag())
                                                                                .replace(QLatin1Char(' '), QLatin1Char('-'))));
    }

    // Arabic: the step bar fills from the right, and the translation under the German
    // sentence runs right to left, each line ending on the card's right edge.
    void arabisch()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("ar"));
        oeffnen(aufgabeAufgabeauscreen({{"schritt", "p2_au"}}));
        const QString uebersetzung = l10n().aufgP2Satz();
        const bool bild = Fenster::bild(m_nav.get(), QStringLiteral("aufgabe-au-p2-ar"));
        auto* balken = m_s->findChild<AufgabeFortschritt*>(QStringLiteral("aufgabe-fortschritt"));
        auto* satz = m_s->findChild<QWidget*>(QStringLiteral("aufgabe-arzt-satz"));
        const QImage balkenBild = balken ? balken->grab().toImage() : QImage();
        const QImage satzBild = satz ? satz->grab().toImage() : QImage();
        const QList<QRectF> segmente = balken ? balken->segmente() : QList<QRectF>();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QVERIFY(bild && balken && satz);

        QCOMPARE(segmente.size(), 7);
        QVERIFY(segmente[0].left() > segmente[1].left());
        QCOMPARE(balkenBild.pixelColor(segmente[1].center().toPoint()), AufgabeFarben::hell().rosa);
        QCOMPARE(balkenBild.pixelColor(segmente[2].center().toPoint()), AufgabeFarben::hell().linie);
        QCOMPARE(balkenBild.pixelColor(segmente.last().center().toPoint()), AufgabeFarben::hell().linie);

        // Below the divider (a row of one colour across the card) only the translation is drawn.
        const QColor karte = QColor::fromRgba(zeichnungFarben::arztKarte);
        const int w = satzBild.width();
        int trenner = -1;
        for (int y = 0; y < satzBild.height() && trenner < 0; ++y) {
            const QColor c = satzBild.pixelColor(w / 2, y);
            if (c != karte && c == satzBild.pixelColor(30, y) && c == satzBild.pixelColor(w - 30, y))
                trenner = y;
        }
        QVERIFY(trenner > 0);
        QList<std::pair<int, int>> zeilen; // leftmost and rightmost ink of each line
        bool inZeile = false;
        for (int y = trenner + 3; y < satzBild.height() - 10; ++y) {
            int links = w, rechts = -1;
            for (int x = 0; x < w; ++x) {
                const QColor c = satzBild.pixelColor(x, y);
                if (std::abs(c.red() - karte.red()) + std::abs(c.green() - karte.green())
                        + std::abs(c.blue() - karte.blue())
                    > 90) {
                    links = std::min(links, x);
                    rechts = x;
                }
            }
            if (rechts < 0) {
                inZeile = false;
                continue;
            }
            if (!inZeile)
                zeilen.append({links, rechts});
            zeilen.last() = {std::min(zeilen.last().first, links), std::max(zeilen.last().second, rechts)};
            inZeile = true;
        }
        QVERIFY2(zeilen.size() >= 2, qPrintable(QString::number(zeilen.size())));
        int kuerzer = 0;
        for (const auto& [links, rechts] : zeilen) {
            QVERIFY2(rechts >= w - 22 - 3 && rechts <= w - 22, qPrintable(QString::number(rechts)));
            kuerzer += links > 22 + 20 ? 1 : 0;
        }
        QVERIFY(kuerzer > 0);

        // The German term in brackets reads left to right, left of the Arabic words before it.
        const QList<qreal> x = test::stellenRechtsNachLinks(uebersetzung);
        const qsizetype von = uebersetzung.indexOf(QStringLiteral("Folgebescheinigung"));
        QVERIFY(von > 0);
        for (qsizetype i = von + 1; i < von + 18; ++i)
            QVERIFY(x[i] > x[i - 1]);
        QVERIFY(x[von - 3] > x[von + 17]);
    }

    void arzt()
    {
        m_antwort = [](const Json&) { return mitAufgabe({{"schritt", "p2_au"}}); };
        m_standort->setzePunkt(GeoPunkt{48.1374, 11.5855});
        oeffnen(aufgabeAufgabeauscreen({{"schritt", "p1_arzt"}}));
        QVERIFY(fenster().sichtbar(QStringLiteral("aufgabe-ort-hinweis")));
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-p1")));
        QVERIFY(fertig());
        const QList<Json> schritte = mitAktion("schritt");
        QCOMPARE(schritte.size(), 1);
        QCOMPARE(schritte.first().value("schritt", ""), std::string("p1_arzt"));
        QCOMPARE(schritte.first().value("distanz_m", -1), 744);
        QCOMPARE(m_standort->fragen(), 1);
    }
};

QTEST_MAIN(TestAufgabeAuScreen)
#include "test_aufgabeauscreen.moc"
