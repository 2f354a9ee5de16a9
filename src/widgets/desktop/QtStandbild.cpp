#include "services/platform/Standbild.h"

#include "utils/Uhr.h"

#include <QDir>
#include <QPointer>
#include <QStandardPaths>

#ifdef QT_MULTIMEDIA_LIB
#include <QCamera>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <qcorosignal.h>
#endif

// Qt Multimedia drives the camera on Linux and on Windows alike.

namespace norvana {

namespace {

#ifdef QT_MULTIMEDIA_LIB
QImageCapture::Quality stufe(int qualitaet)
{
    if (qualitaet >= 90)
        return QImageCapture::VeryHighQuality;
    if (qualitaet >= 75)
        return QImageCapture::HighQuality;
    if (qualitaet >= 50)
        return QImageCapture::NormalQuality;
    if (qualitaet >= 25)
        return QImageCapture::LowQuality;
    return QImageCapture::VeryLowQuality;
}

// The default camera, one JPEG into the temporary folder.
class QtStandbild final : public Standbild
{
public:
    QCoro::Task<std::optional<QString>> aufnehmen(int qualitaet) override
    {
        if (QMediaDevices::videoInputs().isEmpty())
            co_return std::nullopt;
        auto sitzung = std::make_unique<QMediaCaptureSession>();
        auto* kamera = new QCamera(QMediaDevices::defaultVideoInput(), sitzung.get());
        auto* aufnahme = new QImageCapture(sitzung.get());
        aufnahme->setFileFormat(QImageCapture::JPEG);
        aufnahme->setQuality(stufe(qualitaet));
        sitzung->setCamera(kamera);
        sitzung->setImageCapture(aufnahme);
        kamera->start();
        if (!aufnahme->isReadyForCapture()) {
            auto t = qCoro(aufnahme, &QImageCapture::readyForCaptureChanged, std::chrono::seconds(10));
            const auto ja = co_await t;
            if (!ja || !aufnahme->isReadyForCapture())
                co_return std::nullopt;
        }
        const QString pfad = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                 .filePath(QStringLiteral("aufgabe-foto-%1.jpg").arg(Uhr::msSeitEpoch()));
        // Saved or failed, the sentinel goes; its end is what the coroutine waits for.
        auto ergebnis = std::make_shared<std::optional<QString>>();
        auto* ende = new QObject(aufnahme);
        QObject::connect(aufnahme, &QImageCapture::imageSaved, ende, [ergebnis, ende](int, const QString& datei) {
            *ergebnis = datei;
            ende->deleteLater();
        });
        QObject::connect(aufnahme, &QImageCapture::errorOccurred, ende,
                         [ende](int, QImageCapture::Error, const QString&) { ende->deleteLater(); });
        auto weg = qCoro(ende, &QObject::destroyed, std::chrono::seconds(30));
        if (aufnahme->captureToFile(pfad) < 0)
            co_return std::nullopt;
        co_await weg;
        kamera->stop();
        co_return *ergebnis;
    }
};
#else
// Built without Qt Multimedia: there is no camera.
class QtStandbild final : public Standbild
{
public:
    QCoro::Task<std::optional<QString>> aufnehmen(int) override { co_return std::nullopt; }
};
#endif

} // namespace

std::unique_ptr<Standbild> Standbild::standard()
{
    return std::make_unique<QtStandbild>();
}

} // namespace norvana
