// Text frames of the live channel through ChatService's frame reader (no
// socket: what a frame asks to send goes nowhere).
#include "FuzzEingabe.h"
#include "FuzzZugang.h"

#include "FakeToasts.h"
#include "services/NotificationService.h"

#include "services/chat/ChatService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"

using namespace norvana;

void FuzzZugang::lesen(ChatService& dienst, const QString& frame)
{
    dienst._handleMessage(frame, nullptr);
}

extern "C" int fuzz_chatframe(const uint8_t* data, size_t size)
{
    fuzz::stumm();
    static const bool umgebung = [] {
        Plattform::setze<Einstellungen>(std::make_shared<SpeicherEinstellungen>());
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        return true;
    }();
    (void)umgebung;
    static test::FakeToasts toasts;
    static NotificationService meldungen(&toasts);
    static ChatService dienst(nullptr, &meldungen);
    toasts.gezeigt.clear();
    FuzzZugang::lesen(dienst, QString::fromUtf8(fuzz::bytes(data, size)));
    return 0;
}
