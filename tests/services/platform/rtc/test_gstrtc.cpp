#include "Abwarten.h"
#include "LogMitschrift.h"
#include "norvana/BuildSettings.h"
#include "services/Dienste.h"
#include "services/calls/SdpText.h"
#include "services/platform/rtc/GstHilfen.h"
#include "services/platform/rtc/GstSchicht.h"
#include "services/platform/rtc/GstSpur.h"
#include "services/platform/rtc/GstVerbindung.h"
#include "services/platform/rtc/GstWiedergabe.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QMutex>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <atomic>
#include <gst/webrtc/webrtc.h>

using namespace norvana;
using namespace norvana::test;

namespace {

// Two connections of one process, signalled directly. Remote candidates wait
// until the remote description is set, as the services do it.
struct Paar {
    std::shared_ptr<RtcVerbindung> a;
    std::shared_ptr<RtcVerbindung> b;
    int fremderThread = 0;
    QStringList aKandidaten, bKandidaten;
    QStringList aZustaende, bZustaende;
    QStringList bSammeln;
    QList<SpurEreignis> bSpuren;
    std::shared_ptr<RtcDatenkanal> bKanal;

    Paar(std::shared_ptr<RtcVerbindung> x, std::shared_ptr<RtcVerbindung> y) : a(std::move(x)), b(std::move(y)) {}
    Paar(const Paar&) = delete;
    Paar& operator=(const Paar&) = delete;
    // The connections can outlive the pair (the media layer holds them until
    // its threads end, and a test may drop its own handles early): every slot
    // hangs on this guard, so late signals never reach a gone pair.
    QObject waechter;

    void pruefen()
    {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++fremderThread;
    }

    void verdrahten()
    {
        auto weiter = [this](std::shared_ptr<RtcVerbindung> ziel, QStringList* liste, bool* bereit,
                             QList<IceKandidat>* wartend) {
            return [this, ziel, liste, bereit, wartend](const IceKandidat& k) {
                pruefen();
                if (k.candidate.isEmpty())
                    return;
                liste->append(k.candidate);
                if (*bereit)
                    abwarten(ziel->kandidatHinzufuegen(k));
                else
                    wartend->append(k);
            };
        };
        QObject::connect(a.get(), &RtcVerbindung::kandidatGefunden, &waechter, weiter(b, &aKandidaten, &bBereit, &zuB));
        QObject::connect(b.get(), &RtcVerbindung::kandidatGefunden, &waechter, weiter(a, &bKandidaten, &aBereit, &zuA));
        for (auto* v : {a.get(), b.get()}) {
            QStringList* z = v == a.get() ? &aZustaende : &bZustaende;
            QObject::connect(v, &RtcVerbindung::iceZustandGeaendert, &waechter, [this, z](const QString& s) {
                pruefen();
                z->append(QStringLiteral("ice:") + s);
            });
            QObject::connect(v, &RtcVerbindung::verbindungsZustandGeaendert, &waechter, [this, z](const QString& s) {
                pruefen();
                z->append(QStringLiteral("pc:") + s);
            });
            QObject::connect(v, &RtcVerbindung::signalZustandGeaendert, &waechter, [this, z](const QString& s) {
                pruefen();
                z->append(QStringLiteral("sig:") + s);
            });
        }
        QObject::connect(b.get(), &RtcVerbindung::sammelZustandGeaendert, &waechter, [this](const QString& s) {
            pruefen();
            bSammeln.append(s);
        });
        QObject::connect(b.get(), &RtcVerbindung::spurEingetroffen, &waechter, [this](const SpurEreignis& e) {
            pruefen();
            bSpuren.append(e);
        });
        QObject::connect(b.get(), &RtcVerbindung::datenkanalEingetroffen, &waechter,
                         [this](std::shared_ptr<RtcDatenkanal> k) {
                             pruefen();
                             bKanal = std::move(k);
                         });
    }

    // Offer from a, answer from b.
    void verhandeln()
    {
        const auto angebot = abwarten(a->angebotErstellen());
        angebotSdp = angebot.sdp;
        abwarten(a->lokaleBeschreibungSetzen(angebot));
        abwarten(b->entfernteBeschreibungSetzen(angebot));
        bBereit = true;
        for (const auto& k : std::exchange(zuB, {}))
            abwarten(b->kandidatHinzufuegen(k));
        const auto antwort = abwarten(b->antwortErstellen());
        abwarten(b->lokaleBeschreibungSetzen(antwort));
        abwarten(a->entfernteBeschreibungSetzen(antwort));
        aBereit = true;
        for (const auto& k : std::exchange(zuA, {}))
            abwarten(a->kandidatHinzufuegen(k));
    }

    bool verbunden() const
    {
        return a->verbindungsZustand() == QLatin1String("connected") &&
               b->verbindungsZustand() == QLatin1String("connected");
    }

    QString angebotSdp;
    bool aBereit = false, bBereit = false;
    QList<IceKandidat> zuA, zuB;
};

GstElement* webrtcVon(const std::shared_ptr<RtcVerbindung>& v)
{
    return static_cast<gst::GstVerbindung*>(v.get())->webrtc();
}

// The first record of the type (and kind) that holds every named field.
std::optional<StatistikEintrag> eintrag(const QList<StatistikEintrag>& liste, const QString& typ,
                                        const QString& art = {}, const QStringList& felder = {})
{
    for (const auto& e : liste) {
        if (e.type != typ || (!art.isEmpty() && e.werte.value(QStringLiteral("kind")).toString() != art))
            continue;
        if (std::all_of(felder.begin(), felder.end(), [&](const QString& f) { return e.werte.contains(f); }))
            return e;
    }
    return std::nullopt;
}

QVariantMap stun(const QString& url)
{
    return {{QStringLiteral("urls"), url}};
}

// The mixer's silent input, held back until the test lets audio through: not live, so
// that the mixer waits for it.
QString torQuelle()
{
    return QStringLiteral("appsrc name=tor is-live=false format=time "
                          "caps=audio/x-raw,format=S16LE,rate=48000,channels=1,layout=interleaved");
}

bool torOeffnen(gst::GstWiedergabe& w)
{
    if (!w.pipeline())
        return false;
    gst::Objekt<GstElement> tor(gst_bin_get_by_name(GST_BIN(w.pipeline()), "tor"));
    if (!tor)
        return false;
    // 10 ms of silence.
    GstBuffer* puffer = gst_buffer_new_allocate(nullptr, 960, nullptr);
    gst_buffer_memset(puffer, 0, 0, 960);
    GST_BUFFER_PTS(puffer) = 0;
    GST_BUFFER_DURATION(puffer) = 10 * GST_MSECOND;
    GstFlowReturn r = GST_FLOW_ERROR;
    g_signal_emit_by_name(tor.get(), "push-buffer", puffer, &r);
    gst_buffer_unref(puffer);
    return r == GST_FLOW_OK;
}

// What a sink that goes away says on the bus.
void fehlerMelden(gst::GstWiedergabe& w)
{
    GError* fehler = g_error_new_literal(GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_OPEN_WRITE, "device gone");
    GstObject* von = GST_OBJECT(w.pipeline());
    gst_element_post_message(w.pipeline(), gst_message_new_error(von, fehler, "test"));
    g_error_free(fehler);
}

int mischerEingaenge(gst::GstWiedergabe& w)
{
    if (!w.pipeline())
        return -1;
    gst::Objekt<GstElement> mix(gst_bin_get_by_name(GST_BIN(w.pipeline()), "mix"));
    return mix ? int(mix->numsinkpads) : -1;
}

int freierUdpPort()
{
    QUdpSocket s;
    s.bind(QHostAddress::LocalHost, 0);
    return s.localPort();
}

// GLib's warnings, criticals (GStreamer's failed assertions) and errors while it lives, from any
// thread. libnice and GStreamer log structured, past any log handler: the process's one writer
// (set once, passing every line on to GLib's own) tells the live recording.
class GlibMitschrift
{
public:
    GlibMitschrift()
    {
        static const bool eingerichtet = [] {
            g_log_set_writer_func(&GlibMitschrift::schreiben, nullptr, nullptr);
            return true;
        }();
        (void)eingerichtet;
        QMutexLocker sperre(&zentrale());
        aktiv() = this;
    }
    ~GlibMitschrift()
    {
        QMutexLocker sperre(&zentrale());
        aktiv() = nullptr;
    }
    GlibMitschrift(const GlibMitschrift&) = delete;
    GlibMitschrift& operator=(const GlibMitschrift&) = delete;

    QStringList zeilen() const
    {
        QMutexLocker sperre(&zentrale());
        return m_zeilen;
    }

private:
    static QMutex& zentrale()
    {
        static QMutex m;
        return m;
    }
    static GlibMitschrift*& aktiv()
    {
        static GlibMitschrift* a = nullptr;
        return a;
    }

    static GLogWriterOutput schreiben(GLogLevelFlags stufe, const GLogField* felder, gsize anzahl, gpointer daten)
    {
        if (stufe & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_ERROR)) {
            QString bereich;
            QString text;
            for (gsize i = 0; i < anzahl; ++i) {
                const QByteArray name(felder[i].key);
                const QString wert = felder[i].length < 0 ? QString::fromUtf8(static_cast<const char*>(felder[i].value))
                                                          : QString::fromUtf8(static_cast<const char*>(felder[i].value),
                                                                              qsizetype(felder[i].length));
                if (name == "GLIB_DOMAIN")
                    bereich = wert;
                else if (name == "MESSAGE")
                    text = wert;
            }
            const char* art = stufe & G_LOG_LEVEL_ERROR      ? "ERROR "
                              : stufe & G_LOG_LEVEL_CRITICAL ? "CRITICAL "
                                                             : "WARNING ";
            // UPnP discovery binds ports of its own and warns when a parallel test holds one:
            // the machine's, not the call's.
            if (bereich.startsWith(QLatin1String("gupnp")))
                return g_log_writer_default(stufe, felder, anzahl, daten);
            QMutexLocker sperre(&zentrale());
            if (GlibMitschrift* m = aktiv())
                m->m_zeilen << QStringLiteral("%1%2: %3").arg(QLatin1String(art), bereich, text);
        }
        return g_log_writer_default(stufe, felder, anzahl, daten);
    }

    QStringList m_zeilen;
};

// The test picture's colour bars: several colours across the middle row, not one flat one.
bool hatMotiv(const QImage& bild)
{
    QSet<QRgb> farben;
    for (int x = 0; x < bild.width(); x += 4)
        farben.insert(bild.pixel(x, bild.height() / 2) & 0xffc0c0c0);
    return farben.size() >= 4;
}

} // namespace

class TestGstRtc : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void bausteine();
    void turnAdresse_data();
    void turnAdresse();
    void konfiguration_data();
    void konfiguration();
    void zweiPeers();
    void videoAnrufOhneWarnung();
    void bitrateUndBildwechsel();
    void nurUeberRelay();
    void fehlendeKamera();
    void ohneGeraete_data();
    void ohneGeraete();
    void wiedergabeAnlauf_data();
    void wiedergabeAnlauf();
    void wiedergabeNachFehler();
    void aufnahmeOhneSample();

private:
    std::shared_ptr<RtcVerbindung> verbindung(RtcSchicht& schicht, const QVariantMap& k)
    {
        return abwarten(schicht.verbindungErstellen(k));
    }
};

void TestGstRtc::initTestCase()
{
    // The signed-in session makes the layer; GStreamer (its registry, 2 MB) waits for the first query.
    {
        gst::GstSchicht schicht;
        QVERIFY(!gst_is_initialized());
        QCOMPARE(schicht.fehlendeBausteine(), QStringList());
        QVERIFY(gst_is_initialized());
    }
    gst::starten();
}

void TestGstRtc::bausteine()
{
    // scripts/install-deps brings every part a call needs.
    const auto schicht = RtcSchicht::standard();
    QCOMPARE(schicht->fehlendeBausteine(), QStringList());
}

void TestGstRtc::turnAdresse_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("passwort");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("time-limited user") << "turn:turn.example.org:3478?transport=udp" << "1734300000:M10001"
                                       << "a/b+c=" << "turn://1734300000%3AM10001:a%2Fb%2Bc%3D@turn.example.org:3478?transport=udp";
    QTest::newRow("turns over tcp") << "turns:turn.example.org:5349?transport=tcp" << "u" << "p@ss"
                                    << "turns://u:p%40ss@turn.example.org:5349?transport=tcp";
    QTest::newRow("credentials in the url give way") << "turn:alt:alt@host:3478" << "neu" << "pw"
                                                     << "turn://neu:pw@host:3478";
    QTest::newRow("stun is no turn entry") << "stun:stun.example.org:3478" << "u" << "p" << "";
    QTest::newRow("no host") << "turn:" << "u" << "p" << "";
}

void TestGstRtc::turnAdresse()
{
    QFETCH(QString, url);
    QFETCH(QString, user);
    QFETCH(QString, passwort);
    QFETCH(QString, erwartet);
    QCOMPARE(gst::turnAdresse(url, user, passwort).value_or(QString()), erwartet);
}

void TestGstRtc::konfiguration_data()
{
    QTest::addColumn<bool>("nurRelay");
    QTest::addColumn<QString>("politik");
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<int>("erwartetPolitik");
    QTest::addColumn<int>("erwartetBundle");
    QTest::newRow("relay, max-bundle") << true << "relay" << "max-bundle" << int(GST_WEBRTC_ICE_TRANSPORT_POLICY_RELAY)
                                       << int(GST_WEBRTC_BUNDLE_POLICY_MAX_BUNDLE);
    QTest::newRow("all is refused") << true << "all" << "max-compat" << int(GST_WEBRTC_ICE_TRANSPORT_POLICY_RELAY)
                                    << int(GST_WEBRTC_BUNDLE_POLICY_MAX_COMPAT);
    QTest::newRow("missing means relay") << false << "" << "" << int(GST_WEBRTC_ICE_TRANSPORT_POLICY_RELAY)
                                         << int(GST_WEBRTC_BUNDLE_POLICY_MAX_BUNDLE);
    QTest::newRow("test option lifts it") << false << "all" << "max-bundle" << int(GST_WEBRTC_ICE_TRANSPORT_POLICY_ALL)
                                          << int(GST_WEBRTC_BUNDLE_POLICY_MAX_BUNDLE);
}

void TestGstRtc::konfiguration()
{
    QFETCH(bool, nurRelay);
    QFETCH(QString, politik);
    QFETCH(QString, bundle);
    QFETCH(int, erwartetPolitik);
    QFETCH(int, erwartetBundle);
    gst::GstSchicht schicht({nurRelay, true});
    QVariantMap k{{QStringLiteral("sdpSemantics"), QStringLiteral("unified-plan")},
                  {QStringLiteral("rtcpMuxPolicy"), QStringLiteral("require")},
                  {QStringLiteral("iceServers"),
                   QVariantList{stun(QStringLiteral("stun:stun.example.org:3478")),
                                QVariantMap{{QStringLiteral("urls"), QStringLiteral("turn:127.0.0.1:3478?transport=udp")},
                                            {QStringLiteral("username"), QStringLiteral("1734300000:M10001")},
                                            {QStringLiteral("credential"), QStringLiteral("geheim/+=")}}}}};
    if (!politik.isEmpty())
        k.insert(QStringLiteral("iceTransportPolicy"), politik);
    if (!bundle.isEmpty())
        k.insert(QStringLiteral("bundlePolicy"), bundle);
    auto v = verbindung(schicht, k);
    int p = -1, b = -1;
    g_object_get(webrtcVon(v), "ice-transport-policy", &p, "bundle-policy", &b, nullptr);
    QCOMPARE(p, erwartetPolitik);
    QCOMPARE(b, erwartetBundle);
    auto* g = static_cast<gst::GstVerbindung*>(v.get());
    QCOMPARE(g->turnAdressen(),
             QStringList{QStringLiteral("turn://1734300000%3AM10001:geheim%2F%2B%3D@127.0.0.1:3478?transport=udp")});
    QCOMPARE(g->turnAngenommen(), QList<bool>{true});
    gchar* s = nullptr;
    g_object_get(webrtcVon(v), "stun-server", &s, nullptr);
    QCOMPARE(QString::fromUtf8(s), QStringLiteral("stun://stun.example.org:3478"));
    g_free(s);
}

void TestGstRtc::zweiPeers()
{
    gst::GstSchicht schicht({false, true, {QStringLiteral("127.0.0.1")}});
    const QVariantMap k{{QStringLiteral("iceTransportPolicy"), QStringLiteral("all")},
                        {QStringLiteral("bundlePolicy"), QStringLiteral("max-bundle")}};
    Paar paar{verbindung(schicht, k), verbindung(schicht, k)};
    paar.verdrahten();
    const QVariantMap medien{{QStringLiteral("audio"), QVariantMap{{QStringLiteral("echoCancellation"), true}}},
                             {QStringLiteral("video"), QVariantMap{{QStringLiteral("width"), 320},
                                                                   {QStringLiteral("height"), 240}}}};
    auto aStrom = abwarten(schicht.medienHolen(medien));
    auto bStrom = abwarten(schicht.medienHolen(medien));
    QCOMPARE(aStrom->spuren().size(), 2);
    for (const auto& s : aStrom->spuren())
        paar.a->spurHinzufuegen(s, aStrom);
    for (const auto& s : bStrom->spuren())
        paar.b->spurHinzufuegen(s, bStrom);
    auto kanal = paar.a->datenkanalErstellen(QStringLiteral("eingabe"));
    paar.verhandeln();
    // The layer's own offer sends video, whichever way it lays out the bundled sections.
    QVERIFY2(_offerSendsVideo(paar.angebotSdp), qPrintable(paar.angebotSdp));

    QVERIFY2(bisWahr([&] { return paar.verbunden(); }), qPrintable(paar.aZustaende.join(u' ')));
    QVERIFY(bisWahr([&] { return paar.bSpuren.size() == 2 && paar.bKanal; }));
    QVERIFY(bisWahr([&] { return kanal->zustand() == QLatin1String("open"); }));
    QSignalSpy angekommen(paar.bKanal.get(), &RtcDatenkanal::nachricht);
    kanal->senden(QStringLiteral("{\"t\":\"q\"}"));
    QVERIFY(angekommen.wait(echteGrenzeMs));
    QCOMPARE(angekommen.first().first().toString(), QStringLiteral("{\"t\":\"q\"}"));
    QCOMPARE(paar.bKanal->bezeichnung(), QStringLiteral("eingabe"));

    // Both tracks in one stream, named as the sender named it.
    QVERIFY2(paar.bSpuren[0].stroeme.size() == 1, qPrintable(paar.angebotSdp));
    QCOMPARE(paar.bSpuren[1].stroeme.value(0), paar.bSpuren[0].stroeme.value(0));
    QCOMPARE(paar.bSpuren[0].stroeme[0]->id(), aStrom->id());
    QCOMPARE(paar.bSpuren[0].stroeme[0]->spuren().size(), 2);

    QVERIFY(!paar.aKandidaten.isEmpty());
    QVERIFY(paar.bSammeln.contains(QStringLiteral("complete")));
    QVERIFY(paar.aZustaende.contains(QStringLiteral("ice:connected")) ||
            paar.aZustaende.contains(QStringLiteral("ice:completed")));
    QCOMPARE(paar.fremderThread, 0);

    // The remote picture reaches a renderer.
    auto darsteller = schicht.darstellerErstellen();
    abwarten(darsteller->initialisieren());
    QSignalSpy bild(darsteller.get(), &VideoDarsteller::bildBereit);
    darsteller->quelleSetzen(paar.bSpuren[0].stroeme[0]);
    QVERIFY(bild.wait(echteGrenzeMs));
    QCOMPARE(darsteller->bild().size(), QSize(320, 240));

    // The statistics in W3C names.
    std::optional<StatistikEintrag> paarStat, einAudio, ausVideo;
    QList<StatistikEintrag> letzte;
    const bool gezaehlt = bisWahr([&] {
        const auto b = abwarten(paar.b->statistik());
        letzte = b;
        const auto a = abwarten(paar.a->statistik());
        paarStat = eintrag(b, QStringLiteral("candidate-pair"));
        einAudio = eintrag(b, QStringLiteral("inbound-rtp"), QStringLiteral("audio"),
                           {QStringLiteral("packetsReceived"), QStringLiteral("packetsLost"), QStringLiteral("jitter")});
        ausVideo = eintrag(a, QStringLiteral("outbound-rtp"), QStringLiteral("video"));
        return paarStat && paarStat->werte.value(QStringLiteral("bytesReceived")).toLongLong() > 0 && einAudio &&
               einAudio->werte.value(QStringLiteral("packetsReceived")).toLongLong() > 0 &&
               ausVideo &&
               ausVideo->werte.value(QStringLiteral("framesEncoded")).toLongLong() > 0;
    });
    if (!gezaehlt)
        for (const auto& e : letzte)
            qWarning().noquote() << e.type << e.werte;
    QVERIFY(gezaehlt);
    QCOMPARE(paarStat->werte.value(QStringLiteral("state")).toString(), QStringLiteral("succeeded"));
}

// A video call on the test sources: the member's own preview and the picture from the other side
// both show the test picture, and GStreamer reports no critical on the way.
void TestGstRtc::videoAnrufOhneWarnung()
{
    GlibMitschrift glib;
    {
        gst::GstSchicht schicht({false, true, {QStringLiteral("127.0.0.1")}});
        const QVariantMap k{{QStringLiteral("iceTransportPolicy"), QStringLiteral("all")},
                            {QStringLiteral("bundlePolicy"), QStringLiteral("max-bundle")}};
        Paar paar{verbindung(schicht, k), verbindung(schicht, k)};
        paar.verdrahten();
        const QVariantMap medien{
            {QStringLiteral("audio"), true},
            {QStringLiteral("video"), QVariantMap{{QStringLiteral("width"), 320}, {QStringLiteral("height"), 240}}}};
        auto aStrom = abwarten(schicht.medienHolen(medien));
        auto bStrom = abwarten(schicht.medienHolen(medien));
        for (const auto& s : aStrom->spuren())
            paar.a->spurHinzufuegen(s, aStrom);
        for (const auto& s : bStrom->spuren())
            paar.b->spurHinzufuegen(s, bStrom);
        auto vorschau = schicht.darstellerErstellen();
        abwarten(vorschau->initialisieren());
        vorschau->quelleSetzen(aStrom);
        paar.verhandeln();
        QVERIFY2(bisWahr([&] { return paar.verbunden(); }), qPrintable(paar.aZustaende.join(u' ')));
        QVERIFY(bisWahr([&] { return paar.bSpuren.size() == 2; }));
        auto gegenueber = schicht.darstellerErstellen();
        abwarten(gegenueber->initialisieren());
        gegenueber->quelleSetzen(paar.bSpuren[0].stroeme[0]);
        QSignalSpy vorschauBilder(vorschau.get(), &VideoDarsteller::bildBereit);
        QSignalSpy gegenueberBilder(gegenueber.get(), &VideoDarsteller::bildBereit);
        QVERIFY(bisWahr([&] { return vorschauBilder.size() >= 10 && gegenueberBilder.size() >= 10; }));
        for (VideoDarsteller* d : {vorschau.get(), gegenueber.get()}) {
            QCOMPARE(d->bild().size(), QSize(320, 240));
            QVERIFY(hatMotiv(d->bild()));
        }
        vorschau->freigeben();
        gegenueber->freigeben();
        aStrom->freigeben();
        bStrom->freigeben();
    }
    QCOMPARE(glib.zeilen(), QStringList());
}

void TestGstRtc::bitrateUndBildwechsel()
{
    gst::GstSchicht schicht({false, true, {QStringLiteral("127.0.0.1")}});
    const QVariantMap k{{QStringLiteral("iceTransportPolicy"), QStringLiteral("all")}};
    Paar paar{verbindung(schicht, k), verbindung(schicht, k)};
    paar.verdrahten();
    const auto quellen = abwarten(schicht.bildschirmQuellen());
    QCOMPARE(quellen.size(), 2);
    auto holen = [&](const QString& id) {
        return abwarten(schicht.bildschirmHolen(
            {{QStringLiteral("video"),
              QVariantMap{{QStringLiteral("deviceId"), QVariantMap{{QStringLiteral("exact"), id}}},
                          {QStringLiteral("mandatory"), QVariantMap{{QStringLiteral("frameRate"), 15.0}}}}},
             {QStringLiteral("audio"), false}}));
    };
    auto erster = holen(quellen[0].id);
    auto sender = paar.a->spurHinzufuegen(erster->videoSpuren().first(), erster);
    paar.verhandeln();
    QVERIFY(bisWahr([&] { return paar.verbunden() && !paar.bSpuren.isEmpty(); }));

    SenderParameter p = sender->parameter();
    QCOMPARE(p.encodings.size(), 1);
    p.encodings[0].maxBitrate = 1800 * 1000;
    p.encodings[0].maxFramerate = 15;
    p.degradationPreference = Abbauvorzug::aufloesungHalten;
    abwarten(sender->parameterSetzen(p));
    GstElement* enc = gst_bin_get_by_name(GST_BIN(gst_element_get_parent(webrtcVon(paar.a))), "enc");
    QVERIFY(enc);
    int bitrate = 0;
    g_object_get(enc, "target-bitrate", &bitrate, nullptr);
    gst_object_unref(enc);
    QCOMPARE(bitrate, 1800000);
    QCOMPARE(*sender->parameter().encodings[0].maxBitrate, qint64(1800000));

    // Another screen: the sender swaps its source, nothing is negotiated again.
    auto empfangen = std::dynamic_pointer_cast<gst::GstSpur>(paar.bSpuren[0].spur);
    QVERIFY(empfangen);
    QVERIFY(bisWahr([&] { return empfangen->geliefert() > 5; }));
    const QStringList zustaendeVorher = paar.aZustaende + paar.bZustaende;
    auto zweiter = holen(quellen[1].id);
    abwarten(sender->spurErsetzen(zweiter->videoSpuren().first()));
    erster->freigeben();
    const auto vorher = empfangen->geliefert();
    QVERIFY(bisWahr([&] { return empfangen->geliefert() > vorher + 10; }));
    QCOMPARE(paar.aZustaende + paar.bZustaende, zustaendeVorher);
    QCOMPARE(paar.a->signalZustand(), QStringLiteral("stable"));
    QCOMPARE(sender->spur(), zweiter->videoSpuren().first());
}

void TestGstRtc::nurUeberRelay()
{
    const QString turnserver = QStringLiteral("/usr/bin/turnserver");
    QVERIFY2(QFile::exists(turnserver), "coturn is installed by scripts/install-deps");
    QTemporaryDir ordner;
    const QString geheimnis = QStringLiteral("test-geheimnis");
    QProcess coturn;
    coturn.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray ausgabe;
    int port = 0;
    // The free port can be taken between the probe and coturn's bind when other
    // test runs share the machine: then start again on another one.
    for (int versuch = 0; versuch < 3; ++versuch) {
        port = freierUdpPort();
        ausgabe.clear();
        coturn.start(turnserver,
                     {QStringLiteral("-n"), QStringLiteral("--listening-ip=127.0.0.1"), QStringLiteral("--relay-ip=127.0.0.1"),
                      QStringLiteral("--listening-port=%1").arg(port), QStringLiteral("--min-port=49160"),
                      QStringLiteral("--max-port=49400"), QStringLiteral("--realm=norvana.test"),
                      QStringLiteral("--use-auth-secret"), QStringLiteral("--static-auth-secret=") + geheimnis,
                      QStringLiteral("--allow-loopback-peers"), QStringLiteral("--no-cli"), QStringLiteral("--no-tls"),
                      QStringLiteral("--no-dtls"), QStringLiteral("--no-tcp-relay"), QStringLiteral("--log-file=stdout"),
                      QStringLiteral("--pidfile=") + ordner.filePath(QStringLiteral("turn.pid")),
                      QStringLiteral("--userdb=") + ordner.filePath(QStringLiteral("turn.db"))});
        QVERIFY(coturn.waitForStarted());
        // Ready once it answers a STUN binding request.
        QUdpSocket probe;
        QVERIFY(probe.bind(QHostAddress::LocalHost, 0));
        const QByteArray bindung = QByteArray::fromHex("000100002112a442") + QByteArray(12, 'n');
        const bool bereit = bisWahr([&] {
            ausgabe += coturn.readAll();
            if (coturn.state() != QProcess::Running)
                return true;
            probe.writeDatagram(bindung, QHostAddress::LocalHost, quint16(port));
            return probe.waitForReadyRead(100);
        });
        if (bereit && coturn.state() == QProcess::Running)
            break;
        coturn.kill();
        coturn.waitForFinished();
    }
    QVERIFY2(coturn.state() == QProcess::Running, ausgabe.right(2000).constData());

    // A time-limited user name as the credential endpoint hands them out: "expiry:name".
    const QString user = QStringLiteral("%1:M10001").arg(QDateTime::currentSecsSinceEpoch() + 3600);
    const QString passwort = QString::fromLatin1(
        QMessageAuthenticationCode::hash(user.toUtf8(), geheimnis.toUtf8(), QCryptographicHash::Sha1).toBase64());
    const QVariantMap k{{QStringLiteral("iceTransportPolicy"), QStringLiteral("relay")},
                        {QStringLiteral("bundlePolicy"), QStringLiteral("max-bundle")},
                        {QStringLiteral("iceServers"),
                         QVariantList{QVariantMap{{QStringLiteral("urls"),
                                                   QStringList{QStringLiteral("turn:127.0.0.1:%1?transport=udp").arg(port)}},
                                                  {QStringLiteral("username"), user},
                                                  {QStringLiteral("credential"), passwort}}}}};
    // The call and its hang-up say nothing to GLib: libnice's agent is closed with its relay
    // allocations before the pipeline goes ("We still have alive TURN refreshes").
    GlibMitschrift glib;
    {
        gst::GstSchicht schicht({true, true, {QStringLiteral("127.0.0.1")}});
        Paar paar{verbindung(schicht, k), verbindung(schicht, k)};
        paar.verdrahten();
        auto aStrom = abwarten(schicht.medienHolen({{QStringLiteral("audio"), true}}));
        paar.a->spurHinzufuegen(aStrom->spuren().first(), aStrom);
        auto kanal = paar.a->datenkanalErstellen(QStringLiteral("eingabe"));
        paar.verhandeln();
        const bool verbunden = bisWahr([&] { return paar.verbunden(); });
        if (!verbunden)
            qWarning().noquote() << paar.aZustaende.join(u' ')
                                 << QString::fromUtf8((ausgabe + coturn.readAll()).right(3000));
        QVERIFY(verbunden);
        QVERIFY(!paar.aKandidaten.isEmpty());
        for (const auto& c : paar.aKandidaten + paar.bKandidaten)
            QVERIFY2(c.contains(QLatin1String(" typ relay")), qPrintable(c));
        const auto stat = abwarten(paar.a->statistik());
        bool relayPaar = false;
        for (const auto& e : stat)
            if (e.type == QLatin1String("local-candidate"))
                relayPaar =
                    relayPaar || e.werte.value(QStringLiteral("candidateType")).toString() == QLatin1String("relay");
        QVERIFY(relayPaar);
        paar.a.reset();
        paar.b.reset();
        aStrom->freigeben();
    }
    QCOMPARE(glib.zeilen(), QStringList());
    coturn.terminate();
    QVERIFY(coturn.waitForFinished(10000));
}

void TestGstRtc::fehlendeKamera()
{
    gst::GstSchicht schicht;
    const auto fehler = fehlerVon(schicht.medienHolen(
        {{QStringLiteral("video"),
          QVariantMap{{QStringLiteral("deviceId"), QVariantMap{{QStringLiteral("exact"), QStringLiteral("/dev/video-fehlt")}}}}},
         {QStringLiteral("audio"), false}}));
    QVERIFY(fehler);
    QVERIFY2(fehlerText(fehler).contains(QLatin1String("NotFoundError")), qPrintable(fehlerText(fehler)));
}

void TestGstRtc::ohneGeraete_data()
{
    QTest::addColumn<bool>("audio");
    QTest::addColumn<bool>("video");
    QTest::addColumn<QString>("zeile");
    QTest::newRow("microphone") << true << false
                                << QStringLiteral("no microphone found: using the test tone (development build)");
    QTest::newRow("camera") << false << true
                            << QStringLiteral("no camera found: using the test picture (development build)");
    QTest::newRow("both") << true << true
                          << QStringLiteral(
                                 "no microphone or camera found: using the test tone and picture (development build)");
}

// The program's layer, from the module it loads, on this machine without devices: a
// development build captures the test sources and says so once; any other build fails.
void TestGstRtc::ohneGeraete()
{
    QFETCH(bool, audio);
    QFETCH(bool, video);
    QFETCH(QString, zeile);
    const auto schicht = RtcSchicht::standard();
    const QList<MedienGeraet> geraete = abwarten(schicht->geraete());
    for (const MedienGeraet& g : geraete)
        if ((audio && g.kind == QLatin1String("audioinput")) || (video && g.kind == QLatin1String("videoinput")))
            QSKIP("this machine has the device");
    QVariantMap vorgaben{{QStringLiteral("audio"), audio}, {QStringLiteral("video"), false}};
    if (video)
        vorgaben[QStringLiteral("video")] =
            QVariantMap{{QStringLiteral("width"), QVariantMap{{QStringLiteral("ideal"), 640}}},
                        {QStringLiteral("height"), QVariantMap{{QStringLiteral("ideal"), 360}}}};
    LogMitschrift log;
    if constexpr (!build::entwicklungsVertrauen) {
        QVERIFY(fehlerVon(schicht->medienHolen(vorgaben)));
        QVERIFY(log.zeilen().filter(QStringLiteral("development build")).isEmpty());
        return;
    }
    const auto strom = abwarten(schicht->medienHolen(vorgaben));
    QCOMPARE(strom->spuren().size(), int(audio) + int(video));
    for (const auto& spur : strom->spuren()) {
        auto gs = std::dynamic_pointer_cast<gst::GstSpur>(spur);
        QVERIFY(gs);
        QVERIFY(bisWahr([&] { return gs->geliefert() > 3; }));
    }
    if (video) {
        // The test picture in the size asked for.
        auto spur = std::dynamic_pointer_cast<gst::GstSpur>(strom->videoSpuren().first());
        std::atomic<int> breite{0}, hoehe{0};
        const int nummer = spur->abnehmen([&](GstSample* sample) {
            const GstStructure* caps = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
            int b = 0, h = 0;
            gst_structure_get_int(caps, "width", &b);
            gst_structure_get_int(caps, "height", &h);
            breite = b;
            hoehe = h;
        });
        QVERIFY(bisWahr([&] { return breite > 0; }));
        spur->abbestellen(nummer);
        QCOMPARE(QSize(breite, hoehe), QSize(640, 360));
    }
    QCOMPARE(log.zeilen().filter(QStringLiteral("development build")),
             QStringList{QStringLiteral("[I] [RTC] ") + zeile});
    strom->freigeben();
    Dienste::zuruecksetzen();
}

void TestGstRtc::wiedergabeAnlauf_data()
{
    QTest::addColumn<QString>("stoerung");
    QTest::addColumn<bool>("erster");
    QTest::newRow("audio in time") << QStringLiteral("keine") << true;
    QTest::newRow("first audio late") << QStringLiteral("spaet") << false;
    QTest::newRow("sink fails") << QStringLiteral("fehler") << false;
}

// The loudspeaker path waits for its first audio while the thread goes on, and a late
// start or an error ends only that wait: the next caller gets a playing path.
void TestGstRtc::wiedergabeAnlauf()
{
    QFETCH(QString, stoerung);
    QFETCH(bool, erster);
    FakeUhr uhr;
    gst::GstWiedergabe w(QStringLiteral("fakesink sync=true"), torQuelle());
    Laufend<bool> warten(w.bereit());
    bool getickt = false;
    QTimer::singleShot(0, [&getickt] { getickt = true; });
    QVERIFY(bisWahr([&getickt] { return getickt; }));
    QVERIFY(!warten.fertig());
    if (stoerung == QLatin1String("keine"))
        QVERIFY(torOeffnen(w));
    else if (stoerung == QLatin1String("spaet"))
        uhr.vorspulen(gst::GstWiedergabe::anlaufMs);
    else
        fehlerMelden(w);
    QVERIFY(warten.abwarten());
    QCOMPARE(warten.wert(), erster);

    Laufend<bool> wieder(w.bereit());
    QVERIFY(torOeffnen(w));
    QVERIFY(wieder.abwarten());
    QVERIFY(wieder.wert());
}

// A remote track keeps playing when the path had to start again after an error.
void TestGstRtc::wiedergabeNachFehler()
{
    gst::GstWiedergabe w(QStringLiteral("fakesink sync=true"));
    QVERIFY(abwarten(w.bereit()));
    auto fern = std::make_shared<gst::GstSpur>(QStringLiteral("audio"), QStringLiteral("fern"));
    w.anmelden(fern);
    QCOMPARE(mischerEingaenge(w), 2);
    fehlerMelden(w);
    QVERIFY(bisWahr([&w] { return !w.pipeline(); }));
    QVERIFY(abwarten(w.bereit()));
    QCOMPARE(mischerEingaenge(w), 2);
    w.abmelden(fern.get());
    QCOMPARE(mischerEingaenge(w), 1);
}

// A capture whose source stays silent fails at its time-out on the program clock while the
// thread goes on; the track's next start captures.
void TestGstRtc::aufnahmeOhneSample()
{
    FakeUhr uhr;
    auto spur = std::make_shared<gst::GstSpur>(QStringLiteral("audio"), QStringLiteral("Mikrofon"));
    Laufend<bool> erste(bisZumEnde(spur->aufnehmen(torQuelle() + QStringLiteral(" ! appsink name=aus"), 8000)));
    bool getickt = false;
    QTimer::singleShot(0, [&getickt] { getickt = true; });
    QVERIFY(bisWahr([&getickt] { return getickt; }));
    uhr.vorspulen(7999);
    QVERIFY(!erste.fertig());
    uhr.vorspulen(1);
    QVERIFY(erste.fertig());
    QVERIFY(erste.fehler());
    QVERIFY2(fehlerText(erste.fehler()).contains(QLatin1String("NotReadableError")),
             qPrintable(fehlerText(erste.fehler())));

    abwarten(spur->aufnehmen(QStringLiteral("audiotestsrc is-live=true ! appsink name=aus")));
    QVERIFY(bisWahr([&spur] { return spur->geliefert() > 0; }));
}

QTEST_GUILESS_MAIN(TestGstRtc)
#include "test_gstrtc.moc"
