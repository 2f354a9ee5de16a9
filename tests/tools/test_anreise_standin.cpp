#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "KartenEndpunkte.h"
#include "KartenSchreiber.h"
#include "StandinServer.h"
#include "TerminDemo.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/karte/KarteDienst.h"
#include "services/network/CircuitBreaker.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/standort/Standort.h"
#include "services/termine/AnreiseKastenSteuerung.h"
#include "services/termine/TerminService.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "widgets/termine/AnreiseFenster.h"
#include "widgets/termine/AnreiseKarteSeite.h"
#include "widgets/termine/AnreiseKasten.h"
#include "widgets/termine/AnreiseWegDialog.h"

#include <QAbstractButton>
#include <cmath>
#include <QTest>

using namespace norvana;
using namespace norvana::standin;

// The travel pop-ups and the travel map page with the stand-in's demo data, as the member meets them.
class TestAnreiseStandin : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<CircuitBreaker> m_breaker;
    std::unique_ptr<DeviceKeyService> m_geraete;
    std::unique_ptr<ApiService> m_api;
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;

    QString oben() const { return m_nav->current() ? m_nav->current()->objectName() : QString(); }
    bool da(const char* name) const { return m_nav->findChild<QWidget*>(QString::fromLatin1(name)) != nullptr; }
    bool klicken(const char* name)
    {
        if (!test::bisWahr([&] {
                auto* k = m_nav->findChild<QAbstractButton*>(QString::fromLatin1(name));
                return k && k->isVisibleTo(m_fenster.get()) && k->isEnabled();
            })) {
            qWarning() << "not clickable:" << name;
            return false;
        }
        QTest::mouseClick(m_nav->findChild<QAbstractButton*>(QString::fromLatin1(name)), Qt::LeftButton);
        return test::warteschlangeAbarbeiten();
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
        Plattform::setze<Einstellungen>(std::make_shared<SpeicherEinstellungen>());
        m_breaker = std::make_unique<CircuitBreaker>(QStringLiteral("test"));
        m_geraete = std::make_unique<DeviceKeyService>();
        m_api = std::make_unique<ApiService>(nullptr, m_breaker.get(), m_geraete.get());
        const StandinDaten::Sitzung& s = m_server->daten().neueSitzung(QStringLiteral("M10001"), QString());
        test::abwarten(m_api->saveTokens(s.zugang, s.erneuerung, QStringLiteral("M10001")));
        Dienste::setze<TerminService>(std::make_shared<TerminService>(m_api.get(), m_geraete.get()));
        Dienste::setze<KarteDienst>(std::make_shared<KarteDienst>(m_api.get()));
        Dienste::setze<Standort>(std::make_shared<Standort>());
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(600, 900);
        m_nav = new Navigator(m_fenster.get());
        m_nav->resize(600, 900);
        m_nav->setRoot(new QWidget);
        m_fenster->show();
    }
    void cleanup()
    {
        m_fenster.reset();
        m_nav = nullptr;
        test::warteschlangeAbarbeiten();
        Dienste::setze<Standort>(nullptr);
        Dienste::setze<KarteDienst>(nullptr);
        Dienste::setze<TerminService>(nullptr);
        m_api.reset();
        m_geraete.reset();
        m_breaker.reset();
        m_server.reset();
        m_uhr.reset();
    }

    // The question (meeting point, then mode), the prepared route with a change of mode, then the map page.
    void durchDieAnreise()
    {
        auto fertig = std::make_shared<bool>(false);
        [](QCoro::Task<> t, std::shared_ptr<bool> f) -> QCoro::Task<> {
            co_await t;
            *f = true;
        }(AnreiseFenster::zeigenFallsNoetig(m_nav), fertig);
        QVERIFY(test::bisWahr([&] { return oben() == QLatin1String("anreise-frage-fenster"); }));
        QVERIFY(da("anreise-frage-301"));
        QVERIFY(klicken("anreise-tp-bahnhof"));
        QVERIFY(klicken("anreise-wie-oepnv"));
        QVERIFY(test::bisWahr([&] { return da("anreise-danke"); }));
        m_uhr->vorspulen(2500);
        QVERIFY(test::bisWahr([&] { return oben() == QLatin1String("anreise-weg-fenster"); }));
        QVERIFY(da("anreise-weg-oepnv"));
        auto* dialog = m_nav->findChild<AnreiseWegDialog*>(QStringLiteral("anreise-weg-fenster"));
        QVERIFY(dialog && dialog->weg().weg);
        const AnreiseWegModell vorbereitet = *dialog->weg().weg;
        QVERIFY(klicken("anreise-weg-art-fuss"));
        QVERIFY(test::bisWahr([&] { return da("anreise-weg-fuss"); }));
        QVERIFY(test::bildSpeichern(m_fenster.get(), QStringLiteral("anreise-standin-weg.png")));
        QVERIFY(klicken("anreise-weg-karte"));
        QVERIFY(test::bisWahr([&] { return oben() == QLatin1String("anreise-karte-seite"); }));
        QVERIFY(test::bisWahr([&] { return *fertig; }));
        QVERIFY(klicken("anreise-art-oepnv"));
        auto* seite = m_nav->findChild<AnreiseKarteSeite*>(QStringLiteral("anreise-karte-seite"));
        QVERIFY(seite);
        QVERIFY(test::bisWahr([&] { return seite->kasten()->weg().has_value(); }));
        // One way for one appointment: the map page leaves, changes and arrives as the travel dialog said.
        const AnreiseWeg& weg = *seite->kasten()->weg();
        QCOMPARE(weg.abschnitte.size(), vorbereitet.zeilen.size());
        QVERIFY(vorbereitet.los);
        QVERIFY2(vorbereitet.los->contains(weg.abfahrt->toString(QStringLiteral("HH:mm"))),
                 qPrintable(*vorbereitet.los));
        for (qsizetype i = 0; i < weg.abschnitte.size(); ++i) {
            QCOMPARE(vorbereitet.zeilen[i].zeit,
                     std::optional<QString>(weg.abschnitte[i].ab.toString(QStringLiteral("HH:mm"))));
            if (weg.abschnitte[i].linie)
                QVERIFY2(vorbereitet.zeilen[i].text.contains(*weg.abschnitte[i].linie),
                         qPrintable(vorbereitet.zeilen[i].text));
        }
        QCOMPARE(*weg.ankunft, weg.abschnitte.last().an);
        const Termin& termin = seite->kasten()->steuerung()->termin();
        // The bus reaches the meeting point before the companion waits there, the member arrives before the start.
        const QDateTime treffen = termin.terminDate.addSecs(-60 * 30);
        QVERIFY(weg.abschnitte[1].an <= treffen);
        QVERIFY(weg.abschnitte[2].ab >= treffen);
        QVERIFY(*weg.ankunft < termin.terminDate);
        // The line starts on the demo map and ends where the map's search puts the appointment.
        const GeoPunkt ort = *KartenEndpunkte::ortVon(termin.location);
        QVERIFY(weg.ziel);
        QVERIFY(std::abs(weg.ziel->lat - ort.lat) < 1e-9 && std::abs(weg.ziel->lon - ort.lon) < 1e-9);
        QVERIFY(weg.punkte.size() >= 2);
        QVERIFY(std::abs(weg.punkte.last().lat - ort.lat) < 1e-9 && std::abs(weg.punkte.last().lon - ort.lon) < 1e-9);
        const GeoPunkt mitte = test::demoKarte::mitte();
        for (const GeoPunkt& p : weg.punkte)
            QVERIFY(std::abs(p.lat - mitte.lat) * 111320 < 2500 && std::abs(p.lon - mitte.lon) * 67000 < 2500);
        QVERIFY(test::bildSpeichern(m_fenster.get(), QStringLiteral("anreise-standin-karte.png")));
        // The question is answered: the next run shows nothing new.
        auto zweiter = std::make_shared<bool>(false);
        [](QCoro::Task<> t, std::shared_ptr<bool> f) -> QCoro::Task<> {
            co_await t;
            *f = true;
        }(AnreiseFenster::zeigenFallsNoetig(m_nav), zweiter);
        QVERIFY(test::bisWahr([&] { return *zweiter; }));
        QCOMPARE(oben(), QStringLiteral("anreise-karte-seite"));
    }
};

QTEST_MAIN(TestAnreiseStandin)
#include "test_anreise_standin.moc"
