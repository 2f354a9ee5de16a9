#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace norvana {

// One entry of a peer connection's statistics report.
struct StatistikEintrag {
    QString id;
    QString type;
    QVariantMap werte;
};

// How the shared screen is captured, encoded and sent, read from one
// statistics report.
struct SendeBefund {
    bool hasVideoSender = false;
    qint64 captureFrames = 0;
    qint64 captureWidth = 0;
    qint64 captureHeight = 0;
    qint64 framesEncoded = 0;
    qint64 keyFramesEncoded = 0;
    qint64 frameWidth = 0;
    qint64 frameHeight = 0;
    double framesPerSecond = 0.0;
    qint64 bytesSent = 0;
    qint64 packetsSent = 0;
    qint64 pliCount = 0;
    qint64 firCount = 0;
    qint64 nackCount = 0;
    std::optional<QString> codec;
    std::optional<QString> encoderImplementation;
    std::optional<QString> qualityLimitationReason;
    qint64 targetKbps = 0;

    static SendeBefund ausStatistik(const QList<StatistikEintrag>& eintraege);
    // The German report line.
    QString protokoll() const;
    // Integer part of a number or of a numeric text; 0 for anything else.
    static qint64 zahl(const QVariant& wert);
};

} // namespace norvana
