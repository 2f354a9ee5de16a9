#include "Abwarten.h"
#include "FakeRtc.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

// The fake is what the call and remote-support tests stand on: its scripted
// failures must read as the platform's do.
class TestFakeRtc : public QObject
{
    Q_OBJECT

private slots:
    void aufnahmeFehler_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("permission") << "NotAllowedError";
        QTest::newRow("no device") << "NotFoundError";
        QTest::newRow("busy") << "NotReadableError";
        QTest::newRow("old name") << "DevicesNotFoundError";
    }

    void aufnahmeFehler()
    {
        QFETCH(QString, name);
        FakeRtcSchicht rtc;
        rtc.medienFehler = {name};
        const QVariantMap video{{QStringLiteral("audio"), true}, {QStringLiteral("video"), true}};
        const auto fehler = fehlerVon(rtc.medienHolen(video));
        QVERIFY(fehler);
        QVERIFY2(fehlerText(fehler).contains(name), qPrintable(fehlerText(fehler)));
        // The next request (the audio-only fallback) succeeds.
        const auto strom = abwarten(rtc.medienHolen({{QStringLiteral("audio"), true}, {QStringLiteral("video"), false}}));
        QCOMPARE(strom->audioSpuren().size(), 1);
        QCOMPARE(strom->videoSpuren().size(), 0);
        QCOMPARE(rtc.medienAnfragen.size(), 2);
    }

    void statistikFolge()
    {
        FakeRtcSchicht rtc;
        auto v = std::static_pointer_cast<FakeRtcVerbindung>(abwarten(rtc.verbindungErstellen({})));
        StatistikEintrag paar{QStringLiteral("p"), QStringLiteral("candidate-pair"),
                              {{QStringLiteral("bytesReceived"), 0}}};
        const QList<StatistikEintrag> erst{paar};
        const QList<StatistikEintrag> dann{StatistikEintrag{paar.id, paar.type, {{QStringLiteral("bytesReceived"), 42}}}};
        v->statistikFolge = {erst, dann};
        QCOMPARE(abwarten(v->statistik()).first().werte.value(QStringLiteral("bytesReceived")).toInt(), 0);
        QCOMPARE(abwarten(v->statistik()).first().werte.value(QStringLiteral("bytesReceived")).toInt(), 42);
        QCOMPARE(abwarten(v->statistik()).first().werte.value(QStringLiteral("bytesReceived")).toInt(), 42);
        v->statistikFehler = QStringLiteral("OperationError");
        QVERIFY(fehlerText(fehlerVon(v->statistik())).contains(QLatin1String("OperationError")));
    }

    void haengendeVerbindung()
    {
        FakeRtcSchicht rtc;
        rtc.haengt = {QStringLiteral("verbindung")};
        Laufend<std::shared_ptr<RtcVerbindung>> laeuft(rtc.verbindungErstellen({}));
        QVERIFY(!laeuft.fertig());
        rtc.freigeben();
        QVERIFY(laeuft.abwarten());
        QCOMPARE(rtc.verbindungen.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFakeRtc)
#include "test_fakertc.moc"
