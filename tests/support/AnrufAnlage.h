#pragma once

#include "Abwarten.h"
#include "FakeRtc.h"
#include "FakeToene.h"
#include "services/Dienste.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/ChatService.h"
#include "services/platform/Plattform.h"
#include "services/platform/rtc/RtcSchicht.h"

namespace norvana::test {

// A registered call service over the scripted media platform, brought into
// a call state the way a real call gets there. Needs the test's fake clock,
// made before it.
struct AnrufAnlage {
    std::shared_ptr<FakeRtcSchicht> rtc = std::make_shared<FakeRtcSchicht>();
    FakeToene toene;
    ChatService kanal{nullptr, nullptr};
    std::shared_ptr<VoiceCallService> dienst;
    QList<QString> gesendet;

    AnrufAnlage()
    {
        Plattform::setze<RtcSchicht>(rtc);
        dienst = std::make_shared<VoiceCallService>(
            &kanal, rtc.get(), &toene,
            []() -> QCoro::Task<RelaisAuskunft> {
                co_return RelaisAuskunft{
                    {QVariantMap{{QStringLiteral("urls"), QStringLiteral("turn:relay.example:3478")},
                                 {QStringLiteral("username"), QStringLiteral("u")},
                                 {QStringLiteral("credential"), QStringLiteral("p")}}},
                    {}};
            },
            [this](const Json& s) { gesendet << QString::fromStdString(s.dump()); });
        Dienste::setze<VoiceCallService>(dienst);
    }

    // Goes before the test's clock: the service's timers run on it.
    ~AnrufAnlage()
    {
        Dienste::setze<VoiceCallService>(nullptr);
        dienst.reset();
    }

    VoiceCallService& anruf() { return *dienst; }

    void anrufen(bool video = false) { abwarten(dienst->startCall(7, video)); }
    void klingeln() { dienst->handleIncomingCall(7, QStringLiteral("staff-1")); }
    static QString angebot(bool video = false)
    {
        QString sdp = QStringLiteral("v=0\r\no=- 5 1 IN IP4 127.0.0.1\r\ns=-\r\nt=0 0\r\n"
                                     "m=audio 9 UDP/TLS/RTP/SAVPF 111\r\na=rtpmap:111 opus/48000/2\r\n"
                                     "a=sendrecv\r\n");
        if (video)
            sdp += QStringLiteral("m=video 9 UDP/TLS/RTP/SAVPF 96\r\na=rtpmap:96 VP8/90000\r\n");
        return sdp;
    }
    // ringing → connecting, held there while the microphone is asked for;
    // weiter() lets it go on, inCall follows verbinden().
    std::unique_ptr<Laufend<bool>> annehmenHaengend()
    {
        rtc->haengt << QStringLiteral("medien");
        return std::make_unique<Laufend<bool>>(dienst->acceptCall(angebot(), QStringLiteral("offer")));
    }
    void weiter()
    {
        rtc->haengt.clear();
        rtc->freigeben();
    }
    // calling, then inCall once the answer came and the media path is confirmed.
    void beantworten() { abwarten(dienst->handleCallAnswer(QStringLiteral("v=0\r\n"), QStringLiteral("answer"))); }
    void verbinden() { rtc->letzte()->iceZustandMelden(QStringLiteral("connected")); }
    void imGespraech(bool video = false)
    {
        anrufen(video);
        beantworten();
        verbinden();
    }
};

} // namespace norvana::test
