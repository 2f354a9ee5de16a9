#include "Abwarten.h"
#include "FakeRtc.h"
#include "FakeToene.h"
#include "services/calls/VoiceCallService.h"
#include "utils/BeiBedarf.h"

#include <QTest>

using namespace norvana;

// The media layer (Qt Multimedia, GStreamer, PulseAudio) is loaded when a session first
// rings or calls, not when the session's call service is made.
class TestMedienBeiBedarf : public QObject
{
    Q_OBJECT

private slots:
    void erstBeimErstenAnruf()
    {
        test::FakeRtcSchicht rtc;
        test::FakeToene toene;
        int rtcGeholt = 0;
        int toeneGeholt = 0;
        VoiceCallService dienst(nullptr, BeiBedarf<RtcSchicht>([&] {
                                    ++rtcGeholt;
                                    return static_cast<RtcSchicht*>(&rtc);
                                }),
                                BeiBedarf<Toene>([&] {
                                    ++toeneGeholt;
                                    return static_cast<Toene*>(&toene);
                                }),
                                [] { return []() -> QCoro::Task<RelaisAuskunft> { co_return RelaisAuskunft{}; }(); });
        QCOMPARE(rtcGeholt, 0);
        QCOMPARE(toeneGeholt, 0);

        // A ring plays its tone: the sounds now, still no call layer.
        dienst.handleIncomingCall(77, QStringLiteral("staff-1"));
        QCOMPARE(toeneGeholt, 1);
        QVERIFY(!toene.spieler.isEmpty());
        dienst.rejectCall();
        QCOMPARE(rtcGeholt, 0);

        // The member's own call needs the call layer, once for the session.
        (void)test::abwarten(dienst.startCall(78));
        (void)test::abwarten(dienst.startCall(79));
        QCOMPARE(rtcGeholt, 1);
        QCOMPARE(toeneGeholt, 1);
    }

    void festerZeiger()
    {
        test::FakeToene toene;
        BeiBedarf<Toene> b(&toene);
        QVERIFY(b.geholt());
        QCOMPARE(b.get(), static_cast<Toene*>(&toene));
        BeiBedarf<Toene> leer(std::function<Toene*()>{});
        QVERIFY(!leer.geholt());
        QCOMPARE(leer.get(), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestMedienBeiBedarf)
#include "test_medienbeibedarf.moc"
