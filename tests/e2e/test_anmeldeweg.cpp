#include "Abwarten.h"
#include "AnmeldeEndpunkte.h"
#include "Bildschirmfoto.h"
#include "FakeStromquelle.h"
#include "StandinDaten.h"
#include "TerminDemo.h"
#include "Tastaturweg.h"
#include "TestVertrauen.h"
#include "TurnRelais.h"
#include "app/Anwendung.h"
#include "app/MitgliedApp.h"
#include "app/Startablauf.h"
#include "basis/LoggerService.h"
#include "screens/LoginPage.h"
#include "screens/MitgliedDashboard.h"
#include "screens/calls/VideoCallScreen.h"
#include "toolkit/ZeilenListe.h"
#include "widgets/dashboard/TicketListe.h"
#include "widgets/dashboard/StartSeite.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/api/ApiService.h"
#include "services/api/ApiWerkzeuge.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/ChatService.h"
#include "services/chat/VerzoegertesSenden.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/OfflineWaechter.h"
#include "services/network/ServerAdresse.h"
#include "services/platform/PlatformFactory.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/platform/Stromquelle.h"
#include "services/platform/rtc/GstSchicht.h"
#include "services/remote/Fernrelais.h"
#include "services/remote/RemoteAgentService.h"
#include "services/remote_input/InputInjector.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "services/telemetry/BatteryUsageService.h"
#include "services/telemetry/DiagnosticService.h"
#include "toolkit/Animation.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Navigator.h"
#include "utils/Json.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"
#include "widgets/account/MitgliedProfileDialog.h"
#include "widgets/calls/AnrufTeile.h"
#include "widgets/desktop/DesktopPlatformService.h"
#include "widgets/desktop/QtFensterManager.h"
#include "widgets/remote/Fernsitzung.h"

#include <QApplication>
#include <QCoroTask>
#include <QDirIterator>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSslCertificate>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <openssl/evp.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include <norvana/BuildSettings.h>

using namespace norvana;

namespace {

// A bound on each step of real work (start-up, a request, a transition); the whole way takes seconds.
constexpr int schrittGrenzeMs = 15000;
// A widget counts as at rest when it has not moved for this long (no transition carries it).
constexpr qint64 ruheMs = 150;

const QString anfragePfad = QString::fromLatin1(standin::AnmeldeEndpunkte::AnfragePfad);

// The folder the client may write into; set in main before the application exists.
QString& heimOrdner()
{
    static QString ordner;
    return ordner;
}

// The stand-in server as its own process, as scripts/run starts it.
class StandinProzess
{
public:
    bool starten(const QString& programm, const QStringList& argumente)
    {
        m_prozess.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&m_prozess, &QProcess::readyReadStandardOutput, &m_prozess, [this] {
            while (m_prozess.canReadLine())
                m_zeilen << QString::fromUtf8(m_prozess.readLine()).chopped(1);
        });
        m_prozess.start(programm, argumente);
        return m_prozess.waitForStarted(schrittGrenzeMs);
    }

    // "Ready." comes once the port is open and ca.pem is written.
    bool bereit() const { return m_zeilen.contains(QStringLiteral("Ready.")); }
    bool laeuft() const { return m_prozess.state() == QProcess::Running; }

    QUrl basis() const
    {
        static const QRegularExpression muster(QStringLiteral("^NORVANA stand-in server on (https://\\S+)"));
        for (const QString& z : m_zeilen)
            if (const auto t = muster.match(z); t.hasMatch())
                return QUrl(t.captured(1));
        return {};
    }

    // The statuses the stand-in answered method + path with, in order.
    QList<int> antworten(const QString& methode, const QString& pfad) const
    {
        const QRegularExpression muster(QStringLiteral("^  %1 %2 -> (\\d+)$")
                                            .arg(QRegularExpression::escape(methode), QRegularExpression::escape(pfad)));
        QList<int> statusse;
        for (const QString& z : m_zeilen)
            if (const auto t = muster.match(z); t.hasMatch())
                statusse << t.captured(1).toInt();
        return statusse;
    }

    QString protokoll() const { return m_zeilen.join(QLatin1Char('\n')); }
    // A staff console command (the stand-in runs with --console).
    void schreiben(const QString& befehl) { m_prozess.write((befehl + QLatin1Char('\n')).toUtf8()); }
    // Lines that contain the text, in order.
    QStringList zeilenMit(const QString& teil) const { return m_zeilen.filter(teil); }

    void beenden()
    {
        if (m_prozess.state() == QProcess::NotRunning)
            return;
        m_prozess.terminate();
        if (!m_prozess.waitForFinished(5000)) {
            m_prozess.kill();
            m_prozess.waitForFinished(5000);
        }
    }

private:
    QProcess m_prozess;
    QStringList m_zeilen;
};

// The start-up log as the server opens it: {"v":1,"iv":…,"data":…} sealed with AES-256-GCM
// under the build's diagnostics key, the 16-byte tag after the cipher text.
std::optional<QByteArray> startProtokollOeffnen(const QByteArray& body)
{
    const std::optional<Json> huelle = json::parsen(body);
    if (!huelle || !huelle->is_object() || !huelle->contains("iv") || !huelle->contains("data"))
        return std::nullopt;
    const QByteArray nonce = QByteArray::fromBase64(QByteArray::fromStdString((*huelle)["iv"].get<std::string>()));
    const QByteArray daten = QByteArray::fromBase64(QByteArray::fromStdString((*huelle)["data"].get<std::string>()));
    const QByteArray schluessel = QByteArray::fromHex(QByteArray(build::diagnoseSchluessel));
    if (schluessel.size() != 32 || daten.size() < 16)
        return std::nullopt;
    const qsizetype laenge = daten.size() - 16;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    QByteArray klar(laenge + 16, Qt::Uninitialized);
    auto* k = reinterpret_cast<unsigned char*>(klar.data());
    auto* tag = reinterpret_cast<unsigned char*>(const_cast<char*>(daten.constData() + laenge));
    int n = 0;
    int rest = 0;
    const bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
                    && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(nonce.size()), nullptr) == 1
                    && EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr,
                                          reinterpret_cast<const unsigned char*>(schluessel.constData()),
                                          reinterpret_cast<const unsigned char*>(nonce.constData()))
                           == 1
                    && EVP_DecryptUpdate(ctx.get(), k, &n, reinterpret_cast<const unsigned char*>(daten.constData()),
                                         int(laenge))
                           == 1
                    && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, 16, tag) == 1
                    && EVP_DecryptFinal_ex(ctx.get(), k + n, &rest) == 1;
    if (!ok)
        return std::nullopt;
    klar.resize(n + rest);
    return klar;
}

// Every way a value can stand in a body: as it is, URL-encoded (also as a form), JSON-escaped.
QList<QByteArray> schreibweisen(const QString& wert)
{
    const QByteArray roh = wert.toUtf8();
    QByteArray form = QUrl::toPercentEncoding(wert, " ");
    form.replace(' ', '+');
    QByteArray alsJson = json::schreiben(Json(roh.toStdString()));
    alsJson = alsJson.mid(1, alsJson.size() - 2);
    Json ascii = Json(roh.toStdString());
    QByteArray alsAscii = QByteArray::fromStdString(ascii.dump(-1, ' ', true));
    alsAscii = alsAscii.mid(1, alsAscii.size() - 2);
    QList<QByteArray> formen{roh, QUrl::toPercentEncoding(wert), form, alsJson, alsAscii};
    std::sort(formen.begin(), formen.end());
    formen.erase(std::unique(formen.begin(), formen.end()), formen.end());
    return formen;
}

// Replays nothing, but keeps what is held down, as the desktop would.
class MerkenderInjektor final : public InputInjector
{
public:
    QCoro::Task<void> mouseMove(double, double) override { co_return; }
    QCoro::Task<void> mouseButton(int button, bool down) override
    {
        if (down)
            knoepfe.insert(button);
        else
            knoepfe.remove(button);
        ++eingaben;
        co_return;
    }
    QCoro::Task<void> mouseWheel(double, double) override { co_return; }
    QCoro::Task<void> namedAction(QString) override { co_return; }
    QCoro::Task<void> keyEvent(std::optional<QString>, bool down, int hid) override
    {
        if (down)
            tasten.insert(hid);
        else
            tasten.remove(hid);
        ++eingaben;
        co_return;
    }
    QCoro::Task<void> prepare() override { co_return; }
    bool spieltAb() const override { return true; }
    void zielSetzen(const Zielbereich&) override {}
    void loslassen() override
    {
        tasten.clear();
        knoepfe.clear();
        ++losgelassen;
    }

    QSet<int> tasten;
    QSet<int> knoepfe;
    int eingaben = 0;
    int losgelassen = 0;
};

} // namespace

// A member's first way into the program, end to end: the stand-in server runs as
// its own process, the client starts as the program does, and the test clicks
// and types through the screens the way a person does.
class TestAnmeldeweg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void weg_data();
    void weg();

private:
    // With diagnostics accepted and the member signed in: the client sends each kind of
    // report, and none of them carries the member's secrets or contact data.
    void berichtePruefen();
    // With the staff peer of the stand-in, through the local relay: a video call the staff
    // place, a call the member places, remote support.
    void videoanrufPruefen();
    void sprachanrufPruefen();
    void fernwartungPruefen();
    // An own PDF signed through the stand-in process, with the date under the signature and without.
    void unterschriftMitDatumPruefen();
    // The tokens are in the secret service and in no file of the client's; a second client
    // process against the same stand-in then goes straight to the dashboard.
    void schluesselbundPruefen(const QUrl& basis, const QString& wurzelDatei);
    // The second start itself: same home folder, same stand-in, no clicks.
    void wiederkehren();
    // The whole way by keys alone, in the language of the row: from the language list to
    // the sign-out; every stop on the way shows its focus and has a name.
    void perTastatur(const QString& sprache);
    // Tab until the control of that key has the focus (the faults of each stop are kept).
    bool tabZu(const QString& name, int hoechstens = 80);
    void taste(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
    QStringList m_fokusFehler;

    // The one visible widget of that name, when a person could click it now:
    // enabled, at its centre not covered by anything, and at rest.
    QWidget* klickbar(const QString& name);
    bool warteKlickbar(const QString& name);
    void klicken(QWidget* w);
    // At that point of w (a painted row of a list).
    void klicken(QWidget* w, QPoint wo);
    QWidget* sichtbar(const QString& name) const;
    QWidget* oben() const;
    // The first route of the root navigator, when it is a T.
    template <typename T>
    T* ersteSeite() const
    {
        const auto routen = m_app ? m_app->navigator()->routen() : QList<RouteInfo>();
        return routen.isEmpty() ? nullptr : qobject_cast<T*>(routen.first().inhalt);
    }
    void vollmachtSpaeter();
    QWidget* unten() const;
    bool warte(const std::function<bool()>& bedingung) { return QTest::qWaitFor(bedingung, schrittGrenzeMs); }
    // What the client and the stand-in show, for the message of a failed step.
    QByteArray lage() const;

    StandinProzess m_standin;
    std::optional<QCoro::Task<>> m_start;
    QPointer<MitgliedApp> m_app;
    bool m_gelaufen = false;
    QString m_berichtsOrdner;
    test::FakeStromquelle* m_strom = nullptr;

    QPointer<QWidget> m_ruheWidget;
    QRect m_ruheRechteck;
    QElapsedTimer m_ruheSeit;
    test::TurnRelais m_relais;
};

void TestAnmeldeweg::initTestCase()
{
    QVERIFY2(!heimOrdner().isEmpty(), "no private folder for the client");
    QVERIFY2(qEnvironmentVariableIsSet("NORVANA_STANDIN_PROGRAMM"), "NORVANA_STANDIN_PROGRAMM is not set");
}

void TestAnmeldeweg::cleanupTestCase()
{
    delete m_app.data();
    // Services (tray and window manager hold widgets) go before the application object.
    Dienste::zuruecksetzen();
    Plattform::zuruecksetzen();
    m_standin.beenden();
}

// A failed check's message is cut short: the whole stand-in log goes to the output.
void TestAnmeldeweg::cleanup()
{
    if (!QTest::currentTestFailed())
        return;
    qWarning().noquote() << "stand-in output, whole:\n" << m_standin.protokoll();
    if (const LoggerService* logger = Dienste::vorhanden<LoggerService>()) {
        QStringList zeilen;
        for (const LogEntry& e : logger->eintraege())
            zeilen << e.toString();
        qWarning().noquote() << "client log, last lines:\n" << zeilen.mid(qMax(0, zeilen.size() - 120)).join(u'\n');
    }
}

void TestAnmeldeweg::weg_data()
{
    QTest::addColumn<bool>("anmeldungFehlschlagen");
    QTest::addColumn<QString>("pruefung");
    // M10001 is signed in at once.
    QTest::newRow("angemeldet") << false << QString();
    // The sign-in request answers HTTP 500: the member stays on the sign-in page and reads why.
    QTest::newRow("anmeldefehler") << true << QString();
    // The member accepts diagnostics; every report the session uploads is read at the end.
    QTest::newRow("leckpruefung") << false << QStringLiteral("lecks");
    // The tokens go to the system's secret service (run under mit-schluesselbund), and a second
    // start of the client signs in from them.
    QTest::newRow("schluesselbund") << false << QStringLiteral("schluesselbund");
    // That second start, run by the row above as its own process.
    QTest::newRow("wiederkehr") << false << QStringLiteral("wiederkehr");
    // The staff ring with a video call; the member accepts, sees the staff picture and hangs up.
    QTest::newRow("videoanruf") << false << QStringLiteral("videoanruf");
    // The member calls; the staff peer answers, sound flows both ways.
    QTest::newRow("sprachanruf") << false << QStringLiteral("sprachanruf");
    // Remote support offered, consented, the screen reaches the staff, the member ends it.
    QTest::newRow("fernwartung") << false << QStringLiteral("fernwartung");
    // By keys alone: sign-in, start page, chat, a task, profile, sign-out; German and Arabic.
    QTest::newRow("tastatur_de") << false << QStringLiteral("tastatur:de");
    QTest::newRow("tastatur_ar") << false << QStringLiteral("tastatur:ar");
}

void TestAnmeldeweg::weg()
{
    QFETCH(bool, anmeldungFehlschlagen);
    QFETCH(QString, pruefung);
    const bool leckpruefung = pruefung == QLatin1String("lecks");
    // The client starts once per process, as the program does.
    if (m_gelaufen)
        QSKIP("one way per process: choose a row, e.g. weg:anmeldefehler");
    m_gelaufen = true;
    // Never the user's own key ring: only the throw-away one of mit-schluesselbund.
    if (pruefung == QLatin1String("schluesselbund") && !qEnvironmentVariableIsSet("NORVANA_SCHLUESSELBUND_ORDNER"))
        QSKIP("needs its own keyring: run under tests/e2e/mit-schluesselbund");
    if (pruefung == QLatin1String("wiederkehr")) {
        wiederkehren();
        return;
    }

    // The stand-in on a free port; it makes its authority fresh at this start.
    const QString zertOrdner = QDir(heimOrdner()).filePath(QStringLiteral("standin"));
    QStringList argumente{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--cert-dir"), zertOrdner};
    // The dashboard asks for today's check-in code at once, and the companion's scan 20 s later
    // opens its page over whatever a walk slowed down by a loaded machine is doing: no walk
    // here is about the check-in.
    argumente << QStringLiteral("--companion-delay") << QStringLiteral("3600");
    if (anmeldungFehlschlagen)
        argumente << QStringLiteral("--fail-sign-in");
    if (leckpruefung) {
        m_berichtsOrdner = QDir(heimOrdner()).filePath(QStringLiteral("berichte"));
        argumente << QStringLiteral("--upload-dir") << m_berichtsOrdner;
    }
    const bool anrufweg = pruefung == QLatin1String("videoanruf") || pruefung == QLatin1String("sprachanruf") ||
                          pruefung == QLatin1String("fernwartung");
    if (anrufweg) {
        // A relay as scripts/run starts one, and the staff console on the stand-in's input.
        QVERIFY2(m_relais.starten(), m_relais.fehler().constData());
        const QString geheimnis = QDir(heimOrdner()).filePath(QStringLiteral("relay.secret"));
        QFile datei(geheimnis);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(m_relais.geheimnis() + '\n');
        datei.close();
        argumente << QStringLiteral("--relay-port") << QString::number(m_relais.port())
                  << QStringLiteral("--relay-secret-file") << geheimnis << QStringLiteral("--console");
        // No devices here: test picture and tone stand in for camera, microphone and screen.
        gst::GstSchicht::Optionen medien;
        medien.testQuellen = true;
        medien.lokaleAdressen = {QStringLiteral("127.0.0.1")};
        Plattform::setze<RtcSchicht>(std::make_shared<gst::GstSchicht>(medien));
    }
    QVERIFY2(m_standin.starten(qEnvironmentVariable("NORVANA_STANDIN_PROGRAMM"), argumente),
             "the stand-in program did not start");
    QVERIFY2(warte([this] { return m_standin.bereit() || !m_standin.laeuft(); }) && m_standin.bereit(), lage());
    const QUrl basis = m_standin.basis();
    QVERIFY2(basis.isValid() && basis.port() > 0, lage());

    // The client trusts the stand-in's authority and talks to its address, as a development build run by scripts/run.
    const QList<QSslCertificate> wurzel = QSslCertificate::fromPath(QDir(zertOrdner).filePath(QStringLiteral("ca.pem")));
    QCOMPARE(wurzel.size(), 1);
    QVERIFY(HttpClientFactory::setzeZusatzWurzel(wurzel.first()));
    test::serverAuf(basis);
    // Secrets stay in this process instead of the user's key ring.
    if (pruefung != QLatin1String("schluesselbund"))
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
    if (leckpruefung) {
        // A discharging battery, so that the session has usage to report.
        auto strom = std::make_shared<test::FakeStromquelle>();
        strom->akkuZustand = AkkuZustand::entlaedt;
        strom->stand = 80;
        m_strom = strom.get();
        Plattform::setze<Stromquelle>(strom);
    }

    // The start-up of the program itself.
    PlatformFactory::setHersteller(&DesktopPlatformService::erstellen);
    m_start.emplace(startablauf(StartDienste::standard([this] {
        m_app = new MitgliedApp;
        QtFensterManager::hauptfensterAnmelden(m_app);
    })));
    QVERIFY2(warte([this] { return m_app && m_app->isVisible(); }), lage());
    QVERIFY(QTest::qWaitForWindowExposed(m_app));
    if (pruefung.startsWith(QLatin1String("tastatur:"))) {
        perTastatur(pruefung.mid(9));
        return;
    }

    // Language selection: German, from the list.
    QVERIFY2(warte([this] { return oben() && oben()->objectName() == QLatin1String("sprachwahl"); }), lage());
    // The languages are painted rows of one list: the row is brought into view and clicked where it is.
    auto* sprachen = qobject_cast<ZeilenListe*>(sichtbar(QStringLiteral("sprache-zeilen")));
    QVERIFY2(sprachen, lage());
    const QModelIndex deutsch = sprachen->zeileMit(QStringLiteral("sprache-de"));
    QVERIFY2(deutsch.isValid(), lage());
    if (auto* rollen = qobject_cast<QScrollArea*>(sichtbar(QStringLiteral("sprache-scroll")))) {
        const QPoint mitte = sprachen->viewport()->mapTo(rollen->widget(), sprachen->visualRect(deutsch).center());
        rollen->ensureVisible(mitte.x(), mitte.y());
    }
    // Clickable as a member would click it: the row's middle shows the list, and the row is at rest.
    QRect ruheRechteck;
    QElapsedTimer ruheSeit;
    QVERIFY2(warte([&] {
                 QWidget* fenster = sprachen->window();
                 const QRect zeile = sprachen->visualRect(deutsch);
                 if (fenster->childAt(sprachen->viewport()->mapTo(fenster, zeile.center())) != sprachen->viewport())
                     return false;
                 const QRect global(sprachen->viewport()->mapToGlobal(zeile.topLeft()), zeile.size());
                 if (global != ruheRechteck) {
                     ruheRechteck = global;
                     ruheSeit.start();
                     return false;
                 }
                 return ruheSeit.elapsed() >= ruheMs;
             }),
             lage());
    klicken(sprachen->viewport(), sprachen->visualRect(deutsch).center());
    // The welcome screen becomes the first route; a sheet may open on it at once.
    QVERIFY2(warte([this] { return unten() && unten()->objectName() == QLatin1String("welcome"); }), lage());
    QCOMPARE(Dienste::hole<LanguageService>().currentCode(), QStringLiteral("de"));

    // Welcome: a fresh profile is asked about diagnostics first; the member declines.
    QVERIFY2(warte([this] {
                 return klickbar(QStringLiteral("diagnose-nein")) || klickbar(QStringLiteral("willkommen-anmelden"));
             }),
             lage());
    if (leckpruefung) {
        QVERIFY2(klickbar(QStringLiteral("diagnose-nein")), lage());
        QVERIFY2(warteKlickbar(QStringLiteral("diagnose-ja")), lage());
        klicken(klickbar(QStringLiteral("diagnose-ja")));
        QVERIFY2(warte([this] { return !sichtbar(QStringLiteral("diagnose-zustimmung")); }), lage());
    } else if (klickbar(QStringLiteral("diagnose-nein"))) {
        klicken(klickbar(QStringLiteral("diagnose-nein")));
        QVERIFY2(warte([this] { return !sichtbar(QStringLiteral("diagnose-zustimmung")); }), lage());
    }
    QVERIFY2(warteKlickbar(QStringLiteral("willkommen-anmelden")), lage());
    klicken(klickbar(QStringLiteral("willkommen-anmelden")));

    // Sign-in: the letter stands ready, the member types the digits and signs in.
    QVERIFY2(warte([this] { return qobject_cast<LoginPage*>(oben()); }), lage());
    auto* seite = qobject_cast<LoginPage*>(oben());
    auto* prefix = qobject_cast<QLineEdit*>(sichtbar(QStringLiteral("login-prefix")));
    QVERIFY2(prefix, lage());
    QCOMPARE(prefix->text(), QStringLiteral("M"));
    QVERIFY2(warteKlickbar(QStringLiteral("login-ziffern")), lage());
    auto* ziffern = qobject_cast<QLineEdit*>(klickbar(QStringLiteral("login-ziffern")));
    QVERIFY(ziffern);
    klicken(ziffern);
    QVERIFY2(warte([ziffern] { return ziffern->hasFocus(); }), lage());
    QTest::keyClicks(ziffern, QStringLiteral("10001"));
    QCOMPARE(ziffern->text(), QStringLiteral("10001"));
    QCOMPARE(seite->digitCount(), 5);
    QVERIFY(m_standin.antworten(QStringLiteral("POST"), anfragePfad).isEmpty());
    QVERIFY2(warteKlickbar(QStringLiteral("login-submit")), lage());
    klicken(klickbar(QStringLiteral("login-submit")));
    QCOMPARE(seite->controllerText(), QStringLiteral("M10001"));

    if (!anmeldungFehlschlagen) {
        // The screen after sign-in replaces every other one (the dashboard's questions may open over it).
        QVERIFY2(warte([this] { return ersteSeite<MitgliedDashboard>() && m_app->findChildren<LoginPage*>().isEmpty(); }),
                 lage());
        auto* uebersicht = ersteSeite<MitgliedDashboard>();
        QCOMPARE(uebersicht->mitgliedernummer(), QStringLiteral("M10001"));
        QVERIFY(!uebersicht->name().isEmpty());
        // The dashboard opens on its start page.
        QCOMPARE(uebersicht->sitzung().selectedPage(), 0);
        QVERIFY2(m_standin.protokoll().contains(QStringLiteral("M10001  ") + uebersicht->name()), lage());
        QCOMPARE(m_standin.antworten(QStringLiteral("POST"), anfragePfad), QList<int>{200});
        // First the attendance question about today's appointment without a companion: the member went.
        const QString ja = QStringLiteral("allein-ja-%1-null").arg(standin::TerminDemo::heuteAllein);
        QVERIFY2(warte([this] { return oben() && oben()->objectName() == QLatin1String("allein-fenster"); }), lage());
        QVERIFY2(warteKlickbar(ja), lage());
        klicken(klickbar(ja));
        QVERIFY2(warte([this] { return !oben() || oben()->objectName() != QLatin1String("allein-fenster"); }), lage());
        QVERIFY2(
            warte([this] { return m_standin.protokoll().contains(QStringLiteral("Termin allein: wahrgenommen")); }),
            lage());
        // Then staff's travel question about tomorrow's appointment: where to meet, then how to travel;
        // after the thanks the prepared route, which the member closes.
        QVERIFY2(warte([this] { return oben() && oben()->objectName() == QLatin1String("anreise-frage-fenster"); }),
                 lage());
        QVERIFY2(warteKlickbar(QStringLiteral("anreise-tp-bahnhof")), lage());
        klicken(klickbar(QStringLiteral("anreise-tp-bahnhof")));
        QVERIFY2(warteKlickbar(QStringLiteral("anreise-wie-oepnv")), lage());
        klicken(klickbar(QStringLiteral("anreise-wie-oepnv")));
        QVERIFY2(warte([this] { return oben() && oben()->objectName() == QLatin1String("anreise-weg-fenster"); }),
                 lage());
        QVERIFY2(m_standin.protokoll().contains(QStringLiteral("Anreise-Frage beantwortet: oepnv")), lage());
        QVERIFY2(warteKlickbar(QStringLiteral("anreise-schliessen")), lage());
        klicken(klickbar(QStringLiteral("anreise-schliessen")));
        // The stand-in has not yet heard which weather warnings the member wants: the member decides later.
        QVERIFY2(warte([this] { return oben() && oben()->objectName() == QLatin1String("wetter-dialog"); }), lage());
        // The dialog scrolls; its last buttons sit below the fold of a small window.
        if (auto* rolle = oben()->findChild<QScrollArea*>())
            rolle->ensureWidgetVisible(oben()->findChild<QWidget*>(QStringLiteral("wetter-spaeter")));
        QVERIFY2(warteKlickbar(QStringLiteral("wetter-spaeter")), lage());
        klicken(klickbar(QStringLiteral("wetter-spaeter")));
        QVERIFY2(warte([this] { return !oben() || oben()->objectName() != QLatin1String("wetter-dialog"); }), lage());
        // Then the power-of-attorney question; the chain waits for its answer.
        vollmachtSpaeter();
        // On a weekday the daily start question opens the stand-in's sick-note task over the start page.
        if (Uhr::jetzt().toLocalTime().date().dayOfWeek() <= Qt::Friday) {
            QVERIFY2(warte([this] { return oben() && oben()->objectName() == QLatin1String("aufgabe-au"); }), lage());
            Navigator::schliessen(oben());
        }
        // Shown and settled, not half faded in.
        QVERIFY2(warteKlickbar(QStringLiteral("start-ziel-tickets")), lage());
        auto* gruss = qobject_cast<QLabel*>(sichtbar(QStringLiteral("start-gruss")));
        QVERIFY(gruss && uebersicht->isAncestorOf(gruss));
        QVERIFY2(gruss->text().contains(StartSeite::vornameAus(uebersicht->name())), qPrintable(gruss->text()));
        // The start page's own cards, from the stand-in's data.
        QVERIFY2(warte([this] { return sichtbar(QStringLiteral("wetter-jetzt-temp")) != nullptr; }), lage());
        QVERIFY2(warteKlickbar(QStringLiteral("start-aktion-info")), lage());
        QVERIFY(test::bildSpeichern(m_app, QStringLiteral("e2e_anmeldeweg_uebersicht.png")));
        // The tickets page with the stand-in's concerns and their steps.
        QVERIFY2(warteKlickbar(QStringLiteral("start-ziel-tickets")), lage());
        klicken(klickbar(QStringLiteral("start-ziel-tickets")));
        QVERIFY2(warte([this] { return sichtbar(QStringLiteral("tickets-seite")) &&
                                       !sichtbar(QStringLiteral("tickets-laden")); }),
                 lage());
        // Cards in view with their step circles, each laid out with the circles' room.
        QVERIFY2(warte([this] {
                     bool kreise = false;
                     for (auto* liste : m_app->findChildren<ZeilenListe*>(QStringLiteral("tickets-liste"))) {
                         auto* maler = qobject_cast<TicketZeilenDelegate*>(liste->itemDelegate());
                         if (!liste->isVisible() || !maler)
                             continue;
                         for (int i = 0; i < liste->model()->rowCount(); ++i) {
                             const QRect ort = liste->visualRect(liste->model()->index(i, 0));
                             if (!ort.intersects(liste->viewport()->rect()))
                                 continue;
                             const TicketZeilenDelegate::Lage l = maler->lage(i, liste->viewport()->width());
                             const QRect danach = liste->visualRect(liste->model()->index(i + 1, 0));
                             if (ort.height() != l.hoehe || (danach.isValid() && danach.top() != ort.bottom() + 1))
                                 return false;
                             kreise = kreise || !l.punkte.isEmpty();
                         }
                     }
                     return kreise;
                 }),
                 lage());
        QVERIFY(test::bildSpeichern(m_app, QStringLiteral("e2e_anmeldeweg_anliegen.png")));
        if (pruefung.isEmpty()) {
            // The chat window over the dashboard, and back.
            QVERIFY2(warteKlickbar(QStringLiteral("start-ziel-chat")), lage());
            klicken(klickbar(QStringLiteral("start-ziel-chat")));
            QVERIFY2(warte([this] { return oben() && oben()->objectName() == QLatin1String("chat-fenster"); }), lage());
            QVERIFY(uebersicht->sitzung().chatFensterOffen());
            QCOMPARE(uebersicht->sitzung().unreadChatCount(), 0);
            // The window's conversation from the chat start is kept by the session.
            QVERIFY2(warte([uebersicht] { return uebersicht->sitzung().chatGespraech().has_value(); }), lage());
            Navigator::schliessen(oben());
            QVERIFY2(warte([this] { return qobject_cast<MitgliedDashboard*>(oben()) != nullptr; }), lage());
            QVERIFY2(warte([uebersicht] { return !uebersicht->sitzung().chatFensterOffen(); }), lage());
            QVERIFY2(warte([uebersicht] { return !uebersicht->sitzung().chatGespraech(); }), lage());
            unterschriftMitDatumPruefen();
        }
        if (leckpruefung)
            berichtePruefen();
        if (pruefung == QLatin1String("schluesselbund"))
            schluesselbundPruefen(basis, QDir(zertOrdner).filePath(QStringLiteral("ca.pem")));
        if (pruefung == QLatin1String("videoanruf"))
            videoanrufPruefen();
        if (pruefung == QLatin1String("sprachanruf"))
            sprachanrufPruefen();
        if (pruefung == QLatin1String("fernwartung"))
            fernwartungPruefen();
        return;
    }

    // The server's error reaches the member on the sign-in page; nothing is signed in.
    const QString fehlerText = QString::fromUtf8(standin::AnmeldeEndpunkte::FehlerText);
    QVERIFY2(warte([this, seite] {
                 return !m_standin.antworten(QStringLiteral("POST"), anfragePfad).isEmpty() && seite &&
                        !seite->isLoading() && seite->errorMessage();
             }),
             lage());
    QCOMPARE(m_standin.antworten(QStringLiteral("POST"), anfragePfad), QList<int>{500});
    QCOMPARE(seite->errorMessage().value_or(QString()), fehlerText);
    auto* meldung = qobject_cast<QLabel*>(sichtbar(QStringLiteral("login-fehler-text")));
    QVERIFY2(meldung, lage());
    QCOMPARE(meldung->text(), fehlerText);
    QCOMPARE(oben(), seite);
    QVERIFY(!seite->foundFirstName());
    QVERIFY(m_app->findChildren<MitgliedDashboard*>().isEmpty());
    // The member can try again.
    QVERIFY2(warteKlickbar(QStringLiteral("login-submit")), lage());
    QVERIFY(test::bildSpeichern(m_app, QStringLiteral("e2e_anmeldeweg_anmeldefehler.png")));
}

void TestAnmeldeweg::unterschriftMitDatumPruefen()
{
    const QString pfad = QDir(heimOrdner()).filePath(QStringLiteral("eigenes.pdf"));
    {
        QPdfWriter schreiber(pfad);
        schreiber.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&schreiber);
        p.drawText(QPointF(200, 400), QStringLiteral("Eigenes Schreiben"));
    }
    const QString svg = QStringLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 40\"><path d=\"M5 30 L40 8 L90 32\" "
        "stroke=\"black\" fill=\"none\"/></svg>");
    ApiWerkzeuge& werkzeuge = Dienste::hole<ApiService>().werkzeuge();
    for (const bool mitDatum : {false, true}) {
        const QDate heute = QDate::currentDate();
        const ApiWerkzeuge::PdfWerkzeugErgebnis ergebnis =
            test::abwarten(werkzeuge.pdfWerkzeugUnterschreiben(mitDatum, pfad, 1, svg, 0.3, 0.08, 0.1, 0.7));
        QVERIFY2(m_standin.laeuft(), lage());
        QVERIFY2(ergebnis.pdf.has_value(), qPrintable(ergebnis.fehler.value_or(QStringLiteral("no reply"))));
        QCOMPARE(m_standin.antworten(QStringLiteral("POST"), QStringLiteral("/api/member/pdf_werkzeug.php")).last(),
                 200);
        QTemporaryDir ordner;
        QFile datei(ordner.filePath(QStringLiteral("signiert.pdf")));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(*ergebnis.pdf);
        datei.close();
        QPdfDocument gelesen;
        QCOMPARE(gelesen.load(datei.fileName()), QPdfDocument::Error::None);
        QCOMPARE(gelesen.pageCount(), 1);
        // Qt Pdf separates the glyphs it reads: letters, digits and dots only.
        QString text;
        for (const QChar z : gelesen.getAllText(0).text())
            if (z.isLetterOrNumber() || z == u'.')
                text += z;
        QVERIFY2(text.contains(QStringLiteral("EigenesSchreiben")), qPrintable(text));
        const bool datumDa = text.contains(heute.toString(QStringLiteral("dd.MM.yyyy")))
                             || text.contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        QVERIFY2(datumDa == mitDatum, qPrintable(text));
    }
}

void TestAnmeldeweg::videoanrufPruefen()
{
    // The ring screen comes to a window in front.
    m_app->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_app));
    m_standin.schreiben(QStringLiteral("call video"));
    QVERIFY2(warte([this] { return sichtbar(QStringLiteral("klingelschirm")) != nullptr; }), lage());
    QVERIFY2(sichtbar(QStringLiteral("anruf-video-symbol")), lage());
    QVERIFY2(warteKlickbar(QStringLiteral("anruf-annehmen")), lage());
    QVERIFY(test::bildSpeichern(m_app, QStringLiteral("e2e_anruf_klingeln.png")));
    klicken(klickbar(QStringLiteral("anruf-annehmen")));

    // The call screen shows the staff's test picture in the size it is sent.
    QVERIFY2(warte([this] { return qobject_cast<VideoCallScreen*>(oben()) != nullptr; }), lage());
    VoiceCallService& anruf = Dienste::hole<VoiceCallService>();
    QVERIFY(anruf.isVideoCall());
    QPointer<VideoFlaeche> fern = oben()->findChild<VideoFlaeche*>(QStringLiteral("video-fern"));
    QVERIFY2(fern, lage());
    // Shown once the first staff picture is there.
    QVERIFY2(warte([fern] { return fern && fern->isVisible() && fern->darsteller() && !fern->darsteller()->bild().isNull(); }),
             lage());
    QCOMPARE(fern->darsteller()->bild().size(), QSize(640, 360));
    QVERIFY2(warte([&anruf] { return anruf.callState() == CallState::inCall; }), lage());
    // And the member's picture reaches the staff.
    QVERIFY2(warte([this] { return !m_standin.zeilenMit(QStringLiteral("video in: ")).isEmpty(); }), lage());
    QTest::qWait(0);
    QVERIFY(test::bildSpeichern(m_app, QStringLiteral("e2e_anruf_video.png")));

    QVERIFY2(warteKlickbar(QStringLiteral("video-auflegen")), lage());
    klicken(klickbar(QStringLiteral("video-auflegen")));
    QVERIFY2(warte([this] { return !m_standin.zeilenMit(QStringLiteral("ended (the member hung up)")).isEmpty(); }),
             lage());
    QVERIFY2(warte([this] { return qobject_cast<MitgliedDashboard*>(oben()) != nullptr; }), lage());
    QCOMPARE(anruf.callState(), CallState::idle);
}

void TestAnmeldeweg::sprachanrufPruefen()
{
    // The member opens the chat and calls from its header; the staff peer answers after its ring.
    QVERIFY2(warteKlickbar(QStringLiteral("start-ziel-chat")), lage());
    klicken(klickbar(QStringLiteral("start-ziel-chat")));
    QVERIFY2(warteKlickbar(QStringLiteral("chat-kopf-anruf")), lage());
    klicken(klickbar(QStringLiteral("chat-kopf-anruf")));
    VoiceCallService& anruf = Dienste::hole<VoiceCallService>();
    QVERIFY2(warte([this] { return !m_standin.zeilenMit(QStringLiteral("Staff: answered with a test tone")).isEmpty(); }),
             lage());
    QVERIFY2(warte([&anruf] { return anruf.callState() == CallState::inCall; }), lage());
    QVERIFY(!anruf.isVideoCall());
    // Sound both ways: the staff console counts the member's packets, the member's quality needs the staff's.
    const auto tonBeimMitarbeiter = [this] {
        static const QRegularExpression muster(QStringLiteral("audio in: ([1-9]\\d*) packets"));
        for (const QString& z : m_standin.zeilenMit(QStringLiteral("audio in: ")))
            if (muster.match(z).hasMatch())
                return true;
        return false;
    };
    QVERIFY2(warte(tonBeimMitarbeiter), lage());
    QVERIFY2(warte([&anruf] { return anruf.anrufGuete() > 0; }), lage());
    QVERIFY(test::bildSpeichern(m_app, QStringLiteral("e2e_anruf_sprache.png")));
    QVERIFY2(warteKlickbar(QStringLiteral("in-call-auflegen")), lage());
    klicken(klickbar(QStringLiteral("in-call-auflegen")));
    QVERIFY2(warte([this] { return !m_standin.zeilenMit(QStringLiteral("ended (the member hung up)")).isEmpty(); }),
             lage());
    QCOMPARE(anruf.callState(), CallState::idle);
}

void TestAnmeldeweg::fernwartungPruefen()
{
    // The agent as the program builds it, with an injector that remembers what is held down.
    auto injektor = std::make_shared<MerkenderInjektor>();
    auto relais = std::make_shared<Fernrelais>(&Dienste::hole<ApiService>());
    Dienste::setze<RemoteAgentService>(std::make_shared<RemoteAgentService>(
        &Dienste::hole<ChatService>(), &Plattform::hole<RtcSchicht>(),
        [relais]() -> QCoro::Task<QVariantMap> {
            auto t = relais->_getIceServers();
            QVariantMap k = co_await t;
            co_return k;
        },
        [injektor] { return injektor; }));
    Fernsitzung::ansagen();
    m_app->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_app));

    m_standin.schreiben(QStringLiteral("support"));
    QVERIFY2(warte([this] { return sichtbar(QStringLiteral("fernwartung-einwilligung")) != nullptr; }), lage());
    QVERIFY2(warteKlickbar(QStringLiteral("fernwartung-erlauben")), lage());
    QVERIFY(test::bildSpeichern(m_app, QStringLiteral("e2e_fernwartung_einwilligung.png")));
    klicken(klickbar(QStringLiteral("fernwartung-erlauben")));

    QVERIFY2(warteKlickbar(QStringLiteral("fernwartung-stopp")), lage());
    QVERIFY2(warte([this] { return !m_standin.zeilenMit(QStringLiteral("Staff: input channel open")).isEmpty(); }),
             lage());
    // The shared screen reaches the staff.
    QVERIFY2(warte([this] { return !m_standin.zeilenMit(QStringLiteral("video in: ")).isEmpty(); }), lage());
    QVERIFY(test::bildSpeichern(m_app, QStringLiteral("e2e_fernwartung_banner.png")));

    m_standin.schreiben(QStringLiteral("input"));
    m_standin.schreiben(QStringLiteral("hold"));
    QVERIFY2(warte([&injektor] { return injektor->tasten.contains(225) && injektor->knoepfe.contains(2); }), lage());
    QVERIFY(injektor->eingaben >= 6);

    klicken(klickbar(QStringLiteral("fernwartung-stopp")));
    QVERIFY2(warte([this] { return !m_standin.zeilenMit(QStringLiteral("ended (the member hung up)")).isEmpty(); }),
             lage());
    QVERIFY2(warte([this] { return !sichtbar(QStringLiteral("fernwartung-banner")); }), lage());
    // Nothing stays pressed.
    QVERIFY(injektor->losgelassen >= 1);
    QVERIFY(injektor->tasten.isEmpty());
    QVERIFY(injektor->knoepfe.isEmpty());
}

void TestAnmeldeweg::berichtePruefen()
{
    SichererSpeicher& speicher = Plattform::hole<SichererSpeicher>();
    QStringList geheim;
    for (const char* schluessel : {"access_token", "refresh_token", "device_key"}) {
        auto lesen = speicher.lesen(QString::fromLatin1(schluessel));
        const std::optional<QString> wert = QCoro::waitFor(lesen);
        QVERIFY2(wert && wert->size() >= 16, schluessel);
        geheim << *wert;
    }
    const standin::StandinDaten daten;
    const standin::StandinDaten::Mitglied* anna = daten.mitglied(QStringLiteral("M10001"));
    QVERIFY(anna);
    geheim << anna->email;
    for (const char* feld : {"telefon_mobil", "telefon_fix"})
        if (const auto nummer = json::text(anna->anschrift, feld); nummer && !nummer->isEmpty())
            geheim << *nummer;
    QVERIFY2(geheim.size() >= 5, "the demo member has no telephone number");

    // Battery: the level drops while the member has the window minimised, then the charger goes in;
    // that closes the stretch, and the client reports it.
    QVERIFY(m_strom);
    QVERIFY(Dienste::hole<BatteryUsageService>().imVordergrund());
    const int gelesen = m_strom->standGelesen;
    m_strom->stand = 79;
    m_app->showMinimized();
    QVERIFY2(warte([this, gelesen] {
                 return !Dienste::hole<BatteryUsageService>().imVordergrund() && m_strom->standGelesen > gelesen;
             }),
             lage());
    m_strom->akkuZustand = AkkuZustand::laedt;
    m_strom->ereignis(AkkuZustand::laedt);
    // The periods of the log upload (5 min) and of the diagnostics (15 min) pass: their timers fire as the
    // clock fires them, with everything logged since the sign-in.
    const int diagnoseVorher = m_standin.antworten(QStringLiteral("POST"), QStringLiteral("/api/diagnostic/log.php")).size();
    QVERIFY(diagnoseVorher >= 1);
    for (QObject* dienst : {static_cast<QObject*>(&Dienste::hole<LoggerService>()),
                            static_cast<QObject*>(&Dienste::hole<DiagnosticService>())}) {
        int laufend = 0;
        for (Zeitgeber* periode : dienst->findChildren<Zeitgeber*>(Qt::FindDirectChildrenOnly))
            if (periode->isActive() && !periode->einmalig()) {
                ++laufend;
                periode->ausloesen();
            }
        QVERIFY2(laufend == 1, dienst->metaObject()->className());
    }
    // The member sends the log view.
    auto senden = Dienste::hole<LoggerService>().pushToServer(QStringLiteral("M10001"));
    QVERIFY(QCoro::waitFor(senden));

    // The start-up log goes up by itself three seconds after the start.
    struct Bericht
    {
        QString datei;
        QByteArray inhalt;
    };
    QMap<QString, QList<Bericht>> arten;
    const QStringList erwartet{QStringLiteral("Protokoll"), QStringLiteral("Start-Protokoll"),
                               QStringLiteral("Protokoll-Fenster"), QStringLiteral("Diagnose"),
                               QStringLiteral("Akku-Telemetrie")};
    auto einsammeln = [this, &arten] {
        arten.clear();
        QDirIterator it(m_berichtsOrdner, {QStringLiteral("*.body")}, QDir::Files);
        while (it.hasNext()) {
            const QString pfad = it.next();
            QFile datei(pfad);
            if (!datei.open(QIODevice::ReadOnly))
                continue;
            const QByteArray body = datei.readAll();
            const QString name = QFileInfo(pfad).fileName();
            if (name.endsWith(QLatin1String("api_logs_store.php.body")))
                arten[QStringLiteral("Protokoll")] << Bericht{name, body};
            else if (name.endsWith(QLatin1String("api_logs_mitglieder_windows.php.body"))) {
                if (const auto klar = startProtokollOeffnen(body))
                    arten[QStringLiteral("Start-Protokoll")] << Bericht{name, *klar};
                else
                    arten[QStringLiteral("Protokoll-Fenster")] << Bericht{name, body};
            } else if (name.endsWith(QLatin1String("api_diagnostic_log.php.body")))
                arten[QStringLiteral("Diagnose")] << Bericht{name, body};
            else if (name.endsWith(QLatin1String("api_telemetry_battery_usage_test.php.body")))
                arten[QStringLiteral("Akku-Telemetrie")] << Bericht{name, body};
            else
                arten[QStringLiteral("andere")] << Bericht{name, body};
        }
    };
    const bool alle = warte([&] {
        einsammeln();
        if (arten.value(QStringLiteral("Diagnose")).size() <= diagnoseVorher)
            return false;
        for (const QString& art : erwartet)
            if (arten.value(art).isEmpty())
                return false;
        return true;
    });
    QStringList gesehen;
    for (auto it = arten.cbegin(); it != arten.cend(); ++it)
        gesehen << QStringLiteral("%1: %2").arg(it.key()).arg(it.value().size());
    qInfo().noquote() << "reports received:" << gesehen.join(QStringLiteral(", "));
    QVERIFY2(alle, qPrintable(gesehen.join(QStringLiteral(", ")) + QLatin1Char('\n') + QString::fromUtf8(lage())));
    // The sealed start-up log opened with the build's key: its text is the client's own.
    QVERIFY(arten.value(QStringLiteral("Start-Protokoll")).first().inhalt.contains("\"tag\":\"STARTUP\""));

    QStringList lecks;
    for (auto it = arten.cbegin(); it != arten.cend(); ++it)
        for (const Bericht& b : it.value())
            for (const QString& wert : geheim)
                for (const QByteArray& form : schreibweisen(wert))
                    if (b.inhalt.contains(form))
                        lecks << QStringLiteral("%1 (%2) contains %3").arg(b.datei, it.key(), QString::fromUtf8(form));
    QVERIFY2(lecks.isEmpty(), qPrintable(lecks.join(QLatin1Char('\n'))));
}

void TestAnmeldeweg::schluesselbundPruefen(const QUrl& basis, const QString& wurzelDatei)
{
    // What the program reads back through its own storage is what the secret service holds.
    SichererSpeicher& speicher = Plattform::hole<SichererSpeicher>();
    QVERIFY2(!dynamic_cast<FluechtigerSpeicher*>(&speicher), "the walk must use the system's secret service");
    QList<QByteArray> tokens;
    for (const char* schluessel : {"access_token", "refresh_token"}) {
        auto lesen = speicher.lesen(QString::fromLatin1(schluessel));
        const std::optional<QString> wert = QCoro::waitFor(lesen);
        QVERIFY2(wert && wert->size() >= 16, schluessel);
        QProcess nachsehen;
        nachsehen.start(QStringLiteral("secret-tool"),
                        {QStringLiteral("lookup"), QStringLiteral("key"), QString::fromLatin1(schluessel)});
        QVERIFY2(nachsehen.waitForFinished(schrittGrenzeMs), "secret-tool did not answer");
        QCOMPARE(nachsehen.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(nachsehen.readAllStandardOutput()).trimmed(), *wert);
        tokens << wert->toUtf8();
    }

    // No token in any file the client may write.
    QStringList funde;
    QDirIterator it(heimOrdner(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    int dateien = 0;
    while (it.hasNext()) {
        QFile datei(it.next());
        if (!datei.open(QIODevice::ReadOnly))
            continue;
        ++dateien;
        const QByteArray inhalt = datei.readAll();
        for (const QByteArray& token : tokens)
            if (inhalt.contains(token))
                funde << datei.fileName();
    }
    QVERIFY(dateien > 0);
    QVERIFY2(funde.isEmpty(), qPrintable(funde.join(QLatin1Char('\n'))));

    // The second start: its own process in this home folder, while this stand-in keeps the session.
    QProcess zweiter;
    zweiter.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("NORVANA_TEST_HEIM"), heimOrdner());
    umgebung.insert(QStringLiteral("NORVANA_STANDIN_BASIS"), basis.toString());
    umgebung.insert(QStringLiteral("NORVANA_STANDIN_WURZEL"), wurzelDatei);
    zweiter.setProcessEnvironment(umgebung);
    zweiter.start(QCoreApplication::applicationFilePath(), {QStringLiteral("weg:wiederkehr")});
    QVERIFY2(zweiter.waitForStarted(schrittGrenzeMs), "the second start did not begin");
    const bool fertig = QTest::qWaitFor([&zweiter] { return zweiter.state() == QProcess::NotRunning; },
                                        3 * schrittGrenzeMs);
    if (!fertig)
        zweiter.kill();
    const QByteArray ausgabe = zweiter.readAll();
    QVERIFY2(fertig && zweiter.exitStatus() == QProcess::NormalExit && zweiter.exitCode() == 0,
             ausgabe.constData());
    QVERIFY2(ausgabe.contains("PASS   : TestAnmeldeweg::weg(wiederkehr)"), ausgabe.constData());
    // It read the stored refresh token from the secret service and the stand-in took it; the
    // member number stored there signed in again without a page (the device is trusted).
    // The first process keeps polling meanwhile; once the second start has rotated the
    // tokens, its own refresh is refused (401), which is right: count the accepted one.
    const QList<int> erneuert = m_standin.antworten(QStringLiteral("POST"), QStringLiteral("/api/auth/refresh.php"));
    QVERIFY2(erneuert.count(200) == 1, lage());
    const QList<int> anfragen = m_standin.antworten(QStringLiteral("POST"), anfragePfad);
    QVERIFY2(anfragen == (QList<int>{200, 200}),
             qPrintable(QStringLiteral("sign-in requests %1; ").arg(QDebug::toString(anfragen)) + lage()));
}

void TestAnmeldeweg::wiederkehren()
{
    const QUrl basis(qEnvironmentVariable("NORVANA_STANDIN_BASIS"));
    const QString wurzelDatei = qEnvironmentVariable("NORVANA_STANDIN_WURZEL");
    if (!basis.isValid() || wurzelDatei.isEmpty())
        QSKIP("the second start of weg:schluesselbund; it runs there");
    const QList<QSslCertificate> wurzel = QSslCertificate::fromPath(wurzelDatei);
    QCOMPARE(wurzel.size(), 1);
    QVERIFY(HttpClientFactory::setzeZusatzWurzel(wurzel.first()));
    test::serverAuf(basis);

    PlatformFactory::setHersteller(&DesktopPlatformService::erstellen);
    m_start.emplace(startablauf(StartDienste::standard([this] {
        m_app = new MitgliedApp;
        QtFensterManager::hauptfensterAnmelden(m_app);
    })));
    QVERIFY2(warte([this] { return m_app && m_app->isVisible(); }), lage());
    // Language and sign-in are known from the first start: the dashboard comes without a click.
    QVERIFY2(warte([this] { return ersteSeite<MitgliedDashboard>() != nullptr; }), lage());
    auto* uebersicht = ersteSeite<MitgliedDashboard>();
    QCOMPARE(uebersicht->mitgliedernummer(), QStringLiteral("M10001"));
    QVERIFY(m_app->findChildren<LoginPage*>().isEmpty());
    // The request left for later in the first start opens again.
    vollmachtSpaeter();
    QVERIFY2(warteKlickbar(QStringLiteral("start-ziel-tickets")), lage());
    QVERIFY2(sichtbar(QStringLiteral("start-gruss")), lage());
}

void TestAnmeldeweg::taste(Qt::Key k, Qt::KeyboardModifiers m)
{
    QWidget* w = QApplication::focusWidget();
    QVERIFY2(w, "nothing has the focus");
    QTest::keyClick(w, k, m);
}

bool TestAnmeldeweg::tabZu(const QString& name, int hoechstens)
{
    // The control is shown first, as a member waits for a screen to settle.
    if (!warte([this, name] { return sichtbar(name) != nullptr; }))
        return false;
    for (int i = 0; i <= hoechstens; ++i) {
        QWidget* w = QApplication::focusWidget();
        if (w && w->objectName() == name)
            return true;
        if (!w)
            return false;
        QTest::keyClick(w, Qt::Key_Tab);
        for (const QString& f : test::fokusFehler(m_app))
            if (!m_fokusFehler.contains(f))
                m_fokusFehler << f;
    }
    return false;
}

void TestAnmeldeweg::perTastatur(const QString& sprache)
{
    // Screens in place at once: each stop's picture is the screen as the member sees it at rest.
    Animation::setAktiv(false);
    m_app->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_app));
    auto fehlerDazu = [this] {
        return lage() + "\nfocus faults:\n" + m_fokusFehler.join(u'\n').toUtf8() + "\nfocus on: "
               + (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toUtf8() : "none");
    };

    // The language from the list: Tab to it, the arrows to the row, Enter.
    QVERIFY2(warte([this] { return oben() && oben()->objectName() == QLatin1String("sprachwahl"); }), lage());
    auto* sprachen = qobject_cast<ZeilenListe*>(sichtbar(QStringLiteral("sprache-zeilen")));
    QVERIFY2(sprachen, lage());
    const QModelIndex zeile = sprachen->zeileMit(QStringLiteral("sprache-") + sprache);
    QVERIFY2(zeile.isValid(), lage());
    QVERIFY2(tabZu(QStringLiteral("sprache-zeilen")), fehlerDazu());
    for (int i = 0; i < 40 && sprachen->currentIndex() != zeile; ++i)
        taste(sprachen->currentIndex().row() < zeile.row() ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(sprachen->currentIndex(), zeile);
    taste(Qt::Key_Return);
    QVERIFY2(warte([this] { return unten() && unten()->objectName() == QLatin1String("welcome"); }), lage());
    QCOMPARE(Dienste::hole<LanguageService>().currentCode(), sprache);
    QCOMPARE(m_app->layoutDirection(), sprache == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);

    // Welcome: diagnostics declined, then the sign-in card.
    QVERIFY2(warte([this] {
                 return klickbar(QStringLiteral("diagnose-nein")) || klickbar(QStringLiteral("willkommen-anmelden"));
             }),
             lage());
    if (sichtbar(QStringLiteral("diagnose-nein"))) {
        QVERIFY2(tabZu(QStringLiteral("diagnose-nein")), fehlerDazu());
        taste(Qt::Key_Return);
        QVERIFY2(warte([this] { return !sichtbar(QStringLiteral("diagnose-zustimmung")); }), lage());
    }
    QVERIFY2(tabZu(QStringLiteral("willkommen-anmelden")), fehlerDazu());
    taste(Qt::Key_Return);

    // Sign-in: the number field has the focus at once; five digits move it to the button.
    QVERIFY2(warte([this] { return qobject_cast<LoginPage*>(oben()); }), lage());
    auto* seite = qobject_cast<LoginPage*>(oben());
    QVERIFY2(warte([] {
                 return QApplication::focusWidget()
                        && QApplication::focusWidget()->objectName() == QLatin1String("login-ziffern");
             }),
             fehlerDazu());
    QVERIFY(test::bildSpeichern(m_app, QStringLiteral("e2e_tastatur_%1_anmeldung.png").arg(sprache)));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10001"));
    QCOMPARE(seite->digitCount(), 5);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("login-submit"));
    taste(Qt::Key_Return);

    // The dashboard's questions, each answered by keys.
    QVERIFY2(warte([this] { return ersteSeite<MitgliedDashboard>() && m_app->findChildren<LoginPage*>().isEmpty(); }),
             lage());
    auto* uebersicht = ersteSeite<MitgliedDashboard>();
    QVERIFY2(warte([this] { return oben() && oben()->objectName() == QLatin1String("allein-fenster"); }), lage());
    QVERIFY2(tabZu(QStringLiteral("allein-ja-%1-null").arg(standin::TerminDemo::heuteAllein)), fehlerDazu());
    taste(Qt::Key_Return);
    QVERIFY2(warte([this] { return oben() && oben()->objectName() == QLatin1String("anreise-frage-fenster"); }),
             lage());
    QVERIFY2(tabZu(QStringLiteral("anreise-tp-bahnhof")), fehlerDazu());
    taste(Qt::Key_Space);
    QVERIFY2(tabZu(QStringLiteral("anreise-wie-oepnv")), fehlerDazu());
    taste(Qt::Key_Return);
    QVERIFY2(warte([this] { return oben() && oben()->objectName() == QLatin1String("anreise-weg-fenster"); }), lage());
    // The prepared route closes with Escape, as its close button does.
    QVERIFY2(warteKlickbar(QStringLiteral("anreise-schliessen")), lage());
    taste(Qt::Key_Escape);
    QVERIFY2(warte([this] { return oben() && oben()->objectName() == QLatin1String("wetter-dialog"); }), lage());
    QVERIFY2(tabZu(QStringLiteral("wetter-spaeter")), fehlerDazu());
    taste(Qt::Key_Return);
    QVERIFY2(warte([this] { return oben() && oben()->objectName() == QLatin1String("kkva-start-dialog"); }), lage());
    QVERIFY2(tabZu(QStringLiteral("kkva-spaeter")), fehlerDazu());
    taste(Qt::Key_Return);
    QVERIFY2(warte([this] {
                 return qobject_cast<MitgliedDashboard*>(oben())
                        || (oben() && oben()->objectName() == QLatin1String("aufgabe-au"));
             }),
             lage());

    // One task: on a weekday the start question opens the sick-note task; its stops are
    // walked and Escape leaves it.
    if (Uhr::jetzt().toLocalTime().date().dayOfWeek() <= Qt::Friday) {
        QVERIFY2(warte([this] { return oben() && oben()->objectName() == QLatin1String("aufgabe-au"); }), lage());
        QVERIFY2(warte([this] { return m_app->navigator()->isAncestorOf(QApplication::focusWidget()); }), fehlerDazu());
        const test::Tastaturweg weg = test::tastaturWeg(oben(), 40);
        QVERIFY2(!weg.stopps.isEmpty(), fehlerDazu());
        m_fokusFehler << weg.fehler;
        QVERIFY(test::bildSpeichern(m_app, QStringLiteral("e2e_tastatur_%1_aufgabe.png").arg(sprache)));
        taste(Qt::Key_Escape);
        QVERIFY2(warte([this] { return qobject_cast<MitgliedDashboard*>(oben()) != nullptr; }), fehlerDazu());
    }

    // The start page: the chat window by its tile, a message by Enter, Escape closes it.
    QVERIFY2(tabZu(QStringLiteral("start-ziel-chat")), fehlerDazu());
    QVERIFY(test::bildSpeichern(m_app, QStringLiteral("e2e_tastatur_%1_start.png").arg(sprache)));
    taste(Qt::Key_Return);
    QVERIFY2(warte([this] { return oben() && oben()->objectName() == QLatin1String("chat-fenster"); }), lage());
    QVERIFY2(warte([uebersicht] { return uebersicht->sitzung().chatGespraech().has_value(); }), lage());
    // The window opens with the focus in its input; while the conversation loads the input
    // waits disabled and takes the focus when it is ready, with no key pressed.
    QVERIFY2(warte([] {
                 const QWidget* f = QApplication::focusWidget();
                 return f && f->objectName() == QLatin1String("chat-eingabe");
             }),
             fehlerDazu());
    QVERIFY2(tabZu(QStringLiteral("chat-eingabe")), fehlerDazu());
    const QString nachricht =
        sprache == QLatin1String("ar") ? QStringLiteral("\u0645\u0631\u062D\u0628\u0627") : QStringLiteral("Guten Tag");
    // Letter by letter as the keyboard sends them (also those outside ASCII).
    for (const QChar c : nachricht) {
        QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent los(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &druck);
        QApplication::sendEvent(QApplication::focusWidget(), &los);
    }
    QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), nachricht);
    taste(Qt::Key_Return);
    // Sent after the window's 30 s in which the member may still take it back.
    QVERIFY2(
        QTest::qWaitFor(
            [this] {
                return m_standin.antworten(QStringLiteral("POST"), QStringLiteral("/api/chat/send.php")).contains(200);
            },
            SendeWarteschlange::verzoegerungMs + schrittGrenzeMs),
        fehlerDazu());
    QVERIFY(test::bildSpeichern(m_app, QStringLiteral("e2e_tastatur_%1_chat.png").arg(sprache)));
    taste(Qt::Key_Escape);
    QVERIFY2(warte([this] { return qobject_cast<MitgliedDashboard*>(oben()) != nullptr; }), fehlerDazu());
    QVERIFY2(warte([uebersicht] { return !uebersicht->sitzung().chatFensterOffen(); }), lage());

    // The profile: its tabs by the arrows, each with a name read aloud.
    QVERIFY2(tabZu(QStringLiteral("start-ziel-profil")), fehlerDazu());
    taste(Qt::Key_Return);
    QVERIFY2(warte([this] { return m_app->findChild<MitgliedProfileDialog*>() != nullptr; }), lage());
    auto* profil = m_app->findChild<MitgliedProfileDialog*>();
    QVERIFY2(tabZu(QStringLiteral("profil-reiter")), fehlerDazu());
    QTabBar* reiter = profil->reiter();
    QVERIFY(test::bildSpeichern(m_app, QStringLiteral("e2e_tastatur_%1_profil.png").arg(sprache)));
    // The devices tab, the next one in reading order.
    const Qt::Key weiter = sprache == QLatin1String("ar") ? Qt::Key_Left : Qt::Key_Right;
    for (int i = 0; i < 8 && reiter->currentIndex() != 1; ++i)
        taste(reiter->currentIndex() < 1 ? weiter : (weiter == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left));
    QCOMPARE(reiter->currentIndex(), 1);
    QVERIFY2(!reiter->accessibleTabName(1).isEmpty(), fehlerDazu());

    // The sign-out of this device's own session ends the session: back to the sign-in.
    QVERIFY2(tabZu(QStringLiteral("sitzung-logout")), fehlerDazu());
    taste(Qt::Key_Return);
    QVERIFY2(warte([this] { return oben() && oben()->objectName() == QLatin1String("sitzung-abmelden-frage"); }),
             lage());
    QVERIFY2(tabZu(QStringLiteral("sitzung-abmelden-ja")), fehlerDazu());
    taste(Qt::Key_Return);
    QVERIFY2(warte([this] {
                 return !m_app->findChildren<LoginPage*>().isEmpty()
                        && m_app->findChildren<MitgliedDashboard*>().isEmpty();
             }),
             fehlerDazu());
    QVERIFY(test::bildSpeichern(m_app, QStringLiteral("e2e_tastatur_%1_abgemeldet.png").arg(sprache)));
    QVERIFY2(m_fokusFehler.isEmpty(), qPrintable(m_fokusFehler.join(u'\n')));
}

void TestAnmeldeweg::vollmachtSpaeter()
{
    // The stand-in's power-of-attorney request asks over the start page; the member leaves it for later.
    QVERIFY2(warte([this] { return oben() && oben()->objectName() == QLatin1String("kkva-start-dialog"); }), lage());
    QVERIFY2(warteKlickbar(QStringLiteral("kkva-spaeter")), lage());
    klicken(klickbar(QStringLiteral("kkva-spaeter")));
    QVERIFY2(warte([this] { return qobject_cast<MitgliedDashboard*>(oben()) != nullptr; }), lage());
    QCOMPARE(m_app->navigator()->depth(), 1);
}

QWidget* TestAnmeldeweg::sichtbar(const QString& name) const
{
    QWidget* gefunden = nullptr;
    for (QWidget* fenster : QApplication::topLevelWidgets()) {
        if (!fenster->isVisible())
            continue;
        for (QWidget* w : fenster->findChildren<QWidget*>(name)) {
            if (!w->isVisible())
                continue;
            if (gefunden)
                return nullptr; // two of them: a transition still shows the old screen
            gefunden = w;
        }
    }
    return gefunden;
}

QWidget* TestAnmeldeweg::oben() const
{
    return m_app && m_app->navigator() ? m_app->navigator()->current() : nullptr;
}

QWidget* TestAnmeldeweg::unten() const
{
    if (!m_app || !m_app->navigator())
        return nullptr;
    const QList<RouteInfo> routen = m_app->navigator()->routen();
    return routen.isEmpty() ? nullptr : routen.first().inhalt;
}

QWidget* TestAnmeldeweg::klickbar(const QString& name)
{
    QWidget* w = sichtbar(name);
    if (!w || !w->isEnabled() || !w->window()->windowHandle())
        return nullptr;
    QWidget* fenster = w->window();
    const QPoint mitte = w->mapTo(fenster, w->rect().center());
    QWidget* treffer = fenster->childAt(mitte);
    if (treffer != w && !w->isAncestorOf(treffer))
        return nullptr;
    const QRect rechteck(w->mapToGlobal(QPoint(0, 0)), w->size());
    if (w != m_ruheWidget || rechteck != m_ruheRechteck) {
        m_ruheWidget = w;
        m_ruheRechteck = rechteck;
        m_ruheSeit.start();
        return nullptr;
    }
    return m_ruheSeit.elapsed() >= ruheMs ? w : nullptr;
}

bool TestAnmeldeweg::warteKlickbar(const QString& name)
{
    return warte([this, name] { return klickbar(name) != nullptr; });
}

void TestAnmeldeweg::klicken(QWidget* w)
{
    klicken(w, w->rect().center());
}

void TestAnmeldeweg::klicken(QWidget* w, QPoint wo)
{
    // Through the window, as the platform delivers a click: whatever is on top at that point receives it.
    QWindow* fenster = w->window()->windowHandle();
    const QPoint punkt = fenster->mapFromGlobal(w->mapToGlobal(wo));
    QTest::mouseClick(fenster, Qt::LeftButton, Qt::NoModifier, punkt);
}

QByteArray TestAnmeldeweg::lage() const
{
    QStringList routen;
    if (m_app && m_app->navigator())
        for (const RouteInfo& r : m_app->navigator()->routen())
            routen << r.name;
    const QWidget* o = oben();
    static const char* const zustaende[] = {"online", "offline", "reconnected"};
    QString text = QStringLiteral("screen on top: %1 (%2); routes: [%3]; reachability: %4\nstand-in output:\n%5")
                       .arg(o ? o->objectName() : QStringLiteral("none"),
                            o ? QString::fromLatin1(o->metaObject()->className()) : QString(),
                            routen.join(QStringLiteral(", ")))
                       .arg(QLatin1String(zustaende[int(Dienste::hole<OfflineWaechter>().zustand())]),
                            m_standin.protokoll());
    return text.toUtf8();
}

int main(int argc, char** argv)
{
    // Everything the client writes (settings, logs, temporary files) stays in this folder.
    // A second start of the same client shares the first one's folder.
    QTemporaryDir heim;
    if (!heim.isValid())
        return 1;
    heimOrdner() = qEnvironmentVariableIsSet("NORVANA_TEST_HEIM") ? qEnvironmentVariable("NORVANA_TEST_HEIM")
                                                                   : heim.path();
    const QList<QPair<const char*, const char*>> ordner = {
        {"HOME", "home"},          {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"},
        {"XDG_CACHE_HOME", "cache"}, {"XDG_STATE_HOME", "state"},  {"TMPDIR", "tmp"}};
    for (const auto& [variable, name] : ordner) {
        const QString pfad = QDir(heimOrdner()).filePath(QLatin1String(name));
        QDir().mkpath(pfad);
        qputenv(variable, QFile::encodeName(pfad));
    }
    qunsetenv("TEMP");
    qunsetenv("TMP");
    qunsetenv("LOCALAPPDATA");

    Anwendung app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestAnmeldeweg test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_anmeldeweg.moc"
