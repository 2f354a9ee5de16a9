// The client as it runs for a member: the same start-up sequence and root
// window as the program, signed in to a local server with a stored member
// number (the welcome screen's own sign-in of a returning member), then left
// alone for a while. Prints its own CPU time, context switches, peak memory
// and every timer of the main thread that fired.
// With --tickets it opens the tickets page instead and prints what the page
// adds to resident memory once its rows in view are painted and their step
// chains have arrived (run it against a stand-in with --extra-tickets).
// With --erste-wahl it prints when the welcome screen first painted and when
// its first choice a member can use (the sign-in button, or the dashboard of
// a member signed in at once) did, and quits: run
// against an answering, a silent server or, with --stummer-name, a name whose
// lookup never answers.
#include "ProzessStatus.h"
#include "app/Anwendung.h"
#include "app/MitgliedApp.h"
#include "toolkit/Schriftvorlauf.h"
#include "app/Startablauf.h"
#include "screens/MitgliedDashboard.h"
#include "services/Dienste.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "services/tickets/AnliegenSchritteService.h"
#include "toolkit/Navigator.h"
#include "toolkit/ZeilenListe.h"
#include "screens/WelcomeScreen.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/HttpClientLeitung.h"
#include "services/telemetry/StartupDiagnostics.h"
#include "services/network/OfflineWaechter.h"
#include "services/network/ServerAdresse.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/PlatformFactory.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "widgets/desktop/DesktopPlatformService.h"
#include "widgets/desktop/QtFensterManager.h"
#include "utils/Zusatzmodul.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSslCertificate>
#include <QTimer>
#include <QTimerEvent>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <thread>

namespace {

using namespace norvana;

struct Stand
{
    double cpuMs = 0;
    long freiwillig = 0;
    long verdraengt = 0;
};

Stand jetzt()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return {ms(r.ru_utime) + ms(r.ru_stime), r.ru_nvcsw, r.ru_nivcsw};
}

using bench::statusKb;

QString beschreibung(QObject* o)
{
    auto name = [](QObject* x) {
        QString s = QString::fromLatin1(x->metaObject()->className());
        if (!x->objectName().isEmpty())
            s += u'#' + x->objectName();
        return s;
    };
    if (auto* t = qobject_cast<QTimer*>(o)) {
        QString s = QStringLiteral("QTimer %1 ms").arg(t->interval());
        QObject* p = t->parent();
        if (p && p->inherits("norvana::Zeitgeber") && p->parent()) {
            s += QStringLiteral(" in Zeitgeber of ") + name(p->parent());
            if (QObject* pp = p->parent()->parent()) {
                s += QStringLiteral(" of ") + name(pp);
                // A route's frame: which screen it holds.
                if (pp->objectName() == QLatin1String("route"))
                    for (QWidget* w : pp->findChildren<QWidget*>())
                        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) {
                            s += QStringLiteral(" (") + w->objectName() + u')';
                            break;
                        }
            }
        }
        else if (p)
            s += QStringLiteral(" of ") + name(p);
        return s;
    }
    return name(o);
}

// Resident memory once the allocator has given back what it can.
long rssNachTrimKb()
{
    malloc_trim(0);
    return statusKb("VmRSS:");
}

qint64 monotonNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The welcome screen's first frame and the first frame of its sign-in button (the first choice
// a member can use), on the clock bench/run reads before it starts the process.
class ErsteWahl : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || m_fertig)
            return false;
        if (!m_bild && qobject_cast<WelcomeScreen*>(o))
            m_bild = monotonNs();
        // A returning member signed in at once: the dashboard is that choice.
        if (m_bild && (o->objectName() == u"willkommen-anmelden" || qobject_cast<MitgliedDashboard*>(o))) {
            m_fertig = true;
            const qint64 wahl = monotonNs();
            const bool geraet = StartupDiagnostics::schrittLaeuft(StartupDiagnostics::geraeteSchritt());
            QMetaObject::invokeMethod(
                this,
                [this, wahl, geraet] {
                    std::printf("erste-wahl %lld %lld %d\n", static_cast<long long>(m_bild),
                                static_cast<long long>(wahl), geraet ? 1 : 0);
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    qint64 m_bild = 0;
    bool m_fertig = false;
};

// Counts the timers of the main thread once the member is signed in.
class Messung : public QObject
{
public:
    Messung(qint64 dauerMs, bool tickets, QObject* parent)
        : QObject(parent), m_dauerMs(dauerMs), m_tickets(tickets)
    {
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Timer && m_laeuft && o != m_ende) {
            const int id = static_cast<QTimerEvent*>(e)->timerId();
            auto& z = m_zaehler[{o, id}];
            if (z.name.isEmpty()) {
                z.name = beschreibung(o);
                z.erstes = m_uhr.nsecsElapsed();
            }
            const qint64 t = m_uhr.nsecsElapsed();
            if (z.anzahl > 0 && (z.kuerzester < 0 || t - z.zuletzt < z.kuerzester))
                z.kuerzester = t - z.zuletzt;
            z.zuletzt = t;
            ++z.anzahl;
        } else if (e->type() == QEvent::Show && !m_laeuft && qobject_cast<MitgliedDashboard*>(o)) {
            // Signed in: the window is left alone from here on; the way in
            // (the route's transition) is over after a second.
            m_dashboard = static_cast<MitgliedDashboard*>(o);
            QTimer::singleShot(1000, this, [this] { m_tickets ? ticketsOeffnen() : beginnen(); });
        }
        return false;
    }

private:
    struct Zaehler
    {
        QString name;
        long anzahl = 0;
        qint64 erstes = 0;
        qint64 zuletzt = 0;
        qint64 kuerzester = -1;
    };

    void beginnen()
    {
        if (m_laeuft)
            return;
        m_laeuft = true;
        m_start = jetzt();
        m_spitzeStartKb = statusKb("VmHWM:");
        m_rssStartKb = statusKb("VmRSS:");
        std::printf("angemeldet %lld\n", static_cast<long long>(m_seitStart.elapsed()));
        std::fflush(stdout);
        m_uhr.start();
        m_ende = new QTimer(this);
        m_ende->setSingleShot(true);
        connect(m_ende, &QTimer::timeout, this, &Messung::beenden);
        m_ende->start(static_cast<int>(m_dauerMs));
    }

    // The tickets page, from the dashboard's start page.
    void ticketsOeffnen()
    {
        if (!m_dashboard)
            return;
        m_rssStartKb = rssNachTrimKb();
        QElapsedTimer bau;
        bau.start();
        m_dashboard->_zielGewaehlt(MitgliedDashboard::Ziel::tickets);
        m_bauMs = bau.nsecsElapsed() / 1e6;
        auto* pruefen = new QTimer(this);
        connect(pruefen, &QTimer::timeout, this, [this, pruefen] {
            if (!m_dashboard)
                return;
            auto* liste = m_dashboard->aktuelleSeite()
                              ? m_dashboard->aktuelleSeite()->findChild<ZeilenListe*>(QStringLiteral("tickets-liste"))
                              : nullptr;
            auto* ketten = Dienste::vorhanden<AnliegenSchritteService>();
            const bool geladen = m_dashboard->sitzung().ladezustand(MitgliedSitzung::Lader::tickets)
                                 == Ladezustand::geladen;
            if (qEnvironmentVariableIsSet("NORVANA_BENCH_SPUR"))
                std::fprintf(stderr, "spur geladen=%d liste=%d sichtbar=%d aktiv=%d wartend=%d oben=%s\n", geladen,
                             liste != nullptr, liste && liste->isVisible(), ketten ? ketten->aktiv() : -1,
                             ketten ? ketten->wartend() : -1,
                             Navigator::global() && Navigator::global()->current()
                                 ? qPrintable(Navigator::global()->current()->objectName())
                                 : "-");
            // Pop-ups the sign-in brought (a task to do) go, so that the list is in view.
            QWidget* oben = Navigator::global() ? Navigator::global()->current() : nullptr;
            if (liste && oben && oben != liste && !oben->isAncestorOf(liste)) {
                Navigator::schliessen(oben);
                m_ruhig = 0;
                return;
            }
            if (!geladen || !liste || !liste->isVisible() || (ketten && (ketten->aktiv() > 0 || ketten->wartend() > 0))) {
                m_ruhig = 0;
                return;
            }
            if (++m_ruhig < 10) // one second without chains in flight
                return;
            pruefen->stop();
            liste->viewport()->repaint();
            const QJsonObject bericht{
                {QStringLiteral("zeilen"), liste->model()->rowCount()},
                {QStringLiteral("seite_bauen_ms"), m_bauMs},
                {QStringLiteral("rss_vorher_kb"), static_cast<qint64>(m_rssStartKb)},
                {QStringLiteral("rss_nachher_kb"), static_cast<qint64>(rssNachTrimKb())},
                {QStringLiteral("spitze_kb"), static_cast<qint64>(statusKb("VmHWM:"))},
            };
            std::printf("ticketseite %s\n", QJsonDocument(bericht).toJson(QJsonDocument::Compact).constData());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
        pruefen->start(100);
    }

    void beenden()
    {
        const Stand s = jetzt();
        const double wandMs = m_uhr.nsecsElapsed() / 1e6;
        std::map<QString, std::pair<long, qint64>> nachName;
        std::map<QString, qint64> erstesNachName;
        for (const auto& [schluessel, z] : m_zaehler) {
            auto& [anzahl, kuerzester] = nachName[z.name];
            if (!erstesNachName.count(z.name) || z.erstes < erstesNachName[z.name])
                erstesNachName[z.name] = z.erstes;
            anzahl += z.anzahl;
            if (z.kuerzester >= 0 && (kuerzester <= 0 || z.kuerzester < kuerzester))
                kuerzester = z.kuerzester;
        }
        QJsonArray timer;
        long summe = 0;
        for (const auto& [name, w] : nachName) {
            summe += w.first;
            timer.append(QJsonObject{{QStringLiteral("name"), name},
                                     {QStringLiteral("anzahl"), static_cast<qint64>(w.first)},
                                     {QStringLiteral("kuerzester_abstand_ms"), w.second / 1e6},
                                     {QStringLiteral("erstes_ms"), erstesNachName[name] / 1e6}});
        }
        const QJsonObject bericht{
            {QStringLiteral("wand_ms"), wandMs},
            {QStringLiteral("cpu_ms"), s.cpuMs - m_start.cpuMs},
            {QStringLiteral("freiwillige_wechsel"), static_cast<qint64>(s.freiwillig - m_start.freiwillig)},
            {QStringLiteral("verdraengte_wechsel"), static_cast<qint64>(s.verdraengt - m_start.verdraengt)},
            {QStringLiteral("timer_summe"), static_cast<qint64>(summe)},
            {QStringLiteral("timer"), timer},
            {QStringLiteral("spitze_angemeldet_kb"), static_cast<qint64>(m_spitzeStartKb)},
            {QStringLiteral("rss_angemeldet_kb"), static_cast<qint64>(m_rssStartKb)},
            {QStringLiteral("spitze_ende_kb"), static_cast<qint64>(statusKb("VmHWM:"))},
            {QStringLiteral("rss_ende_kb"), static_cast<qint64>(statusKb("VmRSS:"))},
        };
        std::printf("leerlauf %s\n", QJsonDocument(bericht).toJson(QJsonDocument::Compact).constData());
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    qint64 m_dauerMs;
    bool m_tickets;
    QPointer<MitgliedDashboard> m_dashboard;
    double m_bauMs = 0;
    int m_ruhig = 0;
    bool m_laeuft = false;
    QTimer* m_ende = nullptr;
    QElapsedTimer m_uhr;
    QElapsedTimer m_seitStart = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    Stand m_start;
    long m_spitzeStartKb = 0;
    long m_rssStartKb = 0;
    std::map<std::pair<QObject*, int>, Zaehler> m_zaehler;
};

} // namespace

int main(int argc, char** argv)
{
    norvana::Anwendung app(argc, argv);

    QCommandLineParser parser;
    const QCommandLineOption serverOption(QStringLiteral("server"), QStringLiteral("https://127.0.0.1:PORT"),
                                          QStringLiteral("url"));
    const QCommandLineOption caOption(QStringLiteral("ca"), QStringLiteral("PEM of the server's root"),
                                      QStringLiteral("file"));
    const QCommandLineOption nummerOption(QStringLiteral("nummer"), QStringLiteral("member number"),
                                          QStringLiteral("nummer"), QStringLiteral("M10001"));
    const QCommandLineOption dauerOption(QStringLiteral("dauer"), QStringLiteral("seconds left alone"),
                                         QStringLiteral("s"), QStringLiteral("60"));
    const QCommandLineOption ticketsOption(QStringLiteral("tickets"),
                                           QStringLiteral("open the tickets page and print what it adds"));
    const QCommandLineOption ersteWahlOption(QStringLiteral("erste-wahl"),
                                             QStringLiteral("print the welcome screen's first frame and first usable "
                                                            "choice, then quit"));
    const QCommandLineOption ohneNummerOption(QStringLiteral("ohne-nummer"),
                                              QStringLiteral("a first start: no member number stored"));
    const QCommandLineOption stummOption(QStringLiteral("stummer-name"),
                                         QStringLiteral("a host name whose lookup never answers"),
                                         QStringLiteral("name"));
    parser.addOptions({serverOption, caOption, nummerOption, dauerOption, ticketsOption, ersteWahlOption,
                       ohneNummerOption, stummOption});
    parser.process(app);

#ifdef NORVANA_BENCH_MODULE
    // Measured as the program runs: with its modules where it looks for them, not merely without them.
    QStringList module{QStringLiteral("norvana_medien"), QStringLiteral("norvana_qpdf"), QStringLiteral("norvana_pdf"),
                       QStringLiteral("norvana_krypto")};
#ifdef NORVANA_BENCH_GEHEIM
    module << QStringLiteral("norvana_geheim");
#endif
    for (const QString& modul : std::as_const(module))
        if (norvana::Zusatzmodul::datei(modul).isEmpty()) {
            std::fprintf(stderr, "leerlauf: lib%s.so is in none of %s\n", qPrintable(modul),
                         qPrintable(norvana::Zusatzmodul::ordner().join(QStringLiteral(", "))));
            return 4;
        }
#endif

    QFile caDatei(parser.value(caOption));
    const QList<QSslCertificate> ca =
        caDatei.open(QIODevice::ReadOnly) ? QSslCertificate::fromData(caDatei.readAll()) : QList<QSslCertificate>{};
    if (ca.isEmpty() || !norvana::HttpClientFactory::setzeZusatzWurzel(ca.first())) {
        std::fprintf(stderr, "leerlauf: no usable root in --ca\n");
        return 2;
    }
    norvana::ServerAdresse::setzeApiBasis(QUrl(parser.value(serverOption)).resolved(QUrl(QStringLiteral("/api"))));
    if (parser.isSet(stummOption))
        norvana::HttpLeitung::setzeStumm(parser.value(stummOption), true);

    // A returning member: language chosen, diagnostics asked, member number stored.
    auto& einstellungen = norvana::Plattform::hole<norvana::Einstellungen>();
    einstellungen.setzen(QStringLiteral("app_locale_v1"), QStringLiteral("de"));
    einstellungen.setzen(QStringLiteral("diagnostic_asked"), true);
    auto speicher = std::make_shared<norvana::FluechtigerSpeicher>();
    if (!parser.isSet(ohneNummerOption)) {
        auto schreiben = speicher->schreiben(QStringLiteral("approval_mitgliedernummer"), parser.value(nummerOption));
    }
    norvana::Plattform::setze<norvana::SichererSpeicher>(speicher);

    const qint64 dauerMs = static_cast<qint64>(parser.value(dauerOption).toDouble() * 1000);
    if (parser.isSet(ersteWahlOption)) {
        app.installEventFilter(new ErsteWahl(&app));
        QTimer::singleShot(60000, &app, [] {
            std::fprintf(stderr, "leerlauf: no usable choice within 60 s\n");
            QCoreApplication::exit(3);
        });
    } else {
        app.installEventFilter(new Messung(dauerMs, parser.isSet(ticketsOption), &app));
        QTimer::singleShot(dauerMs + 60000, &app, [] {
            std::fprintf(stderr, "leerlauf: not signed in\n");
            QCoreApplication::exit(3);
        });
    }

    // As the program starts: the secret store's libraries and the fonts prepared on a worker.
    std::jthread vorlauf([] {
        norvana::SichererSpeicher::vorladen();
        norvana::schriftenVorbereiten();
    });
    norvana::PlatformFactory::setHersteller(&norvana::DesktopPlatformService::erstellen);
    QPointer<norvana::MitgliedApp> root;
    auto dienste = norvana::StartDienste::standard([&root] {
        root = new norvana::MitgliedApp;
        norvana::QtFensterManager::hauptfensterAnmelden(root);
    });
    // The reachability probe goes to the same server as everything else.
    dienste.offlineStart
        = [](QUrl) { norvana::Dienste::hole<norvana::OfflineWaechter>().start(norvana::ServerAdresse::apiBasis()); };
    auto start = norvana::startablauf(std::move(dienste));
    const int code = app.exec();
    delete root.data();
    norvana::Dienste::zuruecksetzen();
    norvana::Plattform::zuruecksetzen();
    return code;
}
