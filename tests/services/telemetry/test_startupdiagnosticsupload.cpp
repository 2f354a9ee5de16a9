#include "TestServer.h"
#include "TestZertifikate.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/telemetry/StartupDiagnostics.h"
#include "utils/Json.h"

#include <QFloat16>
#include <QTest>
#include <openssl/evp.h>

#include <norvana/BuildSettings.h>

using namespace norvana;

namespace {

constexpr int Warten = 20000;

// Opens an envelope with the build's key; empty when it does not open.
QByteArray oeffnen(const QByteArray& nonce, const QByteArray& versiegelt)
{
    const QByteArray schluessel = QByteArray::fromHex(QByteArray(build::diagnoseSchluessel));
    if (versiegelt.size() < 16 || nonce.size() != 12 || schluessel.size() != 32)
        return {};
    const QByteArray geheim = versiegelt.left(versiegelt.size() - 16);
    QByteArray tag = versiegelt.right(16);
    QByteArray aus(geheim.size(), Qt::Uninitialized);
    auto* ctx = EVP_CIPHER_CTX_new();
    int n = 0;
    int rest = 0;
    const auto u = [](const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); };
    const bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
                    && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, 12, nullptr) == 1
                    && EVP_DecryptInit_ex(ctx, nullptr, nullptr, u(schluessel), u(nonce)) == 1
                    && EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(aus.data()), &n, u(geheim),
                                         int(geheim.size()))
                           == 1
                    && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, 16, tag.data()) == 1
                    && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(aus.data()) + n, &rest) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return {};
    aus.resize(n + rest);
    return aus;
}

// A store that cannot be read.
class KaputterSpeicherStartupdiagnosticsupload : public SichererSpeicher
{
public:
    QCoro::Task<std::optional<QString>> lesen(QString) override
    {
        throw SpeicherFehler("Secret Service nicht erreichbar");
        co_return std::nullopt;
    }
    QCoro::Task<> schreiben(QString, QString) override { co_return; }
    QCoro::Task<> loeschen(QString) override { co_return; }
};

QStringList texteStartupdiagnosticsupload()
{
    QStringList t;
    for (const QString& e : StartupDiagnostics::entries())
        t << e.section(QStringLiteral("] "), 1);
    return t;
}

} // namespace

class TestStartupDiagnosticsUpload : public QObject
{
    Q_OBJECT

    test::TestServer* m_server = nullptr;
    std::shared_ptr<FluechtigerSpeicher> m_speicher;

    QString windows() const { return QStringLiteral("/api/logs/mitglieder_windows.php"); }
    QString flatpack() const { return QStringLiteral("/api/logs/mitglieder_flatpack.php"); }

    // Runs one upload to its end.
    void hochladen(const QString& version = QStringLiteral("1.4.2"), const QString& id = QStringLiteral("abc123"))
    {
        bool fertig = false;
        auto lauf = [](QString v, QString i, bool& f) -> QCoro::Task<> {
            auto t = StartupDiagnostics::uploadToServer(v, i);
            co_await t;
            f = true;
        }(version, id, fertig);
        QTRY_VERIFY_WITH_TIMEOUT(fertig, Warten);
    }

private slots:
    void initTestCase()
    {
        m_server = new test::TestServer(this);
        m_server->setzeKette(test::TestZertifikate::test());
        QVERIFY(m_server->starten());
        QVERIFY(HttpClientFactory::setzeZusatzWurzel(test::TestZertifikate::test().ca));
        QUrl basis = m_server->basis();
        basis.setPath(QStringLiteral("/api"));
        ServerAdresse::setzeApiBasis(basis);
        m_server->antworte(QStringLiteral("POST"), windows(), test::TestServer::Antwort::json("{}"));
        m_server->antworte(QStringLiteral("POST"), flatpack(), test::TestServer::Antwort::json("{}"));
    }

    void init()
    {
        qunsetenv("FLATPAK_ID");
        StartupDiagnostics::zuruecksetzen();
        m_server->leeren();
        m_speicher = std::make_shared<FluechtigerSpeicher>();
        Plattform::setze<SichererSpeicher>(m_speicher);
    }

    void umschlagUndInhalt()
    {
        auto schreiben = m_speicher->schreiben(QStringLiteral("device_key"), QStringLiteral("dk-42"));
        QVERIFY(schreiben.isReady());
        StartupDiagnostics::log(QStringLiteral("eins"));
        StartupDiagnostics::log(QStringLiteral("zwei"));
        hochladen();

        QCOMPARE(m_server->anfragenAn(windows()).size(), 1);
        const auto anfrage = m_server->anfragenAn(windows()).first();
        QVERIFY(anfrage.header("Content-Type").startsWith("application/json"));
        QCOMPARE(anfrage.header("X-Device-Key"), QByteArray("dk-42"));
        QCOMPARE(anfrage.kopfNamen(), (QList<QByteArray>{"host", "content-type", "x-device-key", "content-length"}));

        const auto umschlag = json::parsen(anfrage.body);
        QVERIFY(umschlag && umschlag->is_object());
        QCOMPARE(umschlag->size(), size_t(3));
        QStringList schluessel;
        for (auto it = umschlag->begin(); it != umschlag->end(); ++it)
            schluessel << QString::fromStdString(it.key());
        QCOMPARE(schluessel, (QStringList{"v", "iv", "data"}));
        QVERIFY((*umschlag)["v"].is_number_integer());
        QCOMPARE((*umschlag)["v"].get<int>(), 1);
        const QByteArray nonce = QByteArray::fromBase64(QByteArray::fromStdString((*umschlag)["iv"].get<std::string>()),
                                                        QByteArray::AbortOnBase64DecodingErrors);
        QCOMPARE(nonce.size(), 12);
        const QByteArray versiegelt = QByteArray::fromBase64(
            QByteArray::fromStdString((*umschlag)["data"].get<std::string>()), QByteArray::AbortOnBase64DecodingErrors);

        const auto inhalt = json::parsen(oeffnen(nonce, versiegelt));
        QVERIFY2(inhalt, "the envelope does not open with the key");
        QStringList felder;
        for (auto it = inhalt->begin(); it != inhalt->end(); ++it)
            felder << QString::fromStdString(it.key());
        QCOMPARE(felder, (QStringList{"mitgliedernummer", "device_id", "platform", "app_version", "logs"}));
        QCOMPARE((*inhalt)["mitgliedernummer"], "");
        QCOMPARE((*inhalt)["device_id"], "abc123");
        QCOMPARE((*inhalt)["platform"], "windows");
        QCOMPARE((*inhalt)["app_version"], "1.4.2");
        const Json& logs = (*inhalt)["logs"];
        QVERIFY(logs.is_array());
        QCOMPARE(logs.size(), size_t(1));
        QCOMPARE(logs[0]["level"], "info");
        QCOMPARE(logs[0]["tag"], "STARTUP");
        QVERIFY(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}$)"))
                    .match(QString::fromStdString(logs[0]["timestamp"].get<std::string>()))
                    .hasMatch());
        // Every line so far, the upload's own first line included.
        const QStringList nachricht = QString::fromStdString(logs[0]["message"].get<std::string>()).split('\n');
        QCOMPARE(nachricht.size(), 3);
        QCOMPARE(nachricht, StartupDiagnostics::entries().mid(0, 3));
        QVERIFY(nachricht.at(0).endsWith(QStringLiteral("] eins")));
        const QString url = m_server->basis().toString() + windows();
        QVERIFY(nachricht.at(2).endsWith(QStringLiteral("] → uploadToServer (") + url + QLatin1Char(')')));
        QCOMPARE(texteStartupdiagnosticsupload().last(), QStringLiteral("  ← uploadToServer status=200"));
    }

    void frischeNonce()
    {
        StartupDiagnostics::log(QStringLiteral("eins"));
        hochladen();
        hochladen();
        const auto a = m_server->anfragenAn(windows());
        QCOMPARE(a.size(), 2);
        QVERIFY((*json::parsen(a[0].body))["iv"] != (*json::parsen(a[1].body))["iv"]);
    }

    void adresse_data()
    {
        QTest::addColumn<QString>("flatpak");
        QTest::addColumn<QString>("pfad");
        QTest::newRow("FLATPAK_ID unset") << "<unset>" << windows();
        QTest::newRow("FLATPAK_ID set but empty") << "" << flatpack();
        QTest::newRow("FLATPAK_ID set") << "de.norvana.Mitglieder" << flatpack();
    }

    void adresse()
    {
        QFETCH(QString, flatpak);
        QFETCH(QString, pfad);
        if (flatpak != QLatin1String("<unset>"))
            qputenv("FLATPAK_ID", flatpak.toUtf8());
        StartupDiagnostics::log(QStringLiteral("eins"));
        hochladen();
        QCOMPARE(m_server->anfragen().size(), 1);
        QCOMPARE(m_server->anfragen().first().pfad, pfad);
    }

    void leeresLogSendetNichts()
    {
        hochladen();
        QVERIFY(StartupDiagnostics::entries().isEmpty());
        // A later request proves the server was listening all along.
        StartupDiagnostics::log(QStringLiteral("eins"));
        hochladen();
        QCOMPARE(m_server->anfragen().size(), 1);
    }

    void fehlerStufe()
    {
        auto schritt = StartupDiagnostics::stepWithTimeout(QStringLiteral("X"), std::chrono::seconds(1),
                                                           std::function<QCoro::Task<>()>([]() -> QCoro::Task<> {
                                                               throw Fehler(QStringLiteral("kaputt"));
                                                               co_return;
                                                           }));
        QTRY_VERIFY_WITH_TIMEOUT(schritt.isReady(), Warten);
        QVERIFY(StartupDiagnostics::hadError());
        hochladen();
        const auto a = m_server->anfragenAn(windows());
        QCOMPARE(a.size(), 1);
        const auto u = *json::parsen(a[0].body);
        const QByteArray nonce = QByteArray::fromBase64(QByteArray::fromStdString(u["iv"].get<std::string>()));
        const QByteArray daten = QByteArray::fromBase64(QByteArray::fromStdString(u["data"].get<std::string>()));
        QCOMPARE((*json::parsen(oeffnen(nonce, daten)))["logs"][0]["level"], "error");
    }

    void geraeteschluesselNichtLesbar()
    {
        Plattform::setze<SichererSpeicher>(std::make_shared<KaputterSpeicherStartupdiagnosticsupload>());
        StartupDiagnostics::log(QStringLiteral("eins"));
        hochladen();
        QCOMPARE(m_server->anfragen().size(), 1);
        QVERIFY(m_server->anfragen().first().header("X-Device-Key").isEmpty());
        QVERIFY(texteStartupdiagnosticsupload().contains(
            QStringLiteral("  … Geraeteschluessel nicht lesbar: Secret Service nicht erreichbar")));
        QCOMPARE(texteStartupdiagnosticsupload().last(), QStringLiteral("  ← uploadToServer status=200"));
    }

    void ohneGeraeteschluesselKeinKopf()
    {
        StartupDiagnostics::log(QStringLiteral("eins"));
        hochladen();
        QVERIFY(m_server->anfragen().first().header("X-Device-Key").isEmpty());
    }

    void statusNur200IstKeinMuss()
    {
        m_server->antworte(QStringLiteral("POST"), windows(), test::TestServer::Antwort::json("{}", 500));
        StartupDiagnostics::log(QStringLiteral("eins"));
        hochladen();
        m_server->antworte(QStringLiteral("POST"), windows(), test::TestServer::Antwort::json("{}"));
        QCOMPARE(texteStartupdiagnosticsupload().last(), QStringLiteral("  ← uploadToServer status=500"));
    }

    void fremdeKetteAbgelehnt()
    {
        // An intercepting proxy's certificate: the pinned client sends nothing.
        test::TestServer abfaenger;
        abfaenger.setzeKette(test::TestZertifikate::abfaenger());
        QVERIFY(abfaenger.starten());
        QUrl basis = abfaenger.basis();
        basis.setPath(QStringLiteral("/api"));
        ServerAdresse::setzeApiBasis(basis);
        StartupDiagnostics::log(QStringLiteral("eins"));
        hochladen();
        QUrl unsere = m_server->basis();
        unsere.setPath(QStringLiteral("/api"));
        ServerAdresse::setzeApiBasis(unsere);
        QVERIFY(abfaenger.anfragen().isEmpty());
        QVERIFY2(texteStartupdiagnosticsupload().last().startsWith(QStringLiteral("  ✗ uploadToServer failed: ")),
                 qPrintable(texteStartupdiagnosticsupload().last()));
    }

    void verbindungsfehlerWirdGeloggt()
    {
        QUrl basis;
        {
            // A port nobody listens on any more.
            test::TestServer weg;
            QVERIFY(weg.starten());
            basis = weg.basis();
        }
        basis.setPath(QStringLiteral("/api"));
        ServerAdresse::setzeApiBasis(basis);
        StartupDiagnostics::log(QStringLiteral("eins"));
        hochladen();
        QUrl unsere = m_server->basis();
        unsere.setPath(QStringLiteral("/api"));
        ServerAdresse::setzeApiBasis(unsere);
        QVERIFY2(texteStartupdiagnosticsupload().last().startsWith(QStringLiteral("  ✗ uploadToServer failed: ")),
                 qPrintable(texteStartupdiagnosticsupload().last()));
        // The lines stay for the next upload.
        QCOMPARE(texteStartupdiagnosticsupload().first(), QStringLiteral("eins"));
    }
};

QTEST_MAIN(TestStartupDiagnosticsUpload)
#include "test_startupdiagnosticsupload.moc"
