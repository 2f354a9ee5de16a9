#include "services/platform/Kamera.h"
#include "services/platform/MedienModul.h"
#include "services/platform/Toene.h"
#include "services/platform/rtc/RtcSchicht.h"

#include "utils/Fehler.h"
#include "utils/Zusatzmodul.h"

#include <QDebug>
#include <QFile>

// The sound assets live in the core library: linked statically, they are pulled in by hand.
static void toeneRessourcen()
{
    Q_INIT_RESOURCE(sounds);
}

namespace norvana {

namespace {

// Without the module a call cannot start: the layer names what is missing, as for
// missing GStreamer elements, and every request fails.
class RtcOhneModul final : public RtcSchicht
{
public:
    explicit RtcOhneModul(QString grund) : m_grund(std::move(grund)) {}

    QCoro::Task<std::shared_ptr<RtcVerbindung>> verbindungErstellen(QVariantMap) override
    {
        throw fehlt();
        co_return std::shared_ptr<RtcVerbindung>();
    }
    QCoro::Task<std::shared_ptr<MedienStrom>> medienHolen(QVariantMap) override
    {
        throw fehlt();
        co_return std::shared_ptr<MedienStrom>();
    }
    QCoro::Task<QList<BildschirmQuelle>> bildschirmQuellen() override { co_return QList<BildschirmQuelle>(); }
    QCoro::Task<std::shared_ptr<MedienStrom>> bildschirmHolen(QVariantMap) override
    {
        throw fehlt();
        co_return std::shared_ptr<MedienStrom>();
    }
    QCoro::Task<QList<MedienGeraet>> geraete() override { co_return QList<MedienGeraet>(); }
    QCoro::Task<bool> kameraWechseln(std::shared_ptr<MedienSpur>) override { co_return false; }
    std::unique_ptr<VideoDarsteller> darstellerErstellen() override { return std::make_unique<LeererDarsteller>(); }
    QStringList fehlendeBausteine() const override { return {QStringLiteral("norvana_medien")}; }

private:
    class LeererDarsteller final : public VideoDarsteller
    {
    public:
        QCoro::Task<void> initialisieren() override { co_return; }
        void quelleSetzen(std::shared_ptr<MedienStrom> strom) override { m_quelle = std::move(strom); }
        std::shared_ptr<MedienStrom> quelle() const override { return m_quelle; }
        QImage bild() const override { return {}; }
        void freigeben() override { m_quelle.reset(); }

    private:
        std::shared_ptr<MedienStrom> m_quelle;
    };

    RtcFehler fehlt() const { return RtcFehler(QStringLiteral("NotSupportedError"), m_grund); }

    QString m_grund;
};

// Every tone fails with a reason the caller logs.
class StummerSpieler final : public Tonspieler
{
public:
    void quelleSetzen(const QString& asset) override
    {
        if (!QFile::exists(QStringLiteral(":/") + asset))
            throw Fehler(QStringLiteral("sound asset missing: ") + asset);
    }
    void schleifeSetzen(bool) override {}
    void lautstaerkeSetzen(double) override {}
    void spielen() override { throw Fehler(QStringLiteral("no audio playback")); }
    void stoppen() override {}
    bool spielt() const override { return false; }
};

class StummeToene final : public Toene
{
public:
    std::unique_ptr<Tonspieler> spielerErstellen() override { return std::make_unique<StummerSpieler>(); }
};

// There is no camera.
class OhneKamera final : public Kamera
{
public:
    QList<Geraet> geraete() override { return {}; }
    void starten(const QString&) override { emit fehler(); }
    void anhalten() override {}
};

#ifndef NORVANA_MODULE_DIREKT
template <typename T>
std::unique_ptr<T> ausModul(const char* eingang, QString* grund)
{
    using Erstellen = T* (*)();
    auto erstellen =
        reinterpret_cast<Erstellen>(Zusatzmodul::funktion(QStringLiteral("norvana_medien"), eingang, grund));
    if (!erstellen) {
        qWarning().noquote() << QStringLiteral("media module: ") + *grund;
        return nullptr;
    }
    return std::unique_ptr<T>(erstellen());
}
#endif

} // namespace

std::unique_ptr<RtcSchicht> medien::ohneRtc(const QString& grund)
{
    return std::make_unique<RtcOhneModul>(grund);
}

std::unique_ptr<Toene> medien::stummeToene()
{
    return std::make_unique<StummeToene>();
}

std::unique_ptr<Kamera> medien::ohneKamera()
{
    return std::make_unique<OhneKamera>();
}

std::unique_ptr<RtcSchicht> RtcSchicht::standard()
{
    QString grund;
#ifdef NORVANA_MODULE_DIREKT
    std::unique_ptr<RtcSchicht> s = medien::rtcSchicht();
#else
    std::unique_ptr<RtcSchicht> s = ausModul<RtcSchicht>("norvana_medien_rtc", &grund);
#endif
    return s ? std::move(s) : medien::ohneRtc(grund);
}

std::unique_ptr<Toene> Toene::standard()
{
    toeneRessourcen();
#ifdef NORVANA_MODULE_DIREKT
    std::unique_ptr<Toene> t = medien::toene();
#else
    QString grund;
    std::unique_ptr<Toene> t = ausModul<Toene>("norvana_medien_toene", &grund);
#endif
    return t ? std::move(t) : medien::stummeToene();
}

std::unique_ptr<Kamera> Kamera::standard()
{
#ifdef NORVANA_MODULE_DIREKT
    std::unique_ptr<Kamera> k = medien::kamera();
#else
    QString grund;
    std::unique_ptr<Kamera> k = ausModul<Kamera>("norvana_medien_kamera", &grund);
#endif
    return k ? std::move(k) : medien::ohneKamera();
}

} // namespace norvana
