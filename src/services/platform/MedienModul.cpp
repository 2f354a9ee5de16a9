// The module's entry points, looked up by name (Zusatzmodul::funktion).
#include "services/platform/MedienModul.h"
#include "services/platform/Kamera.h"
#include "services/platform/Toene.h"
#include "services/platform/rtc/RtcSchicht.h"

#define NORVANA_MODUL_EINGANG extern "C" [[gnu::visibility("default")]]

NORVANA_MODUL_EINGANG norvana::RtcSchicht* norvana_medien_rtc()
{
    return norvana::medien::rtcSchicht().release();
}

NORVANA_MODUL_EINGANG norvana::Toene* norvana_medien_toene()
{
    return norvana::medien::toene().release();
}

NORVANA_MODUL_EINGANG norvana::Kamera* norvana_medien_kamera()
{
    return norvana::medien::kamera().release();
}
