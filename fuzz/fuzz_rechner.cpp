// The calculator: an expression as typed or pasted, and a run of keys.
#include "FuzzEingabe.h"

#include "utils/werkzeuge/RechnerAusdruck.h"
#include "utils/werkzeuge/RechnerEingabe.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace norvana;

namespace {

const char* const rechnerTasten[] = {"0", "1", "2", "3", "4", "5",  "6", "7", "8", "9", ",",  ".",
                                     "+", "-", "×", "÷", "%", "()", "(", ")", "±", "⌫", "AC", "x"};

void rechnerErgebnis(const RechnerErgebnis& e)
{
    // Either a value or an error, never both.
    if (e.wert.has_value() == e.fehler.has_value())
        std::abort();
    if (e.wert) {
        (void)rechnerZahlFormat(*e.wert);
        (void)rechnerZahlRoh(*e.wert);
        (void)rechnerRunden(*e.wert);
    }
}

} // namespace

extern "C" int fuzz_rechner(const uint8_t* data, size_t size)
{
    fuzz::stumm();
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    rechnerErgebnis(rechnerAuswerten(text));
    (void)rechnerZeichenNormalisieren(text);
    (void)rechnerAusdruckFormat(text);

    // The same bytes as keys, one byte each, then what the display would show.
    RechnerStand stand;
    for (size_t i = 0; i < size; ++i) {
        const char* taste = rechnerTasten[data[i] % std::size(rechnerTasten)];
        stand = rechnerTaste(stand, QString::fromUtf8(taste));
        if (stand.offeneKlammern() < 0)
            std::abort();
    }
    rechnerErgebnis(rechnerAuswerten(stand.text));
    (void)rechnerAusdruckFormat(stand.text);

    // Eight bytes as any double, NaN and infinities included.
    if (size >= sizeof(double)) {
        double d = 0;
        std::memcpy(&d, data, sizeof d);
        (void)rechnerZahlFormat(d);
        (void)rechnerZahlRoh(d);
        (void)rechnerRunden(d);
        (void)RechnerStand::mitErgebnis(d);
    }
    return 0;
}
