// The chat window against a plain list of the same texts, for 500, 5,000 and
// 50,000 messages (or the counts given as arguments): time to open, frame times
// while scrolling from top to bottom, memory added. Prints one JSON object;
// --langsamste N prints the N slowest frames of each side to stderr, with where
// their time went and how many rows they laid out; --nur chat runs only the chat
// (for a profiler).
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/chat/SchnellantwortenMitgliedService.h"
#include "services/platform/Einstellungen.h"
#include "models/chat/ChatZeile.h"
#include "services/platform/Plattform.h"
#include "widgets/chat/ChatBlasenDelegate.h"
#include "widgets/chat/ChatFenster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <sys/resource.h>
#include <functional>

using namespace norvana;

namespace {

long rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmRSS:"))
            return zeile.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

QString text(int i)
{
    static const QStringList saetze{
        QStringLiteral("Guten Tag, ich habe eine Frage zu meinem Beitrag."),
        QStringLiteral("Danke, das hat geholfen!"),
        QStringLiteral("Können Sie mich bitte morgen Vormittag anrufen? Ich bin ab neun Uhr zu Hause."),
        QStringLiteral("Mehr dazu unter www.norvana-ev.de/hilfe."),
    };
    return saetze[i % saetze.size()] + QStringLiteral(" (%1)").arg(i);
}

QList<ChatZeile> zeilen(int anzahl)
{
    QList<ChatZeile> liste;
    const QDateTime anfang(QDate(2025, 1, 1), QTime(8, 0));
    for (int i = 0; i < anzahl; ++i) {
        Json z = Json::object();
        z["id"] = i + 1;
        z["message"] = json::s(text(i));
        z["is_own"] = i % 2 == 1;
        z["status"] = "read";
        z["sender_name"] = "Sabine Krüger";
        // About ten messages a day: a day title every tenth row.
        z["created_at"] = json::s(anfang.addSecs(qint64(i) * 8640).toString(Qt::ISODate));
        if (i % 25 == 3)
            z["attachments"] = Json::array({Json{{"id", 100000 + i}, {"filename", "bericht.pdf"}, {"size", 48213}, {"extension", "pdf"}}});
        if (i % 40 == 7)
            // No id: the preview gives up at once, without the network.
            z["attachments"] = Json::array({Json{{"filename", "foto.jpg"}, {"size", 204800}, {"extension", "jpg"}}});
        liste << *ChatZeile::ausJson(z);
    }
    return liste;
}

// One frame: the scroll step (the chat measures the rows it brings into view there), the events
// it leaves (idle work included), the repaint; the rows laid out during the frame.
struct Bild
{
    int nummer = 0;
    int wert = 0;
    double ms = 0;
    double rollenMs = 0;
    double ereignisseMs = 0;
    double malenMs = 0;
    double cpuMs = 0;
    long fehler = 0;
    int gelegt = 0;
};

struct Ergebnis
{
    double oeffnenMs = 0;
    // Until every row has its place (the chat lays rows out in steps after the first frame).
    double gelegtMs = 0;
    double medianMs = 0;
    double schlimmsteMs = 0;
    // The worst of a hundred.
    double p99Ms = 0;
    int bilder = 0;
    int schritt = 0;
    long zusatzKb = 0;
    // Added once open, before scrolling; after scrolling with the heap's free space given back.
    long offenKb = 0;
    long getrimmtKb = 0;
    // Summed over all frames.
    double rollenMs = 0;
    double ereignisseMs = 0;
    double malenMs = 0;
    int gelegt = 0;
    // The worst frame by this thread's CPU time: what the frame's own work cost.
    double schlimmsteCpuMs = 0;
    QList<Bild> langsamste;
};

int langsamsteZeigen = 0;
bool nurChat = false;

// CPU time of this thread: a frame whose wall time is far above it waited for the machine.
qint64 cpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

long seitenFehler()
{
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    return r.ru_minflt + r.ru_majflt;
}

// Scrolls from top to bottom by schritt (half a page when 0). gelegt counts the layouts made so far.
Ergebnis rollen(QWidget& w, QScrollBar* b, long rssVorher, double oeffnenMs, int schritt,
                const std::function<int()>& gelegt = {})
{
    Ergebnis e;
    e.oeffnenMs = oeffnenMs;
    e.gelegtMs = oeffnenMs;
    e.offenKb = rssKb() - rssVorher;
    e.schritt = schritt > 0 ? schritt : std::max(1, b->pageStep() / 2);
    QList<Bild> bilder;
    QElapsedTimer t;
    for (int wert = 0;; wert += e.schritt) {
        Bild bild;
        bild.nummer = int(bilder.size());
        bild.wert = wert;
        const int vorher = gelegt ? gelegt() : 0;
        const long fehler = seitenFehler();
        const qint64 cpu = cpuNs();
        t.start();
        b->setValue(wert);
        const qint64 t1 = t.nsecsElapsed();
        QCoreApplication::processEvents();
        const qint64 t2 = t.nsecsElapsed();
        w.repaint();
        const qint64 t3 = t.nsecsElapsed();
        bild.cpuMs = (cpuNs() - cpu) / 1e6;
        bild.fehler = seitenFehler() - fehler;
        e.schlimmsteCpuMs = std::max(e.schlimmsteCpuMs, bild.cpuMs);
        bild.ms = t3 / 1e6;
        bild.rollenMs = t1 / 1e6;
        bild.ereignisseMs = (t2 - t1) / 1e6;
        bild.malenMs = (t3 - t2) / 1e6;
        bild.gelegt = gelegt ? gelegt() - vorher : 0;
        e.rollenMs += bild.rollenMs;
        e.ereignisseMs += bild.ereignisseMs;
        e.malenMs += bild.malenMs;
        e.gelegt += bild.gelegt;
        bilder << bild;
        if (wert >= b->maximum())
            break;
    }
    std::sort(bilder.begin(), bilder.end(), [](const Bild& a, const Bild& b) { return a.ms < b.ms; });
    e.bilder = int(bilder.size());
    e.medianMs = bilder[bilder.size() / 2].ms;
    e.schlimmsteMs = bilder.back().ms;
    e.p99Ms = bilder[std::min(bilder.size() - 1, bilder.size() * 99 / 100)].ms;
    for (qsizetype i = bilder.size() - 1; i >= 0 && e.langsamste.size() < std::max(1, langsamsteZeigen); --i)
        e.langsamste << bilder[i];
    e.zusatzKb = rssKb() - rssVorher;
    malloc_trim(0);
    e.getrimmtKb = rssKb() - rssVorher;
    return e;
}

// schritt: 0 for half a page per frame.
Ergebnis liste(const QList<ChatZeile>& z, int schritt)
{
    const long vorher = rssKb();
    QElapsedTimer t;
    t.start();
    QListWidget w;
    w.setWordWrap(true);
    for (const ChatZeile& zeile : z)
        w.addItem(zeile.message.value_or(QString()));
    w.resize(800, 900);
    w.show();
    w.repaint();
    QCoreApplication::processEvents();
    return rollen(w, w.verticalScrollBar(), vorher, t.nsecsElapsed() / 1e6, schritt);
}

Ergebnis chat(const QList<ChatZeile>& z)
{
    const long vorher = rssKb();
    QElapsedTimer t;
    t.start();
    ChatFensterZustand s;
    s.isLoading = false;
    s.isConnected = true;
    s.messages = z;
    ChatFenster w(s);
    w.resize(800, 900);
    w.show();
    w.repaint();
    QCoreApplication::processEvents();
    const double oeffnen = t.nsecsElapsed() / 1e6;
    QScrollBar* b = w.liste()->verticalScrollBar();
    // The list lays its rows out in steps; it is done when the last row has its place.
    const QModelIndex letzte = w.liste()->model()->index(w.liste()->model()->rowCount() - 1, 0);
    while (!w.liste()->visualRect(letzte).isValid() || w.liste()->visualRect(letzte).height() == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double gelegt = t.nsecsElapsed() / 1e6;
    const ChatBlasenDelegate* d = w.delegate();
    Ergebnis e = rollen(w, b, vorher, oeffnen, 0, [d] { return d->berechnet(); });
    e.gelegtMs = gelegt;
    return e;
}

void ausgeben(const char* name, const Ergebnis& e, bool komma)
{
    const Bild& s = e.langsamste.first();
    std::printf("    \"%s\": {\"oeffnen_ms\": %.1f, \"gelegt_ms\": %.1f, \"bild_median_ms\": %.2f, "
                "\"bild_schlimmstes_ms\": %.2f, \"bild_p99_ms\": %.2f, "
                "\"bild_schlimmstes_cpu_ms\": %.2f, \"bilder\": %d, \"schritt_px\": %d, \"zusatz_kb\": %ld, "
                "\"offen_kb\": %ld, \"getrimmt_kb\": %ld, "
                "\"rollen_ms\": %.1f, \"ereignisse_ms\": %.1f, \"malen_ms\": %.1f, \"gelegte_zeilen\": %d, "
                "\"schlimmstes\": {\"rollen_ms\": %.2f, \"ereignisse_ms\": %.2f, \"malen_ms\": %.2f, "
                "\"cpu_ms\": %.2f, \"gelegte_zeilen\": %d}}%s\n",
                name, e.oeffnenMs, e.gelegtMs, e.medianMs, e.schlimmsteMs, e.p99Ms, e.schlimmsteCpuMs, e.bilder,
                e.schritt, e.zusatzKb, e.offenKb, e.getrimmtKb, e.rollenMs, e.ereignisseMs, e.malenMs, e.gelegt,
                s.rollenMs, s.ereignisseMs, s.malenMs, s.cpuMs, s.gelegt, komma ? "," : "");
    for (int i = 0; i < langsamsteZeigen && i < e.langsamste.size(); ++i) {
        const Bild& b = e.langsamste[i];
        std::fprintf(stderr,
                     "%s frame %d at %d: %.2f ms (scroll %.2f, events %.2f, paint %.2f; CPU %.2f ms, %ld page faults), "
                     "%d rows laid out\n",
                     name, b.nummer, b.wert, b.ms, b.rollenMs, b.ereignisseMs, b.malenMs, b.cpuMs, b.fehler, b.gelegt);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    Plattform::setze<Einstellungen>(std::make_shared<SpeicherEinstellungen>());
    Dienste::setze<SchnellantwortenMitgliedService>(SchnellantwortenMitgliedService::standard());
    QList<int> anzahlen;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--langsamste" && i + 1 < argc)
            langsamsteZeigen = QByteArray(argv[++i]).toInt();
        else if (QByteArray(argv[i]) == "--nur" && i + 1 < argc)
            nurChat = QByteArray(argv[++i]) == "chat";
        else
            anzahlen << QByteArray(argv[i]).toInt();
    }
    if (anzahlen.isEmpty())
        anzahlen = {500, 5000, 50000};
    std::printf("{\n");
    for (int i = 0; i < anzahlen.size(); ++i) {
        const QList<ChatZeile> z = zeilen(anzahlen[i]);
        if (nurChat) {
            std::printf("  \"%d\": {\n", anzahlen[i]);
            ausgeben("chat", chat(z), false);
            std::printf("  }%s\n", i + 1 < anzahlen.size() ? "," : "");
            continue;
        }
        const Ergebnis l = liste(z, 0);
        const Ergebnis c = chat(z);
        // The chat's rows are taller: half a page a frame gives it many more frames than the list,
        // and the worst of more frames catches more stalls. The list again, in as many frames.
        const Ergebnis lg = liste(z, std::max(1, int(l.schritt * qint64(l.bilder) / c.bilder)));
        std::printf("  \"%d\": {\n", anzahlen[i]);
        ausgeben("liste", l, true);
        ausgeben("chat", c, true);
        ausgeben("liste_gleich_viele_bilder", lg, false);
        std::printf("  }%s\n", i + 1 < anzahlen.size() ? "," : "");
        std::fflush(stdout);
    }
    std::printf("}\n");
    Dienste::zuruecksetzen();
    return 0;
}
