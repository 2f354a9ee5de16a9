// The photo editor over a 12-megapixel JPEG: what opening it adds to the peak and what stays while
// it is open, against a plain label that shows the same photo decoded at the label's size. Prints
// one JSON object; exits non-zero when the editor did not show the photo. With --foto FILE it only
// writes the photo there (bench/run opens it in the program itself).
#include "ProzessStatus.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "widgets/fotoeditor/FotoEditorAnsicht.h"

#include <QApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include <malloc.h>

#include <cstdio>

using namespace norvana;

namespace {

using bench::statusKb;

// Resident memory once the allocator has given back what it can; the peak starts again from here.
long ruhe()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
    return statusKb("VmRSS:");
}

// A photo-like picture: smooth areas with fine detail, so the JPEG has a camera's size.
QByteArray foto()
{
    QImage bild(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < bild.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x) {
            const int rauschen = int((quint32(x * 2654435761u) ^ quint32(y * 40503u)) >> 28);
            zeile[x] = qRgb((x / 16 + rauschen) & 0xff, (y / 12 + rauschen) & 0xff, ((x + y) / 28) & 0xff);
        }
    }
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "JPEG", 90);
    return bytes;
}

struct Ergebnis
{
    long spitzeDazuKb = 0;
    long bleibtKb = 0;
    bool gezeigt = false;
};

void ausgeben(const char* name, const Ergebnis& e, bool komma)
{
    std::printf("  \"%s\": {\"spitze_dazu_kb\": %ld, \"bleibt_kb\": %ld, \"gezeigt\": %s}%s\n", name, e.spitzeDazuKb,
                e.bleibtKb, e.gezeigt ? "true" : "false", komma ? "," : "");
}

Ergebnis etikett(const QByteArray& bytes)
{
    Ergebnis e;
    const long vorher = ruhe();
    {
        QLabel w;
        w.resize(800, 900);
        QBuffer puffer;
        puffer.setData(bytes);
        QImageReader leser(&puffer);
        leser.setScaledSize(leser.size().scaled(w.size(), Qt::KeepAspectRatio));
        w.setPixmap(QPixmap::fromImage(leser.read()));
        w.show();
        w.repaint();
        QCoreApplication::processEvents();
        e.gezeigt = !w.pixmap().isNull();
        e.spitzeDazuKb = statusKb("VmHWM:") - vorher;
        malloc_trim(0);
        e.bleibtKb = statusKb("VmRSS:") - vorher;
    }
    QCoreApplication::processEvents();
    return e;
}

Ergebnis editor(const QByteArray& bytes)
{
    Ergebnis e;
    const long vorher = ruhe();
    FotoEditorAnsicht w(bytes, FotoEditorEinstellungen{});
    w.resize(800, 900);
    w.show();
    const QDeadlineTimer frist(60000);
    while (!w.bereit() && !frist.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    w.repaint();
    QCoreApplication::processEvents();
    e.gezeigt = w.bereit() && !w.vorschau().isNull();
    e.spitzeDazuKb = statusKb("VmHWM:") - vorher;
    malloc_trim(0);
    e.bleibtKb = statusKb("VmRSS:") - vorher;
    return e;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Plattform::setze<Einstellungen>(std::make_shared<SpeicherEinstellungen>());
    const QByteArray bytes = foto();
    if (argc == 3 && qstrcmp(argv[1], "--foto") == 0) {
        QFile datei(QString::fromLocal8Bit(argv[2]));
        return datei.open(QIODevice::WriteOnly) && datei.write(bytes) == bytes.size() ? 0 : 1;
    }
    {
        // The signed-in program has shown text long before the editor opens: the font system's
        // start (its configuration, its caches, the first font file) is no part of the opening.
        QLabel text(QStringLiteral("Foto bearbeiten"));
        text.show();
        text.repaint();
        QCoreApplication::processEvents();
    }
    const Ergebnis l = etikett(bytes);
    const Ergebnis f = editor(bytes);
    std::printf("{\n  \"jpeg_kb\": %lld,\n", static_cast<long long>(bytes.size() / 1024));
    ausgeben("etikett", l, true);
    ausgeben("editor", f, false);
    std::printf("}\n");
    return l.gezeigt && f.gezeigt ? 0 : 1;
}
