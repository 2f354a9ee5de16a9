#include "Abwarten.h"
#include "FakeUhr.h"
#include "StandinServer.h"
#include "TestVertrauen.h"
#include "VollmachtEndpunkte.h"
#include "l10n/AppLocalizations.h"
#include "services/api/ApiAufgaben.h"
#include "models/account/VerifizierungListe.h"
#include "services/api/ApiMitglied.h"
#include "services/api/ApiService.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/network/CircuitBreaker.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/verifizierung/VerifizierungFortschritt.h"
#include "utils/Json.h"
#include "widgets/dashboard/StartSeite.h"

#include <QTest>

using namespace norvana;
using namespace norvana::standin;

// The demo members as every demo screen shows them.
class TestDemoMitgliedStandin : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<CircuitBreaker> m_breaker;
    std::unique_ptr<DeviceKeyService> m_geraete;
    std::unique_ptr<ApiService> m_api;

private slots:
    void initTestCase()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        m_server = std::make_unique<StandinServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        m_breaker = std::make_unique<CircuitBreaker>(QStringLiteral("test"));
        m_geraete = std::make_unique<DeviceKeyService>();
        m_api = std::make_unique<ApiService>(nullptr, m_breaker.get(), m_geraete.get());
        const StandinDaten::Sitzung& s = m_server->daten().neueSitzung(VollmachtEndpunkte::kDemoMitglied, QString());
        test::abwarten(m_api->saveTokens(s.zugang, s.erneuerung, VollmachtEndpunkte::kDemoMitglied));
    }
    void cleanup()
    {
        m_api.reset();
        m_geraete.reset();
        m_breaker.reset();
        m_server.reset();
        m_uhr.reset();
        test::serverAuf({});
        Plattform::zuruecksetzen();
    }

    // The signed-in demo member has one name on every demo screen: the one the sign-in gives.
    void name_data()
    {
        QTest::addColumn<QString>("pfad");   // empty: the member's task list
        QTest::addColumn<qint64>("aufgabe"); // 0: the power of attorney's request
        QTest::addColumn<QStringList>("vorname");
        QTest::addColumn<QStringList>("nachname"); // empty: vorname holds the whole name
        QTest::addColumn<QStringList>("kind");     // a child's whole name: the member's surname
        const QString ergo = QStringLiteral("/api/ergo_anfrage/mitglied.php");
        const QString hm = QStringLiteral("/api/hm_folge/mitglied.php");
        QTest::newRow("sick note sender")
            << QString() << qint64(101) << QStringList{"aufgabe", "absender", "name"} << QStringList() << QStringList();
        QTest::newRow("exemption applicant")
            << QString() << qint64(103) << QStringList{"aufgabe", "vorbelegt", "person", "vorname"}
            << QStringList{"aufgabe", "vorbelegt", "person", "nachname"} << QStringList();
        QTest::newRow("exemption account holder")
            << QString() << qint64(103) << QStringList{"aufgabe", "vorbelegt", "konto", "inhaber"} << QStringList()
            << QStringList();
        QTest::newRow("exemption household child")
            << QString() << qint64(103) << QStringList()
            << QStringList{"aufgabe", "vorbelegt", "haushalt_vorjahr", "personen", "0", "nachname"} << QStringList();
        QTest::newRow("power of attorney") << QString() << qint64(0) << QStringList{"vorbelegt", "vorname"}
                                           << QStringList{"vorbelegt", "nachname"} << QStringList();
        QTest::newRow("ergotherapy child")
            << ergo << qint64(201) << QStringList() << QStringList() << QStringList{"aufgabe", "fuer", "name"};
        QTest::newRow("remedy child") << hm << qint64(403) << QStringList() << QStringList()
                                      << QStringList{"aufgabe", "fuer", "name"};
    }
    void name()
    {
        QFETCH(QString, pfad);
        QFETCH(qint64, aufgabe);
        QFETCH(QStringList, vorname);
        QFETCH(QStringList, nachname);
        QFETCH(QStringList, kind);
        const StandinDaten::Mitglied* m = m_server->daten().mitglied(VollmachtEndpunkte::kDemoMitglied);
        QVERIFY(m);
        // The task as the server sends it: the names sit in its raw payload.
        const auto roh = [&] {
            const HttpAntwort a =
                test::abwarten(m_api->_post(pfad.isEmpty() ? QStringLiteral("/api/mitglied_aufgabe/member.php") : pfad,
                                            Json{{"action", "get"}, {"id", aufgabe}}));
            return json::parsen(ApiKern::_antwortText(a).toUtf8()).value_or(Json());
        };
        const Json antwort = aufgabe ? roh() : m_server->vollmacht().anfrage();
        const auto lesen = [&](const QStringList& weg) {
            const Json* j = &antwort;
            for (const QString& schritt : weg) {
                bool zahl = false;
                const int i = schritt.toInt(&zahl);
                if (zahl)
                    j = j->is_array() && int(j->size()) > i ? &j->at(i) : nullptr;
                else
                    j = j->is_object() && j->contains(schritt.toStdString()) ? &j->at(schritt.toStdString()) : nullptr;
                if (!j)
                    return QStringLiteral("(missing)");
            }
            return j->is_string() ? json::q(j->get<std::string>()) : QStringLiteral("(no text)");
        };
        if (!vorname.isEmpty())
            QCOMPARE(lesen(vorname), nachname.isEmpty() ? m->name() : m->vorname);
        if (!nachname.isEmpty())
            QCOMPARE(lesen(nachname), m->nachname);
        if (!kind.isEmpty()) {
            const QStringList worte = lesen(kind).split(QLatin1Char(' '));
            QCOMPARE(worte.size(), 2);
            QCOMPARE(worte.last(), m->nachname);
        }
    }

    // A new member's start page counts down the trial: the days come with every new account,
    // whichever stage of the verification it stands at, and never with an active one.
    void probeTage_data()
    {
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("profil"); // empty: as the stand-in starts
        QTest::newRow("M10001 as started") << "M10001"
                                           << "";
        QTest::newRow("M10002 as started") << "M10002"
                                           << "";
        for (const char* profil : {"active", "trial", "fee", "verification", "unverified"})
            QTest::newRow(profil) << "M10001" << QString::fromLatin1(profil);
    }
    void probeTage()
    {
        QFETCH(QString, nummer);
        QFETCH(QString, profil);
        if (!profil.isEmpty())
            QVERIFY(m_server->daten().profilSetzen(nummer, profil));
        const StandinDaten::Sitzung& s = m_server->daten().neueSitzung(nummer, QString());
        test::abwarten(m_api->saveTokens(s.zugang, s.erneuerung, nummer));
        const StandinDaten::Mitglied* m = m_server->daten().mitglied(nummer);
        QVERIFY(m);
        const HttpAntwort a = test::abwarten(
            m_api->_post(QStringLiteral("/api/auth/account_status.php"), Json{{"mitgliedernummer", json::s(nummer)}}));
        const Json antwort = json::parsen(ApiKern::_antwortText(a).toUtf8()).value_or(Json());
        QCOMPARE(json::text(antwort, "status").value_or(QString()), m->status);
        const bool neu = m->status == QLatin1String("neu");
        QCOMPARE(json::ganzzahl(antwort, "days_remaining").value_or(-1), neu ? qint64(StandinDaten::ProbeTage) : 0);
        const QDateTime ende =
            QDateTime::fromString(json::alsText(antwort, "trial_ends_at").value_or(QString()), Qt::ISODateWithMs);
        QCOMPARE(ende.isValid(), neu);
    }

    // The status the client reads makes the start page say "active member" only for a member
    // whose verification is through; before that the member is new and the page says so.
    void aktivNurVerifiziert_data()
    {
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("profil"); // empty: as the stand-in starts
        QTest::newRow("M10001 as started") << "M10001"
                                           << "";
        QTest::newRow("M10002 as started") << "M10002"
                                           << "";
        for (const char* profil : {"active", "trial", "fee", "verification", "unverified"})
            QTest::newRow(profil) << "M10001" << QString::fromLatin1(profil);
    }
    void aktivNurVerifiziert()
    {
        QFETCH(QString, nummer);
        QFETCH(QString, profil);
        if (!profil.isEmpty())
            QVERIFY(m_server->daten().profilSetzen(nummer, profil));
        const StandinDaten::Sitzung& s = m_server->daten().neueSitzung(nummer, QString());
        test::abwarten(m_api->saveTokens(s.zugang, s.erneuerung, nummer));
        const StandinDaten::Mitglied* m = m_server->daten().mitglied(nummer);
        QVERIFY(m);
        const QString status = json::text(m->alsUser(), "status").value_or(QString());
        const ApiErgebnis<VerifizierungListe> antwort = test::abwarten(m_api->mitglied().getMyVerifizierung());
        QVERIFY(antwort);
        QStringList offen;
        for (int stufe = 1; stufe <= 5; ++stufe)
            if (VerifizierungFortschritt::statusAus(antwort->stufen, stufe) != QLatin1String("geprueft"))
                offen << QString::number(stufe);
        const bool aktiv = status == QLatin1String("active") || status == QLatin1String("aktiv");
        QVERIFY2(!aktiv || offen.isEmpty(),
                 qPrintable(QStringLiteral("status %1 with stages %2 not checked").arg(status, offen.join(','))));
        // Neither active nor new would leave the page without a word about the account.
        QVERIFY2(aktiv || status == QLatin1String("neu"), qPrintable(status));

        StartDaten d;
        d.name = m->name();
        d.mitgliedernummer = nummer;
        d.status = status;
        d.verifizierung = VerifizierungFortschritt::aus(*antwort);
        StartSeite seite(d);
        auto* pille = seite.findChild<QWidget*>(QStringLiteral("start-status-pille"));
        QVERIFY(pille);
        const AppLocalizations& t = AppLocalizations::get();
        QCOMPARE(pille->accessibleName(), aktiv ? t.startAktivesMitglied() : t.startKontoNichtVerifiziert());
        QCOMPARE(seite.findChild<QWidget*>(QStringLiteral("start-verifizierung-karte")) != nullptr, !aktiv);
    }
};

QTEST_MAIN(TestDemoMitgliedStandin)
#include "test_demomitglied_standin.moc"
