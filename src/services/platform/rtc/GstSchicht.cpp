#include "services/platform/rtc/GstSchicht.h"
#include "services/platform/rtc/GstDarsteller.h"
#include "services/platform/rtc/GstHilfen.h"
#include "services/platform/rtc/GstSpur.h"
#include "services/platform/rtc/GstVerbindung.h"

#include "basis/LoggerService.h"
#include "norvana/BuildSettings.h"
#include "services/Dienste.h"

#include <QDebug>
#include <algorithm>

namespace norvana::gst {

namespace {

// A number or {"exact"/"ideal"/"max": n}; exact only when asked so.
std::optional<double> zahl(const QVariant& v, bool* genau = nullptr)
{
    if (genau)
        *genau = false;
    if (v.typeId() == QMetaType::QVariantMap) {
        const QVariantMap m = v.toMap();
        if (m.contains(QStringLiteral("exact"))) {
            if (genau)
                *genau = true;
            return m.value(QStringLiteral("exact")).toDouble();
        }
        for (const char* k : {"ideal", "max"})
            if (m.contains(QLatin1String(k)))
                return m.value(QLatin1String(k)).toDouble();
        return std::nullopt;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && v.typeId() != QMetaType::Bool ? std::optional<double>(d) : std::nullopt;
}

QString geraetAus(const QVariant& v)
{
    const QVariant id = v.toMap().value(QStringLiteral("deviceId"));
    if (id.typeId() == QMetaType::QVariantMap) {
        const QVariantMap m = id.toMap();
        return m.value(QStringLiteral("exact"), m.value(QStringLiteral("ideal"))).toString();
    }
    return id.toString();
}

bool an(const QVariant& v, const char* schalter)
{
    return v.toMap().value(QLatin1String(schalter), true).toBool();
}

bool gewuenscht(const QVariant& v)
{
    if (!v.isValid())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return true;
}

const char* videoAus = "videoconvert ! video/x-raw,format=I420 ! appsink name=aus sync=false max-buffers=2 drop=true";

// The logger keeps its lines to itself: the console shows too why a call sends a test tone.
void ersatzMelden(bool ton, bool bild)
{
    const QString zeile =
        (ton && bild ? QStringLiteral("no microphone or camera found: using the test tone and picture")
         : ton       ? QStringLiteral("no microphone found: using the test tone")
                     : QStringLiteral("no camera found: using the test picture"))
        + QStringLiteral(" (development build)");
    Dienste::hole<LoggerService>().info(QStringLiteral("RTC"), zeile);
    qInfo().noquote() << zeile;
}

} // namespace

GstSchicht::GstSchicht() : GstSchicht(Optionen{}) {}

GstSchicht::GstSchicht(Optionen optionen)
    : m_optionen(optionen),
      m_wiedergabe(std::make_shared<GstWiedergabe>(m_optionen.testQuellen ? QStringLiteral("fakesink sync=true")
                                                                          : Quellen::lautsprecher()))
{
    // GStreamer starts with the first call, not with the signed-in session: its plug-in
    // registry costs about 2 MB of heap that a member who never calls does not need.
}

GstSchicht::~GstSchicht() = default;

QStringList GstSchicht::fehlendeBausteine() const
{
    starten();
    QStringList fehlt;
    for (const char* f : {"webrtcbin", "nicesrc", "nicesink", "dtlssrtpenc", "dtlssrtpdec", "srtpenc", "srtpdec",
                          "sctpenc", "sctpdec", "opusenc", "opusdec", "vp8enc", "vp8dec", "webrtcdsp", "webrtcechoprobe",
                          "appsrc", "appsink", "videorate", "audiomixer", "decodebin"}) {
        GstElementFactory* e = gst_element_factory_find(f);
        if (!e)
            fehlt << QString::fromLatin1(f);
        else
            gst_object_unref(e);
    }
    return fehlt;
}

QCoro::Task<std::shared_ptr<RtcVerbindung>> GstSchicht::verbindungErstellen(QVariantMap konfiguration)
{
    GstVerbindung::Optionen o;
    o.nurRelay = m_optionen.nurRelay;
    o.wiedergabe = m_wiedergabe;
    o.lokaleAdressen = m_optionen.lokaleAdressen;
    co_return std::make_shared<GstVerbindung>(konfiguration, o);
}

QString GstSchicht::mikrofonKette(const QVariant& vorgabe, bool echo, bool sonde, bool test) const
{
    const QString quelle = test ? QStringLiteral("audiotestsrc is-live=true wave=sine freq=440 volume=0.3")
                                : Quellen::mikrofon(geraetAus(vorgabe));
    QString kette = quelle + QStringLiteral(" ! audioconvert ! audioresample ! "
                                            "audio/x-raw,format=S16LE,rate=48000,channels=1,layout=interleaved");
    const bool rauschen = an(vorgabe, "noiseSuppression");
    const bool pegel = an(vorgabe, "autoGainControl");
    // The echo canceller listens to the loudspeaker path's probe.
    if ((echo || rauschen || pegel) && (!echo || sonde))
        kette += QStringLiteral(" ! webrtcdsp probe=%1 echo-cancel=%2 noise-suppression=%3 gain-control=%4 ! audioconvert")
                     .arg(QString::fromLatin1(GstWiedergabe::sondenName()), QLatin1String(echo ? "true" : "false"),
                          QLatin1String(rauschen ? "true" : "false"), QLatin1String(pegel ? "true" : "false"));
    return kette + QStringLiteral(" ! audio/x-raw,format=S16LE,rate=48000,channels=1,layout=interleaved ! "
                                  "appsink name=aus sync=false max-buffers=20 drop=true");
}

QString GstSchicht::kameraKette(const QVariant& vorgabe, bool test) const
{
    // The test camera shows moving colour bars, plainly a test picture: a lone white ball on black
    // looked like a stray control over the call's buttons.
    const QString quelle = test ? QStringLiteral("videotestsrc is-live=true pattern=smpte75 horizontal-speed=2")
                                : Quellen::kamera(geraetAus(vorgabe));
    const QVariantMap m = vorgabe.toMap();
    QString caps = QStringLiteral("video/x-raw");
    bool genau = false;
    if (auto b = zahl(m.value(QStringLiteral("width")), &genau); b && (genau || test))
        caps += QStringLiteral(",width=%1").arg(int(*b));
    if (auto h = zahl(m.value(QStringLiteral("height")), &genau); h && (genau || test))
        caps += QStringLiteral(",height=%1").arg(int(*h));
    QString rate;
    if (auto f = zahl(m.value(QStringLiteral("frameRate"))); f && *f > 0)
        rate = QStringLiteral(" ! videorate drop-only=true max-rate=%1").arg(int(*f));
    return quelle + QStringLiteral(" ! videoconvert ! videoscale ! ") + caps + rate + QStringLiteral(" ! ") +
           QString::fromLatin1(videoAus);
}

bool GstSchicht::ersatzQuelle(const QVariant& vorgabe, const QString& art) const
{
    if constexpr (build::entwicklungsVertrauen) {
        // A device asked for by name stays an error.
        if (m_optionen.testQuellen || !geraetAus(vorgabe).isEmpty())
            return false;
        starten();
        const QList<MedienGeraet> liste = Quellen::geraete();
        return std::none_of(liste.begin(), liste.end(), [&art](const MedienGeraet& g) { return g.kind == art; });
    } else {
        return false;
    }
}

QCoro::Task<bool> GstSchicht::aufnehmen(std::shared_ptr<GstSpur> spur, QVariant vorgabe, bool echo)
{
    const bool video = spur->art() == QLatin1String("video");
    // webrtcdsp finds the probe only once audio has passed it: wait for that, without holding up the thread.
    bool sonde = false;
    if (!video && echo) {
        auto t = m_wiedergabe->bereit();
        sonde = co_await t;
    }
    const auto kette = [&](bool test) {
        return video ? kameraKette(vorgabe, test) : mikrofonKette(vorgabe, echo, sonde, test);
    };
    bool ersatz = false;
    try {
        auto t = spur->aufnehmen(kette(m_optionen.testQuellen));
        co_await t;
    } catch (const RtcFehler&) {
        if (!ersatzQuelle(vorgabe, video ? QStringLiteral("videoinput") : QStringLiteral("audioinput")))
            throw;
        ersatz = true;
    }
    if (ersatz) {
        auto t = spur->aufnehmen(kette(true));
        co_await t;
    }
    co_return ersatz;
}

QCoro::Task<std::shared_ptr<MedienStrom>> GstSchicht::medienHolen(QVariantMap vorgaben)
{
    const QVariant audio = vorgaben.value(QStringLiteral("audio"));
    const QVariant video = vorgaben.value(QStringLiteral("video"));
    if (!gewuenscht(audio) && !gewuenscht(video))
        throw RtcFehler(QStringLiteral("TypeError"), QStringLiteral("neither audio nor video requested"));
    auto strom = std::make_shared<MedienStrom>();
    // Which test sources stood in for a device.
    bool ton = false, bild = false;
    try {
        if (gewuenscht(audio)) {
            auto spur = std::make_shared<GstSpur>(QStringLiteral("audio"), QStringLiteral("Mikrofon"));
            spur->geraeteIdSetzen(geraetAus(audio));
            auto halter = m_echoSpur.lock();
            const bool echo = an(audio, "echoCancellation") && (!halter || halter->beendet());
            auto t = aufnehmen(spur, audio, echo);
            ton = co_await t;
            if (echo)
                m_echoSpur = spur;
            strom->spurHinzufuegen(spur);
        }
        if (gewuenscht(video)) {
            auto spur = std::make_shared<GstSpur>(QStringLiteral("video"), QStringLiteral("Kamera"));
            spur->geraeteIdSetzen(geraetAus(video));
            auto t = aufnehmen(spur, video, false);
            bild = co_await t;
            strom->spurHinzufuegen(spur);
        }
    } catch (...) {
        strom->freigeben();
        throw;
    }
    if (ton || bild)
        ersatzMelden(ton, bild);
    co_return strom;
}

QCoro::Task<QList<BildschirmQuelle>> GstSchicht::bildschirmQuellen()
{
    // One co_return with a named value: GCC 12 mixes up several.
    QList<BildschirmQuelle> r;
    if (m_optionen.testQuellen)
        r = {{QStringLiteral("test:0"), QStringLiteral("Testbild 1")}, {QStringLiteral("test:1"), QStringLiteral("Testbild 2")}};
    else
        r = Quellen::bildschirme();
    co_return r;
}

QCoro::Task<std::shared_ptr<MedienStrom>> GstSchicht::bildschirmHolen(QVariantMap vorgaben)
{
    const QVariantMap video = vorgaben.value(QStringLiteral("video")).toMap();
    const QString id = geraetAus(video);
    QString quelle;
    if (m_optionen.testQuellen) {
        if (!id.isEmpty() && id != QLatin1String("test:0") && id != QLatin1String("test:1"))
            throw RtcFehler(QStringLiteral("NotFoundError"), QStringLiteral("no screen ") + id);
        quelle = QStringLiteral("videotestsrc is-live=true pattern=%1 ! video/x-raw,width=640,height=360")
                     .arg(id == QLatin1String("test:1") ? QStringLiteral("smpte") : QStringLiteral("ball"));
    } else {
        quelle = Quellen::bildschirm(id);
        if (quelle.isEmpty())
            throw RtcFehler(QStringLiteral("NotFoundError"), QStringLiteral("no screen ") + id);
    }
    const QVariant f = video.value(QStringLiteral("mandatory")).toMap().value(QStringLiteral("frameRate"),
                                                                             video.value(QStringLiteral("frameRate")));
    QString rate;
    if (auto n = zahl(f); n && *n > 0)
        rate = QStringLiteral(" ! videorate drop-only=true max-rate=%1").arg(int(*n));
    auto spur = std::make_shared<GstSpur>(QStringLiteral("video"), id.isEmpty() ? QStringLiteral("screen") : id);
    spur->geraeteIdSetzen(id);
    auto t = spur->aufnehmen(quelle + QStringLiteral(" ! videoconvert") + rate + QStringLiteral(" ! ") +
                             QString::fromLatin1(videoAus));
    co_await t;
    auto strom = std::make_shared<MedienStrom>();
    strom->spurHinzufuegen(spur);
    co_return strom;
}

QCoro::Task<QList<MedienGeraet>> GstSchicht::geraete()
{
    QList<MedienGeraet> r;
    if (m_optionen.testQuellen)
        r = {{QStringLiteral("audioinput"), QStringLiteral("Testton"), QStringLiteral("test")},
             {QStringLiteral("videoinput"), QStringLiteral("Testbild"), QStringLiteral("test")}};
    else {
        starten();
        r = Quellen::geraete();
    }
    co_return r;
}

QCoro::Task<bool> GstSchicht::kameraWechseln(std::shared_ptr<MedienSpur> spur)
{
    // A desktop has at most a second camera: restart the track's capture on the next one.
    auto gs = std::dynamic_pointer_cast<GstSpur>(spur);
    QStringList kameras;
    if (gs && gs->art() == QLatin1String("video") && !m_optionen.testQuellen) {
        starten();
        for (const auto& g : Quellen::geraete())
            if (g.kind == QLatin1String("videoinput"))
                kameras << g.deviceId;
    }
    bool gewechselt = false;
    if (kameras.size() >= 2) {
        const QString naechste = kameras.value((kameras.indexOf(gs->geraeteId()) + 1) % kameras.size());
        QVariantMap v{{QStringLiteral("deviceId"), naechste}};
        auto t = gs->aufnehmen(kameraKette(v, false));
        co_await t;
        gs->geraeteIdSetzen(naechste);
        gewechselt = true;
    }
    co_return gewechselt;
}

std::unique_ptr<VideoDarsteller> GstSchicht::darstellerErstellen()
{
    return std::make_unique<GstDarsteller>();
}

} // namespace norvana::gst
