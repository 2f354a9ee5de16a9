// The payment code: BIC, name, IBAN, reference and amount from outside (the fee record), one
// line each, into the EPC payload and its QR matrix.
#include "FuzzEingabe.h"

#include "utils/Zahlcode.h"

#include <QStringList>
#include <cstdlib>

using namespace norvana;

extern "C" int fuzz_zahlcode(const uint8_t* data, size_t size)
{
    fuzz::stumm();
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    QStringList teile = text.split(QLatin1Char('\n'));
    while (teile.size() < 5)
        teile << QString();
    bool ok = false;
    const double betrag = teile[4].toDouble(&ok);
    if (const std::optional<QString> inhalt =
            zahlcodeInhalt(teile[0], teile[1], teile[2], teile[3], ok ? betrag : 1.0)) {
        const std::optional<QrMatrix> m = qrMatrix(inhalt->toUtf8());
        if (m && (m->breite <= 0 || m->module.size() != qsizetype(m->breite) * m->breite))
            std::abort();
    }
    (void)zahlcodeDateiname(teile[3]);
    (void)qrMatrix(fuzz::bytes(data, size), QrKorrektur::niedrig);

    // A line cut to a length never grows past it nor ends in half a pair.
    const int max = size > 0 ? int(data[0]) : 0;
    const QString kurz = zahlcode_teile::_kurz(text, max);
    if (kurz.size() > max || (!kurz.isEmpty() && kurz.back().isHighSurrogate()))
        std::abort();
    if (zahlcode_teile::_bytes(text) < 0)
        std::abort();
    return 0;
}
