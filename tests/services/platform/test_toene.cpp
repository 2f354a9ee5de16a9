#include "services/platform/Toene.h"
#include "utils/Fehler.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

using namespace norvana;

class TestToene : public QObject
{
    Q_OBJECT
private slots:
    void assets_data()
    {
        QTest::addColumn<QString>("asset");
        QTest::addColumn<bool>("kurz");

        QTest::newRow("ringback") << QStringLiteral("assets/sounds/ringback.wav") << false;
        QTest::newRow("rejected") << QStringLiteral("assets/sounds/rejected.wav") << true;
    }

    // Compiled in as plain PCM WAV, which every audio back end plays.
    void assets()
    {
        QFETCH(QString, asset);
        QFETCH(bool, kurz);
        QFile datei(QStringLiteral(":/") + asset);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray kopf = datei.read(44);
        QCOMPARE(kopf.size(), 44);
        QCOMPARE(kopf.mid(0, 4), QByteArray("RIFF"));
        QCOMPARE(kopf.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(qFromLittleEndian<quint16>(kopf.constData() + 20), quint16(1));  // PCM
        const auto rate = qFromLittleEndian<quint32>(kopf.constData() + 24);
        const auto bytesProSekunde = qFromLittleEndian<quint32>(kopf.constData() + 28);
        QVERIFY(rate >= 8000);
        const double sekunden = double(datei.size() - 44) / bytesProSekunde;
        // The tone that is played once stays short; the looped one has its pause built in.
        QVERIFY2(kurz ? sekunden <= 2.0 : sekunden >= 3.0, qPrintable(QString::number(sekunden)));
    }

    void fehlendesAsset()
    {
        auto spieler = Toene::standard()->spielerErstellen();
        QVERIFY_THROWS_EXCEPTION(Fehler, spieler->quelleSetzen(QStringLiteral("assets/sounds/gibtsnicht.wav")));
        QVERIFY(!spieler->spielt());
    }
};

QTEST_GUILESS_MAIN(TestToene)
#include "test_toene.moc"
