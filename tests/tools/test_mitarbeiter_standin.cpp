#include "Abwarten.h"
#include "LiveKanal.h"
#include "MitarbeiterKonsole.h"
#include "StandinServer.h"
#include "TestZertifikate.h"
#include "TurnRelais.h"
#include "services/calls/SdpText.h"
#include "services/platform/rtc/GstSchicht.h"
#include "utils/Json.h"

#include <QProcess>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTest>
#include <QWebSocket>

using namespace norvana;
using namespace norvana::standin;

// The staff side of the stand-in as a member's client meets it: calls and remote support
// with its staff peer through a real local relay, and the staff console's frames.
class TestMitarbeiterStandin : public QObject
{
    Q_OBJECT

    test::TurnRelais m_relais;
    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<MitarbeiterKonsole> m_konsole;
    std::unique_ptr<QWebSocket> m_ws;
    QList<Json> m_frames;
    QStringList m_zeilen;

    // The member's side on the same media layer, with test sources.
    std::unique_ptr<gst::GstSchicht> m_schicht;
    std::shared_ptr<RtcVerbindung> m_v;
    std::shared_ptr<RtcDatenkanal> m_kanal;
    QList<IceKandidat> m_wartend;
    bool m_entferntGesetzt = false;
    QList<SpurEreignis> m_spuren;

    void senden(const Json& frame) { m_ws->sendTextMessage(QString::fromUtf8(json::schreiben(frame))); }

    // The first frame of that type from index ab on.
    std::optional<Json> frame(const QString& typ, qsizetype ab = 0) const
    {
        for (qsizetype i = ab; i < m_frames.size(); ++i)
            if (json::text(m_frames[i], "type") == typ)
                return m_frames[i];
        return std::nullopt;
    }
    std::optional<Json> warteAuf(const QString& typ)
    {
        (void)test::bisWahr([&] { return frame(typ).has_value(); });
        return frame(typ);
    }
    bool zeileKommt(const QString& teil)
    {
        return test::bisWahr([&] { return !m_zeilen.filter(teil).isEmpty(); });
    }
    QByteArray zeilen() const { return m_zeilen.join(u'\n').right(3000).toUtf8(); }

    void verbinden(bool fern)
    {
        m_v = test::abwarten(m_schicht->verbindungErstellen(m_server->relaisKonfiguration(QStringLiteral("M10001"))));
        connect(m_v.get(), &RtcVerbindung::kandidatGefunden, this, [this, fern](const IceKandidat& k) {
            if (k.candidate.isEmpty())
                return;
            senden(Json{{"type", fern ? "remote_ice" : "ice_candidate"},
                        {"conversation_id", LiveKanal::kGespraech},
                        {"candidate", json::s(k.candidate)},
                        {"sdp_mid", json::s(k.sdpMid.value_or(QString()))},
                        {"sdp_mline_index", k.sdpMLineIndex.value_or(0)}});
        });
        connect(m_v.get(), &RtcVerbindung::spurEingetroffen, this, [this](const SpurEreignis& e) { m_spuren << e; });
        connect(m_v.get(), &RtcVerbindung::datenkanalEingetroffen, this,
                [this](std::shared_ptr<RtcDatenkanal> k) { m_kanal = std::move(k); });
    }
    void entferntSetzen(const Json& f)
    {
        test::abwarten(m_v->entfernteBeschreibungSetzen(
            {json::text(f, "sdp").value_or(QString()), json::text(f, "sdp_type").value_or(QString())}));
        m_entferntGesetzt = true;
        for (const IceKandidat& k : std::exchange(m_wartend, {}))
            test::abwarten(m_v->kandidatHinzufuegen(k));
    }
    void antworten(const char* typ)
    {
        const SitzungsBeschreibung antwort = test::abwarten(m_v->antwortErstellen());
        test::abwarten(m_v->lokaleBeschreibungSetzen(antwort));
        senden(Json{{"type", typ},
                    {"conversation_id", LiveKanal::kGespraech},
                    {"sdp", json::s(antwort.sdp)},
                    {"sdp_type", json::s(antwort.type)}});
    }
    std::shared_ptr<MedienStrom> medien(bool video)
    {
        QVariantMap v{{QStringLiteral("audio"), true}};
        if (video)
            v.insert(QStringLiteral("video"), QVariantMap{{QStringLiteral("width"), 320}, {QStringLiteral("height"), 240}});
        auto strom = test::abwarten(m_schicht->medienHolen(v));
        for (const auto& s : strom->spuren())
            m_v->spurHinzufuegen(s, strom);
        return strom;
    }
    qint64 audioPaketeEmpfangen()
    {
        qint64 n = 0;
        for (const auto& e : test::abwarten(m_v->statistik()))
            if (e.type == QLatin1String("inbound-rtp") && e.werte.value(QStringLiteral("kind")) == QStringLiteral("audio"))
                n += e.werte.value(QStringLiteral("packetsReceived")).toLongLong();
        return n;
    }

private slots:
    void initTestCase() { QVERIFY2(m_relais.starten(), m_relais.fehler().constData()); }

    void init()
    {
        StandinServer::Optionen o;
        o.relaisGeheimnis = m_relais.geheimnis();
        o.relaisPort = m_relais.port();
        m_server = std::make_unique<StandinServer>(o);
        connect(m_server.get(), &StandinServer::meldung, this, [this](const QString& z) { m_zeilen << z; });
        QVERIFY(m_server->starten());
        m_konsole = std::make_unique<MitarbeiterKonsole>(*m_server);
        gst::GstSchicht::Optionen so;
        so.testQuellen = true;
        so.lokaleAdressen = {QStringLiteral("127.0.0.1")};
        m_schicht = std::make_unique<gst::GstSchicht>(so);

        const QString zugang = m_server->daten().neueSitzung(QStringLiteral("M10001"), QString()).zugang;
        m_ws = std::make_unique<QWebSocket>();
        QSslConfiguration konf = QSslConfiguration::defaultConfiguration();
        konf.setCaCertificates({test::TestZertifikate::test().ca});
        m_ws->setSslConfiguration(konf);
        connect(m_ws.get(), &QWebSocket::textMessageReceived, this, [this](const QString& t) {
            const std::optional<Json> f = json::parsen(t.toUtf8());
            if (!f)
                return;
            m_frames << *f;
            const QString typ = json::text(*f, "type").value_or(QString());
            if (typ != QLatin1String("ice_candidate") && typ != QLatin1String("remote_ice"))
                return;
            IceKandidat k{json::text(*f, "candidate").value_or(QString()), json::text(*f, "sdp_mid"),
                          int(json::ganzzahl(*f, "sdp_mline_index").value_or(0))};
            if (m_entferntGesetzt && m_v)
                test::abwarten(m_v->kandidatHinzufuegen(k));
            else
                m_wartend << k;
        });
        QSignalSpy offen(m_ws.get(), &QWebSocket::connected);
        m_ws->open(m_server->wsBasis().resolved(QUrl(QStringLiteral("/wss/"))));
        QVERIFY(offen.wait(test::echteGrenzeMs));
        senden(Json{{"type", "auth"}, {"mitgliedernummer", "M10001"}, {"token", json::s(zugang)}});
        QVERIFY(warteAuf(QStringLiteral("auth_success")));
    }

    void cleanup()
    {
        if (m_kanal)
            m_kanal->schliessen();
        m_kanal.reset();
        if (m_v)
            m_v->schliessen();
        m_v.reset();
        m_spuren.clear();
        m_wartend.clear();
        m_entferntGesetzt = false;
        m_ws.reset();
        m_konsole.reset();
        m_server.reset();
        m_schicht.reset();
        m_frames.clear();
        m_zeilen.clear();
    }

    void anruf_data()
    {
        QTest::addColumn<bool>("mitarbeiterRuft");
        QTest::addColumn<bool>("video");
        // The member's candidates all go out before its offer (they trickle out as they are found).
        QTest::addColumn<bool>("kandidatenZuerst");
        QTest::newRow("staff rings, video") << true << true << false;
        QTest::newRow("staff rings, voice") << true << false << false;
        QTest::newRow("member calls, video") << false << true << false;
        QTest::newRow("member calls, voice") << false << false << false;
        QTest::newRow("member calls, candidates before the offer") << false << false << true;
    }

    // Test picture and tone reach the member, the member's sound and picture reach the staff
    // console, and the member's hang-up ends the staff side.
    void anruf()
    {
        QFETCH(bool, mitarbeiterRuft);
        QFETCH(bool, video);
        QFETCH(bool, kandidatenZuerst);
        verbinden(false);
        auto strom = medien(video);
        if (mitarbeiterRuft) {
            QVERIFY(m_konsole->befehl(video ? QStringLiteral("call video") : QStringLiteral("call voice")));
            const auto angebot = warteAuf(QStringLiteral("call_offer"));
            QVERIFY2(angebot, zeilen());
            QCOMPARE(json::text(*angebot, "caller_name"), QStringLiteral("Sabine Krüger"));
            QCOMPARE(_offerSendsVideo(json::text(*angebot, "sdp").value_or(QString())), video);
            entferntSetzen(*angebot);
            antworten("call_answer");
        } else {
            const SitzungsBeschreibung angebot = test::abwarten(m_v->angebotErstellen());
            test::abwarten(m_v->lokaleBeschreibungSetzen(angebot));
            if (kandidatenZuerst)
                QVERIFY(test::bisWahr([&] { return m_v->sammelZustand() == QLatin1String("complete"); }));
            senden(Json{{"type", "call_offer"},
                        {"conversation_id", LiveKanal::kGespraech},
                        {"sdp", json::s(angebot.sdp)},
                        {"sdp_type", json::s(angebot.type)}});
            QVERIFY2(zeileKommt(QStringLiteral("ringing")), zeilen());
            const auto antwort = warteAuf(QStringLiteral("call_answer"));
            QVERIFY2(antwort, zeilen());
            entferntSetzen(*antwort);
        }
        QVERIFY2(test::bisWahr([&] { return m_v->verbindungsZustand() == QLatin1String("connected"); }), zeilen());

        // The staff peer's sound arrives, and the member's sound reaches the staff console.
        QVERIFY(test::bisWahr([&] { return audioPaketeEmpfangen() > 0; }));
        QVERIFY2(zeileKommt(QStringLiteral("audio in: ")), zeilen());
        QVERIFY2(m_zeilen.filter(QStringLiteral("audio in: 0 packets")).size() < m_zeilen.filter(QStringLiteral("audio in:")).size(),
                 zeilen());
        if (video) {
            QVERIFY(test::bisWahr([&] {
                for (const auto& e : m_spuren)
                    if (e.spur->art() == QLatin1String("video") && !e.stroeme.isEmpty())
                        return true;
                return false;
            }));
            auto darsteller = m_schicht->darstellerErstellen();
            test::abwarten(darsteller->initialisieren());
            darsteller->quelleSetzen(m_spuren.last().stroeme.first());
            QVERIFY(test::bisWahr([&] { return !darsteller->bild().isNull(); }));
            // The staff's test picture, in the size it sends.
            QCOMPARE(darsteller->bild().size(), QSize(640, 360));
            darsteller->freigeben();
            QVERIFY2(zeileKommt(QStringLiteral("video in: ")), zeilen());
        }

        senden(Json{{"type", "call_end"}, {"conversation_id", LiveKanal::kGespraech}});
        QVERIFY2(zeileKommt(QStringLiteral("ended (the member hung up)")), zeilen());
        strom->freigeben();
    }

    void auflegenDurchMitarbeiter()
    {
        verbinden(false);
        auto strom = medien(false);
        QVERIFY(m_konsole->befehl(QStringLiteral("call voice")));
        QVERIFY(warteAuf(QStringLiteral("call_offer")));
        QVERIFY(m_konsole->befehl(QStringLiteral("hangup")));
        const auto ende = warteAuf(QStringLiteral("call_ended"));
        QVERIFY(ende);
        QCOMPARE(json::ganzzahl(*ende, "conversation_id").value_or(0), LiveKanal::kGespraech);
        QVERIFY(zeileKommt(QStringLiteral("ended (staff hung up)")));
        strom->freigeben();
    }

    // Remote support: the member's screen reaches the staff console, the input arrives in pairs.
    void fernwartung()
    {
        verbinden(true);
        QVERIFY(m_konsole->befehl(QStringLiteral("support")));
        const auto angebot = warteAuf(QStringLiteral("remote_offer"));
        QVERIFY2(angebot, zeilen());
        QCOMPARE(json::text(*angebot, "controller_name"), QStringLiteral("Sabine Krüger"));
        auto bild = test::abwarten(m_schicht->bildschirmHolen({}));
        for (const auto& s : bild->spuren())
            m_v->spurHinzufuegen(s, bild);
        entferntSetzen(*angebot);
        antworten("remote_answer");
        QVERIFY2(test::bisWahr([&] { return m_kanal && m_kanal->zustand() == QLatin1String("open"); }), zeilen());
        QVERIFY2(zeileKommt(QStringLiteral("video in: ")), zeilen());
        QVERIFY2(!m_zeilen.filter(QStringLiteral("(640x360)")).isEmpty(), zeilen());

        QSignalSpy eingabe(m_kanal.get(), &RtcDatenkanal::nachricht);
        QVERIFY(m_konsole->befehl(QStringLiteral("input")));
        QVERIFY(test::bisWahr([&] { return eingabe.size() >= 7; }));
        int gedrueckt = 0;
        for (const auto& e : eingabe) {
            const Json m = *json::parsen(e.first().toString().toUtf8());
            const QString t = json::text(m, "t").value_or(QString());
            if (t == QLatin1String("m")) {
                // Within the shared screen.
                QVERIFY(json::zahl(m, "x").value_or(-1) >= 0 && json::zahl(m, "x").value_or(2) <= 1);
                QVERIFY(json::zahl(m, "y").value_or(-1) >= 0 && json::zahl(m, "y").value_or(2) <= 1);
            }
            if (t == QLatin1String("b") || t == QLatin1String("k"))
                gedrueckt += json::wahrheit(m, "down").value_or(false) ? 1 : -1;
        }
        QCOMPARE(gedrueckt, 0);

        senden(Json{{"type", "remote_end"}, {"conversation_id", LiveKanal::kGespraech}});
        QVERIFY2(zeileKommt(QStringLiteral("ended (the member hung up)")), zeilen());
        bild->freigeben();
    }

    void konsole_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<bool>("nachNachricht");
        QTest::addColumn<QString>("reaktion");
        QTest::newRow("chat") << "chat Guten Tag"
                              << "new_message" << false << "";
        QTest::newRow("typing") << "typing"
                                << "typing" << false << "";
        QTest::newRow("ticket") << "ticket"
                                << "ticket_notification" << false << "";
        QTest::newRow("read") << "read"
                              << "read_receipt" << true << "";
        QTest::newRow("react") << "react 🎉"
                               << "reaction_update" << true << "🎉";
        // Without an argument: a reaction the client knows by name.
        QTest::newRow("react default") << "react"
                                       << "reaction_update" << true << "thumbsUp";
        QTest::newRow("expire") << "expire"
                                << "message_expired" << true << "";
    }

    // Each command reaches the member as the frame the client reads.
    void konsole()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, typ);
        QFETCH(bool, nachNachricht);
        QFETCH(QString, reaktion);
        qint64 eigene = 0;
        if (nachNachricht) {
            senden(Json{{"type", "message"}, {"conversation_id", LiveKanal::kGespraech}, {"message", "Frage"}});
            const auto echo = warteAuf(QStringLiteral("new_message"));
            QVERIFY(echo);
            eigene = json::ganzzahl(*echo, "message_id").value_or(0);
            QVERIFY(eigene > 0);
        }
        const qsizetype vorher = m_frames.size();
        QVERIFY(m_konsole->befehl(befehl));
        QVERIFY(test::bisWahr([&] { return frame(typ, vorher).has_value(); }));
        const Json f = *frame(typ, vorher);
        if (typ == QLatin1String("new_message")) {
            QCOMPARE(json::text(f, "message"), QStringLiteral("Guten Tag"));
            QCOMPARE(json::wahrheit(f, "is_admin"), true);
        }
        if (typ == QLatin1String("reaction_update")) {
            QCOMPARE(json::ganzzahl(f, "message_id").value_or(0), eigene);
            QCOMPARE(json::text(f, "reaction"), reaktion);
        }
        if (typ == QLatin1String("read_receipt") || typ == QLatin1String("message_expired")) {
            const Json* ids = json::feld(f, "message_ids");
            QVERIFY(ids && ids->is_array() && ids->size() == 1);
            QCOMPARE(json::ganzzahl((*ids)[0]).value_or(0), eigene);
        }
    }

    void mitgliedWechseln_data()
    {
        QTest::addColumn<QString>("profil");
        QTest::addColumn<QString>("status");
        QTest::newRow("trial") << "trial" << "neu";
        QTest::newRow("fee") << "fee" << "active";
        QTest::newRow("verification") << "verification"
                                      << "neu";
        QTest::newRow("unverified") << "unverified"
                                    << "neu";
        QTest::newRow("active") << "active" << "active";
    }

    void mitgliedWechseln()
    {
        QFETCH(QString, profil);
        QFETCH(QString, status);
        QVERIFY(m_konsole->befehl(QStringLiteral("member ") + profil));
        const StandinDaten::Mitglied* m = m_server->daten().mitglied(QStringLiteral("M10001"));
        QCOMPARE(m->profil, profil);
        QCOMPARE(m->status, status);
        QVERIFY(!m_konsole->befehl(QStringLiteral("member gold")));
        QCOMPARE(m->profil, profil);
    }

    void unbekannt()
    {
        QVERIFY(!m_konsole->befehl(QStringLiteral("dance")));
        QVERIFY(!m_konsole->befehl(QStringLiteral("call everyone")));
        QVERIFY(m_konsole->befehl(QStringLiteral("help")));
        for (const char* wort : {"call video", "support", "input", "hangup", "chat", "typing", "read", "react", "expire",
                                 "ticket", "push", "member", "hold"})
            QVERIFY2(!m_zeilen.filter(QLatin1String(wort)).isEmpty(), wort);
    }

    // The program reads commands from a pipe only when told; without input it never reads.
    void programm_data()
    {
        QTest::addColumn<bool>("konsole");
        QTest::newRow("no terminal") << false;
        QTest::newRow("--console") << true;
    }

    void programm()
    {
        QFETCH(bool, konsole);
        const QString programm = qEnvironmentVariable("NORVANA_STANDIN_PROGRAMM");
        QVERIFY2(!programm.isEmpty(), "NORVANA_STANDIN_PROGRAMM is not set");
        QTemporaryDir ordner;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        QStringList argumente{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--cert-dir"), ordner.path()};
        if (konsole)
            argumente << QStringLiteral("--console");
        p.start(programm, argumente);
        QVERIFY(p.waitForStarted());
        QByteArray ausgabe;
        QVERIFY(test::bisWahr([&] {
            ausgabe += p.readAll();
            return ausgabe.contains("Ready.\n");
        }));
        // Said before "Ready." when the console reads.
        QCOMPARE(ausgabe.contains("Staff console: type help"), konsole);
        p.write("help\n");
        p.closeWriteChannel();
        if (konsole)
            QVERIFY(test::bisWahr([&] {
                ausgabe += p.readAll();
                return ausgabe.contains("Staff console commands:");
            }));
        // The input has ended; the server goes on.
        QCOMPARE(p.state(), QProcess::Running);
        p.terminate();
        QVERIFY(p.waitForFinished(10000));
    }
};

QTEST_GUILESS_MAIN(TestMitarbeiterStandin)
#include "test_mitarbeiter_standin.moc"
