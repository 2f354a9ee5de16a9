#include "Abwarten.h"
#include "FakeToene.h"
#include "LogMitschrift.h"
#include "MitarbeiterGegenstelle.h"
#include "StandinServer.h"
#include "TurnRelais.h"
#include "models/chat/LiveEreignisse.h"
#include "norvana/BuildSettings.h"
#include "services/Dienste.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/ChatService.h"
#include "services/platform/rtc/MedienStrom.h"
#include "services/platform/rtc/RtcSchicht.h"
#include "utils/Json.h"

#include <QTest>

using namespace norvana;

namespace anruf_ohne_geraete {

constexpr qint64 gespraech = 31;

// The largest packet count of the staff console's "audio in" reports.
qint64 paketeBeimMitarbeiter(const QStringList& konsole)
{
    qint64 n = 0;
    for (const QString& z : konsole) {
        const qsizetype i = z.indexOf(QLatin1String("audio in: "));
        if (i >= 0)
            n = std::max(n, z.mid(i + 10).section(QLatin1Char(' '), 0, 0).toLongLong());
    }
    return n;
}

} // namespace anruf_ohne_geraete

// The stand-in's staff peer rings the member, whose call runs on the program's own media
// layer (the module it loads at run time) on this machine, which has no microphone or camera.
class TestAnrufOhneGeraete : public QObject
{
    Q_OBJECT

    test::TurnRelais m_relais;
    std::unique_ptr<RtcSchicht> m_rtc;

private slots:
    void initTestCase()
    {
        m_rtc = RtcSchicht::standard();
        QCOMPARE(m_rtc->fehlendeBausteine(), QStringList());
        const QList<MedienGeraet> geraete = test::abwarten(m_rtc->geraete());
        for (const MedienGeraet& g : geraete)
            if (g.kind != QLatin1String("audiooutput"))
                QSKIP("this machine has a microphone or a camera");
        QVERIFY2(m_relais.starten(), m_relais.fehler().constData());
    }

    void cleanupTestCase()
    {
        m_rtc.reset();
        Dienste::zuruecksetzen();
    }

    void annehmen_data()
    {
        QTest::addColumn<bool>("video");
        QTest::newRow("voice call") << false;
        QTest::newRow("video call") << true;
    }

    // A development build answers with the test tone (and picture) and the call stays up;
    // any other build ends it for want of a microphone, as it always did.
    void annehmen()
    {
        using namespace anruf_ohne_geraete;
        QFETCH(bool, video);
        standin::StandinServer::Optionen o;
        o.relaisGeheimnis = m_relais.geheimnis();
        o.relaisPort = m_relais.port();
        standin::StandinServer server(o);
        ChatService kanal{nullptr, nullptr};
        test::FakeToene toene;
        test::LogMitschrift log;
        QStringList konsole;
        QStringList vomMitglied;
        std::optional<CallOfferEvent> angebot;
        VoiceCallService* mitglied = nullptr;
        // Each side's frames reach the other from the event loop, as over the live channel.
        QObject weg;
        standin::MitarbeiterGegenstelle mitarbeiter(
            [&](const Json& f) {
                QMetaObject::invokeMethod(
                    &weg,
                    [&, f] {
                        const QString typ = json::text(f, "type").value_or(QString());
                        if (typ == QLatin1String("call_offer")) {
                            angebot = CallOfferEvent::ausJson(f);
                            mitglied->handleIncomingCall(angebot->conversationId, angebot->callerId);
                        } else if (typ == QLatin1String("ice_candidate")) {
                            emit kanal.iceCandidateStream(IceCandidateEvent::ausJson(f));
                        } else if (typ == QLatin1String("call_ended")) {
                            emit kanal.callEndedStream(CallEndedEvent::ausJson(f));
                        }
                    },
                    Qt::QueuedConnection);
            },
            [&konsole](const QString& z) { konsole << z; },
            [&server] { return server.relaisKonfiguration(QStringLiteral("staff")); });
        VoiceCallService dienst(
            &kanal, m_rtc.get(), &toene,
            [&server]() -> QCoro::Task<RelaisAuskunft> {
                RelaisAuskunft a{
                    server.relaisKonfiguration(QStringLiteral("M10001")).value(QStringLiteral("iceServers")).toList(),
                    {}};
                co_return a;
            },
            [&](const Json& s) {
                vomMitglied << QString::fromUtf8(json::schreiben(s));
                QMetaObject::invokeMethod(
                    &weg, [&mitarbeiter, s] { mitarbeiter.rahmen(s); }, Qt::QueuedConnection);
            });
        mitglied = &dienst;
        QList<CallStartFailure> fehler;
        connect(&dienst, &VoiceCallService::callFailureStream, this, [&fehler](CallStartFailure f) { fehler << f; });
        const auto zeilen = [&] { return (konsole + log.zeilen().filter(QStringLiteral("RTC"))).join(u'\n').toUtf8(); };

        mitarbeiter.anrufen(gespraech, video);
        QVERIFY2(test::bisWahr([&] { return dienst.callState() == CallState::ringing; }), zeilen());
        QVERIFY(angebot);
        const bool angenommen = test::abwarten(dienst.acceptCall(angebot->sdp, angebot->sdpType));

        if constexpr (!build::entwicklungsVertrauen) {
            QVERIFY(!angenommen);
            QCOMPARE(dienst.callState(), CallState::idle);
            QVERIFY(!vomMitglied.filter(QStringLiteral("\"call_end\"")).isEmpty());
            return;
        }
        QVERIFY2(angenommen, zeilen());
        const QStringList ersatz = log.zeilen().filter(QStringLiteral("(development build)"));
        QCOMPARE(ersatz, QStringList{video ? QStringLiteral("[I] [RTC] no microphone or camera found: using the test "
                                                            "tone and picture (development build)")
                                           : QStringLiteral("[I] [RTC] no microphone found: using the test tone "
                                                            "(development build)")});
        QCOMPARE(dienst.localStream()->spuren().size(), video ? 2 : 1);
        QVERIFY2(test::bisWahr([&] { return dienst.callState() == CallState::inCall; }), zeilen());

        // The test tone reaches the staff, and a video call's picture too, in the size the call asks for.
        QVERIFY2(test::bisWahr([&] { return paketeBeimMitarbeiter(konsole) > 0; }), zeilen());
        if (video)
            QVERIFY2(test::bisWahr([&] { return !konsole.filter(QStringLiteral("(1920x1080)")).isEmpty(); }), zeilen());
        QCOMPARE(dienst.callState(), CallState::inCall);
        QCOMPARE(fehler, QList<CallStartFailure>());
        QVERIFY(vomMitglied.filter(QStringLiteral("\"call_end\"")).isEmpty());

        dienst.endCall();
        QVERIFY2(test::bisWahr([&] { return !konsole.filter(QStringLiteral("the member hung up")).isEmpty(); }),
                 zeilen());
    }
};

QTEST_GUILESS_MAIN(TestAnrufOhneGeraete)
#include "test_anrufohnegeraete.moc"
