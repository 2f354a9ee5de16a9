#include "Abwarten.h"
#include "FakeRtc.h"
#include "FakeUhr.h"
#include "LogMitschrift.h"
#include "services/Dienste.h"
#include "services/remote/Bildguete.h"
#include "services/remote/RemoteAgentService.h"
#include "services/remote_input/InputInjector.h"

#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

// One regulator tick's statistics: round trip in ms (none below 0), the
// available rate in bit/s (none at 0), the encoder's limitation.
struct GueteTakt
{
    double rttMs = -1;
    double rate = 0;
    QString grenze;
    bool nominiert = true;
};

// One sender report's counts.
struct Befund {
    bool sender = true;
    qint64 erfasst = 0;
    qint64 kodiert = 0;
    qint64 pli = 0;
    qint64 fir = 0;
};

QList<StatistikEintrag> bericht(const GueteTakt& t)
{
    QVariantMap paar{{QStringLiteral("nominated"), t.nominiert}};
    if (t.rttMs >= 0)
        paar.insert(QStringLiteral("currentRoundTripTime"), t.rttMs / 1000.0);
    if (t.rate > 0)
        paar.insert(QStringLiteral("availableOutgoingBitrate"), t.rate);
    QVariantMap aus{{QStringLiteral("kind"), QStringLiteral("video")}};
    if (!t.grenze.isEmpty())
        aus.insert(QStringLiteral("qualityLimitationReason"), t.grenze);
    return {StatistikEintrag{QStringLiteral("CP1"), QStringLiteral("candidate-pair"), paar},
            StatistikEintrag{QStringLiteral("OUT1"), QStringLiteral("outbound-rtp"), aus}};
}

QList<StatistikEintrag> bericht(const Befund& b)
{
    QList<StatistikEintrag> l{StatistikEintrag{
        QStringLiteral("MS1"), QStringLiteral("media-source"),
        {{QStringLiteral("kind"), QStringLiteral("video")}, {QStringLiteral("frames"), b.erfasst}}}};
    if (b.sender)
        l << StatistikEintrag{QStringLiteral("OUT1"), QStringLiteral("outbound-rtp"),
                              {{QStringLiteral("kind"), QStringLiteral("video")},
                               {QStringLiteral("framesEncoded"), b.kodiert},
                               {QStringLiteral("pliCount"), b.pli},
                               {QStringLiteral("firCount"), b.fir}}};
    return l;
}

RemoteOfferEvent angebotRemotebildguete(qint64 gespraech)
{
    RemoteOfferEvent a;
    a.conversationId = gespraech;
    a.sdp = QStringLiteral("v=0\r\n");
    return a;
}

} // namespace

Q_DECLARE_METATYPE(GueteTakt)
Q_DECLARE_METATYPE(Befund)

class TestRemoteBildguete : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeUhr> m_uhr;
    std::unique_ptr<FakeRtcSchicht> m_rtc;
    std::unique_ptr<LogMitschrift> m_log;
    std::unique_ptr<RemoteAgentService> m_agent;

    RemoteAgentService& agent() { return *m_agent; }
    FakeRtcVerbindung& verbindung() { return *m_rtc->letzte(); }
    FakeRtcSender& bildSender() { return *verbindung().senderListe.first(); }
    bool annehmen() { return abwarten(agent().accept(angebotRemotebildguete(7))); }

    // The rates applied to the picture since the given set, in kbit/s.
    QList<int> raten(qsizetype ab = 0)
    {
        QList<int> r;
        const auto& gesetzt = bildSender().gesetzt;
        for (qsizetype i = ab; i < gesetzt.size(); ++i)
            r << int(gesetzt.at(i).encodings.first().maxBitrate.value_or(0) / 1000);
        return r;
    }
    QStringList zeilenMit(const QString& teil) const
    {
        QStringList l;
        for (const QString& z : m_log->zeilen())
            if (z.contains(teil))
                l << z;
        return l;
    }
    // One regulator tick (the report clock reads the same statistics).
    void takt(const GueteTakt& t)
    {
        verbindung().statistikFolge = {bericht(t)};
        m_uhr->vorspulen(RemoteAgentService::reglerMs);
    }

private slots:
    void init()
    {
        m_uhr = std::make_unique<FakeUhr>();
        m_rtc = std::make_unique<FakeRtcSchicht>();
        m_log = std::make_unique<LogMitschrift>();
        const QVariantMap relais{
            {QStringLiteral("iceServers"), QVariantList{QVariantMap{{QStringLiteral("urls"), QStringLiteral("turn:r")}}}}};
        m_agent = std::make_unique<RemoteAgentService>(
            nullptr, m_rtc.get(), [relais]() -> QCoro::Task<QVariantMap> { co_return QVariantMap(relais); },
            [] { return std::make_shared<NoopInputInjector>(); });
    }

    void cleanup()
    {
        m_agent.reset();
        m_log.reset();
        m_rtc.reset();
        m_uhr.reset();
    }

    void vonName_data()
    {
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("automatik") << std::optional<QString>("automatik") << "automatik";
        QTest::newRow("fluessig") << std::optional<QString>("fluessig") << "fluessig";
        QTest::newRow("scharf") << std::optional<QString>("scharf") << "scharf";
        QTest::newRow("other case") << std::optional<QString>("Scharf") << "automatik";
        QTest::newRow("empty") << std::optional<QString>("") << "automatik";
        QTest::newRow("none") << std::optional<QString>() << "automatik";
    }

    void vonName()
    {
        QFETCH(std::optional<QString>, name);
        QFETCH(QString, erwartet);
        QCOMPARE(Bildguete::vonName(name).name, erwartet);
    }

    void regler_data()
    {
        QTest::addColumn<QList<GueteTakt>>("takte");
        QTest::addColumn<QList<int>>("angewandt");
        QTest::addColumn<int>("ende");
        QTest::addColumn<QString>("zeile");

        const GueteTakt ruhig{50};
        QTest::newRow("round trip 200 ms above calm")
            << QList<GueteTakt>{ruhig, {250}} << QList<int>{1875} << 1875
            << "[I] [REMOTE] RemoteAgent: Automatik → 1875 kbit/s (RTT 250 ms, Ruhe 50 ms)";
        QTest::newRow("bandwidth limit") << QList<GueteTakt>{{50, 0, "bandwidth"}} << QList<int>{1875} << 1875
                                         << "[I] [REMOTE] RemoteAgent: Automatik → 1875 kbit/s (RTT 50 ms, Ruhe 50 ms, "
                                            "Grenze bandwidth)";
        QTest::newRow("2 Mbit/s available, three calm ticks")
            << QList<GueteTakt>{{50, 2e6}, {50, 2e6}, {50, 2e6}} << QList<int>{1800} << 1800 << QString();
        QTest::newRow("1000 with 10 Mbit/s")
            << QList<GueteTakt>{{50, 1111111}, {50, 1e7}, {50, 1e7}} << QList<int>{1000, 1400} << 1400 << QString();
        QTest::newRow("360 under congestion")
            << QList<GueteTakt>{{50, 4e5}, {50, 4e5, "bandwidth"}} << QList<int>{360} << 360 << QString();
        QTest::newRow("calm rise by 250")
            << QList<GueteTakt>{ruhig, ruhig, ruhig} << QList<int>{2750} << 2750 << QString();
        QTest::newRow("rise to 2700, 8 %")
            << QList<GueteTakt>{{50, 3e6}, {50, 3e6}, {50, 3e6}} << QList<int>{2700} << 2700 << QString();
        QTest::newRow("rise to 2690, 7 %")
            << QList<GueteTakt>{{50, 2988889}, {50, 2988889}, {50, 2988889}} << QList<int>{} << 2500 << QString();
        QTest::newRow("first sample is its own calm") << QList<GueteTakt>{{500}} << QList<int>{} << 2500 << QString();
        QTest::newRow("no round trip") << QList<GueteTakt>{{-1, 4e5}} << QList<int>{} << 2500 << QString();
        // Figures beyond every integer neither lower the rate nor wrap round in the log.
        QTest::newRow("5.6e47 bit/s available, three calm ticks")
            << QList<GueteTakt>{{50, 5.6e47}, {50, 5.6e47}, {50, 5.6e47}} << QList<int>{3500} << 3500 << QString();
        QTest::newRow("1e30 bit/s available, three calm ticks")
            << QList<GueteTakt>{{50, 1e30}, {50, 1e30}, {50, 1e30}} << QList<int>{3500} << 3500 << QString();
        QTest::newRow("round trip 5.6e47 ms")
            << QList<GueteTakt>{ruhig, {5.6e47}} << QList<int>{1875} << 1875
            << "[I] [REMOTE] RemoteAgent: Automatik → 1875 kbit/s (RTT 9223372036854775807 ms, Ruhe 50 ms)";
        QTest::newRow("pair not nominated")
            << QList<GueteTakt>{{50, 4e5, {}, false}} << QList<int>{} << 2500 << QString();
    }

    void regler()
    {
        QFETCH(QList<GueteTakt>, takte);
        QFETCH(QList<int>, angewandt);
        QFETCH(int, ende);
        QFETCH(QString, zeile);
        QVERIFY(annehmen());
        QCOMPARE(raten(), QList<int>{2500});
        for (const GueteTakt& t : takte)
            takt(t);
        QCOMPARE(raten(1), angewandt);
        QCOMPARE(agent().reglerKbps(), ende);
        for (qsizetype i = 1; i < bildSender().gesetzt.size(); ++i) {
            const SenderParameter& p = bildSender().gesetzt.at(i);
            QCOMPARE(p.encodings.first().maxFramerate, std::optional<double>(30));
            QCOMPARE(p.degradationPreference, std::optional<Abbauvorzug>(Abbauvorzug::aufloesungHalten));
        }
        if (!zeile.isEmpty())
            QCOMPARE(zeilenMit(QStringLiteral("Automatik →")).value(0), zeile);
    }

    void regelTaktFehler()
    {
        QVERIFY(annehmen());
        verbindung().statistikFehler = QStringLiteral("OperationError");
        m_uhr->vorspulen(RemoteAgentService::reglerMs);
        QCOMPARE(zeilenMit(QStringLiteral("Regeltakt fehlgeschlagen")).size(), 1);
        QVERIFY(agent().reglerLaeuft());
        QCOMPARE(raten(), QList<int>{2500});
    }

    void voreinstellungen()
    {
        QVERIFY(annehmen());
        QVERIFY(agent().reglerLaeuft());
        QVERIFY(abwarten(agent().bildgueteSetzen(Bildguete::scharf())));
        QVERIFY(!agent().reglerLaeuft());
        const SenderParameter& p = bildSender().gesetzt.last();
        QCOMPARE(p.encodings.size(), 1);
        const SenderKodierung& k = p.encodings.first();
        QCOMPARE(k.maxBitrate, std::optional<qint64>(4000000));
        QCOMPARE(k.maxFramerate, std::optional<double>(15));
        QCOMPARE(k.scaleResolutionDownBy, std::optional<double>(1.0));
        QCOMPARE(k.priority, std::optional<QString>("high"));
        QCOMPARE(k.networkPriority, std::optional<QString>("high"));
        QCOMPARE(p.degradationPreference, std::optional<Abbauvorzug>(Abbauvorzug::aufloesungHalten));
        QVERIFY(m_log->zeilen().contains(QStringLiteral("[I] [REMOTE] RemoteAgent: 4000 kbit/s, 15 fps, 1/1.0")));
        // The regulator no longer touches the picture.
        takt({50, 1e6});
        takt({50, 1e6});
        QCOMPARE(raten(), (QList<int>{2500, 4000}));

        QVERIFY(abwarten(agent().bildgueteSetzen(Bildguete::automatik())));
        QVERIFY(agent().reglerLaeuft());
        QCOMPARE(agent().reglerKbps(), 2500);
        QCOMPARE(raten(), (QList<int>{2500, 4000, 2500}));

        // The preset outlives the session and is applied at the next accept.
        QVERIFY(abwarten(agent().bildgueteSetzen(Bildguete::fluessig())));
        agent().stop(QStringLiteral("member_stop"));
        QCOMPARE(&agent().bildguete(), &Bildguete::fluessig());
        QVERIFY(annehmen());
        QCOMPARE(raten(), QList<int>{2000});
        QCOMPARE(bildSender().gesetzt.first().degradationPreference,
                 std::optional<Abbauvorzug>(Abbauvorzug::bildrateHalten));
        QVERIFY(!agent().reglerLaeuft());
    }

    void kodierungen_data()
    {
        QTest::addColumn<int>("vorhanden");
        QTest::newRow("none") << 0;
        QTest::newRow("two") << 2;
    }

    void kodierungen()
    {
        QFETCH(int, vorhanden);
        for (int i = 0; i < vorhanden; ++i) {
            SenderKodierung k;
            k.rid = QString::number(i);
            m_rtc->neueSenderKodierungen << k;
        }
        QVERIFY(annehmen());
        const SenderParameter& p = bildSender().gesetzt.first();
        QCOMPARE(p.encodings.size(), std::max(1, vorhanden));
        for (const SenderKodierung& k : p.encodings) {
            QCOMPARE(k.maxBitrate, std::optional<qint64>(2500000));
            QCOMPARE(k.priority, std::optional<QString>("high"));
        }
        if (vorhanden == 0) {
            QVERIFY(p.encodings.first().active);
            QCOMPARE(p.encodings.first().numTemporalLayers, std::optional<int>(1));
        }
    }

    void grenzenNichtSetzbar()
    {
        QVERIFY(annehmen());
        bildSender().parameterFehler = QStringLiteral("InvalidModificationError");
        QVERIFY(!abwarten(agent().bildgueteSetzen(Bildguete::scharf())));
        QCOMPARE(zeilenMit(QStringLiteral("Bitrate nicht setzbar")).size(), 1);
        QCOMPARE(agent().state(), RemoteAgentState::connecting);
    }

    void befundZeitplan()
    {
        QVERIFY(annehmen());
        // Without the regulator only the report reads the statistics.
        QVERIFY(abwarten(agent().bildgueteSetzen(Bildguete::scharf())));
        QList<QList<StatistikEintrag>> folge;
        for (int i = 1; i <= 24; ++i)
            folge << bericht(Befund{true, i * 15, i * 15});
        verbindung().statistikFolge = folge;
        QList<int> geloggt;
        for (int n = 1; n <= 24; ++n) {
            const qsizetype vorher = zeilenMit(QStringLiteral("RemoteAgent: Bild läuft")).size();
            m_uhr->vorspulen(RemoteAgentService::befundMs);
            if (zeilenMit(QStringLiteral("RemoteAgent: Bild läuft")).size() > vorher)
                geloggt << n;
        }
        QCOMPARE(geloggt, (QList<int>{1, 2, 6, 12, 24}));
        QVERIFY2(zeilenMit(QStringLiteral("RemoteAgent: Bild läuft")).first().startsWith(QStringLiteral("[I] ")), qPrintable(zeilenMit(QStringLiteral("RemoteAgent: Bild läuft")).first()));
        // The last report again: nothing encoded since, logged at once as a warning.
        m_uhr->vorspulen(RemoteAgentService::befundMs);
        const QStringList steht = zeilenMit(QStringLiteral("RemoteAgent: Bild steht — "));
        QCOMPARE(steht.size(), 1);
        QVERIFY(steht.first().startsWith(QStringLiteral("[W] [REMOTE] ")));
        QCOMPARE(agent().befundZahl(), 25);

        agent().stop(QStringLiteral("member_stop"));
        const QStringList ende = zeilenMit(QStringLiteral("Bild am Ende"));
        QCOMPARE(ende.size(), 1);
        QVERIFY(ende.first().startsWith(QStringLiteral("[I] [REMOTE] RemoteAgent: Bild am Ende — Aufnahme ")));
        m_uhr->vorspulen(RemoteAgentService::befundMs);
        QCOMPARE(agent().befundZahl(), 25);
    }

    void bildStand_data()
    {
        QTest::addColumn<Befund>("erster");
        QTest::addColumn<Befund>("zweiter");
        QTest::addColumn<QString>("wort");

        QTest::newRow("no sender") << Befund{true, 10, 10} << Befund{false, 20} << "kein-Bildsender";
        QTest::newRow("captured, not encoded") << Befund{true, 10, 10} << Befund{true, 20, 0} << "nicht-kodiert";
        QTest::newRow("nothing captured") << Befund{true, 10, 10} << Befund{true, 0, 0} << "Aufnahme-liefert-nichts";
        QTest::newRow("sender is new") << Befund{false, 10} << Befund{true, 20, 5} << "läuft";
        QTest::newRow("asked for key frames") << Befund{true, 10, 10, 1, 0} << Befund{true, 20, 20, 3, 1}
                                              << "Gegenseite-bittet-um-Vollbild";
        QTest::newRow("two requests, encoding on") << Befund{true, 10, 10, 1, 0} << Befund{true, 20, 20, 3, 0}
                                                   << "läuft";
        QTest::newRow("stands") << Befund{true, 10, 10} << Befund{true, 20, 10} << "steht";
    }

    void bildStand()
    {
        QFETCH(Befund, erster);
        QFETCH(Befund, zweiter);
        QFETCH(QString, wort);
        QVERIFY(annehmen());
        QVERIFY(abwarten(agent().bildgueteSetzen(Bildguete::scharf())));
        verbindung().statistikFolge = {bericht(erster), bericht(zweiter)};
        m_uhr->vorspulen(2 * RemoteAgentService::befundMs);
        const QStringList zeilen = zeilenMit(QStringLiteral("RemoteAgent: Bild "));
        QCOMPARE(zeilen.size(), 2);
        const QString stufe = wort == QStringLiteral("läuft") ? QStringLiteral("[I]") : QStringLiteral("[W]");
        QVERIFY2(zeilen.last().startsWith(stufe + QStringLiteral(" [REMOTE] RemoteAgent: Bild ") + wort +
                                          QStringLiteral(" — Aufnahme ")),
                 qPrintable(zeilen.last()));
    }
};

QTEST_GUILESS_MAIN(TestRemoteBildguete)
#include "test_remotebildguete.moc"
