#include "Abwarten.h"
#include "TestServer.h"
#include "TestVertrauen.h"

#include "services/Dienste.h"
#include "models/account/GeraeteAntwort.h"
#include "services/api/ApiKonto.h"
#include "services/api/ApiService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/telemetry/BatteryUsageService.h"

#include <QStringList>
#include <QTest>

using namespace norvana;

namespace {

QStringList& protokoll()
{
    static QStringList p;
    return p;
}

struct Uhrwerk
{
    static std::unique_ptr<Uhrwerk> standard() { return std::make_unique<Uhrwerk>(QStringLiteral("standard")); }
    explicit Uhrwerk(QString n) : name(std::move(n)) { protokoll() << QStringLiteral("+uhrwerk ") + name; }
    ~Uhrwerk() { protokoll() << QStringLiteral("-uhrwerk ") + name; }
    QString name;
};

// Takes its collaborator in the constructor; the standard one from the registry.
struct Wecker
{
    static std::unique_ptr<Wecker> standard() { return std::make_unique<Wecker>(Dienste::hole<Uhrwerk>()); }
    explicit Wecker(Uhrwerk& u) : uhrwerk(u) { protokoll() << QStringLiteral("+wecker"); }
    // Uses its collaborator while going: it must still be there.
    ~Wecker() { protokoll() << QStringLiteral("-wecker (") + uhrwerk.name + QLatin1Char(')'); }
    Uhrwerk& uhrwerk;
};

// Counts what it is told of requests instead of measuring.
class ZaehlenderAkku final : public BatteryUsageService
{
public:
    void anfrageGesendet(NetworkSource quelle) override { quellen << quelle; }
    QList<NetworkSource> quellen;
};

} // namespace

class TestDienste : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Dienste::zuruecksetzen();
        protokoll().clear();
    }

    void cleanup() { Dienste::zuruecksetzen(); }

    void standardEinmalGebaut()
    {
        QVERIFY(!Dienste::vorhanden<Uhrwerk>());
        Uhrwerk& a = Dienste::hole<Uhrwerk>();
        Uhrwerk& b = Dienste::hole<Uhrwerk>();
        QCOMPARE(&a, &b);
        QCOMPARE(Dienste::vorhanden<Uhrwerk>(), &a);
        QCOMPARE(protokoll(), QStringList{QStringLiteral("+uhrwerk standard")});
    }

    void ersetzenUndFallenlassen()
    {
        Dienste::hole<Uhrwerk>();
        Dienste::setze(std::make_shared<Uhrwerk>(QStringLiteral("test")));
        QCOMPARE(Dienste::hole<Uhrwerk>().name, QStringLiteral("test"));
        Dienste::setze<Uhrwerk>(nullptr);
        QVERIFY(!Dienste::vorhanden<Uhrwerk>());
        QCOMPARE(protokoll(), (QStringList{QStringLiteral("+uhrwerk standard"), QStringLiteral("+uhrwerk test"),
                                           QStringLiteral("-uhrwerk standard"), QStringLiteral("-uhrwerk test")}));
    }

    // A service built while another is being built, and both dropped newest first.
    void abhaengigeInUmgekehrterFolge()
    {
        QCOMPARE(Dienste::hole<Wecker>().uhrwerk.name, QStringLiteral("standard"));
        Dienste::zuruecksetzen();
        QCOMPARE(protokoll(), (QStringList{QStringLiteral("+uhrwerk standard"), QStringLiteral("+wecker"),
                                           QStringLiteral("-wecker (standard)"), QStringLiteral("-uhrwerk standard")}));
        QVERIFY(!Dienste::vorhanden<Wecker>());
    }

    void fakeVorDemErstenZugriff()
    {
        Dienste::setze(std::make_shared<Uhrwerk>(QStringLiteral("fake")));
        QCOMPARE(Dienste::hole<Wecker>().uhrwerk.name, QStringLiteral("fake"));
    }

    // A real service's standard() takes its collaborators from the registry:
    // the REST client tells the fake registered under the base type.
    void fakeUnterBasistypImEchtenDienst()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        Plattform::setze<Einstellungen>(std::make_shared<SpeicherEinstellungen>());
        test::TestServer server;
        QVERIFY(server.starten());
        server.antworte("GET", "/api/auth/my_devices.php", test::TestServer::Antwort::json(R"({"success":true})"));
        test::serverAuf(server.basis());
        auto akku = std::make_shared<ZaehlenderAkku>();
        Dienste::setze<BatteryUsageService>(akku);

        test::Laufend<ApiErgebnis<GeraeteAntwort>> lauf(Dienste::hole<ApiService>().konto().meineGeraete());
        QVERIFY(lauf.abwarten());
        QCOMPARE(akku->quellen, QList<NetworkSource>{NetworkSource::api});
        QCOMPARE(server.anfragen().size(), 1);

        Dienste::zuruecksetzen();
        test::serverAuf({});
        Plattform::zuruecksetzen();
    }
};

QTEST_GUILESS_MAIN(TestDienste)
#include "test_dienste.moc"
