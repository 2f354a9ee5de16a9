#include "utils/calls/sdp_kurz.h"

#include <algorithm>

namespace norvana {

namespace {

QStringList sortiert(const QSet<QString>& menge)
{
    QStringList liste(menge.begin(), menge.end());
    std::sort(liste.begin(), liste.end());
    return liste;
}

} // namespace

QString _kurzname(const QString& uri)
{
    QString name = uri;
    for (const QChar trenner : {QLatin1Char('#'), QLatin1Char('/'), QLatin1Char(':')}) {
        const qsizetype i = name.lastIndexOf(trenner);
        if (i >= 0 && i != name.size() - 1)
            name = name.mid(i + 1);
    }
    return name;
}

void SdpAbschnitt::lesen(const QString& zeile)
{
    if (zeile.startsWith(QLatin1String("a=mid:"))) {
        mid = zeile.mid(6);
    } else if (zeile == QLatin1String("a=sendrecv") || zeile == QLatin1String("a=sendonly") ||
               zeile == QLatin1String("a=recvonly") || zeile == QLatin1String("a=inactive")) {
        richtung = zeile.mid(2);
    } else if (zeile.startsWith(QLatin1String("a=rtpmap:"))) {
        const QStringList teile = zeile.mid(9).split(QLatin1Char(' '));
        if (teile.size() < 2)
            return;
        const QString name = teile.at(1).section(QLatin1Char('/'), 0, 0);
        const QString klein = name.toLower();
        if (klein == QLatin1String("rtx") || klein == QLatin1String("red") || klein == QLatin1String("ulpfec") ||
            klein == QLatin1String("flexfec-03")) {
            reparatur.insert(klein);
            return;
        }
        if (!erstePt)
            erstePt = teile.at(0);
        if (!codecs.contains(name))
            codecs << name;
    } else if (zeile.startsWith(QLatin1String("a=fmtp:"))) {
        const QString rest = zeile.mid(7);
        const qsizetype leer = rest.indexOf(QLatin1Char(' '));
        if (leer >= 1 && !fmtp && erstePt && rest.left(leer) == *erstePt)
            fmtp = rest.mid(leer + 1);
    } else if (zeile.startsWith(QLatin1String("a=msid:"))) {
        ++msids;
    } else if (zeile.startsWith(QLatin1String("a=ssrc:"))) {
        ssrcs.insert(zeile.mid(7).section(QLatin1Char(' '), 0, 0));
    } else if (zeile.startsWith(QLatin1String("a=extmap:"))) {
        const QStringList teile = zeile.split(QLatin1Char(' '));
        if (teile.size() >= 2)
            erweiterungen << _kurzname(teile.at(1));
    } else if (zeile.startsWith(QLatin1String("a=rtcp-fb:"))) {
        const qsizetype leer = zeile.indexOf(QLatin1Char(' '));
        if (leer >= 0)
            rueckmeldungen.insert(zeile.mid(leer + 1).replace(QLatin1Char(' '), QLatin1Char('-')));
    }
}

QString SdpAbschnitt::kurz() const
{
    QString text = QStringLiteral("video mid=") + mid + QLatin1Char(' ') + richtung + QStringLiteral(" codecs=") +
                   codecs.join(QLatin1Char(','));
    if (!reparatur.isEmpty()) {
        QStringList namen;
        for (const QString& r : sortiert(reparatur))
            namen << QLatin1Char('+') + r;
        text += QLatin1Char(' ') + namen.join(QLatin1Char(' '));
    }
    if (fmtp)
        text += QStringLiteral(" fmtp[") + (codecs.isEmpty() ? QStringLiteral("?") : codecs.first()) +
                QStringLiteral("]=") + *fmtp;
    text += QStringLiteral(" msid=") + QString::number(msids) + QStringLiteral(" ssrc=") +
            QString::number(ssrcs.size()) + QStringLiteral(" fb=") + sortiert(rueckmeldungen).join(QLatin1Char(',')) +
            QStringLiteral(" ext=") + erweiterungen.join(QLatin1Char(','));
    return text;
}

QStringList sdpVideoKurz(const QString& sdp)
{
    if (sdp.trimmed().isEmpty())
        return {QStringLiteral("<leer>")};
    std::optional<QString> bundle;
    bool gemischt = false;
    std::optional<SdpAbschnitt> abschnitt;
    QStringList videos;
    const auto abschliessen = [&] {
        if (abschnitt && abschnitt->video)
            videos << abschnitt->kurz();
    };
    for (const QString& roh : sdp.split(QLatin1Char('\n'))) {
        const QString zeile = roh.trimmed();
        if (zeile.isEmpty())
            continue;
        if (zeile.startsWith(QLatin1String("m="))) {
            abschliessen();
            abschnitt.emplace();
            abschnitt->video = zeile.startsWith(QLatin1String("m=video"));
            continue;
        }
        if (zeile == QLatin1String("a=extmap-allow-mixed"))
            gemischt = true;
        if (abschnitt)
            abschnitt->lesen(zeile);
        else if (zeile.startsWith(QLatin1String("a=group:BUNDLE")))
            bundle = zeile.mid(14).trimmed().replace(QLatin1Char(' '), QLatin1Char(','));
    }
    abschliessen();
    QStringList ergebnis{QStringLiteral("sitzung bundle=") + bundle.value_or(QStringLiteral("-")) +
                         QStringLiteral(" extmap-allow-mixed=") +
                         (gemischt ? QStringLiteral("ja") : QStringLiteral("nein"))};
    if (videos.isEmpty())
        ergebnis << QStringLiteral("kein m=video");
    else
        ergebnis << videos;
    return ergebnis;
}

} // namespace norvana
