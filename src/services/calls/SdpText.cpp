#include "services/calls/SdpText.h"

#include "basis/LoggerService.h"
#include "services/Dienste.h"

#include <QRegularExpression>

namespace norvana {

namespace {

struct OpusParameter {
    const char* name;
    const char* wert;
};

// In the order they are appended.
constexpr OpusParameter opusParameter[] = {
    {"maxaveragebitrate", "64000"},
    {"stereo", "0"},
    {"useinbandfec", "1"},
    {"usedtx", "1"},
};

bool istRichtung(const QString& zeile)
{
    return zeile == QLatin1String("a=sendrecv") || zeile == QLatin1String("a=sendonly") ||
           zeile == QLatin1String("a=recvonly") || zeile == QLatin1String("a=inactive");
}

// Lines split at LF (a CR before it goes with the trimming), trimmed.
QStringList getrimmteZeilen(const QString& sdp)
{
    QStringList zeilen = sdp.split(QLatin1Char('\n'));
    for (QString& z : zeilen)
        z = z.trimmed();
    return zeilen;
}

} // namespace

QString _tuneOpus(const QString& sdp)
{
    if (sdp.isEmpty())
        return sdp;
    static const QRegularExpression rtpmap(QStringLiteral("a=rtpmap:(\\d+) opus/48000/2"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto treffer = rtpmap.match(sdp);
    if (!treffer.hasMatch())
        return sdp;
    const QString pt = treffer.captured(1);
    const QString kopf = QStringLiteral("a=fmtp:") + pt + QLatin1Char(' ');

    const QRegularExpression fmtp(QStringLiteral("^") + QRegularExpression::escape(kopf) + QStringLiteral("([^\\r\\n]*)"),
                                  QRegularExpression::MultilineOption);
    const auto zeile = fmtp.match(sdp);
    QString ergebnis = sdp;
    if (!zeile.hasMatch()) {
        QStringList teile;
        for (const auto& p : opusParameter)
            teile << QLatin1String(p.name) + QLatin1Char('=') + QLatin1String(p.wert);
        const QString neu = treffer.captured(0) + QStringLiteral("\r\n") + kopf + teile.join(QLatin1Char(';'));
        ergebnis.replace(treffer.capturedStart(0), treffer.capturedLength(0), neu);
        return ergebnis;
    }

    const QString alt = zeile.captured(1);
    QStringList vorhanden;
    for (const QString& stueck : alt.split(QLatin1Char(';')))
        vorhanden << stueck.section(QLatin1Char('='), 0, 0).trimmed();
    QStringList fehlend;
    for (const auto& p : opusParameter) {
        if (!vorhanden.contains(QLatin1String(p.name)))
            fehlend << QLatin1String(p.name) + QLatin1Char('=') + QLatin1String(p.wert);
    }
    if (fehlend.isEmpty())
        return sdp;
    ergebnis.replace(zeile.capturedStart(0), zeile.capturedLength(0),
                     kopf + alt + QLatin1Char(';') + fehlend.join(QLatin1Char(';')));
    return ergebnis;
}

bool _offerSendsVideo(const QString& sdp)
{
    if (sdp.isEmpty())
        return false;
    static const QRegularExpression umbruch(QStringLiteral("\\r\\n|\\r|\\n"));
    bool imVideo = false;
    bool portNull = false;
    bool nurImBuendel = false;
    QString richtung;
    for (const QString& zeile : sdp.split(umbruch)) {
        if (zeile.startsWith(QLatin1String("m="))) {
            if (imVideo)
                break;  // only the first video section counts
            if (zeile.startsWith(QLatin1String("m=video"))) {
                imVideo = true;
                const QStringList teile = zeile.split(QLatin1Char(' '));
                portNull = teile.size() < 2 || teile.at(1) == QLatin1String("0");
            }
            continue;
        }
        if (!imVideo)
            continue;
        if (istRichtung(zeile))
            richtung = zeile.mid(2);
        else if (zeile == QLatin1String("a=bundle-only"))
            nurImBuendel = true;
    }
    // Port 0 rejects a section, unless it rides on the bundle's transport (RFC 8843 "bundle-only").
    if (!imVideo || (portNull && !nurImBuendel))
        return false;
    if (richtung.isEmpty())
        richtung = QStringLiteral("sendrecv");
    return richtung == QLatin1String("sendrecv") || richtung == QLatin1String("sendonly");
}

bool sdpHatRelayKandidaten(const std::optional<QString>& sdp)
{
    if (!sdp || sdp->isEmpty())
        return false;
    for (const QString& zeile : getrimmteZeilen(*sdp)) {
        if (zeile.startsWith(QLatin1String("a=candidate:")) && zeile.contains(QLatin1String(" typ relay")))
            return true;
    }
    return false;
}

QStringList sdpUebersicht(const QString& label, const QString& sdp)
{
    if (sdp.isEmpty())
        return {QStringLiteral("SDP[%1]: <empty>").arg(label)};
    QStringList ergebnis;
    std::optional<QString> mZeile;
    QString richtung;
    QStringList codecs;
    const auto abschliessen = [&] {
        if (mZeile)
            ergebnis << QStringLiteral("SDP[%1] %2 dir=%3 codecs=[%4]")
                            .arg(label, *mZeile, richtung, codecs.join(QLatin1Char(',')));
    };
    for (const QString& zeile : getrimmteZeilen(sdp)) {
        if (zeile.startsWith(QLatin1String("m="))) {
            abschliessen();
            mZeile = zeile;
            richtung = QStringLiteral("?");
            codecs.clear();
        } else if (!mZeile) {
            continue;
        } else if (istRichtung(zeile)) {
            richtung = zeile.mid(2);
        } else if (zeile.startsWith(QLatin1String("a=rtpmap:"))) {
            const QStringList teile = zeile.split(QLatin1Char(' '));
            if (teile.size() >= 2)
                codecs << teile.at(1);
        }
    }
    abschliessen();
    return ergebnis;
}

void _logSdpSummary(const QString& label, const QString& sdp)
{
    auto& log = Dienste::hole<LoggerService>();
    for (const QString& zeile : sdpUebersicht(label, sdp))
        log.info(QStringLiteral("SDP"), zeile);
}

} // namespace norvana
