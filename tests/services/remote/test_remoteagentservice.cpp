#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "FakeRtc.h"
#include "TestVertrauen.h"
#include "services/chat/ChatService.h"
#include "services/platform/rtc/MedienStrom.h"
#include "services/remote/Bildguete.h"
#include "services/remote/RemoteAgentService.h"
#include "services/remote_input/InputInjector.h"

#include <QCoroSignal>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString angebotSdp = QStringLiteral(
    "v=0\r\no=- 5 1 IN IP4 127.0.0.1\r\ns=-\r\nt=0 0\r\n"
    "m=video 9 UDP/TLS/RTP/SAVPF 96\r\na=mid:0\r\na=rtpmap:96 VP8/90000\r\na=recvonly\r\n");

RemoteOfferEvent videoAngebot(qint64 gespraech)
{
    RemoteOfferEvent a;
    a.conversationId = gespraech;
    a.controllerId = QStringLiteral("S-4");
    a.controllerName = QStringLiteral("Herr Lind");
    a.sdp = angebotSdp;
    return a;
}

RemoteIceEvent ice(qint64 gespraech, const QString& kandidat)
{
    return RemoteIceEvent{gespraech, kandidat, QStringLiteral("0"), 0};
}

// Records what the agent asks of it; replays nothing.
class ProbeInjektor final : public InputInjector
{
public:
    explicit ProbeInjektor(bool spielt) : m_spielt(spielt) {}
    QCoro::Task<void> mouseMove(double, double) override { co_return; }
    QCoro::Task<void> mouseButton(int, bool) override { co_return; }
    QCoro::Task<void> mouseWheel(double, double) override { co_return; }
    QCoro::Task<void> namedAction(QString) override { co_return; }
    QCoro::Task<void> keyEvent(std::optional<QString>, bool, int) override { co_return; }
    QCoro::Task<void> prepare() override
    {
        ++vorbereitet;
        co_return;
    }
    bool spieltAb() const override { return m_spielt; }
    void zielSetzen(const Zielbereich&) override {}
    void loslassen() override { ++losgelassen; }

    int vorbereitet = 0;
    int losgelassen = 0;

private:
    bool m_spielt;
};

} // namespace

class TestRemoteAgentService : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<FakeRtcSchicht> m_rtc;
    std::unique_ptr<ChatService> m_kanal;
    std::unique_ptr<RemoteAgentService> m_agent;
    QVariantMap m_relais;
    bool m_relaisHaengt = false;
    bool m_steuerung = false;
    std::shared_ptr<ProbeInjektor> m_injektor;
    QList<RemoteAgentState> m_zustaende;

    FakeUhr& uhr() { return m_u->uhr(); }
    TestServer& server() { return m_u->server(); }
    RemoteAgentService& agent() { return *m_agent; }
    FakeRtcVerbindung& verbindung() { return *m_rtc->letzte(); }

    void neuerAgent()
    {
        m_agent = std::make_unique<RemoteAgentService>(
            m_kanal.get(), m_rtc.get(),
            [this]() -> QCoro::Task<QVariantMap> {
                if (m_relaisHaengt) {
                    auto freigabe = qCoro(m_rtc.get(), &FakeRtcSchicht::freigegeben);
                    co_await freigabe;
                }
                co_return QVariantMap(m_relais);
            },
            [this] {
                m_injektor = std::make_shared<ProbeInjektor>(m_steuerung);
                return m_injektor;
            });
        connect(m_agent.get(), &RemoteAgentService::stateStream, this,
                [this](RemoteAgentState s) { m_zustaende << s; });
    }

    // Connects the live channel to the local server, so that its frames can be read there.
    bool verbinden()
    {
        Laufend<bool> lauf(m_kanal->connect(QStringLiteral("M10001")));
        if (!bisWahr([this] { return !frames(QStringLiteral("auth")).isEmpty(); }))
            return false;
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"auth_success"})"));
        return lauf.abwarten() && lauf.wert();
    }
    QList<Json> frames(const QString& typ) const
    {
        QList<Json> liste;
        for (const QString& f : m_u->server().wsNachrichten()) {
            const auto j = json::parsen(f.toUtf8());
            if (j && json::text(*j, "type") == typ)
                liste << *j;
        }
        return liste;
    }
    // Every frame sent before now has reached the server.
    bool framesDa()
    {
        m_kanal->sendRemoteEnd(-1);
        return bisWahr([this] {
            for (const Json& f : frames(QStringLiteral("remote_end")))
                if (f.value("conversation_id", 0) == -1)
                    return true;
            return false;
        });
    }

    bool annehmen(qint64 gespraech = 7) { return abwarten(agent().accept(videoAngebot(gespraech))); }
    QStringList kandidatTexte() { return texte(verbindung().kandidaten); }
    static QStringList texte(const QList<IceKandidat>& liste)
    {
        QStringList t;
        for (const auto& k : liste)
            t << k.candidate;
        return t;
    }
    QStringList logMit(const QString& teil) const
    {
        QStringList l;
        for (const QString& z : m_u->logZeilen())
            if (z.contains(teil))
                l << z;
        return l;
    }
    // Nothing of a session is left: every connection closed, every captured track ended.
    void nichtsUebrig()
    {
        for (const auto& v : m_rtc->verbindungen)
            QVERIFY(v->geschlossen >= 1);
        for (const auto& s : m_rtc->stroeme)
            for (const auto& spur : s->spuren())
                QVERIFY2(spur->beendet(), qPrintable(spur->art()));
        QCOMPARE(agent().state(), RemoteAgentState::idle);
        QVERIFY(!agent().bildStream());
        QVERIFY(!agent().mikroStream());
        QVERIFY(!agent().konversation());
        QVERIFY(!agent().reglerLaeuft());
    }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }

    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_rtc = std::make_unique<FakeRtcSchicht>();
        m_kanal = std::make_unique<ChatService>(&m_u->api(), nullptr);
        m_relais = QVariantMap{{QStringLiteral("iceServers"),
                                QVariantList{QVariantMap{{QStringLiteral("urls"), QStringLiteral("turn:relay.example:3478")},
                                                         {QStringLiteral("username"), QStringLiteral("u")},
                                                         {QStringLiteral("credential"), QStringLiteral("p")}}}}};
        m_relaisHaengt = false;
        m_steuerung = false;
        m_zustaende.clear();
        neuerAgent();
    }

    void cleanup()
    {
        m_agent.reset();
        m_kanal.reset();
        m_rtc.reset();
        m_u.reset();
    }

    void vormerkungVerfaellt()
    {
        agent().angebotVormerken(videoAngebot(7));
        emit m_kanal->remoteIceStream(ice(7, QStringLiteral("a")));
        emit m_kanal->remoteIceStream(ice(8, QStringLiteral("fremd")));
        QCOMPARE(agent().wartendeKandidaten(), 1);
        uhr().vorspulen(RemoteAgentService::vormerkMs - 1);
        QVERIFY(agent().haeltAngebot());
        QCOMPARE(agent().konversation(), std::optional<qint64>(7));
        uhr().vorspulen(1);
        QVERIFY(!agent().haeltAngebot());
        QCOMPARE(agent().wartendeKandidaten(), 0);
        QVERIFY(!agent().konversation());
        // The conversation is forgotten: its candidates are no longer gathered.
        emit m_kanal->remoteIceStream(ice(7, QStringLiteral("b")));
        QCOMPARE(agent().wartendeKandidaten(), 0);
        QCOMPARE(logMit(QStringLiteral("sammle ICE")),
                 QStringList{QStringLiteral("[I] [REMOTE] RemoteAgent: sammle ICE ab Angebot (conv 7)")});
    }

    void kandidatenNachDerBeschreibung()
    {
        agent().angebotVormerken(videoAngebot(7));
        emit m_kanal->remoteIceStream(ice(7, QStringLiteral("a")));
        emit m_kanal->remoteIceStream(ice(7, QStringLiteral("b")));
        m_rtc->neueVerbindungHaengt << QStringLiteral("entfernt");
        Laufend<bool> lauf(agent().accept(videoAngebot(7)));
        QVERIFY(!lauf.fertig());
        // Still before the remote description: queued behind the others.
        emit m_kanal->remoteIceStream(ice(7, QStringLiteral("c")));
        QVERIFY(kandidatTexte().isEmpty());
        QVERIFY(!verbindung().entfernt);
        verbindung().haengt.clear();
        verbindung().freigeben();
        QVERIFY(lauf.abwarten() && lauf.wert());
        QCOMPARE(kandidatTexte(), (QStringList{"a", "b", "c"}));
        QCOMPARE(agent().wartendeKandidaten(), 0);
        // Afterwards straight to the connection.
        emit m_kanal->remoteIceStream(ice(7, QStringLiteral("d")));
        QCOMPARE(kandidatTexte(), (QStringList{"a", "b", "c", "d"}));
        // The hold's timer does nothing to a running session.
        uhr().vorspulen(RemoteAgentService::vormerkMs);
        QCOMPARE(agent().konversation(), std::optional<qint64>(7));
    }

    void kandidatFehlerWirdGemeldet()
    {
        QVERIFY(annehmen());
        verbindung().kandidatFehler << QStringLiteral("schlecht");
        emit m_kanal->remoteIceStream(ice(7, QStringLiteral("schlecht")));
        QCOMPARE(logMit(QStringLiteral("addCandidate failed")).size(), 1);
        QCOMPARE(agent().state(), RemoteAgentState::connecting);
    }

    void antwortFrame_data()
    {
        QTest::addColumn<QList<BildschirmQuelle>>("quellen");
        QTest::addColumn<bool>("spielt");
        QTest::addColumn<QString>("erwartet");

        const QString sdp = QString::fromStdString(Json(FakeRtcVerbindung({}).antwortSdp.toStdString()).dump());
        QTest::newRow("no screen, no replay")
            << QList<BildschirmQuelle>{} << false
            << QStringLiteral(R"({"type":"remote_answer","conversation_id":7,"sdp":%1,"sdp_type":"answer",)"
                              R"("plattform":"windows","steuerung":false,"bild_frei":true})").arg(sdp);
        QTest::newRow("two screens, replaying")
            << QList<BildschirmQuelle>{{"screen:0", "Links"}, {"screen:1", "Rechts"}} << true
            << QStringLiteral(R"({"type":"remote_answer","conversation_id":7,"sdp":%1,"sdp_type":"answer",)"
                              R"("plattform":"windows","steuerung":true,"bild_frei":true,)"
                              R"("bildschirme":["Links","Rechts"]})").arg(sdp);
    }

    void antwortFrame()
    {
        QFETCH(QList<BildschirmQuelle>, quellen);
        QFETCH(bool, spielt);
        QFETCH(QString, erwartet);
        QVERIFY(verbinden());
        m_rtc->quellen = quellen;
        m_steuerung = spielt;
        QVERIFY(annehmen());
        QVERIFY(framesDa());
        QCOMPARE(frames(QStringLiteral("join")).size(), 1);
        const QList<Json> antworten = frames(QStringLiteral("remote_answer"));
        QCOMPARE(antworten.size(), 1);
        QCOMPARE(QString::fromUtf8(json::schreiben(antworten.first())), erwartet);
        QCOMPARE(m_injektor->vorbereitet, 1);
        QCOMPARE(logMit(QStringLiteral("answered offer")),
                 QStringList{QStringLiteral("[I] [REMOTE] RemoteAgent: answered offer, sharing screen (control=%1)")
                                 .arg(spielt ? "true" : "false")});
        // The peer connection is relay only, on the fetched relays.
        const QVariantMap k = verbindung().konfiguration;
        QCOMPARE(k.value(QStringLiteral("iceTransportPolicy")).toString(), QStringLiteral("relay"));
        QCOMPARE(k.value(QStringLiteral("bundlePolicy")).toString(), QStringLiteral("max-bundle"));
        QCOMPARE(k.value(QStringLiteral("iceServers")), m_relais.value(QStringLiteral("iceServers")));
    }

    void lokaleKandidatenGehenHinaus()
    {
        QVERIFY(verbinden());
        QVERIFY(annehmen());
        verbindung().kandidatMelden(IceKandidat{QStringLiteral("candidate:1 1 udp 1 10.0.0.1 5000 typ relay"),
                                                std::nullopt, std::nullopt});
        verbindung().kandidatMelden(IceKandidat{QString(), QStringLiteral("0"), 0});
        QVERIFY(framesDa());
        const QList<Json> ices = frames(QStringLiteral("remote_ice"));
        QCOMPARE(ices.size(), 1);
        QCOMPARE(QString::fromUtf8(json::schreiben(ices.first())),
                 QStringLiteral(R"({"type":"remote_ice","conversation_id":7,)"
                                R"("candidate":"candidate:1 1 udp 1 10.0.0.1 5000 typ relay","sdp_mid":"",)"
                                R"("sdp_mline_index":0})"));
    }

    void declineSagtAb()
    {
        QVERIFY(verbinden());
        agent().angebotVormerken(videoAngebot(7));
        emit m_kanal->remoteIceStream(ice(7, QStringLiteral("a")));
        agent().decline(videoAngebot(7));
        QVERIFY(!agent().haeltAngebot());
        QCOMPARE(agent().wartendeKandidaten(), 0);
        QVERIFY(!agent().konversation());
        QVERIFY(framesDa());
        const QList<Json> absagen = frames(QStringLiteral("remote_reject"));
        QCOMPARE(absagen.size(), 1);
        QCOMPARE(QString::fromUtf8(json::schreiben(absagen.first())),
                 QStringLiteral(R"({"type":"remote_reject","conversation_id":7,"reason":"declined"})"));
        QVERIFY(m_u->logZeilen().contains(QStringLiteral("[I] [REMOTE] RemoteAgent: declined offer from S-4")));
    }

    // Where accept waits when the member stops the session.
    void stopWaehrendAccept_data()
    {
        QTest::addColumn<QString>("schritt");
        QTest::newRow("relay") << "relais";
        QTest::newRow("connection") << "verbindung";
        QTest::newRow("screen list") << "quellen";
        QTest::newRow("capture") << "bildschirm";
        QTest::newRow("microphone") << "medien";
        QTest::newRow("remote description") << "entfernt";
        QTest::newRow("answer") << "antwort";
    }

    void stopWaehrendAccept()
    {
        QFETCH(QString, schritt);
        QVERIFY(verbinden());
        const bool amPc = schritt == QLatin1String("entfernt") || schritt == QLatin1String("antwort");
        if (schritt == QLatin1String("relais"))
            m_relaisHaengt = true;
        else if (amPc)
            m_rtc->neueVerbindungHaengt << schritt;
        else
            m_rtc->haengt << schritt;

        Laufend<bool> lauf(agent().accept(videoAngebot(7)));
        QVERIFY(!lauf.fertig());
        agent().stop(QStringLiteral("member_stop"));
        QCOMPARE(agent().state(), RemoteAgentState::idle);
        const qsizetype zeilen = m_u->logZeilen().size();
        const qsizetype zustaende = m_zustaende.size();
        // A second stop does nothing at all.
        agent().stop(QStringLiteral("member_stop"));
        QCOMPARE(m_u->logZeilen().size(), zeilen);
        QCOMPARE(m_zustaende.size(), zustaende);

        m_rtc->haengt.clear();
        m_rtc->freigeben();
        for (const auto& v : m_rtc->verbindungen) {
            v->haengt.clear();
            v->freigeben();
        }
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), false);
        nichtsUebrig();
        QCOMPARE(m_injektor->losgelassen, 1);
        // Nothing was captured or connected after the stop.
        if (schritt == QLatin1String("relais"))
            QVERIFY(m_rtc->verbindungen.isEmpty());
        if (schritt == QLatin1String("quellen"))
            QVERIFY(m_rtc->bildschirmAnfragen.isEmpty());
        if (schritt == QLatin1String("bildschirm") || schritt == QLatin1String("medien"))
            QVERIFY(m_rtc->medienAnfragen.size() <= 1);

        QVERIFY(framesDa());
        QVERIFY(frames(QStringLiteral("remote_answer")).isEmpty());
        const QList<Json> enden = frames(QStringLiteral("remote_end"));
        QCOMPARE(enden.size(), 2);
        QCOMPARE(enden.first().value("conversation_id", 0), 7);
        QVERIFY(logMit(QStringLiteral("accept failed")).isEmpty());
        QCOMPARE(m_zustaende, (QList<RemoteAgentState>{RemoteAgentState::connecting, RemoteAgentState::idle}));
    }

    // An accept that fails after its session was stopped leaves the next session alone.
    void spaeterFehlerTrifftNichtDieNaechste()
    {
        m_rtc->neueVerbindungHaengt << QStringLiteral("antwort");
        Laufend<bool> erste(agent().accept(videoAngebot(7)));
        FakeRtcVerbindung* alt = &verbindung();
        alt->antwortFehler = QStringLiteral("OperationError");
        agent().stop(QStringLiteral("member_stop"));
        m_rtc->neueVerbindungHaengt.clear();
        QVERIFY(annehmen(8));
        QCOMPARE(agent().state(), RemoteAgentState::connecting);
        alt->haengt.clear();
        alt->freigeben();
        QVERIFY(erste.abwarten());
        QCOMPARE(erste.wert(), false);
        QCOMPARE(agent().state(), RemoteAgentState::connecting);
        QCOMPARE(agent().konversation(), std::optional<qint64>(8));
        QCOMPARE(verbindung().geschlossen, 0);
        // Closing the old connection reaches nobody either.
        alt->verbindungsZustandMelden(QStringLiteral("failed"));
        QCOMPARE(agent().state(), RemoteAgentState::connecting);
    }

    void fremdesEndeBeendetNicht()
    {
        QVERIFY(annehmen(7));
        emit m_kanal->remoteEndedStream(RemoteEndedEvent{8});
        QCOMPARE(agent().state(), RemoteAgentState::connecting);
        emit m_kanal->remoteEndedStream(RemoteEndedEvent{7});
        nichtsUebrig();
        QCOMPARE(logMit(QStringLiteral("stopping session")),
                 QStringList{QStringLiteral("[I] [REMOTE] RemoteAgent: stopping session (controller_end)")});
    }

    void verbindungsZustaende_data()
    {
        QTest::addColumn<QString>("zustand");
        QTest::addColumn<bool>("endet");
        QTest::newRow("connected") << "connected" << false;
        QTest::newRow("failed") << "failed" << true;
        QTest::newRow("disconnected") << "disconnected" << true;
        QTest::newRow("closed") << "closed" << true;
        QTest::newRow("connecting") << "connecting" << false;
    }

    void verbindungsZustaende()
    {
        QFETCH(QString, zustand);
        QFETCH(bool, endet);
        QVERIFY(annehmen());
        verbindung().verbindungsZustandMelden(zustand);
        if (endet) {
            nichtsUebrig();
            QCOMPARE(logMit(QStringLiteral("stopping session")).size(), 1);
        } else {
            QCOMPARE(agent().state(),
                     zustand == QLatin1String("connected") ? RemoteAgentState::active : RemoteAgentState::connecting);
        }
    }

    void acceptScheitert_data()
    {
        QTest::addColumn<bool>("ohneRelais");
        QTest::addColumn<QStringList>("bildschirmFehler");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("no relay") << true << QStringList{} << "TURN_UNAVAILABLE";
        QTest::newRow("no capture") << false << QStringList{"NotAllowedError", "NotReadableError"}
                                    << "NotReadableError";
    }

    void acceptScheitert()
    {
        QFETCH(bool, ohneRelais);
        QFETCH(QStringList, bildschirmFehler);
        QFETCH(QString, fehler);
        if (ohneRelais)
            m_relais = QVariantMap{{QStringLiteral("iceServers"), QVariantList{}}};
        m_rtc->bildschirmFehler = bildschirmFehler;
        QVERIFY(!annehmen());
        const QStringList zeilen = logMit(QStringLiteral("accept failed"));
        QCOMPARE(zeilen.size(), 1);
        QVERIFY2(zeilen.first().startsWith(QStringLiteral("[E] [REMOTE] RemoteAgent: accept failed: ")),
                 qPrintable(zeilen.first()));
        QVERIFY2(zeilen.first().contains(fehler), qPrintable(zeilen.first()));
        QCOMPARE(logMit(QStringLiteral("stopping session")),
                 QStringList{QStringLiteral("[I] [REMOTE] RemoteAgent: stopping session (error)")});
        nichtsUebrig();
    }

    void aufnahmeWeicht_data()
    {
        QTest::addColumn<bool>("listeFehlt");
        QTest::addColumn<QStringList>("bildschirmFehler");
        QTest::addColumn<int>("anfragen");
        QTest::newRow("list fails") << true << QStringList{} << 1;
        QTest::newRow("first screen fails") << false << QStringList{"NotReadableError"} << 2;
    }

    void aufnahmeWeicht()
    {
        QFETCH(bool, listeFehlt);
        QFETCH(QStringList, bildschirmFehler);
        QFETCH(int, anfragen);
        if (listeFehlt)
            m_rtc->quellenFehler = QStringLiteral("NotSupportedError");
        m_rtc->bildschirmFehler = bildschirmFehler;
        QVERIFY(annehmen());
        QCOMPARE(m_rtc->bildschirmAnfragen.size(), anfragen);
        const QVariantMap standard{
            {QStringLiteral("video"), QVariantMap{{QStringLiteral("mandatory"),
                                                   QVariantMap{{QStringLiteral("frameRate"), 15.0}}}}},
            {QStringLiteral("audio"), false}};
        QCOMPARE(m_rtc->bildschirmAnfragen.last(), standard);
        QCOMPARE(logMit(QStringLiteral("using default getDisplayMedia")).size(), 1);
        // The listed names stay for the answer.
        QCOMPARE(agent().bildschirme(), listeFehlt ? QStringList{} : QStringList{"Bildschirm 1"});
    }

    void erstesBildUndMikrofon()
    {
        QVERIFY(annehmen());
        QCOMPARE(m_rtc->bildschirmAnfragen.size(), 1);
        const QVariantMap video = m_rtc->bildschirmAnfragen.first().value(QStringLiteral("video")).toMap();
        QCOMPARE(video.value(QStringLiteral("deviceId")).toMap().value(QStringLiteral("exact")).toString(),
                 QStringLiteral("screen:0"));
        QCOMPARE(video.value(QStringLiteral("mandatory")).toMap().value(QStringLiteral("frameRate")).toDouble(), 15.0);
        QVERIFY(m_u->logZeilen().contains(
            QStringLiteral("[I] [REMOTE] RemoteAgent: Aufnahme — 1 Bildschirm(e), gewaehlt 1: „Bildschirm 1\"")));
        QCOMPARE(m_rtc->medienAnfragen.size(), 1);
        QCOMPARE(m_rtc->medienAnfragen.first().value(QStringLiteral("video")), QVariant(false));
        // Picture and sound in one stream.
        QCOMPARE(verbindung().senderStroeme.size(), 2);
        for (const auto& s : verbindung().senderStroeme)
            QCOMPARE(s, agent().bildStream());
        QVERIFY(agent().mikroStream());
        agent().mikrofonStumm(true);
        QVERIFY(!agent().mikroStream()->audioSpuren().first()->aktiv());
        agent().mikrofonStumm(false);
        QVERIFY(agent().mikroStream()->audioSpuren().first()->aktiv());
        QVERIFY(m_u->logZeilen().contains(QStringLiteral("[I] [REMOTE] RemoteAgent: Tonweg gesetzt (Kopfhoerer bevorzugt)")));
        QVERIFY(!logMit(QStringLiteral("SDP Angebot")).isEmpty());
        QVERIFY(!logMit(QStringLiteral("SDP Antwort")).isEmpty());
    }

    void ohneMikrofon()
    {
        m_rtc->medienFehler = QStringList{QStringLiteral("NotFoundError")};
        QVERIFY(annehmen());
        QVERIFY(!agent().mikroStream());
        agent().mikrofonStumm(true);
        QCOMPARE(verbindung().senderListe.size(), 1);
        const QStringList w = logMit(QStringLiteral("kein Mikrofon"));
        QCOMPARE(w.size(), 1);
        QVERIFY(w.first().startsWith(QStringLiteral("[W] [REMOTE] RemoteAgent: kein Mikrofon (NotFoundError")));
    }

    void bildschirmWaehlen()
    {
        m_rtc->quellen = {{QStringLiteral("screen:0"), QStringLiteral("Links")},
                          {QStringLiteral("screen:1"), QStringLiteral("Rechts")}};
        QVERIFY(annehmen());
        const auto altesBild = agent().bildStream();
        QVERIFY(abwarten(agent().bildschirmWaehlen(0)));
        QVERIFY(!abwarten(agent().bildschirmWaehlen(2)));
        QVERIFY(!abwarten(agent().bildschirmWaehlen(-1)));
        QCOMPARE(m_rtc->bildschirmAnfragen.size(), 1);

        auto& sender = *verbindung().senderListe.first();
        const qsizetype gesetzt = sender.gesetzt.size();
        QVERIFY(abwarten(agent().bildschirmWaehlen(1)));
        QCOMPARE(agent().bildschirmIndex(), 1);
        const QVariantMap video = m_rtc->bildschirmAnfragen.last().value(QStringLiteral("video")).toMap();
        QCOMPARE(video.value(QStringLiteral("deviceId")).toMap().value(QStringLiteral("exact")).toString(),
                 QStringLiteral("screen:1"));
        QCOMPARE(video.value(QStringLiteral("mandatory")).toMap().value(QStringLiteral("frameRate")).toDouble(), 30.0);
        QCOMPARE(sender.ersetzt.size(), 1);
        QCOMPARE(sender.ersetzt.first(), agent().bildStream()->videoSpuren().first());
        QVERIFY(altesBild->videoSpuren().first()->beendet());
        // The limits again, at the regulator's rate.
        QCOMPARE(sender.gesetzt.size(), gesetzt + 1);
        QCOMPARE(sender.gesetzt.last().encodings.first().maxBitrate, std::optional<qint64>(2500000));
        QVERIFY(m_u->logZeilen().contains(QStringLiteral("[I] [REMOTE] RemoteAgent: Bildschirm Rechts")));
    }

    void bildschirmFuerBeendeteSitzung()
    {
        m_rtc->quellen = {{QStringLiteral("screen:0"), QStringLiteral("Links")},
                          {QStringLiteral("screen:1"), QStringLiteral("Rechts")}};
        QVERIFY(annehmen());
        m_rtc->haengt << QStringLiteral("bildschirm");
        Laufend<bool> lauf(agent().bildschirmWaehlen(1));
        agent().stop(QStringLiteral("member_stop"));
        m_rtc->haengt.clear();
        m_rtc->freigeben();
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), false);
        // The capture made for the ended session is released, never adopted.
        nichtsUebrig();
        QCOMPARE(m_rtc->stroeme.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestRemoteAgentService)
#include "test_remoteagentservice.moc"
