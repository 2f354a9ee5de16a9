// Frames of the live-event channel, as the background engine receives them.
#include "FuzzEingabe.h"

#include "FakeAnrufKlingel.h"
#include "FakeBenachrichtigungen.h"
#include "FakeNrvKlingel.h"
#include "services/background/BackgroundEngine.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"

#include <exception>

using namespace norvana;

namespace {

struct Umgebung {
    Umgebung()
    {
        Plattform::setze<Benachrichtigungen>(meldungen);
        Plattform::setze<NrvKlingel>(std::make_shared<test::FakeNrvKlingel>());
        Plattform::setze<Einstellungen>(std::make_shared<SpeicherEinstellungen>());
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
    }
    std::shared_ptr<test::FakeBenachrichtigungen> meldungen = std::make_shared<test::FakeBenachrichtigungen>();
    test::FakeAnrufKlingel anruf;
};

} // namespace

extern "C" int fuzz_liveframe(const uint8_t* data, size_t size)
{
    fuzz::stumm();
    static Umgebung u;
    u.meldungen->gezeigt.clear();
    u.anruf.angebote.clear();
    // As the engine reads a text message: the whole frame must be one JSON object.
    Json frame;
    try {
        frame = Json::parse(QString::fromUtf8(fuzz::bytes(data, size)).toStdString());
    } catch (const std::exception&) {
        return 0;
    }
    if (!frame.is_object())
        return 0;
    (void)BackgroundEngine::meldungsId(frame, "conversation_id");
    (void)BackgroundEngine::meldungsId(frame, "ticket_id");
    // Every fake answers at once, so the whole handling runs to its end here.
    try {
        auto t = BackgroundEngine::_handleWebSocketMessage(frame, *u.meldungen, QStringLiteral("M10001"));
        if (!t.isReady())
            __builtin_trap();
    } catch (const std::exception&) {
    }
    return 0;
}
