// The chat window against a plain list of the same texts, for 500, 5,000 and
// 50,000 messages (or the counts given as arguments): time to open, frame times
// while scrolling from top to bottom, memory added. Both windows are open at once
// and scroll in turns, frame by frame, over as many frames: a stall of the machine
// falls on either side alike. Prints one JSON object; exits non-zero when a side
// did not scroll to its end, painted a frame without its list, or ran another
// number of frames than its height and step ask for. --langsamste N prints the N
// slowest frames of each side to stderr, with where their time went and how many
// rows they laid out; --nur chat or --nur liste scrolls one side alone (for a
// profiler: callgrind --toggle-collect='*rollenAllein*').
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
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <memory>
#include <sys/resource.h>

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

// Heap in use: what one side's frames add, while both sides share the process.
qint64 heapBytes()
{
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks) + qint64(m.hblkhd);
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

// Counts the paints of a list's viewport: a frame that did not paint it measured no scrolling.
class Maler : public QObject
{
public:
    int anzahl = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++anzahl;
        return false;
    }
};

// One frame: the scroll step (the chat measures the rows it brings into view there), the events it
// leaves (the repaint of what the step moved, idle work), the window repainted whole; the rows laid out.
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
    // Paints of the list's viewport by the step and its events alone.
    int gemalt = 0;
};

// One side: its window, its scroll bar, and the figures of its frames.
struct Seite
{
    const char* name = "";
    std::unique_ptr<QWidget> fenster;
    QAbstractItemView* liste = nullptr;
    QScrollBar* balken = nullptr;
    std::function<int()> gelegt;
    std::unique_ptr<Maler> maler;
    double oeffnenMs = 0;
    // The opening's CPU time on this thread and its page faults: its wall time also holds the machine's waits.
    double oeffnenCpuMs = 0;
    long oeffnenFehler = 0;
    // Until every row has its place (the chat lays rows out in steps after the first frame).
    double gelegtMs = 0;
    long offenKb = 0;
    qint64 heapZuwachs = 0;
    QList<Bild> bilder;

    Bild bild(int wert)
    {
        Bild b;
        b.nummer = int(bilder.size());
        b.wert = wert;
        const int vorher = gelegt ? gelegt() : 0;
        const int gemaltVorher = maler->anzahl;
        const long fehler = seitenFehler();
        const qint64 heap = heapBytes();
        const qint64 cpu = cpuNs();
        QElapsedTimer t;
        t.start();
        balken->setValue(wert);
        const qint64 t1 = t.nsecsElapsed();
        QCoreApplication::processEvents();
        const qint64 t2 = t.nsecsElapsed();
        b.gemalt = maler->anzahl - gemaltVorher;
        fenster->repaint();
        const qint64 t3 = t.nsecsElapsed();
        b.cpuMs = (cpuNs() - cpu) / 1e6;
        heapZuwachs += heapBytes() - heap;
        b.fehler = seitenFehler() - fehler;
        b.ms = t3 / 1e6;
        b.rollenMs = t1 / 1e6;
        b.ereignisseMs = (t2 - t1) / 1e6;
        b.malenMs = (t3 - t2) / 1e6;
        b.gelegt = gelegt ? gelegt() - vorher : 0;
        bilder << b;
        return b;
    }

    bool amEnde() const { return balken->value() == balken->maximum(); }

    // The last row is in view.
    bool letzteZuSehen() const
    {
        const QModelIndex letzte = liste->model()->index(liste->model()->rowCount() - 1, 0);
        const QRect r = liste->visualRect(letzte);
        return r.isValid() && r.height() > 0 && r.intersects(liste->viewport()->rect());
    }
};

int langsamsteZeigen = 0;
QByteArray nur;

void zeigen(Seite& s)
{
    s.fenster->resize(800, 900);
    s.fenster->show();
    s.fenster->repaint();
    QCoreApplication::processEvents();
}

void liste(Seite& s, const QList<ChatZeile>& z)
{
    s.name = "liste";
    const long vorher = rssKb();
    const long fehler = seitenFehler();
    const qint64 cpu = cpuNs();
    QElapsedTimer t;
    t.start();
    auto* w = new QListWidget;
    s.fenster.reset(w);
    w->setWordWrap(true);
    for (const ChatZeile& zeile : z)
        w->addItem(zeile.message.value_or(QString()));
    zeigen(s);
    s.oeffnenMs = s.gelegtMs = t.nsecsElapsed() / 1e6;
    s.oeffnenCpuMs = (cpuNs() - cpu) / 1e6;
    s.oeffnenFehler = seitenFehler() - fehler;
    s.offenKb = rssKb() - vorher;
    s.liste = w;
    s.balken = w->verticalScrollBar();
}

void chat(Seite& s, const QList<ChatZeile>& z)
{
    s.name = "chat";
    const long vorher = rssKb();
    const long fehler = seitenFehler();
    const qint64 cpu = cpuNs();
    QElapsedTimer t;
    t.start();
    ChatFensterZustand zustand;
    zustand.isLoading = false;
    zustand.isConnected = true;
    zustand.messages = z;
    auto* w = new ChatFenster(zustand);
    s.fenster.reset(w);
    zeigen(s);
    s.oeffnenMs = t.nsecsElapsed() / 1e6;
    s.oeffnenCpuMs = (cpuNs() - cpu) / 1e6;
    s.oeffnenFehler = seitenFehler() - fehler;
    // The list lays its rows out in steps; it is done when the last row has its place.
    const QModelIndex letzte = w->liste()->model()->index(w->liste()->model()->rowCount() - 1, 0);
    while (!w->liste()->visualRect(letzte).isValid() || w->liste()->visualRect(letzte).height() == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    s.gelegtMs = t.nsecsElapsed() / 1e6;
    s.offenKb = rssKb() - vorher;
    s.liste = w->liste();
    s.balken = w->liste()->verticalScrollBar();
    const ChatBlasenDelegate* d = w->delegate();
    s.gelegt = [d] { return d->berechnet(); };
}

void malerSetzen(Seite& s)
{
    s.maler = std::make_unique<Maler>();
    s.liste->viewport()->installEventFilter(s.maler.get());
}

// The chat from top to bottom, half a page a frame; the list in turns with it, in as many frames,
// each at the same share of its way (its scroll bar counts rows). The order within a pair of frames
// changes every frame.
void abwechselnd(Seite& c, Seite& l)
{
    const int schritt = std::max(1, c.balken->pageStep() / 2);
    for (int i = 0;; ++i) {
        const int wert = std::min(i * schritt, c.balken->maximum());
        // The chat's end may still move while rows come into view: the list follows its share.
        const auto listenWert = [&] {
            const int max = c.balken->maximum();
            return max <= 0 ? l.balken->maximum()
                            : int(std::lround(double(l.balken->maximum()) * std::min(wert, max) / max));
        };
        if (i % 2 == 0) {
            c.bild(wert);
            l.bild(listenWert());
        } else {
            l.bild(listenWert());
            c.bild(wert);
        }
        if (c.amEnde() && wert >= c.balken->maximum())
            break;
    }
}

// One side alone, half a page a frame (a profiler collects only this function).
Q_NEVER_INLINE void rollenAllein(Seite& s)
{
    const int schritt = std::max(1, s.balken->pageStep() / 2);
    for (int wert = 0;; wert += schritt) {
        s.bild(std::min(wert, s.balken->maximum()));
        if (s.amEnde() && wert >= s.balken->maximum())
            break;
    }
}

struct Zahlen
{
    double median = 0;
    double schlimmstes = 0;
    double p99 = 0;
    double cpu = 0;
    // The step and its events alone: what the scroll asks to be painted.
    double rollen = 0;
    double summeRollen = 0;
    double summeEreignisse = 0;
    double summeMalen = 0;
    int gelegt = 0;
};

Zahlen zahlen(const QList<Bild>& bilder)
{
    Zahlen z;
    QList<double> ms;
    for (const Bild& b : bilder) {
        ms << b.ms;
        z.cpu = std::max(z.cpu, b.cpuMs);
        z.rollen = std::max(z.rollen, b.rollenMs + b.ereignisseMs);
        z.summeRollen += b.rollenMs;
        z.summeEreignisse += b.ereignisseMs;
        z.summeMalen += b.malenMs;
        z.gelegt += b.gelegt;
    }
    std::sort(ms.begin(), ms.end());
    if (ms.isEmpty())
        return z;
    z.median = ms[ms.size() / 2];
    z.schlimmstes = ms.back();
    z.p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    return z;
}

void ausgeben(const Seite& s, bool komma)
{
    const Zahlen z = zahlen(s.bilder);
    QList<Bild> sortiert = s.bilder;
    std::sort(sortiert.begin(), sortiert.end(), [](const Bild& a, const Bild& b) { return a.ms > b.ms; });
    const Bild schlimmstes = sortiert.value(0);
    std::printf("    \"%s\": {\"oeffnen_ms\": %.1f, \"oeffnen_cpu_ms\": %.1f, \"oeffnen_seitenfehler\": %ld, "
                "\"gelegt_ms\": %.1f, \"bild_median_ms\": %.2f, "
                "\"bild_schlimmstes_ms\": %.2f, \"bild_p99_ms\": %.2f, \"bild_schlimmstes_cpu_ms\": %.2f, "
                "\"rollen_schlimmstes_ms\": %.2f, \"bilder\": %d, \"offen_kb\": %ld, \"heap_zuwachs_kb\": %lld, "
                "\"rollen_ms\": %.1f, \"ereignisse_ms\": %.1f, \"malen_ms\": %.1f, \"gelegte_zeilen\": %d, "
                "\"schlimmstes\": {\"rollen_ms\": %.2f, \"ereignisse_ms\": %.2f, \"malen_ms\": %.2f, "
                "\"cpu_ms\": %.2f, \"gelegte_zeilen\": %d}}%s\n",
                s.name, s.oeffnenMs, s.oeffnenCpuMs, s.oeffnenFehler, s.gelegtMs, z.median, z.schlimmstes, z.p99, z.cpu,
                z.rollen, int(s.bilder.size()), s.offenKb, static_cast<long long>(s.heapZuwachs / 1024), z.summeRollen,
                z.summeEreignisse, z.summeMalen, z.gelegt, schlimmstes.rollenMs, schlimmstes.ereignisseMs,
                schlimmstes.malenMs, schlimmstes.cpuMs, schlimmstes.gelegt, komma ? "," : "");
    for (int i = 0; i < langsamsteZeigen && i < sortiert.size(); ++i) {
        const Bild& b = sortiert[i];
        std::fprintf(
            stderr,
            "%s frame %d at %d: %.2f ms (scroll %.2f, events %.2f, repaint %.2f; CPU %.2f ms, %ld page faults), "
            "%d rows laid out\n",
            s.name, b.nummer, b.wert, b.ms, b.rollenMs, b.ereignisseMs, b.malenMs, b.cpuMs, b.fehler, b.gelegt);
    }
}

// What the side was to measure: scrolled to its end with the last row in view, every frame that moved
// painted the list, and as many frames as its height and step ask for (for the list: as the chat's).
QStringList pruefen(const Seite& s, int erwartet)
{
    QStringList fehler;
    const QString n = QString::fromLatin1(s.name);
    if (s.bilder.size() != erwartet)
        fehler << n + QStringLiteral(": %1 frames, %2 expected").arg(s.bilder.size()).arg(erwartet);
    if (!s.amEnde())
        fehler << n + QStringLiteral(": stopped at %1 of %2").arg(s.balken->value()).arg(s.balken->maximum());
    if (!s.letzteZuSehen())
        fehler << n + QStringLiteral(": the last row is not in view");
    int ohne = 0;
    for (int i = 1; i < s.bilder.size(); ++i)
        if (s.bilder[i].wert != s.bilder[i - 1].wert && s.bilder[i].gemalt == 0)
            ++ohne;
    if (ohne > 0)
        fehler << n + QStringLiteral(": %1 frames moved the list without painting it").arg(ohne);
    return fehler;
}

// Frames the chat needs from top to its end, half a page each, and the first.
int chatBilder(const Seite& c)
{
    const int schritt = std::max(1, c.balken->pageStep() / 2);
    return (c.balken->maximum() + schritt - 1) / schritt + 1;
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
            nur = QByteArray(argv[++i]);
        else
            anzahlen << QByteArray(argv[i]).toInt();
    }
    if (anzahlen.isEmpty())
        anzahlen = {500, 5000, 50000};
    if (!nur.isEmpty() && nur != "chat" && nur != "liste") {
        std::fprintf(stderr, "--nur chat or --nur liste\n");
        return 2;
    }
    QStringList fehler;
    std::printf("{\n");
    for (int i = 0; i < anzahlen.size(); ++i) {
        const QList<ChatZeile> z = zeilen(anzahlen[i]);
        std::printf("  \"%d\": {\n", anzahlen[i]);
        const long vorher = rssKb();
        if (!nur.isEmpty()) {
            Seite s;
            if (nur == "chat")
                chat(s, z);
            else
                liste(s, z);
            malerSetzen(s);
            rollenAllein(s);
            ausgeben(s, false);
            const int schritt = std::max(1, s.balken->pageStep() / 2);
            for (const QString& f : pruefen(s, (s.balken->maximum() + schritt - 1) / schritt + 1))
                fehler << QStringLiteral("%1: ").arg(anzahlen[i]) + f;
        } else {
            // The list first, as before: its first frame starts the font caches the chat finds.
            Seite l;
            liste(l, z);
            Seite c;
            chat(c, z);
            // The chat's window took the activation from the list's, which repaints itself inactive once
            // the events run: a cost of two windows, not of either side's first frame (printed apart).
            const qint64 zwischen = cpuNs();
            QCoreApplication::processEvents();
            const double zwischenMs = (cpuNs() - zwischen) / 1e6;
            malerSetzen(l);
            malerSetzen(c);
            abwechselnd(c, l);
            const long zusatz = rssKb() - vorher;
            ausgeben(l, true);
            ausgeben(c, true);
            const Zahlen zl = zahlen(l.bilder);
            const Zahlen zc = zahlen(c.bilder);
            const auto anteil = [](double a, double b) { return b > 0 ? a / b : 0.0; };
            std::printf(
                "    \"chat_gegen_liste\": {\"oeffnen\": %.2f, \"oeffnen_cpu\": %.2f, \"bild_schlimmstes\": %.2f, "
                "\"bild_schlimmstes_cpu\": %.2f, \"bild_p99\": %.2f, \"bild_median\": %.2f, "
                "\"rollen_schlimmstes\": %.2f},\n",
                anteil(c.oeffnenMs, l.oeffnenMs), anteil(c.oeffnenCpuMs, l.oeffnenCpuMs),
                anteil(zc.schlimmstes, zl.schlimmstes), anteil(zc.cpu, zl.cpu), anteil(zc.p99, zl.p99),
                anteil(zc.median, zl.median), anteil(zc.rollen, zl.rollen));
            malloc_trim(0);
            std::printf("    \"zwischen_cpu_ms\": %.2f, \"zusatz_kb\": %ld, \"getrimmt_kb\": %ld\n", zwischenMs, zusatz,
                        rssKb() - vorher);
            const int erwartet = chatBilder(c);
            for (const Seite* s : {&c, &l})
                for (const QString& f : pruefen(*s, erwartet))
                    fehler << QStringLiteral("%1: ").arg(anzahlen[i]) + f;
        }
        std::printf("  }%s\n", i + 1 < anzahlen.size() ? "," : "");
        std::fflush(stdout);
    }
    std::printf("}\n");
    Dienste::zuruecksetzen();
    for (const QString& f : fehler)
        std::fprintf(stderr, "not measured as named: %s\n", qPrintable(f));
    return fehler.isEmpty() ? 0 : 1;
}
