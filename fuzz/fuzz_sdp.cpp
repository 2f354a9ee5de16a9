// Session descriptions from the other side of a call, through every text rule.
#include "FuzzEingabe.h"

#include "services/calls/SdpText.h"
#include "utils/calls/sdp_kurz.h"

using namespace norvana;

extern "C" int fuzz_sdp(const uint8_t* data, size_t size)
{
    fuzz::stumm();
    const QString sdp = QString::fromUtf8(fuzz::bytes(data, size));
    (void)_tuneOpus(sdp);
    (void)_offerSendsVideo(sdp);
    (void)sdpHatRelayKandidaten(sdp);
    (void)sdpUebersicht(QStringLiteral("fuzz"), sdp);
    (void)sdpVideoKurz(sdp);
    for (const QString& zeile : sdp.split(QLatin1Char('\n')))
        (void)_kurzname(zeile.trimmed());
    return 0;
}
