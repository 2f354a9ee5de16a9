#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "KartenEndpunkte.h"
#include "StandinServer.h"
#include "TerminDemo.h"
#include "TerminEndpunkte.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "models/termine/Termin.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/karte/KarteDienst.h"
#include "services/karte/Pmtiles.h"
#include "services/network/CircuitBreaker.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/termine/TerminService.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "utils/Json.h"
#include "widgets/karte/MapView.h"
#include "widgets/karte/TerminKarte.h"
#include "services/termine/KalenderSteuerung.h"
#include "widgets/termine/MemberCalendarView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

using namespace norvana;
using namespace norvana::standin;

// The map service and the appointments' maps against the stand-in's demo area.
class TestKarteStandin : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<CircuitBreaker> m_breaker;
    std::shared_ptr<DeviceKeyService> m_geraete;
    std::shared_ptr<ApiService> m_api;

    void anmelden()
    {
        const StandinDaten::Sitzung& s = m_server->daten().neueSitzung(QStringLiteral("M10001"), QString());
        test::abwarten(m_api->saveTokens(s.zugang, s.erneuerung, QStringLiteral("M10001")));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>(QDateTime::currentDateTime());
        m_server = std::make_unique<StandinServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        m_breaker = std::make_unique<CircuitBreaker>(QStringLiteral("test"));
        m_geraete = std::make_shared<DeviceKeyService>();
        m_api = std::make_shared<ApiService>(nullptr, m_breaker.get(), m_geraete.get());
        Dienste::setze<DeviceKeyService>(m_geraete);
        Dienste::setze<ApiService>(m_api);
    }
    void cleanup()
    {
        test::themaSetzen(false);
        Dienste::zuruecksetzen();
        m_api.reset();
        m_geraete.reset();
        m_breaker.reset();
        m_server.reset();
        m_uhr.reset();
        test::serverAuf({});
        Plattform::zuruecksetzen();
    }

    void nurAngemeldet()
    {
        KarteDienst dienst(m_api.get());
        QVERIFY(!test::abwarten(dienst.karteDatei()));
        QVERIFY(!test::abwarten(dienst.adresse(QStringLiteral("Seydelstraße 2"))));
    }

    // Every demo appointment's place lies in the demo area; the accompanied one gets a route by car.
    void demoTermine()
    {
        anmelden();
        KarteDienst dienst(m_api.get());
        QCOMPARE(test::abwarten(dienst.karteDatei()),
                 std::optional<QString>(QStringLiteral("deutschland-20260101.pmtiles")));
        QVERIFY(test::abwarten(dienst.kachelQuelle()));
        TerminService termine(m_api.get(), m_geraete.get());
        const ApiErgebnis<MeineTermine> antwort = test::abwarten(termine.termineLaden());
        QVERIFY(antwort.ok());
        const QList<Termin> kommend = KalenderSteuerung::_geordnet(*antwort, QStringLiteral("upcoming"));
        QVERIFY(kommend.size() >= 2);
        const GeoPunkt mitte{52.52, 13.405};
        for (const Termin& t : kommend) {
            const std::optional<GeoPunkt> ort = test::abwarten(dienst.adresse(t.location));
            QVERIFY2(ort, qPrintable(t.location));
            QVERIFY(*entfernungMeter(*ort, mitte) < 2000);
            if (t.id != TerminDemo::mitBegleitung)
                continue;
            const GeoPunkt treffpunkt{*t.treffpunktLat, *t.treffpunktLon};
            const std::optional<QList<GeoPunkt>> weg = test::abwarten(dienst.route(treffpunkt, *ort));
            QVERIFY(weg);
            QVERIFY(weg->size() >= 2);
            QVERIFY(m_server->http()
                        .anfragenAn(QStringLiteral("/api/karte/route.php"))
                        .last()
                        .query.queryItemValue(QStringLiteral("art"))
                    == QLatin1String("auto"));
        }
        QVERIFY(!test::abwarten(dienst.adresse(QStringLiteral("Unbekannte Gasse 9"))));
    }

    // The appointments page as the dashboard shows it, wide: the chosen appointment's map in its own column.
    void termineSeite_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void termineSeite()
    {
        QFETCH(bool, dunkel);
        anmelden();
        test::themaSetzen(dunkel);
        Dienste::setze<KarteDienst>(std::make_shared<KarteDienst>(m_api.get()));
        Dienste::setze<TerminService>(std::make_shared<TerminService>(m_api.get(), m_geraete.get()));
        MemberCalendarView seite(QStringLiteral("M10001"));
        seite.resize(1200, 900);
        seite.show();
        QVERIFY(QTest::qWaitForWindowExposed(&seite));
        QVERIFY(test::bisWahr([&] { return !seite.zustand()->laedt() && !seite.zustand()->termine().isEmpty(); }));
        const QString schluessel = Termin::schluesselVon(TerminDemo::mitBegleitung, std::nullopt);
        auto* kasten = seite.findChild<QAbstractButton*>(QStringLiteral("termin-klein-") + schluessel);
        QVERIFY(kasten);
        QTest::mouseClick(kasten, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QVERIFY(test::bisWahr(
            [&] { return seite.findChild<TerminKarte*>(QStringLiteral("termin-karte-") + schluessel) != nullptr; }));
        auto* karte = seite.findChild<TerminKarte*>(QStringLiteral("termin-karte-") + schluessel);
        QVERIFY(karte);
        QVERIFY(test::bisWahr([&] {
            for (auto* k : seite.findChildren<TerminKarte*>())
                if (k->zustand() == TerminKarte::Zustand::laedt)
                    return false;
            return true;
        }));
        QCOMPARE(karte->zustand(), TerminKarte::Zustand::gezeigt);
        QCOMPARE(karte->karte()->linien().size(), 1);
        QVERIFY(test::bisWahr([&] {
            for (auto* k : seite.findChildren<TerminKarte*>())
                if (k->karte() && !k->karte()->kachelnBereit())
                    return false;
            return true;
        }));
        QVERIFY(test::warteschlangeAbarbeiten());
        QVERIFY(test::bildSpeichern(&seite, dunkel ? QStringLiteral("termine-karten-dunkel.png")
                                                   : QStringLiteral("termine-karten-hell.png")));
        // The map is the member's to move.
        MapView* ansicht = karte->karte();
        const GeoPunkt vorher = ansicht->mitte();
        QTest::mousePress(ansicht, Qt::LeftButton, Qt::NoModifier, QPoint(300, 120));
        QTest::mouseMove(ansicht, QPoint(260, 110));
        QTest::mouseRelease(ansicht, Qt::LeftButton, Qt::NoModifier, QPoint(260, 110));
        QVERIFY(ansicht->mitte().lon != vorher.lon);
        const double zoom = ansicht->zoom();
        QTest::mouseDClick(ansicht, Qt::LeftButton, Qt::NoModifier, QPoint(300, 120));
        QCOMPARE(ansicht->zoom(), zoom + 1);
        // The member confirms it from the detail's bar: the stand-in takes it and the list follows.
        const QList<QAbstractButton*> zusagen = seite.findChildren<QAbstractButton*>(
            QStringLiteral("termin-") + QString::number(TerminDemo::mitBegleitung) + QStringLiteral("-zusagen"));
        QVERIFY(!zusagen.isEmpty());
        QTest::mouseClick(zusagen.last(), Qt::LeftButton);
        QVERIFY(test::bisWahr([&] {
            const Json* t = m_server->termine().demo().termin(TerminDemo::mitBegleitung);
            return t && (*t)["response"] == Json("confirmed");
        }));
        QVERIFY(test::bisWahr([&] {
            for (const Termin& t : seite.zustand()->termine())
                if (t.id == TerminDemo::mitBegleitung)
                    return t.response == std::optional<QString>(QStringLiteral("confirmed"));
            return false;
        }));
    }
};

QTEST_MAIN(TestKarteStandin)
#include "test_karte_standin.moc"
