// The exit record in the sign-in answer and the membership record.
#include "FuzzEingabe.h"

#include "models/account/AustrittStand.h"

using namespace norvana;

extern "C" int fuzz_austrittstand(const uint8_t* data, size_t size)
{
    fuzz::stumm();
    (void)AustrittStand::datum(QString::fromUtf8(fuzz::bytes(data, size)));
    const auto j = fuzz::alsJson(data, size);
    if (!j)
        return 0;
    if (const auto stand = AustrittStand::ausJson(*j)) {
        for (const auto& t : {stand->eingang, stand->zum, stand->zugangBis, stand->kuendigungHeuteZum,
                              stand->widerrufMoeglichBis})
            (void)AustrittStand::datum(t);
    }
    return 0;
}
