#include "Abwarten.h"
#include "FakeInstallerUebergabe.h"
#include "FakeProzessEnde.h"
#include "FakeUhr.h"
#include "LogMitschrift.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "Tropfen.h"
#include "services/Dienste.h"
#include "services/Programmfassung.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/telemetry/StartupDiagnostics.h"
#include "services/update/UpdateService.h"
#include "utils/Json.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;
using test::TestServer;

namespace {

const QString installerPfad = QStringLiteral("/dl/norvanaev_mitglied_update.exe");

QByteArray installerBytes()
{
    static const QByteArray bytes = [] {
        QByteArray b(300 * 1024, Qt::Uninitialized);
        QRandomGenerator gen(42);
        for (char& c : b)
            c = char(gen.bounded(256));
        return b;
    }();
    return bytes;
}

QString hashVon(const QByteArray& b)
{
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

QStringList teilDateien(const QString& ordner)
{
    return QDir(ordner).entryList({QStringLiteral("*.part")}, QDir::Files);
}

bool enthaelt(const QStringList& zeilen, const QString& teil)
{
    for (const QString& z : zeilen)
        if (z.contains(teil))
            return true;
    return false;
}

} // namespace

class TestUpdateService : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<QTemporaryDir> m_ordner;
    std::shared_ptr<test::FakeInstallerUebergabe> m_uebergabe;
    std::shared_ptr<test::FakeProzessEnde> m_ende;
    std::shared_ptr<SpeicherEinstellungen> m_einstellungen;
    std::shared_ptr<UpdateService> m_dienst;

    QString url(const QString& pfad) const { return m_server->basis().resolved(QUrl(pfad)).toString(); }
    QString ziel() const { return m_ordner->path() + QDir::separator() + QLatin1String(UpdateService::installerName); }

    void manifest(const Json& j, int status = 200)
    {
        m_server->antworte("GET", QLatin1String(UpdateService::manifestPfad),
                           TestServer::Antwort::json(json::schreiben(j), status));
    }
    // The installer's address is filled in once the server runs.
    Json neuesManifest(bool platzhalter = false) const
    {
        return Json{{"version", "1.5.0"},
                    {"build_number", 10500},
                    {"download_url", platzhalter ? std::string("@URL@") : json::s(url(installerPfad))},
                    {"changelog", "Neu: alles"},
                    {"min_version", nullptr},
                    {"force_update", false},
                    {"sha256", json::s(hashVon(installerBytes()))}};
    }
    void installerAnbieten(TestServer::Antwort a = {})
    {
        if (a.body.isEmpty())
            a.body = installerBytes();
        m_server->antworte("GET", installerPfad, a);
    }
    int installerAbrufe() const { return int(m_server->anfragenAn(installerPfad).size()); }

    // Starts the hand-off of a freshly downloaded installer.
    QString herunterladen()
    {
        return test::abwarten(m_dienst->downloadUpdate(url(installerPfad), {}, hashVon(installerBytes())))
            .value_or(QString());
    }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }

    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        m_ordner = std::make_unique<QTemporaryDir>();
        QVERIFY(m_ordner->isValid());
        m_uebergabe = std::make_shared<test::FakeInstallerUebergabe>();
        m_uebergabe->ordner = m_ordner->path();
        m_uebergabe->systemOrdner = QStringLiteral("/var/tmp");
        m_ende = std::make_shared<test::FakeProzessEnde>();
        m_einstellungen = std::make_shared<SpeicherEinstellungen>();
        Plattform::setze<InstallerUebergabe>(m_uebergabe);
        Plattform::setze<ProzessEnde>(m_ende);
        Plattform::setze<Einstellungen>(m_einstellungen);
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        m_dienst = std::make_shared<UpdateService>();
        Dienste::setze<UpdateService>(m_dienst);
        Dienste::hole<Programmfassung>().setzen(QStringLiteral("1.4.2"));
        StartupDiagnostics::zuruecksetzen();
    }

    void cleanup()
    {
        Dienste::setze<UpdateService>(nullptr);
        m_dienst.reset();
        m_server.reset();
        test::serverAuf({});
        m_ordner.reset();
        Plattform::zuruecksetzen();
        Dienste::hole<Programmfassung>().setzen(QStringLiteral("unknown"));
        m_uhr.reset();
    }

    void bauNummer_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("nummer");
        QTest::newRow("three parts") << "1.4.2" << 10402;
        QTest::newRow("two-digit parts") << "2.10.15" << 21015;
        QTest::newRow("further parts ignored") << "2.0.1.7" << 20001;
        QTest::newRow("two parts") << "1.4" << 0;
        QTest::newRow("unknown") << "unknown" << 0;
        QTest::newRow("no number") << "1.4.x" << 0;
    }

    void bauNummer()
    {
        QFETCH(QString, version);
        QFETCH(int, nummer);
        Dienste::hole<Programmfassung>().setzen(version);
        QCOMPARE(UpdateService::currentBuildNumber(), nummer);
    }

    void neuer_data()
    {
        QTest::addColumn<QString>("laufend");
        QTest::addColumn<QString>("angeboten");
        QTest::addColumn<qint64>("build");
        QTest::addColumn<int>("erwartet"); // 1 newer, 0 not newer, -1 unreadable
        QTest::newRow("build number decides") << "1.4.2" << "1.4.2" << qint64(10500) << 1;
        QTest::newRow("build 0: 1.4.10 over 1.4.9") << "1.4.9" << "1.4.10" << qint64(0) << 1;
        QTest::newRow("build 0: 1.4 not over 1.4.2") << "1.4.2" << "1.4" << qint64(0) << 0;
        QTest::newRow("build 0: 1.4.2.1 not over 1.4.2") << "1.4.2" << "1.4.2.1" << qint64(0) << 0;
        QTest::newRow("build 0: equal") << "1.4.2" << "1.4.2" << qint64(0) << 0;
        QTest::newRow("build 0: older") << "1.4.2" << "1.4.1" << qint64(0) << 0;
        QTest::newRow("build 0: 2.0.0 over 1.9.9") << "1.9.9" << "2.0.0" << qint64(0) << 1;
        QTest::newRow("same build, texts decide") << "1.4.2" << "1.4.3" << qint64(10402) << 1;
        QTest::newRow("smaller build, newer text") << "1.4.2" << "1.5.0" << qint64(10000) << 1;
        QTest::newRow("running two parts, positive build") << "1.4" << "1.0.0" << qint64(1) << 1;
        QTest::newRow("build 0: offered part no number") << "1.4.2" << "1.x.0" << qint64(0) << -1;
        QTest::newRow("build 0: offered part empty") << "1.4.2" << "1..0" << qint64(0) << -1;
    }

    void neuer()
    {
        QFETCH(QString, laufend);
        QFETCH(QString, angeboten);
        QFETCH(qint64, build);
        QFETCH(int, erwartet);
        Dienste::hole<Programmfassung>().setzen(laufend);
        if (erwartet < 0) {
            QVERIFY_THROWS_EXCEPTION(Fehler, UpdateService::_isNewerVersion(angeboten, build));
            return;
        }
        QCOMPARE(UpdateService::_isNewerVersion(angeboten, build), erwartet == 1);
    }

    void pruefung_data()
    {
        QTest::addColumn<QByteArray>("koerper");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("angeboten");
        QTest::addColumn<QString>("fehler"); // lastError, or its start for an unreadable manifest
        QTest::addColumn<QString>("aenderungen");
        QTest::addColumn<bool>("erzwungen");

        const auto mit = [this](const char* key, Json wert) {
            Json j = neuesManifest(true);
            j[key] = std::move(wert);
            return json::schreiben(j);
        };
        Json ohneText = neuesManifest(true);
        ohneText.erase("changelog");
        QTest::newRow("newer") << json::schreiben(neuesManifest(true)) << 200 << true << QString() << "Neu: alles" << false;
        QTest::newRow("forced") << mit("force_update", true) << 200 << true << QString() << "Neu: alles" << true;
        QTest::newRow("without change text") << json::schreiben(ohneText) << 200 << true << QString() << QString()
                                             << false;
        QTest::newRow("null change text") << mit("changelog", nullptr) << 200 << true << QString()
                                                   << QString() << false;
        QTest::newRow("same version") << mit("build_number", 10402).replace("1.5.0", "1.4.2") << 200 << false
                                      << QString() << QString() << false;
        QTest::newRow("404") << QByteArray("{}") << 404 << false << "HTTP 404" << QString() << false;
        QTest::newRow("force_update a text") << mit("force_update", "true") << 200 << false << "Manifest unlesbar: "
                                             << QString() << false;
        QTest::newRow("build_number a text") << mit("build_number", "10500") << 200 << false << "Manifest unlesbar: "
                                             << QString() << false;
        QTest::newRow("no download_url") << mit("download_url", nullptr) << 200 << false << "Manifest unlesbar: "
                                         << QString() << false;
        QTest::newRow("min_version a number") << mit("min_version", 1) << 200 << false << "Manifest unlesbar: "
                                              << QString() << false;
        QTest::newRow("version part no number")
            << mit("build_number", 0).replace("1.5.0", "1.x.0") << 200 << false << "Manifest unlesbar: " << QString()
            << false;
        QTest::newRow("no JSON object") << QByteArray("[1,2]") << 200 << false << "Manifest unlesbar: " << QString()
                                        << false;
        QTest::newRow("no JSON") << QByteArray("<html>") << 200 << false << "Manifest unlesbar: " << QString()
                                 << false;
    }

    void pruefung()
    {
        QFETCH(QByteArray, koerper);
        QFETCH(int, status);
        QFETCH(bool, angeboten);
        QFETCH(QString, fehler);
        QFETCH(QString, aenderungen);
        QFETCH(bool, erzwungen);
        koerper.replace("@URL@", url(installerPfad).toUtf8());
        m_server->antworte("GET", QLatin1String(UpdateService::manifestPfad), TestServer::Antwort::json(koerper, status));
        test::LogMitschrift log;

        const std::optional<UpdateInfo> info = test::abwarten(m_dienst->checkForUpdate());
        QCOMPARE(info.has_value(), angeboten);
        if (fehler.isEmpty())
            QCOMPARE(m_dienst->lastError(), std::nullopt);
        else if (fehler.endsWith(QLatin1String(": ")))
            QVERIFY2(m_dienst->lastError().value_or(QString()).startsWith(fehler),
                     qPrintable(m_dienst->lastError().value_or("-")));
        else
            QCOMPARE(m_dienst->lastError(), std::optional<QString>(fehler));
        if (info) {
            QCOMPARE(info->version, QStringLiteral("1.5.0"));
            QCOMPARE(info->installerUrl, url(installerPfad));
            QCOMPARE(info->changelog, aenderungen);
            QCOMPARE(info->forced, erzwungen);
        }
        const auto anfragen = m_server->anfragenAn(QLatin1String(UpdateService::manifestPfad));
        QCOMPARE(anfragen.size(), 1);
        QCOMPARE(anfragen.first().header("User-Agent"), QByteArray("NORVANA-Mitglieder/1.0 (Windows)"));
        if (status == 404)
            QVERIFY(log.zeilen().contains(QStringLiteral("[E] [UPDATE] Update-Prüfung: %1 antwortet HTTP 404")
                                              .arg(UpdateService::manifestUrl().toString())));
        if (fehler.startsWith(QLatin1String("Manifest")))
            QVERIFY(enthaelt(log.zeilen(), QStringLiteral("[E] [UPDATE] Update-Prüfung: Manifest von ")));
    }

    // The installer's size is optional; when given it must be a positive whole number.
    void groesseImManifest_data()
    {
        QTest::addColumn<QByteArray>("wert"); // JSON text of "size", empty: absent
        QTest::addColumn<bool>("lesbar");
        QTest::addColumn<qint64>("groesse"); // -1: none
        QTest::newRow("absent") << QByteArray() << true << qint64(-1);
        QTest::newRow("null") << QByteArray("null") << true << qint64(-1);
        QTest::newRow("bytes") << QByteArray("307200") << true << qint64(307200);
        QTest::newRow("beyond 4 GiB") << QByteArray("5000000000") << true << qint64(5000000000);
        QTest::newRow("zero") << QByteArray("0") << false << qint64(-1);
        QTest::newRow("negative") << QByteArray("-5") << false << qint64(-1);
        QTest::newRow("a text") << QByteArray("\"307200\"") << false << qint64(-1);
        QTest::newRow("a fraction") << QByteArray("307200.5") << false << qint64(-1);
    }

    void groesseImManifest()
    {
        QFETCH(QByteArray, wert);
        QFETCH(bool, lesbar);
        QFETCH(qint64, groesse);
        Json j = neuesManifest();
        if (!wert.isEmpty())
            j["size"] = *json::parsen(wert);
        manifest(j);
        const std::optional<UpdateInfo> info = test::abwarten(m_dienst->checkForUpdate());
        QCOMPARE(info.has_value(), lesbar);
        if (!lesbar) {
            QVERIFY(m_dienst->lastError().value_or(QString()).startsWith(QLatin1String("Manifest unlesbar: ")));
            return;
        }
        QCOMPARE(info->groesse, groesse < 0 ? std::optional<qint64>() : std::optional<qint64>(groesse));
    }

    // An endless body or an announced length past the bound ends the download
    // with no file left, as a wrong hash does.
    void ueberDerGrenze_data()
    {
        QTest::addColumn<bool>("mitGroesse");   // the manifest names the installer's size
        QTest::addColumn<QByteArray>("laenge"); // announced Content-Length, empty: none (endless)
        QTest::addColumn<QString>("log");
        const qint64 n = installerBytes().size();
        const qint64 cap = UpdateService::hoechstGroesse;
        QTest::newRow("endless, size in the manifest")
            << true << QByteArray()
            << QStringLiteral("[E] [UPDATE] Download stopped: the installer is larger than the %1 bytes expected")
                   .arg(n);
        QTest::newRow("announced one byte over the manifest's size")
            << true << QByteArray::number(n + 1)
            << QStringLiteral("[E] [UPDATE] Download refused: the installer announces %1 bytes, at most %2 expected")
                   .arg(n + 1)
                   .arg(n);
        QTest::newRow("announced over the cap, no size in the manifest")
            << false << QByteArray::number(cap + 1)
            << QStringLiteral("[E] [UPDATE] Download refused: the installer announces %1 bytes, at most %2 expected")
                   .arg(cap + 1)
                   .arg(cap);
    }

    void ueberDerGrenze()
    {
        QFETCH(bool, mitGroesse);
        QFETCH(QByteArray, laenge);
        QFETCH(QString, log);
        m_server->antworteRoh("GET", installerPfad, [laenge](QSslSocket* s, const TestServer::Anfrage&) {
            QByteArray kopf = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
            kopf += laenge.isEmpty() ? QByteArray("Connection: close\r\n") : "Content-Length: " + laenge + "\r\n";
            s->write(kopf + "\r\n");
            test::fluten(s, -1);
        });
        test::LogMitschrift mitschrift;
        const std::optional<qint64> groesse =
            mitGroesse ? std::optional<qint64>(installerBytes().size()) : std::nullopt;
        const auto pfad =
            test::abwarten(m_dienst->downloadUpdate(url(installerPfad), {}, hashVon(installerBytes()), groesse));
        QCOMPARE(pfad, std::optional<QString>());
        QVERIFY2(mitschrift.zeilen().contains(log), qPrintable(mitschrift.zeilen().join(QLatin1Char('\n'))));
        QCOMPARE(teilDateien(m_ordner->path()), QStringList());
        QVERIFY(!QFile::exists(ziel()));
        QCOMPARE(m_dienst->laufendeDownloads(), 0);
    }

    // The unattended update takes the manifest's size too.
    void unbeaufsichtigtMitGroesse()
    {
        installerAnbieten();
        UpdateInfo info;
        info.version = QStringLiteral("1.5.0");
        info.installerUrl = url(installerPfad);
        info.sha256 = hashVon(installerBytes());
        info.groesse = installerBytes().size() - 1;
        test::LogMitschrift log;
        QVERIFY(!test::abwarten(m_dienst->installUnattended(info)));
        QVERIFY(m_uebergabe->starts.isEmpty());
        QVERIFY(enthaelt(log.zeilen(), QStringLiteral("[E] [UPDATE] Download refused: the installer announces ")));
    }

    void fehlerZuruecksetzen()
    {
        // A failed check leaves its reason until the next check clears it.
        manifest(Json::object(), 500);
        QVERIFY(!test::abwarten(m_dienst->checkForUpdate()));
        QCOMPARE(m_dienst->lastError(), std::optional<QString>(QStringLiteral("HTTP 500")));
        manifest(neuesManifest());
        QVERIFY(test::abwarten(m_dienst->checkForUpdate()));
        QCOMPARE(m_dienst->lastError(), std::nullopt);
    }

    void unerreichbar()
    {
        const QUrl basis = m_server->basis();
        m_server.reset();
        test::serverAuf(basis);
        test::LogMitschrift log;
        QVERIFY(!test::abwarten(m_dienst->checkForUpdate()));
        QVERIFY(!m_dienst->lastError().value_or(QString()).isEmpty());
        QVERIFY(enthaelt(log.zeilen(), QStringLiteral("[W] [UPDATE] Update-Prüfung: %1 nicht erreichbar: ")
                                           .arg(UpdateService::manifestUrl().toString())));
    }

    void versionUnbekannt()
    {
        // Every positive build number would count as newer: no decision at all.
        Dienste::hole<Programmfassung>().setzen(QStringLiteral("unknown"));
        manifest(neuesManifest());
        QVERIFY(!test::abwarten(m_dienst->checkForUpdate()));
        QVERIFY(m_dienst->lastError().has_value());
        QCOMPARE(m_server->anfragenAn(QLatin1String(UpdateService::manifestPfad)).size(), 0);
    }

    void herunterladenMitFortschritt()
    {
        installerAnbieten();
        test::LogMitschrift log;
        QList<double> fortschritt;
        const auto pfad = test::abwarten(m_dienst->downloadUpdate(
            url(installerPfad), [&](double f) { fortschritt << f; }, hashVon(installerBytes()).toUpper()));
        QCOMPARE(pfad, std::optional<QString>(ziel()));
        QFile f(ziel());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), installerBytes());
        QVERIFY(!fortschritt.isEmpty());
        QCOMPARE(fortschritt.last(), 1.0);
        QVERIFY(std::is_sorted(fortschritt.begin(), fortschritt.end()));
        QCOMPARE(teilDateien(m_ordner->path()), QStringList());
        const QStringList zeilen = log.zeilen();
        QVERIFY(zeilen.contains(QStringLiteral("[I] [UPDATE] Downloading to: norvanaev_mitglied_update.exe")));
        QVERIFY(zeilen.contains(QStringLiteral("[I] [UPDATE] SHA-256 verified")));
        QVERIFY(zeilen.contains(QStringLiteral("[I] [UPDATE] Download complete: norvanaev_mitglied_update.exe")));
        QCOMPARE(m_dienst->laufendeDownloads(), 0);
    }

    // The installer may come from a host under any authority of the system
    // store (unlike every request to the association's server).
    void systemSpeicher()
    {
        TestServer fremd;
        fremd.setzeKette(test::TestZertifikate::abfaenger());
        QVERIFY(fremd.starten());
        fremd.antworte("GET", installerPfad, TestServer::Antwort{200, {}, installerBytes()});
        HttpClientFactory::setzeSystemZusatz(test::TestZertifikate::abfaenger().ca);
        const auto pfad = test::abwarten(m_dienst->downloadUpdate(
            fremd.basis().resolved(QUrl(installerPfad)).toString(), {}, hashVon(installerBytes())));
        HttpClientFactory::setzeSystemZusatz(QSslCertificate());
        QCOMPARE(pfad, std::optional<QString>(ziel()));
        QCOMPARE(fremd.anfragenAn(installerPfad).size(), 1);
    }

    // The manifest names the installer's hash, so it comes only from the
    // association's own server: an authority the system trusts (a company
    // proxy, a planted root) cannot offer its own installer.
    void manifestNurGepinnt()
    {
        TestServer fremd;
        fremd.setzeKette(test::TestZertifikate::abfaenger());
        QVERIFY(fremd.starten());
        Json j = neuesManifest();
        j["force_update"] = true;
        fremd.antworte("GET", QLatin1String(UpdateService::manifestPfad),
                       TestServer::Antwort::json(json::schreiben(j)));
        test::serverAuf(fremd.basis());
        HttpClientFactory::setzeSystemZusatz(test::TestZertifikate::abfaenger().ca);
        const auto angebot = test::abwarten(m_dienst->checkForUpdate());
        HttpClientFactory::setzeSystemZusatz(QSslCertificate());
        QVERIFY(!angebot);
        QVERIFY(!m_dienst->lastError().value_or(QString()).isEmpty());
        QCOMPARE(fremd.anfragenAn(QLatin1String(UpdateService::manifestPfad)).size(), 0);

        // The same manifest from the association's server is offered.
        test::serverAuf(m_server->basis());
        manifest(j);
        const auto echt = test::abwarten(m_dienst->checkForUpdate());
        QVERIFY(echt);
        QVERIFY(echt->forced);
    }

    void zweiAufrufer()
    {
        installerAnbieten();
        test::LogMitschrift log;
        const QString hash = hashVon(installerBytes());
        QList<double> zweiter;
        test::Laufend<std::optional<QString>> a(m_dienst->downloadUpdate(url(installerPfad), {}, hash));
        test::Laufend<std::optional<QString>> b(
            m_dienst->downloadUpdate(url(installerPfad), [&](double f) { zweiter << f; }, hash.toUpper()));
        QVERIFY(a.abwarten());
        QVERIFY(b.abwarten());
        QCOMPARE(a.wert(), std::optional<QString>(ziel()));
        QCOMPARE(b.wert(), a.wert());
        QCOMPARE(installerAbrufe(), 1);
        QVERIFY(!zweiter.isEmpty());
        QVERIFY(log.zeilen().contains(QStringLiteral("[I] [UPDATE] Download already running - waiting for it")));
        QCOMPARE(m_dienst->laufendeDownloads(), 0);
    }

    void abweichenderHash()
    {
        installerAnbieten();
        test::LogMitschrift log;
        const QString falsch = QString(64, QLatin1Char('a'));
        QVERIFY(!test::abwarten(m_dienst->downloadUpdate(url(installerPfad), {}, falsch)));
        QVERIFY(log.zeilen().contains(QStringLiteral("[E] [UPDATE] SHA-256 mismatch: expected %1, got %2")
                                          .arg(falsch, hashVon(installerBytes()))));
        QCOMPARE(teilDateien(m_ordner->path()), QStringList());
        QVERIFY(!QFile::exists(ziel()));
        // Nothing unverified can be started.
        QVERIFY(!test::abwarten(m_dienst->launchInstaller(ziel(), true)));
        QVERIFY(m_uebergabe->starts.isEmpty());
    }

    void ohneGueltigenHash_data()
    {
        QTest::addColumn<std::optional<QString>>("hash");
        QTest::newRow("none") << std::optional<QString>();
        QTest::newRow("empty") << std::optional<QString>(QString());
        QTest::newRow("too short") << std::optional<QString>(QString(63, QLatin1Char('a')));
        QTest::newRow("not hex") << std::optional<QString>(QString(64, QLatin1Char('g')));
    }

    void ohneGueltigenHash()
    {
        QFETCH(std::optional<QString>, hash);
        installerAnbieten();
        test::LogMitschrift log;
        QVERIFY(!test::abwarten(m_dienst->downloadUpdate(url(installerPfad), {}, hash)));
        QCOMPARE(installerAbrufe(), 0);
        QVERIFY(log.zeilen().contains(
            QStringLiteral("[E] [UPDATE] Download refused: the manifest gives no valid SHA-256 for the installer")));
    }

    void nurHttps()
    {
        test::LogMitschrift log;
        QVERIFY(!test::abwarten(m_dienst->downloadUpdate(QStringLiteral("file:///etc/passwd"), {},
                                                         hashVon(installerBytes()))));
        QVERIFY(log.zeilen().contains(QStringLiteral("[E] [UPDATE] Download refused: the installer address is not https")));
    }

    void wiederverwenden()
    {
        QFile f(ziel());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(installerBytes());
        f.close();
        installerAnbieten();
        test::LogMitschrift log;
        QList<double> fortschritt;
        const auto pfad = test::abwarten(m_dienst->downloadUpdate(
            url(installerPfad), [&](double x) { fortschritt << x; }, hashVon(installerBytes())));
        QCOMPARE(pfad, std::optional<QString>(ziel()));
        QCOMPARE(installerAbrufe(), 0);
        QCOMPARE(fortschritt, QList<double>{1.0});
        QVERIFY(log.zeilen().contains(
            QStringLiteral("[I] [UPDATE] Already downloaded and verified: norvanaev_mitglied_update.exe")));
    }

    void veraltetesWirdErsetzt()
    {
        QFile f(ziel());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("an older installer");
        f.close();
        installerAnbieten();
        QCOMPARE(herunterladen(), ziel());
        QCOMPARE(installerAbrufe(), 1);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), installerBytes());
    }

    void ohneLaenge()
    {
        TestServer::Antwort a;
        a.ohneContentLength = true;
        installerAnbieten(a);
        QList<double> fortschritt;
        const auto pfad = test::abwarten(m_dienst->downloadUpdate(
            url(installerPfad), [&](double x) { fortschritt << x; }, hashVon(installerBytes())));
        QCOMPARE(pfad, std::optional<QString>(ziel()));
        QCOMPARE(fortschritt, QList<double>());
    }

    void fehlschlaege_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("abgebrochen");
        QTest::newRow("404") << 404 << false;
        QTest::newRow("connection closed halfway") << 200 << true;
    }

    void fehlschlaege()
    {
        QFETCH(int, status);
        QFETCH(bool, abgebrochen);
        TestServer::Antwort a;
        a.status = status;
        a.frueSchliessen = abgebrochen;
        installerAnbieten(a);
        test::LogMitschrift log;
        QVERIFY(!test::abwarten(m_dienst->downloadUpdate(url(installerPfad), {}, hashVon(installerBytes()))));
        QCOMPARE(teilDateien(m_ordner->path()), QStringList());
        QVERIFY(!QFile::exists(ziel()));
        // A refused download is silent; a broken one says why.
        QCOMPARE(enthaelt(log.zeilen(), QStringLiteral("[E] [UPDATE] Download failed: ")), abgebrochen);
    }

    void alteTeile()
    {
        const QString jung = ziel() + QStringLiteral(".111-1-0-1.part");
        const QString alt = ziel() + QStringLiteral(".222-1-0-1.part");
        const QString fremd = m_ordner->path() + QStringLiteral("/anderes.exe.333-1-0-1.part");
        for (const auto& [pfad, minuten] : {std::pair{jung, 59}, std::pair{alt, 61}, std::pair{fremd, 120}}) {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
            f.flush();
            QVERIFY(f.setFileTime(Uhr::jetzt().addSecs(-60 * minuten), QFileDevice::FileModificationTime));
            f.close();
        }
        installerAnbieten();
        QCOMPARE(herunterladen(), ziel());
        QVERIFY(QFile::exists(jung));
        QVERIFY(!QFile::exists(alt));
        QVERIFY(QFile::exists(fremd));
    }

    void uebergabe_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QStringList>("schalter");
        const QString log = QStringLiteral("/LOG=/var/tmp") + QDir::separator() + QStringLiteral("norvanaev_update.log");
        QTest::newRow("silent") << true
                                << QStringList{"/VERYSILENT", "/SUPPRESSMSGBOXES", "/NORESTART", "/CLOSEAPPLICATIONS",
                                               "/NOCANCEL", log};
        QTest::newRow("interactive") << false << QStringList{log};
    }

    void uebergabe()
    {
        QFETCH(bool, silent);
        QFETCH(QStringList, schalter);
        installerAnbieten();
        const QString pfad = herunterladen();
        QCOMPARE(pfad, ziel());
        test::LogMitschrift log;
        test::Laufend<bool> start(m_dienst->launchInstaller(pfad, silent));
        // The installer itself with an argument list: no command shell in between.
        QCOMPARE(m_uebergabe->starts.size(), 1);
        QCOMPARE(m_uebergabe->starts.first().installer, pfad);
        QCOMPARE(m_uebergabe->starts.first().argumente, schalter);
        QVERIFY(log.zeilen().contains(QStringLiteral("[I] [UPDATE] Windows: launching installer (silent=%1) [%2]")
                                          .arg(silent ? "true" : "false", schalter.join(", "))));
        m_uhr->vorspulen(UpdateService::beendenNachMs - 1);
        QCOMPARE(m_ende->codes, QList<int>());
        m_uhr->vorspulen(1);
        QCOMPARE(m_ende->codes, QList<int>{0});
        // The process ends: the hand-off never reports back.
        QVERIFY(!start.fertig());
    }

    void uebergabeScheitert()
    {
        installerAnbieten();
        const QString pfad = herunterladen();
        m_uebergabe->startFehler = QStringLiteral("Access denied");
        test::LogMitschrift log;
        QVERIFY(!test::abwarten(m_dienst->launchInstaller(pfad, true)));
        QVERIFY(log.zeilen().contains(QStringLiteral("[E] [UPDATE] Error launching installer: Access denied")));
        m_uhr->vorspulen(5000);
        QCOMPARE(m_ende->codes, QList<int>());
    }

    void nurGepruefteInstaller()
    {
        // A file this process did not verify, or one changed since, is not started.
        QFile f(ziel());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(installerBytes());
        f.close();
        test::LogMitschrift log;
        QVERIFY(!test::abwarten(m_dienst->launchInstaller(ziel(), true)));
        installerAnbieten();
        QCOMPARE(herunterladen(), ziel());
        QVERIFY(f.open(QIODevice::Append));
        f.write("!");
        f.close();
        QVERIFY(!test::abwarten(m_dienst->launchInstaller(ziel(), true)));
        QVERIFY(m_uebergabe->starts.isEmpty());
        QVERIFY(log.zeilen().contains(QStringLiteral(
            "[E] [UPDATE] Installer refused: norvanaev_mitglied_update.exe does not match the manifest's SHA-256")));
    }

    void unbeaufsichtigt()
    {
        installerAnbieten();
        manifest(neuesManifest());
        const std::optional<UpdateInfo> info = test::abwarten(m_dienst->checkForUpdate());
        QVERIFY(info);
        test::LogMitschrift log;
        test::Laufend<bool> erster(m_dienst->installUnattended(*info));
        QVERIFY(m_dienst->unattendedRunning());
        // A second one while the first runs: at once, without a download.
        QCOMPARE(test::abwarten(m_dienst->installUnattended(*info)), true);
        QVERIFY(test::bisWahr([this] { return !m_uebergabe->starts.isEmpty(); }));
        QCOMPARE(installerAbrufe(), 1);
        QCOMPARE(m_uebergabe->starts.first().argumente.first(), QStringLiteral("/VERYSILENT"));
        m_uhr->vorspulen(UpdateService::beendenNachMs);
        QCOMPARE(m_ende->codes, QList<int>{0});
        QVERIFY(!erster.fertig());
        const QStringList zeilen = log.zeilen();
        QVERIFY(zeilen.contains(QStringLiteral("[I] [UPDATE] Unattended update to 1.5.0 starting")));
        QVERIFY(zeilen.contains(QStringLiteral("[I] [UPDATE] Unattended update already running - skipping")));
    }

    void unbeaufsichtigtScheitert()
    {
        installerAnbieten();
        UpdateInfo info{QStringLiteral("1.5.0"), url(installerPfad), {}, false, QString(64, QLatin1Char('0'))};
        test::LogMitschrift log;
        QCOMPARE(test::abwarten(m_dienst->installUnattended(info)), false);
        QVERIFY(!m_dienst->unattendedRunning());
        QVERIFY(log.zeilen().contains(QStringLiteral(
            "[E] [UPDATE] Unattended download failed or failed verification - staying on current version")));
        // The flag is free again: the next attempt runs.
        m_uebergabe->startFehler = QStringLiteral("nope");
        info.sha256 = hashVon(installerBytes());
        QCOMPARE(test::abwarten(m_dienst->installUnattended(info)), false);
        QCOMPARE(m_uebergabe->starts.size(), 1);
        QVERIFY(!m_dienst->unattendedRunning());
    }

    void startPruefung_data()
    {
        QTest::addColumn<bool>("automatisch");
        QTest::addColumn<bool>("neuer");
        QTest::addColumn<QStringList>("zeilen");
        const QString anfang = QStringLiteral("→ update: startup check (current 1.4.2)");
        QTest::newRow("switched off") << false << true
                                      << QStringList{anfang, "→ update: automatic updates switched off in preferences"};
        QTest::newRow("no update") << true << false
                                   << QStringList{anfang, "→ update: no newer version offered (or the check failed)"};
        QTest::newRow("hand-off fails") << true << true
                                        << QStringList{anfang, "→ update: 1.5.0 available, installing",
                                                       "→ update: installer hand-off failed for 1.5.0"};
    }

    void startPruefung()
    {
        QFETCH(bool, automatisch);
        QFETCH(bool, neuer);
        QFETCH(QStringList, zeilen);
        test::abwarten(UpdateService::setAutoUpdateEnabled(automatisch));
        Json j = neuesManifest();
        if (!neuer) {
            j["version"] = "1.4.2";
            j["build_number"] = 10402;
        }
        manifest(j);
        installerAnbieten();
        m_uebergabe->startFehler = QStringLiteral("This system cannot run the Windows installer");
        test::abwarten(m_dienst->checkAndInstallAtStartup());
        QStringList ohneZeit;
        for (const QString& z : StartupDiagnostics::entries()) {
            const QString text = z.mid(z.indexOf(QLatin1String("] ")) + 2);
            if (text.startsWith(QStringLiteral("→ update: ")))
                ohneZeit << text;
        }
        QCOMPARE(ohneZeit, zeilen);
        // Whatever the outcome, the start-up log goes up afterwards.
        QCOMPARE(m_server->anfragenAn(QStringLiteral("/api/logs/mitglieder_windows.php")).size(), 1);
    }

    void startPruefungNebenLaufendem()
    {
        installerAnbieten();
        manifest(neuesManifest());
        const auto info = test::abwarten(m_dienst->checkForUpdate());
        QVERIFY(info);
        test::Laufend<bool> erster(m_dienst->installUnattended(*info));
        test::abwarten(m_dienst->checkAndInstallAtStartup());
        QVERIFY(enthaelt(StartupDiagnostics::entries(), QStringLiteral("] → update: another run is already applying 1.5.0")));
        QVERIFY(test::bisWahr([this] { return !m_uebergabe->starts.isEmpty(); }));
        m_uhr->vorspulen(UpdateService::beendenNachMs);
        QCOMPARE(m_ende->codes, QList<int>{0});
    }

    void automatischeUpdates()
    {
        QVERIFY(UpdateService::isAutoUpdateEnabled());
        test::abwarten(UpdateService::setAutoUpdateEnabled(false));
        QCOMPARE(m_einstellungen->wahrheit(QStringLiteral("auto_update_enabled")), std::optional<bool>(false));
        QVERIFY(!UpdateService::isAutoUpdateEnabled());
        QVERIFY(m_dienst->kannUnbeaufsichtigt());
        m_uebergabe->kann = false;
        QVERIFY(!m_dienst->kannUnbeaufsichtigt());
    }

    void version()
    {
        Dienste::hole<Programmfassung>().setzen(QStringLiteral("unknown"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.4.2"));
        test::abwarten(UpdateService::initVersion());
        QCOMPARE(Dienste::hole<Programmfassung>().text(), QStringLiteral("1.4.2"));
        QCOMPARE(UpdateService::currentBuildNumber(), 10402);
    }
};

QTEST_GUILESS_MAIN(TestUpdateService)
#include "test_updateservice.moc"
