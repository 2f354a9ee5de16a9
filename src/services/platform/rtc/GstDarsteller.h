#pragma once

// Only files built with GStreamer's include path include this.

#include "services/platform/rtc/GstSpur.h"
#include "services/platform/rtc/VideoDarsteller.h"

#include <atomic>
#include <memory>

namespace norvana::gst {

// Takes the stream's first video track; converts each sample to a QImage on
// the streaming thread and posts it, dropping pictures the UI has not taken yet.
class GstDarsteller final : public VideoDarsteller
{
public:
    GstDarsteller();
    ~GstDarsteller() override;

    QCoro::Task<void> initialisieren() override;
    void quelleSetzen(std::shared_ptr<MedienStrom> strom) override;
    std::shared_ptr<MedienStrom> quelle() const override { return m_quelle; }
    QImage bild() const override { return m_bild; }
    void freigeben() override;

private:
    void ansehen();
    void loesen();

    std::shared_ptr<MedienStrom> m_quelle;
    std::weak_ptr<GstSpur> m_spur;
    int m_abnahme = 0;
    QImage m_bild;
    // Shared with the streaming thread's closure.
    std::shared_ptr<std::atomic<bool>> m_unterwegs = std::make_shared<std::atomic<bool>>(false);
    QMetaObject::Connection m_spurWechsel;
};

} // namespace norvana::gst
