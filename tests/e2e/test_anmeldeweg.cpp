#include "AnmeldeEndpunkte.h"
#include "Bildschirmfoto.h"
#include "TestVertrauen.h"
#include "app/Anwendung.h"
#include "app/MitgliedApp.h"
#include "app/Startablauf.h"
#include "screens/LoginPage.h"
#include "screens/MitgliedDashboard.h"
#include "services/Dienste.h"
#include "services/HttpClientFactory.h"
#include "services/LanguageService.h"
#include "services/OfflineWaechter.h"
#include "services/ServerAdresse.h"
#include "services/platform/PlatformFactory.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "toolkit/Navigator.h"
#include "widgets/desktop/DesktopPlatformService.h"
#include "widgets/desktop/QtFensterManager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <functional>
#include <optional>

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
    void weg_data();
    void weg();

private:
    // The one visible widget of that name, when a person could click it now:
    // enabled, at its centre not covered by anything, and at rest.
    QWidget* klickbar(const QString& name);
    bool warteKlickbar(const QString& name);
    void klicken(QWidget* w);
    QWidget* sichtbar(const QString& name) const;
    QWidget* oben() const;
    QWidget* unten() const;
    bool warte(const std::function<bool()>& bedingung) { return QTest::qWaitFor(bedingung, schrittGrenzeMs); }
    // What the client and the stand-in show, for the message of a failed step.
    QByteArray lage() const;

    StandinProzess m_standin;
    std::optional<QCoro::Task<>> m_start;
    QPointer<MitgliedApp> m_app;
    bool m_gelaufen = false;

    QPointer<QWidget> m_ruheWidget;
    QRect m_ruheRechteck;
    QElapsedTimer m_ruheSeit;
};

void TestAnmeldeweg::initTestCase()
{
#ifndef NORVANA_DEV_TRUST
    QSKIP("needs a development build (NORVANA_DEV_TRUST) to trust the stand-in's authority");
#endif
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

void TestAnmeldeweg::weg_data()
{
    QTest::addColumn<bool>("anmeldungFehlschlagen");
    // M10001 is signed in at once.
    QTest::newRow("angemeldet") << false;
    // The sign-in request answers HTTP 500: the member stays on the sign-in page and reads why.
    QTest::newRow("anmeldefehler") << true;
}

void TestAnmeldeweg::weg()
{
    QFETCH(bool, anmeldungFehlschlagen);
    // The client starts once per process, as the program does.
    if (m_gelaufen)
        QSKIP("one way per process: choose a row, e.g. weg:anmeldefehler");
    m_gelaufen = true;

    // The stand-in on a free port; it makes its authority fresh at this start.
    const QString zertOrdner = QDir(heimOrdner()).filePath(QStringLiteral("standin"));
    QStringList argumente{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--cert-dir"), zertOrdner};
    if (anmeldungFehlschlagen)
        argumente << QStringLiteral("--fail-sign-in");
    QVERIFY2(m_standin.starten(qEnvironmentVariable("NORVANA_STANDIN_PROGRAMM"), argumente),
             "the stand-in program did not start");
    QVERIFY2(warte([this] { return m_standin.bereit() || !m_standin.laeuft(); }) && m_standin.bereit(), lage());
    const QUrl basis = m_standin.basis();
    QVERIFY2(basis.isValid() && basis.port() > 0, lage());

    // The client trusts the stand-in's authority and talks to its address, as a development build run by scripts/run.
    const QList<QSslCertificate> wurzel = QSslCertificate::fromPath(QDir(zertOrdner).filePath(QStringLiteral("ca.pem")));
    QCOMPARE(wurzel.size(), 1);
#ifdef NORVANA_DEV_TRUST
    QVERIFY(HttpClientFactory::setzeZusatzWurzel(wurzel.first()));
#endif
    test::serverAuf(basis);
    // Secrets stay in this process instead of the user's key ring.
    Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());

    // The start-up of the program itself.
    PlatformFactory::setHersteller(&DesktopPlatformService::erstellen);
    m_start.emplace(startablauf(StartDienste::standard([this] {
        m_app = new MitgliedApp;
        QtFensterManager::hauptfensterAnmelden(m_app);
    })));
    QVERIFY2(warte([this] { return m_app && m_app->isVisible(); }), lage());
    QVERIFY(QTest::qWaitForWindowExposed(m_app));

    // Language selection: German, from the list.
    QVERIFY2(warte([this] { return oben() && oben()->objectName() == QLatin1String("sprachwahl"); }), lage());
    QWidget* deutsch = sichtbar(QStringLiteral("sprache-de"));
    QVERIFY2(deutsch, lage());
    if (auto* rollen = qobject_cast<QScrollArea*>(sichtbar(QStringLiteral("sprache-scroll"))))
        rollen->ensureWidgetVisible(deutsch);
    QVERIFY2(warteKlickbar(QStringLiteral("sprache-de")), lage());
    klicken(klickbar(QStringLiteral("sprache-de")));
    // The welcome screen becomes the first route; a sheet may open on it at once.
    QVERIFY2(warte([this] { return unten() && unten()->objectName() == QLatin1String("welcome"); }), lage());
    QCOMPARE(Dienste::hole<LanguageService>().currentCode(), QStringLiteral("de"));

    // Welcome: a fresh profile is asked about diagnostics first; the member declines.
    QVERIFY2(warte([this] {
                 return klickbar(QStringLiteral("diagnose-nein")) || klickbar(QStringLiteral("willkommen-anmelden"));
             }),
             lage());
    if (klickbar(QStringLiteral("diagnose-nein"))) {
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
        // The screen after sign-in replaces every other one.
        QVERIFY2(warte([this] { return qobject_cast<MitgliedDashboard*>(oben()) && m_app->navigator()->depth() == 1; }),
                 lage());
        auto* uebersicht = qobject_cast<MitgliedDashboard*>(oben());
        QCOMPARE(uebersicht->mitgliedernummer(), QStringLiteral("M10001"));
        QVERIFY(!uebersicht->name().isEmpty());
        QVERIFY2(m_standin.protokoll().contains(QStringLiteral("M10001  ") + uebersicht->name()), lage());
        QCOMPARE(m_standin.antworten(QStringLiteral("POST"), anfragePfad), QList<int>{200});
        // Shown and settled, not half faded in.
        QVERIFY2(warteKlickbar(QStringLiteral("platzhalter-text")), lage());
        auto* gruss = qobject_cast<QLabel*>(klickbar(QStringLiteral("platzhalter-text")));
        QVERIFY(gruss && uebersicht->isAncestorOf(gruss));
        QVERIFY2(gruss->text().contains(uebersicht->name()) && gruss->text().contains(QStringLiteral("M10001")),
                 qPrintable(gruss->text()));
        QVERIFY(test::bildSpeichern(m_app, QStringLiteral("e2e_anmeldeweg_uebersicht.png")));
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
    // Through the window, as the platform delivers a click: whatever is on top at that point receives it.
    QWindow* fenster = w->window()->windowHandle();
    const QPoint punkt = fenster->mapFromGlobal(w->mapToGlobal(w->rect().center()));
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
    QTemporaryDir heim;
    if (!heim.isValid())
        return 1;
    heimOrdner() = heim.path();
    const QList<QPair<const char*, const char*>> ordner = {
        {"HOME", "home"},          {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"},
        {"XDG_CACHE_HOME", "cache"}, {"XDG_STATE_HOME", "state"},  {"TMPDIR", "tmp"}};
    for (const auto& [variable, name] : ordner) {
        const QString pfad = QDir(heim.path()).filePath(QLatin1String(name));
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
