#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "FakeStandort.h"
#include "TestVertrauen.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/api/ApiAufgaben.h"
#include "services/aufgaben/au/AufgabeAuSteuerung.h"
#include "services/standort/Standort.h"
#include "utils/FotoAblage.h"
#include "utils/Json.h"

#include <QFile>
#include <QHash>
#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

class TestAufgabeAuSteuerung : public QObject
{
    Q_OBJECT

    using Fehler = AufgabeAuSteuerung::Fehler;
    using Feld = AufgabeAuSteuerung::DatumFeld;
    static inline const QString kPfad = QStringLiteral("/api/mitglied_aufgabe/member.php");

    // A sick-note task at the given step, for a Jobcenter that needs paper.
    static Json aufgabeJson(const QString& schritt, const Json& mehr = Json::object())
    {
        Json a{{"id", 7},
               {"typ", "krankmeldung_au"},
               {"status", "offen"},
               {"schritt", json::s(schritt)},
               {"quelle_au_ende", "2026-03-01"},
               {"institution", {{"typ", "jobcenter"}, {"name", "Jobcenter Mitte"}}},
               {"papier_noetig", true}};
        for (auto it = mehr.begin(); it != mehr.end(); ++it)
            a[it.key()] = it.value();
        return a;
    }
    static MitgliedAufgabe aufgabe(const QString& schritt, const Json& mehr = Json::object())
    {
        return *MitgliedAufgabe::ausJson(aufgabeJson(schritt, mehr));
    }

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::shared_ptr<FakeStandort> m_standort;
    // The reply to each action; an action without one gets HTTP 500.
    QHash<QString, Json> m_antworten;

    QList<Json> gesendet(const QString& aktion = {}) const
    {
        QList<Json> r;
        for (const TestServer::Anfrage& a : m_u->server().anfragenAn(kPfad)) {
            const std::optional<Json> body = json::parsen(a.body);
            if (body && (aktion.isEmpty() || json::text(*body, "action") == aktion))
                r << *body;
        }
        return r;
    }
    bool ruhe(const AufgabeAuSteuerung& s)
    {
        return bisWahr([&] { return !s.laeuft() && m_u->server().ruhig(); }) && m_u->ruheAbwarten();
    }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_standort = std::make_shared<FakeStandort>();
        Dienste::setze<Standort>(m_standort);
        m_antworten.clear();
        m_u->server().antworteMit(QStringLiteral("POST"), kPfad, [this](const TestServer::Anfrage& a) {
            const std::optional<Json> body = json::parsen(a.body);
            const QString aktion = body ? json::text(*body, "action").value_or(QString()) : QString();
            if (!m_antworten.contains(aktion))
                return TestServer::Antwort::json(R"({"success":false,"message":"Serverfehler"})", 500);
            return TestServer::Antwort::json(QByteArray::fromStdString(m_antworten.value(aktion).dump()));
        });
    }
    void cleanup()
    {
        Dienste::setze<Standort>(nullptr);
        m_u.reset();
    }

    // The certificate's days are checked before anything goes out.
    void datenSenden_data()
    {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<bool>("haken");
        QTest::addColumn<std::optional<Fehler>>("fehler");
        QTest::newRow("no first day") << QString() << "2026-03-13" << true << std::optional(Fehler::datumFehlt);
        QTest::newRow("no last day") << "2026-03-02" << QString() << true << std::optional(Fehler::datumFehlt);
        QTest::newRow("last before first") << "2026-03-13"
                                           << "2026-03-02" << true << std::optional(Fehler::bisVorVon);
        QTest::newRow("not ticked") << "2026-03-02"
                                    << "2026-03-13" << false << std::optional(Fehler::bestaetigenFehlt);
        QTest::newRow("one day") << "2026-03-02"
                                 << "2026-03-02" << true << std::optional<Fehler>();
    }
    void datenSenden()
    {
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(bool, haken);
        QFETCH(std::optional<Fehler>, fehler);
        m_antworten.insert("schritt", Json{{"success", true}, {"aufgabe", aufgabeJson("p4_stelle")}});
        AufgabeAuSteuerung s(&m_u->api(), aufgabe("p3_daten"));
        s.datumSetzen(Feld::auVon, von.isEmpty() ? std::nullopt : std::optional(QDate::fromString(von, Qt::ISODate)));
        s.datumSetzen(Feld::auBis, bis.isEmpty() ? std::nullopt : std::optional(QDate::fromString(bis, Qt::ISODate)));
        if (haken)
            s.bestaetigenUmschalten();
        s.datenSenden();
        QVERIFY(ruhe(s));
        QCOMPARE(s.fehler(), fehler);
        const QList<Json> schritte = gesendet("schritt");
        QCOMPARE(schritte.size(), fehler ? 0 : 1);
        if (!fehler) {
            QCOMPARE(QString::fromStdString(schritte.first().dump()),
                     QStringLiteral(R"({"au_von":"2026-03-02","au_bis":"2026-03-02","bestaetigt":true,)"
                                    R"("action":"schritt","id":7,"schritt":"p3_daten"})"));
            QCOMPARE(s.ansichtSchluessel(), QStringLiteral("p4_stelle"));
            QVERIFY(s.geaendert());
        }
    }

    // A refused step keeps the task and says why, in the kind the screen words.
    void ablehnung_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<Fehler>("fehler");
        QTest::newRow("first day") << QByteArray(R"({"success":false,"fehler":"datum_unplausibel","feld":"au_von"})")
                                   << Fehler::vonPasstNicht;
        QTest::newRow("last day") << QByteArray(R"({"success":false,"fehler":"datum_unplausibel","feld":"au_bis"})")
                                  << Fehler::bisPasstNicht;
        QTest::newRow("some day") << QByteArray(R"({"success":false,"fehler":"datum_unplausibel"})")
                                  << Fehler::datumPasstNicht;
        QTest::newRow("other word") << QByteArray(R"({"success":false,"fehler":"anderer_schritt"})") << Fehler::senden;
        QTest::newRow("success without task") << QByteArray(R"({"success":true})") << Fehler::senden;
        QTest::newRow("server error") << QByteArray() << Fehler::senden;
    }
    void ablehnung()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(Fehler, fehler);
        if (!antwort.isEmpty())
            m_antworten.insert("schritt", Json::parse(antwort.toStdString()));
        AufgabeAuSteuerung s(&m_u->api(), aufgabe("p2_au"));
        QSignalSpy zeichnen(&s, &AufgabeAuSteuerung::neuZeichnen);
        s.auErhalten(true);
        QVERIFY(s.laeuft());
        QVERIFY(ruhe(s));
        QCOMPARE(s.fehler(), std::optional(fehler));
        QCOMPARE(s.ansichtSchluessel(), QStringLiteral("p2_au"));
        QVERIFY(!s.geaendert());
        QVERIFY(zeichnen.size() >= 2);
        QCOMPARE(json::text(gesendet("schritt").value(0), "antwort"),
                 std::optional<QString>(QStringLiteral("erhalten")));
    }

    // The employer search waits for a pause in the typing, and a short text searches nothing.
    void suche()
    {
        m_antworten.insert("arbeitgeber_suche",
                           Json{{"success", true}, {"firmen", Json::array({{{"id", 2}, {"name", "Huber GmbH"}}})}});
        AufgabeAuSteuerung s(&m_u->api(), aufgabe("p4_stelle"));
        s.firmaOeffnen();
        QCOMPARE(s.ansichtSchluessel(), QStringLiteral("firma"));
        s.suchen(QStringLiteral("hu"));
        m_u->uhr().vorspulen(AufgabeAuSteuerung::suchVerzugMs - 1);
        s.suchen(QStringLiteral("hub "));
        m_u->uhr().vorspulen(AufgabeAuSteuerung::suchVerzugMs - 1);
        QVERIFY(m_u->ruheAbwarten());
        QVERIFY(gesendet().isEmpty());
        m_u->uhr().vorspulen(1);
        QVERIFY(bisWahr([&] { return s.firmen().size() == 1; }));
        QCOMPARE(gesendet().size(), 1);
        QCOMPARE(json::text(gesendet().first(), "q"), std::optional<QString>(QStringLiteral("hub")));
        // Under two letters: the list empties and nothing goes out.
        s.suchen(QStringLiteral("h"));
        m_u->uhr().vorspulen(AufgabeAuSteuerung::suchVerzugMs);
        QVERIFY(m_u->ruheAbwarten());
        QVERIFY(s.firmen().isEmpty());
        QCOMPARE(gesendet().size(), 1);
        QVERIFY(s.zurueck());
        QCOMPARE(s.ansichtSchluessel(), QStringLiteral("p4_stelle"));
        QVERIFY(!s.zurueck());
    }

    // What a view needs is asked for once, when its step is shown.
    void vorbereiten_data()
    {
        QTest::addColumn<QString>("schritt");
        QTest::addColumn<QByteArray>("mehr");
        QTest::addColumn<QStringList>("aktionen");
        QTest::newRow("post office") << "po6a_filiale" << QByteArray(R"({"weg":"post"})") << QStringList{"filialen"};
        QTest::newRow("post office again")
            << "po11_filiale" << QByteArray(R"({"weg":"post"})") << QStringList{"filialen"};
        QTest::newRow("kind of letter") << "po12_versandart" << QByteArray(R"({"weg":"post"})") << QStringList{"porto"};
        QTest::newRow("handed in") << "po13_abgegeben" << QByteArray(R"({"weg":"post"})") << QStringList{"porto"};
        QTest::newRow("after the post deadline")
            << "po12_versandart" << QByteArray(R"({"weg":"post","frist_post":"2026-03-01"})") << QStringList{};
        QTest::newRow("envelope") << "po7_vorne" << QByteArray(R"({"weg":"post"})") << QStringList{};
    }
    void vorbereiten()
    {
        QFETCH(QString, schritt);
        QFETCH(QByteArray, mehr);
        QFETCH(QStringList, aktionen);
        m_antworten.insert(
            "filialen", Json{{"success", true}, {"filialen", Json::array({{{"id", 1}, {"name", "Filiale Mitte"}}})}});
        m_antworten.insert("porto", Json{{"success", true}, {"standardbrief_cent", 95}, {"einschreiben_cent", 360}});
        AufgabeAuSteuerung s(&m_u->api(), aufgabe(schritt, Json::parse(mehr.toStdString())));
        QVERIFY(ruhe(s));
        QStringList gehoert;
        for (const Json& b : gesendet())
            gehoert << json::text(b, "action").value_or(QString());
        QCOMPARE(gehoert, aktionen);
        QCOMPARE(s.filialen().has_value() && s.filialen()->size() == 1, aktionen.contains("filialen"));
        QCOMPARE(s.porto().has_value(), aktionen.contains("porto"));
    }

    // Putting off closes with a change; a no whose task cannot be reloaded ends as declined.
    void startAntwort_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<int>("schliessen");
        QTest::addColumn<QString>("schluessel");
        QTest::newRow("later") << "spaeter" << 1 << "start";
        QTest::newRow("no") << "nein" << 0 << "danke";
    }
    void startAntwort()
    {
        QFETCH(QString, wert);
        QFETCH(int, schliessen);
        QFETCH(QString, schluessel);
        m_antworten.insert("antwort", Json{{"success", 1}});
        AufgabeAuSteuerung s(&m_u->api(), aufgabe("start"));
        QSignalSpy zu(&s, &AufgabeAuSteuerung::schliessen);
        s.antworten(wert == QLatin1String("spaeter") ? AufgabeAuSteuerung::StartAntwort::spaeter
                                                     : AufgabeAuSteuerung::StartAntwort::nein);
        QVERIFY(ruhe(s));
        QCOMPARE(zu.size(), schliessen);
        if (schliessen)
            QCOMPARE(zu.first().first().toBool(), true);
        QCOMPARE(s.ansichtSchluessel(), schluessel);
        QVERIFY(s.geaendert());
        QVERIFY(!s.fehler());
        QCOMPARE(json::text(gesendet("antwort").value(0), "antwort"), std::optional<QString>(wert));
    }

    // "Arrived" measures the way to the place and sends it with the step.
    void angekommen_data()
    {
        QTest::addColumn<bool>("ziel");
        QTest::addColumn<bool>("ort");
        QTest::addColumn<int>("distanz");
        QTest::addColumn<int>("fragen");
        QTest::newRow("position known") << true << true << 744 << 1;
        QTest::newRow("no position") << true << false << -1 << 1;
        QTest::newRow("no place") << false << true << -1 << 0;
    }
    void angekommen()
    {
        QFETCH(bool, ziel);
        QFETCH(bool, ort);
        QFETCH(int, distanz);
        QFETCH(int, fragen);
        m_antworten.insert("schritt", Json{{"success", true}, {"aufgabe", aufgabeJson("p2_au")}});
        if (ort)
            m_standort->setzePunkt(GeoPunkt{48.1374, 11.5855});
        AufgabeAuSteuerung s(&m_u->api(), aufgabe("p1_arzt"));
        s.angekommen(ziel ? std::optional(AufgabePunkt{48.1374, 11.5755}) : std::nullopt);
        QVERIFY(ruhe(s));
        QCOMPARE(m_standort->fragen(), fragen);
        const Json body = gesendet("schritt").value(0);
        QCOMPARE(json::text(body, "schritt"), std::optional<QString>(QStringLiteral("p1_arzt")));
        QCOMPARE(body.value("distanz_m", -1), distanz);
        QCOMPARE(s.ansichtSchluessel(), QStringLiteral("p2_au"));
    }

    // The picker starts where the field stands; a dismissed end of employment means open-ended.
    void datumWaehlen_data()
    {
        QTest::addColumn<int>("feld");
        QTest::addColumn<bool>("gewaehlt");
        QTest::addColumn<QDate>("anfang");
        QTest::addColumn<QDate>("danach");
        const QDate tag(2026, 3, 20);
        const QDate von(2026, 3, 2);
        const QDate seit(2025, 1, 1);
        const QDate bis(2026, 12, 31);
        QTest::newRow("first day") << int(Feld::auVon) << true << von << tag;
        QTest::newRow("first day dismissed") << int(Feld::auVon) << false << von << von;
        QTest::newRow("last day starts at the first") << int(Feld::auBis) << true << von << tag;
        QTest::newRow("last day dismissed") << int(Feld::auBis) << false << von << QDate();
        QTest::newRow("employed since") << int(Feld::beschaeftigtSeit) << true << seit << tag;
        QTest::newRow("employed since dismissed") << int(Feld::beschaeftigtSeit) << false << seit << seit;
        QTest::newRow("employed until") << int(Feld::beschaeftigtBis) << true << bis << tag;
        QTest::newRow("employed until dismissed") << int(Feld::beschaeftigtBis) << false << bis << QDate();
    }
    void datumWaehlen()
    {
        QFETCH(int, feld);
        QFETCH(bool, gewaehlt);
        QFETCH(QDate, anfang);
        QFETCH(QDate, danach);
        AufgabeAuSteuerung s(&m_u->api(), aufgabe("p3_daten", Json{{"au_von", "2026-03-02"}}));
        s.datumSetzen(Feld::beschaeftigtSeit, QDate(2025, 1, 1));
        if (feld == int(Feld::beschaeftigtBis))
            s.datumSetzen(Feld::beschaeftigtBis, QDate(2026, 12, 31));
        std::optional<QDate> gefragt;
        s.datumWaehlen(Feld(feld), [&](std::optional<QDate> a) -> QCoro::Task<std::optional<QDate>> {
            gefragt = a;
            co_return gewaehlt ? std::optional(QDate(2026, 3, 20)) : std::nullopt;
        });
        QCOMPARE(gefragt.value_or(QDate()), anfang);
        const std::optional<QDate> jetzt = feld == int(Feld::auVon)              ? s.auVon()
                                           : feld == int(Feld::auBis)            ? s.auBis()
                                           : feld == int(Feld::beschaeftigtSeit) ? s.beschaeftigtSeit()
                                                                                 : s.beschaeftigtBis();
        QCOMPARE(jetzt.value_or(QDate()), danach);
        QVERIFY(gesendet().isEmpty());
    }

    // One photo at a time; the picture goes once the server has answered, whatever it said. A photo
    // above the upload's limit is not sent, and its line says so.
    void foto_data()
    {
        QTest::addColumn<bool>("angenommen");
        QTest::addColumn<qint64>("groesse");
        QTest::addColumn<int>("anfragen");
        QTest::addColumn<QString>("zeile");
        const QString fehler = QStringLiteral("Das Foto ging nicht raus. Sie können trotzdem weitermachen.");
        QTest::newRow("taken") << true << qint64(4) << 1 << fehler;
        QTest::newRow("refused") << false << qint64(4) << 1 << fehler;
        QTest::newRow("too large") << true << ApiAufgaben::fotoGrenze + 1 << 0
                                   << QStringLiteral("Das Foto ist zu groß (höchstens 20 MB).");
    }
    void foto()
    {
        QFETCH(bool, angenommen);
        QFETCH(qint64, groesse);
        QFETCH(int, anfragen);
        QFETCH(QString, zeile);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        if (angenommen)
            m_antworten.insert(QString(), Json{{"success", true}});
        const QString pfad = FotoAblage::ordner() + QStringLiteral("/blatt.jpg");
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write("JPEG");
        QVERIFY(datei.resize(groesse));
        datei.close();
        AufgabeAuSteuerung s(&m_u->api(), aufgabe("p3_daten"));
        int aufnahmen = 0;
        auto aufnahme = [&]() -> QCoro::Task<std::optional<QString>> {
            ++aufnahmen;
            co_return pfad;
        };
        s.foto(QStringLiteral("p3_daten"), aufnahme);
        // A refused size is known before anything is sent.
        if (anfragen > 0) {
            QCOMPARE(s.fotoSchritt(), std::optional<QString>(QStringLiteral("p3_daten")));
            s.foto(QStringLiteral("pe7_eingeworfen"), aufnahme);
        }
        QVERIFY(bisWahr([&] { return !s.fotoSchritt(); }));
        QVERIFY(m_u->ruheAbwarten());
        QCOMPARE(aufnahmen, 1);
        QCOMPARE(m_u->server().anfragenAn(kPfad).size(), anfragen);
        const bool gesendet = angenommen && anfragen > 0;
        QCOMPARE(s.fotoGesendet(QStringLiteral("p3_daten")), gesendet);
        QCOMPARE(s.fotoFehlgeschlagen(QStringLiteral("p3_daten")), !gesendet);
        if (!gesendet)
            QCOMPARE(s.fotoFehler(QStringLiteral("p3_daten"), AppLocalizations::get()), zeile);
        QVERIFY(!QFile::exists(pfad));
    }
};

QTEST_GUILESS_MAIN(TestAufgabeAuSteuerung)
#include "test_aufgabeausteuerung.moc"
