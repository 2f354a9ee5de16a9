#include "utils/calls/sdp_kurz.h"

#include <QTest>

using namespace norvana;

namespace {

QString sdp(std::initializer_list<const char*> zeilen)
{
    QString text;
    for (const char* z : zeilen)
        text += QLatin1String(z) + QStringLiteral("\r\n");
    return text;
}

} // namespace

class TestSdpKurz : public QObject
{
    Q_OBJECT
private slots:
    void kurz_data()
    {
        QTest::addColumn<QString>("sdp");
        QTest::addColumn<QStringList>("erwartet");

        QTest::newRow("whitespace only") << QStringLiteral(" \r\n\t \n") << QStringList{QStringLiteral("<leer>")};
        QTest::newRow("audio only")
            << sdp({"v=0", "o=- 1 1 IN IP4 127.0.0.1", "s=-", "t=0 0", "m=audio 9 UDP/TLS/RTP/SAVPF 111",
                    "a=rtpmap:111 opus/48000/2"})
            << QStringList{QStringLiteral("sitzung bundle=- extmap-allow-mixed=nein"), QStringLiteral("kein m=video")};
        QTest::newRow("fmtp belongs to the repair format, not the first codec")
            << sdp({"v=0", "m=video 9 UDP/TLS/RTP/SAVPF 96 97", "a=mid:1", "a=sendonly", "a=rtpmap:96 VP8/90000",
                    "a=rtpmap:97 rtx/90000", "a=fmtp:97 apt=96"})
            << QStringList{QStringLiteral("sitzung bundle=- extmap-allow-mixed=nein"),
                           QStringLiteral("video mid=1 sendonly codecs=VP8 +rtx msid=0 ssrc=0 fb= ext=")};
        QTest::newRow("full section")
            << sdp({"v=0", "a=group:BUNDLE 0  1", "a=extmap-allow-mixed", "m=audio 9 UDP/TLS/RTP/SAVPF 111",
                    "a=mid:0", "a=rtpmap:111 opus/48000/2", "m=video 9 UDP/TLS/RTP/SAVPF 96 97 98 99 100", "a=mid:1",
                    "a=extmap:3 urn:ietf:params:rtp-hdrext:sdes:mid",
                    "a=extmap:2 http://www.webrtc.org/experiments/rtp-hdrext/abs-send-time",
                    "a=extmap:3 urn:ietf:params:rtp-hdrext:sdes:mid", "a=sendrecv", "a=msid:s1 t1",
                    "a=rtpmap:96 H264/90000", "a=rtcp-fb:96 nack pli", "a=rtcp-fb:96 goog-remb",
                    "a=rtcp-fb:96 nack pli", "a=fmtp:96 profile-level-id=42e01f;packetization-mode=1",
                    "a=fmtp:96 second=ignored", "a=rtpmap:97 RTX/90000", "a=rtpmap:98 VP8/90000",
                    "a=rtpmap:99 ulpfec/90000", "a=rtpmap:100 H264/90000", "a=ssrc:111 cname:x",
                    "a=ssrc:111 msid:s1 t1", "a=ssrc:222"})
            << QStringList{QStringLiteral("sitzung bundle=0,,1 extmap-allow-mixed=ja"),
                           QStringLiteral("video mid=1 sendrecv codecs=H264,VP8 +rtx +ulpfec "
                                          "fmtp[H264]=profile-level-id=42e01f;packetization-mode=1 "
                                          "msid=1 ssrc=2 fb=goog-remb,nack-pli ext=mid,abs-send-time,mid")};
        QTest::newRow("two video sections, LF only, defaults")
            << QStringLiteral("m=video 9 RTP/AVP 96\nm=video 0 RTP/AVP 98\na=inactive\n")
            << QStringList{QStringLiteral("sitzung bundle=- extmap-allow-mixed=nein"),
                           QStringLiteral("video mid=? ? codecs= msid=0 ssrc=0 fb= ext="),
                           QStringLiteral("video mid=? inactive codecs= msid=0 ssrc=0 fb= ext=")};
    }

    void kurz()
    {
        QFETCH(QString, sdp);
        QFETCH(QStringList, erwartet);
        QCOMPARE(sdpVideoKurz(sdp), erwartet);
    }

    void kurzname_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("name");

        QTest::newRow("urn") << QStringLiteral("urn:ietf:params:rtp-hdrext:sdes:mid") << QStringLiteral("mid");
        QTest::newRow("path") << QStringLiteral("http://www.webrtc.org/experiments/rtp-hdrext/abs-send-time")
                              << QStringLiteral("abs-send-time");
        QTest::newRow("fragment") << QStringLiteral("http://example.org/ext#frame-marking")
                                  << QStringLiteral("frame-marking");
        QTest::newRow("trailing separator stays") << QStringLiteral("urn:x:") << QStringLiteral("urn:x:");
    }

    void kurzname()
    {
        QFETCH(QString, uri);
        QFETCH(QString, name);
        QCOMPARE(_kurzname(uri), name);
    }
};

QTEST_GUILESS_MAIN(TestSdpKurz)
#include "test_sdpkurz.moc"
