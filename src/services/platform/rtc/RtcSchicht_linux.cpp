#include "services/platform/rtc/RtcSchicht.h"

namespace norvana {

namespace {

// Stands in for the GStreamer media layer until it is built.
class OhneMedien final : public RtcSchicht
{
public:
    QCoro::Task<std::shared_ptr<RtcVerbindung>> verbindungErstellen(QVariantMap) override { throw fehlt(); }
    QCoro::Task<std::shared_ptr<MedienStrom>> medienHolen(QVariantMap) override { throw fehlt(); }
    QCoro::Task<QList<BildschirmQuelle>> bildschirmQuellen() override { co_return {}; }
    QCoro::Task<std::shared_ptr<MedienStrom>> bildschirmHolen(QVariantMap) override { throw fehlt(); }
    QCoro::Task<QList<MedienGeraet>> geraete() override { co_return {}; }
    QCoro::Task<bool> kameraWechseln(std::shared_ptr<MedienSpur>) override { co_return false; }
    std::unique_ptr<VideoDarsteller> darstellerErstellen() override { throw fehlt(); }
    QStringList fehlendeBausteine() const override { return {QStringLiteral("webrtcbin")}; }

private:
    static RtcFehler fehlt() { return RtcFehler(QStringLiteral("NotSupportedError"), QStringLiteral("no media layer")); }
};

} // namespace

std::unique_ptr<RtcSchicht> RtcSchicht::standard()
{
    return std::make_unique<OhneMedien>();
}

} // namespace norvana
