#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "services/account/ProfilSteuerung.h"

#include <QSignalSpy>
#include <QPointer>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kWarnungen = QStringLiteral("/api/auth/my_verwarnungen.php");
const QString kDokumente = QStringLiteral("/api/auth/my_dokumente.php");
const QString kDownload = QStringLiteral("/api/auth/my_dokumente_download.php");
const QString kProfil = QStringLiteral("/api/auth/get_profile.php");
const QString kStand = QStringLiteral("/api/mitgliedschaft/stand.php");
const QString kStatus = QStringLiteral("/api/austritt/status.php");
const QString kErklaeren = QStringLiteral("/api/austritt/erklaeren.php");
const QString kZurueck = QStringLiteral("/api/austritt/zuruecknehmen.php");
const QString kEmail = QStringLiteral("/api/auth/change_email.php");
const QString kSitzungen = QStringLiteral("/api/auth/my_sessions.php");
const QString kGeraete = QStringLiteral("/api/auth/my_devices.php");
const QString kBeenden = QStringLiteral("/api/auth/revoke_my_session.php");

QByteArray warnungen(int n)
{
    Json liste = Json::array();
    for (int i = 0; i < n; ++i)
        liste.push_back({{"typ", "ermahnung"}, {"grund", "Lärm"}});
    return json::schreiben(
        Json{{"success", true}, {"data", {{"warnings", liste}, {"stats", {{"total", n}, {"ermahnung", n}}}}}});
}

QByteArray dokumente(int n)
{
    Json liste = Json::array();
    for (int i = 0; i < n; ++i)
        liste.push_back({{"id", i + 1}, {"dokument_name", "Satzung"}, {"original_filename", "satzung.pdf"}});
    return json::schreiben(Json{{"success", true}, {"data", {{"dokumente", liste}, {"stats", {{"total", n}}}}}});
}

QByteArray profil(const char* name = "Anna Beispiel")
{
    return json::schreiben(Json{{"success", true}, {"status", "active"}, {"name", name}});
}

Json imWiderruf()
{
    return {{"status", "active"},
            {"ausgetreten", false},
            {"kuendigung_heute_zum", "2025-06-30"},
            {"widerruf_moeglich_bis", "2025-03-12"},
            {"widerruf_moeglich", true}};
}

Json laufend()
{
    return {{"status", "active"},
            {"ausgetreten", false},
            {"art", "kuendigung"},
            {"zum", "2025-06-30"},
            {"zuruecknehmbar", true}};
}

QByteArray status(const Json& stand)
{
    return json::schreiben(Json{{"success", true}, {"austritt", stand}});
}

TestServer::Antwort spaet(const QByteArray& body, int ms = 300)
{
    TestServer::Antwort a = TestServer::Antwort::json(body);
    a.verzoegerungMs = ms;
    return a;
}

} // namespace

class TestProfilSteuerung : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<ProfilSteuerung> m_s;

    TestServer& server() { return m_u->server(); }
    bool ruhe() { return m_u->ruheAbwarten(); }
    // The membership loaded with this exit state.
    bool mitAustritt(const Json& stand)
    {
        m_u->antworte(kProfil, TestServer::Antwort::json(profil()));
        server().antworte(QStringLiteral("GET"), kStatus, TestServer::Antwort::json(status(stand)));
        abwarten(m_s->mitgliedschaftLaden());
        return !m_s->mitgliedschaft().laedt && !m_s->mitgliedschaft().fehler && m_s->mitgliedschaft().daten.austritt;
    }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_s = std::make_unique<ProfilSteuerung>(&m_u->api(), QStringLiteral("M10001"));
    }
    void cleanup()
    {
        QVERIFY(ruhe());
        m_s.reset();
        m_u.reset();
    }

    // What each part keeps of a reply: the records, the server's refusal, a failure.
    void laden_data()
    {
        QTest::addColumn<QString>("teil");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("anzahl");      // records kept; -1: a failure
        QTest::addColumn<QString>("meldung"); // the server's text of the failure
        QTest::addColumn<bool>("ausnahme");   // the failure is the call's own
        const QByteArray nein = R"({"success":false,"message":"Kein Zugriff"})";
        const QByteArray neinStumm = R"({"success":false})";
        for (const QString& teil : {QStringLiteral("warnungen"), QStringLiteral("dokumente")}) {
            const QByteArray zwei = teil == QLatin1String("warnungen") ? warnungen(2) : dokumente(2);
            const QByteArray keine = teil == QLatin1String("warnungen") ? warnungen(0) : dokumente(0);
            const QByteArray t = teil.toUtf8();
            QTest::newRow(t + " two") << teil << 200 << zwei << 2 << QString() << false;
            QTest::newRow(t + " none") << teil << 200 << keine << 0 << QString() << false;
            QTest::newRow(t + " refused") << teil << 200 << nein << -1 << "Kein Zugriff" << false;
            QTest::newRow(t + " refused silently") << teil << 200 << neinStumm << -1 << QString() << false;
            QTest::newRow(t + " html 500") << teil << 500 << QByteArray("<html/>") << -1 << QString() << true;
            // A reply of the wrong shape is a failure of its own, never the call's exception.
            const QByteArray falsch = teil == QLatin1String("warnungen")
                                          ? QByteArray(R"({"success":true,"data":{"warnings":[1]}})")
                                          : QByteArray(R"({"success":true,"data":{"dokumente":["Satzung"]}})");
            QTest::newRow(t + " an entry of the wrong kind") << teil << 200 << falsch << -1 << QString() << false;
            QTest::newRow(t + " a list for a reply") << teil << 200 << QByteArray("[1]") << -1 << QString() << false;
        }
        QTest::newRow("membership") << "mitgliedschaft" << 200 << profil() << 1 << QString() << false;
        QTest::newRow("membership refused") << "mitgliedschaft" << 200 << nein << -1 << "Kein Zugriff" << false;
        QTest::newRow("membership html 500")
            << "mitgliedschaft" << 500 << QByteArray("<html/>") << -1 << QString() << true;
    }
    void laden()
    {
        QFETCH(QString, teil);
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        QFETCH(int, anzahl);
        QFETCH(QString, meldung);
        QFETCH(bool, ausnahme);
        TestServer::Antwort a =
            TestServer::Antwort::mitTyp(status, status == 200 ? "application/json" : "text/html", antwort);
        std::optional<ProfilFehler> fehler;
        int gehalten = -1;
        bool laedtNoch = true;
        if (teil == QLatin1String("warnungen")) {
            m_u->antworte(kWarnungen, a);
            QSignalSpy geaendert(m_s.get(), &ProfilSteuerung::verwarnungenGeaendert);
            abwarten(m_s->verwarnungenLaden());
            QCOMPARE(geaendert.size(), 2);
            fehler = m_s->verwarnungen().fehler;
            laedtNoch = m_s->verwarnungen().laedt;
            gehalten = fehler ? -1 : int(m_s->verwarnungen().daten.warnings.size());
        } else if (teil == QLatin1String("dokumente")) {
            m_u->antworte(kDokumente, a);
            QSignalSpy geaendert(m_s.get(), &ProfilSteuerung::dokumenteGeaendert);
            abwarten(m_s->dokumenteLaden());
            QCOMPARE(geaendert.size(), 2);
            fehler = m_s->dokumente().fehler;
            laedtNoch = m_s->dokumente().laedt;
            gehalten = fehler ? -1 : int(m_s->dokumente().daten.dokumente.size());
        } else {
            m_u->antworte(kProfil, a);
            QSignalSpy geaendert(m_s.get(), &ProfilSteuerung::mitgliedschaftGeaendert);
            abwarten(m_s->mitgliedschaftLaden());
            QCOMPARE(geaendert.size(), 2);
            fehler = m_s->mitgliedschaft().fehler;
            laedtNoch = m_s->mitgliedschaft().laedt;
            gehalten = fehler ? -1 : 1;
            if (!fehler)
                QCOMPARE(m_s->mitgliedschaft().daten.profil.name,
                         std::optional<QString>(QStringLiteral("Anna Beispiel")));
        }
        QVERIFY(!laedtNoch);
        QCOMPARE(gehalten, anzahl);
        QCOMPARE(bool(fehler), anzahl < 0);
        if (fehler) {
            QCOMPARE(fehler->meldung.value_or(QString()), meldung);
            QCOMPARE(bool(fehler->ausnahme), ausnahme);
        }
    }

    // A reload made while an earlier answer is still on its way: the earlier
    // answer, coming last, must not replace the newer one.
    void spaeteAntwortVeraltet_data()
    {
        QTest::addColumn<QString>("teil");
        QTest::newRow("warnungen") << "warnungen";
        QTest::newRow("dokumente") << "dokumente";
        QTest::newRow("mitgliedschaft") << "mitgliedschaft";
    }
    void spaeteAntwortVeraltet()
    {
        QFETCH(QString, teil);
        if (teil == QLatin1String("warnungen")) {
            server().antworteFolge(QStringLiteral("GET"), kWarnungen,
                                   {spaet(warnungen(3)), TestServer::Antwort::json(warnungen(1))});
            auto erste = m_s->verwarnungenLaden();
            abwarten(m_s->verwarnungenLaden());
            QVERIFY(ruhe());
            QCOMPARE(m_s->verwarnungen().daten.warnings.size(), 1);
            QVERIFY(!m_s->verwarnungen().laedt);
        } else if (teil == QLatin1String("dokumente")) {
            server().antworteFolge(QStringLiteral("GET"), kDokumente,
                                   {spaet(dokumente(3)), TestServer::Antwort::json(dokumente(1))});
            auto erste = m_s->dokumenteLaden();
            abwarten(m_s->dokumenteLaden());
            QVERIFY(ruhe());
            QCOMPARE(m_s->dokumente().daten.dokumente.size(), 1);
        } else {
            server().antworteFolge(QStringLiteral("POST"), kProfil,
                                   {spaet(profil("Alt")), TestServer::Antwort::json(profil("Neu"))});
            auto erste = m_s->mitgliedschaftLaden();
            abwarten(m_s->mitgliedschaftLaden());
            QVERIFY(ruhe());
            QCOMPARE(m_s->mitgliedschaft().daten.profil.name, std::optional<QString>(QStringLiteral("Neu")));
            QVERIFY(!m_s->mitgliedschaft().laedt);
        }
    }

    // An exit request: one at a time, busy meanwhile; the answer's state
    // replaces the shown one, an answer without one keeps it.
    void austritt_data()
    {
        QTest::addColumn<QByteArray>("stand");
        QTest::addColumn<bool>("erklaeren");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("danachArt"); // the exit state's "art" afterwards
        QTest::newRow("cancel") << json::schreiben(imWiderruf()) << true << kErklaeren
                                << json::schreiben(Json{{"success", true}, {"austritt", laufend()}}) << "kuendigung";
        QTest::newRow("take back") << json::schreiben(laufend()) << false << kZurueck
                                   << json::schreiben(Json{{"success", true}, {"austritt", imWiderruf()}}) << QString();
        QTest::newRow("refused, state stays")
            << json::schreiben(laufend()) << false << kZurueck << QByteArray(R"({"success":false})") << "kuendigung";
        QTest::newRow("no JSON, state stays")
            << json::schreiben(imWiderruf()) << true << kErklaeren << QByteArray("<html/>") << QString();
    }
    void austritt()
    {
        QFETCH(QByteArray, stand);
        QFETCH(bool, erklaeren);
        QFETCH(QString, pfad);
        QFETCH(QByteArray, antwort);
        QFETCH(QString, danachArt);
        QVERIFY(mitAustritt(*json::parsen(stand)));
        server().antworte(QStringLiteral("POST"), pfad, spaet(antwort, 100));
        auto erste = erklaeren ? m_s->austrittErklaeren(QStringLiteral("kuendigung")) : m_s->austrittZuruecknehmen();
        QVERIFY(m_s->beschaeftigt());
        // A second request while one runs sends nothing.
        const std::optional<AustrittAntwort> zweite =
            abwarten(erklaeren ? m_s->austrittZuruecknehmen() : m_s->austrittErklaeren(QStringLiteral("widerruf")));
        QVERIFY(!zweite);
        const std::optional<AustrittAntwort> a = abwarten(std::move(erste));
        QVERIFY(a);
        QVERIFY(!m_s->beschaeftigt());
        QVERIFY(m_s->mitgliedschaft().daten.austritt);
        QCOMPARE(m_s->mitgliedschaft().daten.austritt->art.value_or(QString()), danachArt);
        QCOMPARE(server().anfragenAn(kErklaeren).size() + server().anfragenAn(kZurueck).size(), 1);
        // The profile is not fetched again.
        QCOMPARE(server().anfragenAn(kProfil).size(), 1);
    }

    // The outcome of an exit request is told whatever the member did meanwhile: the tab
    // that asked may be gone (then gezeigt is false), and the owner too, when it let the
    // controller run on under a holder (which then drops it).
    void ausgangOhneStarter_data()
    {
        QTest::addColumn<bool>("tabBleibt");
        QTest::addColumn<bool>("besitzerGeht");
        QTest::newRow("tab stays") << true << false;
        QTest::newRow("tab switched") << false << false;
        QTest::newRow("dialog closed") << false << true;
    }
    void ausgangOhneStarter()
    {
        QFETCH(bool, tabBleibt);
        QFETCH(bool, besitzerGeht);
        auto* besitzer = new QObject;
        QObject halter;
        m_s.reset();
        QPointer<ProfilSteuerung> s = new ProfilSteuerung(&m_u->api(), QStringLiteral("M10001"), besitzer);
        m_u->antworte(kProfil, TestServer::Antwort::json(profil()));
        server().antworte(QStringLiteral("GET"), kStatus, TestServer::Antwort::json(status(laufend())));
        abwarten(s->mitgliedschaftLaden());
        QVERIFY(s->mitgliedschaft().daten.austritt);
        server().antworte(QStringLiteral("POST"), kZurueck,
                          spaet(json::schreiben(Json{{"success", true}, {"austritt", imWiderruf()}}), 100));
        QList<bool> gemeldet;
        connect(s, &ProfilSteuerung::austrittBeantwortet, this, [&gemeldet](const AustrittAntwort& a, bool gezeigt) {
            QVERIFY(a.austritt);
            gemeldet << gezeigt;
        });
        auto* tab = new QObject;
        test::Laufend<std::optional<AustrittAntwort>> lauf(s->austrittZuruecknehmen(tab));
        if (!tabBleibt)
            delete tab;
        if (besitzerGeht) {
            s->nachlaufen(&halter);
            delete besitzer;
            besitzer = nullptr;
        }
        QVERIFY(bisWahr([&] { return !gemeldet.isEmpty(); }));
        QCOMPARE(gemeldet, QList<bool>{tabBleibt});
        QVERIFY(lauf.abwarten());
        if (besitzerGeht)
            QVERIFY(bisWahr([&] { return s.isNull(); }));
        else
            QVERIFY(s);
        if (tabBleibt)
            delete tab;
        delete besitzer;
    }

    // Owned and idle, nachlaufen keeps it where it is.
    void nachlaufenOhneArbeit()
    {
        QObject besitzer;
        QObject halter;
        auto* s = new ProfilSteuerung(&m_u->api(), QStringLiteral("M10001"), &besitzer);
        s->nachlaufen(&halter);
        QCOMPARE(s->parent(), &besitzer);
    }

    void austrittOhneStandSendetNichts()
    {
        m_u->antworte(kProfil, TestServer::Antwort::json(profil()));
        server().antworte(QStringLiteral("GET"), kStatus, TestServer::Antwort::json(R"({"success":false})"));
        abwarten(m_s->mitgliedschaftLaden());
        QVERIFY(!m_s->mitgliedschaft().daten.austritt);
        QVERIFY(!abwarten(m_s->austrittErklaeren(QStringLiteral("kuendigung"))));
        QCOMPARE(server().anfragenAn(kErklaeren).size(), 0);
    }

    // The account data, and a new e-mail address: the server's answer, or the failure.
    void konto_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<bool>("daten"); // account data read
        QTest::addColumn<int>("erfolg"); // e-mail: 1 taken, 0 refused, -1 no answer
        QTest::newRow("read") << 200 << QByteArray(R"({"success":true,"data":{"role":"vorsitzer","name":"Anna"}})")
                              << true << 1;
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"message":"Falsches Passwort"})") << false
                                 << 0;
        QTest::newRow("html 500") << 500 << QByteArray("<html/>") << false << -1;
        QTest::newRow("a list for a reply") << 200 << QByteArray(R"([{"success":true}])") << false << -1;
        QTest::newRow("success as a text")
            << 200 << QByteArray(R"({"success":"true","data":{"role":"x"}})") << false << -1;
    }
    void konto()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        QFETCH(bool, daten);
        QFETCH(int, erfolg);
        const TestServer::Antwort a =
            TestServer::Antwort::mitTyp(status, status == 200 ? "application/json" : "text/html", antwort);
        m_u->antworte(kProfil, a);
        m_u->antworte(kEmail, a);
        QVERIFY(m_s->konto().laedt);
        QSignalSpy geaendert(m_s.get(), &ProfilSteuerung::kontoGeaendert);
        abwarten(m_s->kontoLaden());
        QCOMPARE(geaendert.size(), 1);
        QVERIFY(!m_s->konto().laedt);
        QCOMPARE(bool(m_s->konto().daten), daten);
        if (daten)
            QCOMPARE(m_s->konto().daten->role, std::optional<QString>(QStringLiteral("vorsitzer")));
        const SitzungsEnde ende =
            abwarten(m_s->emailAendern(QStringLiteral("neu@example.org"), QStringLiteral("geheim")));
        QCOMPARE(bool(ende.fehler), erfolg < 0);
        // Only a failed call is an exception; a reply of the wrong shape is none.
        if (ende.fehler)
            QCOMPARE(bool(ende.fehler->ausnahme), status != 200);
        QCOMPARE(bool(ende.rueckmeldung), erfolg >= 0);
        if (ende.rueckmeldung)
            QCOMPARE(ende.rueckmeldung->erfolg, erfolg == 1);
        const auto anfragen = server().anfragenAn(kEmail);
        QCOMPARE(anfragen.size(), 1);
        QVERIFY(anfragen.first().body.contains("M10001"));
    }

    // The devices tab's lists: the devices only beside listed sessions, a
    // reload keeps the lists shown (loading is the first load only).
    void geraete_data()
    {
        QTest::addColumn<QByteArray>("sitzungen");
        QTest::addColumn<QByteArray>("geraete");
        QTest::addColumn<bool>("gelistet");
        QTest::addColumn<int>("anzahlSitzungen");
        QTest::addColumn<int>("anzahlGeraete");
        const QByteArray zwei = R"({"success":true,"total_sessions":2,"sessions":[{"id":1},{"id":2}]})";
        const QByteArray eins = R"({"success":true,"devices":[{"device_name":"Laptop"}]})";
        QTest::newRow("both") << zwei << eins << true << 2 << 1;
        QTest::newRow("devices refused") << zwei << QByteArray(R"({"success":false})") << true << 2 << 0;
        QTest::newRow("devices no JSON") << zwei << QByteArray("<html/>") << true << 2 << 0;
        QTest::newRow("sessions refused") << QByteArray(R"({"success":false})") << eins << false << 0 << 0;
        QTest::newRow("sessions no JSON") << QByteArray("<html/>") << eins << false << 0 << 0;
    }
    void geraete()
    {
        QFETCH(QByteArray, sitzungen);
        QFETCH(QByteArray, geraete);
        QFETCH(bool, gelistet);
        QFETCH(int, anzahlSitzungen);
        QFETCH(int, anzahlGeraete);
        QVERIFY(m_s->geraete().laedt);
        server().antworte(QStringLiteral("GET"), kSitzungen, TestServer::Antwort::json(sitzungen));
        server().antworte(QStringLiteral("GET"), kGeraete, TestServer::Antwort::json(geraete));
        QCOMPARE(abwarten(m_s->geraeteLaden()), gelistet);
        QVERIFY(!m_s->geraete().laedt);
        QCOMPARE(int(m_s->geraete().daten.sitzungen.size()), anzahlSitzungen);
        QCOMPARE(int(m_s->geraete().daten.geraete.size()), anzahlGeraete);
        QCOMPARE(server().anfragenAn(kGeraete).size(), gelistet ? 1 : 0);
        // A reload shows the old lists until its answer is in.
        auto neu = m_s->geraeteLaden();
        QVERIFY(!m_s->geraete().laedt);
        QCOMPARE(int(m_s->geraete().daten.sitzungen.size()), anzahlSitzungen);
        abwarten(std::move(neu));
    }

    void sitzungBeenden_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("erfolg"); // 1 yes, 0 no, -1 no answer
        QTest::newRow("signed out") << 200 << QByteArray(R"({"success":true,"message":"Sitzung beendet."})") << 1;
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"message":"Nicht gefunden"})") << 0;
        QTest::newRow("html 500") << 500 << QByteArray("<html/>") << -1;
    }
    void sitzungBeenden()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, antwort);
        QFETCH(int, erfolg);
        server().antworte(
            QStringLiteral("POST"), kBeenden,
            TestServer::Antwort::mitTyp(status, status == 200 ? "application/json" : "text/html", antwort));
        const SitzungsEnde ende = abwarten(m_s->sitzungBeenden(18));
        QCOMPARE(bool(ende.fehler), erfolg < 0);
        // A text for the member whenever it failed.
        QCOMPARE(ende.meldung.isEmpty(), erfolg == 1);
        if (erfolg == 0)
            QCOMPARE(ende.meldung, QStringLiteral("Nicht gefunden"));
        if (erfolg >= 0) {
            QVERIFY(ende.rueckmeldung);
            QCOMPARE(ende.rueckmeldung->erfolg, erfolg == 1);
        }
        QCOMPARE(server().anfragenAn(kBeenden).size(), 1);
        QVERIFY(server().anfragenAn(kBeenden).first().body.contains("18"));
    }

    // A download: one at a time; what a reply without a file ends with.
    void dokument_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"Gesperrt"})")
                                 << int(DokumentAblage::Art::abgelehnt) << "Gesperrt";
        QTest::newRow("no file") << QByteArray(R"({"success":true,"data":{"filename":"a.pdf"}})")
                                 << int(DokumentAblage::Art::ohneDaten) << QString();
        QTest::newRow("not Base64") << QByteArray(R"({"success":true,"data":{"data":"*"}})")
                                    << int(DokumentAblage::Art::fehler) << QString();
    }
    void dokument()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(int, art);
        QFETCH(QString, meldung);
        server().antworte(QStringLiteral("POST"), kDownload, spaet(antwort, 100));
        Dokument d;
        d.id = 7;
        auto erste = m_s->dokumentSpeichern(d);
        QCOMPARE(m_s->herunterladen(), std::optional<qint64>(7));
        Dokument anderes;
        anderes.id = 8;
        QVERIFY(!abwarten(m_s->dokumentSpeichern(anderes)));
        const std::optional<DokumentAblage> ablage = abwarten(std::move(erste));
        QVERIFY(ablage);
        QCOMPARE(int(ablage->art), art);
        QCOMPARE(bool(ablage->fehler), art != int(DokumentAblage::Art::ohneDaten));
        if (ablage->fehler)
            QCOMPARE(ablage->fehler->meldung.value_or(QString()), meldung);
        // A file that cannot be read is a failed reply, not the call's exception.
        if (ablage->fehler)
            QVERIFY(!ablage->fehler->ausnahme);
        QVERIFY(!m_s->herunterladen());
        const auto anfragen = server().anfragenAn(kDownload);
        QCOMPARE(anfragen.size(), 1);
        QVERIFY(anfragen.first().body.contains("7"));
    }
};

QTEST_GUILESS_MAIN(TestProfilSteuerung)
#include "test_profilsteuerung.moc"
