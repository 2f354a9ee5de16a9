#include "models/SendeBefund.h"

#include "utils/Zahlbereich.h"

#include <QHash>
#include <cmath>

namespace norvana {

namespace {

bool istZahl(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool istText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString;
}

bool hatArt(const StatistikEintrag& e, const char* art)
{
    const QVariant k = e.werte.value(QStringLiteral("kind"));
    return istText(k) && k.toString() == QLatin1String(art);
}

qint64 abgeschnitten(double d)
{
    return zahlbereich::abgeschnitten<qint64>(d).value_or(0);
}

QString masse(qint64 b, qint64 h)
{
    if (b > 0 && h > 0)
        return QString::number(b) + QChar(0x00D7) + QString::number(h);
    return QStringLiteral("?") + QChar(0x00D7) + QStringLiteral("?");
}

} // namespace

qint64 SendeBefund::zahl(const QVariant& wert)
{
    if (istZahl(wert)) {
        if (wert.typeId() == QMetaType::Double || wert.typeId() == QMetaType::Float)
            return abgeschnitten(wert.toDouble());
        return wert.toLongLong();
    }
    if (istText(wert)) {
        const QString t = wert.toString().trimmed();
        bool ok = false;
        const qint64 ganz = t.toLongLong(&ok);
        if (ok)
            return ganz;
        const double d = t.toDouble(&ok);
        return ok ? abgeschnitten(d) : 0;
    }
    return 0;
}

SendeBefund SendeBefund::ausStatistik(const QList<StatistikEintrag>& eintraege)
{
    const StatistikEintrag* sender = nullptr;
    const StatistikEintrag* aufnahme = nullptr;
    QHash<QString, QString> codecs;
    for (const StatistikEintrag& e : eintraege) {
        if (e.type == QLatin1String("outbound-rtp") && hatArt(e, "video")) {
            sender = &e;
        } else if (e.type == QLatin1String("media-source") && hatArt(e, "video")) {
            aufnahme = &e;
        } else if (e.type == QLatin1String("codec")) {
            const QVariant mime = e.werte.value(QStringLiteral("mimeType"));
            if (istText(mime) && mime.toString().startsWith(QLatin1String("video/"))) {
                const QString m = mime.toString();
                codecs.insert(e.id, m.mid(m.lastIndexOf(QLatin1Char('/')) + 1));
            }
        }
    }

    SendeBefund b;
    if (aufnahme) {
        b.captureFrames = zahl(aufnahme->werte.value(QStringLiteral("frames")));
        b.captureWidth = zahl(aufnahme->werte.value(QStringLiteral("width")));
        b.captureHeight = zahl(aufnahme->werte.value(QStringLiteral("height")));
    }
    if (!sender)
        return b;
    const QVariantMap& w = sender->werte;
    b.hasVideoSender = true;
    b.framesEncoded = zahl(w.value(QStringLiteral("framesEncoded")));
    b.keyFramesEncoded = zahl(w.value(QStringLiteral("keyFramesEncoded")));
    b.frameWidth = zahl(w.value(QStringLiteral("frameWidth")));
    b.frameHeight = zahl(w.value(QStringLiteral("frameHeight")));
    b.bytesSent = zahl(w.value(QStringLiteral("bytesSent")));
    b.packetsSent = zahl(w.value(QStringLiteral("packetsSent")));
    b.pliCount = zahl(w.value(QStringLiteral("pliCount")));
    b.firCount = zahl(w.value(QStringLiteral("firCount")));
    b.nackCount = zahl(w.value(QStringLiteral("nackCount")));
    const QVariant fps = w.value(QStringLiteral("framesPerSecond"));
    b.framesPerSecond = istZahl(fps) ? fps.toDouble() : 0.0;
    const QVariant codecId = w.value(QStringLiteral("codecId"));
    if (istText(codecId) && codecs.contains(codecId.toString()))
        b.codec = codecs.value(codecId.toString());
    const QVariant enc = w.value(QStringLiteral("encoderImplementation"));
    if (istText(enc) && !enc.toString().isEmpty())
        b.encoderImplementation = enc.toString();
    const QVariant grenze = w.value(QStringLiteral("qualityLimitationReason"));
    if (istText(grenze))
        b.qualityLimitationReason = grenze.toString();
    const QVariant ziel = w.value(QStringLiteral("targetBitrate"));
    if (istZahl(ziel))
        b.targetKbps = zahlbereich::abgeschnitten<qint64>(std::round(ziel.toDouble() / 1000.0)).value_or(0);
    return b;
}

QString SendeBefund::protokoll() const
{
    const QString fragezeichen = QStringLiteral("?");
    return QStringLiteral("Aufnahme ") + masse(captureWidth, captureHeight) + QLatin1Char(' ')
        + QString::number(captureFrames) + QStringLiteral(" Bilder, kodiert ") + masse(frameWidth, frameHeight)
        + QLatin1Char(' ') + codec.value_or(fragezeichen) + QStringLiteral(" (")
        + encoderImplementation.value_or(fragezeichen) + QStringLiteral(") ") + QString::number(framesEncoded)
        + QStringLiteral(" Bilder, ") + QString::number(keyFramesEncoded) + QStringLiteral(" Schlüsselbilder, ")
        + QString::number(framesPerSecond, 'f', 1) + QStringLiteral(" fps, ") + QString::number(packetsSent)
        + QStringLiteral(" Pakete, ") + QString::number(qint64(std::round(double(bytesSent) / 1024.0)))
        + QStringLiteral(" kB, PLI ") + QString::number(pliCount) + QStringLiteral(", FIR ")
        + QString::number(firCount) + QStringLiteral(", NACK ") + QString::number(nackCount)
        + QStringLiteral(", Ziel ") + QString::number(targetKbps) + QStringLiteral(" kbit/s, Grenze ")
        + qualityLimitationReason.value_or(fragezeichen);
}

} // namespace norvana
