// A map archive from the server, whole: opened through range reads, its tiles looked up through
// its directories and leaves, decoded and painted into a small picture; then each reader on its
// own on the raw bytes (header, directory, packed bytes, tile).
#include "FuzzEingabe.h"
#include "SpeicherBereiche.h"

#include "services/karte/KachelMaler.h"
#include "services/karte/KarteHilfen.h"
#include "services/karte/KartenBereichsQuelle.h"
#include "services/karte/KartenStil.h"
#include "services/karte/Pmtiles.h"
#include "services/karte/VektorKachel.h"
#include "utils/FormatFehler.h"
#include "utils/Json.h"

#include <QFile>
#include <QGuiApplication>
#include <cmath>

using namespace norvana;

namespace {

// Labels need fonts, and fonts a GUI application (offscreen: no display needed).
void karteAnwendung()
{
    static int argc = 1;
    static char name[] = "fuzz_karte";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

std::shared_ptr<const KartenStil> karteStil()
{
    static const std::shared_ptr<const KartenStil> stil = []() -> std::shared_ptr<const KartenStil> {
        QFile datei(QStringLiteral(":/assets/karte/ebenen_hell.json"));
        if (!datei.open(QIODevice::ReadOnly))
            return nullptr;
        const std::optional<Json> ebenen = json::parsen(datei.readAll());
        return ebenen && ebenen->is_array() ? karteThema(*ebenen, false) : nullptr;
    }();
    return stil;
}

// The tiles near the archive's centre at its first zooms, and the first tile of each: every
// read goes through the root, the leaves and the tile data as a map view's would.
QCoro::Task<> karteDurchgehen(std::shared_ptr<KartenBereichsQuelle> quelle, std::shared_ptr<const KartenStil> stil)
{
    auto oeffnen = PmtilesArchiv::oeffnen(std::move(quelle));
    std::shared_ptr<PmtilesArchiv> archiv = co_await oeffnen;
    const pmtiles::Kopf& k = archiv->kopf();
    const double lon = std::clamp(k.mitteLonE7 / 1e7, -180.0, 180.0);
    const double lat = std::clamp(k.mitteLatE7 / 1e7, -85.0, 85.0);
    for (int z = k.minZoom; z <= std::min(k.maxZoom, k.minZoom + 2); ++z) {
        const quint32 n = quint32(1) << z;
        const auto x = quint32(std::clamp((lon + 180) / 360 * n, 0.0, double(n - 1)));
        const double r = lat * M_PI / 180;
        const auto y =
            quint32(std::clamp((1 - std::log(std::tan(r) + 1 / std::cos(r)) / M_PI) / 2 * n, 0.0, double(n - 1)));
        for (const auto& [kx, ky] : {std::pair{x, y}, std::pair{quint32(0), quint32(0)}, std::pair{(x + 1) % n, y}}) {
            try {
                auto lesen = archiv->kachel(z, kx, ky);
                const std::optional<QByteArray> roh = co_await lesen;
                if (!roh || !stil)
                    continue;
                const auto kachel = std::make_shared<const VektorKachel>(VektorKachel::lesen(*roh));
                KachelBildAuftrag auftrag;
                auftrag.groesse = 32;
                auftrag.ziel = QRectF(0, 0, 32, 32);
                auftrag.zoom = z;
                (void)kachelMaler::bildMalen(kachel, *stil, auftrag);
            } catch (const FormatFehler&) {
            }
        }
    }
}

} // namespace

// The font database that labels need keeps fontconfig's caches until the process ends; what
// fontconfig holds then is not this program's leak.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int fuzz_karte(const uint8_t* data, size_t size)
{
    fuzz::stumm();
    karteAnwendung();
    const QByteArray roh = fuzz::bytes(data, size);
    {
        // Every read answers at once, so the whole walk ends before this returns.
        test::SpeicherBereiche client(roh);
        auto quelle =
            std::make_shared<KartenBereichsQuelle>(client, QUrl(QStringLiteral("https://karte.invalid/a.pmtiles")));
        bool fertig = false;
        auto lauf = [](std::shared_ptr<KartenBereichsQuelle> q, bool& ende) -> QCoro::Task<> {
            try {
                auto gehen = karteDurchgehen(std::move(q), karteStil());
                co_await gehen;
            } catch (const FormatFehler&) {
            }
            ende = true;
        }(quelle, fertig);
        if (!fertig)
            std::abort();
    }
    try {
        (void)pmtiles::kopfLesen(roh);
    } catch (const FormatFehler&) {
    }
    try {
        const QList<pmtiles::Eintrag> eintraege = pmtiles::verzeichnisLesen(roh);
        for (const pmtiles::Eintrag& e : eintraege)
            (void)pmtiles::suchen(eintraege, e.kachelId + 1);
    } catch (const FormatFehler&) {
    }
    try {
        (void)pmtiles::entpacken(roh, pmtiles::Kompression::gzip, 1 << 20);
    } catch (const FormatFehler&) {
    }
    try {
        (void)VektorKachel::lesen(roh);
    } catch (const FormatFehler&) {
    }
    return 0;
}
