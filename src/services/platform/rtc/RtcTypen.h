#pragma once

#include "models/SendeBefund.h"
#include "utils/Fehler.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace norvana {

// One ICE candidate as signalling carries it. An empty text marks the end of gathering.
struct IceKandidat {
    QString candidate;
    std::optional<QString> sdpMid;
    std::optional<int> sdpMLineIndex;
};

// An offer or answer: SDP text and its type ("offer", "answer", "pranswer", "rollback").
struct SitzungsBeschreibung {
    QString sdp;
    QString type;
};

// What a sender gives up first when the network cannot carry its limits.
enum class Abbauvorzug { ausgewogen, bildrateHalten, aufloesungHalten, aus };

// One encoding of a sender; unset fields keep the platform's default.
// Field names are those of the W3C sender parameters.
struct SenderKodierung {
    bool active = true;
    std::optional<qint64> maxBitrate;      // bit/s
    std::optional<double> maxFramerate;
    std::optional<double> scaleResolutionDownBy;
    std::optional<int> numTemporalLayers;
    std::optional<QString> priority;        // "very-low", "low", "medium", "high"
    std::optional<QString> networkPriority;
    std::optional<QString> rid;
};

struct SenderParameter {
    QList<SenderKodierung> encodings;
    std::optional<Abbauvorzug> degradationPreference;
};

// A capturable screen.
struct BildschirmQuelle {
    QString id;
    QString name;
};

// A media device: kind "audioinput", "audiooutput" or "videoinput".
struct MedienGeraet {
    QString kind;
    QString label;
    QString deviceId;
};

// A failure of the media platform, named as in the W3C media capture and WebRTC
// standards ("NotAllowedError", "NotFoundError", "NotReadableError",
// "OverconstrainedError", "InvalidStateError", "OperationError", ...). The text
// starts with the name, so callers that classify by text find it.
class RtcFehler : public Fehler
{
public:
    RtcFehler(const QString& name, const QString& nachricht)
        : Fehler(name + QStringLiteral(": ") + nachricht), m_name(name)
    {
    }
    const QString& name() const { return m_name; }

private:
    QString m_name;
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::IceKandidat)
Q_DECLARE_METATYPE(norvana::SitzungsBeschreibung)
