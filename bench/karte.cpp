// The appointment map's view on the demo archive and on generated dense ones: milliseconds of
// user-interface thread work per frame while it pans and zooms, against a plain picture blit of
// the same size, and the longest stretch of that thread while a hostile archive opens.
#include "KartenSchreiber.h"
#include "Prozessspeicher.h"
#include "SpeicherBereiche.h"
#include "services/karte/KachelBildSpeicher.h"
#include "services/karte/KartenBereichsQuelle.h"
#include "services/karte/KartenStil.h"
#include "services/karte/Pmtiles.h"
#include "utils/karte/Mercator.h"
#include "widgets/karte/MapView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace norvana;

namespace {

constexpr int breite = 600;
constexpr int hoehe = 400;

struct Messung
{
    QList<double> ms;
    double median() const
    {
        if (ms.isEmpty())
            return 0;
        QList<double> s = ms;
        std::sort(s.begin(), s.end());
        return s[s.size() / 2];
    }
    double schlechteste() const { return ms.isEmpty() ? 0 : *std::max_element(ms.cbegin(), ms.cend()); }
};

// Shown and exposed, so that repaint() paints at once.
void zeigen(QWidget& w)
{
    w.show();
    QElapsedTimer t;
    t.start();
    while (!(w.windowHandle() && w.windowHandle()->isExposed()) && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

template <typename F>
double dauerMs(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

void zeile(const char* was, const Messung& m)
{
    // Microseconds: a frame of the picture blit is a few of them, too few for hundredths of a millisecond.
    std::printf("%-44s median %10.1f us   worst %10.1f us   (%lld frames)\n", was, m.median() * 1000.0,
                m.schlechteste() * 1000.0, static_cast<long long>(m.ms.size()));
    std::fflush(stdout);
}

std::shared_ptr<PmtilesArchiv> oeffnen(test::SpeicherBereiche& client)
{
    auto quelle =
        std::make_shared<KartenBereichsQuelle>(client, QUrl(QStringLiteral("https://karte.invalid/a.pmtiles")));
    std::shared_ptr<PmtilesArchiv> archiv;
    auto lauf = [](std::shared_ptr<KartenBereichsQuelle> q, std::shared_ptr<PmtilesArchiv>& ziel) -> QCoro::Task<> {
        auto o = PmtilesArchiv::oeffnen(std::move(q));
        ziel = co_await o;
    }(quelle, archiv);
    for (int i = 0; i < 100 && !archiv; ++i)
        QCoreApplication::processEvents();
    return archiv;
}

// Every turn of the event loop and every frame until the tiles are there, each timed on its own:
// the longest is what the member feels as a stall.
Messung bisBereit(MapView& karte, double grenzeMs = 60000)
{
    Messung m;
    QElapsedTimer gesamt;
    gesamt.start();
    int ruhig = 0;
    while (gesamt.elapsed() < grenzeMs && ruhig < 3) {
        m.ms.append(dauerMs([&] {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            karte.repaint();
        }));
        ruhig = karte.kachelnBereit() ? ruhig + 1 : 0;
    }
    return m;
}

void ziehen(MapView& karte, QPointF& wo, QPointF um, Messung& m)
{
    const QPointF nach = wo + um;
    m.ms.append(dauerMs([&] {
        QMouseEvent bewegen(QEvent::MouseMove, nach, karte.mapToGlobal(nach), Qt::NoButton, Qt::LeftButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&karte, &bewegen);
        karte.repaint();
    }));
    wo = nach;
}

Messung schwenken(MapView& karte, int schritte, double px)
{
    Messung m;
    QPointF wo(breite / 2.0, hoehe / 2.0);
    QMouseEvent druecken(QEvent::MouseButtonPress, wo, karte.mapToGlobal(wo), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
    QApplication::sendEvent(&karte, &druecken);
    for (int i = 0; i < schritte; ++i)
        ziehen(karte, wo, QPointF(px, px / 2), m);
    for (int i = 0; i < schritte; ++i)
        ziehen(karte, wo, QPointF(-px, -px / 2), m);
    QMouseEvent loslassen(QEvent::MouseButtonRelease, wo, karte.mapToGlobal(wo), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
    QApplication::sendEvent(&karte, &loslassen);
    return m;
}

// Half a level in per notch, then out again; each frame right after its notch.
Messung zoomen(MapView& karte, int rasten)
{
    Messung m;
    const QPointF mitte(breite / 2.0, hoehe / 2.0);
    for (int richtung : {1, -1}) {
        for (int i = 0; i < rasten; ++i) {
            m.ms.append(dauerMs([&] {
                QWheelEvent rad(mitte, karte.mapToGlobal(mitte), QPoint(), QPoint(0, 120 * richtung), Qt::NoButton,
                                Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(&karte, &rad);
                karte.repaint();
            }));
            (void)bisBereit(karte);
        }
    }
    return m;
}

// The floor: a widget that only draws one picture of its own size.
class Blitter final : public QWidget
{
public:
    Blitter() : m_bild(breite, hoehe, QImage::Format_ARGB32_Premultiplied)
    {
        m_bild.fill(QColor(200, 220, 240));
        QPainter p(&m_bild);
        p.setPen(Qt::darkBlue);
        for (int i = 0; i < 60; ++i)
            p.drawLine(i * 8, 0, breite - i * 8, hoehe);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(QPointF(0.3, 0.7), m_bild);
    }

private:
    QImage m_bild;
};

QByteArray kachelMit(const QList<test::MvtSchreiber::Merkmal>& gebaeude, const QList<test::MvtSchreiber::Merkmal>& wege)
{
    test::MvtSchreiber s;
    s.ebene(QStringLiteral("earth"), {{KachelGeometrie::flaeche, {{{0, 0}, {4096, 0}, {4096, 4096}, {0, 4096}}}, {}}});
    if (!gebaeude.isEmpty())
        s.ebene(QStringLiteral("buildings"), gebaeude);
    if (!wege.isEmpty())
        s.ebene(QStringLiteral("roads"), wege);
    return s.bytes();
}

QList<test::MvtSchreiber::Merkmal> haeuser(int anzahl, int seed)
{
    QList<test::MvtSchreiber::Merkmal> alle;
    const int reihe = int(std::ceil(std::sqrt(double(anzahl))));
    const int schritt = std::max(4, 4096 / reihe);
    for (int i = 0; i < anzahl; ++i) {
        const int x = (i % reihe) * schritt + (seed % 3);
        const int y = (i / reihe) * schritt + (seed % 5);
        alle.append({KachelGeometrie::flaeche,
                     {{{x, y}, {x + schritt - 2, y}, {x + schritt - 2, y + schritt - 2}, {x, y + schritt - 2}}},
                     {}});
    }
    return alle;
}

// Zooms 12 to 15 around the demo centre, every tile of 15 with 6,000 buildings and a few streets.
QByteArray dichtesArchiv(GeoPunkt mitte, int dichteste = 6000)
{
    test::PmtilesSchreiber s;
    s.mitte = mitte;
    s.mitteZoom = 15;
    for (int z = 12; z <= 15; ++z) {
        const double n = std::exp2(z);
        const QPointF w = mercator::welt(mitte) * n;
        const int um = z == 15 ? 3 : 2;
        for (int dx = -um; dx <= um; ++dx) {
            for (int dy = -um; dy <= um; ++dy) {
                QList<test::MvtSchreiber::Merkmal> strassen;
                for (int k = 0; k < 16; ++k)
                    strassen.append({KachelGeometrie::linie,
                                     {{{0, k * 256 + 30}, {4096, k * 256 + 90}}},
                                     {{QStringLiteral("kind"), QString::fromLatin1(k % 4 ? "minor" : "major")}}});
                s.kachel(z, quint32(int(w.x()) + dx), quint32(int(w.y()) + dy),
                         kachelMit(haeuser(z == 15 ? dichteste : dichteste / 4, dx * 7 + dy), strassen));
            }
        }
    }
    return s.archiv();
}

// The hostile ones: one tile of 20,000 buildings next to one with a line of 100,000 points.
QByteArray feindlichDicht(GeoPunkt mitte)
{
    test::PmtilesSchreiber s;
    const QPointF w = mercator::welt(mitte) * std::exp2(14);
    QList<QPoint> linie;
    for (int i = 0; i < 100000; ++i)
        linie.append(QPoint((i * 37) % 4096, (i * 91) % 4096));
    s.kachel(14, quint32(w.x()), quint32(w.y()), kachelMit(haeuser(20000, 1), {}));
    s.kachel(14, quint32(w.x()) + 1, quint32(w.y()),
             kachelMit({}, {{KachelGeometrie::linie, {linie}, {{QStringLiteral("kind"), QStringLiteral("major")}}}}));
    return s.archiv();
}

// Zooms 12 to 13 only.
QByteArray abZwoelf(GeoPunkt mitte)
{
    test::PmtilesSchreiber s;
    for (int z = 12; z <= 13; ++z) {
        const QPointF w = mercator::welt(mitte) * std::exp2(z);
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                s.kachel(z, quint32(int(w.x()) + dx), quint32(int(w.y()) + dy), kachelMit(haeuser(50, dx + dy), {}));
    }
    return s.archiv();
}

struct Karte
{
    std::unique_ptr<test::SpeicherBereiche> client;
    std::unique_ptr<MapView> view;
};

Karte karteMit(const QByteArray& datei, GeoPunkt mitte, double zoom, const std::shared_ptr<const KartenStil>& stil)
{
    Karte k;
    k.client = std::make_unique<test::SpeicherBereiche>(datei);
    k.view = std::make_unique<MapView>();
    k.view->resize(breite, hoehe);
    k.view->setZoomGrenzen(5, 18);
    k.view->setStil(stil);
    k.view->setHintergrund(stil->hintergrund(zoom));
    k.view->setKamera(mitte, zoom);
    zeigen(*k.view);
    k.view->setQuelle(oeffnen(*k.client));
    return k;
}

void durchgang(const char* name, const QByteArray& datei, GeoPunkt mitte, const std::shared_ptr<const KartenStil>& stil)
{
    Karte k = karteMit(datei, mitte, 15, stil);
    const Messung auf = bisBereit(*k.view);
    zeile(QStringLiteral("%1: opening, every turn").arg(QLatin1String(name)).toUtf8().constData(), auf);
    // One pass to bring the tiles along the way, then the measured one.
    (void)schwenken(*k.view, 40, 6);
    (void)bisBereit(*k.view);
    zeile(QStringLiteral("%1: pan step, tiles there").arg(QLatin1String(name)).toUtf8().constData(),
          schwenken(*k.view, 40, 6));
    zeile(QStringLiteral("%1: zoom notch").arg(QLatin1String(name)).toUtf8().constData(), zoomen(*k.view, 4));
}

// Three maps of the demo archive, each zoomed from 5 to 18 in half levels: the process's resident
// memory (and the shared picture cache's bytes) after the zooms, and after the maps are closed.
void dreiKarten(const std::shared_ptr<const KartenStil>& stil, GeoPunkt mitte)
{
    const QByteArray datei = test::demoKarte::archiv();
    const qint64 vorher = test::speicherKb();
    qint64 offen = 0;
    qsizetype bilder = 0;
    {
        std::vector<Karte> karten;
        for (int i = 0; i < 3; ++i)
            karten.push_back(karteMit(datei, mitte, 5, stil));
        for (double zoom = 5; zoom <= 18; zoom += 0.5) {
            for (Karte& k : karten)
                k.view->setKamera(mitte, zoom);
            for (Karte& k : karten)
                (void)bisBereit(*k.view);
        }
        offen = test::speicherKb();
        bilder = KachelBildSpeicher::geteilt().bytes();
    }
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    const qint64 zu = test::speicherKb();
    std::printf("%-44s %8.1f MB more than before (pictures %.1f MB, bound %.1f MB)\n",
                "three maps zoomed 5 to 18, open", double(offen - vorher) / 1024.0, double(bilder) / 1048576.0,
                double(KachelBildSpeicher::hoechstBytes) / 1048576.0);
    std::printf("%-44s %8.1f MB more than before (pictures %.1f MB)\n", "three maps, closed",
                double(zu - vorher) / 1024.0, double(KachelBildSpeicher::geteilt().bytes()) / 1048576.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const bool schnell = app.arguments().contains(QStringLiteral("--schnell"));
    const auto stil = test::ebenenStil(false);
    const GeoPunkt mitte = test::demoKarte::mitte();

    {
        Blitter b;
        b.resize(breite, hoehe);
        zeigen(b);
        Messung m;
        for (int i = 0; i < 200; ++i)
            m.ms.append(dauerMs([&] { b.repaint(); }));
        zeile("plain picture blit, same size (floor)", m);
    }
    durchgang("demo map", test::demoKarte::archiv(), mitte, stil);
    dreiKarten(stil, mitte);
    if (schnell)
        return 0;
    durchgang("dense archive", dichtesArchiv(mitte), mitte, stil);
    {
        Karte k = karteMit(feindlichDicht(mitte), mitte, 14, stil);
        zeile("hostile dense tiles: opening, every turn", bisBereit(*k.view, 60000));
    }
    {
        Karte k = karteMit(abZwoelf(mitte), mitte, 5, stil);
        zeile("hostile zooms from 12, view at 5: opening", bisBereit(*k.view, 60000));
        std::printf("%-44s %.2f\n", "  zoom the view takes", k.view->zoom());
    }
    return 0;
}
