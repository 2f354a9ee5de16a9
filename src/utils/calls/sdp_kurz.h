#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace norvana {

// Compact view of the video sections of a session description, for logs:
// the session line, then one line per video section (or "kein m=video").
QStringList sdpVideoKurz(const QString& sdp);

// Short name of a header-extension URI ("urn:ietf:params:rtp-hdrext:sdes:mid" → "mid").
QString _kurzname(const QString& uri);

// One media section as sdpVideoKurz reads it.
struct SdpAbschnitt
{
    bool video = false;
    QString mid = QStringLiteral("?");
    QString richtung = QStringLiteral("?");
    QStringList codecs;
    QSet<QString> reparatur;
    QStringList erweiterungen;
    QSet<QString> rueckmeldungen;
    QSet<QString> ssrcs;
    int msids = 0;
    std::optional<QString> fmtp;
    std::optional<QString> erstePt;

    void lesen(const QString& zeile);
    QString kurz() const;
};

} // namespace norvana
