#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace norvana {

// Text rules for the session descriptions of calls; no media platform needed.

// Completes the Opus parameters of the first Opus payload (bit rate, mono,
// in-band FEC, DTX). Values already there are kept.
QString _tuneOpus(const QString& sdp);

// Whether the offer's first video section is active and sends.
bool _offerSendsVideo(const QString& sdp);

// Whether a candidate line of type relay is present.
bool sdpHatRelayKandidaten(const std::optional<QString>& sdp);

// One line per media section: m-line, direction, codecs.
QStringList sdpUebersicht(const QString& label, const QString& sdp);
// Logs sdpUebersicht under "SDP".
void _logSdpSummary(const QString& label, const QString& sdp);

} // namespace norvana
