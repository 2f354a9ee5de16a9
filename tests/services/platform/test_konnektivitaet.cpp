#include "services/platform/Konnektivitaet.h"

#include <QNetworkInformation>
#include <QSignalSpy>
#include <QTest>

using namespace norvana;

namespace {

const QStringList kArten{QStringLiteral("wifi"),  QStringLiteral("ethernet"),  QStringLiteral("mobile"),
                         QStringLiteral("vpn"),   QStringLiteral("bluetooth"), QStringLiteral("other"),
                         QStringLiteral("none")};

QStringList lesen(Konnektivitaet& k)
{
    auto frage = k.pruefen();
    return QCoro::waitFor(frage);
}

} // namespace

// The system's own connectivity, as the program reads it.
class TestKonnektivitaet : public QObject
{
    Q_OBJECT

private slots:
    void erstNachDemBeobachtenMitDemSystemdienst()
    {
        const std::unique_ptr<Konnektivitaet> k = Konnektivitaet::standard();
        const QStringList vorher = lesen(*k);
        // Before the first frame: the interfaces answer, the system's service is not loaded.
        QVERIFY(!QNetworkInformation::instance());
        QVERIFY(!vorher.isEmpty());
        for (const QString& art : vorher)
            QVERIFY2(kArten.contains(art), qPrintable(art));

        QSignalSpy geaendert(k.get(), &Konnektivitaet::geaendert);
        k->beobachten();
        // A change only when the service reads otherwise than the interfaces did.
        for (const QList<QVariant>& meldung : geaendert)
            QVERIFY(meldung.at(0).toStringList() != vorher);
        if (!QNetworkInformation::availableBackends().isEmpty())
            QVERIFY(QNetworkInformation::instance());
        QNetworkInformation* geladen = QNetworkInformation::instance();
        const QStringList nachher = lesen(*k);
        QVERIFY(!nachher.isEmpty());
        for (const QString& art : nachher)
            QVERIFY2(kArten.contains(art), qPrintable(art));
        // Once is enough.
        k->beobachten();
        QCOMPARE(QNetworkInformation::instance(), geladen);
    }
};

QTEST_GUILESS_MAIN(TestKonnektivitaet)
#include "test_konnektivitaet.moc"
