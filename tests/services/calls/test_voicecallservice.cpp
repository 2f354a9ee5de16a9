#include "Abwarten.h"
#include "FakeRtc.h"
#include "FakeToene.h"
#include "FakeUhr.h"
#include "LogMitschrift.h"
#include "services/Dienste.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/ChatService.h"

#include <QTest>

using namespace norvana;
using test::FakeRtcVerbindung;

namespace {

const QString ringback = QStringLiteral("assets/sounds/ringback.wav");
const QString rejected = QStringLiteral("assets/sounds/rejected.wav");

const QString sprachAngebot = QStringLiteral(
    "v=0\r\no=- 5 1 IN IP4 127.0.0.1\r\ns=-\r\nt=0 0\r\n"
    "m=audio 9 UDP/TLS/RTP/SAVPF 111\r\na=rtpmap:111 opus/48000/2\r\na=sendrecv\r\n");
const QString videoAngebot = sprachAngebot + QStringLiteral("m=video 9 UDP/TLS/RTP/SAVPF 96\r\na=rtpmap:96 VP8/90000\r\n");

IceCandidateEvent kandidat(qint64 gespraech, const QString& text, int index = 0)
{
    IceCandidateEvent e;
    e.conversationId = gespraech;
    e.candidate = text;
    e.sdpMid = QString::number(index);
    e.sdpMlineIndex = index;
    return e;
}

QStringList kandidatTexte(const FakeRtcVerbindung& v)
{
    QStringList texte;
    for (const auto& k : v.kandidaten)
        texte << k.candidate;
    return texte;
}

QString text(const Json& j)
{
    return QString::fromStdString(j.dump());
}

// The service with a scripted media platform, a recording signal sender,
// recorded tones and streams, on the fake clock.
struct Anlage {
    test::FakeUhr uhr;
    test::FakeRtcSchicht rtc;
    test::FakeToene toene;
    ChatService kanal{nullptr, nullptr};
    RelaisAuskunft relais{{QVariantMap{{QStringLiteral("urls"), QStringLiteral("turn:relay.example:3478")},
                                       {QStringLiteral("username"), QStringLiteral("u")},
                                       {QStringLiteral("credential"), QStringLiteral("p")}}},
                          {}};
    VoiceCallService dienst{&kanal, &rtc, &toene,
                            [this]() -> QCoro::Task<RelaisAuskunft> {
                                // A copy: QCoro moves from a plain lvalue given to co_return.
                                co_return RelaisAuskunft(relais);
                            },
                            [this](const Json& s) { gesendet << text(s); }};
    QStringList gesendet;
    QList<CallState> zustaende;
    QList<CallStartFailure> fehler;
    int fensterAn = 0;
    int fensterAus = 0;

    Anlage()
    {
        dienst.setzeFensterHaken([this] { ++fensterAn; }, [this] { ++fensterAus; });
        QObject::connect(&dienst, &VoiceCallService::callStateStream, [this](CallState s) { zustaende << s; });
        QObject::connect(&dienst, &VoiceCallService::callFailureStream, [this](CallStartFailure f) { fehler << f; });
    }

    FakeRtcVerbindung& verbindung() { return *rtc.letzte(); }

    bool anrufen(qint64 gespraech, bool video = false)
    {
        return test::abwarten(dienst.startCall(gespraech, video));
    }
    bool annehmen(const QString& angebot = sprachAngebot)
    {
        return test::abwarten(dienst.acceptCall(angebot, QStringLiteral("offer")));
    }
    void antworten() { test::abwarten(dienst.handleCallAnswer(QStringLiteral("v=0\r\n"), QStringLiteral("answer"))); }

    // Brings the service into the state for the conversation; a connecting call
    // stays waiting for its microphone.
    std::unique_ptr<test::Laufend<bool>> herstellen(CallState zustand, qint64 gespraech)
    {
        switch (zustand) {
        case CallState::idle:
            break;
        case CallState::calling:
            anrufen(gespraech);
            break;
        case CallState::ringing:
            dienst.handleIncomingCall(gespraech, QStringLiteral("staff-1"));
            break;
        case CallState::connecting:
            dienst.handleIncomingCall(gespraech, QStringLiteral("staff-1"));
            rtc.haengt << QStringLiteral("medien");
            return std::make_unique<test::Laufend<bool>>(dienst.acceptCall(sprachAngebot, QStringLiteral("offer")));
        case CallState::inCall:
            anrufen(gespraech);
            antworten();
            verbindung().iceZustandMelden(QStringLiteral("connected"));
            break;
        }
        return nullptr;
    }
};

QCoro::Task<bool> fertig(QCoro::Task<> aufgabe)
{
    co_await aufgabe;
    co_return true;
}

QString ende(qint64 gespraech)
{
    return text(Json{{"type", "call_end"}, {"conversation_id", gespraech}});
}

StatistikEintrag audioEin(const QVariantMap& werte)
{
    QVariantMap w = werte;
    w.insert(QStringLiteral("kind"), QStringLiteral("audio"));
    return StatistikEintrag{QStringLiteral("IN1"), QStringLiteral("inbound-rtp"), w};
}

QVariantMap pakete(qint64 empfangen, qint64 verloren, double jitter = 0.01)
{
    return {{QStringLiteral("packetsReceived"), empfangen},
            {QStringLiteral("packetsLost"), verloren},
            {QStringLiteral("jitter"), jitter}};
}

bool enthaelt(const QStringList& zeilen, const QString& teil)
{
    for (const auto& z : zeilen)
        if (z.contains(teil))
            return true;
    return false;
}

} // namespace

class TestVoiceCallService : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Dienste::zuruecksetzen(); }

    void besetzt_data()
    {
        QTest::addColumn<CallState>("zustand");
        QTest::addColumn<qint64>("neu");

        for (const auto& [name, zustand] : {std::pair{"ringing", CallState::ringing},
                                            std::pair{"connecting", CallState::connecting},
                                            std::pair{"calling", CallState::calling},
                                            std::pair{"inCall", CallState::inCall}}) {
            QTest::addRow("%s, other conversation", name) << zustand << qint64(9);
            QTest::addRow("%s, same conversation", name) << zustand << qint64(4);
        }
    }

    void besetzt()
    {
        QFETCH(CallState, zustand);
        QFETCH(qint64, neu);
        Anlage a;
        const auto laufend = a.herstellen(zustand, 4);
        QCOMPARE(a.dienst.callState(), zustand);
        const auto vorher = a.gesendet;
        const auto verbindungen = a.rtc.verbindungen.size();
        const auto zustaende = a.zustaende.size();

        a.dienst.handleIncomingCall(neu, QStringLiteral("staff-2"));

        QCOMPARE(a.gesendet, vorher + QStringList{text(Json{{"type", "call_reject"}, {"conversation_id", neu}, {"reason", "busy"}})});
        QCOMPARE(a.dienst.callState(), zustand);
        QCOMPARE(a.dienst.conversationId(), std::optional<qint64>(4));
        QCOMPARE(a.zustaende.size(), zustaende);
        QCOMPARE(a.rtc.verbindungen.size(), verbindungen);
        if (laufend) {
            a.rtc.haengt.clear();
            a.rtc.freigeben();
            QVERIFY(laufend->abwarten());
            QVERIFY(laufend->wert());
        }
    }

    void kandidatenVorDerAnnahme()
    {
        Anlage a;
        a.dienst.handleIncomingCall(7, QStringLiteral("staff-1"));
        for (const char* k : {"c1", "c2", "c3"})
            emit a.kanal.iceCandidateStream(kandidat(7, QLatin1String(k)));
        emit a.kanal.iceCandidateStream(kandidat(8, QStringLiteral("fremd")));
        QCOMPARE(a.dienst.wartendeKandidaten(), 3);

        a.rtc.neueVerbindungHaengt = {QStringLiteral("entfernt")};
        test::Laufend<bool> annahme(a.dienst.acceptCall(sprachAngebot, QStringLiteral("offer")));
        emit a.kanal.iceCandidateStream(kandidat(7, QStringLiteral("c4")));
        auto& v = a.verbindung();
        QVERIFY(v.kandidaten.isEmpty());

        v.haengt.clear();
        v.freigeben();
        QVERIFY(annahme.abwarten());
        QVERIFY(annahme.wert());
        QCOMPARE(kandidatTexte(v), (QStringList{"c1", "c2", "c3", "c4"}));
        QCOMPARE(a.dienst.wartendeKandidaten(), 0);
        QVERIFY(v.entfernt.has_value());

        emit a.kanal.iceCandidateStream(kandidat(7, QStringLiteral("c5"), 1));
        QCOMPARE(kandidatTexte(v).last(), QStringLiteral("c5"));
        QCOMPARE(v.kandidaten.last().sdpMLineIndex, std::optional<int>(1));
    }

    void kandidatenVorDerAntwort()
    {
        Anlage a;
        QVERIFY(a.anrufen(3));
        auto& v = a.verbindung();
        emit a.kanal.iceCandidateStream(kandidat(3, QStringLiteral("c1")));
        emit a.kanal.iceCandidateStream(kandidat(3, QStringLiteral("c2")));
        QVERIFY(v.kandidaten.isEmpty());

        // The first one is slow to add: one that arrives meanwhile still comes after the rest.
        v.haengt = {QStringLiteral("kandidat")};
        test::Laufend<bool> antwort(fertig(a.dienst.handleCallAnswer(QStringLiteral("v=0\r\n"), QStringLiteral("answer"))));
        emit a.kanal.iceCandidateStream(kandidat(3, QStringLiteral("c3")));
        v.haengt.clear();
        v.freigeben();
        QVERIFY(antwort.abwarten());
        QCOMPARE(kandidatTexte(v), (QStringList{"c1", "c2", "c3"}));
        QCOMPARE(a.dienst.wartendeKandidaten(), 0);
        QCOMPARE(a.dienst.callState(), CallState::calling);
    }

    void endeImLeerlauf()
    {
        Anlage a;
        a.dienst.endCall();
        a.dienst.handleCallEnded();
        QVERIFY(a.gesendet.isEmpty());
        QCOMPARE(a.zustaende, QList<CallState>{CallState::idle});
    }

    void startFehler_data()
    {
        QTest::addColumn<QString>("medienFehler");
        QTest::addColumn<bool>("ohneRelais");
        QTest::addColumn<QString>("relaisCode");
        QTest::addColumn<QString>("angebotFehler");
        QTest::addColumn<CallStartFailure>("grund");

        QTest::newRow("relay refused") << QString() << true << QStringLiteral("TURN_ABGELEHNT_401") << QString()
                                       << CallStartFailure::turnUnavailable;
        QTest::newRow("relay without code") << QString() << true << QString() << QString()
                                            << CallStartFailure::turnUnavailable;
        QTest::newRow("not signed in") << QString() << true << QStringLiteral("NICHT_ANGEMELDET") << QString()
                                       << CallStartFailure::notSignedIn;
        QTest::newRow("microphone refused") << QStringLiteral("NotAllowedError") << false << QString() << QString()
                                            << CallStartFailure::micPermissionDenied;
        QTest::newRow("no microphone") << QStringLiteral("NotFoundError") << false << QString() << QString()
                                       << CallStartFailure::micNotFound;
        QTest::newRow("offer fails") << QString() << false << QString() << QStringLiteral("OperationError")
                                     << CallStartFailure::unknown;
    }

    void startFehler()
    {
        QFETCH(QString, medienFehler);
        QFETCH(bool, ohneRelais);
        QFETCH(QString, relaisCode);
        QFETCH(QString, angebotFehler);
        QFETCH(CallStartFailure, grund);
        Anlage a;
        // The video call falls back to the microphone alone: both requests fail.
        if (!medienFehler.isEmpty())
            a.rtc.medienFehler << medienFehler << medienFehler;
        if (ohneRelais)
            a.relais = RelaisAuskunft{{}, relaisCode};
        if (!angebotFehler.isEmpty())
            a.rtc.neueVerbindungHaengt = {QStringLiteral("angebot")};

        test::Laufend<bool> start(a.dienst.startCall(5, true));
        if (!angebotFehler.isEmpty()) {
            a.verbindung().angebotFehler = angebotFehler;
            a.verbindung().haengt.clear();
            a.verbindung().freigeben();
        }
        QVERIFY(start.abwarten());
        QVERIFY(!start.wert());
        QCOMPARE(a.dienst.lastStartFailure(), std::optional<CallStartFailure>(grund));
        // No offer went out, but the other side learns that the call is over.
        QCOMPARE(a.gesendet, QStringList{ende(5)});
        QCOMPARE(a.dienst.callState(), CallState::idle);
        QVERIFY(a.fehler.isEmpty());
        for (const auto& strom : a.rtc.stroeme)
            for (const auto& spur : strom->spuren())
                QVERIFY(spur->beendet());
        for (const auto& v : a.rtc.verbindungen)
            QCOMPARE(v->geschlossen, 1);
    }

    // A machine without a sound input: the call ends, and the log says why.
    void annehmenOhneMikrofon()
    {
        Anlage a;
        test::LogMitschrift log;
        const QString grund = QStringLiteral("NotReadableError: Failed to connect: Connection refused");
        a.rtc.medienFehler << grund << grund;
        a.dienst.handleIncomingCall(3, QStringLiteral("staff-1"));
        QVERIFY(!a.annehmen(videoAngebot));
        QCOMPARE(a.dienst.lastStartFailure(), std::optional<CallStartFailure>(CallStartFailure::micNotFound));
        QCOMPARE(a.dienst.callState(), CallState::idle);
        QVERIFY2(enthaelt(log.zeilen(), QStringLiteral("audio-only fallback also failed [CallStartFailure.micNotFound]: ") + grund),
                 qPrintable(log.zeilen().join(u'\n')));
    }

    void abgewiesenerStart()
    {
        Anlage a;
        a.rtc.medienFehler << QStringLiteral("NotAllowedError");
        QVERIFY(!a.anrufen(1));
        QCOMPARE(a.dienst.lastStartFailure(), std::optional<CallStartFailure>(CallStartFailure::micPermissionDenied));

        // Nothing rings: the reason of the last failure stays.
        QVERIFY(!a.annehmen());
        QCOMPARE(a.dienst.lastStartFailure(), std::optional<CallStartFailure>(CallStartFailure::micPermissionDenied));

        // A call is running: a start is refused, and the old reason is gone.
        a.dienst.handleIncomingCall(2, QStringLiteral("staff-1"));
        QVERIFY(!a.anrufen(3));
        QCOMPARE(a.dienst.lastStartFailure(), std::nullopt);
        QCOMPARE(a.dienst.callState(), CallState::ringing);
        QCOMPARE(a.rtc.medienAnfragen.size(), 1);
    }

    void ablauf_data()
    {
        QTest::addColumn<bool>("eingehend");
        QTest::addColumn<bool>("video");

        QTest::newRow("outgoing voice") << false << false;
        QTest::newRow("outgoing video") << false << true;
        QTest::newRow("incoming voice") << true << false;
        QTest::newRow("incoming video") << true << true;
    }

    void ablauf()
    {
        QFETCH(bool, eingehend);
        QFETCH(bool, video);
        Anlage a;
        const QDateTime beginn = a.uhr.jetztZeit();
        if (eingehend) {
            a.dienst.handleIncomingCall(6, QStringLiteral("staff-1"));
            QCOMPARE(a.fensterAn, 1);
            QVERIFY(a.annehmen(video ? videoAngebot : sprachAngebot));
            QCOMPARE(a.gesendet.size(), 1);
            QVERIFY(a.gesendet.first().startsWith(QString(text(Json{{"type", "call_answer"}, {"conversation_id", 6}, {"sdp", ""}})).chopped(3)));
        } else {
            QVERIFY(a.anrufen(6, video));
            QCOMPARE(a.gesendet.size(), 1);
            QVERIFY(a.gesendet.first().startsWith(
                text(Json{{"type", "call_offer"}, {"conversation_id", 6}, {"target_user_id", "support"}, {"sdp", ""}}).chopped(3)));
            a.antworten();
        }
        QCOMPARE(a.dienst.isVideoCall(), video);
        QCOMPARE(a.dienst.isSpeakerOn(), video);
        // A video request carries the camera's constraints, a voice request false.
        QCOMPARE(a.rtc.medienAnfragen.last().value(QStringLiteral("video")) != QVariant(false), video);
        const auto config = a.verbindung().konfiguration;
        QCOMPARE(config.value(QStringLiteral("iceTransportPolicy")).toString(), QStringLiteral("relay"));
        QCOMPARE(config.value(QStringLiteral("iceServers")).toList().size(), 1);
        QCOMPARE(a.dienst.anrufGuete(), 0);
        QVERIFY(a.dienst.connectedAt().isNull());

        a.uhr.vorspulen(1500);
        a.verbindung().iceZustandMelden(QStringLiteral("connected"));
        QCOMPARE(a.dienst.callState(), CallState::inCall);
        QCOMPARE(a.dienst.connectedAt(), beginn.addMSecs(1500));
        const QList<CallState> erwartet =
            eingehend ? QList<CallState>{CallState::ringing, CallState::connecting, CallState::inCall}
                      : QList<CallState>{CallState::calling, CallState::inCall};
        QCOMPARE(a.zustaende, erwartet);

        a.dienst.toggleMute();
        a.dienst.toggleSpeaker();
        if (video)
            a.dienst.toggleCamera();
        QVERIFY(a.dienst.isMuted());
        QCOMPARE(a.dienst.isCameraOff(), video);
        QVERIFY(!a.dienst.localStream()->audioSpuren().first()->aktiv());

        a.dienst.endCall();
        QCOMPARE(a.gesendet.last(), ende(6));
        QCOMPARE(a.dienst.callState(), CallState::idle);
        QVERIFY(!a.dienst.isMuted());
        QVERIFY(!a.dienst.isSpeakerOn());
        QVERIFY(!a.dienst.isVideoCall());
        QVERIFY(!a.dienst.isCameraOff());
        QCOMPARE(a.dienst.anrufGuete(), 0);
        QVERIFY(a.dienst.connectedAt().isNull());
        QVERIFY(!a.dienst.localStream());
        QCOMPARE(a.verbindung().geschlossen, 1);
        QCOMPARE(a.uhr.aktiveTimer(), 0);
        QCOMPARE(a.toene.gespielt(rejected), 0);
        for (const auto& s : a.toene.spieler)
            QVERIFY(!s->spielt);
    }

    void toene()
    {
        Anlage a;
        a.dienst.handleIncomingCall(1, QStringLiteral("staff-1"));
        auto klingel = a.toene.fuer(ringback);
        QCOMPARE(klingel.size(), 1);
        QCOMPARE(klingel.first()->schritte,
                 (QStringList{"quelle assets/sounds/ringback.wav", "schleife ja", "lautstaerke 1", "spielen"}));
        a.dienst.rejectCall();
        QCOMPARE(a.gesendet, QStringList{text(Json{{"type", "call_reject"}, {"conversation_id", 1}, {"reason", "rejected"}})});
        QVERIFY(!klingel.first()->spielt);

        QVERIFY(a.anrufen(2));
        klingel = a.toene.fuer(ringback);
        QCOMPARE(klingel.size(), 2);
        QVERIFY(klingel.last()->spielt);
        QVERIFY(klingel.last()->schleife);
    }

    void abweisung_data()
    {
        QTest::addColumn<CallState>("zustand");
        QTest::addColumn<int>("gespielt");

        QTest::newRow("calling") << CallState::calling << 1;
        QTest::newRow("ringing") << CallState::ringing << 0;
        QTest::newRow("connecting") << CallState::connecting << 0;
        QTest::newRow("inCall") << CallState::inCall << 0;
        QTest::newRow("idle") << CallState::idle << 0;
    }

    void abweisung()
    {
        QFETCH(CallState, zustand);
        QFETCH(int, gespielt);
        Anlage a;
        const auto laufend = a.herstellen(zustand, 4);
        const auto vorher = a.gesendet;

        a.dienst.handleCallRejected(QStringLiteral("rejected"));

        QCOMPARE(a.toene.gespielt(rejected), gespielt);
        QCOMPARE(a.gesendet, vorher);
        QCOMPARE(a.dienst.callState(), gespielt ? CallState::idle : zustand);
        if (gespielt) {
            const auto ton = a.toene.fuer(rejected).first();
            QVERIFY(!ton->schleife);
            // It goes on after the call is over.
            QVERIFY(ton->spielt);
        }
        if (laufend) {
            a.rtc.haengt.clear();
            a.rtc.freigeben();
            QVERIFY(laufend->abwarten());
        }
    }

    void tonFehlerHaeltNichtsAuf()
    {
        Anlage a;
        a.toene.spielenWirft = true;
        QVERIFY(a.anrufen(1));
        a.dienst.handleCallRejected(QStringLiteral("x"));
        QCOMPARE(a.dienst.callState(), CallState::idle);
    }

    void endeWaehrendDesAufbaus_data()
    {
        QTest::addColumn<bool>("eingehend");
        QTest::addColumn<QString>("schicht");   // step of the platform that waits
        QTest::addColumn<QString>("verbindung"); // step of the connection that waits
        QTest::addColumn<bool>("vomKanal");      // the peer hangs up instead of the member

        for (bool eingehend : {false, true}) {
            const char* seite = eingehend ? "accept" : "start";
            QTest::addRow("%s, member ends while the microphone opens", seite)
                << eingehend << QStringLiteral("medien") << QString() << false;
            QTest::addRow("%s, peer ends while the connection is made", seite)
                << eingehend << QStringLiteral("verbindung") << QString() << true;
            QTest::addRow("%s, member ends while the connection is made", seite)
                << eingehend << QStringLiteral("verbindung") << QString() << false;
        }
        QTest::newRow("start, peer ends while the offer is made") << false << QString() << QStringLiteral("angebot") << true;
        QTest::newRow("accept, member ends while the answer is made")
            << true << QString() << QStringLiteral("antwort") << false;
    }

    void endeWaehrendDesAufbaus()
    {
        QFETCH(bool, eingehend);
        QFETCH(QString, schicht);
        QFETCH(QString, verbindung);
        QFETCH(bool, vomKanal);
        Anlage a;
        if (!schicht.isEmpty())
            a.rtc.haengt << schicht;
        if (!verbindung.isEmpty())
            a.rtc.neueVerbindungHaengt << verbindung;
        if (eingehend)
            a.dienst.handleIncomingCall(8, QStringLiteral("staff-1"));
        test::Laufend<bool> aufbau(eingehend ? a.dienst.acceptCall(videoAngebot, QStringLiteral("offer"))
                                             : a.dienst.startCall(8, true));
        QVERIFY(!aufbau.fertig());

        if (vomKanal) {
            CallEndedEvent e;
            e.conversationId = 8;
            emit a.kanal.callEndedStream(e);
        } else {
            a.dienst.endCall();
        }
        QCOMPARE(a.dienst.callState(), CallState::idle);
        const QStringList nachEnde = a.gesendet;

        a.rtc.haengt.clear();
        a.rtc.neueVerbindungHaengt.clear();
        a.rtc.freigeben();
        for (const auto& v : a.rtc.verbindungen) {
            v->haengt.clear();
            v->freigeben();
        }
        QVERIFY(aufbau.abwarten());
        QVERIFY(!aufbau.wert());

        QCOMPARE(a.gesendet, nachEnde);
        QCOMPARE(a.dienst.callState(), CallState::idle);
        QVERIFY(!a.dienst.localStream());
        QCOMPARE(a.uhr.aktiveTimer(), 0);
        QCOMPARE(a.dienst.lastStartFailure(), std::nullopt);
        for (const auto& strom : a.rtc.stroeme)
            for (const auto& spur : strom->spuren())
                QVERIFY(spur->beendet());
        for (const auto& v : a.rtc.verbindungen)
            QCOMPARE(v->geschlossen, 1);

        // The next call starts clean.
        QVERIFY(a.anrufen(9));
        QCOMPARE(a.dienst.callState(), CallState::calling);
    }

    void fremdeEreignisse()
    {
        Anlage a;
        QVERIFY(a.anrufen(3));
        auto alt = a.rtc.verbindungen.last();
        CallEndedEvent fremd;
        fremd.conversationId = 4;
        emit a.kanal.callEndedStream(fremd);
        QCOMPARE(a.dienst.callState(), CallState::calling);

        a.dienst.endCall();
        QVERIFY(a.anrufen(5));
        const auto vorher = a.gesendet;
        // Late events of the first call's connection do not touch the second.
        alt->kandidatMelden(IceKandidat{QStringLiteral("candidate:1 1 udp 1 198.51.100.7 3478 typ relay"),
                                        QStringLiteral("0"), 0});
        alt->verbindungsZustandMelden(QStringLiteral("failed"));
        QCOMPARE(a.gesendet, vorher);
        QCOMPARE(a.dienst.callState(), CallState::calling);

        a.verbindung().kandidatMelden(IceKandidat{QStringLiteral("candidate:2 1 udp 1 198.51.100.7 3478 typ relay"),
                                                  QStringLiteral("0"), 0});
        QCOMPARE(a.gesendet.last(),
                 text(Json{{"type", "ice_candidate"},
                           {"conversation_id", 5},
                           {"candidate", "candidate:2 1 udp 1 198.51.100.7 3478 typ relay"},
                           {"sdp_mid", "0"},
                           {"sdp_mline_index", 0}}));
    }

    void abbruch_data()
    {
        QTest::addColumn<QString>("art");   // which event the connection reports
        QTest::addColumn<QString>("zustand");
        QTest::addColumn<bool>("relayImSdp");
        QTest::addColumn<bool>("endet");
        QTest::addColumn<QList<CallStartFailure>>("fehler");

        QTest::newRow("connection disconnected") << "verbindung" << "disconnected" << false << true
                                                 << QList<CallStartFailure>{};
        QTest::newRow("connection failed") << "verbindung" << "failed" << false << true << QList<CallStartFailure>{};
        QTest::newRow("ICE failed") << "ice" << "failed" << false << true
                                    << QList<CallStartFailure>{CallStartFailure::noMediaPath};
        QTest::newRow("ICE checking") << "ice" << "checking" << false << false << QList<CallStartFailure>{};
        QTest::newRow("gathering done without any relay candidate")
            << "sammeln" << "complete" << false << true << QList<CallStartFailure>{CallStartFailure::turnUnavailable};
        QTest::newRow("gathering done, relay candidate in the description")
            << "sammeln" << "complete" << true << false << QList<CallStartFailure>{};
    }

    void abbruch()
    {
        QFETCH(QString, art);
        QFETCH(QString, zustand);
        QFETCH(bool, relayImSdp);
        QFETCH(bool, endet);
        QFETCH(QList<CallStartFailure>, fehler);
        Anlage a;
        QVERIFY(a.anrufen(4));
        auto& v = a.verbindung();
        if (relayImSdp)
            v.lokal->sdp += QStringLiteral("a=candidate:1 1 udp 41885439 198.51.100.7 3478 typ relay raddr 0.0.0.0 rport 0\r\n");
        const auto vorher = a.gesendet;

        if (art == QLatin1String("verbindung"))
            v.verbindungsZustandMelden(zustand);
        else if (art == QLatin1String("ice"))
            v.iceZustandMelden(zustand);
        else
            v.sammelZustandMelden(zustand);

        QCOMPARE(a.dienst.callState(), endet ? CallState::idle : CallState::calling);
        QCOMPARE(a.gesendet, endet ? vorher + QStringList{ende(4)} : vorher);
        QCOMPARE(a.fehler, fehler);
        QCOMPARE(v.geschlossen, endet ? 1 : 0);
        // Reading the description leaves it in place.
        QCOMPARE(v.lokal->sdp.contains(QLatin1String("typ relay")), relayImSdp);
    }

    void ohneSender()
    {
        Anlage a;
        VoiceCallService dienst(&a.kanal, &a.rtc, &a.toene,
                                [&a]() -> QCoro::Task<RelaisAuskunft> { co_return RelaisAuskunft(a.relais); });
        dienst.handleIncomingCall(1, QStringLiteral("staff-1"));
        dienst.rejectCall();
        QCOMPARE(dienst.callState(), CallState::idle);
    }

    void medienWache_data()
    {
        QTest::addColumn<bool>("kandidatGesendet");
        QTest::addColumn<qint64>("empfangen");
        QTest::addColumn<CallState>("danach");
        QTest::addColumn<QList<CallStartFailure>>("fehler");

        QTest::newRow("bytes flow") << true << qint64(1200) << CallState::inCall << QList<CallStartFailure>{};
        QTest::newRow("no bytes after candidates")
            << true << qint64(0) << CallState::idle << QList<CallStartFailure>{CallStartFailure::noMediaPath};
        QTest::newRow("no bytes, no candidates")
            << false << qint64(0) << CallState::idle << QList<CallStartFailure>{CallStartFailure::turnUnavailable};
    }

    void medienWache()
    {
        QFETCH(bool, kandidatGesendet);
        QFETCH(qint64, empfangen);
        QFETCH(CallState, danach);
        QFETCH(QList<CallStartFailure>, fehler);
        Anlage a;
        a.dienst.handleIncomingCall(2, QStringLiteral("staff-1"));
        QVERIFY(a.annehmen());
        auto& v = a.verbindung();
        if (kandidatGesendet)
            v.kandidatMelden(IceKandidat{QStringLiteral("candidate:1 1 udp 1 198.51.100.7 3478 typ relay"),
                                         QStringLiteral("0"), 0});
        v.statistikFolge = {{StatistikEintrag{QStringLiteral("CP1"), QStringLiteral("candidate-pair"),
                                              {{QStringLiteral("bytesReceived"), empfangen}}}}};
        a.uhr.vorspulen(VoiceCallService::medienWacheMs - 1);
        QCOMPARE(a.dienst.callState(), CallState::connecting);
        a.uhr.vorspulen(1);
        QCOMPARE(a.dienst.callState(), danach);
        QCOMPARE(a.fehler, fehler);
        if (!fehler.isEmpty())
            QCOMPARE(a.gesendet.last(), ende(2));
    }
    void medienWacheFreigabe()
    {
        Anlage a;
        a.dienst.handleIncomingCall(2, QStringLiteral("staff-1"));
        QVERIFY(a.annehmen());
        auto& v = a.verbindung();
        v.kandidatMelden(IceKandidat{QStringLiteral("candidate:1 1 udp 1 198.51.100.7 3478 typ relay"),
                                     QStringLiteral("0"), 0});
        QCOMPARE(a.dienst.callState(), CallState::connecting);
        a.uhr.vorspulen(VoiceCallService::medienWacheMs - 1);
        QCOMPARE(a.verbindung().geschlossen, 0);
        a.uhr.vorspulen(1);
        // The failure is published, the other side hears of it, and nothing is left.
        QCOMPARE(a.fehler, QList<CallStartFailure>{CallStartFailure::noMediaPath});
        QCOMPARE(a.gesendet.last(), ende(2));
        QCOMPARE(a.rtc.letzte()->geschlossen, 1);
        QVERIFY(!a.dienst.localStream());
        QVERIFY(a.rtc.stroeme.first()->spuren().first()->beendet());
    }

    void videoAngebote_data()
    {
        QTest::addColumn<QString>("angebot");
        QTest::addColumn<bool>("video");
        const QString kopf = QStringLiteral("v=0\r\no=- 5 1 IN IP4 127.0.0.1\r\ns=-\r\nt=0 0\r\n");
        // The media layer's own offer: the video section rides on the bundle with port 0.
        QTest::newRow("bundle-only video") << kopf + QStringLiteral(
            "a=group:BUNDLE audio0 video1\r\nm=audio 9 UDP/TLS/RTP/SAVPF 96\r\na=mid:audio0\r\na=sendrecv\r\n"
            "a=rtpmap:96 OPUS/48000/2\r\nm=video 0 UDP/TLS/RTP/SAVPF 97\r\na=bundle-only\r\na=mid:video1\r\n"
            "a=sendrecv\r\na=rtpmap:97 VP8/90000\r\n") << true;
        QTest::newRow("browser offer") << kopf + QStringLiteral(
            "a=group:BUNDLE 0 1\r\nm=audio 9 UDP/TLS/RTP/SAVPF 111\r\na=mid:0\r\na=sendrecv\r\n"
            "a=rtpmap:111 opus/48000/2\r\nm=video 9 UDP/TLS/RTP/SAVPF 96 97\r\na=mid:1\r\na=sendrecv\r\n"
            "a=rtpmap:96 VP8/90000\r\na=rtpmap:97 rtx/90000\r\na=fmtp:97 apt=96\r\n") << true;
        QTest::newRow("rejected video section") << kopf + QStringLiteral(
            "m=audio 9 UDP/TLS/RTP/SAVPF 111\r\na=sendrecv\r\nm=video 0 UDP/TLS/RTP/SAVPF 96\r\n") << false;
    }

    // The answer carries video exactly when the offer sends it.
    void videoAngebote()
    {
        QFETCH(QString, angebot);
        QFETCH(bool, video);
        Anlage a;
        a.dienst.handleIncomingCall(4, QStringLiteral("staff-1"));
        QVERIFY(a.annehmen(angebot));
        QCOMPARE(a.dienst.isVideoCall(), video);
        QCOMPARE(a.rtc.medienAnfragen.last().value(QStringLiteral("video")) != QVariant(false), video);
    }

    void medienWacheOhneStatistik_data()
    {
        QTest::addColumn<bool>("zweiteLesbar");
        QTest::addColumn<qint64>("empfangen");
        QTest::addColumn<CallState>("danach");
        QTest::addColumn<QList<CallStartFailure>>("fehler");

        QTest::newRow("readable on the second check, bytes")
            << true << qint64(800) << CallState::inCall << QList<CallStartFailure>{};
        QTest::newRow("readable on the second check, no bytes")
            << true << qint64(0) << CallState::idle << QList<CallStartFailure>{CallStartFailure::noMediaPath};
        QTest::newRow("unreadable twice")
            << false << qint64(0) << CallState::idle << QList<CallStartFailure>{CallStartFailure::noMediaPath};
    }

    void medienWacheOhneStatistik()
    {
        QFETCH(bool, zweiteLesbar);
        QFETCH(qint64, empfangen);
        QFETCH(CallState, danach);
        QFETCH(QList<CallStartFailure>, fehler);
        Anlage a;
        test::LogMitschrift log;
        a.dienst.handleIncomingCall(2, QStringLiteral("staff-1"));
        QVERIFY(a.annehmen());
        auto& v = a.verbindung();
        v.kandidatMelden(IceKandidat{QStringLiteral("candidate:1 1 udp 1 198.51.100.7 3478 typ relay"),
                                     QStringLiteral("0"), 0});
        v.statistikFehler = QStringLiteral("OperationError");
        a.uhr.vorspulen(VoiceCallService::medienWacheMs);
        // Nothing was seen: the call stays, unconfirmed, and nobody claims bytes flowed.
        QCOMPARE(a.dienst.callState(), CallState::connecting);
        QVERIFY(a.fehler.isEmpty());
        QVERIFY(a.dienst.connectedAt().isNull());
        QStringList z = log.zeilen();
        QVERIFY(enthaelt(z, QStringLiteral("watchdog getStats failed")));
        QVERIFY(!enthaelt(z, QStringLiteral("media path confirmed")));
        QVERIFY(!enthaelt(z, QStringLiteral("flowing bytes")));

        if (zweiteLesbar) {
            v.statistikFehler.reset();
            v.statistikFolge = {{StatistikEintrag{QStringLiteral("CP1"), QStringLiteral("candidate-pair"),
                                                  {{QStringLiteral("bytesReceived"), empfangen}}}}};
        }
        a.uhr.vorspulen(VoiceCallService::medienWacheMs - 1);
        QCOMPARE(a.dienst.callState(), CallState::connecting);
        a.uhr.vorspulen(1);
        QCOMPARE(a.dienst.callState(), danach);
        QCOMPARE(a.fehler, fehler);
        z = log.zeilen();
        QCOMPARE(enthaelt(z, QStringLiteral("found flowing bytes")), empfangen > 0);
        if (!fehler.isEmpty())
            QCOMPARE(a.gesendet.last(), ende(2));
    }

    void frueheBestaetigung()
    {
        Anlage a;
        test::LogMitschrift log;
        a.dienst.handleIncomingCall(2, QStringLiteral("staff-1"));
        QVERIFY(a.annehmen());
        auto& v = a.verbindung();
        v.iceZustandMelden(QStringLiteral("connected"));
        v.verbindungsZustandMelden(QStringLiteral("connected"));
        v.iceZustandMelden(QStringLiteral("completed"));
        QCOMPARE(a.dienst.callState(), CallState::inCall);
        const QDateTime verbunden = a.dienst.connectedAt();
        QVERIFY(!verbunden.isNull());
        // The watchdog is gone: no bytes after 20 s change nothing.
        v.statistikFolge = {{StatistikEintrag{QStringLiteral("CP1"), QStringLiteral("candidate-pair"),
                                              {{QStringLiteral("bytesReceived"), 0}}}}};
        a.uhr.vorspulen(VoiceCallService::medienWacheMs * 2);
        QCOMPARE(a.dienst.callState(), CallState::inCall);
        QVERIFY(a.fehler.isEmpty());
        QCOMPARE(a.dienst.connectedAt(), verbunden);
        QCOMPARE(log.zeilen().filter(QStringLiteral("media path confirmed")).size(), 1);
        QCOMPARE(a.zustaende.count(CallState::inCall), 1);
    }

    void ohneRelaisKandidat_data()
    {
        QTest::addColumn<QString>("lokalSdp");
        QTest::addColumn<bool>("scheitert");

        QTest::newRow("no relay") << QStringLiteral("v=0\r\na=candidate:1 1 udp 1 10.0.0.2 5000 typ host\r\n") << true;
        QTest::newRow("relay in description")
            << QStringLiteral("v=0\r\na=candidate:1 1 udp 1 198.51.100.7 3478 typ relay\r\n") << false;
    }

    void ohneRelaisKandidat()
    {
        QFETCH(QString, lokalSdp);
        QFETCH(bool, scheitert);
        Anlage a;
        QVERIFY(a.anrufen(3));
        auto& v = a.verbindung();
        v.lokal = SitzungsBeschreibung{lokalSdp, QStringLiteral("offer")};
        v.sammelZustandMelden(QStringLiteral("complete"));
        QVERIFY(QTest::qWaitFor([&] { return !scheitert || a.dienst.callState() == CallState::idle; }, 1000));
        if (scheitert) {
            QCOMPARE(a.fehler, QList<CallStartFailure>{CallStartFailure::turnUnavailable});
            QCOMPARE(a.gesendet.last(), ende(3));
        } else {
            QCOMPARE(a.dienst.callState(), CallState::calling);
            QVERIFY(a.fehler.isEmpty());
        }
    }

    void getrennt()
    {
        Anlage a;
        a.herstellen(CallState::inCall, 4);
        a.verbindung().verbindungsZustandMelden(QStringLiteral("disconnected"));
        QCOMPARE(a.dienst.callState(), CallState::idle);
        QCOMPARE(a.gesendet.last(), ende(4));
        QVERIFY(a.fehler.isEmpty());
    }

    void alteVerbindung()
    {
        Anlage a;
        QVERIFY(a.anrufen(3));
        auto* alt = a.rtc.letzte();
        a.dienst.endCall();
        QVERIFY(a.anrufen(4));
        QVERIFY(a.rtc.letzte() != alt);
        const QStringList vorher = a.gesendet;
        alt->kandidatMelden(IceKandidat{QStringLiteral("candidate:1 1 udp 1 198.51.100.7 3478 typ relay"),
                                        QStringLiteral("0"), 0});
        alt->sammelZustandMelden(QStringLiteral("complete"));
        alt->iceZustandMelden(QStringLiteral("failed"));
        alt->verbindungsZustandMelden(QStringLiteral("disconnected"));
        alt->iceZustandMelden(QStringLiteral("connected"));
        QCoreApplication::processEvents();
        QCOMPARE(a.dienst.callState(), CallState::calling);
        QCOMPARE(a.gesendet, vorher);
        QVERIFY(a.fehler.isEmpty());
    }

    void kandidatImLog()
    {
        Anlage a;
        test::LogMitschrift log;
        QVERIFY(a.anrufen(3));
        a.verbindung().kandidatMelden(IceKandidat{
            QStringLiteral("candidate:7 1 udp 41885439 198.51.100.7 3478 typ relay raddr 203.0.113.9 rport 5000"),
            QStringLiteral("0"), 0});
        a.verbindung().kandidatMelden(IceKandidat{
            QStringLiteral("candidate:8 1 udp 41885439 2001:db8::7 3478 typ relay raddr 2001:db8::9 rport 5000"),
            QStringLiteral("0"), 0});
        const QString alles = log.zeilen().join(QLatin1Char('\n'));
        QVERIFY(alles.contains(QStringLiteral("candidate:7 1 udp 41885439 x.x.x.x 3478 typ relay raddr x.x.x.x rport 5000")));
        for (const char* adresse : {"198.51.100.7", "203.0.113.9", "2001:db8"})
            QVERIFY2(!alles.contains(QLatin1String(adresse)), adresse);
        // The other side still gets the whole candidate.
        QVERIFY(a.gesendet.join(QString()).contains(QStringLiteral("198.51.100.7")));
    }

    void aufnahmeFehler_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<CallStartFailure>("grund");

        QTest::newRow("devices not found") << QStringLiteral("DevicesNotFoundError") << CallStartFailure::micNotFound;
        QTest::newRow("not readable") << QStringLiteral("NotReadableError") << CallStartFailure::micNotFound;
        QTest::newRow("over constrained") << QStringLiteral("OverconstrainedError") << CallStartFailure::micNotFound;
        QTest::newRow("security") << QStringLiteral("SecurityError") << CallStartFailure::micPermissionDenied;
        QTest::newRow("allowed before found") << QStringLiteral("NotAllowedError NotFoundError")
                                              << CallStartFailure::micPermissionDenied;
        QTest::newRow("found before allowed") << QStringLiteral("NotFoundError NotAllowedError")
                                              << CallStartFailure::micPermissionDenied;
        QTest::newRow("other") << QStringLiteral("AbortError") << CallStartFailure::unknown;
    }

    void aufnahmeFehler()
    {
        QFETCH(QString, name);
        QFETCH(CallStartFailure, grund);
        Anlage a;
        a.rtc.medienFehler << name;
        QVERIFY(!a.anrufen(1));
        QCOMPARE(a.dienst.lastStartFailure(), std::optional<CallStartFailure>(grund));
        QCOMPARE(a.rtc.medienAnfragen.size(), 1);
        QVERIFY(a.rtc.verbindungen.isEmpty());
    }

    void ohneKamera()
    {
        Anlage a;
        a.rtc.medienFehler << QStringLiteral("NotAllowedError");
        QVERIFY(a.anrufen(5, true));
        QVERIFY(a.dienst.isVideoCall());
        QCOMPARE(a.dienst.lastStartFailure(), std::nullopt);
        QCOMPARE(a.rtc.medienAnfragen.size(), 2);
        QCOMPARE(a.rtc.medienAnfragen.last().value(QStringLiteral("video")), QVariant(false));
        QVERIFY(a.dienst.eigeneVideoSpur().isEmpty());
        const auto& sender = a.verbindung().senderListe;
        QCOMPARE(sender.size(), 1);
        QCOMPARE(sender.first()->spur()->art(), QStringLiteral("audio"));
        QCOMPARE(sender.first()->gesetzt.size(), 1);
        const auto k = sender.first()->gesetzt.first().encodings;
        QCOMPARE(k.size(), 1);
        QCOMPARE(k.first().maxBitrate, std::optional<qint64>(VoiceCallService::audioBitrate));
        QCOMPARE(k.first().maxFramerate, std::nullopt);
    }

    void kappen_data()
    {
        QTest::addColumn<int>("vorhanden");

        QTest::newRow("none") << 0;
        QTest::newRow("two") << 2;
    }

    void kappen()
    {
        QFETCH(int, vorhanden);
        Anlage a;
        for (int i = 0; i < vorhanden; ++i) {
            SenderKodierung k;
            k.rid = QString::number(i);
            k.maxBitrate = 1000;
            a.rtc.neueSenderKodierungen << k;
        }
        QVERIFY(a.anrufen(5, true));
        const auto& sender = a.verbindung().senderListe;
        QCOMPARE(sender.size(), 2);
        for (const auto& s : sender) {
            const bool bild = s->spur()->art() == QLatin1String("video");
            const auto k = s->parameterStand.encodings;
            QCOMPARE(k.size(), std::max(vorhanden, 1));
            for (int i = 0; i < k.size(); ++i) {
                QCOMPARE(k.at(i).maxBitrate,
                         std::optional<qint64>(bild ? VoiceCallService::videoBitrate : VoiceCallService::audioBitrate));
                QCOMPARE(k.at(i).maxFramerate, bild ? std::optional<double>(60) : std::nullopt);
                if (vorhanden)
                    QCOMPARE(k.at(i).rid, std::optional<QString>(QString::number(i)));
                else
                    QCOMPARE(k.at(i).priority, std::optional<QString>(QStringLiteral("low")));
            }
        }
    }

    void guete()
    {
        Anlage a;
        QList<int> aenderungen;
        QObject::connect(&a.dienst, &VoiceCallService::anrufGueteGeaendert, [&](int g) { aenderungen << g; });
        a.herstellen(CallState::inCall, 4);
        auto& v = a.verbindung();
        v.statistikFolge = {{audioEin(pakete(5000, 0))},
                            {audioEin(pakete(6000, 5, 0.02))},
                            {audioEin(pakete(7000, 5, 0.02))},
                            {audioEin(pakete(7005, 5, 0.02))},
                            {audioEin({{QStringLiteral("packetsReceived"), 9000}})}};
        a.uhr.vorspulen(VoiceCallService::statistikMs);
        // The first report is only the baseline.
        QCOMPARE(a.dienst.anrufGuete(), 0);
        QVERIFY(aenderungen.isEmpty());
        a.uhr.vorspulen(VoiceCallService::statistikMs);
        QCOMPARE(a.dienst.anrufGuete(), 3);
        a.uhr.vorspulen(VoiceCallService::statistikMs);
        QCOMPARE(a.dienst.anrufGuete(), 3);
        a.uhr.vorspulen(VoiceCallService::statistikMs);
        QCOMPARE(a.dienst.anrufGuete(), 0);
        // A report without the lost packets changes nothing.
        a.uhr.vorspulen(VoiceCallService::statistikMs);
        QCOMPARE(a.dienst.anrufGuete(), 0);
        QCOMPARE(aenderungen, (QList<int>{3, 0}));

        a.dienst.endCall();
        a.herstellen(CallState::inCall, 5);
        auto& neu = a.verbindung();
        neu.statistikFolge = {{audioEin(pakete(100, 0))}};
        a.uhr.vorspulen(VoiceCallService::statistikMs);
        // A new call takes a new baseline: the old counters are not its own.
        QCOMPARE(a.dienst.anrufGuete(), 0);
    }

    void statistikBestaetigt()
    {
        Anlage a;
        test::LogMitschrift log;
        QVERIFY(a.anrufen(3));
        a.antworten();
        a.verbindung().statistikFolge = {
            {StatistikEintrag{QStringLiteral("CP1"), QStringLiteral("candidate-pair"),
                              {{QStringLiteral("state"), QStringLiteral("in-progress")}, {QStringLiteral("bytesReceived"), 300}}}},
            {StatistikEintrag{QStringLiteral("CP1"), QStringLiteral("candidate-pair"),
                              {{QStringLiteral("state"), QStringLiteral("succeeded")}, {QStringLiteral("bytesReceived"), 300}}}}};
        a.uhr.vorspulen(VoiceCallService::statistikMs);
        QCOMPARE(a.dienst.callState(), CallState::calling);
        a.uhr.vorspulen(VoiceCallService::statistikMs);
        QCOMPARE(a.dienst.callState(), CallState::inCall);
        QVERIFY(enthaelt(log.zeilen(), QStringLiteral("media path confirmed via candidate-pair succeeded (300 B received)")));
        QVERIFY(enthaelt(log.zeilen(), QStringLiteral("[I] [ICESTAT] [PAIR] state=succeeded")));
    }

    void statistikFehlerLaeuftWeiter()
    {
        Anlage a;
        QVERIFY(a.anrufen(3));
        a.verbindung().statistikFehler = QStringLiteral("OperationError");
        a.uhr.vorspulen(VoiceCallService::statistikMs * 2);
        const int gelesen = a.verbindung().statistikGelesen;
        QCOMPARE(gelesen, 2);
        a.dienst.endCall();
        a.uhr.vorspulen(VoiceCallService::statistikMs * 2);
        QCOMPARE(a.rtc.verbindungen.first()->statistikGelesen, gelesen);
    }
};

QTEST_GUILESS_MAIN(TestVoiceCallService)
#include "test_voicecallservice.moc"
