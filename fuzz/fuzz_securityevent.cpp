// Stored security events: the queue file is read back at every start.
#include "FuzzEingabe.h"

#include "services/network/SecurityEvent.h"

#include <exception>

using namespace norvana;

extern "C" int fuzz_securityevent(const uint8_t* data, size_t size)
{
    fuzz::stumm();
    (void)[&] {
        try {
            return SecurityEvent::_parseUtc(QString::fromUtf8(fuzz::bytes(data, size)));
        } catch (const std::exception&) {
            return QDateTime();
        }
    }();
    const auto j = fuzz::alsJson(data, size);
    if (!j)
        return 0;
    try {
        const SecurityEvent e = SecurityEvent::ausJson(*j);
        (void)e.coalescingKey();
        const SecurityEvent wieder = SecurityEvent::ausJson(e.toJson());
        (void)json::schreiben(wieder.toJson());
    } catch (const std::exception&) {
    }
    return 0;
}
