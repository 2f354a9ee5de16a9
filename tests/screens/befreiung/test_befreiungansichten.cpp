#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"
#include "FakeDatumswahl.h"
#include "FakeStandbild.h"
#include "FakeUhr.h"
#include "Fenster.h"
#include "TestVertrauen.h"

#include "l10n/AppLocalizations.h"
#include "screens/befreiung/BefreiungAntragScreen.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "utils/FotoAblage.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AufgabeArten.h"
#include "widgets/kontakt/KontaktBestaetigung.h"

#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QFloat16>
#include <QTest>

using namespace norvana;
using AntwortBefreiungansichten = test::TestServer::Antwort;
using test::Fenster;

namespace {

const QString kAufgabenPfad = QStringLiteral("/api/mitglied_aufgabe/member.php");

Json ansichtAufgabe(const QByteArray& aenderung = "{}")
{
    Json a{{"id", 103},
           {"typ", "befreiung_antrag"},
           {"status", "offen"},
           {"schritt", "frage"},
           {"jahr", 2026},
           {"kasse", {{"name", "IGK Isartal"}}},
           {"vorbelegt",
            {{"person",
              {{"vorname", "Anna"},
               {"nachname", "Berger"},
               {"strasse", "Belgradstr."},
               {"hausnummer", "5"},
               {"plz", "80796"},
               {"ort", "München"},
               {"geburtsdatum", "1968-04-12"},
               {"telefon", "+49 170 1234567"},
               {"versichertennummer", "A123456789"}}},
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

AntwortBefreiungansichten ansichtMitAufgabe(const QByteArray& aenderung)
{
    return AntwortBefreiungansichten::json(
        QByteArray::fromStdString(Json{{"success", true}, {"aufgabe", ansichtAufgabe(aenderung)}}.dump()));
}

QString ansichtTexte(QWidget* w)
{
    return Fenster::texte(w).join(QLatin1Char('|'));
}

} // namespace

class TestBefreiungAnsichten : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ApiTestUmgebung> m_u;
    std::unique_ptr<Navigator> m_nav;
    std::optional<test::Laufend<std::optional<bool>>> m_lauf;
    QPointer<BefreiungAntragScreen> m_s;
    std::function<AntwortBefreiungansichten(const Json&)> m_antwort;
    std::function<AntwortBefreiungansichten()> m_fotoAntwort;
    std::shared_ptr<test::FakeDatumswahl> m_datum;
    std::shared_ptr<test::FakeStandbild> m_kamera;

    void oeffnen(const QByteArray& aenderung = "{}")
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(600, 1000);
        auto* start = new QWidget;
        m_nav->setRoot(start);
        m_nav->show();
        m_nav->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_nav.get()));
        m_lauf.emplace(BefreiungAntragScreen::oeffnen(start, &m_u->api(),
                                                      *MitgliedAufgabe::ausJson(ansichtAufgabe(aenderung))));
        m_s = qobject_cast<BefreiungAntragScreen*>(m_nav->current());
        QVERIFY(m_s);
        QCoreApplication::processEvents();
    }

    Fenster fenster() const { return Fenster(m_s); }

    bool fertig()
    {
        const bool ok = QTest::qWaitFor(
            [this] { return !m_s || (!m_s->steuerung().sendet() && !m_s->steuerung().fotoLaeuft()); },
            test::echteGrenzeMs);
        QCoreApplication::processEvents();
        return ok;
    }

    QList<Json> gesendet() const
    {
        QList<Json> bodies;
        for (const auto& a : m_u->server().anfragenAn(kAufgabenPfad)) {
            const Json j = Json::parse(a.body.toStdString(), nullptr, false);
            if (!j.is_discarded())
                bodies << j;
        }
        return bodies;
    }

    QByteArray letzter() const
    {
        const QList<Json> b = gesendet();
        return b.isEmpty() ? QByteArray() : QByteArray::fromStdString(b.last().dump());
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

    QString fehlerText() const
    {
        auto* l = m_s->findChild<QLabel*>(QStringLiteral("befr-fehler"));
        return l && l->isVisibleTo(m_s) ? l->text() : QString();
    }

    QStringList chips() const
    {
        QStringList r;
        for (QWidget* w : m_s->findChildren<QWidget*>())
            if (w->objectName().startsWith(QLatin1String("befr-monat-")) && w->isVisibleTo(m_s))
                r << w->objectName().mid(11);
        return r;
    }

    void bilderBeiderThemen(const QString& name)
    {
        QVERIFY(test::bildSpeichern(m_nav.get(), name + QStringLiteral("-hell.png")));
        test::themaSetzen(true);
        QCoreApplication::processEvents();
        QVERIFY(test::bildSpeichern(m_nav.get(), name + QStringLiteral("-dunkel.png")));
        test::themaSetzen(false);
        QCoreApplication::processEvents();
    }

    // A photo in the program's photo folder, as the camera leaves it.
    QString fotoDatei()
    {
        QImage bild(64, 48, QImage::Format_RGB32);
        bild.fill(Qt::darkCyan);
        return FotoAblage::speichern(bild, 85).value_or(QString());
    }

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QVERIFY(test::vertraueTestAutoritaet());
        BefreiungAntragScreen::ansichtenEintragen();
    }

    void init()
    {
        test::themaSetzen(false);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        m_u = std::make_unique<test::ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_u->uhr().setzeZeit(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        m_datum = std::make_shared<test::FakeDatumswahl>();
        Plattform::setze<Datumswahl>(m_datum);
        m_kamera = std::make_shared<test::FakeStandbild>();
        Plattform::setze<Standbild>(m_kamera);
        m_antwort = [](const Json&) { return AntwortBefreiungansichten::json(R"({"success":false})"); };
        m_fotoAntwort = [] { return AntwortBefreiungansichten::json(R"({"success":true})"); };
        m_u->server().antworteMit(QStringLiteral("POST"), kAufgabenPfad, [this](const test::TestServer::Anfrage& a) {
            if (a.body.contains("name=\"action\"\r\n\r\nfoto"))
                return m_fotoAntwort();
            return m_antwort(Json::parse(a.body.toStdString(), nullptr, false));
        });
    }

    void cleanup()
    {
        m_lauf.reset();
        m_nav.reset();
        m_u.reset();
        AufgabeArten::zuruecksetzen();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    // ---- building blocks -----------------------------------------------------------------------------

    void gleicherTag_data()
    {
        QTest::addColumn<QDateTime>("a");
        QTest::addColumn<QDateTime>("b");
        QTest::addColumn<bool>("gleich");
        QTest::newRow("same day, other hours") << QDateTime(QDate(2026, 4, 12), QTime(0, 5))
                                               << QDateTime(QDate(2026, 4, 12), QTime(23, 50)) << true;
        QTest::newRow("same day and month, other year") << QDateTime(QDate(2026, 4, 12), QTime(9, 0))
                                                        << QDateTime(QDate(2025, 4, 12), QTime(9, 0)) << false;
        QTest::newRow("next day") << QDateTime(QDate(2026, 4, 12), QTime(23, 59))
                                  << QDateTime(QDate(2026, 4, 13), QTime(0, 0)) << false;
    }
    void gleicherTag()
    {
        QFETCH(QDateTime, a);
        QFETCH(QDateTime, b);
        QFETCH(bool, gleich);
        QCOMPARE(befreiungGleicherTag(a, b), gleich);
        QCOMPARE(befreiungGleicherTag(std::optional<QDate>(a.date()), std::optional<QDate>(b.date())), gleich);
    }

    void datumFeld_data()
    {
        QTest::addColumn<QByteArray>("geburt");
        QTest::addColumn<QDate>("anfang");
        QTest::newRow("none: 1 January thirty years back") << QByteArray("null") << QDate(1996, 1, 1);
        QTest::newRow("the value") << QByteArray(R"("1968-04-12")") << QDate(1968, 4, 12);
        // A stored date after today must not open the picker outside its range.
        QTest::newRow("after today: today") << QByteArray(R"("2030-01-01")") << QDate(2026, 3, 15);
        QTest::newRow("before 1900: the first day") << QByteArray(R"("1850-06-01")") << QDate(1900, 1, 1);
    }
    void datumFeld()
    {
        QFETCH(QByteArray, geburt);
        QFETCH(QDate, anfang);
        oeffnen(QByteArray(R"({"schritt":"f1_person","vorbelegt":{"person":{"vorname":"Anna","nachname":"Berger",)"
                           R"("strasse":"Belgradstr.","plz":"80796","ort":"München","telefon":"1",)"
                           R"("versichertennummer":"A123456789","geburtsdatum":)")
                + geburt + "}}}");
        if (hat(QStringLiteral("befr-c1-falsch")))
            QVERIFY(fenster().klicken(QStringLiteral("befr-c1-falsch")));
        QVERIFY(hat(QStringLiteral("befr-c1-geburt")));
        m_datum->naechste(QDate(1970, 2, 3));
        QVERIFY(fenster().klicken(QStringLiteral("befr-c1-geburt")));
        QTRY_COMPARE(m_datum->aufrufe().size(), 1);
        const auto aufruf = m_datum->aufrufe().first();
        QCOMPARE(aufruf.anfang, anfang);
        QCOMPARE(aufruf.erster, QDate(1900, 1, 1));
        QCOMPARE(aufruf.letzter, QDate(2026, 3, 15));
        QTRY_COMPARE(m_s->personGeburt(), std::optional<QDate>(QDate(1970, 2, 3)));
        QCOMPARE(Fenster::text(m_s->findChild<QWidget*>(QStringLiteral("befr-c1-geburt-wert"))),
                 QStringLiteral("03.02.1970"));
        // Cancelled: nothing changes.
        QVERIFY(fenster().klicken(QStringLiteral("befr-c1-geburt")));
        QTRY_COMPARE(m_datum->aufrufe().size(), 2);
        QCoreApplication::processEvents();
        QCOMPARE(m_s->personGeburt(), std::optional<QDate>(QDate(1970, 2, 3)));
    }

    void foto()
    {
        oeffnen();
        m_s->steuerung().setB2Offen(true);
        QVERIFY(hat(QStringLiteral("befr-foto-frage")));
        QVERIFY(ansichtTexte(m_s).contains(QStringLiteral("Haben Sie die Bestätigung von IGK? Fotografieren Sie sie")));
        // Cancelled: nothing changes, nothing is sent.
        m_kamera->setzeAntwort(std::nullopt);
        QVERIFY(fenster().klicken(QStringLiteral("befr-foto-frage")));
        QVERIFY(fertig());
        QCOMPARE(m_kamera->aufrufe(), 1);
        QCOMPARE(m_kamera->qualitaet(), 85);
        QVERIFY(m_u->server().anfragenAn(kAufgabenPfad).isEmpty());
        QVERIFY(!hat(QStringLiteral("befr-foto-fehler-frage")));
        QVERIFY(!ansichtTexte(m_s).contains(QStringLiteral("Foto gespeichert")));

        // A failed upload: the failure line, the step goes on.
        m_fotoAntwort = [] { return AntwortBefreiungansichten::json(R"({"success":false})"); };
        QString datei = fotoDatei();
        m_kamera->setzeAntwort(datei);
        QVERIFY(fenster().klicken(QStringLiteral("befr-foto-frage")));
        QVERIFY(fertig());
        QCOMPARE(m_u->server().anfragenAn(kAufgabenPfad).size(), 1);
        QVERIFY(m_u->server().anfragenAn(kAufgabenPfad).first().body.contains("name=\"schritt\"\r\n\r\nfrage"));
        QVERIFY(ansichtTexte(m_s).contains(QStringLiteral("Das Foto ging nicht raus. Sie können trotzdem weitermachen.")));
        // The member's photo is not kept once its upload was tried.
        QVERIFY(!QFile::exists(datei));

        // Success, then a failure: the done text stays and the failure line shows too.
        m_fotoAntwort = [] { return AntwortBefreiungansichten::json(R"({"success":true})"); };
        m_kamera->setzeAntwort(fotoDatei());
        QVERIFY(fenster().klicken(QStringLiteral("befr-foto-frage")));
        QVERIFY(fertig());
        QVERIFY(ansichtTexte(m_s).contains(QStringLiteral("Foto gespeichert")));
        QVERIFY(!hat(QStringLiteral("befr-foto-fehler-frage")));
        m_fotoAntwort = [] { return AntwortBefreiungansichten::json("kein json"); };
        m_kamera->setzeAntwort(fotoDatei());
        QVERIFY(fenster().klicken(QStringLiteral("befr-foto-frage")));
        QVERIFY(fertig());
        QVERIFY(ansichtTexte(m_s).contains(QStringLiteral("Foto gespeichert")));
        QVERIFY(hat(QStringLiteral("befr-foto-fehler-frage")));
        QCOMPARE(m_s->steuerung().fotosGesendet(), QSet<QString>{QStringLiteral("frage")});
    }

    void grossesFotoWirdEingepasst()
    {
        oeffnen();
        QByteArray hochgeladen;
        m_fotoAntwort = [] { return AntwortBefreiungansichten::json(R"({"success":true})"); };
        QImage gross(3000, 1500, QImage::Format_RGB32);
        gross.fill(Qt::white);
        m_kamera->setzeAntwort(FotoAblage::speichern(gross, 85));
        m_s->fotoNehmen(QStringLiteral("frage"));
        QVERIFY(fertig());
        const auto anfragen = m_u->server().anfragenAn(kAufgabenPfad);
        QCOMPARE(anfragen.size(), 1);
        const QByteArray body = anfragen.first().body;
        const qsizetype anfang = body.indexOf("\r\n\r\n\xff\xd8");
        QVERIFY(anfang > 0);
        QImage bild;
        QVERIFY(bild.loadFromData(body.mid(anfang + 4)));
        QCOMPARE(bild.size(), QSize(2500, 1250));
    }

    void beschaeftigtNimmtKeinenTipp()
    {
        m_antwort = [](const Json&) { return AntwortBefreiungansichten::json(R"({"success":false})"); };
        oeffnen();
        m_s->steuerung().setB2Offen(true);
        QVERIFY(fenster().klicken(QStringLiteral("befr-monat-2")));
        QVERIFY(fenster().klicken(QStringLiteral("befr-b2-senden")));
        QVERIFY(m_s->steuerung().sendet());
        auto* chip = m_s->findChild<AufgabeFlaeche*>(QStringLiteral("befr-monat-1"));
        QVERIFY(chip && !chip->tippbar());
        QWidget* karte = m_s->wahlKarte(QStringLiteral("befr-probe-karte"), QStringLiteral("home"), QStringLiteral("Probe"),
                                        {}, nullptr, nullptr, false, [] {});
        std::unique_ptr<QWidget> halter(karte);
        QVERIFY(!qobject_cast<AufgabeFlaeche*>(karte)->tippbar());
        QCOMPARE(qobject_cast<QGraphicsOpacityEffect*>(karte->graphicsEffect())->opacity(), 0.55);
        QVERIFY(fertig());
        QCOMPARE(m_s->findChild<AufgabeFlaeche*>(QStringLiteral("befr-monat-1"))->tippbar(), true);
        std::unique_ptr<QWidget> frei(m_s->wahlKarte(QStringLiteral("befr-probe-karte"), QStringLiteral("home"),
                                                     QStringLiteral("Probe"), {}, nullptr, nullptr, false, [] {}));
        QVERIFY(qobject_cast<AufgabeFlaeche*>(frei.get())->tippbar());
        QCOMPARE(qobject_cast<QGraphicsOpacityEffect*>(frei->graphicsEffect())->opacity(), 1.0);
        QCOMPARE(fehlerText(), QStringLiteral("Das hat nicht geklappt. Bitte versuchen Sie es noch einmal."));
    }

    // ---- opening question ------------------------------------------------------------------------------

    void b1Texte()
    {
        oeffnen(R"({"brief":{"id":5,"datum":"2026-02-20"}})");
        QCOMPARE(ansicht(), QStringLiteral("b1"));
        const QString texte = ansichtTexte(m_s);
        QVERIFY(texte.contains(QStringLiteral("Haben Sie den Antrag auf Befreiung von Zuzahlungen für 2026 schon gestellt?")));
        QVERIFY(texte.contains(
            QStringLiteral("IGK Isartal hat Ihnen am 20.02.2026 wegen der Befreiung von Zuzahlungen geschrieben.")));
        QVERIFY(hat(QStringLiteral("befr-b1-info")));
        m_lauf.reset();
        oeffnen();
        QVERIFY(!hat(QStringLiteral("befr-b1-brief")));
        QVERIFY(hat(QStringLiteral("befr-b1-info")));
    }

    void b1Nein()
    {
        m_antwort = [](const Json& b) {
            return b.value("antwort", "") == "nein" ? ansichtMitAufgabe(R"({"schritt":"f1_person"})")
                                                    : AntwortBefreiungansichten::json(R"({"success":false})");
        };
        oeffnen();
        QVERIFY(fenster().klicken(QStringLiteral("befr-b1-nein")));
        QVERIFY(fertig());
        QCOMPARE(letzter(), QByteArray(R"({"action":"befreiung_antwort","id":103,"antwort":"nein"})"));
        QCOMPARE(ansicht(), QStringLiteral("f1_person"));
    }

    void b2Monate_data()
    {
        QTest::addColumn<QByteArray>("jahr");
        QTest::addColumn<QStringList>("chips");
        QTest::newRow("this year in March") << QByteArray("2026") << QStringList{"1", "2", "3", "0"};
        QTest::newRow("last year")
            << QByteArray("2025") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "0"};
        QTest::newRow("no year: the current one") << QByteArray("null") << QStringList{"1", "2", "3", "0"};
    }
    void b2Monate()
    {
        QFETCH(QByteArray, jahr);
        QFETCH(QStringList, chips);
        oeffnen("{\"jahr\":" + jahr + "}");
        QVERIFY(fenster().klicken(QStringLiteral("befr-b1-ja")));
        QCOMPARE(ansicht(), QStringLiteral("b2"));
        QStringList gesehen = this->chips();
        QCOMPARE(gesehen, chips);
    }

    void b2Senden_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("a month") << "befr-monat-2"
                                 << QByteArray(R"({"action":"befreiung_antwort","id":103,"antwort":"ja","monat":2})");
        QTest::newRow("does not know") << "befr-monat-0"
                                       << QByteArray(R"({"action":"befreiung_antwort","id":103,"antwort":"ja","monat":0})");
    }
    void b2Senden()
    {
        QFETCH(QString, chip);
        QFETCH(QByteArray, body);
        m_antwort = [](const Json&) {
            return ansichtMitAufgabe(R"({"status":"erledigt","grund":"bereits_gestellt"})");
        };
        oeffnen();
        QVERIFY(fenster().klicken(QStringLiteral("befr-b1-ja")));
        // Nothing chosen: the button does nothing.
        QVERIFY(!fenster().klicken(QStringLiteral("befr-b2-senden")));
        QVERIFY(gesendet().isEmpty());
        QVERIFY(fenster().klicken(chip));
        QVERIFY(fenster().klicken(QStringLiteral("befr-b2-senden")));
        QVERIFY(fertig());
        QCOMPARE(letzter(), body);
        QCOMPARE(ansicht(), QStringLiteral("gestellt"));
        QVERIFY(ansichtTexte(m_s).contains(QStringLiteral("Wir haben es eingetragen: Der Antrag für 2026 ist gestellt.")));
    }

    void b2EscapeZuB1BehaeltMonat()
    {
        oeffnen();
        QVERIFY(fenster().klicken(QStringLiteral("befr-b1-ja")));
        QVERIFY(fenster().klicken(QStringLiteral("befr-monat-3")));
        QTest::keyClick(m_s, Qt::Key_Escape);
        QCOMPARE(ansicht(), QStringLiteral("b1"));
        QVERIFY(fenster().klicken(QStringLiteral("befr-b1-ja")));
        QCOMPARE(m_s->steuerung().b2Monat(), std::optional<int>(3));
        QVERIFY(gesendet().isEmpty());
    }

    void spaeter_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("schliesst");
        QTest::newRow("no success key") << QByteArray("{}") << true;
        QTest::newRow("success") << QByteArray(R"({"success":true})") << true;
        QTest::newRow("refused") << QByteArray(R"({"success":false})") << false;
        QTest::newRow("with fehler") << QByteArray(R"({"fehler":"nicht_offen"})") << false;
    }
    void spaeter()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(bool, schliesst);
        m_antwort = [antwort](const Json&) { return AntwortBefreiungansichten::json(antwort); };
        oeffnen();
        QVERIFY(fenster().klicken(QStringLiteral("befr-b1-spaeter")));
        if (schliesst) {
            QVERIFY(m_lauf->abwarten());
            QCOMPARE(m_lauf->wert(), std::optional<bool>(true));
        } else {
            QVERIFY(fertig());
            QVERIFY(m_s);
            QCOMPARE(fehlerText(), QStringLiteral("Das hat nicht geklappt. Bitte versuchen Sie es noch einmal."));
            QCOMPARE(ansicht(), QStringLiteral("b1"));
        }
        QCOMPARE(letzter(), QByteArray(R"({"action":"befreiung_antwort","id":103,"antwort":"spaeter"})"));
    }

    // ---- end views --------------------------------------------------------------------------------------

    void endAnsichten_data()
    {
        QTest::addColumn<QByteArray>("aenderung");
        QTest::addColumn<QString>("oben");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("ended") << QByteArray(R"({"status":"abgebrochen"})") << "Befreiung von Zuzahlungen 2026"
                               << "Diese Aufgabe ist beendet." << QString() << "befreiung-abgebrochen";
        QTest::newRow("filed") << QByteArray(R"({"status":"erledigt","grund":"bereits_gestellt"})")
                               << "Befreiung von Zuzahlungen 2026" << "Vielen Dank."
                               << "Wir haben es eingetragen: Der Antrag für 2026 ist gestellt." << "befreiung-gestellt";
        QTest::newRow("without form")
            << QByteArray(R"({"status":"erledigt","grund":"ohne_formular"})") << "Befreiung von Zuzahlungen 2026"
            << "Vielen Dank."
            << "Den Antrag von IGK kann man nicht in der App ausfüllen. Der Verein sieht Ihre Antwort."
            << "befreiung-ohne-formular";
        QTest::newRow("done") << QByteArray(R"({"status":"erledigt","grund":"abgegeben"})")
                              << "Befreiung von Zuzahlungen 2026"
                              << "Geschafft! Der Antrag ist abgegeben."
                              << "IGK antwortet Ihnen mit einem Brief."
                              << "befreiung-fertig";
        QTest::newRow("income check")
            << QByteArray(R"({"status":"wartet_vorstand","schritt":"f5_einnahmen"})") << "Antrag IGK"
            << "Der Verein prüft Ihre Einnahmen"
            << "Sie bekommen eine Mitteilung, sobald es weitergeht. Dann machen Sie hier weiter."
            << "befreiung-wartet";
        QTest::newRow("printing") << QByteArray(R"({"schritt":"d2_druck_wartet"})") << "Antrag IGK · Drucken"
                                  << "Wir drucken Ihr Formular"
                                  << "Sie bekommen eine Mitteilung, wenn es gedruckt ist."
                                  << "befreiung-druck-wartet";
    }
    void endAnsichten()
    {
        QFETCH(QByteArray, aenderung);
        QFETCH(QString, oben);
        QFETCH(QString, titel);
        QFETCH(QString, text);
        QFETCH(QString, name);
        oeffnen(aenderung);
        const QStringList texte = Fenster::texte(m_s);
        QVERIFY2(texte.contains(oben), qPrintable(texte.join('|')));
        QVERIFY(texte.contains(titel));
        if (!text.isEmpty())
            QVERIFY(texte.contains(text));
        QVERIFY(!hat(QStringLiteral("befreiung-zurueck")));
        QVERIFY(!hat(QStringLiteral("befreiung-balken")));
        QVERIFY(test::allesBenannt(m_nav.get()));
        bilderBeiderThemen(name);
        QVERIFY(fenster().klicken(QStringLiteral("befr-schliessen")));
        QCOMPARE(m_lauf->abwarten() ? m_lauf->wert() : std::nullopt, std::optional<bool>(false));
    }

    // ---- applicant ----------------------------------------------------------------------------------------

    void c1Karte()
    {
        oeffnen(R"({"schritt":"f1_person"})");
        QVERIFY(hat(QStringLiteral("befr-c1-daten")));
        const QString texte = ansichtTexte(m_s);
        QVERIFY(texte.contains(QStringLiteral("Anna Berger")));
        QVERIFY(texte.contains(QStringLiteral("12.04.1968")));
        QVERIFY(texte.contains(QStringLiteral("A123456789")));
        QVERIFY(texte.contains(QStringLiteral("Antrag IGK · Schritt 1 von 6")));
        QVERIFY(!hat(QStringLiteral("befreiung-zurueck")));
    }

    void c1Senden_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("unchanged") << QString() << QString() << QByteArray(R"({"bestaetigt":true})") << QString();
        QTest::newRow("house number emptied") << "hausnummer" << QString()
                                              << QByteArray(R"({"aenderungen":{"hausnummer":""}})") << QString();
        QTest::newRow("number in lower case with blanks")
            << "versichertennummer" << "b 987 654 321" << QByteArray(R"({"aenderungen":{"versichertennummer":"B987654321"}})")
            << QString();
        QTest::newRow("eight digits") << "versichertennummer" << "A12345678" << QByteArray()
                                      << "Die Versichertennummer hat 1 Buchstaben und 9 Ziffern.";
        QTest::newRow("two letters") << "versichertennummer" << "AB12345678" << QByteArray()
                                     << "Die Versichertennummer hat 1 Buchstaben und 9 Ziffern.";
        QTest::newRow("town emptied") << "ort" << QString() << QByteArray() << "Bitte ausfüllen.";
        QTest::newRow("first name trimmed") << "vorname" << "  Anna Maria " << QByteArray(R"({"aenderungen":{"vorname":"Anna Maria"}})")
                                            << QString();
    }
    void c1Senden()
    {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(QByteArray, daten);
        QFETCH(QString, fehler);
        m_antwort = [](const Json&) { return ansichtMitAufgabe(R"({"schritt":"f2_familienstand"})"); };
        oeffnen(R"({"schritt":"f1_person"})");
        QVERIFY(fenster().klicken(QStringLiteral("befr-c1-falsch")));
        QVERIFY(hat(QStringLiteral("befr-c1-weiter")));
        QVERIFY(!hat(QStringLiteral("befr-c1-fehlt")));
        QVERIFY(hat(QStringLiteral("kontakt-bestaetigung")));
        if (!feld.isEmpty()) {
            auto* e = m_s->personFeld(feld);
            e->clear();
            QVERIFY(text.isEmpty() || fenster().tippen(e, text));
        }
        QVERIFY(fenster().klicken(QStringLiteral("befr-c1-weiter")));
        QVERIFY(fertig());
        if (daten.isEmpty()) {
            QVERIFY(gesendet().isEmpty());
            QCOMPARE(fehlerText(), fehler);
            QCOMPARE(ansicht(), QStringLiteral("f1_person"));
        } else {
            QCOMPARE(letzter(), QByteArray(R"({"action":"befreiung_schritt","id":103,"schritt":"f1_person","daten":)")
                                    + daten + "}");
            QCOMPARE(ansicht(), QStringLiteral("f2_familienstand"));
        }
    }

    void c1AndererGeburtstag()
    {
        m_antwort = [](const Json&) { return ansichtMitAufgabe(R"({"schritt":"f2_familienstand"})"); };
        oeffnen(R"({"schritt":"f1_person"})");
        QVERIFY(fenster().klicken(QStringLiteral("befr-c1-falsch")));
        m_datum->naechste(QDate(1968, 4, 13));
        QVERIFY(fenster().klicken(QStringLiteral("befr-c1-geburt")));
        QTRY_COMPARE(m_s->personGeburt(), std::optional<QDate>(QDate(1968, 4, 13)));
        QVERIFY(fenster().klicken(QStringLiteral("befr-c1-weiter")));
        QVERIFY(fertig());
        QCOMPARE(letzter(), QByteArray(R"({"action":"befreiung_schritt","id":103,"schritt":"f1_person","daten":{"aenderungen":{"geburtsdatum":"1968-04-13"}}})"));
    }

    void c1Ablehnungen_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("postcode") << QByteArray(R"({"success":false,"fehler":"plz_ungueltig"})") << "Die Postleitzahl hat 5 Ziffern.";
        QTest::newRow("number") << QByteArray(R"({"success":false,"fehler":"versichertennummer_ungueltig"})")
                                << "Die Versichertennummer hat 1 Buchstaben und 9 Ziffern.";
        QTest::newRow("empty field") << QByteArray(R"({"success":false,"fehler":"feld_leer"})") << "Bitte ausfüllen.";
        QTest::newRow("missing") << QByteArray(R"({"success":false,"fehler":"angaben_fehlen"})") << "Bitte ausfüllen.";
        QTest::newRow("other") << QByteArray(R"({"success":false,"fehler":"x"})")
                               << "Das hat nicht geklappt. Bitte versuchen Sie es noch einmal.";
    }
    void c1Ablehnungen()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, fehler);
        m_antwort = [antwort](const Json&) { return AntwortBefreiungansichten::json(antwort); };
        oeffnen(R"({"schritt":"f1_person"})");
        QVERIFY(fenster().klicken(QStringLiteral("befr-c1-falsch")));
        QVERIFY(fenster().klicken(QStringLiteral("befr-c1-weiter")));
        QVERIFY(fertig());
        QCOMPARE(fehlerText(), fehler);
        QVERIFY(hat(QStringLiteral("befr-c1-weiter")));
    }

    void c1BestaetigenAbgelehnt_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("formular");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("missing data") << QByteArray(R"({"success":false,"fehler":"angaben_fehlen"})") << true
                                      << "Bitte ergänzen Sie, was fehlt.";
        QTest::newRow("other") << QByteArray(R"({"success":false,"fehler":"x"})") << false
                               << "Das hat nicht geklappt. Bitte versuchen Sie es noch einmal.";
    }
    void c1BestaetigenAbgelehnt()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(bool, formular);
        QFETCH(QString, fehler);
        m_antwort = [antwort](const Json&) { return AntwortBefreiungansichten::json(antwort); };
        oeffnen(R"({"schritt":"f1_person"})");
        QVERIFY(fenster().klicken(QStringLiteral("befr-c1-ja")));
        QVERIFY(fertig());
        QCOMPARE(letzter(), QByteArray(R"({"action":"befreiung_schritt","id":103,"schritt":"f1_person","daten":{"bestaetigt":true}})"));
        QCOMPARE(hat(QStringLiteral("befr-c1-weiter")), formular);
        QCOMPARE(hat(QStringLiteral("befr-c1-daten")), !formular);
        QCOMPARE(fehlerText(), fehler);
        if (formular) {
            QCOMPARE(m_s->personFeld(QStringLiteral("vorname"))->text(), QStringLiteral("Anna"));
            // Back closes the edit form.
            QVERIFY(fenster().klicken(QStringLiteral("befreiung-zurueck")));
            QVERIFY(hat(QStringLiteral("befr-c1-daten")));
        }
    }

    void c1FehltOeffnetFormular_data()
    {
        QTest::addColumn<QByteArray>("person");
        QTest::addColumn<bool>("formular");
        QTest::addColumn<QString>("warnung");
        QTest::newRow("postcode named missing") << QByteArray(R"({"fehlt":["plz"]})") << true << "fehlt: PLZ";
        QTest::newRow("no telephone") << QByteArray(R"({"telefon":null})") << true << "fehlt: Telefon";
        QTest::newRow("only the house number") << QByteArray(R"({"hausnummer":null})") << false << QString();
    }
    void c1FehltOeffnetFormular()
    {
        QFETCH(QByteArray, person);
        QFETCH(bool, formular);
        QFETCH(QString, warnung);
        Json p = ansichtAufgabe()["vorbelegt"]["person"];
        const Json mehr = Json::parse(person.toStdString());
        for (auto it = mehr.begin(); it != mehr.end(); ++it)
            if (it.value().is_null())
                p.erase(it.key());
            else
                p[it.key()] = it.value();
        oeffnen(QByteArray::fromStdString(
            Json{{"schritt", "f1_person"}, {"vorbelegt", {{"person", p}, {"familienstand", "ledig"}}}}.dump()));
        QCOMPARE(hat(QStringLiteral("befr-c1-fehlt")), formular);
        QCOMPARE(hat(QStringLiteral("befr-c1-daten")), !formular);
        if (formular) {
            QVERIFY(ansichtTexte(m_s).contains(QStringLiteral("Bitte ergänzen Sie, was fehlt.")));
            QVERIFY(ansichtTexte(m_s).contains(warnung));
            QCOMPARE(m_s->personFeld(QStringLiteral("plz"))->text(), QStringLiteral("80796"));
        }
    }

    // ---- family status ------------------------------------------------------------------------------------

    void c2Akte()
    {
        m_antwort = [](const Json&) { return ansichtMitAufgabe(R"({"schritt":"f3_konto"})"); };
        oeffnen(R"({"schritt":"f2_familienstand"})");
        QVERIFY(hat(QStringLiteral("befr-c2-akte")));
        QVERIFY(ansichtTexte(m_s).contains(QStringLiteral("Verwitwet")));
        QVERIFY(!ansichtTexte(m_s).contains(QStringLiteral("„verwitwet“")));
        QVERIFY(fenster().klicken(QStringLiteral("befr-c2-ja")));
        QVERIFY(fertig());
        QCOMPARE(letzter(), QByteArray(R"({"action":"befreiung_schritt","id":103,"schritt":"f2_familienstand","daten":{"wert":"verwitwet","seit":null}})"));
        QCOMPARE(ansicht(), QStringLiteral("f3_konto"));
    }

    void c2UnbekannterStandZeigtListe()
    {
        oeffnen(R"({"schritt":"f2_familienstand","vorbelegt":{"familienstand":"eheaehnliche_gemeinschaft"}})");
        QVERIFY(!hat(QStringLiteral("befr-c2-akte")));
        QVERIFY(ansichtTexte(m_s).contains(QStringLiteral("Wie ist Ihr Familienstand?")));
        // Every box empty.
        QVERIFY(!Fenster::texte(m_s).contains(QStringLiteral("check_box")));
        QCOMPARE(Fenster::texte(m_s).count(QStringLiteral("check_box_outline_blank")), 6);
        QVERIFY(!fenster().klicken(QStringLiteral("befr-c2-weiter")));
        QVERIFY(gesendet().isEmpty());
        QVERIFY(fenster().klicken(QStringLiteral("befr-c2-ledig")));
        QCOMPARE(Fenster::texte(m_s).count(QStringLiteral("check_box")), 1);
        QVERIFY(m_s->findChild<QWidget*>(QStringLiteral("befr-c2-weiter"))->isEnabled());
    }

    void c2GeschiedenDannLedig()
    {
        m_antwort = [](const Json&) { return ansichtMitAufgabe(R"({"schritt":"f3_konto"})"); };
        oeffnen(R"({"schritt":"f2_familienstand"})");
        QVERIFY(fenster().klicken(QStringLiteral("befr-c2-geaendert")));
        QVERIFY(fenster().klicken(QStringLiteral("befr-c2-geschieden")));
        QVERIFY(hat(QStringLiteral("befr-c2-seit")));
        m_datum->naechste(QDate(2020, 6, 1));
        QVERIFY(fenster().klicken(QStringLiteral("befr-c2-seit")));
        QTRY_COMPARE(m_s->steuerung().familienstandSeit(), std::optional<QDate>(QDate(2020, 6, 1)));
        QVERIFY(fenster().klicken(QStringLiteral("befr-c2-ledig")));
        QVERIFY(!hat(QStringLiteral("befr-c2-seit")));
        QVERIFY(fenster().klicken(QStringLiteral("befr-c2-weiter")));
        QVERIFY(fertig());
        QCOMPARE(letzter(), QByteArray(R"({"action":"befreiung_schritt","id":103,"schritt":"f2_familienstand","daten":{"wert":"ledig","seit":null}})"));
    }

    void c2GeschiedenMitDatum()
    {
        m_antwort = [](const Json&) { return ansichtMitAufgabe(R"({"schritt":"f3_konto"})"); };
        oeffnen(R"({"schritt":"f2_familienstand"})");
        QVERIFY(fenster().klicken(QStringLiteral("befr-c2-geaendert")));
        QVERIFY(fenster().klicken(QStringLiteral("befr-c2-geschieden")));
        m_datum->naechste(QDate(2020, 6, 1));
        QVERIFY(fenster().klicken(QStringLiteral("befr-c2-seit")));
        QTRY_COMPARE(m_s->steuerung().familienstandSeit(), std::optional<QDate>(QDate(2020, 6, 1)));
        QVERIFY(fenster().klicken(QStringLiteral("befr-c2-weiter")));
        QVERIFY(fertig());
        QCOMPARE(letzter(), QByteArray(R"({"action":"befreiung_schritt","id":103,"schritt":"f2_familienstand","daten":{"wert":"geschieden","seit":"2020-06-01"}})"));
    }

    void c2DeutschesWort_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<bool>("zweiteZeile");
        QTest::newRow("German") << "de" << false;
        QTest::newRow("English") << "en" << true;
        QTest::newRow("Turkish") << "tr" << true;
    }
    void c2DeutschesWort()
    {
        QFETCH(QString, sprache);
        QFETCH(bool, zweiteZeile);
        AppLocalizations::setCurrentLocale(sprache);
        oeffnen(R"({"schritt":"f2_familienstand","vorbelegt":{"familienstand":null}})");
        const QStringList texte = Fenster::texte(m_s);
        QVERIFY(test::allesBenannt(m_nav.get()));
        for (const char* wort : {"ledig", "verheiratet", "eingetragene Lebenspartnerschaft", "geschieden",
                                 "getrennt lebend", "verwitwet"})
            QCOMPARE(texte.contains(QString::fromUtf8(wort)), zweiteZeile);
    }

    // ---- every control, pictures --------------------------------------------------------------------------

    void fensterBedienen()
    {
        // b1 → b2 → back → "Nein" → step 1 → "Etwas ist falsch" → continue → step 2 → changed → list → continue.
        m_antwort = [](const Json& b) {
            const std::string aktion = b.value("action", "");
            if (aktion == "befreiung_antwort")
                return ansichtMitAufgabe(R"({"schritt":"f1_person"})");
            if (b.value("schritt", "") == "f1_person")
                return ansichtMitAufgabe(R"({"schritt":"f2_familienstand"})");
            if (b.value("schritt", "") == "f2_familienstand")
                return ansichtMitAufgabe(R"({"schritt":"f3_konto"})");
            return AntwortBefreiungansichten::json(R"({"success":false})");
        };
        oeffnen(R"({"brief":{"id":5,"datum":"2026-02-20"}})");
        bilderBeiderThemen(QStringLiteral("befreiung-b1"));
        QVERIFY(fenster().klicken(QStringLiteral("befr-b1-ja")));
        QCOMPARE(ansicht(), QStringLiteral("b2"));
        QVERIFY(fenster().klicken(QStringLiteral("befr-monat-1")));
        m_s->steuerung().setFehlerAnzeige(std::nullopt);
        bilderBeiderThemen(QStringLiteral("befreiung-b2"));
        QVERIFY(fenster().klicken(QStringLiteral("befreiung-zurueck")));
        QCOMPARE(ansicht(), QStringLiteral("b1"));
        QVERIFY(fenster().klicken(QStringLiteral("befr-b1-nein")));
        QVERIFY(fertig());
        QCOMPARE(ansicht(), QStringLiteral("f1_person"));
        bilderBeiderThemen(QStringLiteral("befreiung-c1-karte"));
        QVERIFY(fenster().klicken(QStringLiteral("befr-c1-falsch")));
        QVERIFY(fenster().tippen(QStringLiteral("befr-c1-strasse"), QStringLiteral("weg")));
        QCOMPARE(m_s->personFeld(QStringLiteral("strasse"))->text(), QStringLiteral("Belgradstr.weg"));
        // Digits only in the postcode; capitals in the insurance number.
        QVERIFY(fenster().tippen(QStringLiteral("befr-c1-plz"), QStringLiteral("x1")));
        QCOMPARE(m_s->personFeld(QStringLiteral("plz"))->text(), QStringLiteral("807961"));
        m_s->personFeld(QStringLiteral("plz"))->setText(QStringLiteral("80796"));
        m_s->personFeld(QStringLiteral("versichertennummer"))->clear();
        QVERIFY(fenster().tippen(QStringLiteral("befr-c1-versichertennummer"), QStringLiteral("a123456789")));
        QCOMPARE(m_s->personFeld(QStringLiteral("versichertennummer"))->text(), QStringLiteral("A123456789"));
        for (const char* n : {"befr-c1-vorname", "befr-c1-nachname", "befr-c1-hausnummer", "befr-c1-ort"})
            QVERIFY(fenster().tippen(QString::fromLatin1(n), QString()));
        bilderBeiderThemen(QStringLiteral("befreiung-c1-formular"));
        // The contact block's confirmed change fetches the task again.
        auto* kontakt = m_s->findChild<KontaktBestaetigung*>(QStringLiteral("kontakt-bestaetigung"));
        QVERIFY(kontakt && !kontakt->nurWennFaellig() && !kontakt->code());
        const auto vorher = m_u->server().anfragenAn(kAufgabenPfad).size();
        kontakt->bestaetigt();
        QTRY_COMPARE(m_u->server().anfragenAn(kAufgabenPfad).size(), vorher + 1);
        QCOMPARE(QString::fromStdString(gesendet().last().value("action", "")), QStringLiteral("get"));
        QVERIFY(fenster().klicken(QStringLiteral("befr-c1-weiter")));
        QVERIFY(fertig());
        QCOMPARE(ansicht(), QStringLiteral("f2_familienstand"));
        bilderBeiderThemen(QStringLiteral("befreiung-c2-akte"));
        QVERIFY(fenster().klicken(QStringLiteral("befr-c2-geaendert")));
        QVERIFY(fenster().klicken(QStringLiteral("befr-c2-geschieden")));
        bilderBeiderThemen(QStringLiteral("befreiung-c2-liste"));
        // Back on the list shows the file's status again.
        QVERIFY(fenster().klicken(QStringLiteral("befreiung-zurueck")));
        QVERIFY(hat(QStringLiteral("befr-c2-akte")));
        QVERIFY(fenster().klicken(QStringLiteral("befr-c2-ja")));
        QVERIFY(fertig());
        QCOMPARE(ansicht(), QStringLiteral("f3_konto"));
        QVERIFY(fenster().klicken(QStringLiteral("aufgabe-schliessen")));
        QCOMPARE(m_lauf->abwarten() ? m_lauf->wert() : std::nullopt, std::optional<bool>(true));
    }
};

QTEST_MAIN(TestBefreiungAnsichten)
#include "test_befreiungansichten.moc"
