#include "services/platform/rtc/GstDarsteller.h"

#include <QMetaObject>
#include <QPointer>
#include <gst/video/video.h>

namespace norvana::gst {

namespace {

QImage alsBild(GstSample* sample)
{
    GstCaps* caps = gst_sample_get_caps(sample);
    GstBuffer* puffer = gst_sample_get_buffer(sample);
    GstVideoInfo ein;
    if (!caps || !puffer || !gst_video_info_from_caps(&ein, caps))
        return {};
    GstVideoInfo aus;
    gst_video_info_set_interlaced_format(&aus, GST_VIDEO_FORMAT_BGRx, GST_VIDEO_INFO_INTERLACE_MODE(&ein),
                                         GST_VIDEO_INFO_WIDTH(&ein), GST_VIDEO_INFO_HEIGHT(&ein));
    // The converter changes neither frame rate nor interlacing and refuses to start when they differ.
    GST_VIDEO_INFO_FPS_N(&aus) = GST_VIDEO_INFO_FPS_N(&ein);
    GST_VIDEO_INFO_FPS_D(&aus) = GST_VIDEO_INFO_FPS_D(&ein);
    GST_VIDEO_INFO_PAR_N(&aus) = GST_VIDEO_INFO_PAR_N(&ein);
    GST_VIDEO_INFO_PAR_D(&aus) = GST_VIDEO_INFO_PAR_D(&ein);
    GstVideoFrame quelle;
    if (!gst_video_frame_map(&quelle, &ein, puffer, GST_MAP_READ))
        return {};
    QImage bild(GST_VIDEO_INFO_WIDTH(&ein), GST_VIDEO_INFO_HEIGHT(&ein), QImage::Format_RGB32);
    GstBuffer* ziel = gst_buffer_new_wrapped_full(GstMemoryFlags(0), bild.bits(), gsize(bild.sizeInBytes()), 0,
                                                  gsize(bild.sizeInBytes()), nullptr, nullptr);
    GST_VIDEO_INFO_PLANE_STRIDE(&aus, 0) = int(bild.bytesPerLine());
    GstVideoFrame zielBild;
    bool umgewandelt = false;
    if (gst_video_frame_map(&zielBild, &aus, ziel, GST_MAP_WRITE)) {
        if (GstVideoConverter* w = gst_video_converter_new(&ein, &aus, nullptr)) {
            gst_video_converter_frame(w, &quelle, &zielBild);
            gst_video_converter_free(w);
            umgewandelt = true;
        }
        gst_video_frame_unmap(&zielBild);
    }
    gst_buffer_unref(ziel);
    gst_video_frame_unmap(&quelle);
    // Never the picture's uninitialised memory.
    return umgewandelt ? bild : QImage();
}

} // namespace

GstDarsteller::GstDarsteller() = default;

GstDarsteller::~GstDarsteller()
{
    loesen();
}

QCoro::Task<void> GstDarsteller::initialisieren()
{
    co_return;
}

void GstDarsteller::quelleSetzen(std::shared_ptr<MedienStrom> strom)
{
    loesen();
    disconnect(m_spurWechsel);
    m_quelle = std::move(strom);
    if (m_quelle)
        m_spurWechsel = connect(m_quelle.get(), &MedienStrom::spurHinzugefuegt, this, [this] {
            if (!m_spur.lock())
                ansehen();
        });
    ansehen();
}

void GstDarsteller::ansehen()
{
    if (!m_quelle)
        return;
    for (const auto& s : m_quelle->videoSpuren()) {
        auto gs = std::dynamic_pointer_cast<GstSpur>(s);
        if (!gs)
            continue;
        QPointer<GstDarsteller> self(this);
        auto unterwegs = m_unterwegs;
        m_abnahme = gs->abnehmen([self, unterwegs, ziel = static_cast<QObject*>(this)](GstSample* sample) {
            if (unterwegs->exchange(true))
                return; // the UI has not taken the last one
            QImage bild = alsBild(sample);
            QMetaObject::invokeMethod(
                ziel,
                [self, unterwegs, bild] {
                    *unterwegs = false;
                    if (!self || bild.isNull())
                        return;
                    self->m_bild = bild;
                    emit self->bildBereit(bild);
                },
                Qt::QueuedConnection);
        });
        m_spur = gs;
        return;
    }
}

void GstDarsteller::loesen()
{
    if (auto s = m_spur.lock())
        s->abbestellen(m_abnahme);
    m_spur.reset();
}

void GstDarsteller::freigeben()
{
    loesen();
    disconnect(m_spurWechsel);
    m_quelle.reset();
}

} // namespace norvana::gst
