#include "Abwarten.h"
#include "FakeUhr.h"
#include "KartenEndpunkte.h"
#include "StandinServer.h"
#include "TerminCheckinEndpunkte.h"
#include "TerminDemo.h"
#include "TestVertrauen.h"
#include "models/termine/Termin.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "models/anfrage/AnfrageAntwort.h"
#include "models/aufgaben/AufgabeRueckmeldung.h"
#include "services/api/ApiAnfragen.h"
#include "services/api/ApiAufgaben.h"
#include "services/anfrage/ErgoTerminKalender.h"
#include "services/api/ApiService.h"
#include "services/network/CircuitBreaker.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/termine/AlleinFrage.h"
#include "services/termine/TerminService.h"
#include "services/termine/TerminTeile.h"

#include <QFloat16>
#include <stdexcept>
#include <QTest>
#include <cmath>

using namespace norvana;
using namespace norvana::standin;

// The appointment client against the stand-in's demo appointments.
class TestTerminStandin : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<CircuitBreaker> m_breaker;
    std::unique_ptr<DeviceKeyService> m_geraete;
    std::unique_ptr<ApiService> m_api;
    std::unique_ptr<TerminService> m_termine;

    // Every appointment the stand-in lists reads.
    MeineTermine liste(const QString& filter = QStringLiteral("upcoming"), std::optional<QDate> von = std::nullopt,
                       std::optional<QDate> bis = std::nullopt)
    {
        const ApiErgebnis<MeineTermine> e = test::abwarten(m_termine->termineLaden(filter, von, bis));
        if (!e)
            throw std::runtime_error("no appointment list: " + e.meldung().toStdString());
        if (e->unlesbar > 0)
            throw std::runtime_error(std::to_string(e->unlesbar) + " appointments do not read");
        return *e;
    }
    QList<Termin> zeitraum()
    {
        const QDate heute = m_uhr->jetztZeit().date();
        return liste(QStringLiteral("upcoming"), heute.addDays(-1), heute.addDays(1)).termine;
    }
    Termin termin(qint64 id)
    {
        for (const Termin& t : zeitraum())
            if (t.id == id)
                return t;
        return {};
    }

private slots:
    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }
    void init()
    {
        // The demo is laid out around the clock's time: 10:00 today, or the row's time of day.
        QTime tageszeit = QTime::fromString(QString::fromLatin1(QTest::currentDataTag()), QStringLiteral("HH:mm"));
        if (!tageszeit.isValid())
            tageszeit = QTime(10, 0);
        m_uhr = std::make_unique<test::FakeUhr>(QDateTime(QDate::currentDate(), tageszeit));
        StandinServer::Optionen optionen;
        if (qstrcmp(QTest::currentDataTag(), "own companion delay") == 0)
            optionen.begleitungNachMs = 5000;
        m_server = std::make_unique<StandinServer>(optionen);
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        m_breaker = std::make_unique<CircuitBreaker>(QStringLiteral("test"));
        m_geraete = std::make_unique<DeviceKeyService>();
        m_api = std::make_unique<ApiService>(nullptr, m_breaker.get(), m_geraete.get());
        const StandinDaten::Sitzung& s = m_server->daten().neueSitzung(QStringLiteral("M10001"), QString());
        test::abwarten(m_api->saveTokens(s.zugang, s.erneuerung, QStringLiteral("M10001")));
        m_termine = std::make_unique<TerminService>(m_api.get(), m_geraete.get());
    }
    void cleanup()
    {
        m_termine.reset();
        m_api.reset();
        m_geraete.reset();
        m_breaker.reset();
        m_server.reset();
        m_uhr.reset();
        test::serverAuf({});
        Plattform::zuruecksetzen();
    }

    void gesternBisMorgen_data()
    {
        QTest::addColumn<int>("vorbei");
        QTest::newRow("10:00") << 4;
        // Today's early one is not over just after midnight.
        QTest::newRow("00:10") << 3;
    }
    void gesternBisMorgen()
    {
        QFETCH(int, vorbei);
        const QList<Termin> termine = zeitraum();
        QCOMPARE(termine.size(), 4);
        const QDate heute = m_uhr->jetztZeit().date();
        QCOMPARE(termine[0].id, TerminDemo::gestern);
        QCOMPARE(termine[0].terminDate.date(), heute.addDays(-1));
        QVERIFY(!termine[0].brauchtMich);
        QCOMPARE(termine[1].id, TerminDemo::heuteAllein);
        QCOMPARE(termine[1].terminDate.date(), heute);
        QVERIFY(!termine[1].brauchtMich);
        QVERIFY(termine[1].mitgliedGefragtAm);
        QCOMPARE(termine[2].id, TerminDemo::heuteBegleitet);
        QCOMPARE(termine[2].terminDate.date(), heute);
        QCOMPARE(termine[2].checkin->phase, QStringLiteral("bereit"));
        QCOMPARE(termine[3].id, TerminDemo::mitBegleitung);
        QCOMPARE(termine[3].terminDate.date(), heute.addDays(1));
        QVERIFY(termine[3].brauchtMich);
        QCOMPARE(termine[3].treffpunktNummer(), std::optional<int>(3));
        QVERIFY(termine[3].checkin);
        QCOMPARE(termine[3].erinnerungen.size(), 1);
        const QList<Termin> vergangen = liste(QStringLiteral("past")).termine;
        // Oldest first: the calendar turns the past round.
        QCOMPARE(int(vergangen.size()), int(vorbei));
        QCOMPARE(vergangen[0].id, qint64(TerminDemo::letzterMonat));
        QCOMPARE(vergangen[2].id, qint64(TerminDemo::gestern));
    }

    void zusagen()
    {
        const int vorher = liste().offen;
        const ApiErgebnis<Erledigt> antwort =
            test::abwarten(m_termine->respondToTermin(TerminDemo::mitBegleitung, QStringLiteral("confirmed")));
        QVERIFY(antwort.ok());
        QCOMPARE(termin(TerminDemo::mitBegleitung).response, std::optional<QString>(QStringLiteral("confirmed")));
        QCOMPARE(liste().offen, vorher - 1);
        QCOMPARE(test::abwarten(m_termine->respondToTermin(999, QStringLiteral("confirmed"))).fehler(),
                 std::optional<ApiFehlerArt>(ApiFehlerArt::abgelehnt));
    }

    void treffpunktWaehlen()
    {
        const ApiErgebnis<Erledigt> antwort = test::abwarten(
            m_termine->treffpunktAntworten(TerminDemo::mitBegleitung, 5, QStringLiteral("  vor der Apotheke ")));
        QVERIFY(antwort.ok());
        const Termin t = termin(TerminDemo::mitBegleitung);
        QCOMPARE(t.treffpunktNummer(), std::optional<int>(5));
        QCOMPARE(t.treffpunktAntwortText, std::optional<QString>(QStringLiteral("vor der Apotheke")));
        QVERIFY(!t.treffpunktOrt);
    }

    // Today's unaccompanied appointment is the one the attendance pop-up asks about.
    void heuteGefragt()
    {
        const std::optional<QList<Termin>> fragen = test::abwarten(alleinFragenLaden(*m_termine, m_uhr->jetztZeit()));
        QVERIFY(fragen);
        QCOMPARE(fragen->size(), 1);
        QCOMPARE(fragen->first().id, TerminDemo::heuteAllein);
        const AlleinAntwort nein = test::abwarten(m_termine->alleinAntworten(
            TerminDemo::heuteAllein, 2, QStringLiteral("sonstiges"), QStringLiteral("Bus fiel aus")));
        QCOMPARE(nein.ergebnis, AlleinErgebnis::notiert);
        QCOMPARE(nein.entschieden, std::optional<QString>(QStringLiteral("nicht_wahrgenommen")));
        QCOMPARE(nein.markiertWeg, std::optional<QString>(QStringLiteral("app")));
        QVERIFY(test::abwarten(alleinFragenLaden(*m_termine, m_uhr->jetztZeit()))->isEmpty());
    }

    void alleinBeantworten()
    {
        const AlleinAntwort erst = test::abwarten(m_termine->alleinAntworten(TerminDemo::gestern, 1));
        QCOMPARE(erst.ergebnis, AlleinErgebnis::notiert);
        QCOMPARE(erst.entschieden, std::optional<QString>(QStringLiteral("wahrgenommen")));
        QCOMPARE(termin(TerminDemo::gestern).feedbackStatus, QStringLiteral("wahrgenommen"));
        const AlleinAntwort zweit = test::abwarten(m_termine->alleinAntworten(TerminDemo::gestern, 2));
        QCOMPARE(zweit.ergebnis, AlleinErgebnis::schonEntschieden);
        QCOMPARE(test::abwarten(m_termine->alleinAntworten(TerminDemo::mitBegleitung, 1)).ergebnis,
                 AlleinErgebnis::nichtFuerMich);
    }

    void checkin()
    {
        const CheckinLesung lesung = test::abwarten(m_termine->checkinLesen(TerminDemo::mitBegleitung));
        QVERIFY(lesung.erreicht);
        QCOMPARE(lesung.status, 200);
        QVERIFY(lesung.stand);
        QCOMPARE(lesung.stand->phase, QStringLiteral("bereit"));
        const CheckinCodeErgebnis code = test::abwarten(
            m_termine->checkinCode(TerminDemo::mitBegleitung, QStringLiteral("checkin"), m_uhr->jetztZeit()));
        QCOMPARE(code.status, 200);
        QVERIFY(code.code);
        QCOMPARE(code.code->code.size(), 6);
        QCOMPARE(code.code->ablauf, m_uhr->jetztZeit().addSecs(TerminCheckinEndpunkte::gueltigSekunden));
        const CheckinLesung ohne = test::abwarten(m_termine->checkinLesen(TerminDemo::gestern));
        QVERIFY(ohne.erreicht);
        QVERIFY(!ohne.stand);
        const CheckinLesung fremd = test::abwarten(m_termine->checkinLesen(999));
        QCOMPARE(fremd.status, 404);
        QVERIFY(fremd.erreicht);
    }

    void begleitungCheckt_data()
    {
        QTest::addColumn<qint64>("einNachMs");
        QTest::newRow("default") << StandinServer::Optionen().begleitungNachMs;
        QTest::newRow("own companion delay") << qint64(5000);
    }
    void begleitungCheckt()
    {
        QFETCH(qint64, einNachMs);
        const qint64 id = TerminDemo::heuteBegleitet;
        const CheckinCodeErgebnis ein =
            test::abwarten(m_termine->checkinCode(id, QStringLiteral("checkin"), m_uhr->jetztZeit()));
        QVERIFY(ein.code);
        // A code of the other kind is refused while the state does not call for it.
        QCOMPARE(test::abwarten(m_termine->checkinCode(id, QStringLiteral("checkout"), m_uhr->jetztZeit())).status,
                 409);
        m_uhr->vorspulen(einNachMs - 1);
        QCOMPARE(test::abwarten(m_termine->checkinLesen(id)).stand->phase, QStringLiteral("bereit"));
        m_uhr->vorspulen(1);
        const CheckinLesung laeuft = test::abwarten(m_termine->checkinLesen(id));
        QCOMPARE(laeuft.stand->phase, QStringLiteral("laeuft"));
        QVERIFY(laeuft.stand->checkinAm);
        QCOMPARE(laeuft.stand->begleiter->name, QStringLiteral("Sandra Keller"));
        QVERIFY(test::abwarten(m_termine->checkinCode(id, QStringLiteral("checkout"), m_uhr->jetztZeit())).code);
        // The companion checks out once the appointment is over: not before it has even begun.
        const Termin vorher = termin(id);
        const QDateTime ende = vorher.terminDate.addSecs(60 * vorher.durationMinutes);
        QVERIFY(m_uhr->jetztZeit() < vorher.terminDate);
        m_uhr->vorspulen(m_uhr->jetztZeit().msecsTo(ende) - 1);
        QCOMPARE(test::abwarten(m_termine->checkinLesen(id)).stand->phase, QStringLiteral("laeuft"));
        m_uhr->vorspulen(1);
        const CheckinLesung fertig = test::abwarten(m_termine->checkinLesen(id));
        QCOMPARE(fertig.stand->phase, QStringLiteral("fertig"));
        QVERIFY(fertig.stand->checkoutAm);
        QVERIFY(*fertig.stand->checkoutAm >= ende);
        QCOMPARE(fertig.stand->dauer(), std::optional<int>(int(laeuft.stand->checkinAm->secsTo(ende) / 60)));
        QCOMPARE(termin(id).checkin->phase, QStringLiteral("fertig"));
        // Finished: no companion on the way, no on-my-way question, nothing left for the badge.
        const Termin aus = termin(id);
        QVERIFY(!aus.unterwegs);
        QVERIFY(!aus.unterwegsIch || !aus.unterwegsIch->frageOffen);
        QVERIFY(
            test::abwarten(m_termine->respondToTermin(TerminDemo::mitBegleitung, QStringLiteral("confirmed"))).ok());
        QCOMPARE(liste().offen, 0);
    }

    // Today's accompanied appointment: the companion is on the way and asks whether the member is too;
    // the open question counts for the badge until the check-in.
    void begleitungUnterwegs()
    {
        const Termin t = termin(TerminDemo::heuteBegleitet);
        // Where to meet is still to be chosen before the companion is there.
        QVERIFY(treffpunktFrageZeigen(t, m_uhr->jetztZeit()));
        QVERIFY(t.unterwegs);
        QVERIFY(t.unterwegs->etaMinuten > 0);
        QCOMPARE(t.unterwegs->art, std::optional<QString>(QStringLiteral("bus")));
        QVERIFY(t.unterwegsIch && t.unterwegsIch->frageOffen);
        QVERIFY(
            test::abwarten(m_termine->respondToTermin(TerminDemo::mitBegleitung, QStringLiteral("confirmed"))).ok());
        QCOMPARE(liste().offen, 1);
        test::abwarten(
            m_termine->checkinCode(TerminDemo::heuteBegleitet, QStringLiteral("checkin"), m_uhr->jetztZeit()));
        m_uhr->vorspulen(StandinServer::Optionen().begleitungNachMs);
        const Termin da = termin(TerminDemo::heuteBegleitet);
        QCOMPARE(da.checkin->phase, QStringLiteral("laeuft"));
        QVERIFY(!da.unterwegs);
        QVERIFY(!da.unterwegsIch->frageOffen);
        QVERIFY(da.unterwegsIch->angekommen);
        // Checked in by the companion: they have met, so the meeting point is asked no more.
        QVERIFY(!treffpunktFrageZeigen(da, m_uhr->jetztZeit()));
        QCOMPARE(da.treffpunktNummer(), std::optional<int>(1));
        QCOMPARE(liste().offen, 0);
    }

    // The meeting point chosen in the travel question is the appointment's: the calendar, the route's
    // meeting line and the map's pin all take it.
    void treffpunktAusDerAnreise_data()
    {
        QTest::addColumn<QString>("wahl");
        QTest::addColumn<QString>("treffen");
        QTest::addColumn<int>("nummer");
        QTest::newRow("at the place") << QStringLiteral("termin_ort")
                                      << QStringLiteral("Treffen 30 Minuten vorher: Jobcenter Mitte, vor dem Eingang")
                                      << 1;
        QTest::newRow("at the station") << QStringLiteral(
            "bahnhof") << QStringLiteral("Treffen 30 Minuten vorher: Bahnhof Mitte, Ausgang Musterplatz, am Taxistand")
                                        << 3;
    }
    void treffpunktAusDerAnreise()
    {
        QFETCH(QString, wahl);
        QFETCH(QString, treffen);
        QFETCH(int, nummer);
        const qint64 id = TerminDemo::mitBegleitung;
        QVERIFY(test::abwarten(m_termine->anreiseLinkAntworten(id, wahl)).wert);
        QVERIFY(test::abwarten(m_termine->anreiseLinkAntworten(id, std::nullopt, QStringLiteral("oepnv"))).wert);
        const AnreiseLinkErgebnis<AnreiseLinkWeg> weg = test::abwarten(m_termine->anreiseLinkWeg(id));
        QVERIFY(weg.wert);
        QCOMPARE(weg.wert->treffen, std::optional<QString>(treffen));
        const Termin t = termin(id);
        QCOMPARE(t.treffpunktNummer(), std::optional<int>(nummer));
        QVERIFY(!treffpunktFrageZeigen(t, m_uhr->jetztZeit()));
        QVERIFY(t.treffpunktLat && t.treffpunktLon);
        if (wahl == QLatin1String("termin_ort")) {
            // The pin stands where the map's search puts the appointment's place.
            const GeoPunkt ort = *KartenEndpunkte::ortVon(t.location);
            QVERIFY(std::abs(*t.treffpunktLat - ort.lat) < 1e-9 && std::abs(*t.treffpunktLon - ort.lon) < 1e-9);
        }
    }

    // A child's appointment: the participant's name and number, so that the calendar shows whose it is.
    void kindTermin()
    {
        const QDate tag = m_uhr->jetztZeit().date().addDays(2);
        const QList<Termin> amTag = liste(QStringLiteral("upcoming"), tag, tag).termine;
        QCOMPARE(int(amTag.size()), 1);
        const Termin kind = amTag[0];
        QVERIFY(kind.participantUserId);
        QCOMPARE(kind.schluessel(), QStringLiteral("%1-%2").arg(kind.id).arg(*kind.participantUserId));
        QCOMPARE(kind.forKindBadge(QStringLiteral("M10001")), std::optional<QString>(QStringLiteral("Lena Beispiel")));
    }

    void anreise()
    {
        QVERIFY(test::abwarten(m_termine->anreiseOffen()).has_value());
        QMap<qint64, AnreiseFrage> fragen =
            test::abwarten(m_termine->anreiseLesen({TerminDemo::mitBegleitung, TerminDemo::naechsteWoche}));
        QCOMPARE(fragen.keys(), QList<qint64>{TerminDemo::mitBegleitung});
        QVERIFY(fragen[TerminDemo::mitBegleitung].offen);
        QVERIFY(test::abwarten(m_termine->anreiseWaehlen(TerminDemo::mitBegleitung, AnreiseArt::fuss, true)));
        fragen = test::abwarten(m_termine->anreiseLesen({TerminDemo::mitBegleitung}));
        QVERIFY(!fragen[TerminDemo::mitBegleitung].offen);
        QCOMPARE(fragen[TerminDemo::mitBegleitung].nummer, std::optional<qint64>(2));
        for (const AnreiseArt art :
             {AnreiseArt(AnreiseArt::oepnv), AnreiseArt(AnreiseArt::fuss), AnreiseArt(AnreiseArt::auto_)}) {
            const AnreiseWegErgebnis e =
                test::abwarten(m_termine->anreiseWeg(TerminDemo::mitBegleitung, art, GeoPunkt{52.52, 13.34}));
            QVERIFY2(e.weg, qPrintable(art.art()));
            QCOMPARE(e.weg->art.art(), art.art());
            QVERIFY(e.weg->vomStandort);
            // From where the member is, along the streets, to the appointment's place.
            QVERIFY(e.weg->punkte.size() >= 3);
            QVERIFY(std::abs(e.weg->punkte.first().lat - 52.52) < 1e-9
                    && std::abs(e.weg->punkte.first().lon - 13.34) < 1e-9);
            QVERIFY(e.weg->ziel);
            QVERIFY(std::abs(e.weg->punkte.last().lat - e.weg->ziel->lat) < 1e-9);
            QVERIFY(std::abs(e.weg->punkte.last().lon - e.weg->ziel->lon) < 1e-9);
            QVERIFY(e.weg->ankunft);
        }
        const AnreiseWegErgebnis oepnv =
            test::abwarten(m_termine->anreiseWeg(TerminDemo::mitBegleitung, AnreiseArt::oepnv));
        QCOMPARE(oepnv.weg->abschnitte.size(), 4);
        QCOMPARE(oepnv.weg->abschnitte[1].linie, std::optional<QString>(QStringLiteral("M41")));
        QCOMPARE(oepnv.weg->abschnitte[2].linie, std::optional<QString>(QStringLiteral("M5")));
        QCOMPARE(oepnv.weg->umstiege, 1);
        const AnreiseLinkErgebnis<AnreiseLinkFrage> link =
            test::abwarten(m_termine->anreiseLinkAntworten(TerminDemo::mitBegleitung, QStringLiteral("1")));
        QCOMPARE(link.status, 409);
        QCOMPARE(link.fehler, std::optional<QString>(QStringLiteral("abgelaufen")));
    }

    // The demo's link question: the meeting point, then the mode; and a prepared route per mode.
    void anreiseLink()
    {
        std::optional<AnreiseOffen> offen = test::abwarten(m_termine->anreiseOffen());
        QVERIFY(offen);
        QCOMPARE(offen->fragen.size(), 1);
        QCOMPARE(offen->wege.size(), 1);
        QVERIFY(offen->fragen[0].treffpunkt->offen);
        QVERIFY(offen->fragen[0].wie->offen);
        AnreiseLinkErgebnis<AnreiseLinkFrage> e =
            test::abwarten(m_termine->anreiseLinkAntworten(TerminDemo::mitBegleitung, QStringLiteral("bahnhof")));
        QCOMPARE(e.status, 200);
        QVERIFY(!e.wert->treffpunkt->offen);
        QVERIFY(e.wert->wie->offen);
        e = test::abwarten(
            m_termine->anreiseLinkAntworten(TerminDemo::mitBegleitung, std::nullopt, QStringLiteral("fuss")));
        QVERIFY(!e.wert->wie->offen);
        offen = test::abwarten(m_termine->anreiseOffen());
        QVERIFY(offen->fragen.isEmpty());
        for (const char* wie : {"oepnv", "fuss", "auto"}) {
            const AnreiseLinkErgebnis<AnreiseLinkWeg> w =
                test::abwarten(m_termine->anreiseLinkWeg(TerminDemo::mitBegleitung, QString::fromLatin1(wie)));
            QVERIFY2(w.wert && w.wert->weg, wie);
            QCOMPARE(w.wert->wie, std::optional<QString>(QString::fromLatin1(wie)));
        }
        QCOMPARE(test::abwarten(m_termine->anreiseLinkWeg(TerminDemo::mitBegleitung, QStringLiteral("rakete"))).status,
                 404);
    }

    void unterwegsIch()
    {
        QVERIFY(test::abwarten(m_termine->unterwegsIchAntworten(TerminDemo::mitBegleitung, 1)));
        QVERIFY(test::abwarten(m_termine->unterwegsIchStarten(TerminDemo::mitBegleitung, true)));
        Termin t = termin(TerminDemo::mitBegleitung);
        QVERIFY(t.unterwegsIch);
        QCOMPARE(t.unterwegsIch->antwort, std::optional<QString>(QStringLiteral("unterwegs")));
        QVERIFY(t.unterwegsIch->laeuft);
        QVERIFY(t.unterwegsIch->freigabe);
        test::abwarten(m_termine->unterwegsIchStop(TerminDemo::mitBegleitung));
        QVERIFY(!termin(TerminDemo::mitBegleitung).unterwegsIch->laeuft);
        QVERIFY(!test::abwarten(m_termine->unterwegsIchAntworten(TerminDemo::gestern, 1)));
    }

    // The ergotherapy search ends in a first appointment that also stands in the
    // calendar; the calendar's confirmation answers the task.
    void ergoTerminAusDemKalender()
    {
        ApiAnfragen& anfragen = m_api->anfragen();
        const auto angenommen = [](QCoro::Task<ApiErgebnis<AnfrageAntwort>> t) {
            const ApiErgebnis<AnfrageAntwort> e = test::abwarten(std::move(t));
            return e && e->stand == AnfrageAntwort::Stand::angenommen ? e->aufgabe : std::nullopt;
        };
        const auto laden = [&] { return angenommen(anfragen.laden(Anfrageart::ergo, 201)); };
        QVERIFY(angenommen(
            anfragen.antworten(Anfrageart::ergo, 201, QStringLiteral("f1"), AufgabeEingaben("antwort", "ja"))));
        QVERIFY(angenommen(
            anfragen.antworten(Anfrageart::ergo, 201, QStringLiteral("f2"), AufgabeEingaben("antwort", "nein"))));
        const std::optional<MitgliedAufgabe> suche = angenommen(anfragen.antworten(
            Anfrageart::ergo, 201, QStringLiteral("f3b"), AufgabeEingaben().textListe("tageszeiten", {"vormittags"})));
        QCOMPARE(suche->ergo->schritt, QStringLiteral("suche"));
        const std::optional<MitgliedAufgabe> angebot = laden();
        QVERIFY(angebot && angebot->ergo && angebot->ergo->termin);
        QCOMPARE(angebot->status, QStringLiteral("termin_bestaetigen"));
        QCOMPARE(angebot->ergo->frage(), std::optional<QString>(QStringLiteral("t1")));
        QCOMPARE(angebot->ergo->termin->kalenderTerminId, std::optional<qint64>(TerminDemo::ergotherapie));

        // The ergotherapy side dates the offer on the program's clock.
        const QDate tag = m_uhr->jetztZeit().date().addDays(3);
        const QList<Termin> amTag = liste(QStringLiteral("upcoming"), tag, tag).termine;
        QCOMPARE(int(amTag.size()), 1);
        Termin kalender = amTag[0];
        QCOMPARE(kalender.id, TerminDemo::ergotherapie);
        QVERIFY(!kalender.response);

        Dienste::setze<ApiService>(std::shared_ptr<ApiService>(m_api.get(), [](ApiService*) {}));
        QObject kontext;
        const int vorher = ergoTerminBeantwortet().wert();
        const bool beantwortet = test::abwarten(ergoTerminImKalender(&kontext, kalender, true));
        Dienste::setze<ApiService>(nullptr);
        QVERIFY(beantwortet);
        QCOMPARE(ergoTerminBeantwortet().wert(), vorher + 1);
        kalender = liste(QStringLiteral("upcoming"), tag, tag).termine.value(0);
        QCOMPARE(kalender.response, std::optional<QString>(QStringLiteral("confirmed")));
        QCOMPARE(laden()->ergo->frage(), std::optional<QString>(QStringLiteral("t2")));
        // Answered once: the calendar does not answer it again.
        QVERIFY(!test::abwarten(ergoTerminImKalender(&kontext, kalender, true)));
    }
};

QTEST_GUILESS_MAIN(TestTerminStandin)
#include "test_termin_standin.moc"
