#include "LogMitschrift.h"
#include "services/calls/SdpText.h"

#include <QTest>

using namespace norvana;

namespace {

QString zeilen(std::initializer_list<const char*> liste)
{
    QString text;
    for (const char* z : liste)
        text += QLatin1String(z) + QStringLiteral("\r\n");
    return text;
}

const char* const kopf[] = {"v=0", "o=- 1 1 IN IP4 127.0.0.1", "s=-", "t=0 0"};

QString mitKopf(std::initializer_list<const char*> liste)
{
    QString text;
    for (const char* z : kopf)
        text += QLatin1String(z) + QStringLiteral("\r\n");
    return text + zeilen(liste);
}

} // namespace

class TestSdpText : public QObject
{
    Q_OBJECT
private slots:
    void opus_data()
    {
        QTest::addColumn<QString>("sdp");
        QTest::addColumn<QString>("erwartet");

        QTest::newRow("fmtp line completed")
            << mitKopf({"m=audio 9 UDP/TLS/RTP/SAVPF 111", "a=rtpmap:111 opus/48000/2",
                        "a=fmtp:111 minptime=10;useinbandfec=1"})
            << mitKopf({"m=audio 9 UDP/TLS/RTP/SAVPF 111", "a=rtpmap:111 opus/48000/2",
                        "a=fmtp:111 minptime=10;useinbandfec=1;maxaveragebitrate=64000;stereo=0;usedtx=1"});
        QTest::newRow("no fmtp line: one follows the rtpmap line")
            << mitKopf({"m=audio 9 UDP/TLS/RTP/SAVPF 111", "a=rtpmap:111 opus/48000/2", "a=rtcp-fb:111 transport-cc"})
            << mitKopf({"m=audio 9 UDP/TLS/RTP/SAVPF 111", "a=rtpmap:111 opus/48000/2",
                        "a=fmtp:111 maxaveragebitrate=64000;stereo=0;useinbandfec=1;usedtx=1",
                        "a=rtcp-fb:111 transport-cc"});
        QTest::newRow("existing stereo value stays")
            << mitKopf({"a=rtpmap:109 OPUS/48000/2", "a=fmtp:109 stereo=1; usedtx = 0"})
            << mitKopf({"a=rtpmap:109 OPUS/48000/2",
                        "a=fmtp:109 stereo=1; usedtx = 0;maxaveragebitrate=64000;useinbandfec=1"});
        QTest::newRow("fmtp of another payload is not the Opus one")
            << mitKopf({"a=rtpmap:111 opus/48000/2", "a=fmtp:63 111/111", "a=rtpmap:63 red/48000/2"})
            << mitKopf({"a=rtpmap:111 opus/48000/2", "a=fmtp:111 maxaveragebitrate=64000;stereo=0;useinbandfec=1;usedtx=1",
                        "a=fmtp:63 111/111", "a=rtpmap:63 red/48000/2"});
        const QString alle = mitKopf({"a=rtpmap:111 opus/48000/2",
                                      "a=fmtp:111 usedtx=1;stereo=0;maxaveragebitrate=32000;useinbandfec=1"});
        QTest::newRow("all four present: unchanged") << alle << alle;
        const QString ohneOpus = mitKopf({"m=audio 9 UDP/TLS/RTP/SAVPF 0", "a=rtpmap:0 PCMU/8000"});
        QTest::newRow("no Opus rtpmap: unchanged") << ohneOpus << ohneOpus;
        QTest::newRow("empty") << QString() << QString();
    }

    void opus()
    {
        QFETCH(QString, sdp);
        QFETCH(QString, erwartet);
        QCOMPARE(_tuneOpus(sdp), erwartet);
    }

    void video_data()
    {
        QTest::addColumn<QString>("sdp");
        QTest::addColumn<bool>("sendet");

        QTest::newRow("port 0") << mitKopf({"m=audio 9 UDP/TLS/RTP/SAVPF 111", "m=video 0 UDP/TLS/RTP/SAVPF 96"})
                                << false;
        QTest::newRow("port 9, recvonly") << mitKopf({"m=video 9 UDP/TLS/RTP/SAVPF 96", "a=recvonly"}) << false;
        QTest::newRow("port 9, no direction") << mitKopf({"m=video 9 UDP/TLS/RTP/SAVPF 96", "a=mid:1"}) << true;
        QTest::newRow("port 9, sendonly") << mitKopf({"m=video 9 UDP/TLS/RTP/SAVPF 96", "a=sendonly"}) << true;
        QTest::newRow("later direction wins")
            << mitKopf({"m=video 9 UDP/TLS/RTP/SAVPF 96", "a=sendrecv", "a=inactive"}) << false;
        QTest::newRow("direction of the audio section does not count")
            << mitKopf({"m=audio 9 UDP/TLS/RTP/SAVPF 111", "a=inactive", "m=video 9 UDP/TLS/RTP/SAVPF 96"}) << true;
        QTest::newRow("first video inactive, second active")
            << mitKopf({"m=video 9 UDP/TLS/RTP/SAVPF 96", "a=inactive", "m=video 9 UDP/TLS/RTP/SAVPF 98", "a=sendrecv"})
            << false;
        QTest::newRow("line ends LF only") << QStringLiteral("v=0\nm=video 9 RTP/AVP 96\na=sendrecv\n") << true;
        QTest::newRow("audio only") << mitKopf({"m=audio 9 UDP/TLS/RTP/SAVPF 111"}) << false;
        QTest::newRow("m-line without port") << mitKopf({"m=video"}) << false;
        // Offers under max-bundle put later sections on the first one's transport: port 0 with bundle-only.
        QTest::newRow("port 0, bundle-only (media layer offer)")
            << mitKopf({"a=group:BUNDLE audio0 video1", "m=audio 9 UDP/TLS/RTP/SAVPF 96", "a=mid:audio0",
                        "a=sendrecv", "a=rtpmap:96 OPUS/48000/2", "m=video 0 UDP/TLS/RTP/SAVPF 97",
                        "c=IN IP4 0.0.0.0", "a=bundle-only", "a=mid:video1", "a=sendrecv", "a=rtpmap:97 VP8/90000"})
            << true;
        QTest::newRow("port 0, bundle-only, recvonly")
            << mitKopf({"a=group:BUNDLE 0 1", "m=audio 9 UDP/TLS/RTP/SAVPF 109", "a=mid:0",
                        "m=video 0 UDP/TLS/RTP/SAVPF 120", "a=bundle-only", "a=mid:1", "a=recvonly"})
            << false;
        QTest::newRow("bundle-only of the audio section does not count")
            << mitKopf({"m=audio 0 UDP/TLS/RTP/SAVPF 109", "a=bundle-only", "m=video 0 UDP/TLS/RTP/SAVPF 120",
                        "a=sendrecv"})
            << false;
        QTest::newRow("browser offer")
            << mitKopf({"a=group:BUNDLE 0 1", "a=extmap-allow-mixed", "a=msid-semantic: WMS s1",
                        "m=audio 9 UDP/TLS/RTP/SAVPF 111 63 9 0 8", "c=IN IP4 0.0.0.0", "a=rtcp:9 IN IP4 0.0.0.0",
                        "a=ice-ufrag:Hx2b", "a=ice-pwd:c4bQ0r1yQ9dQ7m3zK0J1vJ5E", "a=ice-options:trickle",
                        "a=fingerprint:sha-256 AA:BB", "a=setup:actpass", "a=mid:0", "a=sendrecv",
                        "a=msid:s1 a1", "a=rtcp-mux", "a=rtpmap:111 opus/48000/2",
                        "a=fmtp:111 minptime=10;useinbandfec=1", "m=video 9 UDP/TLS/RTP/SAVPF 96 97",
                        "c=IN IP4 0.0.0.0", "a=rtcp:9 IN IP4 0.0.0.0", "a=mid:1",
                        "a=extmap:3 urn:ietf:params:rtp-hdrext:sdes:mid", "a=sendrecv", "a=msid:s1 v1",
                        "a=rtcp-mux", "a=rtcp-rsize", "a=rtpmap:96 VP8/90000", "a=rtcp-fb:96 nack pli",
                        "a=rtpmap:97 rtx/90000", "a=fmtp:97 apt=96", "a=ssrc-group:FID 1 2"})
            << true;
        QTest::newRow("empty") << QString() << false;
    }

    void video()
    {
        QFETCH(QString, sdp);
        QFETCH(bool, sendet);
        QCOMPARE(_offerSendsVideo(sdp), sendet);
    }

    void relay_data()
    {
        QTest::addColumn<bool>("vorhanden");
        QTest::addColumn<QString>("sdp");
        QTest::addColumn<bool>("relay");

        QTest::newRow("none") << false << QString() << false;
        QTest::newRow("empty") << true << QString() << false;
        QTest::newRow("host and srflx only")
            << true << mitKopf({"a=candidate:1 1 udp 2122260223 192.168.1.2 54321 typ host",
                                               "a=candidate:2 1 udp 1686052607 203.0.113.5 54321 typ srflx raddr 0.0.0.0 rport 0"})
            << false;
        QTest::newRow("relay among others")
            << true << mitKopf({"a=candidate:1 1 udp 2122260223 192.168.1.2 54321 typ host",
                                               "  a=candidate:3 1 udp 41885439 198.51.100.7 3478 typ relay raddr 0.0.0.0 rport 0"})
            << true;
        QTest::newRow("relay word outside a candidate line")
            << true << mitKopf({"a=note: typ relay"}) << false;
    }

    void relay()
    {
        QFETCH(bool, vorhanden);
        QFETCH(QString, sdp);
        QFETCH(bool, relay);
        QCOMPARE(sdpHatRelayKandidaten(vorhanden ? std::optional<QString>(sdp) : std::nullopt), relay);
    }

    void uebersicht_data()
    {
        QTest::addColumn<QString>("sdp");
        QTest::addColumn<QStringList>("erwartet");

        QTest::newRow("empty") << QString() << QStringList{QStringLiteral("SDP[probe]: <empty>")};
        QTest::newRow("audio and video")
            << mitKopf({"a=sendonly", "m=audio 9 UDP/TLS/RTP/SAVPF 111 0", "a=rtpmap:111 opus/48000/2",
                        "a=rtpmap:0 PCMU/8000", "a=sendrecv", "m=video 9 UDP/TLS/RTP/SAVPF 96", "a=rtpmap:96 VP8/90000"})
            << QStringList{QStringLiteral("SDP[probe] m=audio 9 UDP/TLS/RTP/SAVPF 111 0 dir=sendrecv codecs=[opus/48000/2,PCMU/8000]"),
                           QStringLiteral("SDP[probe] m=video 9 UDP/TLS/RTP/SAVPF 96 dir=? codecs=[VP8/90000]")};
        QTest::newRow("session lines only") << mitKopf({"a=group:BUNDLE 0"}) << QStringList{};
    }

    void uebersicht()
    {
        QFETCH(QString, sdp);
        QFETCH(QStringList, erwartet);
        QCOMPARE(sdpUebersicht(QStringLiteral("probe"), sdp), erwartet);
    }

    void uebersichtImLog()
    {
        test::LogMitschrift log;
        _logSdpSummary(QStringLiteral("caller-local-offer"), mitKopf({"m=audio 9 RTP/AVP 111", "a=rtpmap:111 opus/48000/2"}));
        QCOMPARE(log.zeilen(),
                 QStringList{QStringLiteral("[I] [SDP] SDP[caller-local-offer] m=audio 9 RTP/AVP 111 dir=? codecs=[opus/48000/2]")});
    }
};

QTEST_GUILESS_MAIN(TestSdpText)
#include "test_sdptext.moc"
