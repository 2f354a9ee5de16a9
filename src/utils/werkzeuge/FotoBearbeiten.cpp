#include "utils/werkzeuge/FotoBearbeiten.h"

#include "utils/BildLesen.h"
#include "utils/DateiAblage.h"
#include "utils/FormatFehler.h"
#include "utils/Hintergrund.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace norvana {

namespace {

int masseRunden(double wert)
{
    return int(std::max(1.0, std::round(wert)));
}

// IFD0's orientation in a TIFF block (the body of an EXIF segment).
bool tiffGedreht(const uchar* t, qsizetype n)
{
    if (n < 8)
        return false;
    bool klein;
    if (t[0] == 'I' && t[1] == 'I')
        klein = true;
    else if (t[0] == 'M' && t[1] == 'M')
        klein = false;
    else
        return false;
    const auto u16 = [&](qsizetype o) -> quint32 {
        return klein ? quint32(t[o]) | quint32(t[o + 1]) << 8 : quint32(t[o]) << 8 | quint32(t[o + 1]);
    };
    const auto u32 = [&](qsizetype o) -> quint32 {
        return klein ? u16(o) | u16(o + 2) << 16 : u16(o) << 16 | u16(o + 2);
    };
    if (u16(2) != 42)
        return false;
    const quint64 ifd = u32(4);
    if (ifd + 2 > quint64(n))
        return false;
    const quint32 eintraege = u16(qsizetype(ifd));
    for (quint32 k = 0; k < eintraege; ++k) {
        const quint64 e = ifd + 2 + 12 * quint64(k);
        if (e + 12 > quint64(n))
            return false;
        // As the decoder reads it: the first short of the value, whatever the stated type.
        if (u16(qsizetype(e)) == 274) {
            const quint32 wert = u16(qsizetype(e) + 8);
            return wert >= 5 && wert <= 8;
        }
    }
    return false;
}

// The first EXIF segment (APP1 beginning "Exif\0\0") before the image data.
bool drehungTauschtSeiten(const QByteArray& bytes)
{
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8)
        return false;
    qsizetype i = 2;
    while (i + 4 <= n) {
        if (d[i] != 0xFF)
            return false;
        const uchar marke = d[i + 1];
        if (marke == 0xFF) {
            ++i;
            continue;
        }
        if (marke == 0x01 || (marke >= 0xD0 && marke <= 0xD8)) {
            i += 2;
            continue;
        }
        if (marke == 0xDA || marke == 0xD9)
            return false;
        const qsizetype laenge = qsizetype(d[i + 2]) << 8 | d[i + 3];
        if (laenge < 2 || i + 2 + laenge > n)
            return false;
        if (marke == 0xE1 && laenge >= 8 && std::memcmp(d + i + 4, "Exif\0\0", 6) == 0)
            return tiffGedreht(d + i + 10, laenge - 8);
        i += 2 + laenge;
    }
    return false;
}

// The pixels alone, in sRGB: no text, no colour profile, no resolution of the original.
QImage nurPixel(const QImage& bild)
{
    QImage quelle = bild.convertToFormat(bild.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (quelle.colorSpace().isValid() && quelle.colorSpace() != QColorSpace(QColorSpace::SRgb))
        quelle.convertToColorSpace(QColorSpace::SRgb);
    QImage neu(quelle.size(), quelle.format());
    for (int y = 0; y < quelle.height(); ++y)
        std::memcpy(neu.scanLine(y), quelle.constScanLine(y), size_t(quelle.width()) * 4);
    return neu;
}

// Transparent parts become white.
QImage aufWeiss(const QImage& bild)
{
    if (!bild.hasAlphaChannel())
        return bild;
    QImage weiss(bild.size(), QImage::Format_RGB32);
    weiss.fill(Qt::white);
    QPainter p(&weiss);
    p.drawImage(0, 0, bild);
    p.end();
    return weiss;
}

QByteArray fotoSchreiben(const QImage& bild, const char* format, int qualitaet)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, format);
    if (qualitaet >= 0)
        schreiber.setQuality(qualitaet);
    if (!schreiber.write(bild))
        throw FormatFehler(QStringLiteral("Bild nicht kodiert: ") + schreiber.errorString());
    return bytes;
}

} // namespace

QString endung(FotoFormat f)
{
    return f == FotoFormat::png ? QStringLiteral("png") : QStringLiteral("jpg");
}

QString mime(FotoFormat f)
{
    return f == FotoFormat::png ? QStringLiteral("image/png") : QStringLiteral("image/jpeg");
}

QString label(FotoFormat f)
{
    return endung(f).toUpper();
}

QString formatName(FotoFormat f)
{
    return endung(f);
}

QString textForm(FotoFormat f)
{
    return QStringLiteral("FotoFormat.") + formatName(f);
}

FotoFormat wieOriginal(const QString& name)
{
    return endungVon(name) == QLatin1String("png") ? FotoFormat::png : FotoFormat::jpg;
}

QString endungVon(const QString& name)
{
    const qsizetype i = name.lastIndexOf(QLatin1Char('.'));
    return i < 1 ? QString() : name.mid(i + 1).toLower();
}

bool istHeicName(const QString& name)
{
    const QString e = endungVon(name);
    return e == QLatin1String("heic") || e == QLatin1String("heif");
}

QString kopieName(const QString& name, const QString& zusatz, FotoFormat format)
{
    const qsizetype i = name.lastIndexOf(QLatin1Char('.'));
    const QString stamm = i > 0 ? name.left(i) : name;
    return sichererDateiname(stamm + QLatin1Char('_') + zusatz + QLatin1Char('.') + endung(format));
}

QString groesseText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(double(bytes) / 1024, 0, 'f', 1);
    return QStringLiteral("%1 MB").arg(double(bytes) / (1024 * 1024), 0, 'f', 1);
}

std::optional<FotoMasse> fotoMasse(const QByteArray& bytes)
{
    QBuffer puffer;
    puffer.setData(bytes);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer);
    leser.setDecideFormatFromContent(true);
    const QSize s = leser.size();
    if (s.width() < 1 || s.height() < 1)
        return std::nullopt;
    if (drehungTauschtSeiten(bytes))
        return FotoMasse{s.height(), s.width()};
    return FotoMasse{s.width(), s.height()};
}

FotoMasse zielMasse(int breite, int hoehe, const FotoGroesse& g)
{
    const qint64 w0 = std::max(breite, 1);
    const qint64 h0 = std::max(hoehe, 1);
    if (g.inProzent) {
        const qint64 p = std::clamp(g.prozent, 1, 100);
        return {masseRunden(double(w0 * p) / 100.0), masseRunden(double(h0 * p) / 100.0)};
    }
    const qint64 w = std::clamp<qint64>(g.breite.value_or(int(w0)), 1, w0);
    return {int(w), masseRunden(double(h0 * w) / double(w0))};
}

FotoErgebnis fotoKodierenSofort(const QByteArray& bytes, const FotoGroesse& g, FotoFormat format)
{
    QBuffer puffer;
    puffer.setData(bytes);
    puffer.open(QIODevice::ReadOnly);
    QImage bild = bildLesen(&puffer, {}).bild;
    if (bild.isNull())
        throw FormatFehler(QStringLiteral("Bild nicht lesbar"));
    const FotoMasse ziel = zielMasse(bild.width(), bild.height(), g);
    if (bild.width() != ziel.breite || bild.height() != ziel.hoehe)
        bild = bild.scaled(ziel.breite, ziel.hoehe, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    bild = nurPixel(bild);
    FotoErgebnis e;
    e.breite = bild.width();
    e.hoehe = bild.height();
    e.bytes =
        format == FotoFormat::png ? fotoSchreiben(bild, "png", -1) : fotoSchreiben(aufWeiss(bild), "jpeg", g.qualitaet);
    return e;
}

QCoro::Task<FotoErgebnis> fotoKodieren(QByteArray bytes, FotoGroesse g, FotoFormat format)
{
    auto arbeit = imHintergrund<FotoErgebnis>(
        [bytes = std::move(bytes), g, format] { return fotoKodierenSofort(bytes, g, format); });
    co_return co_await arbeit;
}

} // namespace norvana
