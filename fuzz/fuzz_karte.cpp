// Map archive pieces and vector tiles from the server: header, directories, packed bytes, tiles.
#include "FuzzEingabe.h"

#include "services/karte/Pmtiles.h"
#include "services/karte/VektorKachel.h"
#include "utils/FormatFehler.h"

using namespace norvana;

extern "C" int fuzz_karte(const uint8_t* data, size_t size)
{
    fuzz::stumm();
    const QByteArray roh = fuzz::bytes(data, size);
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
