#include "services/platform/Kamera.h"
#include "services/platform/MedienModul.h"

#ifdef QT_MULTIMEDIA_LIB
#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>
#endif

// Qt Multimedia drives the camera on Linux and on Windows alike.

namespace norvana {

namespace {

#ifdef QT_MULTIMEDIA_LIB
class QtKamera final : public Kamera
{
public:
    QtKamera()
    {
        m_sitzung.setVideoSink(&m_senke);
        // The sink may report from a media thread; the context object makes it a queued call.
        connect(&m_senke, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            if (!m_kamera)
                return;
            const QImage b = frame.toImage();
            if (!b.isNull())
                emit bild(b);
        });
    }
    ~QtKamera() override { anhalten(); }

    QList<Geraet> geraete() override
    {
        QList<Geraet> liste;
        const QCameraDevice standard = QMediaDevices::defaultVideoInput();
        for (const QCameraDevice& d : QMediaDevices::videoInputs()) {
            const Geraet g{QString::fromUtf8(d.id()), d.description()};
            if (d == standard)
                liste.prepend(g);
            else
                liste.append(g);
        }
        return liste;
    }

    void starten(const QString& id) override
    {
        anhalten();
        for (const QCameraDevice& d : QMediaDevices::videoInputs()) {
            if (QString::fromUtf8(d.id()) != id)
                continue;
            m_kamera = std::make_unique<QCamera>(d);
            connect(m_kamera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error e, const QString&) {
                if (e != QCamera::NoError)
                    emit fehler();
            });
            m_sitzung.setCamera(m_kamera.get());
            m_kamera->start();
            return;
        }
        emit fehler();
    }

    void anhalten() override
    {
        if (!m_kamera)
            return;
        m_kamera->stop();
        m_sitzung.setCamera(nullptr);
        m_kamera.reset();
    }

private:
    QMediaCaptureSession m_sitzung;
    QVideoSink m_senke;
    std::unique_ptr<QCamera> m_kamera;
};
#endif

} // namespace

std::unique_ptr<Kamera> medien::kamera()
{
#ifdef QT_MULTIMEDIA_LIB
    return std::make_unique<QtKamera>();
#else
    return nullptr;
#endif
}

} // namespace norvana
