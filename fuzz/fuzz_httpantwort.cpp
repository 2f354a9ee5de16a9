// Reply framing of the own HTTP/1.1 exchange: bytes in, a reply or an error out.
#include "FuzzEingabe.h"

#include "services/network/HttpAntwortLeser.h"

using namespace norvana;

extern "C" int fuzz_httpantwort(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // First byte: the request (HEAD or not) and the body limit; second: where
    // the bytes are split into the pieces a socket would hand over.
    const bool kopfAnfrage = data[0] & 1;
    const qint64 grenzen[] = {HttpAnfrage::grenzeNachArt, HttpAnfrage::ohneGrenze, 1, 16, 4096};
    const qint64 grenze = grenzen[(data[0] >> 1) % 5];
    const size_t schritt = size_t(data[1]) + 1;
    const QByteArray alles = fuzz::bytes(data + 2, size - 2);

    HttpAntwortLeser leser(kopfAnfrage, grenze);
    QByteArray ein;
    qint64 koerper = 0;
    for (qsizetype i = 0; i < alles.size() && leser.fehler().isEmpty() && !leser.fertig(); i += qsizetype(schritt)) {
        ein += alles.mid(i, qsizetype(schritt));
        const qsizetype vorher = ein.size();
        leser.lesen(ein);
        // Only the missing space before an empty reason phrase may be added, once per head
        // (an interim head and the reply's own can come in one piece; a head takes 16 bytes).
        if (ein.size() > vorher + vorher / 16 + 1)
            __builtin_trap();
        koerper += leser.koerper().size();
        leser.koerper().clear();
        if (leser.fehler().isEmpty() && !leser.kopfDa() && ein.size() > HttpAntwortLeser::maxKopf + qsizetype(schritt))
            __builtin_trap(); // a head may not grow past its limit unnoticed
    }
    if (leser.fehler().isEmpty() && !leser.fertig())
        leser.schluss();
    if (leser.kopfDa()) {
        if (leser.status() < 100 || leser.status() > 999)
            __builtin_trap();
        (void)leser.kopf();
        (void)leser.grund();
        (void)leser.bisZumSchluss();
        (void)leser.wiederverwendbar();
    }
    // No body beyond the limit is ever handed on.
    if (grenze > 0 && koerper + leser.koerper().size() > grenze)
        __builtin_trap();
    if (kopfAnfrage && koerper + leser.koerper().size() > 0)
        __builtin_trap();
    return 0;
}
