// The chat window against a plain list of the same texts, for 500, 5,000 and
// 50,000 messages (or the counts given as arguments): time to open, frame times
// while scrolling from top to bottom, memory added. Prints one JSON object.
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/chat/SchnellantwortenMitgliedService.h"
#include "services/platform/Einstellungen.h"
#include "models/chat/ChatZeile.h"
#include "services/platform/Plattform.h"
#include "widgets/chat/ChatFenster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>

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

struct Ergebnis
{
    double oeffnenMs = 0;
    // Until every row has its place (the chat lays rows out in steps after the first frame).
    double gelegtMs = 0;
    double medianMs = 0;
    double schlimmsteMs = 0;
    // The worst of a hundred: the chat's taller rows give it ten times the list's frames, and the
    // worst of more frames catches more of a shared machine's stalls.
    double p99Ms = 0;
    int bilder = 0;
    long zusatzKb = 0;
};

Ergebnis rollen(QWidget& w, QScrollBar* b, long rssVorher, double oeffnenMs)
{
    Ergebnis e;
    e.oeffnenMs = oeffnenMs;
    e.gelegtMs = oeffnenMs;
    QList<double> zeiten;
    QElapsedTimer t;
    for (int wert = 0;; wert += std::max(1, b->pageStep() / 2)) {
        t.start();
        b->setValue(wert);
        QCoreApplication::processEvents();
        w.repaint();
        zeiten << t.nsecsElapsed() / 1e6;
        if (wert >= b->maximum())
            break;
    }
    std::sort(zeiten.begin(), zeiten.end());
    e.bilder = int(zeiten.size());
    e.medianMs = zeiten[zeiten.size() / 2];
    e.schlimmsteMs = zeiten.back();
    e.p99Ms = zeiten[std::min(zeiten.size() - 1, zeiten.size() * 99 / 100)];
    e.zusatzKb = rssKb() - rssVorher;
    return e;
}

Ergebnis liste(const QList<ChatZeile>& z)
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
    return rollen(w, w.verticalScrollBar(), vorher, t.nsecsElapsed() / 1e6);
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
    Ergebnis e = rollen(w, b, vorher, oeffnen);
    e.gelegtMs = gelegt;
    return e;
}

void ausgeben(const char* name, const Ergebnis& e, bool komma)
{
    std::printf("    \"%s\": {\"oeffnen_ms\": %.1f, \"gelegt_ms\": %.1f, \"bild_median_ms\": %.2f, "
                "\"bild_schlimmstes_ms\": %.2f, \"bild_p99_ms\": %.2f, "
                "\"bilder\": %d, \"zusatz_kb\": %ld}%s\n",
                name, e.oeffnenMs, e.gelegtMs, e.medianMs, e.schlimmsteMs, e.p99Ms, e.bilder, e.zusatzKb,
                komma ? "," : "");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    Plattform::setze<Einstellungen>(std::make_shared<SpeicherEinstellungen>());
    Dienste::setze<SchnellantwortenMitgliedService>(SchnellantwortenMitgliedService::standard());
    QList<int> anzahlen{500, 5000, 50000};
    if (argc > 1) {
        anzahlen.clear();
        for (int i = 1; i < argc; ++i)
            anzahlen << QByteArray(argv[i]).toInt();
    }
    std::printf("{\n");
    for (int i = 0; i < anzahlen.size(); ++i) {
        const QList<ChatZeile> z = zeilen(anzahlen[i]);
        const Ergebnis l = liste(z);
        const Ergebnis c = chat(z);
        std::printf("  \"%d\": {\n", anzahlen[i]);
        ausgeben("liste", l, true);
        ausgeben("chat", c, false);
        std::printf("  }%s\n", i + 1 < anzahlen.size() ? "," : "");
        std::fflush(stdout);
    }
    std::printf("}\n");
    Dienste::zuruecksetzen();
    return 0;
}
