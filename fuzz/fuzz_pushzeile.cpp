// Lines of the push stream, as the push service reads them.
#include "FuzzEingabe.h"

#include "FakeToasts.h"
#include "services/NotificationService.h"

#include "FakeBenachrichtigungen.h"
#include "services/notifications/NtfyService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"

using namespace norvana;

extern "C" int fuzz_pushzeile(const uint8_t* data, size_t size)
{
    fuzz::stumm();
    static const bool umgebung = [] {
        Plattform::setze<Benachrichtigungen>(std::make_shared<test::FakeBenachrichtigungen>());
        Plattform::setze<Einstellungen>(std::make_shared<SpeicherEinstellungen>());
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        return true;
    }();
    (void)umgebung;
    static test::FakeToasts toasts;
    static NotificationService meldungen(&toasts);
    static NtfyService dienst(nullptr, &meldungen, nullptr, nullptr);
    toasts.gezeigt.clear();
    // One stream chunk may carry several lines.
    for (const QByteArray& zeile : fuzz::bytes(data, size).split('\n'))
        dienst._handleMessage(QString::fromUtf8(zeile));
    if (const auto j = fuzz::alsJson(data, size); j && j->is_object()) {
        (void)NtfyService::hatAlleinFrageTag(*j);
        (void)NtfyService::hatDatenPruefungTag(*j);
        (void)NtfyService::hatErgoAnfrageTag(*j);
        (void)NtfyService::hatRadAnfrageTag(*j);
        (void)NtfyService::hatHmFolgeTag(*j);
        (void)NtfyService::hatWebChatTag(*j);
        (void)NtfyService::anreiseTag(*j);
    }
    return 0;
}
